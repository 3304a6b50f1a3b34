// What the browser tests of the page shell share: the deploy folder on a local server, Debian's
// chromium through playwright-core, a phone context, the page's trace and real touch input.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../scripts/web-serve.mjs';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = join(ROOT, 'build', 'web', 'site');
export const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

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
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=document-user-activation-required', ...extraArgs],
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
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return {context, page, errors};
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
export const levelWon = (n) => (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
  l.call === 'progression' && l.name === 'Complete' && l.params?.progression01 === String(n);

export const objectPoint = (page, name) => page.evaluate((n) => window.tumblix.tumblixObjectPoint(n), name);

// A real touch drag through the DevTools protocol from tube `from` to tube `to`.
export async function touchDrag(page, cdp, from, to) {
  const a = await objectPoint(page, `Tube_${from}`);
  const b = await objectPoint(page, `Tube_${to}`);
  assert.ok(a && b, `tubes ${from} and ${to} are on the page`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: a.x, y: a.y}]});
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(20);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove',
      touchPoints: [{x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps}]});
  }
  await page.waitForTimeout(20);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Level 1 won by its solution (1 -> 3, 2 -> 1, 3 -> 2) in real touch drags.
export async function winLevel1(page, cdp) {
  await page.waitForTimeout(1200); // the balls' entrance
  for (const [from, to] of [[1, 3], [2, 1], [3, 2]]) {
    await touchDrag(page, cdp, from, to);
    await page.waitForTimeout(500);
  }
  return waitForTrace(page, levelWon(1));
}
