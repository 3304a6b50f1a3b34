// Browser tests of the page's store (build/web/site, made by scripts/web.sh --build-only): a phone
// (390 x 844, scale 3, touch) in Debian's chromium. A win survives the browser being killed, the
// old local-storage store moves into IndexedDB, two tabs never lower the stored progress, a
// browser that refuses storage shows the unsaved notice, a clear of the site's data gives a clean
// start, and the share says what really happened to its text.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../scripts/web-serve.mjs';
import {
  CHROMIUM_ARGS, LEGACY_KEY, PHONE, chromiumOnPath, collectErrors, documentAt, emulatePhone, startedLevel,
  storedLevel, storedValues, touchDrag, trace, winLevel1,
} from './browser.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The deploy folder (what a host serves); the screenshots go beside it, not into it.
const BUILD = process.env.TUMBLIX_WEB_BUILD ?? join(ROOT, 'build', 'web', 'site');
const SHOTS = join(ROOT, 'build', 'web', 'screenshots');
const LEVELS = JSON.parse(readFileSync(join(ROOT, 'resources', 'Json', 'Levels.json'), 'utf8'));

let server;
let browser;
let base;

before(async () => {
  mkdirSync(SHOTS, {recursive: true});
  server = await serve(BUILD, 0);
  base = `http://localhost:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: chromiumOnPath(),
    headless: true,
    // The sandbox needs a normal user; as root playwright passes --no-sandbox itself.
    chromiumSandbox: process.getuid?.() !== 0,
    args: CHROMIUM_ARGS,
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function phonePage(context) {
  const page = await context.newPage();
  const errors = collectErrors(page);
  const cdp = await context.newCDPSession(page);
  return {page, errors, cdp};
}

// A browser of our own on a profile folder that outlives it, so that it can be killed (SIGKILL,
// the whole process group) and started again on the same profile.
async function launchOwnBrowser(profile) {
  const args = [...CHROMIUM_ARGS, '--headless=new', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
    '--no-default-browser-check', 'about:blank'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(chromiumOnPath(), args, {detached: true, stdio: ['ignore', 'ignore', 'pipe']});
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 20000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.once('exit', (code) => reject(new Error(`chromium ended (${code}): ${text}`)));
  });
  const cdpBrowser = await chromium.connectOverCDP(endpoint);
  const context = cdpBrowser.contexts()[0];
  const page = context.pages()[0] ?? await context.newPage();
  const cdp = await context.newCDPSession(page);
  await emulatePhone(cdp);
  return {child, cdpBrowser, page, cdp};
}

function killGroup(child) {
  return new Promise((resolve) => {
    child.once('exit', resolve);
    process.kill(-child.pid, 'SIGKILL');
  });
}

describe('a win is kept', () => {
  // When the browser dies: a moment after the win was declared, and as soon as the pop-up that
  // reports it is on the screen.
  const cases = [
    {name: '1 s after the win', kill: async (page) => page.waitForTimeout(1000)},
    {name: 'the moment the pop-up shows', kill: async (page) => page.waitForFunction(
      () => window.tumblix.tumblixObjectPoint('NextButton') !== null, null, {polling: 'raf', timeout: 10000})},
  ];
  for (const row of cases) {
    test(`over a SIGKILL of the browser ${row.name}`, async () => {
      const profile = mkdtempSync(join(tmpdir(), 'tumblix-profile-'));
      try {
        const first = await launchOwnBrowser(profile);
        try {
          await first.page.goto(base);
          assert.equal(await startedLevel(first.page), 1);
          await winLevel1(first.page, first.cdp);
          await row.kill(first.page);
        } finally {
          await killGroup(first.child);
        }
        const second = await launchOwnBrowser(profile);
        try {
          await second.page.goto(base);
          assert.equal(await startedLevel(second.page), 2, 'the page starts on level 2');
        } finally {
          await second.cdpBrowser.close().catch(() => {});
          await killGroup(second.child);
        }
      } finally {
        rmSync(profile, {recursive: true, force: true});
      }
    });
  }
});

describe('the store', () => {
  test('moves the old local-storage store into IndexedDB once', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const {page, errors} = await phonePage(context);
      await page.addInitScript(([key, doc]) => {
        if (!sessionStorage.getItem('seeded')) {
          sessionStorage.setItem('seeded', '1');
          localStorage.setItem(key, doc);
        }
      }, [LEGACY_KEY, documentAt(3, 250)]);
      await page.goto(base);
      assert.equal(await startedLevel(page), 3, 'the stored progress plays on');
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), LEGACY_KEY), null, 'the old key is gone');
      const values = await storedValues(page);
      assert.equal(JSON.parse(values.LevelData.s).currentLevel, 3);
      assert.deepEqual(values.Inventory_Coin, {i: 250}, 'no second first-install grant');
      await page.reload();
      assert.equal(await startedLevel(page), 3, 'read from IndexedDB after the move');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

// Hides the page as the browser does when the player leaves it (the game pauses and saves).
const hide = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
});

// The text of the game scene's unsaved notice, or null when it is not shown.
const unsavedNotice = (page) => page.evaluate(() => {
  const point = window.tumblix.tumblixObjectPoint('UnsavedNotice');
  return point === null ? null : window.tumblix.tumblixStore().problem;
});

describe('a closed page', () => {
  test('keeps the board of a level under way (the close\'s save is committed)', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const {page, cdp} = await phonePage(context);
      await page.addInitScript(([key, text]) => {
        if (location.search.includes('legacy')) localStorage.setItem(key, text);
      }, [LEGACY_KEY, documentAt(3)]);
      await page.goto(base + '?legacy');
      assert.equal(await startedLevel(page), 3);
      await page.waitForTimeout(1200);
      // One legal move: from the first tube with balls to the first other one with room.
      const level = LEVELS.find((l) => l.Id === 3);
      const tubes = Array.from({length: level.TubeCount}, (_, i) => level.BallList[i] ?? []);
      const from = tubes.findIndex((t) => t.length > 0);
      const to = tubes.findIndex((t, i) => i !== from && t.length < 4);
      await touchDrag(page, cdp, from + 1, to + 1);
      await page.waitForTimeout(400);
      await page.close({runBeforeUnload: true});
      const other = await context.newPage();
      await other.goto(base + 'no-such-page');
      const values = await storedValues(other);
      assert.ok(values?.ResumeBoard, 'the board under way is stored');
      assert.equal(JSON.parse(values.ResumeBoard.s).moveCount, 1);
    } finally {
      await context.close();
    }
  });
});

describe('a browser that refuses storage', () => {
  // Problems as WebStore.js numbers them: 1 blocked, 2 full.
  const cases = [
    {name: 'storage blocked (IndexedDB refused)', problem: 1, atStart: true,
      setUp: (page) => page.addInitScript(() => {
        IDBFactory.prototype.open = function () {
          throw new DOMException('access to the Indexed Database API is denied in this context.', 'SecurityError');
        };
      })},
    {name: 'storage full from the start', problem: 2, atStart: true,
      setUp: (page, cdp, origin) => cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1})},
    // A quota lowered under an open connection is not applied to it, so the full disk during
    // play is the browser's refusal of the write itself.
    {name: 'storage full during play', problem: 2, atStart: false,
      setUp: (page) => page.addInitScript(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.tumblixTestFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          return put.apply(this, args);
        };
      }),
      duringPlay: (page) => page.evaluate(() => { window.tumblixTestFull = true; })},
  ];
  for (const row of cases) {
    test(`${row.name}: the notice shows, play goes on from memory`, async () => {
      const context = await browser.newContext(PHONE);
      try {
        const {page, errors, cdp} = await phonePage(context);
        const origin = new URL(base).origin;
        if (row.setUp) await row.setUp(page, cdp, origin);
        await page.goto(base);
        assert.equal(await startedLevel(page), 1);
        await page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
        if (row.atStart) {
          assert.equal(await unsavedNotice(page), row.problem, 'the notice shows from the start');
        } else {
          assert.equal(await unsavedNotice(page), null, 'no notice while the store saves');
          await row.duringPlay(page, cdp, origin);
        }
        await winLevel1(page, cdp);
        await page.waitForFunction(() => window.tumblix.tumblixObjectPoint('NextButton') !== null, null, {timeout: 10000});
        assert.equal(await unsavedNotice(page), row.problem, 'the notice shows with the pop-up');
        if (!row.atStart) {
          // The picture once the pop-up has grown to its full size (its button stops growing).
          let last = '';
          for (let i = 0; i < 50; i++) {
            const size = JSON.stringify(await page.evaluate(() => window.tumblix.tumblixDrawnSizes('NextButton')));
            if (size === last) break;
            last = size;
            await page.waitForTimeout(100);
          }
          await page.screenshot({path: join(SHOTS, 'phone-unsaved.png'), scale: 'css'});
        }
        // The store says why once; the win's result says it is not saved (never "saved").
        assert.ok(errors.some((e) => /IndexedDB cannot be written/.test(e)) &&
                  errors.every((e) => /IndexedDB cannot be written|is not saved yet/.test(e)),
          `the console says why: ${JSON.stringify(errors)}`);
        await page.reload();
        assert.equal(await startedLevel(page), 1, 'nothing was saved: the reload starts on level 1');
      } finally {
        await context.close();
      }
    });
  }
});

describe('a clear of the site\'s data while the game is open', () => {
  test('is not written back: the next start is a clean one', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const {page, cdp} = await phonePage(context);
      // Seeded only for the address that asks for it (a clear also empties the session storage).
      await page.addInitScript(([key, text]) => {
        if (location.search.includes('legacy')) localStorage.setItem(key, text);
      }, [LEGACY_KEY, documentAt(3, 250)]);
      await page.goto(base + '?legacy');
      assert.equal(await startedLevel(page), 3);
      await page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      await cdp.send('Storage.clearDataForOrigin', {origin: new URL(base).origin, storageTypes: 'all'});
      await page.waitForFunction(() => window.tumblix.tumblixStore().problem === 3, null, {timeout: 5000});
      // The game's next frame shows it (a still page runs one as soon as the store says so).
      await page.waitForFunction(() => window.tumblix.tumblixObjectPoint('UnsavedNotice') !== null,
        null, {timeout: 5000});
      assert.equal(await unsavedNotice(page), 3, 'the notice says the data was cleared');
      const issued = await page.evaluate(() => window.tumblix.tumblixStore().issued);
      await hide(page);
      assert.equal(await page.evaluate(() => window.tumblix.tumblixStore().issued), issued, 'the hidden page writes nothing');
      assert.equal(await storedValues(page), null, 'nothing is stored');
      await page.goto(base);
      assert.equal(await startedLevel(page), 1, 'a clean start');
      await page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      assert.deepEqual((await storedValues(page)).Inventory_Coin, {i: 100}, 'with the first-install grant');
    } finally {
      await context.close();
    }
  });
});

// The page's own notice while another tab has the game: its kind ('waiting', 'taking', 'moved')
// or null.
const otherTabNotice = (page) => page.evaluate(() => document.getElementById('tumblix-other-tab')?.dataset.kind ?? null);
const storeState = (page) => page.evaluate(() => window.tumblix.tumblixStore());
const analyticsLines = async (page) => (await trace(page)).filter((l) => l.type === 'analytics');

describe('two tabs', () => {
  test('the second waits; "Play here" takes over after the first has saved and stopped', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const a = await phonePage(context);
      await a.page.goto(base);
      assert.equal(await startedLevel(a.page), 1);
      const b = await phonePage(context);
      await b.page.goto(base);
      await b.page.waitForFunction(() => document.getElementById('tumblix-other-tab') !== null);
      assert.equal(await otherTabNotice(b.page), 'waiting');
      assert.match(await b.page.textContent('#tumblix-other-tab'), /Tumblix is open in another tab\./);
      await b.page.screenshot({path: join(SHOTS, 'phone-other-tab.png'), scale: 'css'});
      await b.page.waitForTimeout(300);
      assert.deepEqual(await analyticsLines(b.page), [], 'the waiting tab runs no game');

      // The first tab wins level 1 while the second waits (a tab in the background gets no
      // animation frames: the player looks at the first one).
      await a.page.bringToFront();
      await winLevel1(a.page, a.cdp);
      await a.page.waitForFunction(() => window.tumblix.tumblixObjectPoint('NextButton') !== null, null, {timeout: 10000});
      assert.equal(await storedLevel(a.page), 2);

      await b.page.bringToFront();
      await b.page.tap('#tumblix-play-here');
      assert.equal(await startedLevel(b.page), 2, 'the second tab plays on from the first one\'s win');
      assert.equal(await otherTabNotice(b.page), null);
      assert.equal(await otherTabNotice(a.page), 'moved');
      const stopped = await storeState(a.page);
      assert.equal(stopped.stopped, true);
      // The stopped tab, hidden, writes nothing; the stored progress stays.
      await hide(a.page);
      assert.equal((await storeState(a.page)).issued, stopped.issued, 'the stopped tab sends no write');
      assert.equal(await storedLevel(b.page), 2);

      // And back: the first tab's "Play here" takes the game from the second one.
      await a.page.bringToFront();
      await Promise.all([a.page.waitForEvent('load'), a.page.tap('#tumblix-play-here')]);
      assert.equal(await startedLevel(a.page), 2);
      await b.page.waitForFunction(() => document.getElementById('tumblix-other-tab')?.dataset.kind === 'moved');
      assert.equal(await storedLevel(a.page), 2);
      assert.deepEqual(a.errors, []);
      assert.deepEqual(b.errors, []);
    } finally {
      await context.close();
    }
  });

  test('a frozen tab has the game taken from it and never lowers the stored progress', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const a = await phonePage(context);
      await a.page.goto(base);
      assert.equal(await startedLevel(a.page), 1);
      await a.page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      const b = await phonePage(context);
      await b.page.goto(base);
      await b.page.waitForFunction(() => document.getElementById('tumblix-other-tab') !== null);
      // The browser freezes the first tab (a background tab on a phone): it cannot answer.
      await a.cdp.send('Page.setWebLifecycleState', {state: 'frozen'});
      await b.page.bringToFront();
      await b.page.tap('#tumblix-play-here');
      assert.equal(await startedLevel(b.page, 15000), 1, 'the lock was taken from the frozen tab');
      await winLevel1(b.page, b.cdp);
      await b.page.waitForFunction(() => window.tumblix.tumblixObjectPoint('NextButton') !== null, null, {timeout: 10000});
      assert.equal(await storedLevel(b.page), 2);

      // The first tab wakes on level 1, learns it lost the game, and its save goes nowhere.
      await a.cdp.send('Page.setWebLifecycleState', {state: 'active'});
      await a.page.bringToFront();
      await a.page.waitForFunction(() => document.getElementById('tumblix-other-tab')?.dataset.kind === 'moved');
      await hide(a.page);
      await a.page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      assert.equal((await storeState(a.page)).problem, 4);
      assert.equal(await storedLevel(b.page), 2, 'the stored progress did not go down');
      await b.page.reload();
      assert.equal(await startedLevel(b.page), 2);
    } finally {
      await context.close();
    }
  });

  test('without Web Locks both tabs play, and the stale one\'s save never lowers the stored progress', async () => {
    const context = await browser.newContext(PHONE);
    try {
      await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined}));
      const a = await phonePage(context);
      await a.page.goto(base);
      assert.equal(await startedLevel(a.page), 1);
      await a.page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      const b = await phonePage(context);
      await b.page.goto(base);
      assert.equal(await startedLevel(b.page), 1, 'the second tab plays at once');
      await b.page.bringToFront();
      await winLevel1(b.page, b.cdp);
      await b.page.waitForFunction(() => window.tumblix.tumblixObjectPoint('NextButton') !== null, null, {timeout: 10000});
      assert.equal(await storedLevel(b.page), 2);

      // The first tab, still on level 1, is hidden: its save is sent, lands in its own record,
      // and the tab learns that the other one is the writer.
      await a.page.bringToFront();
      const before = (await storeState(a.page)).issued;
      await hide(a.page);
      await a.page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
      assert.ok((await storeState(a.page)).issued > before, 'the stale tab did send its save');
      assert.equal(await storedLevel(a.page), 2, 'the stored progress did not go down');
      assert.equal((await storeState(a.page)).problem, 4);
      assert.equal(await otherTabNotice(a.page), 'moved');
      await b.page.reload();
      assert.equal(await startedLevel(b.page), 2);
    } finally {
      await context.close();
    }
  });
});

describe('the share', () => {
  // What the browser does with the share text, and what the page must then say and grant.
  // message: the floating message shown (copied, failed, none); achieved: the share
  // achievement (task 4).
  const SHARE_MESSAGE = 'The most challenging and fun game of 2020!';
  const cases = [
    {name: 'the clipboard takes the text', permissions: ['clipboard-read', 'clipboard-write'],
      message: 'ShareCopiedMessage', achieved: true, copied: true},
    {name: 'the clipboard refuses it',
      init: () => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
      },
      message: 'ShareFailedMessage', achieved: false},
    {name: 'the share sheet shares it',
      init: () => {
        window.tumblixShared = [];
        navigator.share = (data) => { window.tumblixShared.push(data); return Promise.resolve(); };
      },
      message: null, achieved: true, sheet: true},
    {name: 'the share sheet is closed without sharing',
      init: () => {
        window.tumblixShared = [];
        navigator.share = (data) => { window.tumblixShared.push(data); return Promise.reject(new DOMException('Share canceled', 'AbortError')); };
      },
      message: null, achieved: false, sheet: true},
  ];
  const tapOn = async (page, name) => {
    const p = await page.waitForFunction((n) => window.tumblix.tumblixObjectPoint(n), name, {timeout: 5000});
    const {x, y} = await p.jsonValue();
    await page.touchscreen.tap(x, y);
  };
  for (const row of cases) {
    test(`follows the browser's answer: ${row.name}`, async () => {
      const context = await browser.newContext(PHONE);
      try {
        if (row.permissions) await context.grantPermissions(row.permissions, {origin: new URL(base).origin});
        const {page} = await phonePage(context);
        if (row.init) await page.addInitScript(row.init);
        await page.goto(base);
        await startedLevel(page);
        await page.waitForTimeout(800);
        await tapOn(page, 'SettingsButton');
        await page.waitForTimeout(600); // the pop-up's opening
        await tapOn(page, 'ShareButton');
        await page.waitForTimeout(600);
        const shown = await page.evaluate(() => ['ShareCopiedMessage', 'ShareFailedMessage']
          .filter((n) => window.tumblix.tumblixObjectPoint(n) !== null));
        assert.deepEqual(shown, row.message ? [row.message] : [], 'the floating message');
        if (row.copied) {
          assert.match(await page.evaluate(() => navigator.clipboard.readText()), new RegExp(SHARE_MESSAGE));
        }
        if (row.sheet) {
          const shared = await page.evaluate(() => window.tumblixShared);
          assert.equal(shared.length, 1, 'the share sheet was asked once');
          assert.match(shared[0].text, new RegExp(SHARE_MESSAGE));
        }
        await hide(page);
        await page.waitForFunction(() => window.tumblix.tumblixStore().pending === 0);
        const tasks = JSON.parse((await storedValues(page)).AchievementData.s);
        const shareTask = tasks.find((t) => t.taskId === 4);
        assert.equal(Boolean(shareTask?.isCompleted), row.achieved, `the share achievement: ${JSON.stringify(shareTask)}`);
      } finally {
        await context.close();
      }
    });
  }
});
