// The small controls of the page: on the phone a touch on the settings gear plays the click and
// opens the settings; with the sound off the music switch shows no music; in a desktop browser
// Escape closes the topmost pop-up, as on the desktop game. The next-move hint on the phone: a
// touch on NextMoveButton has the page's solver (run from the main-thread queue, no threads)
// show the first move of a shortest solution, arrows over both tubes, and takes its price from
// the coins; the move made by touch clears the arrows.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, objectPoint, openPage, PHONE, serveSite, touchDrag, touchTap, trace, waitForTrace} from './browser.mjs';

let server;
let browser;
let base;

before(async () => {
  ({server, base} = await serveSite());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const clicks = async (page) => (await trace(page)).filter((l) => l.type === 'audio' && l.clip === 'ButtonClick').length;
// Whether an active object named `name` is on the page now.
const drawn = async (page, name) => (await objectPoint(page, name)) !== null;

test('the gear clicks and opens the settings; with the sound off the music switch is off', async () => {
  const {context, page, errors} = await openPage(browser, PHONE);
  try {
    await page.goto(base);
    await waitForTrace(page, (l) => l.type === 'analytics' && l.name === 'LevelStarted_1');
    await page.waitForTimeout(1200);
    const cdp = await context.newCDPSession(page);
    await touchTap(page, cdp, 'SettingsButton');
    await page.waitForFunction(() => window.tumblix.tumblixObjectPoint('SoundButton') !== null);
    assert.equal(await clicks(page), 1, 'the gear plays the click');
    await page.waitForTimeout(600); // the pop-up's opening
    assert.ok(await drawn(page, 'MusicOn') && !(await drawn(page, 'MusicOff')));
    await touchTap(page, cdp, 'SoundButton');
    await page.waitForTimeout(200);
    assert.equal(await clicks(page), 2, 'the sound switch plays the click before it goes quiet');
    assert.ok(await drawn(page, 'MusicOff') && !(await drawn(page, 'MusicOn')), 'no music is heard');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('in a desktop browser Escape closes the settings pop-up', async () => {
  const {context, page, errors} = await openPage(browser, {viewport: {width: 1280, height: 800}});
  try {
    await page.goto(base);
    await waitForTrace(page, (l) => l.type === 'analytics' && l.name === 'LevelStarted_1');
    await page.waitForTimeout(1200);
    const gear = await objectPoint(page, 'SettingsButton');
    await page.mouse.click(gear.x, gear.y);
    await page.waitForFunction(() => window.tumblix.tumblixObjectPoint('SoundButton') !== null);
    await page.waitForTimeout(600);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.tumblix.tumblixObjectPoint('SoundButton') === null, null, {timeout: 5000});
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const arrowsDrawn = (page) => page.evaluate(() => window.tumblix.tumblixDrawnSizes('Arrow').length);
const nextMoveLines = async (page) => (await trace(page)).filter((l) => l.type === 'nextmove');

test('a touch on the next-move button shows a proven move and spends its coins', async () => {
  const {context, page, errors} = await openPage(browser, PHONE);
  try {
    await page.goto(base);
    await waitForTrace(page, (l) => l.type === 'analytics' && l.name === 'LevelStarted_1');
    await page.waitForTimeout(1200); // the balls' entrance
    const cdp = await context.newCDPSession(page);
    assert.equal(await arrowsDrawn(page), 0, 'no move shown before the touch');

    await touchTap(page, cdp, 'NextMoveButton');
    const shown = await waitForTrace(page, (l) => l.type === 'nextmove' && l.state !== 'thinking');
    // Level 1 of a fresh install: three moves from the start, the first of them proven.
    assert.equal(shown.state, 'proven', JSON.stringify(shown));
    assert.equal(shown.movesLeft, 3);
    assert.ok(shown.from >= 1 && shown.to >= 1 && shown.from !== shown.to, JSON.stringify(shown));
    // Thinking first, then the answer, once.
    assert.deepEqual((await nextMoveLines(page)).map((l) => l.state), ['thinking', 'proven']);
    // The first-install grant of 100, less the price of 10, kept in the trace and the events.
    const coins = await waitForTrace(page, (l) => l.type === 'coins');
    assert.deepEqual([coins.change, coins.reason, coins.balance], [-10, 'next_move', 90]);
    await waitForTrace(page, (l) => l.type === 'analytics' && l.backend === 'GameAnalytics' &&
      l.name === 'Coins_Spent');
    await page.waitForTimeout(200);
    assert.equal(await arrowsDrawn(page), 2, 'an arrow over each of the two tubes');

    // The move made as shown clears the arrows; nothing else was spent.
    await touchDrag(page, cdp, shown.from, shown.to);
    await page.waitForTimeout(400);
    assert.equal(await arrowsDrawn(page), 0, 'the arrows go with the move');
    assert.equal((await trace(page)).filter((l) => l.type === 'coins').length, 1);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
