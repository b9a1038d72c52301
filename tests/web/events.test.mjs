// The page's events reach a gateway on another port, whatever the network and the player do:
// failing batches, reloads mid-run and mid-send, an offline period, a hanging or refusing
// gateway. The tracker's rules themselves (files, claims, back-off) are the native tracker's
// and are tested there; these cases hold what the browser changes: fetch, CORS, the page's
// storage and its lifetime.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, beforeEach, describe, it } from 'node:test';

import { PhonePage, WaitForGame } from './support/browser.mjs';
import { Gateway, GatewayFront } from './support/servers.mjs';
import { StoredEventIds } from './support/storage.mjs';
import { SiteAndBrowser } from './support/suite.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Reads the page's stored event ids every few hundred milliseconds, to know every event that
/// was ever recorded there (one that is sent and deleted between two looks reached the gateway).
class Recorded {
    constructor(page) {
        this.ids = new Set();
        this.running = true;
        this.done = (async () => {
            while (this.running) {
                try {
                    for (const id of await StoredEventIds(page)) this.ids.add(id);
                } catch {
                    // between two documents
                }
                await sleep(200);
            }
        })();
    }
    async Stop() {
        this.running = false;
        await this.done;
    }
}

/// A finger that taps the middle of the screen every 600 ms, by turns where the game-over
/// screen's HOME and the revive offer's NO THANKS sit: rounds start, ropes are cut, end screens
/// are left, so the game keeps tracking events into the player's own storage. It lifts while
/// the page reloads (a tap sent into a page being replaced can wait for good).
class Player {
    constructor(page) {
        this.page = page;
        this.running = true;
        this.lifted = false;
        this.done = (async () => {
            for (let tap = 0; this.running; ++tap) {
                if (!this.lifted) await page.touchscreen.tap(195, tap % 2 ? 600 : 496);
                await sleep(600);
            }
        })();
    }
    async Reload() {
        this.lifted = true;
        await sleep(700);
        await this.page.reload();
        await WaitForGame(this.page, (s) => s.ready, { what: 'the page after a reload' });
        this.lifted = false;
    }
    async Stop() {
        this.running = false;
        await this.done;
    }
}

async function WaitUntil(test, timeout, what) {
    const started = Date.now();
    while (!(await test())) {
        if (Date.now() - started > timeout) throw new Error(`timed out waiting for ${what}`);
        await sleep(250);
    }
}

function Missing(recorded, gateway) {
    const arrived = new Set(gateway.Events().map((e) => e.id));
    return [...recorded].filter((id) => !arrived.has(id));
}

describe('events from the page', () => {
    const shared = SiteAndBrowser();
    let folder;
    let gateway;
    let page;
    beforeEach(async () => {
        folder = fs.mkdtempSync(path.join(os.tmpdir(), 'hoopdrop-web-events-'));
    });
    afterEach(async () => {
        // Each case starts with empty storage.
        if (page && !page.isClosed()) {
            const session = await page.createCDPSession();
            await session.send('Storage.clearDataForOrigin', { origin: shared.site.origin, storageTypes: 'all' });
            await session.detach();
            await page.close();
        }
        await gateway?.Stop();
        fs.rmSync(folder, { recursive: true, force: true });
    });

    async function Open(gatewayUrl, query = 'seed=7') {
        page = await PhonePage(shared.browser);
        // Failing posts are expected here; the page must not lose their events.
        page.expectFailures = (r) => !r.url().startsWith(shared.site.origin);
        await page.goto(shared.site.Url(`${query}&analytics=${encodeURIComponent(gatewayUrl)}`));
        await WaitForGame(page, (s) => s.ready, { what: 'the page' });
        return page;
    }

    it('with a third of the batches failing and two reloads mid-run, every recorded event arrives', async (t) => {
        gateway = await new Gateway(path.join(folder, 'events.jsonl')).Start();
        const front = await new GatewayFront(gateway.url).Start();
        try {
            front.mode = 'third';
            await Open(front.url);
            const recorded = new Recorded(page);
            const player = new Player(page);
            for (let reload = 0; reload < 2; ++reload) {
                await sleep(11_000);
                await player.Reload();
            }
            await sleep(11_000);
            await player.Stop();
            // The rest is accepted; a last visit starts with no retry delays, so the files left
            // go out at its first pass.
            front.mode = 'forward';
            await page.reload();
            const drained = Date.now();
            const named = (name) => gateway.Events().filter((e) => e.name === name).length;
            await WaitUntil(async () => named('app_open') === 4 && Missing(recorded.ids, gateway).length === 0,
                60_000, 'every recorded event at the gateway');
            await recorded.Stop();
            t.diagnostic(`drained in ${Date.now() - drained} ms; ${front.posts.third} batches while failing`);
            assert.ok(front.posts.third >= 3, `${front.posts.third} batches, every third failed`);
            assert.ok(recorded.ids.size >= 20, `events recorded: ${recorded.ids.size}`);
            // The events of each visit are there, the last ones before a reload included.
            assert.ok(named('game_start') >= 6, `${named('game_start')} rounds`);
            assert.equal(named('app_open'), 4, 'one app_open a visit');
        } finally {
            await front.Stop();
        }
    });

    it('offline, events stay in the page; they go out when the network returns', async () => {
        gateway = await new Gateway(path.join(folder, 'events.jsonl')).Start();
        await Open(gateway.url);
        await WaitUntil(async () => gateway.Events().length > 0, 30_000, 'a first batch');
        await page.setOfflineMode(true);
        assert.equal(await page.evaluate(() => navigator.onLine), false);
        const before = gateway.Events().length;
        const recorded = new Recorded(page);
        const player = new Player(page);
        await sleep(9000);
        await player.Stop();
        assert.equal(gateway.Events().length, before, 'nothing arrives while offline');
        const waiting = await StoredEventIds(page);
        assert.ok(waiting.length > 0, 'events recorded offline are kept');
        await page.setOfflineMode(false);
        await WaitUntil(async () => Missing(recorded.ids, gateway).length === 0, 120_000,
            'the events kept offline at the gateway');
        await recorded.Stop();
    });

    it('a gateway answering 4xx keeps the events until it accepts them', async () => {
        gateway = await new Gateway(path.join(folder, 'events.jsonl')).Start();
        const front = await new GatewayFront(gateway.url).Start();
        try {
            front.mode = 403;
            await Open(front.url);
            await WaitUntil(async () => front.posts.status >= 2, 40_000, 'two refused batches');
            const kept = await StoredEventIds(page);
            assert.ok(kept.length > 0, 'refused events are kept');
            assert.equal(gateway.Events().length, 0);
            front.mode = 'forward';
            await WaitUntil(async () => Missing(kept, gateway).length === 0, 120_000,
                'the refused events accepted later');
        } finally {
            await front.Stop();
        }
    });

    it('a send that hangs blocks no frame and is retried; a reload during a send loses nothing', async () => {
        gateway = await new Gateway(path.join(folder, 'events.jsonl')).Start();
        const front = await new GatewayFront(gateway.url).Start();
        try {
            front.mode = 'hang';
            await Open(front.url, 'seed=9');
            const recorded = new Recorded(page);
            const player = new Player(page);
            await WaitUntil(async () => front.posts.hang >= 1, 30_000, 'a hanging send');
            // The frames go on while the post hangs.
            const frame = (await WaitForGame(page, () => true)).frame;
            await WaitForGame(page, (s) => s.frame > frame + 30, { timeout: 5000, what: 'frames during the hang' });
            // The page goes away in the middle of that send; the next one sends again and hangs.
            await player.Reload();
            await WaitUntil(async () => front.posts.hang >= 2, 30_000, 'the file sent again after the reload');
            // Its connection is cut: the send fails and is retried after its back-off.
            front.mode = 'forward';
            for (const res of front.hanging.splice(0)) res.socket?.destroy();
            await sleep(3000);
            await player.Stop();
            await WaitUntil(async () => recorded.ids.size > 0 && Missing(recorded.ids, gateway).length === 0,
                120_000, 'every recorded event at the gateway');
            await recorded.Stop();
        } finally {
            for (const res of front.hanging) res.socket?.destroy();
            await front.Stop();
        }
    });
});
