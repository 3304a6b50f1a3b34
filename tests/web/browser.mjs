// What the browser tests share: the deploy folder on a local server, Debian's chromium through
// playwright-core, the phone's shape, the page's trace, real touch drags, and the store as
// IndexedDB holds it.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../scripts/web-serve.mjs';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = join(ROOT, 'build', 'web', 'site');

export const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// What WebStore.js keeps: the database, its object store, the writer record and the prefix of
// each tab's own copy of the document.
export const DB = {name: 'tumblix', store: 'prefs', writer: 'tumblix.writer', doc: 'tumblix.prefs'};
export const LEGACY_KEY = 'tumblix.prefs';
// Level 1's solution, as drags from tube to tube.
export const LEVEL1_SOLUTION = [[1, 3], [2, 1], [3, 2]];
// Browser flags of every launch: no GPU, nothing that reaches outside this machine.
export const CHROMIUM_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

export function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs it)');
}

// Chromium as a phone has it: sound only after a gesture (the autoplay rule).
export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    headless: true,
    // The sandbox needs a normal user; as root playwright passes --no-sandbox itself.
    chromiumSandbox: process.getuid?.() !== 0,
    // playwright turns the autoplay rule off by default; the page must live with it.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    // Each launch runs on a fresh temporary profile; nothing reaches outside this machine.
    args: [...CHROMIUM_ARGS, '--autoplay-policy=document-user-activation-required', ...extraArgs],
  });
}

// The deploy folder served on a free port of this machine: {server, base}.
export async function serveSite(root = SITE) {
  const server = await serve(root, 0);
  return {server, base: `http://localhost:${server.address().port}/`};
}

// A page in a new context of `device`, with its console errors and page errors collected.
export async function openPage(browser, device = PHONE, options = {}) {
  const context = await browser.newContext({...device, ...options});
  const page = await context.newPage();
  return {context, page, errors: collectErrors(page)};
}

// Console errors and page errors of `page`, collected from now on.
export function collectErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

export const trace = (page) => page.evaluate(() => (window.tumblixTrace || []).map((l) => JSON.parse(l)));

export async function waitForTrace(page, predicate, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const lines = await trace(page);
    const hit = lines.find(predicate);
    if (hit) return hit;
    if (Date.now() > deadline) throw new Error('trace line not seen; trace:\n' + lines.map((l) => JSON.stringify(l)).join('\n'));
    await page.waitForTimeout(50);
  }
}

export const levelStarted = (n) => (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' && l.name === `LevelStarted_${n}`;
// The win of level `n` (of any level when none is given).
export const levelWon = (n) => (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
  l.call === 'progression' && l.name === 'Complete' && (n === undefined || l.params?.progression01 === String(n));

export const objectPoint = (page, name) => page.evaluate((n) => window.tumblix.tumblixObjectPoint(n), name);

// The level the page started on (its first LevelStarted_N), waited for.
export async function startedLevel(page, timeout = 15000) {
  const line = await waitForTrace(page, (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
    /^LevelStarted_\d+$/.test(l.name ?? ''), timeout);
  return Number(line.name.slice('LevelStarted_'.length));
}

// A real touch drag through the DevTools protocol from one tube to another, at the tubes'
// positions as the page reports them.
export async function touchDrag(page, cdp, from, to) {
  const a = await objectPoint(page, `Tube_${from}`);
  const b = await objectPoint(page, `Tube_${to}`);
  assert.ok(a && b, `tubes ${from} and ${to} are on the page`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: a.x, y: a.y}]});
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove',
      touchPoints: [{x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps}]});
  }
  await page.waitForTimeout(16);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// A real tap through the DevTools protocol at the position of the topmost active object named
// `name`, as the page reports it.
export async function touchTap(page, cdp, name) {
  const p = await objectPoint(page, name);
  assert.ok(p, `${name} is on the page`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
  await page.waitForTimeout(40);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Wins level 1 by touch (the page shows it, its balls have come in); returns when the game has
// declared the win.
export async function winLevel1(page, cdp) {
  await page.waitForTimeout(1200); // the balls' entrance
  for (const [from, to] of LEVEL1_SOLUTION) {
    await touchDrag(page, cdp, from, to);
    await page.waitForTimeout(350);
  }
  return waitForTrace(page, levelWon(1));
}

// The store's current document as IndexedDB holds it (the writer's own record), or null. Reads
// in `page` without ever creating the database.
export function storedDocument(page) {
  return page.evaluate((db) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db.name);
    open.onupgradeneeded = () => open.transaction.abort(); // no database yet: leave none
    open.onerror = (e) => { e.preventDefault(); resolve(null); };
    open.onsuccess = () => {
      const conn = open.result;
      if (!conn.objectStoreNames.contains(db.store)) { conn.close(); resolve(null); return; }
      const store = conn.transaction(db.store, 'readonly').objectStore(db.store);
      const writer = store.get(db.writer);
      writer.onsuccess = () => {
        if (!writer.result) { conn.close(); resolve(null); return; }
        const doc = store.get(`${db.doc}:${writer.result.current}`);
        doc.onsuccess = () => { conn.close(); resolve(doc.result ?? null); };
      };
      writer.onerror = () => reject(writer.error);
    };
  }), DB);
}

// Every key of the store's database (null when there is no database).
export function storedKeys(page) {
  return page.evaluate((db) => new Promise((resolve) => {
    const open = indexedDB.open(db.name);
    open.onupgradeneeded = () => open.transaction.abort();
    open.onerror = (e) => { e.preventDefault(); resolve(null); };
    open.onsuccess = () => {
      const conn = open.result;
      if (!conn.objectStoreNames.contains(db.store)) { conn.close(); resolve([]); return; }
      const keys = conn.transaction(db.store, 'readonly').objectStore(db.store).getAllKeys();
      keys.onsuccess = () => { conn.close(); resolve(keys.result.map(String)); };
    };
  }), DB);
}

// The record `key` of the store's database, or null.
export function storedRecord(page, key) {
  return page.evaluate(([db, k]) => new Promise((resolve) => {
    const open = indexedDB.open(db.name);
    open.onupgradeneeded = () => open.transaction.abort();
    open.onerror = (e) => { e.preventDefault(); resolve(null); };
    open.onsuccess = () => {
      const conn = open.result;
      const get = conn.transaction(db.store, 'readonly').objectStore(db.store).get(k);
      get.onsuccess = () => { conn.close(); resolve(get.result ?? null); };
    };
  }), [DB, key]);
}

// The stored values of the document (`values` of its JSON), or null.
export async function storedValues(page) {
  const doc = await storedDocument(page);
  return doc === null ? null : JSON.parse(doc).values;
}

// The stored level progress (LevelData.currentLevel), or null when nothing is stored.
export async function storedLevel(page) {
  const values = await storedValues(page);
  return values?.LevelData ? JSON.parse(values.LevelData.s).currentLevel : null;
}

// A store document of the page's format with the player on `level` and `coins` coins.
export function documentAt(level, coins = 100) {
  return JSON.stringify({version: 1, values: {
    LevelData: {s: JSON.stringify({currentLevel: level, levelDict: {}})},
    Inventory_Coin: {i: coins},
  }});
}

// Emulates a phone on a page of a browser that was not launched by playwright (the persistent
// profile of a browser this test started itself).
export async function emulatePhone(cdp) {
  await cdp.send('Emulation.setDeviceMetricsOverride', {width: PHONE.viewport.width, height: PHONE.viewport.height,
    deviceScaleFactor: PHONE.deviceScaleFactor, mobile: true});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
}
