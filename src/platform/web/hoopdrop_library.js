// The page's side of the web platform: canvas, input, text, sound, vibration, storage, fetch,
// collation and the read-only state object. C++ calls the functions below; the page calls back
// into the exported hoopdrop_on_* functions.
//
// window.hoopdrop (read-only: getters over a frozen object, refreshed every frame):
//   ready        true once the first frame was drawn
//   firstFrameMs milliseconds from navigation start to the first drawn frame (null before)
//   screen       where the player is: "home", "playing", "revive", "gameover", "levelsuccess",
//                "leaderboard", "skins" or "settings"
//   score, best  the round's points and the best score
//   frame        frames drawn so far
//   paused       true while the page is hidden
//   autoplay     { lines: the bot's round lines, summary: its last line or null, done } (a frozen
//                copy) with ?autoplay=N; the same lines go to console.log as the desktop's
//                --autoplay prints them.

mergeInto(LibraryManager.library, {
  $HoopdropPage__postset: 'HoopdropPage.install();',
  $HoopdropPage: {
    state: { ready: false, firstFrameMs: null, screen: 'home', score: 0, best: 0, frame: 0,
             paused: false },
    autoplay: { lines: [], summary: null, done: false },
    install: function() {
      if (typeof window === 'undefined') return;
      var page = HoopdropPage;
      var view = {};
      ['ready', 'firstFrameMs', 'screen', 'score', 'best', 'frame', 'paused'].forEach(function(key) {
        Object.defineProperty(view, key, { enumerable: true, get: function() { return page.state[key]; } });
      });
      Object.defineProperty(view, 'autoplay', { enumerable: true, get: function() {
        return Object.freeze({ lines: Object.freeze(page.autoplay.lines.slice()),
                               summary: page.autoplay.summary, done: page.autoplay.done });
      } });
      Object.defineProperty(window, 'hoopdrop', { value: Object.freeze(view), writable: false,
                                                  configurable: false, enumerable: true });
    },
  },

  hoopdrop_page_publish__deps: ['$HoopdropPage'],
  hoopdrop_page_publish: function(screen, score, best, frame, paused) {
    var s = HoopdropPage.state;
    if (!s.ready && frame > 0) {
      s.ready = true;
      s.firstFrameMs = typeof performance !== 'undefined' ? performance.now() : 0;
    }
    s.screen = UTF8ToString(screen);
    s.score = score;
    s.best = best;
    s.frame = frame;
    s.paused = !!paused;
  },

  hoopdrop_page_autoplay_line__deps: ['$HoopdropPage'],
  hoopdrop_page_autoplay_line: function(text, summary) {
    var line = UTF8ToString(text);
    console.log(line);
    if (summary) {
      HoopdropPage.autoplay.summary = line;
      HoopdropPage.autoplay.done = true;
    } else {
      HoopdropPage.autoplay.lines.push(line);
    }
  },

  hoopdrop_page_query: function() {
    var query = typeof location !== 'undefined' ? location.search : '';
    if (typeof process !== 'undefined' && process.env && process.env.HOOPDROP_QUERY) {
      query = process.env.HOOPDROP_QUERY;
    }
    // The host's config.json settings the address does not give (read before main).
    if (Module.hoopdropHostQuery) query += (query ? '&' : '?') + Module.hoopdropHostQuery;
    var size = lengthBytesUTF8(query) + 1;
    var out = _malloc(size);
    stringToUTF8(query, out, size);
    return out;
  },

  hoopdrop_page_report: function(text) {
    var message = UTF8ToString(text);
    console.error(message);
    if (typeof document !== 'undefined') {
      var box = document.getElementById('hoopdrop-error');
      if (box) { box.textContent = message; box.hidden = false; }
    }
  },

  // Input: the first finger, the mouse and the space key, with the page's own gestures off.
  hoopdrop_page_listen__deps: ['$HoopdropAudio'],
  hoopdrop_page_listen: function() {
    if (typeof document === 'undefined') return;
    var canvas = document.getElementById('canvas');
    var unlock = function() { HoopdropAudio.unlock(); };
    var position = function(e) {
      var rect = canvas.getBoundingClientRect();
      var ratio = canvas.width / Math.max(1, rect.width);
      return [(e.clientX - rect.left) * ratio, (e.clientY - rect.top) * ratio];
    };
    var send = function(kind, e) {
      var p = position(e);
      _hoopdrop_on_pointer(kind, e.pointerId | 0, p[0], p[1]);
    };
    var kinds = { down: [0, 3], up: [1, 4], move: [2, 5] };
    var pointer = function(which) {
      return function(e) {
        e.preventDefault();
        var touch = e.pointerType === 'touch' || e.pointerType === 'pen';
        // Browsers let sound start only from an activating event: a mouse press, a finger's
        // lift, a key.
        if ((which === 'down' && !touch) || which === 'up') unlock();
        if (which === 'down') {
          if (canvas.setPointerCapture) { try { canvas.setPointerCapture(e.pointerId); } catch (err) {} }
        }
        send(kinds[which][touch ? 1 : 0], e);
      };
    };
    canvas.addEventListener('pointerdown', pointer('down'), { passive: false });
    canvas.addEventListener('pointerup', pointer('up'), { passive: false });
    canvas.addEventListener('pointercancel', pointer('up'), { passive: false });
    canvas.addEventListener('pointermove', pointer('move'), { passive: false });
    var block = function(e) { e.preventDefault(); };
    ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'contextmenu', 'selectstart',
     'dblclick'].forEach(function(name) {
      document.addEventListener(name, block, { passive: false });
    });
    document.addEventListener('touchend', unlock, { passive: true });
    window.addEventListener('keydown', function(e) {
      unlock();
      if (e.code !== 'Space' && e.key !== ' ') return;
      e.preventDefault();
      if (!e.repeat) _hoopdrop_on_pointer(6, 0, canvas.width / 2, canvas.height / 2);
    });
    window.addEventListener('keyup', function(e) {
      if (e.code !== 'Space' && e.key !== ' ') return;
      e.preventDefault();
      _hoopdrop_on_pointer(7, 0, canvas.width / 2, canvas.height / 2);
    });
    var visibility = function() { _hoopdrop_on_visibility(document.hidden ? 1 : 0); };
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function() { _hoopdrop_on_visibility(1); });
    window.addEventListener('pageshow', visibility);
  },

  // Text: the browser's canvas text in the game's font (the subset of WenQuanYi Micro Hei that
  // the page loads), other fonts only for a glyph the subset lacks.
  $HoopdropText: {
    canvas: null,
    context: null,
    family: '"hoopdrop-wqy", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif',
    // style: 1 bold, 2 italic.
    font: function(size, style) {
      return (style & 2 ? 'italic ' : '') + (style & 1 ? 'bold ' : '') + size + 'px ' + HoopdropText.family;
    },
    get: function() {
      if (!HoopdropText.context) {
        HoopdropText.canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1)
                                                                       : document.createElement('canvas');
        HoopdropText.context = HoopdropText.canvas.getContext('2d', { willReadFrequently: true });
      }
      return HoopdropText.context;
    },
  },

  hoopdrop_text_measure__deps: ['$HoopdropText'],
  hoopdrop_text_measure: function(text, size, style) {
    var c = HoopdropText.get();
    c.font = HoopdropText.font(size, style);
    return Math.ceil(c.measureText(UTF8ToString(text)).width);
  },

  // The font box of a line at this size: ascent and descent packed as ascent * 65536 + descent.
  hoopdrop_text_line_box__deps: ['$HoopdropText'],
  hoopdrop_text_line_box: function(size) {
    var c = HoopdropText.get();
    c.font = HoopdropText.font(size, 0);
    var m = c.measureText('Mg\u4f60');
    var ascent = Math.ceil(m.fontBoundingBoxAscent || size * 0.8);
    var descent = Math.ceil(m.fontBoundingBoxDescent || size * 0.2);
    return ascent * 65536 + descent;
  },

  // Draws the text in white into the texture `texture` (a GL name) and returns width * 65536 +
  // height; 0 for an empty text.
  hoopdrop_text_upload__deps: ['$HoopdropText', '$GL'],
  hoopdrop_text_upload: function(texture, text, size, style, lineHeight, ascent) {
    var value = UTF8ToString(text);
    var c = HoopdropText.get();
    c.font = HoopdropText.font(size, style);
    var width = Math.max(1, Math.ceil(c.measureText(value).width) + 2);
    var height = Math.max(1, lineHeight);
    if (HoopdropText.canvas.width < width || HoopdropText.canvas.height < height) {
      HoopdropText.canvas.width = Math.max(HoopdropText.canvas.width, width);
      HoopdropText.canvas.height = Math.max(HoopdropText.canvas.height, height);
    }
    c.clearRect(0, 0, HoopdropText.canvas.width, HoopdropText.canvas.height);
    c.font = HoopdropText.font(size, style);
    c.fillStyle = '#fff';
    c.textBaseline = 'alphabetic';
    c.fillText(value, 0, ascent);
    var pixels = c.getImageData(0, 0, width, height);
    GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, width, height, 0, GLctx.RGBA,
                     GLctx.UNSIGNED_BYTE, new Uint8Array(pixels.data.buffer));
    return width * 65536 + height;
  },

  // Sound: Web Audio, which browsers start only from a tap or key.
  $HoopdropAudio: {
    context: null,
    clips: {},
    buffers: {},
    unlock: function() {
      var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
      if (!Context) return;
      if (!HoopdropAudio.context) {
        try { HoopdropAudio.context = new Context(); } catch (e) { return; }
      }
      if (HoopdropAudio.context.state === 'suspended') HoopdropAudio.context.resume();
    },
    buffer: function(name) {
      var ctx = HoopdropAudio.context;
      if (!HoopdropAudio.buffers[name] && HoopdropAudio.clips[name]) {
        var clip = HoopdropAudio.clips[name];
        var buffer = ctx.createBuffer(1, clip.samples.length, clip.rate);
        buffer.getChannelData(0).set(clip.samples);
        HoopdropAudio.buffers[name] = buffer;
      }
      return HoopdropAudio.buffers[name];
    },
  },

  hoopdrop_audio_add_clip__deps: ['$HoopdropAudio'],
  hoopdrop_audio_add_clip: function(name, samples, count, rate) {
    HoopdropAudio.clips[UTF8ToString(name)] =
        { samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate: rate };
  },

  hoopdrop_audio_play__deps: ['$HoopdropAudio'],
  hoopdrop_audio_play: function(name, volume, pitch) {
    var ctx = HoopdropAudio.context;
    if (!ctx || ctx.state !== 'running') return 0;
    var buffer = HoopdropAudio.buffer(UTF8ToString(name));
    if (!buffer) return 0;
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.playbackRate.value = pitch > 0 ? pitch : 1;
    var gain = ctx.createGain();
    gain.gain.value = Math.max(0, Math.min(1, volume));
    source.connect(gain);
    gain.connect(ctx.destination);
    source.start();
    return 1;
  },

  hoopdrop_audio_suspend__deps: ['$HoopdropAudio'],
  hoopdrop_audio_suspend: function(suspended) {
    var ctx = HoopdropAudio.context;
    if (!ctx) return;
    if (suspended && ctx.state === 'running') ctx.suspend();
    if (!suspended && ctx.state === 'suspended') ctx.resume();
  },

  // Browsers refuse (and complain of) a vibration before the player's first tap on the page.
  hoopdrop_vibrate: function(milliseconds) {
    if (typeof navigator !== 'undefined' && navigator.vibrate &&
        (!navigator.userActivation || navigator.userActivation.hasBeenActive)) {
      try { return navigator.vibrate(milliseconds) ? 1 : 0; } catch (e) { return 0; }
    }
    return 0;
  },

  // Storage: /data is IndexedDB through IDBFS (mounted and loaded before main, see the pre-js).
  // Writes mark it dirty; a flush copies the changed files in two IndexedDB transactions, the
  // progress first and the event files second, so a full store never holds back the progress and
  // a page killed mid-flush keeps the old or the new files of each. One flush runs at a time; a
  // flush asked for meanwhile runs when it ends. A failed flush is retried with back-off.
  $HoopdropStore: {
    eventsFolder: '/data/ZarnikAnalyticsSDK',
    retryBaseMs: 500,
    retryMaxMs: 30000,

    IsEventPath: function(path) {
      var folder = HoopdropStore.eventsFolder;
      return path === folder || path.indexOf(folder + '/') === 0;
    },

    IsQuotaError: function(error) {
      return !!error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error)));
    },

    /// Writes the local files picked by `wanted` that differ from the stored ones, and removes the
    /// stored ones gone locally, in one transaction; done(error) when it completes or aborts.
    Write: function(db, local, remote, wanted, done) {
      var put = Object.keys(local.entries).filter(function(path) {
        var stored = remote.entries[path];
        return wanted(path) &&
               (!stored || stored.timestamp.getTime() != local.entries[path].timestamp.getTime());
      }).sort();
      var removed = Object.keys(remote.entries).filter(function(path) {
        return wanted(path) && !local.entries[path];
      }).sort().reverse();
      if (!put.length && !removed.length) return done(null);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var failure = null;
      transaction.oncomplete = function() { done(null); };
      transaction.onabort = function() {
        done(failure || transaction.error || new Error('the IndexedDB transaction was aborted'));
      };
      try {
        put.forEach(function(path) {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) throw error;
            files.put(entry, path);
          });
        });
        removed.forEach(function(path) { files.delete(path); });
      } catch (e) {
        failure = e;
        transaction.abort();
      }
    },

    /// Deletes the oldest quarter (at least one) of the local event files; returns how many.
    DropOldestEvents: function() {
      var folder = HoopdropStore.eventsFolder;
      var names;
      try {
        names = FS.readdir(folder).filter(function(name) { return /^events_\d+\.jsonl$/.test(name); });
      } catch (e) {
        return 0;
      }
      names.sort(function(a, b) { return parseInt(a.slice(7), 10) - parseInt(b.slice(7), 10); });
      var batch = names.slice(0, Math.ceil(names.length / 4));
      batch.forEach(function(name) { FS.unlink(folder + '/' + name); });
      return batch.length;
    },

    /// Saves the progress, then the events. At the quota the oldest event files are dropped, a
    /// batch at a time, until the save fits or none is left; done(error, dropped).
    Save: function(done) {
      var mount = FS.lookupPath('/data').node.mount;
      var dropped = 0;
      function Attempt() {
        IDBFS.getLocalSet(mount, function(error, local) {
          if (error) return done(error, dropped);
          IDBFS.getRemoteSet(mount, function(error, remote) {
            if (error) return done(error, dropped);
            var isEvent = HoopdropStore.IsEventPath;
            // The stored copies of dropped event files go first, to make room.
            HoopdropStore.Write(remote.db, local, remote, function(path) {
              return isEvent(path) && !local.entries[path];
            }, function(error) {
              if (error) return done(error, dropped);
              HoopdropStore.Write(remote.db, local, remote, function(path) { return !isEvent(path); },
                                  function(error) {
                if (!error) {
                  return HoopdropStore.Write(remote.db, local, remote, isEvent, function(error) {
                    if (HoopdropStore.IsQuotaError(error)) return DropAndRetry(error);
                    done(error, dropped);
                  });
                }
                if (HoopdropStore.IsQuotaError(error)) return DropAndRetry(error);
                done(error, dropped);
              });
            });
          });
        });
      }
      function DropAndRetry(error) {
        var count = HoopdropStore.DropOldestEvents();
        if (!count) return done(error, dropped);
        dropped += count;
        Attempt();
      }
      Attempt();
    },
  },

  hoopdrop_store_flush__deps: ['$HoopdropStore'],
  hoopdrop_store_flush: function(force) {
    var store = Module.hoopdropStore;
    if (store && force) store.requests++;
    if (!store || !store.mounted) return 0;
    if (!store.dirty && !force) return 0;
    if (store.flushing) {
      if (force || !store.again) store.again = force ? 'force' : 'frame';
      return 0;
    }
    // After a failure the next try waits, unless the page is being hidden.
    if (!force && store.retryAt && Date.now() < store.retryAt) return 0;
    store.dirty = false;
    store.flushing = true;
    HoopdropStore.Save(function(error, dropped) {
      store.flushing = false;
      store.flushes++;
      if (dropped) {
        store.droppedEventFiles += dropped;
        console.warn('hoopdrop: the storage is full: dropped the ' + dropped +
                     ' oldest event file(s) to keep the progress');
      }
      if (error) {
        if (!store.failures) console.error('hoopdrop: saving to IndexedDB failed: ' + error);
        store.failures++;
        store.retryAt = Date.now() + Math.min(HoopdropStore.retryMaxMs,
                                              HoopdropStore.retryBaseMs * Math.pow(2, store.failures - 1));
        store.dirty = true;
      } else {
        if (store.failures) console.warn('hoopdrop: saving to IndexedDB works again');
        store.failures = 0;
        store.retryAt = 0;
      }
      var again = store.again;
      store.again = false;
      if (again) _hoopdrop_store_flush(again === 'force' ? 1 : 0);
    });
    return 1;
  },

  hoopdrop_store_is_idle: function() {
    var store = Module.hoopdropStore;
    return !store || !store.mounted || (!store.flushing && !store.dirty) ? 1 : 0;
  },

  // HTTP: fetch with a time-out and a cap on the body; redirects are not followed.
  $HoopdropFetch: { active: {} },
  hoopdrop_fetch__deps: ['$HoopdropFetch'],
  hoopdrop_fetch: function(id, post, url, headers, body, bodyLength, timeoutMs, maxBytes) {
    var target = UTF8ToString(url);
    var headerMap = {};
    UTF8ToString(headers).split('\n').forEach(function(line) {
      var colon = line.indexOf(':');
      if (colon > 0) headerMap[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    var payload = post ? HEAPU8.slice(body, body + bodyLength) : undefined;
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timedOut = false;
    var finished = false;
    var timer = setTimeout(function() { timedOut = true; if (controller) controller.abort(); }, timeoutMs);
    HoopdropFetch.active[id] = controller;
    var finish = function(status, reason, bytes, error) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      delete HoopdropFetch.active[id];
      var reasonSize = lengthBytesUTF8(reason) + 1;
      var errorSize = lengthBytesUTF8(error) + 1;
      var reasonPtr = _malloc(reasonSize);
      var errorPtr = _malloc(errorSize);
      var bodyPtr = _malloc(Math.max(1, bytes.length));
      stringToUTF8(reason, reasonPtr, reasonSize);
      stringToUTF8(error, errorPtr, errorSize);
      HEAPU8.set(bytes, bodyPtr);
      try {
        _hoopdrop_fetch_done(id, status, reasonPtr, bodyPtr, bytes.length, errorPtr);
      } finally {
        _free(reasonPtr);
        _free(errorPtr);
        _free(bodyPtr);
      }
    };
    var tooLong = 'the answer is longer than the limit of ' + maxBytes + ' bytes';
    var join = function(chunks, total) {
      var all = new Uint8Array(total);
      var at = 0;
      chunks.forEach(function(chunk) { all.set(chunk, at); at += chunk.length; });
      return all;
    };
    var failed = function(error) {
      finish(0, '', new Uint8Array(0), timedOut ? 'the request timed out after ' + timeoutMs + ' ms'
                                                : 'the request failed: ' + (error && error.message || error));
    };
    try {
      fetch(target, { method: post ? 'POST' : 'GET', headers: headerMap, body: payload,
                      signal: controller ? controller.signal : undefined, redirect: 'manual',
                      credentials: 'omit', cache: 'no-store' }).then(function(response) {
        if (response.type === 'opaqueredirect') {
          return finish(0, '', new Uint8Array(0), 'a redirect was not followed');
        }
        var declared = Number(response.headers.get('content-length'));
        if (maxBytes > 0 && declared > maxBytes) {
          if (controller) controller.abort();
          return finish(response.status, response.statusText, new Uint8Array(0), tooLong);
        }
        var chunks = [];
        var total = 0;
        var reader = response.body.getReader();
        var pump = function() {
          return reader.read().then(function(part) {
            if (part.done) return finish(response.status, response.statusText, join(chunks, total), '');
            chunks.push(part.value);
            total += part.value.length;
            if (maxBytes > 0 && total > maxBytes) {
              if (controller) controller.abort();
              return finish(response.status, response.statusText, join(chunks, total), tooLong);
            }
            return pump();
          });
        };
        return pump();
      }).catch(failed);
    } catch (error) {
      failed(error);
    }
  },

  hoopdrop_fetch_abort__deps: ['$HoopdropFetch'],
  hoopdrop_fetch_abort: function(id) {
    var controller = HoopdropFetch.active[id];
    delete HoopdropFetch.active[id];
    if (controller) controller.abort();
  },

  // Collation: the browser's Intl.Collator.
  $HoopdropCollators: [],
  hoopdrop_collator_open__deps: ['$HoopdropCollators'],
  hoopdrop_collator_open: function(current, ignoreCase) {
    if (typeof Intl === 'undefined' || !Intl.Collator) return -1;
    var collator = new Intl.Collator(current ? undefined : 'und',
                                     { sensitivity: ignoreCase ? 'accent' : 'variant' });
    HoopdropCollators.push({ collator: collator, ignoreCase: !!ignoreCase });
    return HoopdropCollators.length - 1;
  },

  $HoopdropUtf16: function(pointer, length) {
    var units = HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
    var text = '';
    for (var i = 0; i < units.length; i += 4096) {
      text += String.fromCharCode.apply(null, units.subarray(i, i + 4096));
    }
    return text;
  },

  hoopdrop_collator_equal__deps: ['$HoopdropCollators', '$HoopdropUtf16'],
  hoopdrop_collator_equal: function(id, a, aLength, b, bLength) {
    return HoopdropCollators[id].collator.compare(HoopdropUtf16(a, aLength), HoopdropUtf16(b, bLength)) === 0 ? 1 : 0;
  },

  // A key that texts the collator finds equal share: compatibility-decomposed, without control
  // and format characters, lower-cased when case is ignored.
  hoopdrop_collator_hash__deps: ['$HoopdropCollators', '$HoopdropUtf16'],
  hoopdrop_collator_hash: function(id, text, length) {
    var key = HoopdropUtf16(text, length).normalize('NFKD').replace(/[\u0000-\u001f\u007f-\u009f\u00ad\u200b-\u200f\u2060-\u2064\ufeff]/g, '');
    if (HoopdropCollators[id].ignoreCase) key = key.toLowerCase().replace(/\u00df/g, 'ss');
    var hash = 2166136261;
    for (var i = 0; i < key.length; i++) hash = Math.imul(hash ^ key.charCodeAt(i), 16777619) >>> 0;
    return hash | 0;
  },
});
