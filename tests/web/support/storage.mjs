// What the page has stored, read straight from its IndexedDB the way emscripten's IDBFS keeps
// files (one database per mounted folder, object store "FILE_DATA", keyed by path).
/// The event files the page has stored: [{ path, lines }], lines parsed.
export async function StoredEventFiles(page) {
    const files = await page.evaluate(async () => {
        const found = [];
        for (const { name } of await indexedDB.databases()) {
            const db = await new Promise((resolve, reject) => {
                const open = indexedDB.open(name);
                open.onsuccess = () => resolve(open.result);
                open.onerror = () => reject(open.error);
            });
            try {
                if (!db.objectStoreNames.contains('FILE_DATA')) continue;
                const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
                const entries = await new Promise((resolve, reject) => {
                    const all = [];
                    const cursor = store.openCursor();
                    cursor.onsuccess = () => {
                        const c = cursor.result;
                        if (!c) return resolve(all);
                        all.push([String(c.key), c.value]);
                        c.continue();
                    };
                    cursor.onerror = () => reject(cursor.error);
                });
                for (const [path, value] of entries) {
                    if (!/ZarnikAnalyticsSDK\/[^/]+$/.test(path) || !value.contents) continue;
                    found.push({ path, text: new TextDecoder().decode(value.contents) });
                }
            } finally {
                db.close();
            }
        }
        return found;
    });
    return files.map(({ path, text }) => ({
        path,
        bytes: Buffer.byteLength(text),
        lines: text.split('\n').filter(Boolean).map((l) => JSON.parse(l)),
    }));
}

/// The ids of the events in the page's stored event files.
export async function StoredEventIds(page) {
    return (await StoredEventFiles(page)).flatMap((f) => f.lines.map((e) => e.id));
}

/// The browser's figures for this origin's storage: bytes used and the quota.
export async function StorageEstimate(page) {
    return page.evaluate(async () => {
        const { usage, quota, usageDetails } = await navigator.storage.estimate();
        return { usage, quota, usageDetails };
    });
}
