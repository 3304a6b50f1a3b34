// The small controls of the page: on the phone a touch on the settings gear plays the click and
// opens the settings; with the sound off the music switch shows no music; in a desktop browser
// Escape closes the topmost pop-up, as on the desktop game.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, objectPoint, openPage, PHONE, serveSite, trace, waitForTrace} from './browser.mjs';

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

async function touchTap(page, cdp, name) {
  const p = await objectPoint(page, name);
  assert.ok(p, `${name} is on the page`);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
  await page.waitForTimeout(40);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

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
