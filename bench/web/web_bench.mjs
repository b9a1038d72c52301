// Figures of the web build in headless chromium (a measurement, not a test): the site's download
// size, navigation to the first drawn frame, frame times of played rounds with and without the
// CPU throttled 4x (a stand-in for a mid-range phone), the page bot against the native headless
// bot, and what the page stores: event bytes per round, the browser's quota, and what the game
// does when storage runs out.
//
//   node bench/web/web_bench.mjs [--rounds N] [--seed S] [--only size,start,frames,bot,quota]
// after scripts/web.sh and a native build.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { GameState, LaunchBrowser, PhonePage, WaitForGame } from '../../tests/web/support/browser.mjs';
import { NATIVE_BUILD, SITE, SiteServer } from '../../tests/web/support/servers.mjs';
import { StorageEstimate, StoredEventFiles } from '../../tests/web/support/storage.mjs';

const args = process.argv.slice(2);
const Arg = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? Number(args[at + 1]) : fallback;
};
const ROUNDS = Arg('--rounds', 20);
const SEED = Arg('--seed', 3);
const FRAMES = 600;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const ms = (x) => `${x.toFixed(2)} ms`;
const kb = (x) => `${(x / 1024).toFixed(1)} KiB`;

function Percentile(values, p) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function SiteSize() {
    let raw = 0;
    let gzip = 0;
    const rows = [];
    const walk = (folder) => {
        for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
            const file = path.join(folder, entry.name);
            if (entry.isDirectory()) {
                walk(file);
                continue;
            }
            const bytes = fs.readFileSync(file);
            const packed = zlib.gzipSync(bytes, { level: 9 }).length;
            raw += bytes.length;
            gzip += packed;
            rows.push([path.relative(SITE, file), bytes.length, packed]);
        }
    };
    walk(SITE);
    rows.sort((a, b) => b[2] - a[2]);
    console.log(`site: ${kb(raw)} raw, ${kb(gzip)} gzip (goal: at most 3 MiB gzip)`);
    for (const [name, r, g] of rows.slice(0, 6)) console.log(`  ${name}: ${kb(r)} raw, ${kb(g)} gzip`);
}

// Times each animation-frame callback of the page (the game's frame: its update and its
// drawing calls) and the intervals between frames.
function FrameClock() {
    const work = [];
    const starts = [];
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
        const begin = performance.now();
        starts.push(begin);
        callback(time);
        work.push(performance.now() - begin);
    });
    window.__frameClock = { work, starts };
}

async function FirstFrame(browser, site) {
    const times = [];
    for (let i = 0; i < 5; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        await page.goto(site.Url('seed=1'));
        const state = await WaitForGame(page, (s) => s.ready, { what: 'the first frame' });
        times.push(state.firstFrameMs);
        await context.close();
    }
    console.log(`navigation to first drawn frame (cold, 5 loads): median ${ms(Percentile(times, 50))}, ` +
        `all ${times.map((t) => t.toFixed(0)).join(' ')} ms`);
}

/// Taps the middle of the screen every 600 ms until stopped: rounds start, ropes are cut, end
/// screens are left.
function Finger(page) {
    let tapping = true;
    const done = (async () => {
        while (tapping) {
            await page.touchscreen.tap(195, 600);
            await sleep(600);
        }
    })();
    return async () => {
        tapping = false;
        await done;
    };
}

// A round played by a finger (a tap every 600 ms), one game frame a display frame as a player
// has it; the page bot instead packs many frames into each display frame.
async function FrameTimes(browser, site, throttle) {
    const page = await PhonePage(browser);
    await page.evaluateOnNewDocument(FrameClock);
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.goto(site.Url(`seed=${SEED}&ads=off`));
    await WaitForGame(page, (s) => s.ready && s.screen === 'home', { timeout: 120_000, what: 'the home screen' });
    const lift = Finger(page);
    await WaitForGame(page, (s) => s.screen === 'playing', { what: 'a round' });
    const from = await page.evaluate(() => window.__frameClock.work.length);
    await page.waitForFunction((n) => window.__frameClock.work.length >= n, { timeout: 300_000, polling: 200 },
        from + FRAMES);
    await lift();
    const { work, gaps } = await page.evaluate((a, n) => {
        const c = window.__frameClock;
        const s = c.starts.slice(a, a + n + 1);
        return { work: c.work.slice(a, a + n), gaps: s.slice(1).map((t, i) => t - s[i]) };
    }, from, FRAMES);
    console.log(`frames of rounds played by a finger, CPU ${throttle}x: work p50 ${ms(Percentile(work, 50))} ` +
        `p95 ${ms(Percentile(work, 95))} max ${ms(Math.max(...work))}; frame interval p50 ` +
        `${ms(Percentile(gaps, 50))} p95 ${ms(Percentile(gaps, 95))} (${FRAMES} frames)`);
    if (throttle === 1) await EventStorage(page);
    await page.close();
}

// What those rounds left in the page's storage (no gateway was set): bytes of events a round.
async function EventStorage(page) {
    await sleep(500);
    const files = await StoredEventFiles(page);
    const lines = files.flatMap((f) => f.lines);
    const bytes = files.reduce((sum, f) => sum + f.bytes, 0);
    const rounds = lines.filter((e) => e.name === 'game_start').length;
    const perRound = (bytes - lines.filter((e) => !/^game_|^rv_|^fs_/.test(e.name))
        .reduce((sum, e) => sum + JSON.stringify(e).length + 1, 0)) / rounds;
    console.log(`event storage: ${lines.length} events, ${kb(bytes)} in ${files.length} files after ${rounds} rounds ` +
        `(${kb(perRound)} a round, the start-up events apart); a day of 50 rounds in 5 visits ≈ ` +
        `${kb(perRound * 50 + 5 * (bytes - perRound * rounds))}`);
    const estimate = await StorageEstimate(page);
    console.log(`storage: ${kb(estimate.usage)} used, quota ${(estimate.quota / 2 ** 30).toFixed(1)} GiB ` +
        `(${JSON.stringify(estimate.usageDetails)})`);
}

function Summary(line) {
    const m = line.match(/rounds (\d+) .*sim-seconds ([\d.]+) wall-seconds ([\d.]+)/);
    return m ? { rounds: Number(m[1]), sim: Number(m[2]), wall: Number(m[3]) } : null;
}

async function BotSpeed(browser, site) {
    const page = await PhonePage(browser);
    await page.evaluateOnNewDocument(FrameClock);
    const started = Date.now();
    await page.goto(site.Url(`autoplay=${ROUNDS}&seed=${SEED}`));
    const done = await WaitForGame(page, (s) => s.autoplay?.done, { timeout: 900_000, what: 'the page bot' });
    const pageWall = (Date.now() - started) / 1000;
    const inPage = Summary(done.autoplay.summary);
    // The time the page spent in its frames (stepping the bot and drawing): without the waits
    // between display frames, what the page's code itself costs.
    const busy = (await page.evaluate(() => window.__frameClock.work.reduce((a, b) => a + b, 0))) / 1000;
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'hoopdrop-bench-'));
    const native = execFileSync(path.join(NATIVE_BUILD, 'hoopdrop'),
        ['--headless', '--autoplay', String(ROUNDS), '--seed', String(SEED), '--data-dir', data],
        { encoding: 'utf8' }).trim().split('\n').at(-1);
    fs.rmSync(data, { recursive: true, force: true });
    const natively = Summary(native);
    console.log(`bot, ${ROUNDS} rounds of seed ${SEED}: page ${inPage.sim} s of play in ${inPage.wall} s ` +
        `(${(inPage.sim / inPage.wall).toFixed(1)}x real time; ${pageWall.toFixed(1)} s with loading), ` +
        `native headless ${natively.sim} s in ${natively.wall} s (${(natively.sim / natively.wall).toFixed(1)}x); ` +
        `native/page ${((natively.sim / natively.wall) / (inPage.sim / inPage.wall)).toFixed(1)}x; ` +
        `the page's frames were busy ${busy.toFixed(2)} s (${(inPage.sim / busy).toFixed(1)}x real time, ` +
        `native ${((natively.sim / natively.wall) / (inPage.sim / busy)).toFixed(1)}x faster); ` +
        `same rounds: ${inPage.sim === natively.sim}`);
    await page.close();
}

// The quota made small: rounds played until storage is full. What is kept: Best after a reload,
// and the events.
async function AtTheQuota(browser, site) {
    const page = await PhonePage(browser);
    await page.goto(site.Url(`seed=${SEED}&ads=off`));
    await WaitForGame(page, (s) => s.ready, { what: 'the page' });
    await sleep(1000);
    const { usage } = await StorageEstimate(page);
    const session = await page.createCDPSession();
    // Chromium's usage figure includes its database's logs and moves as they are compacted: a
    // quota under it makes every further write of the origin fail, which is the case to see.
    const quota = Math.floor(usage / 2);
    await session.send('Storage.overrideQuotaForOrigin', { origin: site.origin, quotaSize: quota });
    const lift = Finger(page);
    await sleep(45_000);
    await lift();
    await sleep(1500);
    const before = await GameState(page);
    const files = await StoredEventFiles(page);
    const after = await StorageEstimate(page);
    const errors = page.problems.slice(0, 3);
    await page.reload();
    const reloaded = await WaitForGame(page, (s) => s.ready, { what: 'the page after the quota' });
    const kept = await StoredEventFiles(page);
    console.log(`at a quota of ${kb(quota)} (half the usage of ${kb(usage)}): ${kb(after.usage)} used; ` +
        `${files.reduce((n, f) => n + f.lines.length, 0)} events stored before the reload, ` +
        `${kept.reduce((n, f) => n + f.lines.length, 0)} after; Best ${before.best} before, ${reloaded.best} after; ` +
        `page errors: ${errors.length ? errors.join(' | ') : 'none'}`);
    await page.close();
}

const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args[onlyAt + 1].split(',') : ['size', 'start', 'frames', 'bot', 'quota'];
if (only.includes('size')) SiteSize();
const site = await new SiteServer().Start();
const browser = await LaunchBrowser();
try {
    if (only.includes('start')) await FirstFrame(browser, site);
    if (only.includes('frames')) {
        await FrameTimes(browser, site, 1);
        await FrameTimes(browser, site, 4);
    }
    if (only.includes('bot')) await BotSpeed(browser, site);
    if (only.includes('quota')) await AtTheQuota(browser, site);
} finally {
    await browser.close();
    await site.Stop();
}
