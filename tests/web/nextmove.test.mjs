// The next-move hint on the phone: a touch on NextMoveButton has the page's solver (run from the
// main-thread queue, no threads) show the first move of a shortest solution, arrows over both
// tubes, and takes its price from the coins; the move made by touch clears the arrows.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, objectPoint, openPage, PHONE, serveSite, touchDrag, trace, waitForTrace} from './browser.mjs';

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

// A real tap through the DevTools protocol at the object's position as the page reports it.
async function touchTap(page, cdp, name) {
  const p = await objectPoint(page, name);
  assert.ok(p, `${name} is on the page`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
  await page.waitForTimeout(40);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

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
