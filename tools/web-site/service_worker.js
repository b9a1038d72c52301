// The site's service worker: keeps one version of the game's files so the game starts with no
// network, and replaces it whole with the next version.
//
// Each version's files live in their own cache, named after the version, filled at install from
// the list below and checked against their digests, so a site deployed during the install
// cannot put another version's file in it. A page keeps the version it was opened with: its
// later requests are answered from the cache its document came from, and a cache is deleted
// only when no open page uses it. A new version is installed beside the old while a page plays
// and is used from the next visit on.
const VERSION = '@VERSION@';
const FILES = @FILES@;  // path -> SHA-256, hex, relative to this file
const PREFIX = 'hoopdrop-';
const CACHE = PREFIX + VERSION;
// Which version each open page was opened with: shared by every version of this worker,
// and kept in the cache storage because a worker is stopped when idle.
const PAGES = 'hoopdrop-pages';
const scope = new URL('./', self.location).href;
// The host's settings (the gateway's address) are not part of a version: the last copy fetched
// is kept so that a game started offline still knows where its events go.
const SETTINGS = 'hoopdrop-settings';
const SETTINGS_FILE = 'config.json';

async function Digest(response) {
    const bytes = await response.clone().arrayBuffer();
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        for (const [file, digest] of Object.entries(FILES)) {
            const response = await fetch(new Request(scope + file, { cache: 'no-store' }));
            if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
            if (await Digest(response) !== digest) {
                // Another version is being deployed: this install fails and the next visit tries
                // again; the version in use stays.
                await caches.delete(CACHE);
                throw new Error(`${file} is not the file of version ${VERSION}`);
            }
            await cache.put(scope + file, response);
        }
        await self.skipWaiting();
    })());
});

// A page being opened is not among the worker's clients until its document runs: what is
// remembered of a page never seen open is kept this long.
const OPENING_MS = 5 * 60 * 1000;

async function PageVersion(clientId) {
    if (!clientId) return null;
    const pages = await caches.open(PAGES);
    const answer = await pages.match(scope + '__page/' + clientId);
    return answer ? (await answer.json()).cache : null;
}

// Best effort: with the origin's storage full the put fails, and the page is served all the
// same (it then takes the files of the newest version, which is its own unless one is being
// installed at that very moment).
async function RememberPage(clientId, cacheName) {
    if (!clientId) return;
    try {
        const pages = await caches.open(PAGES);
        await pages.put(scope + '__page/' + clientId,
            new Response(JSON.stringify({ cache: cacheName, time: Date.now(), seen: false })));
    } catch (full) {
        console.warn(`hoopdrop: the page's version is not remembered: ${full}`);
    }
}

// Deletes the caches of versions no open page uses, and what is remembered of closed pages.
async function Tidy() {
    const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' }))
        .map((c) => c.id));
    const pages = await caches.open(PAGES);
    const inUse = new Set([CACHE]);
    for (const request of await pages.keys()) {
        const id = request.url.slice((scope + '__page/').length);
        const page = await (await pages.match(request)).json();
        if (open.has(id)) {
            inUse.add(page.cache);
            if (!page.seen) await pages.put(request, new Response(JSON.stringify({ ...page, seen: true })));
        } else if (!page.seen && Date.now() - page.time < OPENING_MS) {
            inUse.add(page.cache);
        } else {
            await pages.delete(request);
        }
    }
    for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== PAGES && name !== SETTINGS && !inUse.has(name)) {
            await caches.delete(name);
        }
    }
}

self.addEventListener('activate', (event) => event.waitUntil(Tidy().catch(() => {})));

// The file of the site that a request names, or null for anything else (another origin,
// config.json, a query the page reads itself).
function SiteFile(request) {
    const url = new URL(request.url);
    if (request.method !== 'GET' || !url.href.startsWith(scope)) return null;
    let file = decodeURIComponent(url.pathname.slice(new URL(scope).pathname.length));
    if (request.mode === 'navigate' && (file === '' || file.endsWith('/'))) file += 'index.html';
    return Object.hasOwn(FILES, file) ? file : null;
}

async function Answer(event, file) {
    let cacheName = CACHE;
    if (event.request.mode === 'navigate') {
        await RememberPage(event.resultingClientId, CACHE);
    } else {
        cacheName = (await PageVersion(event.clientId)) ?? CACHE;
    }
    // The page this one replaced has usually gone by the time its files are asked for.
    event.waitUntil(Tidy().catch((e) => console.warn(`hoopdrop: old versions not tidied: ${e}`)));
    const cache = await caches.open(cacheName);
    const kept = await cache.match(scope + file);
    // Only while this version's install has not finished, or after a cache was cleared.
    return kept ?? fetch(event.request);
}

async function Settings(request) {
    const cache = await caches.open(SETTINGS);
    try {
        const response = await fetch(request, { cache: 'no-store' });
        // Keeping a copy is best effort: a full storage must not lose the answer.
        if (response.ok) await cache.put(scope + SETTINGS_FILE, response.clone()).catch(() => {});
        else if (response.status === 404) await cache.delete(scope + SETTINGS_FILE);
        return response;
    } catch (offline) {
        const kept = await cache.match(scope + SETTINGS_FILE);
        if (kept) return kept;
        throw offline;
    }
}

self.addEventListener('fetch', (event) => {
    if (event.request.method === 'GET' && event.request.url.split(/[?#]/)[0] === scope + SETTINGS_FILE) {
        event.respondWith(Settings(event.request));
        return;
    }
    const file = SiteFile(event.request);
    if (file) event.respondWith(Answer(event, file));
});
