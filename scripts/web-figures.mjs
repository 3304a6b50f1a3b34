// The web page's slow figures, for one or more builds side by side (not part of the test
// command: a full run takes several minutes). For each folder served: what a cold load transfers
// (compressed, as the server sends it), the time from navigation to the board's first frame cold
// (best of a few, at normal speed and with the CPU slowed 4x), the 14-tube board's entrance with
// the CPU slowed 4x (frames a second and the longest frame, from the page's animation frames),
// and the renderer's memory at the start and after 30 levels won by touch, with what the page
// holds then (its wasm heap, its script heap in use, the pixels of its picture caches).
// Usage: node scripts/web-figures.mjs [NAME=DIR ...]   (default: after=build/web/site)
//   e.g. node scripts/web-figures.mjs before=/tmp/wp-before/build/web after=build/web/site
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {ROOT, PHONE, launch, serveSite, openPage, trace, levelStarted, objectPoint, touchDrag} from '../tests/web/browser.mjs';

const LEVELS = JSON.parse(readFileSync(join(ROOT, 'resources', 'Json', 'Levels.json'), 'utf8'));
const LARGEST = LEVELS.reduce((best, l) => (l.TubeCount > best.TubeCount ? l : best));
const WINS = Number(process.env.TUMBLIX_FIGURE_WINS ?? 30);
const ENTRANCE_MS = 1500; // the board's first 1.5 s: the balls drop in

const builds = (process.argv.slice(2).length ? process.argv.slice(2) : ['after=build/web/site']).map((arg) => {
  const [name, dir] = arg.includes('=') ? arg.split('=') : [arg, arg];
  return {name, dir: resolve(dir)};
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Seeds the store with `level` as the current one (the page's local-storage store).
const seedLevel = (level) => ([key, n]) => {
  if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, JSON.stringify({version: 1, values: {LevelData: {s: JSON.stringify({currentLevel: n})}}}));
  }
};

async function coldLoad(browser, base, throttle) {
  const {context, page} = await openPage(browser);
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    await page.goto(base);
    await page.waitForFunction(() => window.tumblixMarks && window.tumblixMarks.firstBoardFrame, null, {timeout: 60000});
    const ms = await page.evaluate(() => window.tumblixMarks.firstBoardFrame);
    return {ms, bytes};
  } finally {
    await context.close();
  }
}

async function entrance(browser, base) {
  const {context, page} = await openPage(browser);
  try {
    const cdp = await context.newCDPSession(page);
    await page.addInitScript(seedLevel(), ['tumblix.prefs', LARGEST.Id]);
    await page.addInitScript(() => {
      window.rafTimes = [];
      const tick = (t) => { window.rafTimes.push(t); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await page.goto(base);
    await page.waitForFunction(() => window.tumblixMarks && window.tumblixMarks.firstBoardFrame, null, {timeout: 60000});
    await sleep(ENTRANCE_MS + 500);
    const times = await page.evaluate(([span]) => {
      const from = window.tumblixMarks.firstBoardFrame;
      return window.rafTimes.filter((t) => t >= from && t <= from + span);
    }, [ENTRANCE_MS]);
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    return {fps: gaps.length / ((times[times.length - 1] - times[0]) / 1000), worst: Math.max(...gaps)};
  } finally {
    await context.close();
  }
}

// The private memory (kB) of the browser's renderer processes, from /proc.
async function rendererMemory(browser) {
  const session = await browser.newBrowserCDPSession();
  const {processInfo} = await session.send('SystemInfo.getProcessInfo');
  let kb = 0;
  for (const p of processInfo.filter((i) => i.type === 'renderer')) {
    try {
      const rollup = readFileSync(`/proc/${p.id}/smaps_rollup`, 'utf8');
      for (const field of ['Private_Clean', 'Private_Dirty', 'Swap']) {
        kb += Number(rollup.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm'))?.[1] ?? 0);
      }
    } catch {
      // the process ended
    }
  }
  await session.detach();
  return kb / 1024;
}

// Wins levels 1..WINS by touch, from their stored solutions, answering what comes between them.
async function thirtyWins(base) {
  const browser = await launch();
  try {
    const {context, page} = await openPage(browser);
    const cdp = await context.newCDPSession(page);
    await page.goto(base);
    const seen = async (pred) => (await trace(page)).some(pred);
    const waitFor = async (pred, ms) => {
      const end = Date.now() + ms;
      while (!(await seen(pred))) {
        if (Date.now() > end) return false;
        await sleep(100);
      }
      return true;
    };
    if (!(await waitFor(levelStarted(1), 30000))) throw new Error('level 1 never started');
    await sleep(1500);
    const start = await rendererMemory(browser);
    for (let n = 1; n <= WINS; n++) {
      await sleep(1800); // the entrance
      for (const move of LEVELS[n - 1].SolveInfo) {
        await touchDrag(page, cdp, move.sourceTube, move.targetTube);
        await sleep(450);
      }
      // Whatever opens between two levels is answered until the next one starts.
      const end = Date.now() + 40000;
      while (!(await seen(levelStarted(n + 1)))) {
        if (Date.now() > end) throw new Error(`level ${n + 1} never started`);
        for (const name of ['AdCloseButton', 'ClaimButton', 'CloseButton', 'NextButton']) {
          // Tapped once it holds still: a pop-up scaling in moves its buttons, and a tap on a
          // moving Next can land on the daily puzzle's button above it.
          const p = await objectPoint(page, name);
          await sleep(250);
          const q = await objectPoint(page, name);
          if (p && q && p.x > 0 && p.y > 0 && Math.abs(p.x - q.x) < 1 && Math.abs(p.y - q.y) < 1) {
            await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
            await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
            await sleep(600);
            break;
          }
        }
        await sleep(300);
      }
    }
    await sleep(2000);
    // What the page itself holds at the end: the wasm heap, the script heap in use and the
    // pixels of the picture caches (pages without window.tumblixArt give none).
    const held = await page.evaluate(() => {
      const art = window.tumblixArt ? window.tumblixArt() : null;
      return {wasm: window.tumblix.HEAP8.length, pictures: art ? art.texts.bytes + art.shapes.bytes + art.emoji.bytes : NaN};
    });
    const {usedSize} = await cdp.send('Runtime.getHeapUsage');
    return {start, end: await rendererMemory(browser), wasmMB: held.wasm / 2 ** 20, scriptMB: usedSize / 2 ** 20,
      picturesMB: held.pictures / 2 ** 20};
  } finally {
    await browser.close();
  }
}

const rows = [];
for (const build of builds) {
  const {server, base} = await serveSite(build.dir);
  try {
    const browser = await launch();
    const plain = [];
    const slowed = [];
    let bytes = 0;
    try {
      for (let i = 0; i < 3; i++) {
        const r = await coldLoad(browser, base, 1);
        plain.push(r.ms);
        bytes = r.bytes;
      }
      for (let i = 0; i < 2; i++) slowed.push((await coldLoad(browser, base, 4)).ms);
      const entrances = [];
      for (let i = 0; i < 2; i++) entrances.push(await entrance(browser, base));
      const best = entrances.reduce((a, b) => (b.fps > a.fps ? b : a));
      const memory = WINS > 0 ? await thirtyWins(base) : {start: NaN, end: NaN, wasmMB: NaN, scriptMB: NaN, picturesMB: NaN};
      rows.push({build: build.name, transferKB: Math.round(bytes / 1024), boardMs: Math.round(Math.min(...plain)),
        board4xMs: Math.round(Math.min(...slowed)), entrance4xFps: Number(best.fps.toFixed(1)),
        entrance4xWorstMs: Number(best.worst.toFixed(1)), rendererStartMB: Math.round(memory.start),
        [`rendererAfter${WINS}WinsMB`]: Math.round(memory.end), growthMB: Math.round(memory.end - memory.start),
        wasmHeapMB: Math.round(memory.wasmMB), scriptHeapMB: Math.round(memory.scriptMB), picturesMB: Math.round(memory.picturesMB)});
      console.log(JSON.stringify(rows[rows.length - 1]));
    } finally {
      await browser.close();
    }
  } finally {
    server.close();
  }
}
console.table(rows);
