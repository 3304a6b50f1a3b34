// Browser tests of the page around the game (build/web/site, made by scripts/web.sh
// --build-only): the deploy folder and its server, the loading screen and what it says when the
// download fails or the browser lacks a feature, the manifest and service worker (offline
// play), sound after the first touch, the wake lock, and turning the phone during the tutorial.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {get} from 'node:http';
import {copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {makeSite} from '../../app/web/site.mjs';
import {ROOT, SITE, PHONE, launch, serveSite, openPage, trace, waitForTrace, levelStarted, objectPoint,
  winLevel1} from './browser.mjs';

const SHOTS = join(ROOT, 'build', 'web', 'screenshots');
const PROGRAM = ['tumblix.js', 'tumblix.wasm', 'tumblix.data'];
const PAGE_FILES = ['icon-192.png', 'icon-512.png', 'index.html', 'manifest.webmanifest', 'sw.js', ...PROGRAM].sort();

let browser;
let server;
let base;

before(async () => {
  mkdirSync(SHOTS, {recursive: true});
  ({server, base} = await serveSite());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A GET of `address` with raw bodies (fetch would undo the compression): {status, headers, body}.
function rawGet(address, headers = {}) {
  return new Promise((resolve, reject) => {
    get(address, {headers}, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(parts)}));
    }).on('error', reject);
  });
}

const loadState = (page) => page.evaluate(() => window.tumblixLoad);
const boardShown = (page, timeout = 20000) =>
  page.waitForFunction(() => window.tumblixMarks && window.tumblixMarks.firstBoardFrame, null, {timeout});

describe('the deploy folder', () => {
  test('holds only the page\'s files', () => {
    assert.deepEqual(readdirSync(SITE).sort(), PAGE_FILES);
  });

  // Each of the page's files comes back whole in every encoding the browser may ask for.
  const encodings = [
    {accept: 'gzip, deflate, br', sent: 'br', unpack: brotliDecompressSync},
    {accept: 'gzip', sent: 'gzip', unpack: gunzipSync},
    {accept: 'br;q=0, gzip;q=0.5', sent: 'gzip', unpack: gunzipSync},
    {accept: '', sent: undefined, unpack: (b) => b},
  ];
  for (const {accept, sent, unpack} of encodings) {
    test(`the server compresses by Accept-Encoding "${accept}"`, async () => {
      for (const name of PAGE_FILES) {
        const response = await rawGet(base + name, {'Accept-Encoding': accept});
        assert.equal(response.status, 200, name);
        assert.equal(response.headers['content-encoding'], sent, name);
        const body = response.body;
        assert.ok(unpack(body).equals(readFileSync(join(SITE, name))), `${name} arrives whole`);
        if (sent && name === 'tumblix.wasm') assert.ok(body.length < 0.5 * readFileSync(join(SITE, name)).length);
      }
      // Build files beside the folder are out of reach.
      for (const outside of ['../CMakeCache.txt', '../libtumblix_web_game.a', '%2e%2e/build.ninja']) {
        assert.notEqual((await rawGet(base + outside)).status, 200, outside);
      }
    });
  }
});

describe('the loading screen', () => {
  test('shows the download\'s progress from the first bytes, then the game', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      // The resources are held back until the loading screen has been looked at.
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await page.route('**/tumblix.data*', async (route) => { await held; await route.continue(); });
      await page.goto(base);
      await page.waitForFunction(() => /Loading… [1-9]\d?% /.test(document.getElementById('status').textContent));
      assert.equal(await page.isVisible('#shell'), true);
      const width = await page.evaluate(() => parseFloat(document.querySelector('#bar div').style.width));
      assert.ok(width > 0 && width < 100, `the bar is part filled: ${width}%`);
      await page.screenshot({path: join(SHOTS, 'web-loading.png'), scale: 'css'});
      release();
      await boardShown(page);
      await page.waitForFunction(() => document.getElementById('shell').hidden);
      assert.equal((await loadState(page)).state, 'running');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // A download that fails in any of these ways says so, names the file, and a retry loads the
  // game once the server answers again.
  const failures = [
    {file: 'tumblix.wasm', how: (route) => route.abort('connectionreset'), says: /tumblix\.wasm failed: the connection failed/},
    {file: 'tumblix.data', how: (route) => route.fulfill({status: 404, body: 'not here'}), says: /tumblix\.data failed: the server answered 404/},
    {file: 'tumblix.js', how: (route) => route.fulfill({status: 503, body: 'busy'}), says: /tumblix\.js failed: the server answered 503/},
    {file: 'tumblix.data', how: (route) => route.fulfill({status: 200, body: Buffer.alloc(1000)}), says: /tumblix\.data failed: it arrived incomplete/},
  ];
  for (const [i, {file, how, says}] of failures.entries()) {
    test(`a failed download of ${file} (${says.source.split(': ').pop()}) is said, and a retry plays`, async () => {
      const {context, page} = await openPage(browser);
      try {
        let failing = true;
        await page.route(`**/${file}*`, (route) => (failing ? how(route) : route.continue()));
        await page.goto(base);
        await page.waitForFunction(() => window.tumblixLoad && window.tumblixLoad.state === 'failed');
        const state = await loadState(page);
        assert.equal(state.kind, 'download');
        assert.equal(state.file, file);
        assert.match(await page.textContent('#problem'), says);
        assert.match(await page.textContent('#problem h2'), /could not be downloaded/);
        assert.match(await page.textContent('#problem'), /Check the connection, then try again/);
        assert.equal(await page.isVisible('#retry'), true);
        if (i === 0) await page.screenshot({path: join(SHOTS, 'web-load-failed.png'), scale: 'css'});
        failing = false;
        await page.tap('#retry');
        await boardShown(page);
        await waitForTrace(page, levelStarted(1));
        assert.deepEqual({...await loadState(page), build: undefined}, {state: 'running', kind: null, attempt: 2, build: undefined});
      } finally {
        await context.close();
      }
    });
  }

  // A browser without what the game needs says which feature and what to do, and downloads
  // nothing; here the browser's WebAssembly is taken away or made to refuse tail calls.
  const browsers = [
    {feature: 'WebAssembly tail calls', init: () => {
      const validate = WebAssembly.validate;
      // Refuses a module that holds return_call (opcode 0x12) in a function body, as a browser
      // without tail calls does; the feature test is such a module.
      WebAssembly.validate = function (bytes) {
        const b = new Uint8Array(bytes.buffer ? bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) : bytes);
        for (let i = 0; i + 2 < b.length; i++) if (b[i] === 0x12 && b[i + 2] === 0x0b) return false;
        return validate.call(WebAssembly, bytes);
      };
    }},
    {feature: 'WebAssembly', init: () => { delete window.WebAssembly; }},
  ];
  for (const {feature, init} of browsers) {
    test(`a browser without ${feature} is told so`, async () => {
      const {context, page} = await openPage(browser);
      try {
        const asked = [];
        page.on('request', (r) => asked.push(new URL(r.url()).pathname));
        await page.addInitScript(init);
        await page.goto(base);
        await page.waitForFunction(() => window.tumblixLoad && window.tumblixLoad.state === 'failed');
        assert.equal((await loadState(page)).kind, 'feature');
        assert.equal((await loadState(page)).feature, feature);
        assert.equal(await page.textContent('#problem h2'), `Missing: ${feature}`);
        assert.match(await page.textContent('#problem'), /Update the browser .*Safari 18\.2 or later.*then try again/);
        assert.ok(!asked.some((p) => PROGRAM.some((f) => p.endsWith(f))), `nothing downloaded: ${asked}`);
        if (feature === 'WebAssembly tail calls') {
          await page.screenshot({path: join(SHOTS, 'web-feature-missing.png'), scale: 'css'});
        }
        await page.tap('#retry');
        assert.equal((await loadState(page)).attempt, 2);
        assert.equal((await loadState(page)).state, 'failed', 'still missing after a retry');
      } finally {
        await context.close();
      }
    });
  }
});

// The page's service worker is in charge once the game has started (it registers after the
// first frame), with every file of this build in its cache.
async function waitForWorker(page) {
  await until(page, async (count) => {
    if (!navigator.serviceWorker.controller) return false;
    const keys = await caches.keys();
    return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === count;
  }, PAGE_FILES.length); // the page under "./" and every file but the worker itself
}

// Polls `predicate` (run in the page, may be async) until it is true.
async function until(page, predicate, arg, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(predicate, arg))) {
    if (Date.now() > deadline) throw new Error('not reached: ' + predicate);
    await page.waitForTimeout(100);
  }
}

describe('installed and offline', () => {
  test('the manifest is valid and its icons load; the service worker controls the page', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      await page.goto(base);
      await boardShown(page);
      const href = await page.getAttribute('link[rel=manifest]', 'href');
      const response = await page.request.get(new URL(href, base).href);
      assert.equal(response.headers()['content-type'], 'application/manifest+json');
      const manifest = await response.json();
      for (const field of ['name', 'short_name', 'start_url', 'scope', 'display', 'background_color', 'theme_color', 'icons']) {
        assert.ok(manifest[field], `the manifest has ${field}`);
      }
      assert.equal(manifest.display, 'standalone');
      assert.equal(new URL(manifest.start_url, base).href, base);
      const sizes = manifest.icons.map((i) => i.sizes);
      assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), `icons ${sizes}`);
      for (const icon of manifest.icons) {
        // Each icon decodes in the page at the size the manifest says.
        const [w, h] = icon.sizes.split('x').map(Number);
        const got = await page.evaluate(async (src) => {
          const bitmap = await createImageBitmap(await (await fetch(src)).blob());
          return [bitmap.width, bitmap.height];
        }, new URL(icon.src, base).href);
        assert.deepEqual(got, [w, h], icon.src);
        assert.equal(icon.type, 'image/png');
      }
      // The browser's own reading of the manifest finds no fault.
      const cdp = await context.newCDPSession(page);
      const {errors: manifestErrors} = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifestErrors, []);

      await waitForWorker(page);
      const worker = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        const keys = await caches.keys();
        const cached = (await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname).sort();
        return {scope: registration.scope, state: registration.active.state, caches: keys, cached};
      });
      const build = (await loadState(page)).build;
      assert.equal(worker.scope, base);
      assert.equal(worker.state, 'activated');
      assert.deepEqual(worker.caches, [`tumblix-${build}`]);
      // Everything but the worker itself, which the browser keeps.
      assert.deepEqual(worker.cached, ['/', ...PAGE_FILES.filter((f) => f !== 'sw.js').map((f) => `/${f}`)].sort());
      const persistence = await page.evaluate(() => window.tumblixPersistence);
      assert.equal(persistence.asked, true, 'persistent storage was asked for');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('an installed page reloads with the network off and plays level 1', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      await page.goto(base);
      await boardShown(page);
      await waitForWorker(page);
      await context.setOffline(true);
      await page.reload();
      await boardShown(page);
      await waitForTrace(page, levelStarted(1));
      const cdp = await context.newCDPSession(page);
      await winLevel1(page, cdp);
      assert.equal(await page.evaluate(() => navigator.onLine), false);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a new build served takes over at the next load, and the old files are dropped', async () => {
    // A second server on a copy of the folder, made again with a changed page: a new build.
    const dir = mkdtempSync(join(tmpdir(), 'tumblix-site-'));
    const source = mkdtempSync(join(tmpdir(), 'tumblix-page-'));
    let second;
    try {
      for (const f of ['index.html', 'sw.js']) copyFileSync(join(ROOT, 'app', 'web', f), join(source, f));
      const first = makeSite(join(ROOT, 'build', 'web'), dir, join(ROOT, 'app', 'web'));
      ({server: second} = await serveSite(dir).then((s) => ({server: s.server, base: s.base})));
      const address = `http://localhost:${second.address().port}/`;
      const {context, page, errors} = await openPage(browser);
      try {
        await page.goto(address);
        await boardShown(page);
        await waitForWorker(page);
        assert.equal((await loadState(page)).build, first.version);

        writeFileSync(join(source, 'index.html'), readFileSync(join(source, 'index.html'), 'utf8') + '<!-- the next build -->\n');
        const next = makeSite(join(ROOT, 'build', 'web'), dir, source);
        assert.notEqual(next.version, first.version);
        // The next load runs the new build (the page from the network, its files past the old
        // worker); the new worker then keeps the new build and drops the old one's files.
        await page.reload();
        await boardShown(page);
        assert.equal((await loadState(page)).build, next.version);
        // The browser's check for a new worker (made here at once; a browser makes it on its own
        // after navigations, at the latest within a day).
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await until(page, (v) => caches.keys().then((k) => k.length === 1 && k[0] === `tumblix-${v}`), next.version);
        // And with the network off the new build is the one that starts.
        await context.setOffline(true);
        await page.reload();
        await boardShown(page);
        assert.equal((await loadState(page)).build, next.version);
        await waitForTrace(page, levelStarted(1));
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    } finally {
      second?.close();
      rmSync(dir, {recursive: true, force: true});
      rmSync(source, {recursive: true, force: true});
    }
  });
});

describe('sound and screen', () => {
  // The browser is launched with the autoplay rule of a phone: sound only after a gesture.
  test('the music starts at the first touch', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      // Until the touch the page is only looked at through the DevTools protocol without a
      // gesture (playwright's own evaluations count as one).
      const cdp = await context.newCDPSession(page);
      const look = async (expression) => (await cdp.send('Runtime.evaluate',
        {expression, returnByValue: true, awaitPromise: true, userGesture: false})).result.value;
      await page.goto(base);
      const deadline = Date.now() + 20000;
      while (!(await look(`(window.tumblixTrace || []).some((l) => l.includes('"LevelStarted_1"'))`))) {
        assert.ok(Date.now() < deadline, 'level 1 starts');
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      await new Promise((resolve) => setTimeout(resolve, 500));
      const before = await look('[navigator.userActivation.hasBeenActive, window.tumblixAudio()]');
      assert.equal(before[0], false, 'no gesture yet');
      assert.equal(before[1].state, 'suspended', 'no sound before a gesture');
      const music = before[1].voices.filter((v) => v.loop && v.playing);
      assert.equal(music.length, 1, `the music waits for the context: ${JSON.stringify(before[1].voices)}`);
      // One touch on the background, away from the tubes and buttons.
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: 195, y: 760}]});
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await until(page, () => window.tumblixAudio().state === 'running');
      const t0 = (await page.evaluate(() => window.tumblixAudio())).time;
      await page.waitForTimeout(400);
      const afterTouch = await page.evaluate(() => window.tumblixAudio());
      assert.ok(afterTouch.time > t0, 'the sound clock runs');
      const playing = afterTouch.voices.filter((v) => v.loop && v.playing && v.started);
      assert.equal(playing.length, 1, `the music plays: ${JSON.stringify(afterTouch.voices)}`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a screen wake lock is held while a level is on screen, and again after the page is back', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Browser.setPermission', {permission: {name: 'screen-wake-lock'}, setting: 'granted', origin: base.slice(0, -1)});
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      await until(page, () => window.tumblixWakeLock().held);
      // Hidden, the browser lets the lock go (done here as the browser does it); shown again,
      // the page asks for it again.
      const hidden = await page.evaluate(async () => {
        const setVisibility = (v) => {
          Object.defineProperty(document, 'visibilityState', {value: v, configurable: true});
          Object.defineProperty(document, 'hidden', {value: v === 'hidden', configurable: true});
          document.dispatchEvent(new Event('visibilitychange'));
        };
        setVisibility('hidden');
        await window.tumblixWakeLock().sentinel.release();
        await new Promise((resolve) => setTimeout(resolve, 100));
        const state = window.tumblixWakeLock();
        setVisibility('visible');
        return {wanted: state.wanted, held: state.held};
      });
      assert.deepEqual(hidden, {wanted: true, held: false});
      await until(page, () => window.tumblixWakeLock().held);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('turning the phone', () => {
  // The tutorial's hand stands over the tube to take from and the arrow over the one to drop on,
  // in every orientation the phone goes through (their places as the page reports them).
  test('during the tutorial the hand and the arrow point at the right tubes', async () => {
    const {context, page, errors} = await openPage(browser);
    try {
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      await page.waitForTimeout(1200);
      const orientations = [
        {width: 390, height: 844},
        {width: 844, height: 390},
        {width: 390, height: 844},
      ];
      for (const size of orientations) {
        await page.setViewportSize(size);
        await until(page, ([w, h]) => {
          const c = document.getElementById('canvas');
          return c.width === w * 2 && c.height === h * 2;
        }, [size.width, size.height]);
        await page.waitForTimeout(400);
        const tubes = [];
        for (let i = 1; i <= 4; i++) tubes.push(await objectPoint(page, `Tube_${i}`));
        for (const [pointer, id] of [['PickHand', 1], ['DropArrow', 3]]) {
          const p = await objectPoint(page, pointer);
          const where = `${pointer} at ${JSON.stringify(p)} in ${size.width}x${size.height}, tubes ${JSON.stringify(tubes)}`;
          assert.ok(p, where);
          const nearest = tubes.map((t, i) => [Math.abs(t.x - p.x), i + 1]).sort((a, b) => a[0] - b[0])[0];
          assert.equal(nearest[1], id, `nearest tube: ${where}`);
          assert.ok(nearest[0] < 12, `over the middle of tube ${id}: ${where}`);
          assert.ok(p.y < tubes[id - 1].y, `above tube ${id}: ${where}`);
          assert.ok(p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height, `on the screen: ${where}`);
        }
      }
      await page.screenshot({path: join(SHOTS, 'web-tutorial-turned.png'), scale: 'css'});
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
