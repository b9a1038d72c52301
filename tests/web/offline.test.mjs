// The site once visited starts with no network, and a new version of it replaces the cached one
// whole on the next visit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { LaunchBrowser, PhonePage, WaitForGame } from './support/browser.mjs';
import { REPO, SITE, SiteServer } from './support/servers.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A copy of the built site, marked with `mark` in its page and in its main script, its worker
/// remade for that content, as a deploy of a new version would do.
function Deploy(folder, mark) {
    fs.rmSync(folder, { recursive: true, force: true });
    fs.cpSync(SITE, folder, { recursive: true });
    const index = path.join(folder, 'index.html');
    const html = fs.readFileSync(index, 'utf8');
    fs.writeFileSync(index, html.replace(/<\/head>/i, `<meta name="site-mark" content="${mark}"></head>`));
    const script = html.match(/<script[^>]*src="([^"]+)"[^>]*>/g).map((t) => t.match(/src="([^"]+)"/)[1])
        .find((s) => s !== 'offline.js');
    fs.appendFileSync(path.join(folder, script), `\nglobalThis.hoopdropSiteMark = '${mark}';\n`);
    fs.writeFileSync(path.join(folder, 'config.json'), JSON.stringify({ analytics: `http://127.0.0.1:9/${mark}` }));
    const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'manifest.webmanifest'), 'utf8'));
    execFileSync('node', [path.join(REPO, 'tools/web-site/offline_files.mjs'), folder,
        '--theme', manifest.theme_color, '--background', manifest.background_color]);
}

/// Which version the open page is made of: its document's mark and its script's.
function Marks(page) {
    return page.evaluate(() => ({
        page: document.querySelector('meta[name="site-mark"]')?.content,
        script: globalThis.hoopdropSiteMark,
    }));
}

function Caches(page) {
    return page.evaluate(async () => (await caches.keys())
        .filter((k) => k !== 'hoopdrop-pages' && k !== 'hoopdrop-settings').sort());
}

async function WorkerReady(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
    });
}

describe('offline start and install', () => {
    let browser;
    let site;
    let folder;
    before(async () => {
        folder = fs.mkdtempSync(path.join(os.tmpdir(), 'hoopdrop-web-site-'));
        browser = await LaunchBrowser();
    });
    after(async () => {
        await browser?.close();
        await site?.Stop();
        fs.rmSync(folder, { recursive: true, force: true });
    });

    it('the site is an installable app whose second visit starts with the network off', async () => {
        Deploy(folder, 'A');
        site = await new SiteServer(folder).Start();
        const page = await PhonePage(browser);
        await page.goto(site.Url());
        await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the home screen' });
        const manifest = await page.evaluate(async () => {
            const link = document.querySelector('link[rel="manifest"]');
            return (await fetch(link.href)).json();
        });
        assert.equal(manifest.display, 'standalone');
        assert.equal(manifest.orientation, 'portrait');
        assert.match(manifest.theme_color, /^#[0-9A-F]{6}$/);
        assert.deepEqual([...new Set(manifest.icons.map((i) => i.sizes))], ['192x192', '512x512']);
        for (const icon of manifest.icons) {
            const size = await page.evaluate(async (src) => {
                const bitmap = await createImageBitmap(await (await fetch(src)).blob());
                return `${bitmap.width}x${bitmap.height}`;
            }, icon.src);
            assert.equal(size, icon.sizes);
        }
        await WorkerReady(page);
        assert.equal((await Caches(page)).length, 1);
        // A second visit online, through the worker, which keeps the host's settings.
        await page.reload();
        await WaitForGame(page, (s) => s.ready, { what: 'the second visit' });
        const settings = () => page.evaluate(async () => (await fetch('config.json')).json());
        assert.deepEqual(await settings(), { analytics: 'http://127.0.0.1:9/A' });

        // The network goes: the host is gone and the browser is offline.
        await site.Stop();
        await page.setOfflineMode(true);
        await page.reload();
        await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the home screen offline' });
        assert.deepEqual(await Marks(page), { page: 'A', script: 'A' });
        assert.deepEqual(await settings(), { analytics: 'http://127.0.0.1:9/A' }, 'the settings last fetched');
        await page.setOfflineMode(false);
        await page.close();
    });

    it('a new version replaces the cached one on the next visit, never mixed with it', async () => {
        site = await new SiteServer(folder).Start();
        const page = await PhonePage(browser);
        await page.goto(site.Url());
        await WaitForGame(page, (s) => s.ready, { what: 'the page' });
        await WorkerReady(page);
        const [old] = await Caches(page);

        Deploy(folder, 'B');
        // This visit still plays the version it has, while the new one is fetched beside it.
        await page.reload();
        await WaitForGame(page, (s) => s.ready, { what: 'the page' });
        assert.deepEqual(await Marks(page), { page: 'A', script: 'A' });
        await page.waitForFunction(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            const versions = (await caches.keys()).filter((k) => /^hoopdrop-[0-9a-f]+$/.test(k));
            return !registration.installing && !registration.waiting && versions.length === 2;
        }, { timeout: 30_000, polling: 100 });
        assert.equal((await Caches(page)).length, 2, 'the new version is kept beside the one in use');
        assert.deepEqual(await Marks(page), { page: 'A', script: 'A' });

        await page.reload();
        await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the new version' });
        assert.deepEqual(await Marks(page), { page: 'B', script: 'B' });
        let left;
        for (let i = 0; i < 50 && (left = await Caches(page)).includes(old); ++i) await sleep(100);
        assert.equal(left.length, 1, 'the old version is gone once no page uses it');
        assert.notEqual(left[0], old);
        await page.close();
    });

    it('with the storage full, the page still starts from the kept version and keeps Best', async () => {
        const page = await PhonePage(browser);
        await page.goto(site.Url());
        const before = await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the page' });
        await WorkerReady(page);
        const { usage } = await page.evaluate(() => navigator.storage.estimate());
        const session = await page.createCDPSession();
        // Below what is used: every new write of the origin's caches fails.
        await session.send('Storage.overrideQuotaForOrigin', { origin: site.origin, quotaSize: Math.floor(usage / 2) });
        await page.reload();
        const after = await WaitForGame(page, (s) => s.ready && s.screen === 'home', { what: 'the page at the quota' });
        assert.equal(after.best, before.best);
        await session.send('Storage.overrideQuotaForOrigin', { origin: site.origin });
        await page.close();
    });
});
