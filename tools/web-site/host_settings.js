// The host's settings: config.json beside the page, {"analytics": URL, "portraits": URL}, for
// what the page's address does not say (?analytics=, ?portraits= win). Read before the game
// starts; a missing, broken or slow file (3 s) means no setting, and the game starts anyway.
(function () {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('hoopdrop-host-settings');
    var given = new URLSearchParams(location.search);
    var finish = function (extra) {
      Module.hoopdropHostQuery = extra;
      removeRunDependency('hoopdrop-host-settings');
    };
    var controller = new AbortController();
    var timer = setTimeout(function () { controller.abort(); }, 3000);
    fetch('config.json', { cache: 'no-store', signal: controller.signal })
      .then(function (response) { return response.ok ? response.json() : {}; })
      .then(function (settings) {
        var extra = new URLSearchParams();
        ['analytics', 'portraits'].forEach(function (name) {
          var value = settings && settings[name];
          if (!given.has(name) && typeof value === 'string' && value !== '') extra.set(name, value);
        });
        finish(extra.toString());
      })
      .catch(function (error) {
        console.warn('hoopdrop: config.json not read (' + error + '): no gateway or portrait address from it');
        finish('');
      })
      .finally(function () { clearTimeout(timer); });
  });
})();
