// The browser side of the preferences store (an emscripten JavaScript library, the partner of
// WebStorePrefs): IndexedDB as the durable store, the Web Locks API for one writer at a time
// across the tabs of the origin, and the page's notice while another tab plays.
//
// Database "tumblix", object store "prefs", out-of-line keys:
//   "tumblix.writer"           {current: ID, since: ms}: the tab whose record is the store
//   "tumblix.prefs:ID"         the store's JSON document as written by tab ID
//   "tumblix.prefs.broken-..." unreadable documents kept aside (WebStorePrefs names them)
// A tab takes the lock, then in one transaction reads the current record, copies it to a record
// of its own and makes itself current; from then on it writes only its own record. A tab that
// lost its place (another took over, a browser without Web Locks opened a second tab) can thus
// never overwrite newer progress: its writes land in a record nobody reads. Every write also
// reads the writer record back; a tab that finds another one current stops writing. When the
// site's data is cleared the browser closes the connection: the store stops writing, so a
// reload starts clean. Writes are "strict" transactions committed at once, and the C++ side
// hears of each one's end (Module._tumblix_store_answered), so the game can wait for it.

mergeInto(LibraryManager.library, {
  $TWStore__deps: ['$TW'],
  $TWStore__postset: 'TWStore.start();',
  $TWStore: {
    DB: 'tumblix',
    STORE: 'prefs',
    WRITER: 'tumblix.writer',
    DOC: 'tumblix.prefs', // also the old local-storage key moved in on the first start
    LOCK: 'tumblix.store',
    CHANNEL: 'tumblix.store',
    // Problems in the order of WebStorePrefs::Problem.
    PROBLEM: {none: 0, blocked: 1, full: 2, cleared: 3, otherTab: 4},
    // How long a tab asked to hand over may take before the lock is taken from it (a tab the
    // browser froze in the background never answers), milliseconds.
    HANDOVER_WAIT: 4000,
    // A reloaded page may ask before its old document has let go of the lock: it asks once more
    // after this many milliseconds before it says that another tab plays.
    RELOAD_WAIT: 300,
    // How long the start waits for IndexedDB before it plays from memory (a browser that never
    // answers must not keep the page from starting), milliseconds.
    OPEN_WAIT: 10000,

    id: '',
    db: null,
    ready: false,
    onReady: null,
    doc: null, // the document read at start, or null
    problem: 0,
    message: '', // the browser's words for the problem, for the log
    issued: 0,
    results: null, // seq -> 1 written, 0 failed; read once by the C++ side
    pending: 0,
    release: null, // lets go of the lock
    channel: null,
    stopped: false, // handed over to another tab: the game no longer runs here
    whenIdle: null, // runs once no write is pending
    takeError: null,
    writeError: null,

    start: function () {
      TWStore.id = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 10);
      TWStore.results = new Map();
      Module.preRun = [].concat(Module.preRun || [], [function () {
        if (TWStore.ready) return;
        addRunDependency('tumblix-store');
        TWStore.onReady = function () { removeRunDependency('tumblix-store'); };
      }]);
      var locks = navigator.locks;
      if (!locks) {
        // Without Web Locks the writer record alone keeps an older tab from writing over.
        TWStore.load();
        return;
      }
      var ask = function (again) {
        locks.request(TWStore.LOCK, {ifAvailable: true}, function (lock) {
          if (!lock) {
            if (again) setTimeout(function () { ask(false); }, TWStore.RELOAD_WAIT);
            else TWStore.otherTab();
            return null;
          }
          return TWStore.hold();
        }).catch(TWStore.lockLost);
      };
      ask(true);
    },

    // Holds the lock until release(): loads the store and answers hand-over requests.
    hold: function () {
      try {
        TWStore.channel = new BroadcastChannel(TWStore.CHANNEL);
        TWStore.channel.onmessage = function (e) {
          if (e.data && e.data.type === 'release' && e.data.from !== TWStore.id) TWStore.handOver();
        };
      } catch (err) {
        TWStore.channel = null;
      }
      var held = new Promise(function (resolve) { TWStore.release = resolve; });
      TWStore.load();
      return held;
    },

    // The lock was taken by a tab that could not wait for this one (it was frozen).
    lockLost: function (err) {
      if (err && err.name === 'AbortError' && TWStore.ready && !TWStore.stopped) TWStore.stopHere('another tab took the game over');
    },

    readyNow: function () {
      if (TWStore.ready) return;
      TWStore.ready = true;
      if (TWStore.onReady) TWStore.onReady();
    },

    // Played from memory: nothing can be written (`doc`, when given, is what the start reads).
    unavailable: function (problem, err, doc) {
      TWStore.problem = problem;
      TWStore.message = TWStore.describe(err);
      if (doc === undefined || doc === null) doc = TWStore.legacy();
      TWStore.doc = doc === undefined ? null : doc;
      TWStore.readyNow();
    },

    describe: function (err) {
      if (!err) return 'refused';
      return err.name ? err.name + (err.message ? ': ' + err.message : '') : String(err);
    },

    legacy: function () {
      try { return window.localStorage.getItem(TWStore.DOC); } catch (err) { return null; }
    },

    isFull: function (err) {
      return !!err && (err.name === 'QuotaExceededError' || /quota/i.test(err.message || ''));
    },

    load: function () {
      var request;
      try {
        if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
        request = window.indexedDB.open(TWStore.DB, 1);
      } catch (err) {
        TWStore.unavailable(TWStore.PROBLEM.blocked, err);
        return;
      }
      setTimeout(function () {
        if (!TWStore.ready) TWStore.unavailable(TWStore.PROBLEM.blocked, new Error('IndexedDB did not answer'));
      }, TWStore.OPEN_WAIT);
      request.onupgradeneeded = function () { request.result.createObjectStore(TWStore.STORE); };
      request.onblocked = function () {
        TWStore.unavailable(TWStore.PROBLEM.blocked, new Error('the database is held by an older page'));
      };
      request.onerror = function (e) {
        e.preventDefault();
        TWStore.unavailable(TWStore.isFull(request.error) ? TWStore.PROBLEM.full : TWStore.PROBLEM.blocked, request.error);
      };
      request.onsuccess = function () {
        if (TWStore.ready) { request.result.close(); return; }
        var db = request.result;
        // The browser closes the connection when the site's data is cleared (or the database
        // is deleted): nothing this tab holds may be written back.
        db.onclose = function () {
          TWStore.db = null;
          TWStore.stopWriting(TWStore.PROBLEM.cleared, 'the site\'s stored data was removed');
        };
        db.onversionchange = function () {
          db.close();
          TWStore.db = null;
          TWStore.stopWriting(TWStore.PROBLEM.cleared, 'the database is being deleted or replaced');
        };
        TWStore.take(db);
      };
    },

    transaction: function (db, durability) {
      return db.transaction(TWStore.STORE, 'readwrite', {durability: durability || 'strict'});
    },

    // Makes this tab the writer: its own record starts as a copy of the current one (or of the
    // old local-storage store, moved in on the first start with IndexedDB).
    take: function (db) {
      var tx;
      var legacy = TWStore.legacy();
      try {
        // Taking over only copies what is stored: it need not wait for the disk (the first
        // strict write flushes it too), unless it moves the old store, whose key goes next.
        tx = TWStore.transaction(db, legacy === null ? 'relaxed' : 'strict');
      } catch (err) {
        db.close();
        TWStore.unavailable(TWStore.PROBLEM.blocked, err);
        return;
      }
      var store = tx.objectStore(TWStore.STORE);
      var doc = null;
      var moved = false;
      store.get(TWStore.WRITER).onsuccess = function (e) {
        var writer = e.target.result;
        var mine = TWStore.DOC + ':' + TWStore.id;
        var put = function () {
          if (doc === null && legacy !== null) {
            doc = legacy;
            moved = true;
          }
          try {
            if (doc !== null) store.put(doc, mine);
            store.put({current: TWStore.id, since: Date.now()}, TWStore.WRITER);
            // Records of tabs that are no longer current are left-overs.
            store.openCursor().onsuccess = function (c) {
              var cursor = c.target.result;
              if (!cursor) return;
              var key = String(cursor.key);
              if (key.indexOf(TWStore.DOC + ':') === 0 && key !== mine) cursor.delete();
              cursor.continue();
            };
          } catch (err) {
            tx.abort();
            TWStore.takeError = err;
          }
        };
        if (writer && writer.current) {
          store.get(TWStore.DOC + ':' + writer.current).onsuccess = function (d) {
            doc = d.target.result === undefined ? null : d.target.result;
            put();
          };
        } else {
          put();
        }
      };
      tx.oncomplete = function () {
        // Too late: the game already started from memory.
        if (TWStore.ready) { db.close(); return; }
        // The old store is removed only once its copy is committed.
        if (legacy !== null) {
          try { window.localStorage.removeItem(TWStore.DOC); } catch (err) {}
        }
        if (moved) console.log('tumblix: the preferences store moved from local storage to IndexedDB');
        TWStore.db = db;
        TWStore.doc = doc;
        TWStore.readyNow();
      };
      tx.onabort = function (e) {
        if (e) e.preventDefault();
        var err = tx.error || TWStore.takeError;
        db.close();
        if (TWStore.ready) return;
        // What was read still starts the game, played from memory.
        TWStore.unavailable(TWStore.isFull(err) ? TWStore.PROBLEM.full : TWStore.PROBLEM.blocked, err, doc);
      };
    },

    // A write of the whole document; returns its sequence number, 0 when nothing can be written
    // (the problem says why). The end is told to the C++ side, never before this returns.
    write: function (text) {
      var db = TWStore.db;
      if (!db || TWStore.stopped || (TWStore.problem && TWStore.problem !== TWStore.PROBLEM.full)) return 0;
      var tx;
      try {
        tx = TWStore.transaction(db);
      } catch (err) {
        // The connection is closing: the browser is removing the site's data.
        TWStore.problem = TWStore.PROBLEM.cleared;
        TWStore.message = TWStore.describe(err);
        return 0;
      }
      var seq = ++TWStore.issued;
      TWStore.pending++;
      var writer = null;
      try {
        var store = tx.objectStore(TWStore.STORE);
        store.put(text, TWStore.DOC + ':' + TWStore.id);
        store.get(TWStore.WRITER).onsuccess = function (e) { writer = e.target.result; };
        // Sent at once: a page that is closing gets no later turn to send it.
        if (tx.commit) tx.commit();
      } catch (err) {
        TWStore.writeError = err;
        try { tx.abort(); } catch (ignored) {}
      }
      tx.oncomplete = function () {
        if (!writer) {
          TWStore.stopWriting(TWStore.PROBLEM.cleared, 'the site\'s stored data was removed');
          TWStore.answer(seq, 0);
          return;
        }
        if (writer.current !== TWStore.id) {
          TWStore.stopHere('another tab is the writer now');
          TWStore.answer(seq, 0);
          return;
        }
        if (TWStore.problem === TWStore.PROBLEM.full) {
          TWStore.problem = 0;
          TWStore.message = '';
        }
        TWStore.answer(seq, 1);
      };
      tx.onabort = function (e) {
        if (e) e.preventDefault();
        var err = tx.error || TWStore.writeError;
        if (!TWStore.problem || TWStore.problem === TWStore.PROBLEM.full) {
          TWStore.problem = TWStore.isFull(err) ? TWStore.PROBLEM.full : TWStore.PROBLEM.blocked;
          TWStore.message = TWStore.describe(err);
        }
        TWStore.answer(seq, 0);
      };
      return seq;
    },

    answer: function (seq, ok) {
      if (TWStore.results.has(seq)) return;
      TWStore.results.set(seq, ok);
      TWStore.pending = Math.max(0, TWStore.pending - 1);
      if (Module._tumblix_store_answered) Module._tumblix_store_answered(seq, ok);
      // A still page sleeps between frames: the game's next frame shows what the answer changed
      // (the pop-up waiting for the write, the unsaved notice).
      if (Module.tumblixWake) Module.tumblixWake();
      if (TWStore.pending === 0 && TWStore.whenIdle) {
        var done = TWStore.whenIdle;
        TWStore.whenIdle = null;
        done();
      }
    },

    // A problem found outside a write (the connection closed): told to the C++ side at once.
    stopWriting: function (problem, message) {
      if (TWStore.problem === problem) return;
      TWStore.problem = problem;
      TWStore.message = message;
      if (Module._tumblix_store_answered) Module._tumblix_store_answered(0, 0);
      if (Module.tumblixWake) Module.tumblixWake();
    },

    // The game went to another tab without this one handing it over (this tab was frozen while
    // the other took the lock): the game stops here, with the page's notice.
    stopHere: function (message) {
      TWStore.stopWriting(TWStore.PROBLEM.otherTab, message);
      if (TWStore.stopped) return;
      TWStore.stopped = true;
      TWStore.stopGame();
      TWStore.notice('moved');
    },

    // The game pauses (which saves, and silences it) and stops running.
    stopGame: function () {
      if (!TW.hidden && TW.events) TW.push(TW.KIND.pause, 0, 0, 0, 1);
      if (Module._tumblix_hand_over) Module._tumblix_hand_over();
    },

    // Another tab asks for the game: save, stop, then let go of the lock.
    handOver: function () {
      if (TWStore.stopped) return;
      // The game's pause saves everything; its writes are sent before the store stops.
      TWStore.stopGame();
      TWStore.stopped = true;
      var finish = function () {
        TWStore.problem = TWStore.PROBLEM.otherTab;
        TWStore.message = 'the game was handed over to another tab';
        if (TWStore.db) {
          TWStore.db.onclose = null;
          TWStore.db.close();
          TWStore.db = null;
        }
        if (TWStore.channel) TWStore.channel.close();
        TWStore.notice('moved');
        if (TWStore.release) TWStore.release();
      };
      if (TWStore.pending === 0) finish(); else TWStore.whenIdle = finish;
    },

    // This page waits: the game is open in another tab.
    otherTab: function () {
      var takeOver = false;
      try {
        takeOver = sessionStorage.getItem('tumblix.takeover') === '1';
        sessionStorage.removeItem('tumblix.takeover');
      } catch (err) {}
      if (takeOver) TWStore.playHere(); else TWStore.notice('waiting');
    },

    playHere: function () {
      TWStore.notice('taking');
      try {
        var channel = new BroadcastChannel(TWStore.CHANNEL);
        channel.postMessage({type: 'release', from: TWStore.id});
        channel.close();
      } catch (err) {}
      var granted = false;
      var waiting = new AbortController();
      var onLock = function () {
        granted = true;
        TWStore.notice(null);
        return TWStore.hold();
      };
      navigator.locks.request(TWStore.LOCK, {signal: waiting.signal}, onLock).catch(function (err) {
        if (err && err.name === 'AbortError' && !granted) {
          // The other tab never answered: take the lock from it.
          navigator.locks.request(TWStore.LOCK, {steal: true}, onLock).catch(TWStore.lockLost);
        } else {
          TWStore.lockLost(err);
        }
      });
      setTimeout(function () { if (!granted) waiting.abort(); }, TWStore.HANDOVER_WAIT);
    },

    // The page's own notice over the canvas: 'waiting' (another tab plays; a button to play
    // here), 'taking' (waiting for the other tab to let go), 'moved' (the game went to another
    // tab; a button to bring it back), or null to remove it.
    notice: function (kind) {
      var box = document.getElementById('tumblix-other-tab');
      if (!kind) {
        if (box) box.remove();
        return;
      }
      if (!box) {
        box = document.createElement('div');
        box.id = 'tumblix-other-tab';
        box.setAttribute('role', 'dialog');
        box.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
          'align-items:center;justify-content:center;gap:24px;padding:32px;background:#101426;' +
          'color:#fff;font:20px system-ui,"Noto Sans","DejaVu Sans",sans-serif;text-align:center;';
        document.body.appendChild(box);
      }
      box.textContent = '';
      box.dataset.kind = kind;
      var text = document.createElement('p');
      text.style.cssText = 'margin:0;max-width:22em;line-height:1.4;';
      text.textContent = kind === 'moved' ? 'Tumblix is now open in another tab.'
        : kind === 'taking' ? 'Saving the game in the other tab\u2026'
        : 'Tumblix is open in another tab.';
      box.appendChild(text);
      if (kind === 'taking') return;
      var button = document.createElement('button');
      button.id = 'tumblix-play-here';
      button.textContent = 'Play here';
      button.style.cssText = 'font:bold 22px system-ui,"Noto Sans","DejaVu Sans",sans-serif;color:#fff;' +
        'background:#2f8fd0;border:0;border-radius:28px;padding:16px 40px;';
      button.onclick = kind === 'moved' ? function () {
        try { sessionStorage.setItem('tumblix.takeover', '1'); } catch (err) {}
        window.location.reload();
      } : TWStore.playHere;
      box.appendChild(button);
    },
  },

  // The document read at start (a new C string), or null when the store was empty.
  tw_store_document__deps: ['$TWStore'],
  tw_store_document: function () {
    if (TWStore.doc === null || TWStore.doc === undefined) return 0;
    return allocateUTF8(String(TWStore.doc));
  },
  tw_store_problem__deps: ['$TWStore'],
  tw_store_problem: function () { return TWStore.problem; },
  // The browser's words for the problem (a new C string).
  tw_store_message__deps: ['$TWStore'],
  tw_store_message: function () { return allocateUTF8(TWStore.message || ''); },
  tw_store_write__deps: ['$TWStore'],
  tw_store_write: function (ptr, len) { return TWStore.write(UTF8ToString(ptr, len)); },
  // Keeps an unreadable document under `key` (one transaction, not awaited).
  tw_store_keep__deps: ['$TWStore'],
  tw_store_keep: function (keyPtr, ptr, len) {
    var db = TWStore.db;
    if (!db) return 0;
    try {
      var tx = TWStore.transaction(db);
      tx.objectStore(TWStore.STORE).put(UTF8ToString(ptr, len), UTF8ToString(keyPtr));
      if (tx.commit) tx.commit();
      return 1;
    } catch (err) {
      return 0;
    }
  },
  // Where the automation reads the store's state (window.tumblix.tumblixStore()).
  tw_store_expose__deps: ['$TWStore'],
  tw_store_expose: function () {
    Module.tumblixStore = function () {
      return {id: TWStore.id, problem: TWStore.problem, message: TWStore.message, issued: TWStore.issued,
        pending: TWStore.pending, stopped: TWStore.stopped};
    };
  },
});
