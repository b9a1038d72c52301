// The page at its storage quota: the oldest event files make room, the progress is kept, and the
// failure is reported once rather than every frame. The quota is a stand-in on IndexedDB's puts
// (this chromium's DevTools quota override does not hold back IndexedDB writes), failing the way
// the browser does: the transaction aborts with a QuotaExceededError.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { GameState, PhonePage, TouchTap, WaitForGame } from './support/browser.mjs';
import { StoredEventFiles } from './support/storage.mjs';
import { SiteAndBrowser } from './support/suite.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Writes event files of `bytes` each (lines of incompressible text) into the page's file system.
function WriteEventFiles(page, seconds, bytes) {
    return page.evaluate((names, size) => {
        const folder = '/data/ZarnikAnalyticsSDK';
        try { Module.FS.mkdir(folder); } catch (e) { /* already there */ }
        for (const s of names) {
            const lines = [];
            for (let n = 0; n < size / 1000; ++n) {
                const pad = Array.from(crypto.getRandomValues(new Uint8Array(450)), (b) => b.toString(16).padStart(2, '0')).join('');
                lines.push(JSON.stringify({ id: `pad-${s}-${n}`, pad }));
            }
            Module.FS.writeFile(`${folder}/events_${s}.jsonl`, lines.join('\n') + '\n');
        }
    }, seconds, bytes);
}

/// Counts the bytes of the files put into IndexedDB and refuses a put past `window.fakeQuota`;
/// an aborted transaction gives back its bytes.
function InstallFakeQuota() {
    let sizes = new Map();
    const snapshots = new WeakMap();
    window.fakeQuota = Infinity;
    const put = IDBObjectStore.prototype.put;
    const remove = IDBObjectStore.prototype.delete;
    const Track = (store) => {
        const transaction = store.transaction;
        if (snapshots.has(transaction)) return;
        snapshots.set(transaction, new Map(sizes));
        transaction.addEventListener('abort', () => { sizes = snapshots.get(transaction); });
    };
    IDBObjectStore.prototype.put = function (value, key) {
        Track(this);
        const size = value?.contents?.byteLength ?? 0;
        let total = size - (sizes.get(key) ?? 0);
        for (const s of sizes.values()) total += s;
        if (total > window.fakeQuota) throw new DOMException('the quota is reached', 'QuotaExceededError');
        sizes.set(key, size);
        return put.call(this, value, key);
    };
    IDBObjectStore.prototype.delete = function (key) {
        Track(this);
        sizes.delete(key);
        return remove.call(this, key);
    };
    window.fakeUsage = () => [...sizes.values()].reduce((a, b) => a + b, 0);
}

/// Waits until the page's files are all saved (or their save has failed and waits for a retry).
const StoreIdle = (page) =>
    page.waitForFunction(() => !Module.hoopdropStore.flushing && !Module.hoopdropStore.dirty, { timeout: 30_000 });

describe('the page at its storage quota', () => {
    const shared = SiteAndBrowser();

    it('drops the oldest event files to save the progress, and Best survives a reload', async () => {
        const page = await PhonePage(shared.browser);
        await page.evaluateOnNewDocument(InstallFakeQuota);
        await page.goto(shared.site.Url('seed=5&ads=off'));
        await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the home screen' });
        const old = [1000000001, 1000000002, 1000000003, 1000000004, 1000000005, 1000000006];
        await WriteEventFiles(page, old, 400_000);
        await StoreIdle(page);
        // Room for a little progress, not for another big event file.
        await page.evaluate(() => { window.fakeQuota = window.fakeUsage() + 150_000; });
        try {
            await WriteEventFiles(page, [1900000000], 400_000);
            let state;
            for (let taps = 0; taps < 120 && !((state = await GameState(page)).best > 0); ++taps) {
                await TouchTap(page, 195, 600);
                await sleep(600);
            }
            assert.ok(state.best > 0, 'a round scored');
            await WaitForGame(page, (s) => s.screen === 'home' || s.screen === 'gameover', { what: 'the round\'s end' });
            await StoreIdle(page);
            const dropped = page.lines.filter((l) => /oldest event file/.test(l));
            assert.ok(dropped.length >= 1 && dropped.length <= 4, `dropping is told a few times, not every frame: ${dropped}`);
            assert.deepEqual(page.problems, []);

            await page.reload();
            const reloaded = await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the page again' });
            assert.equal(reloaded.best, state.best);
            const stored = (await StoredEventFiles(page)).map((f) => f.path);
            assert.ok(!stored.some((p) => p.endsWith(`events_${old[0]}.jsonl`)), `the oldest file went first: ${stored}`);
            const kept = old.filter((s) => stored.some((p) => p.endsWith(`events_${s}.jsonl`)));
            assert.deepEqual(kept, old.slice(old.length - kept.length), `only the newest files are kept: ${kept}`);
        } finally {
            await page.close();
        }
    });
});
