// Browser tests of the web build (build/web/site, made by scripts/web.sh --build-only): Debian's
// chromium, headless, driven by playwright-core, on a local server. A phone (390 x 844 CSS
// pixels, device scale 3, touch) plays level 1 by real touch drags, keeps its progress over a
// reload and runs a script from the page address; a landscape tablet lays the board out whole.
// The figures (download, time to the board, frame time of the largest board) are printed.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {chromium} from 'playwright-core';
import {serve} from '../../scripts/web-serve.mjs';
import {DB, storedKeys, storedRecord, storedValues} from './browser.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const BUILD = join(ROOT, 'build', 'web', 'site'); // the deploy folder: what a host serves
const SHOTS = join(ROOT, 'build', 'web', 'screenshots');
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const TABLET = {viewport: {width: 1180, height: 820}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const PREFS_KEY = 'tumblix.prefs';
// The first level of the shipped file with its largest board, read from the file itself.
const SHIPPED_LEVELS = JSON.parse(readFileSync(join(ROOT, 'resources', 'Json', 'Levels.json'), 'utf8'));
const LARGEST_BOARD = SHIPPED_LEVELS.reduce((best, l) => (l.TubeCount > best.TubeCount ? l : best));
const LARGEST_BOARD_LEVEL = LARGEST_BOARD.Id;

let server;
let browser;
let base;

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs it)');
}

before(async () => {
  mkdirSync(SHOTS, {recursive: true});
  server = await serve(BUILD, 0);
  base = `http://localhost:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: chromiumOnPath(),
    headless: true,
    // The sandbox needs a normal user; as root playwright passes --no-sandbox itself.
    chromiumSandbox: process.getuid?.() !== 0,
    // Each launch runs on a fresh temporary profile; nothing reaches outside this machine.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page in a new context of `device`, with its console errors and page errors collected.
async function openPage(device) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return {context, page, errors};
}

const trace = (page) => page.evaluate(() => (window.tumblixTrace || []).map((l) => JSON.parse(l)));

async function waitForTrace(page, predicate, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const lines = await trace(page);
    const hit = lines.find(predicate);
    if (hit) return hit;
    if (Date.now() > deadline) throw new Error('trace line not seen; trace:\n' + lines.map((l) => JSON.stringify(l)).join('\n'));
    await page.waitForTimeout(50);
  }
}

// Every ball of `level` is drawn at its full size, as wide as high, once its entrance has ended
// (balls are the pool's "Emoji" objects). Web-only faults of the compiled code show here: a tween
// that lands on a wrong vector leaves the balls flat.
async function assertBallsDrawn(page, level) {
  const sizes = await page.evaluate(() => window.tumblix.tumblixDrawnSizes('Emoji'));
  const balls = level.BallList.reduce((n, tube) => n + tube.length, 0);
  assert.equal(sizes.length, balls, `level ${level.Id} draws its ${balls} balls: ${JSON.stringify(sizes)}`);
  for (const [w, h] of sizes) {
    assert.ok(w > 20 && Math.abs(w - h) < 0.5, `a ball drawn ${w} x ${h} CSS pixels on level ${level.Id}`);
  }
}

const levelStarted = (n) => (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' && l.name === `LevelStarted_${n}`;

async function storedLevelData(page) {
  return JSON.parse((await storedValues(page)).LevelData.s);
}

// A real touch drag through the DevTools protocol: press on one tube, move across in steps, lift
// on the other, at the tubes' screen positions as the page reports them.
async function touchDrag(page, cdp, from, to) {
  const a = await page.evaluate((n) => window.tumblix.tumblixObjectPoint(n), `Tube_${from}`);
  const b = await page.evaluate((n) => window.tumblix.tumblixObjectPoint(n), `Tube_${to}`);
  assert.ok(a && b, `tubes ${from} and ${to} are on the page`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: a.x, y: a.y}]});
  const steps = 8;
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(20);
    const x = a.x + (b.x - a.x) * i / steps;
    const y = a.y + (b.y - a.y) * i / steps;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y}]});
  }
  await page.waitForTimeout(20);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// The same drag with a second finger that presses on `other` and drags it to `otherTo` at the
// same time: only the first finger counts, as on the desktop.
async function touchDragWithASecondFinger(page, cdp, from, to, other, otherTo) {
  const at = (n) => page.evaluate((name) => window.tumblix.tumblixObjectPoint(name), `Tube_${n}`);
  const [a, b, c, d] = [await at(from), await at(to), await at(other), await at(otherTo)];
  assert.ok(a && b && c && d, 'the four tubes are on the page');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{id: 0, x: a.x, y: a.y}]});
  await page.waitForTimeout(20);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart',
    touchPoints: [{id: 0, x: a.x, y: a.y}, {id: 1, x: c.x, y: c.y}]});
  const steps = 8;
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(20);
    const f = i / steps;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [
      {id: 0, x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f},
      {id: 1, x: c.x + (d.x - c.x) * f, y: c.y + (d.y - c.y) * f}]});
  }
  await page.waitForTimeout(20);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

describe('the phone page', () => {
  test('plays level 1 by touch, keeps the progress over a reload', async () => {
    const {context, page, errors} = await openPage(PHONE);
    try {
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      await page.waitForTimeout(1500); // the balls' entrance
      await page.screenshot({path: join(SHOTS, 'phone-level1.png'), scale: 'css'});
      const size = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {width: c.width, height: c.height};
      });
      assert.deepEqual(size, {width: 390 * 2, height: 844 * 2}, 'the canvas has two pixels a CSS pixel (at most)');
      const scroll = await page.evaluate(() => ({x: document.scrollingElement.scrollWidth, y: document.scrollingElement.scrollHeight}));
      assert.deepEqual(scroll, {x: 390, y: 844}, 'nothing to scroll');

      const cdp = await context.newCDPSession(page);
      // Level 1's solution is 1 -> 3, 2 -> 1, 3 -> 2; a second finger dragging 2 -> 4 during the
      // first move would spoil it, so the win also shows that only one pointer counts.
      await touchDragWithASecondFinger(page, cdp, 1, 3, 2, 4);
      await page.waitForTimeout(500);
      let art;
      for (const [from, to] of [[2, 1], [3, 2]]) {
        art = await page.evaluate(() => window.tumblixArt());
        await touchDrag(page, cdp, from, to);
        await page.waitForTimeout(500);
      }
      const won = await waitForTrace(page, (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
        l.call === 'progression' && l.name === 'Complete');
      assert.equal(won.params.progression01, '1');
      await page.waitForTimeout(1500);
      await page.screenshot({path: join(SHOTS, 'phone-won.png'), scale: 'css'});
      // The pop-up scales in over its window's and texts' pictures: drawn at a few sizes, not at
      // every frame's size (which made a screen's worth of pixels for each frame).
      const opened = await page.evaluate(() => window.tumblixArt());
      const made = (k) => opened[k].madeBytes - art[k].madeBytes;
      const bytes = made('texts') + made('shapes') + made('emoji');
      console.log(`figure: the win's last move and pop-up made ${(bytes / 2 ** 20).toFixed(1)} MB of pictures ` +
        `(texts ${(made('texts') / 2 ** 20).toFixed(1)}, shapes ${(made('shapes') / 2 ** 20).toFixed(1)}, emoji ${(made('emoji') / 2 ** 20).toFixed(1)})`);
      assert.ok(bytes <= 16 * 2 ** 20, `${bytes} bytes of pictures made for the pop-up, at most 16 MB`);
      const level = await storedLevelData(page);
      assert.equal(level.currentLevel, 2, 'the win is stored at once');

      await page.reload();
      await waitForTrace(page, levelStarted(2));
      assert.equal((await storedLevelData(page)).currentLevel, 2);
      await page.waitForTimeout(1500);
      await page.screenshot({path: join(SHOTS, 'phone-level2.png'), scale: 'css'});
      await assertBallsDrawn(page, SHIPPED_LEVELS.find((l) => l.Id === 2));
      assert.deepEqual(errors, [], 'no console error');
    } finally {
      await context.close();
    }
  });

  test('opens the daily puzzle from the level map, shows its par and wins it by touch', async () => {
    const {context, page, errors} = await openPage(PHONE);
    try {
      await page.goto(`${base}?date=2027-01-04`);
      await waitForTrace(page, levelStarted(1));
      // Today's board is made in slices over frames; its line gives the par and a solution.
      const daily = await waitForTrace(page, (l) => l.type === 'daily');
      assert.equal(daily.date, '2027-01-04');
      assert.equal(daily.tubes, 4);
      assert.equal(daily.par, 8);
      const cdp = await context.newCDPSession(page);
      const tap = async (name) => {
        const p = await page.evaluate((n) => window.tumblix.tumblixObjectPoint(n), name);
        assert.ok(p, `${name} is on the page`);
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
        await page.waitForTimeout(40);
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        await page.waitForTimeout(800);
      };
      await page.waitForTimeout(1500);
      await tap('SettingsButton');
      await tap('MainMenuButton');
      await page.screenshot({path: join(SHOTS, 'phone-daily-map.png'), scale: 'css'});
      await tap('DailyButton');
      await waitForTrace(page, (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
        l.name === 'DailyPuzzleStarted');
      await page.waitForTimeout(1500);
      await page.screenshot({path: join(SHOTS, 'phone-daily.png'), scale: 'css'});
      for (const move of daily.solution.split(' ')) {
        const [from, to] = move.split('>').map(Number);
        await touchDrag(page, cdp, from, to);
        await page.waitForTimeout(400);
      }
      const won = await waitForTrace(page, (l) => l.type === 'analytics' && l.backend === 'Facebook' &&
        l.name === 'DailyPuzzleWon');
      assert.deepEqual(won.params, {Day: 1099, Moves: 8, Par: 8, Stars: 3, Tubes: 4});
      await page.waitForTimeout(2500);
      await page.screenshot({path: join(SHOTS, 'phone-daily-won.png'), scale: 'css'});
      const values = await storedValues(page);
      assert.deepEqual(JSON.parse(values.DailyPuzzleData.s), {days: {1099: {stars: 3, tubes: 4}}});
      assert.equal((await storedLevelData(page)).currentLevel, 1, 'the level progress stays');
      // The main-menu row logs its click as an error line of its own.
      assert.deepEqual(errors.filter((e) => !e.endsWith('MainMenuButtonClicked')), [], 'no console error');
    } finally {
      await context.close();
    }
  });

  test('a hidden page saves at once (the game pauses)', async () => {
    const {context, page, errors} = await openPage(PHONE);
    try {
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      // The start saves at once (the first-install grant); the stored copy is taken away so
      // that only the pause's save can bring it back.
      await page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      const mine = `${DB.doc}:${await page.evaluate(() => window.tumblix.tumblixStore().id)}`;
      await page.evaluate(([db, key]) => new Promise((resolve) => {
        const open = indexedDB.open(db.name);
        open.onsuccess = () => {
          const tx = open.result.transaction(db.store, 'readwrite');
          tx.objectStore(db.store).delete(key);
          tx.oncomplete = () => { open.result.close(); resolve(); };
        };
      }), [DB, mine]);
      assert.equal(await storedRecord(page, mine), null);
      // Hidden pages get no animation frames: the pause's write is sent in the event itself.
      const sent = await page.evaluate(() => {
        const before = window.tumblix.tumblixStore().issued;
        Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
        return window.tumblix.tumblixStore().issued - before;
      });
      assert.ok(sent >= 1, `the pause's writes were sent during the visibility change (${sent})`);
      await page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      const values = await storedValues(page);
      assert.ok(values, 'the store was written');
      assert.deepEqual(values.Inventory_Coin, {i: 100});
      assert.equal(JSON.parse(values.LevelData.s).currentLevel, 1);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('runs the script of the page address and hands over the trace', async () => {
    const {context, page, errors} = await openPage(PHONE);
    try {
      const script = readFileSync(join(ROOT, 'tests', 'scripts', 'level1_win.txt'), 'utf8');
      await page.goto(base + '?seed=1&script=' + encodeURIComponent(script));
      await page.waitForFunction(() => window.tumblixExitStatus !== undefined, null, {timeout: 30000});
      assert.equal(await page.evaluate(() => window.tumblixExitStatus), 0);
      const lines = await trace(page);
      assert.deepEqual(lines.filter((l) => l.type === 'scene').map((l) => l.name), ['Loading', 'GameScene']);
      assert.deepEqual(lines.filter((l) => l.type === 'script'), [], 'every script line reached the game');
      const prefs = Object.fromEntries(lines.filter((l) => l.type === 'prefs').map((l) => [l.key, l.value]));
      assert.equal(JSON.parse(prefs.LevelData).currentLevel, 2, 'the closing dump holds the win');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('a bad script is refused with its line, on the page', async () => {
    const {context, page} = await openPage(PHONE);
    try {
      await page.goto(base + '?script=' + encodeURIComponent('wait 1\njump 3\n'));
      await page.waitForFunction(() => window.tumblixExitStatus !== undefined);
      assert.equal(await page.evaluate(() => window.tumblixExitStatus), 2);
      assert.match(await page.textContent('#failure'), /line 2/);
    } finally {
      await context.close();
    }
  });

  test('the connection follows the browser: back online logs the event once', async () => {
    const {context, page, errors} = await openPage(PHONE);
    const isReturn = (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
      l.name === 'Connection_OfflineToOnline';
    try {
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      assert.equal((await trace(page)).filter(isReturn).length, 0, 'not at the first check');
      await context.setOffline(true);
      await page.waitForTimeout(300);
      await context.setOffline(false);
      await waitForTrace(page, isReturn);
      await page.waitForTimeout(300);
      assert.equal((await trace(page)).filter(isReturn).length, 1);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('an unreadable store is kept aside and play starts afresh', async () => {
    const {context, page, errors} = await openPage(PHONE);
    try {
      await page.addInitScript((key) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem(key, '{"version":1,"values":{"LevelData":');
        }
      }, PREFS_KEY);
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      // The old store moved into IndexedDB, where the unreadable document is kept aside.
      const kept = (await storedKeys(page)).filter((k) => k.startsWith(PREFS_KEY + '.broken-'));
      assert.equal(kept.length, 1);
      assert.equal(await storedRecord(page, kept[0]), '{"version":1,"values":{"LevelData":');
      assert.equal(errors.length, 1, 'one console error names the broken store');
      assert.match(errors[0], new RegExp(kept[0].replace(/\./g, '\\.')));
    } finally {
      await context.close();
    }
  });
});

describe('a landscape tablet', () => {
  test('lays the whole board out inside the page', async () => {
    const {context, page, errors} = await openPage(TABLET);
    try {
      await page.goto(base);
      await waitForTrace(page, levelStarted(1));
      await page.waitForTimeout(1500);
      await page.screenshot({path: join(SHOTS, 'tablet-level1.png'), scale: 'css'});
      const bounds = await page.evaluate(() => window.tumblix.tumblixDrawBounds());
      const {width, height} = TABLET.viewport;
      assert.ok(bounds.left >= -0.5 && bounds.top >= -0.5 && bounds.right <= width + 0.5 && bounds.bottom <= height + 0.5,
        `everything drawn lies inside ${width} x ${height}: ${JSON.stringify(bounds)}`);
      for (const name of ['Tube_1', 'Tube_2', 'Tube_3', 'RestartButton', 'UndoButton', 'HintButton']) {
        const p = await page.evaluate((n) => window.tumblix.tumblixObjectPoint(n), name);
        assert.ok(p && p.x > 0 && p.x < width && p.y > 0 && p.y < height, `${name} on the page: ${JSON.stringify(p)}`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('the canvas resolution', () => {
  // Device pixels a CSS pixel of the canvas from the largest board's first frame to the end of its
  // entrance: two at the browser's own speed, one when the CPU is so slow that the frames would
  // fall behind (known before the board shows, so the entrance is not drawn anew halfway).
  const cases = [
    {throttle: 1, perCss: 2},
    {throttle: 10, perCss: 1},
  ];
  for (const {throttle, perCss} of cases) {
    test(`with the CPU slowed ${throttle}x: ${perCss} device pixels a CSS pixel`, async () => {
      const {context, page, errors} = await openPage(PHONE);
      try {
        const cdp = await context.newCDPSession(page);
        await page.addInitScript(([key, level]) => {
          localStorage.setItem(key, JSON.stringify({version: 1, values: {LevelData: {s: JSON.stringify({currentLevel: level})}}}));
        }, [PREFS_KEY, LARGEST_BOARD_LEVEL]);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
        const ratio = () => page.evaluate(() => {
          const c = document.getElementById('canvas');
          return c.width / c.getBoundingClientRect().width;
        });
        await page.goto(base);
        await page.waitForFunction(() => window.tumblixMarks && window.tumblixMarks.firstBoardFrame, null, {timeout: 60000});
        const first = await ratio();
        await waitForTrace(page, levelStarted(LARGEST_BOARD_LEVEL), 60000);
        await page.waitForTimeout(2500);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
        const entered = await ratio();
        assert.ok(Math.abs(first - perCss) < 0.01, `${first} device pixels a CSS pixel at the board's first frame`);
        assert.ok(Math.abs(entered - perCss) < 0.01, `${entered} device pixels a CSS pixel after the entrance`);
        // The board is laid out again for the new canvas: every ball still drawn whole.
        await page.waitForTimeout(500);
        await assertBallsDrawn(page, LARGEST_BOARD);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe('figures', () => {
  test('download, time to the board, frame of the largest board', async () => {
    const files = ['index.html', 'tumblix.js', 'tumblix.wasm', 'tumblix.data'];
    const gz = Object.fromEntries(files.map((f) => [f, gzipSync(readFileSync(join(BUILD, f))).length]));
    const total = Object.values(gz).reduce((a, b) => a + b, 0);
    console.log(`figure: download gzip ${(total / 1e6).toFixed(3)} MB (${files.map((f) => `${f} ${(gz[f] / 1e3).toFixed(0)} kB`).join(', ')})`);
    assert.ok(total <= 1.5e6, `download ${total} bytes, at most 1.5 MB`);

    const firstBoard = async (throttle) => {
      const {context, page, errors} = await openPage(PHONE);
      try {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
        await page.goto(base);
        await page.waitForFunction(() => window.tumblixMarks && window.tumblixMarks.firstBoardFrame, null, {timeout: 20000});
        assert.deepEqual(errors, []);
        return page.evaluate(() => window.tumblixMarks.firstBoardFrame);
      } finally {
        await context.close();
      }
    };
    // Each load is cold (a new context, nothing cached); the best of a few loads is the figure,
    // so that a moment of a busy machine does not make it.
    const loads = async (throttle, n) => {
      const times = [];
      for (let i = 0; i < n; i++) times.push(await firstBoard(throttle));
      return times;
    };
    const plainTimes = await loads(1, 3);
    const slowedTimes = await loads(4, 2);
    const plain = Math.min(...plainTimes);
    const slowed = Math.min(...slowedTimes);
    const list = (t) => t.map((v) => v.toFixed(0)).join(', ');
    console.log(`figure: navigation to the first frame of the board ${plain.toFixed(0)} ms (loads: ${list(plainTimes)}), ` +
      `${slowed.toFixed(0)} ms with the CPU slowed 4x (loads: ${list(slowedTimes)})`);
    assert.ok(plain <= 1000, `first board frame after ${plain} ms, at most 1 s`);
    assert.ok(slowed <= 3000, `first board frame after ${slowed} ms with 4x CPU throttling, at most 3 s`);

    const {context, page, errors} = await openPage(PHONE);
    try {
      await page.addInitScript(([key, level]) => {
        localStorage.setItem(key, JSON.stringify({version: 1, values: {LevelData: {s: JSON.stringify({currentLevel: level})}}}));
      }, [PREFS_KEY, LARGEST_BOARD_LEVEL]);
      await page.goto(base);
      await waitForTrace(page, levelStarted(LARGEST_BOARD_LEVEL));
      await page.waitForTimeout(2500);
      await page.screenshot({path: join(SHOTS, 'phone-largest.png'), scale: 'css'});
      await assertBallsDrawn(page, LARGEST_BOARD);
      const tubes = await page.evaluate(() => [...Array(16).keys()].filter((i) => window.tumblix.tumblixObjectPoint(`Tube_${i + 1}`)).length);
      assert.equal(tubes, LARGEST_BOARD.TubeCount);
      const frames = await page.evaluate(() => window.tumblixFrames.filter((f) => f.scene === 'GameScene' && f.drew).map((f) => f.ms));
      assert.ok(frames.length >= 30, `${frames.length} drawn frames of the board`);
      // The first frames of the scene build the board and draw each emoji once; the figure is
      // the frames of the entrance after them.
      const steady = frames.slice(5).sort((a, b) => a - b);
      const median = steady[Math.floor(steady.length / 2)];
      const p95 = steady[Math.floor(steady.length * 0.95)];
      console.log(`figure: frame of the ${LARGEST_BOARD.TubeCount}-tube board ${median.toFixed(2)} ms median, ${p95.toFixed(2)} ms p95, ` +
        `${steady[steady.length - 1].toFixed(2)} ms max of script time over ${steady.length} drawn frames`);
      // The typical frame is the figure; single slow frames (a collection of the script's
      // garbage, a busy machine) are printed above but not held against it. The page draws on
      // a software canvas here (no GPU) at three device pixels a point, so most of a frame is
      // filling the 48 balls' and 14 tubes' pixels: less than a third of a 60 Hz frame is the bound.
      assert.ok(median <= 5, `median frame ${median} ms, at most 5 ms`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
