// The game in a phone's browser: it loads cleanly, a finger plays it, the bot replays the same
// rounds, progress survives a reload, and a hidden tab draws nothing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';

import { GameState, LaunchBrowser, PhonePage, TouchTap, WaitForGame } from './support/browser.mjs';
import { NATIVE_BUILD, SiteServer, WEB_BUILD } from './support/servers.mjs';
import { SiteAndBrowser } from './support/suite.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// How many pixels of two same-sized PNG shots differ strongly in some channel (> 96 of 255):
/// a label changing is thousands; the swinging rope seen through a translucent panel, none.
function StronglyDiffering(page, a, b) {
    return page.evaluate(async (x, y) => {
        const pixels = async (base64) => {
            const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        };
        const [p, q] = [await pixels(x), await pixels(y)];
        let count = 0;
        for (let i = 0; i < p.length; i += 4) {
            if (Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2])) > 96) ++count;
        }
        return count;
    }, a.toString('base64'), b.toString('base64'));
}

describe('the page on a phone', () => {
    const shared = SiteAndBrowser();

    it('loads with no error, and a tap on the home screen starts the round and cuts the rope', async () => {
        const page = await PhonePage(shared.browser);
        await page.goto(shared.site.Url('seed=5&ads=off'));
        const home = await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the home screen' });
        assert.ok(home.firstFrameMs > 0, 'firstFrameMs is the time to the first drawn frame');
        await sleep(500);
        await page.screenshot({ path: path.join(WEB_BUILD, 'web-home.png') });

        await TouchTap(page, 195, 560);
        await WaitForGame(page, (s) => s.screen === 'playing', { timeout: 5000, what: 'the round to start' });
        await sleep(250);
        await page.screenshot({ path: path.join(WEB_BUILD, 'web-round.png') });
        // A ball left on its rope swings forever; a cut one scores or falls out of the course.
        await WaitForGame(page, (s) => s.score > 0 || s.screen !== 'playing',
            { timeout: 15_000, what: 'the cut ball to pass a hoop or fall' });
        assert.deepEqual(page.problems, []);
        await page.close();
    });

    it('a reload keeps Best and the sound and vibration switches', async () => {
        const page = await PhonePage(shared.browser);
        await page.goto(shared.site.Url('seed=5&ads=off'));
        await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the home screen' });
        // Rounds played with a finger until one scores.
        let state;
        for (let taps = 0; taps < 120 && !((state = await GameState(page)).best > 0); ++taps) {
            await TouchTap(page, 195, 600);
            await sleep(600);
        }
        assert.ok(state.best > 0, 'a round scored');
        await WaitForGame(page, (s) => s.screen === 'home' || s.screen === 'gameover', { what: 'the round\'s end' });
        if ((await GameState(page)).screen !== 'home') {
            await TouchTap(page, 195, 496);  // the game-over screen's HOME
            await WaitForGame(page, (s) => s.screen === 'home', { what: 'the home screen' });
        }
        // The settings panel: the switches' buttons show their state.
        const panel = { x: 185, y: 85, width: 190, height: 105 };
        const settings = async () => {
            await TouchTap(page, 345, 45);
            await WaitForGame(page, (s) => s.screen === 'settings', { what: 'the settings' });
            await sleep(800);
            return page.screenshot({ clip: panel });
        };
        const on = await settings();
        await TouchTap(page, 279, 114);  // sound
        await sleep(300);
        await TouchTap(page, 279, 164);  // vibration
        await sleep(800);
        const off = await page.screenshot({ clip: panel });
        const changed = await StronglyDiffering(page, on, off);
        assert.ok(changed > 500, `the labels changed: ${changed} pixels`);

        await page.reload();
        const reloaded = await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the page again' });
        assert.equal(reloaded.best, state.best);
        const after = await settings();
        assert.ok(await StronglyDiffering(page, off, after) < changed / 20, 'the switches as they were left');
        assert.deepEqual(page.problems, []);
        await page.close();
    });

    it('a hidden tab stops its frames and pauses the game; shown again it goes on', async () => {
        const page = await PhonePage(shared.browser);
        await page.goto(shared.site.Url('seed=5&ads=off'));
        await WaitForGame(page, (s) => s.ready && s.frame > 10, { what: 'frames' });
        const other = await shared.browser.newPage();
        await other.bringToFront();
        const hidden = await WaitForGame(page, (s) => s.paused, { timeout: 5000, what: 'the pause' });
        await sleep(1000);
        const later = await GameState(page);
        assert.equal(later.frame, hidden.frame, 'no frame while hidden');
        await other.close();
        await page.bringToFront();
        await WaitForGame(page, (s) => !s.paused && s.frame > hidden.frame + 5, { timeout: 5000, what: 'frames again' });
        assert.deepEqual(page.problems, []);
        await page.close();
    });
});

describe('the bot in the page', () => {
    it('?autoplay=20&seed=3 finishes its 20 rounds, with the same lines twice', async () => {
        const site = await new SiteServer().Start();
        const runs = [];
        try {
            // Two fresh browsers: nothing stored by the first run reaches the second.
            for (let run = 0; run < 2; ++run) {
                const browser = await LaunchBrowser();
                try {
                    const page = await PhonePage(browser);
                    await page.goto(site.Url('autoplay=20&seed=3'));
                    const done = await WaitForGame(page, (s) => s.autoplay?.done,
                        { timeout: 240_000, what: 'the bot\'s 20 rounds' });
                    assert.equal(done.autoplay.lines.length, 20, done.autoplay.lines.join('\n'));
                    assert.ok(done.autoplay.summary, 'a summary');
                    // The lines also go to the console.
                    for (const line of done.autoplay.lines) assert.ok(page.lines.includes(line), line);
                    assert.deepEqual(page.problems, []);
                    runs.push(done.autoplay);
                } finally {
                    await browser.close();
                }
            }
        } finally {
            await site.Stop();
        }
        assert.deepEqual(runs[1].lines, runs[0].lines);
        // The same rounds as the desktop program's headless bot: one game.
        const data = fs.mkdtempSync(path.join(os.tmpdir(), 'hoopdrop-bot-'));
        const native = execFileSync(path.join(NATIVE_BUILD, 'hoopdrop'),
            ['--headless', '--autoplay', '20', '--seed', '3', '--data-dir', data], { encoding: 'utf8' });
        fs.rmSync(data, { recursive: true, force: true });
        assert.deepEqual(runs[0].lines, native.trim().split('\n').slice(0, 20));
        // The summary ends with the wall time and speed of that run.
        const simulated = (s) => s.replace(/ wall-seconds .*/, '');
        assert.equal(simulated(runs[1].summary), simulated(runs[0].summary));
    });
});
