// Debian's chromium driven by puppeteer-core, as a phone: 390x844 CSS pixels, pixel ratio 3,
// touch, portrait. Each launch has a fresh profile folder, removed on close.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = {
    width: 390,
    height: 844,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    isLandscape: false,
};

/// The browser: $HOOPDROP_CHROMIUM, else chromium on PATH.
export function ChromiumPath() {
    if (process.env.HOOPDROP_CHROMIUM) return process.env.HOOPDROP_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser']) {
        try {
            return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
        } catch {
            // not this one
        }
    }
    throw new Error('no chromium found: install Debian\'s chromium or set HOOPDROP_CHROMIUM');
}

export async function LaunchBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hoopdrop-chromium-'));
    const args = [
        // WebGL without a GPU.
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-first-run',
        '--disable-quic',
        // Timers and frames of a tab in the background are not slowed: the tests hide tabs
        // on purpose and look at what the page itself does.
        '--disable-background-timer-throttling',
        '--disable-renderer-backgrounding',
    ];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: ChromiumPath(),
        headless: true,
        userDataDir: profile,
        args,
        protocolTimeout: 120_000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

/// A page of the browser's default context set up as the phone, recording what goes wrong:
/// console errors, uncaught exceptions and failed requests.
export async function PhonePage(browser) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    page.problems = [];
    page.lines = [];
    page.on('console', (m) => {
        page.lines.push(m.text());
        if (m.type() === 'error') page.problems.push(`console error: ${m.text()}`);
    });
    page.on('pageerror', (e) => page.problems.push(`uncaught: ${e.message}`));
    page.on('requestfailed', (r) => {
        if (page.expectFailures?.(r)) return;
        page.problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
    });
    page.on('response', (r) => {
        if (r.status() >= 400 && !page.expectFailures?.(r)) {
            page.problems.push(`HTTP ${r.status()}: ${r.url()}`);
        }
    });
    return page;
}

/// Waits until the page's game state satisfies the test, and returns that state.
export async function WaitForGame(page, test, { timeout = 60_000, what = 'the game state' } = {}) {
    const started = Date.now();
    for (;;) {
        const state = await GameState(page);
        if (state && test(state)) return state;
        if (Date.now() - started > timeout) {
            throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
        }
        await new Promise((r) => setTimeout(r, 50));
    }
}

/// A copy of window.hoopdrop, or null before the page has one.
export async function GameState(page) {
    try {
        return await page.evaluate(() =>
            window.hoopdrop ? JSON.parse(JSON.stringify(window.hoopdrop)) : null);
    } catch {
        return null;  // between documents
    }
}

/// A touch tap at CSS pixel (x, y): touchstart then touchend, as a finger does.
export async function TouchTap(page, x, y) {
    await page.touchscreen.tap(x, y);
}
