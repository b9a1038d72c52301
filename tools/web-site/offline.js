// Registers the site's service worker once the game's own files have loaded, so its install
// never competes with the first start. Installed on the home screen, the game asks for its
// storage to be kept: otherwise the browser may clear the player's progress and events to free
// space when the device runs low (some browsers ask the player, so a plain tab does not ask).
if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch((e) => {
            console.warn(`hoopdrop: offline start unavailable: ${e.message}`);
        });
    });
}
if (navigator.storage && navigator.storage.persist && matchMedia('(display-mode: standalone)').matches) {
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
}
