// Registers the site's service worker once the game's own files have loaded, so its install
// never competes with the first start.
if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch((e) => {
            console.warn(`hoopdrop: offline start unavailable: ${e.message}`);
        });
    });
}
