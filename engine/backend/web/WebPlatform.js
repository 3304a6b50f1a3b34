// The browser side of the web backend (an emscripten JavaScript library): the canvas and its
// Canvas 2D drawing, pointer and visibility events, Web Audio (the preferences store is
// WebStore.js), and what the page shows to automation (window.tumblixTrace, tumblixMarks,
// tumblixFrames, tumblixScreenshots, tumblixArt). The C++ side (WebPlatform, CanvasRenderer,
// WebAudioBackend) calls the tw_* functions below.

mergeInto(LibraryManager.library, {
  $TW: {
    canvas: null,
    ctx: null,
    width: 1,
    height: 1,
    dpr: 1,
    events: [], // [kind, pointer, x, y, on] in surface pixels, y up
    // The maps are made by install(): a library object's values are copied as plain data.
    slots: null, // browser pointerId -> finger slot 0..
    emoji: null, // "glyph|px" -> canvas with the glyph drawn (an artCache)
    pictures: null, // path -> ImageBitmap, or null while decoding
    audio: null,
    clips: null, // path -> AudioBuffer, or null while decoding
    voices: null, // id -> {source, gain, playing, path}
    nextVoice: 1,
    master: null,
    paused: false,
    hidden: false,
    // Kinds in the order of engine::PlatformEvent::Kind.
    KIND: {down: 0, move: 1, up: 2, key: 3, focus: 4, pause: 5, quit: 6, resized: 7, exposed: 8, cancel: 9},
    FONT: 'system-ui, "Noto Sans", "DejaVu Sans", sans-serif',
    EMOJI_FONT: '"Apple Color Emoji", "Segoe UI Emoji", "Noto Color Emoji", sans-serif',

    push: function (kind, pointer, x, y, on) {
      TW.events.push([kind, pointer, x, y, on ? 1 : 0]);
      if (Module.tumblixWake) Module.tumblixWake();
    },
    // The canvas has at most MAX_DPR pixels a CSS pixel: a phone's 3x screen drawn at 3x is
    // 2.25 times the pixels of 2x for every frame (filled by the CPU where the browser has no
    // GPU canvas), for a difference hard to see at a phone's pixel size.
    MAX_DPR: 2,
    // A browser that cannot keep up with the canvas at that density (no GPU, a slow CPU: a
    // quarter of the last SLOW_WINDOW frames of an animation came over SLOW_GAP_MS after the one
    // before, a missed display frame at 60 Hz) draws at one pixel a CSS pixel from then on, a
    // quarter of the pixels to fill each frame.
    SLOW_WINDOW: 20,
    SLOW_GAP_MS: 25,
    gaps: [],
    lastDrawn: 0,
    pace: function () {
      var now = performance.now();
      var gap = now - TW.lastDrawn;
      TW.lastDrawn = now;
      if (TW.MAX_DPR <= 1) return;
      // A longer gap is an idle page waking up, not a slow frame.
      if (gap > 100) { TW.gaps.length = 0; return; }
      TW.gaps.push(gap);
      if (TW.gaps.length > TW.SLOW_WINDOW) TW.gaps.shift();
      if (TW.gaps.length < TW.SLOW_WINDOW) return;
      var late = 0;
      for (var i = 0; i < TW.gaps.length; i++) if (TW.gaps[i] > TW.SLOW_GAP_MS) late++;
      if (late * 4 < TW.gaps.length) return;
      TW.MAX_DPR = 1;
      TW.gaps.length = 0;
      console.log('tumblix: slow drawing, the canvas now has one pixel a CSS pixel');
      if (TW.measure()) TW.push(TW.KIND.resized, 0, 0, 0, 0);
    },
    // Whether the CPU can fill the canvas at MAX_DPR in time is tried before the first frame, so
    // that a slow browser shows its first board at the density it keeps (a change later draws
    // every picture again, in the middle of an animation): the pixels of a full board (the
    // background, a tube a column, two rows of balls) are filled at that density on a canvas of
    // the CPU's own PROBE_RUNS times (after a first fill, not counted); past PROBE_MS for the
    // median fill the canvas starts at one pixel a CSS pixel. (About 1.1 ms on a desktop CPU, 4.3
    // to 5.3 ms with it slowed four times. The median, as a busy machine makes single fills slow,
    // and a slowed CPU runs in slices, a fill now and then at full speed.)
    PROBE_MS: 2.5,
    PROBE_RUNS: 5,
    probe: function () {
      var dpr = Math.min(TW.MAX_DPR, window.devicePixelRatio || 1);
      if (dpr <= 1) return;
      var r = TW.canvas.getBoundingClientRect();
      var w = Math.round(r.width * dpr), h = Math.round(r.height * dpr);
      if (w < 2 || h < 2) return;
      var ball = document.createElement('canvas');
      var side = Math.max(1, Math.round(w / 9));
      ball.width = side; ball.height = side;
      var b = ball.getContext('2d');
      b.fillStyle = '#c44';
      b.beginPath();
      b.arc(side / 2, side / 2, side / 2 - 1, 0, 2 * Math.PI);
      b.fill();
      var c = document.createElement('canvas');
      c.width = w; c.height = h;
      var ctx = c.getContext('2d', {alpha: false, willReadFrequently: true});
      var fills = [];
      for (var run = 0; run <= TW.PROBE_RUNS; run++) {
        var t0 = performance.now();
        ctx.fillStyle = '#123';
        ctx.fillRect(0, 0, w, h);
        ctx.fillStyle = 'rgba(200,220,255,0.3)';
        for (var i = 0; i < 14; i++) {
          TW.roundedRect(ctx, (i % 7) * w / 7 + 2, h / 4 + Math.floor(i / 7) * h / 3, w / 7 - 4, h / 4, side / 4);
          ctx.fill();
        }
        for (var j = 0; j < 48; j++) {
          ctx.drawImage(ball, (j % 7) * w / 7 + 2.5, h / 4 + (j % 4) * side * 1.05 + Math.floor(j / 28) * h / 3, side * 0.97, side * 0.97);
        }
        ctx.getImageData(0, 0, 1, 1);
        // (The first fill touches the canvas's memory for the first time: not counted.)
        if (run > 0) fills.push(performance.now() - t0);
      }
      fills.sort(function (x, y) { return x - y; });
      var median = fills[fills.length >> 1];
      c.width = 0; c.height = 0;
      ball.width = 0; ball.height = 0;
      if (median > TW.PROBE_MS) {
        TW.MAX_DPR = 1;
        console.log('tumblix: slow drawing (' + median.toFixed(1) + ' ms a board), the canvas has one pixel a CSS pixel');
      }
    },
    measure: function () {
      var c = TW.canvas;
      var dpr = Math.min(TW.MAX_DPR, window.devicePixelRatio || 1);
      var r = c.getBoundingClientRect();
      TW.rect = {left: r.left, top: r.top, width: r.width, height: r.height};
      var w = Math.max(1, Math.round(r.width * dpr));
      var h = Math.max(1, Math.round(r.height * dpr));
      if (w !== TW.width || h !== TW.height || dpr !== TW.dpr) {
        TW.width = w; TW.height = h; TW.dpr = dpr;
        c.width = w; c.height = h;
        return true;
      }
      return false;
    },
    point: function (e) {
      var r = TW.rect;
      var x = (e.clientX - r.left) * TW.width / Math.max(1, r.width);
      var y = TW.height - (e.clientY - r.top) * TW.height / Math.max(1, r.height);
      return [x, y];
    },
    pointerId: function (e, pressing) {
      if (e.pointerType === 'mouse') return -1;
      if (TW.slots.has(e.pointerId)) return TW.slots.get(e.pointerId);
      if (!pressing) return null;
      var used = new Set(TW.slots.values());
      var slot = 0;
      while (used.has(slot)) slot++;
      TW.slots.set(e.pointerId, slot);
      return slot;
    },
    // The page's one AudioContext, made at the start: a browser keeps it suspended until the
    // player's first gesture (the autoplay rule), then TW.unlockAudio resumes it. Music started
    // before that is already scheduled and sounds from its beginning once the context runs.
    makeAudio: function () {
      try {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        TW.audio = new AC();
        TW.master = TW.audio.createGain();
        TW.master.connect(TW.audio.destination);
      } catch (err) {
        TW.audio = null;
        console.warn('Web Audio unavailable: ' + err);
      }
    },
    unlockAudio: function () {
      if (!TW.audio || TW.audio.state === 'running' || TW.paused || TW.hidden) return;
      TW.audio.resume().catch(function () {});
    },
    install: function () {
      TW.slots = new Map();
      TW.emoji = TW.artCache(8 << 20);
      TW.emojiSizes = new Map();
      TW.pictures = new Map();
      TW.clips = new Map();
      TW.voices = new Map();
      TW.keys = [];
      TW.texts = TW.artCache(12 << 20);
      TW.shapes = TW.artCache(8 << 20);
      TW.shapeSizes = new Map();
      TW.textFrames = new Map();
      var c = document.getElementById('canvas');
      TW.canvas = c;
      TW.ctx = c.getContext('2d', {alpha: false});
      TW.probe();
      TW.measure();
      TW.makeAudio();
      // Browsers count a touch as a gesture when it ends (pointerup, touchend), a mouse press
      // when it starts, and keys: each of them may start the sound.
      ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'click', 'keydown'].forEach(function (n) {
        window.addEventListener(n, TW.unlockAudio, {capture: true, passive: true});
      });
      var down = function (e) {
        e.preventDefault();
        var id = TW.pointerId(e, true);
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        var p = TW.point(e);
        TW.push(TW.KIND.down, id, p[0], p[1], 0);
      };
      var move = function (e) {
        var id = TW.pointerId(e, false);
        if (id === null) return;
        e.preventDefault();
        var p = TW.point(e);
        TW.push(TW.KIND.move, id, p[0], p[1], 0);
      };
      var up = function (cancel) {
        return function (e) {
          var id = TW.pointerId(e, false);
          if (id === null) return;
          e.preventDefault();
          if (e.pointerType !== 'mouse') TW.slots.delete(e.pointerId);
          var p = TW.point(e);
          TW.push(cancel ? TW.KIND.cancel : TW.KIND.up, id, p[0], p[1], 0);
        };
      };
      c.addEventListener('pointerdown', down);
      c.addEventListener('pointermove', move);
      c.addEventListener('pointerup', up(false));
      c.addEventListener('pointercancel', up(true));
      // No scrolling, zooming, long-press menus or text selection under the game.
      ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu'].forEach(function (n) {
        c.addEventListener(n, function (e) { e.preventDefault(); }, {passive: false});
      });
      // The canvas is measured when its size may have changed, not every frame (measuring
      // forces the page's layout).
      var resized = function () {
        if (TW.measure()) TW.push(TW.KIND.resized, 0, 0, 0, 0);
      };
      window.addEventListener('resize', resized);
      window.addEventListener('orientationchange', resized);
      if (window.ResizeObserver) new ResizeObserver(resized).observe(c);
      var visibility = function (hidden) {
        if (hidden === TW.hidden) return;
        TW.hidden = hidden;
        TW.push(TW.KIND.pause, 0, 0, 0, hidden);
        // A hidden page gets no animation frames: run one now so the game saves on pause.
        if (hidden && Module.tumblixStepNow) Module.tumblixStepNow();
      };
      document.addEventListener('visibilitychange', function () {
        visibility(document.visibilityState === 'hidden');
      });
      window.addEventListener('pagehide', function () { visibility(true); });
      window.addEventListener('pageshow', function () { visibility(document.visibilityState === 'hidden'); });
      // The connection state is read each frame; a change wakes an idle game to read it.
      var connection = function () { if (Module.tumblixWake) Module.tumblixWake(); };
      window.addEventListener('online', connection);
      window.addEventListener('offline', connection);
      window.addEventListener('blur', function () { TW.push(TW.KIND.focus, 0, 0, 0, 0); });
      window.addEventListener('focus', function () { TW.push(TW.KIND.focus, 0, 0, 0, 1); });
      window.addEventListener('keydown', function (e) {
        if (e.repeat || e.key.length === 0) return;
        TW.keys = TW.keys || [];
        TW.keys.push(e.key.length === 1 ? e.key.toUpperCase() : e.key);
        TW.push(TW.KIND.key, 0, 0, 0, 0);
      });
      // The screen wake lock: held while the game wants it and the page is shown (a browser
      // lets it go when the page is hidden; it is asked for again when the page is back).
      document.addEventListener('visibilitychange', TW.syncWakeLock);
      // What the page's sound and wake lock are doing, for tests.
      window.tumblixAudio = function () {
        var voices = [];
        TW.voices.forEach(function (v, id) {
          voices.push({id: id, loop: v.loop, playing: v.playing, started: !!v.source, volume: v.volume});
        });
        return {state: TW.audio ? TW.audio.state : 'none', time: TW.audio ? TW.audio.currentTime : 0, voices: voices};
      };
      window.tumblixWakeLock = function () {
        return {wanted: TW.wakeWanted, held: !!TW.wakeLock && !TW.wakeLock.released, error: TW.wakeError, sentinel: TW.wakeLock};
      };
      // What the picture caches hold and have made so far, for tests and figures.
      window.tumblixArt = function () {
        var of = function (cache) { return {pictures: cache.map.size, bytes: cache.bytes, made: cache.made, madeBytes: cache.madeBytes}; };
        return {texts: of(TW.texts), shapes: of(TW.shapes), emoji: of(TW.emoji), frames: TW.frame, dpr: TW.dpr};
      };
      window.tumblixTrace = window.tumblixTrace || [];
      window.tumblixMarks = window.tumblixMarks || {};
      window.tumblixFrames = window.tumblixFrames || [];
      window.tumblixScreenshots = window.tumblixScreenshots || {};
    },
    wakeWanted: false,
    wakeLock: null, // the WakeLockSentinel while held
    wakeAsking: false,
    wakeError: null,
    syncWakeLock: function () {
      var visible = document.visibilityState === 'visible';
      if (TW.wakeWanted && visible && !TW.wakeLock && !TW.wakeAsking && navigator.wakeLock) {
        TW.wakeAsking = true;
        navigator.wakeLock.request('screen').then(function (sentinel) {
          TW.wakeAsking = false;
          TW.wakeError = null;
          TW.wakeLock = sentinel;
          sentinel.addEventListener('release', function () {
            if (TW.wakeLock === sentinel) TW.wakeLock = null;
          });
          // The level may have ended while the lock was being granted.
          TW.syncWakeLock();
        }, function (err) {
          TW.wakeAsking = false;
          TW.wakeError = String(err && err.name ? err.name : err);
        });
      } else if (!TW.wakeWanted && TW.wakeLock) {
        var held = TW.wakeLock;
        TW.wakeLock = null;
        held.release().catch(function () {});
      }
    },
    // A picture (a text box, a shape, an emoji) is painted on one drawing surface the page keeps
    // (TW.paper) and taken off it as an ImageBitmap: no canvas element and context a picture,
    // left for the collector, and drawing a bitmap needs no copy of a canvas's current state
    // each time. Browsers without OffscreenCanvas get a canvas a picture.
    paper: null,
    sheet: function (w, h) {
      if (TW.paper === null && typeof OffscreenCanvas !== 'undefined') {
        TW.paper = new OffscreenCanvas(1, 1);
        TW.paperCtx = TW.paper.getContext('2d');
        if (!TW.paperCtx || !TW.paper.transferToImageBitmap) TW.paper = false;
      }
      if (TW.paper) {
        TW.paper.width = w;
        TW.paper.height = h;
        TW.paperCtx.setTransform(1, 0, 0, 1, 0, 0);
        return TW.paperCtx;
      }
      var c = document.createElement('canvas');
      c.width = w; c.height = h;
      return c.getContext('2d');
    },
    // The picture painted on the context `sheet` gave.
    take: function (ctx) {
      return TW.paper && ctx === TW.paperCtx ? TW.paper.transferToImageBitmap() : ctx.canvas;
    },
    // Gives a picture's pixels back at once (a canvas's memory otherwise stays until it is
    // collected, and a phone's browser limits the total of its canvases).
    release: function (art) {
      if (art.close) {
        art.close();
      } else {
        art.width = 0;
        art.height = 0;
      }
    },
    // Pictures drawn once and reused (text boxes, shapes, emoji), kept up to `limit` bytes of
    // pixels: the least recently drawn go first, their pixels given back at once. A picture not
    // drawn for UNUSED_FRAMES drawn frames (the screens and pop-ups left behind) goes too, so
    // that the caches hold what the screen shows rather than filling up to their limits.
    UNUSED_FRAMES: 600,
    artCache: function (limit) {
      var map = new Map();
      var cache = {bytes: 0, limit: limit, map: map, made: 0, madeBytes: 0};
      var drop = function () {
        var oldest = map.keys().next().value;
        var gone = map.get(oldest);
        map.delete(oldest);
        cache.bytes -= gone.width * gone.height * 4;
        TW.release(gone);
      };
      cache.get = function (key) {
        var hit = map.get(key);
        if (hit) {
          map.delete(key);
          map.set(key, hit);
          hit.drawn = TW.frame;
        }
        return hit;
      };
      cache.set = function (key, art) {
        cache.made++;
        cache.madeBytes += art.width * art.height * 4;
        art.drawn = TW.frame;
        map.set(key, art);
        cache.bytes += art.width * art.height * 4;
        while (cache.bytes > limit && map.size > 1) drop();
      };
      // Least recently drawn first: the sweep stops at the first picture drawn lately.
      cache.sweep = function () {
        while (map.size > 0 && map.values().next().value.drawn < TW.frame - TW.UNUSED_FRAMES) drop();
      };
      return cache;
    },
    clearStyle: null, // the frame's background colour until it is filled
    // The rows above coveredTop and from coveredBottom down are covered by the frame's
    // background bands.
    coveredTop: 0,
    coveredBottom: 0,
    clear: function () {
      if (TW.clearStyle === null) return;
      var ctx = TW.ctx;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = TW.clearStyle;
      ctx.fillRect(0, TW.coveredTop, TW.width, TW.coveredBottom - TW.coveredTop);
      TW.clearStyle = null;
    },
    rgba: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    // Places the context at a rectangle's centre (canvas pixels, y down), turned by `rot`
    // degrees counter-clockwise, with `alpha`; clips to the lower `fill` part of the w x h
    // rectangle (then the caller ends with TW.unplace()). Transforms are set, not saved and
    // restored, which costs far less per item.
    place: function (x, y, w, h, rot, fill, alpha) {
      var ctx = TW.ctx;
      if (rot) {
        var a = -rot * Math.PI / 180, c = Math.cos(a), s = Math.sin(a);
        ctx.setTransform(c, s, -s, c, x, y);
      } else {
        ctx.setTransform(1, 0, 0, 1, x, y);
      }
      ctx.globalAlpha = alpha;
      TW.clipped = fill < 1;
      if (TW.clipped) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(-w / 2, h / 2 - h * fill, w, h * fill);
        ctx.clip();
      }
    },
    unplace: function () {
      if (TW.clipped) TW.ctx.restore();
      TW.clipped = false;
    },
    // A shape drawn once into a picture of its own, at a size rounded up to a step of sqrt(2)
    // (so a scale tween reuses a few pictures), then stretched to the exact size when drawn.
    // As with emoji, a frame draws at most SHAPE_BUDGET new ones (a new canvas size asks for
    // every shape again at once); past it, a shape drawn from the same shape at another size
    // stands in until a later frame.
    SHAPE_BUDGET: 6,
    SHAPE_DIRECT_PIXELS: 256 * 256,
    shapeBudget: 0,
    shapeSizes: null, // the shape without its size -> keys of the sizes drawn
    shapeCanvas: function (kind, w, h, fillStyle, borderStyle, border, radius, points, inner, thickness) {
      var side = Math.max(w, h, 1);
      var s = Math.pow(2, Math.ceil(Math.log2(side) * 2 - 1e-4) / 2) / side;
      var rw = Math.max(1, Math.round(w * s)), rh = Math.max(1, Math.round(h * s));
      var key = kind + '|' + rw + '|' + rh + '|' + fillStyle + '|' + borderStyle + '|' + (border * s).toFixed(1) + '|' +
        (radius * s).toFixed(1) + '|' + points + '|' + inner + '|' + (thickness * s).toFixed(1);
      var hit = TW.shapes.get(key);
      if (hit) return hit;
      var shape = kind + '|' + (w / Math.max(h, 1e-3)).toFixed(2) + '|' + fillStyle + '|' + borderStyle + '|' +
        (border / side).toFixed(3) + '|' + (radius / side).toFixed(3) + '|' + points + '|' + inner + '|' + (thickness / side).toFixed(3);
      var sizes = TW.shapeSizes.get(shape);
      if (TW.shapeBudget <= 0 && sizes) {
        var best = null;
        for (var i = 0; i < sizes.length; i++) {
          var other = TW.shapes.map.get(sizes[i]);
          if (!other || other.width === 0) continue;
          if (best === null || Math.abs(Math.log(other.width / rw)) < Math.abs(Math.log(best.width / rw))) best = other;
        }
        if (best !== null) {
          TW.wantMore = true; // the exact size is drawn in a later frame
          return best;
        }
      }
      TW.shapeBudget--;
      if (!sizes) {
        // (Only a help for the next frames: forgotten when too many shapes have come and gone.)
        if (TW.shapeSizes.size >= 2048) TW.shapeSizes.clear();
        TW.shapeSizes.set(shape, sizes = []);
      }
      for (var j = sizes.length - 1; j >= 0; j--) if (!TW.shapes.map.has(sizes[j])) sizes.splice(j, 1);
      sizes.push(key);
      var g = TW.sheet(rw, rh);
      g.translate(rw / 2, rh / 2);
      TW.paintShape(g, kind, rw, rh, fillStyle, borderStyle, border * s, radius * s, points, inner, thickness * s);
      var c = TW.take(g);
      TW.shapes.set(key, c);
      return c;
    },
    // Paints a shape centred on the origin of `ctx`: kind 0 rounded rectangle, 1 circle, 2 star,
    // 3 ring; a border of `border` pixels in `borderStyle` when border > 0.
    paintShape: function (ctx, kind, w, h, fillStyle, borderStyle, border, radius, points, inner, thickness) {
      if (kind === 0) {
        if (border > 0) {
          TW.roundedRect(ctx, -w / 2, -h / 2, w, h, radius);
          ctx.fillStyle = borderStyle;
          ctx.fill();
          TW.roundedRect(ctx, -w / 2 + border, -h / 2 + border, w - 2 * border, h - 2 * border, Math.max(0, radius - border));
        } else {
          TW.roundedRect(ctx, -w / 2, -h / 2, w, h, radius);
        }
        ctx.fillStyle = fillStyle;
        ctx.fill();
      } else if (kind === 1 || kind === 3) {
        var d = Math.min(w, h);
        ctx.beginPath();
        if (kind === 3) {
          ctx.arc(0, 0, Math.max(0, d / 2 - thickness / 2), 0, 2 * Math.PI);
          ctx.lineWidth = thickness;
          ctx.strokeStyle = fillStyle;
          ctx.stroke();
        } else {
          ctx.arc(0, 0, d / 2, 0, 2 * Math.PI);
          if (border > 0) {
            ctx.fillStyle = borderStyle;
            ctx.fill();
            ctx.beginPath();
            ctx.arc(0, 0, Math.max(0, d / 2 - border), 0, 2 * Math.PI);
          }
          ctx.fillStyle = fillStyle;
          ctx.fill();
        }
      } else {
        var outer = Math.min(w, h) / 2;
        var star = function (ro) {
          ctx.beginPath();
          for (var i = 0; i < points * 2; i++) {
            var rr = i % 2 === 0 ? ro : ro * inner;
            var ang = -Math.PI / 2 + i * Math.PI / points;
            if (i === 0) ctx.moveTo(rr * Math.cos(ang), rr * Math.sin(ang));
            else ctx.lineTo(rr * Math.cos(ang), rr * Math.sin(ang));
          }
          ctx.closePath();
        };
        if (border > 0) {
          star(outer);
          ctx.fillStyle = borderStyle;
          ctx.fill();
          star(Math.max(0, outer - border * 1.5));
        } else {
          star(outer);
        }
        ctx.fillStyle = fillStyle;
        ctx.fill();
      }
    },
    // A text box drawn once into a picture of its own and reused while it stays the same.
    // `weight` is 'bold ' or '', `px` the line height in pixels.
    textKey: function (text, w, h, style, weight, px, hx, vy, wrap) {
      return text + '|' + w + '|' + h + '|' + style + '|' + weight + '|' + px + '|' + hx + '|' + vy + '|' + wrap;
    },
    textCanvas: function (text, w, h, style, weight, px, hx, vy, wrap) {
      var key = TW.textKey(text, w, h, style, weight, px, hx, vy, wrap);
      var hit = TW.texts.get(key);
      if (hit) return hit;
      var pad = Math.ceil(px); // room for glyphs that reach past the box
      var g = TW.sheet(Math.max(1, w + 2 * pad), Math.max(1, h + 2 * pad));
      TW.paintText(g, pad, pad, text, w, h, style, weight, px, hx, vy, wrap);
      var c = TW.take(g);
      c.pad = pad;
      TW.texts.set(key, c);
      return c;
    },
    // Paints a text box whose top-left corner is at (left, top) of `g`.
    paintText: function (g, left, top, text, w, h, style, weight, px, hx, vy, wrap) {
      g.font = weight + Math.round(px * 0.8) + 'px ' + TW.FONT;
      g.fillStyle = style;
      g.textBaseline = 'middle';
      g.textAlign = hx < 0.25 ? 'left' : hx > 0.75 ? 'right' : 'center';
      var lines = TW.lines(g, text, wrap, w);
      var y = top + (1 - vy) * (h - px * lines.length);
      var x = left + (hx < 0.25 ? 0 : hx > 0.75 ? w : w / 2);
      for (var i = 0; i < lines.length; i++) {
        if (lines[i] !== '') g.fillText(lines[i], x, y + i * px + px / 2);
      }
    },
    // A text whose box has another size than in the frame before (a pop-up scaling in) would
    // need a new picture every frame: while it changes it is painted straight onto the canvas,
    // and its picture is drawn once it holds still (the frame after, drawn again for it).
    textFrames: null, // the text without its size -> the sizes of its last two drawn frames
    frame: 0, // the drawn frames so far
    // True when the text box of this size is to be painted without a picture.
    textChanging: function (text, w, h, style, weight, px, hx, vy, wrap) {
      var size = w + '|' + h + '|' + px;
      var id = text + '|' + style + '|' + weight + '|' + hx + '|' + vy + '|' + wrap;
      var seen = TW.textFrames.get(id);
      if (!seen) {
        // (Only a help for the next frames: forgotten when too many texts have come and gone.)
        if (TW.textFrames.size >= 2048) TW.textFrames.clear();
        TW.textFrames.set(id, seen = {frame: TW.frame, sizes: [], before: -1, last: []});
      }
      if (seen.frame !== TW.frame) {
        seen.before = seen.frame;
        seen.last = seen.sizes;
        seen.frame = TW.frame;
        seen.sizes = [];
      }
      if (seen.sizes.indexOf(size) < 0) seen.sizes.push(size);
      var changing = seen.before === TW.frame - 1 && seen.last.length > 0 && seen.last.indexOf(size) < 0;
      if (!changing || TW.texts.map.has(TW.textKey(text, w, h, style, weight, px, hx, vy, wrap))) return false;
      TW.wantMore = true;
      return true;
    },
    roundedRect: function (ctx, x, y, w, h, r) {
      r = Math.max(0, Math.min(r, w / 2, h / 2));
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    // Drawing a colour emoji with the font is slow (a board's entrance asks for each of a dozen
    // glyphs at several sizes as the balls grow): a glyph is drawn by the font once, at
    // EMOJI_MASTER pixels or more, and its smaller sizes are scaled down from the nearest larger
    // picture of it, which costs little. A frame draws at most EMOJI_BUDGET glyphs with the font;
    // past it an emoji is drawn from the nearest size already drawn until a later frame.
    EMOJI_BUDGET: 4,
    EMOJI_MASTER: 128,
    emojiBudget: 0,
    // An emoji not shown yet (at scale 0, about to grow in, as the balls of a new board) has its
    // glyph drawn ahead, up to EMOJI_WARM_BUDGET glyphs a frame: a board's first frame draws the
    // glyphs its entrance will scale.
    EMOJI_WARM_BUDGET: 16,
    emojiWarmBudget: 0,
    wantMore: false,
    emojiSizes: null, // glyph -> sizes drawn (some may have left the cache since)
    emojiCanvas: function (glyph, px) {
      var key = glyph + '|' + px;
      var hit = TW.emoji.get(key);
      if (hit) return hit;
      var sizes = TW.emojiSizes.get(glyph);
      if (!sizes) TW.emojiSizes.set(glyph, sizes = []);
      for (var j = sizes.length - 1; j >= 0; j--) if (!TW.emoji.map.has(glyph + '|' + sizes[j])) sizes.splice(j, 1);
      var larger = null, nearest = null;
      for (var i = 0; i < sizes.length; i++) {
        if (sizes[i] > px && (larger === null || sizes[i] < larger)) larger = sizes[i];
        if (nearest === null || Math.abs(Math.log(sizes[i] / px)) < Math.abs(Math.log(nearest / px))) nearest = sizes[i];
      }
      if (larger === null) {
        if (TW.emojiBudget <= 0 && nearest !== null) {
          TW.wantMore = true; // the exact size is drawn in a later frame
          return TW.emoji.get(glyph + '|' + nearest);
        }
        TW.emojiBudget--;
        larger = Math.max(px, TW.EMOJI_MASTER);
        var side = Math.ceil(larger * 1.25);
        var g = TW.sheet(side, side);
        g.textAlign = 'center';
        g.textBaseline = 'middle';
        g.font = larger + 'px ' + TW.EMOJI_FONT;
        g.fillText(glyph, side / 2, side / 2 + larger * 0.04);
        var master = TW.take(g);
        sizes.push(larger);
        TW.emoji.set(glyph + '|' + larger, master);
        if (larger === px) return master;
      }
      // Scaled down about the glyph's centre (the picture's centre at every size).
      var from = TW.emoji.get(glyph + '|' + larger);
      var to = Math.ceil(px * 1.25);
      var k = px / larger;
      var d = TW.sheet(to, to);
      d.imageSmoothingQuality = 'high';
      d.drawImage(from, to / 2 - from.width * k / 2, to / 2 - from.width * k / 2, from.width * k, from.width * k);
      var c = TW.take(d);
      sizes.push(px);
      TW.emoji.set(key, c);
      return c;
    },
    // Pieces of a paragraph no line breaks inside, as the desktop renderer cuts them: words
    // between spaces, and single characters of scripts written without spaces (kana, Han,
    // Hangul), punctuation kept with its neighbour. Each is [text, joined by a space].
    noSpace: function (ch) {
      var c = ch === '' ? 0 : ch.codePointAt(0);
      return (c >= 0x3000 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
        (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
    },
    CLOSING: '\u3001\u3002\uff0c\uff0e\uff01\uff1f\uff1a\uff1b\u300d\u300f\uff09\u3011\u30fc\u30fb!?.,:;)',
    OPENING: '\u300c\u300e\uff08\u3010(',
    pieces: function (para) {
      var out = [];
      var space = false;
      var previous = '';
      for (var ch of para) {
        if (ch === ' ') { space = true; previous = ' '; continue; }
        var breakBefore = out.length === 0 || space ||
          ((TW.noSpace(ch) || TW.noSpace(previous)) &&
           TW.CLOSING.indexOf(ch) < 0 && (previous === '' || TW.OPENING.indexOf(previous) < 0));
        if (breakBefore) out.push(['', space && out.length > 0]);
        out[out.length - 1][0] += ch;
        space = false;
        previous = ch;
      }
      return out;
    },
    lines: function (ctx, text, wrap, maxWidth) {
      var out = [];
      text.split('\n').forEach(function (para) {
        if (para.endsWith('\r')) para = para.slice(0, -1);
        if (!wrap || maxWidth <= 0 || ctx.measureText(para).width <= maxWidth) {
          out.push(para);
          return;
        }
        var line = '';
        TW.pieces(para).forEach(function (piece) {
          var candidate = line === '' ? piece[0] : line + (piece[1] ? ' ' : '') + piece[0];
          if (line !== '' && ctx.measureText(candidate).width > maxWidth) {
            out.push(line);
            line = piece[0];
          } else {
            line = candidate;
          }
        });
        out.push(line);
      });
      return out;
    },
    // The line height a shrinking text is drawn with: smaller in steps of about 8 % until its
    // lines fit the box, never below `floor` (the desktop renderer's rule).
    fitContext: null, // a canvas's context to measure with, made at the first shrinking text
    fittedPx: function (text, w, h, px, floor, wrap, bold) {
      if (!TW.fitContext) TW.fitContext = document.createElement('canvas').getContext('2d');
      var ctx = TW.fitContext;
      for (;;) {
        ctx.font = (bold ? 'bold ' : '') + Math.round(px * 0.8) + 'px ' + TW.FONT;
        var lines = TW.lines(ctx, text, wrap, w);
        var widest = 0;
        lines.forEach(function (l) { widest = Math.max(widest, ctx.measureText(l).width); });
        if (px <= floor || (widest <= w + 0.5 && px * lines.length <= h + 0.5)) return px;
        px = Math.max(floor, Math.floor(px * 12 / 13));
      }
    },
    picture: function (path) {
      if (TW.pictures.has(path)) return TW.pictures.get(path);
      TW.pictures.set(path, null);
      try {
        var bytes = FS.readFile(path);
        createImageBitmap(new Blob([bytes], {type: 'image/png'})).then(function (bitmap) {
          TW.pictures.set(path, bitmap);
          TW.push(TW.KIND.exposed, 0, 0, 0, 0);
        }, function (err) { console.error('picture ' + path + ': ' + err); });
      } catch (err) {
        console.error('picture ' + path + ': ' + err);
      }
      return null;
    },
  },

  tw_init__deps: ['$TW'],
  tw_init: function () { TW.install(); },
  tw_width__deps: ['$TW'],
  tw_width: function () { return TW.width; },
  tw_height__deps: ['$TW'],
  tw_height: function () { return TW.height; },
  // Work was posted to the main-thread queue: the next animation frame runs even while idle.
  tw_wake: function () { if (Module.tumblixWake) Module.tumblixWake(); },
  tw_dpr__deps: ['$TW'],
  tw_dpr: function () { return TW.dpr; },

  // Copies up to `cap` queued events into doubles at `ptr` (5 per event); returns the count.
  tw_poll__deps: ['$TW'],
  tw_poll: function (ptr, cap) {
    var n = Math.min(cap, TW.events.length);
    var base = ptr >> 3;
    for (var i = 0; i < n; i++) {
      var e = TW.events[i];
      for (var k = 0; k < 5; k++) HEAPF64[base + i * 5 + k] = e[k];
    }
    TW.events.splice(0, n);
    return n;
  },
  // The next key name of a key event, written to `buf` (NUL-terminated).
  tw_next_key__deps: ['$TW'],
  tw_next_key: function (buf, cap) {
    var name = (TW.keys && TW.keys.shift()) || '';
    stringToUTF8(name, buf, cap);
  },

  // A frame starts with the background colour, filled when the first item that is not a
  // background band is drawn, and only below the bands: a scene's background of opaque
  // rectangles across the whole width from the top (a gradient in bands, or one rectangle)
  // already covers those rows. Filling every pixel of a phone's canvas twice a frame is a good
  // part of the frame where the browser fills them on the CPU.
  tw_begin__deps: ['$TW'],
  tw_begin: function (r, g, b) {
    TW.frame++;
    if (TW.frame % 60 === 0) {
      TW.texts.sweep();
      TW.shapes.sweep();
      TW.emoji.sweep();
    }
    TW.emojiBudget = TW.EMOJI_BUDGET;
    TW.emojiWarmBudget = TW.EMOJI_WARM_BUDGET;
    TW.shapeBudget = TW.SHAPE_BUDGET;
    TW.clearStyle = TW.rgba(r, g, b, 1);
    TW.coveredTop = 0;
    TW.coveredBottom = TW.height;
  },
  tw_end__deps: ['$TW'],
  tw_end: function () {
    TW.clear();
    TW.pace();
    // An emoji or a shape was drawn from another size: the next frame is drawn again, whatever
    // moves.
    if (TW.wantMore) {
      TW.wantMore = false;
      TW.push(TW.KIND.exposed, 0, 0, 0, 0);
    }
  },
  tw_rect__deps: ['$TW'],
  tw_rect: function (x, y, w, h, rot, r, g, b, a, fill) {
    var ctx = TW.ctx;
    var top = y - h / 2, bottom = y + h / 2;
    // (Half a pixel of slack: the sizes come as single floats.) Bands may come from the top or
    // from the bottom; each must meet the rows already covered from its side.
    if (TW.clearStyle !== null && !rot && fill >= 1 && a >= 1 && x - w / 2 <= 0.5 && x + w / 2 >= TW.width - 0.5) {
      var fromTop = Math.floor(top + 0.5) <= TW.coveredTop && bottom > TW.coveredTop;
      var fromBottom = Math.ceil(bottom - 0.5) >= TW.coveredBottom && top < TW.coveredBottom;
      if (fromTop || fromBottom) {
        // Drawn on whole rows: no half-covered row that would let the last frame show.
        var from = Math.max(0, Math.floor(top)), to = Math.min(TW.height, Math.ceil(bottom));
        if (fromTop) from = Math.min(from, TW.coveredTop);
        if (fromBottom) to = Math.max(to, TW.coveredBottom);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.fillStyle = TW.rgba(r, g, b, 1);
        ctx.fillRect(0, from, TW.width, to - from);
        if (fromTop) TW.coveredTop = Math.max(TW.coveredTop, to);
        if (fromBottom) TW.coveredBottom = Math.min(TW.coveredBottom, from);
        if (TW.coveredTop >= TW.coveredBottom) TW.clearStyle = null;
        return;
      }
    }
    TW.clear();
    TW.place(x, y, w, h, rot, fill, 1);
    ctx.fillStyle = TW.rgba(r, g, b, a);
    ctx.fillRect(-w / 2, -h / 2, w, h);
    TW.unplace();
  },
  // A procedural shape: kind 0 rounded rectangle, 1 circle, 2 star, 3 ring. Lengths (border,
  // radius, thickness) are already in canvas pixels; colours carry the tint's colour, `alpha`
  // is the tint's alpha.
  tw_shape__deps: ['$TW'],
  tw_shape: function (kind, x, y, w, h, rot, fr, fg, fb, fa, br, bg, bb, ba, border, radius, points, inner, thickness, fill, alpha) {
    TW.clear();
    var fillStyle = TW.rgba(fr, fg, fb, fa), borderStyle = TW.rgba(br, bg, bb, ba);
    if (ba <= 0) border = 0;
    // A large shape (a pop-up's window, a panel) is painted straight onto the canvas: its picture
    // would cost as many pixels to draw as the shape itself, and a scale tween would make one at
    // every size step. Only when the tint's alpha would show the fill over the border is the
    // picture kept, so the shape fades as one.
    if (w * h > TW.SHAPE_DIRECT_PIXELS && (alpha >= 1 || border <= 0 || fa <= 0 || kind === 3)) {
      TW.place(x, y, w, h, rot, fill, alpha);
      TW.paintShape(TW.ctx, kind, w, h, fillStyle, borderStyle, border, radius, points, inner, thickness);
      TW.unplace();
      return;
    }
    var art = TW.shapeCanvas(kind, w, h, fillStyle, borderStyle, border, radius, points, inner, thickness);
    TW.place(x, y, w, h, rot, fill, alpha);
    TW.ctx.drawImage(art, -w / 2, -h / 2, w, h);
    TW.unplace();
  },
  // An emoji glyph fitted into the rectangle (never stretched), drawn by the browser's own
  // emoji font; `px` is the glyph size in canvas pixels.
  tw_emoji__deps: ['$TW'],
  tw_emoji: function (ptr, len, x, y, w, h, rot, alpha, fill, px) {
    TW.clear();
    var glyph = UTF8ToString(ptr, len);
    var ctx = TW.ctx;
    var art = TW.emojiCanvas(glyph, px);
    var side = Math.min(w, h) * 1.25;
    TW.place(x, y, w, h, rot, fill, alpha);
    ctx.drawImage(art, -side / 2, -side / 2, side, side);
    TW.unplace();
  },
  // An emoji drawn at no size yet: its glyph is drawn ahead (see EMOJI_WARM_BUDGET).
  tw_emoji_warm__deps: ['$TW'],
  tw_emoji_warm: function (ptr, len) {
    if (TW.emojiWarmBudget <= 0) return;
    var glyph = UTF8ToString(ptr, len);
    var sizes = TW.emojiSizes.get(glyph);
    if (sizes && sizes.some(function (px) { return TW.emoji.map.has(glyph + '|' + px); })) return;
    TW.emojiWarmBudget--;
    var budget = TW.emojiBudget;
    TW.emojiBudget = 1;
    TW.emojiCanvas(glyph, TW.EMOJI_MASTER);
    TW.emojiBudget = budget;
  },
  tw_picture__deps: ['$TW'],
  tw_picture: function (ptr, len, x, y, w, h, rot, alpha, fill, keepAspect) {
    TW.clear();
    var bitmap = TW.picture(UTF8ToString(ptr, len));
    if (!bitmap) return;
    if (keepAspect) {
      var aspect = bitmap.width / bitmap.height;
      if (w / h > aspect) w = h * aspect; else h = w / aspect;
    }
    var ctx = TW.ctx;
    TW.place(x, y, w, h, rot, fill, alpha);
    ctx.drawImage(bitmap, -w / 2, -h / 2, w, h);
    TW.unplace();
  },
  // Text in the rectangle: `hx`, `vy` are the alignment fractions (0 left/bottom .. 1
  // right/top), `px` the line height in canvas pixels; `floor` > 0 shrinks a text that does not
  // fit down to that line height at most.
  tw_text__deps: ['$TW'],
  tw_text: function (ptr, len, x, y, w, h, rot, r, g, b, a, px, hx, vy, wrap, bold, floor) {
    TW.clear();
    var text = UTF8ToString(ptr, len);
    w = Math.round(w); h = Math.round(h); px = Math.round(px);
    if (floor > 0 && px > floor) px = TW.fittedPx(text, w, h, px, floor, wrap, bold);
    var style = TW.rgba(r, g, b, 1), weight = bold ? 'bold ' : '';
    TW.place(x, y, w, h, rot, 1, a);
    if (TW.textChanging(text, w, h, style, weight, px, hx, vy, wrap)) {
      TW.paintText(TW.ctx, -w / 2, -h / 2, text, w, h, style, weight, px, hx, vy, wrap);
    } else {
      var art = TW.textCanvas(text, w, h, style, weight, px, hx, vy, wrap);
      TW.ctx.drawImage(art, -w / 2 - art.pad, -h / 2 - art.pad);
    }
    TW.unplace();
  },

  // One frame's script time and whether it drew, for the page's figures.
  tw_frame__deps: ['$TW'],
  tw_frame: function (ms, drew, scenePtr) {
    var f = window.tumblixFrames;
    // The page's loading screen stays until the game's first drawn frame.
    if (drew && !TW.shown) {
      TW.shown = true;
      if (Module.tumblixShown) Module.tumblixShown();
    }
    f.push({t: performance.now(), ms: ms, drew: !!drew, scene: UTF8ToString(scenePtr)});
    if (f.length > 2000) f.splice(0, f.length - 2000);
  },
  tw_mark: function (ptr) {
    var name = UTF8ToString(ptr);
    var marks = window.tumblixMarks = window.tumblixMarks || {};
    if (!(name in marks)) marks[name] = performance.now();
  },
  tw_trace: function (ptr) {
    (window.tumblixTrace = window.tumblixTrace || []).push(UTF8ToString(ptr));
  },
  tw_screenshot__deps: ['$TW'],
  tw_screenshot: function (ptr) {
    window.tumblixScreenshots[UTF8ToString(ptr)] = TW.canvas.toDataURL('image/png');
  },
  tw_done: function (status) {
    window.tumblixExitStatus = status;
    if (Module.tumblixDone) Module.tumblixDone(status);
  },
  // The page address's parameter `name` (a new C string), or null when it is absent.
  tw_query_param: function (namePtr) {
    var text = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  // The browser's language as a locale ("fr_FR"), a new C string.
  tw_online: function () { return navigator.onLine ? 1 : 0; },

  tw_language: function () {
    var text = (navigator.language || '').replace('-', '_');
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  // A log line to the console by level: 0 info, 1 warning, 2 error.
  tw_log: function (level, ptr) {
    var text = 'tumblix: ' + UTF8ToString(ptr);
    if (level >= 2) console.error(text); else if (level === 1) console.warn(text); else console.log(text);
  },
  // The page cannot start: says why on the page itself.
  tw_fail: function (ptr) {
    var p = document.getElementById('failure');
    if (p) {
      p.textContent = 'Tumblix cannot start: ' + UTF8ToString(ptr);
      p.hidden = false;
    }
    if (Module.tumblixShown) Module.tumblixShown();
  },
  // Makes the game's entry points reachable from the page (window.tumblix).
  tw_expose: function () {
    Module.tumblixWake = function () { Module._tumblix_wake(); };
    Module.tumblixStepNow = function () { Module._tumblix_step_now(); };
    Module.tumblixObjectPoint = function (name) {
      return JSON.parse(UTF8ToString(Module.ccall('tumblix_object_point', 'number', ['string'], [name])));
    };
    Module.tumblixDrawnSizes = function (name) {
      return JSON.parse(UTF8ToString(Module.ccall('tumblix_drawn_sizes', 'number', ['string'], [name])));
    };
    Module.tumblixDrawBounds = function () {
      return JSON.parse(UTF8ToString(Module.ccall('tumblix_draw_bounds', 'number', [], [])));
    };
    window.tumblix = Module;
  },

  // Keeps the screen on (1) while a level is on screen, or lets it sleep again (0).
  tw_wake_lock__deps: ['$TW'],
  tw_wake_lock: function (on) {
    TW.wakeWanted = !!on;
    TW.syncWakeLock();
  },

  // Opens a web or mail address in a new tab (engine::App::OpenURL); 0 for any other scheme.
  tw_open_url: function (ptr) {
    var address;
    try {
      address = new URL(UTF8ToString(ptr));
    } catch (err) {
      return 0;
    }
    if (['http:', 'https:', 'mailto:'].indexOf(address.protocol) < 0) return 0;
    window.open(address.href, '_blank', 'noopener');
    return 1;
  },

  // Web Audio: clips are read from the packed resources and decoded once; a voice that starts
  // before its clip is decoded starts when the decoding ends.
  tw_audio_play__deps: ['$TW'],
  tw_audio_play: function (ptr, loop, volume) {
    var path = UTF8ToString(ptr);
    var id = TW.nextVoice++;
    var voice = {source: null, gain: null, playing: true, loop: !!loop, volume: volume};
    TW.voices.set(id, voice);
    var start = function (buffer) {
      if (!voice.playing || !TW.audio) return;
      voice.gain = TW.audio.createGain();
      voice.gain.gain.value = voice.volume;
      voice.gain.connect(TW.master);
      voice.source = TW.audio.createBufferSource();
      voice.source.buffer = buffer;
      voice.source.loop = voice.loop;
      voice.source.connect(voice.gain);
      voice.source.onended = function () { voice.playing = false; };
      voice.source.start();
    };
    if (!TW.audio) { voice.playing = false; return id; } // no Web Audio in this browser
    // A short sound asked for before the first gesture would sound late, with every other one
    // at once: only loops (the music) wait for the context to run.
    if (TW.audio.state !== 'running' && !voice.loop) { voice.playing = false; return id; }
    var clip = TW.clips.get(path);
    if (clip) { start(clip); return id; }
    try {
      var bytes = FS.readFile(path);
      TW.audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)).then(
        function (buffer) { TW.clips.set(path, buffer); start(buffer); },
        function (err) { voice.playing = false; console.error('sound ' + path + ': ' + err); });
    } catch (err) {
      voice.playing = false;
      console.error('sound ' + path + ': ' + err);
      return 0;
    }
    return id;
  },
  tw_audio_stop__deps: ['$TW'],
  tw_audio_stop: function (id) {
    var v = TW.voices.get(id);
    if (!v) return;
    v.playing = false;
    if (v.source) { try { v.source.stop(); } catch (err) {} }
    TW.voices.delete(id);
  },
  tw_audio_playing__deps: ['$TW'],
  tw_audio_playing: function (id) {
    var v = TW.voices.get(id);
    if (v && !v.playing) TW.voices.delete(id);
    return v && v.playing ? 1 : 0;
  },
  tw_audio_volume__deps: ['$TW'],
  tw_audio_volume: function (id, volume) {
    var v = TW.voices.get(id);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = volume;
  },
  tw_audio_master__deps: ['$TW'],
  tw_audio_master: function (volume) { if (TW.master) TW.master.gain.value = volume; },
  tw_audio_pause__deps: ['$TW'],
  tw_audio_pause: function (paused) {
    TW.paused = !!paused;
    if (!TW.audio) return;
    if (paused) TW.audio.suspend().catch(function () {});
    else TW.audio.resume().catch(function () {});
  },
});
