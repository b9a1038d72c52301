// Before main: /data is mounted on IndexedDB (IDBFS) and its files loaded, and the game's font
// subset is loaded, so that the first frame reads the stored progress and draws its texts.
// Under node (the platform's own tests) /data stays in memory.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var store = Module.hoopdropStore = { mounted: false, dirty: false, flushing: false, again: false,
                                       flushes: 0, requests: 0, failures: 0, retryAt: 0,
                                       droppedEventFiles: 0 };
  FS.mkdir('/data');
  if (typeof indexedDB !== 'undefined') {
    FS.mount(IDBFS, {}, '/data');
    store.mounted = true;
    addRunDependency('hoopdrop-store');
    FS.syncfs(true, function(error) {
      if (error) console.error('hoopdrop: the stored progress could not be read: ' + error);
      removeRunDependency('hoopdrop-store');
    });
    // Every change of a file marks the store for the next flush.
    ['write', 'unlink', 'rename', 'truncate', 'ftruncate', 'mkdir', 'rmdir'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function() {
        store.dirty = true;
        return original.apply(this, arguments);
      };
    });
  }
  if (typeof FontFace !== 'undefined' && typeof document !== 'undefined') {
    addRunDependency('hoopdrop-font');
    var face = new FontFace('hoopdrop-wqy', 'url(hoopdrop-font.woff)');
    face.load().then(function(loaded) { document.fonts.add(loaded); }, function(error) {
      console.warn('hoopdrop: the font subset did not load, texts use the system fonts: ' + error);
    }).then(function() { removeRunDependency('hoopdrop-font'); });
  }
});
