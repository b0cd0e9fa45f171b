// The web version in Debian's headless Chromium on a phone-sized touch screen: the page passes the boot
// gate of the bundled endpoint server and a level of the first game is played by touch to its end. The
// page is reloaded at once, without losing focus first, and the best score is still there. A second tab
// of the page, opened before the level was won, then saves its own copy of the stores over the
// browser's storage: the best score survives that too. Held upright the phone is asked to turn;
// turned on its side (as the level is played) the game fills the screen with finger-sized bar buttons.
// The page may log no console errors on the way.
//
//   node browser-test.js <web build dir> <endpoint server binary>
'use strict';
const path = require('path');
const { chromium } = require('playwright-core');
const { startEndpoint, summary } = require('./page');

const [webDir, endpointBinary] = process.argv.slice(2);
if (!webDir || !endpointBinary) {
  console.error('usage: node browser-test.js <web build dir> <endpoint server binary>');
  process.exit(2);
}

// The first game's third level, by its stored solution's three drops (the finger's path; a held shape
// hangs below the finger): the drops tip the boards for a perfect strike.
const kLevelQuery = '?game=1&level=2';
const kDrops = [
  { from: { x: -6.1238, y: 3.6875 }, path: [{ x: -2.5, y: 4.1 }, { x: -2.5, y: 3.5 }] },
  { from: { x: -4.7963, y: 3.6875 }, path: [{ x: 2.3, y: 4.1 }, { x: 2.3, y: 3.5 }] },
  { from: { x: -3.1126, y: 3.5 }, path: [{ x: 4.1, y: 4.1 }, { x: 4.1, y: 3.5 }] },
];
const kTimeout = 60000;

function fail(message) {
  throw new Error(message);
}

async function waitFor(page, what, test) {
  const start = Date.now();
  for (;;) {
    const state = await summary(page);
    if (test(state)) return state;
    if (Date.now() - start > kTimeout) fail('timed out waiting for ' + what + '; last state ' + JSON.stringify(state).slice(0, 400));
    await page.waitForTimeout(100);
  }
}

// World units to page pixels: the camera shows 10.24 units of height, centred on the canvas.
async function toPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const perUnit = box.height / 10.24;
  return { x: box.x + box.width / 2 + x * perUnit, y: box.y + box.height / 2 - y * perUnit };
}

// Where a UI element of the game lies on the page, in CSS pixels from the canvas's top left.
async function elementRect(page, name) {
  return JSON.parse(await page.evaluate((n) => Module.ccall('skewpoise_element_rect', 'string', ['string'], [n]), name));
}

async function dragByTouch(page, cdp, from, path, stepsPerLeg) {
  let at = await toPage(page, from.x, from.y);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await page.waitForTimeout(150);
  for (const point of path) {
    const end = await toPage(page, point.x, point.y);
    for (let i = 1; i <= stepsPerLeg; i++) {
      const x = at.x + ((end.x - at.x) * i) / stepsPerLeg;
      const y = at.y + ((end.y - at.y) * i) / stepsPerLeg;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
      await page.waitForTimeout(40);
    }
    at = end;
  }
  await page.waitForTimeout(150);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function openLevel(context, origin, errors) {
  const page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(origin + '/' + kLevelQuery);
  await waitFor(page, 'the level', (s) => s.scene === 'In Game' && s.frames > 0 && s.blocks);
  return page;
}

// Until the page has copied its stores to the browser's storage since `before` syncs.
async function synced(page, before) {
  await page.waitForFunction((n) => Module.skewSyncs > n && !Module.skewSyncing, before, { timeout: kTimeout });
}

async function main() {
  const { server, origin } = await startEndpoint(endpointBinary, webDir);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  const browser = await chromium.launch({ executablePath: process.env.SKEW_CHROMIUM || '/usr/bin/chromium', args });
  const errors = [];
  try {
    const context = await browser.newContext({
      viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    // The second tab first, so that it holds the stores as they were before the level was won.
    const other = await openLevel(context, origin, errors);
    const started = Date.now();
    const page = await openLevel(context, origin, errors);
    console.log('first frame of the level after ' + (Date.now() - started) + ' ms');
    let state = await summary(page);
    if (state.screen !== '') fail('a screen lies over the level: ' + state.screen);
    if (state.pointsBest !== 0) fail('a best score of ' + state.pointsBest + ' before the level was played');

    // Held upright, the phone shows the picture that asks to turn it, over the whole screen.
    const rotate = page.locator('#rotate');
    if (!(await rotate.isVisible())) fail('an upright phone is not asked to turn');
    const cover = await rotate.boundingBox();
    if (cover.width < 412 || cover.height < 915) fail('the turn picture covers ' + JSON.stringify(cover) + ' only');
    await page.screenshot({ path: path.join(webDir, 'browser-test-portrait.png') });

    // On its side, the game fills the screen and the bar's buttons are a finger's size.
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForTimeout(300);
    if (await rotate.isVisible()) fail('the turn picture stays on a phone held sideways');
    const canvasBox = await page.locator('#canvas').boundingBox();
    if (Math.round(canvasBox.width) !== 915 || Math.round(canvasBox.height) !== 412)
      fail('the game does not fill the screen: ' + JSON.stringify(canvasBox));
    await waitFor(page, 'the bar to follow the screen', () => true);
    for (const name of ['Menu', 'ScoreValue', 'InformationToggle']) {
      const start = Date.now();
      let rect = await elementRect(page, name);
      while (!(rect.height >= 40) && Date.now() - start < 5000) {
        await page.waitForTimeout(100);
        rect = await elementRect(page, name);
      }
      if (!(rect.height >= 40)) fail('the bar button ' + name + ' is ' + JSON.stringify(rect) + ' CSS px, under 40 tall');
      if (rect.y + rect.height > 412 + 1 || rect.x < -1 || rect.x + rect.width > 915 + 1)
        fail('the bar button ' + name + ' leaves the screen: ' + JSON.stringify(rect));
    }
    console.log('sideways: the game fills 915 x 412 with bar buttons of ' + (await elementRect(page, 'Menu')).height.toFixed(1) + ' CSS px');

    const before = await page.evaluate(() => Module.skewSyncs);
    const cdp = await context.newCDPSession(page);
    for (const drop of kDrops) {
      await dragByTouch(page, cdp, drop.from, drop.path, 10);
      await page.waitForTimeout(1200);
    }
    state = await waitFor(page, 'the end of the level', (s) => s.levelMode === 'Completed');
    const best = state.pointsBest;
    if (best <= 0) fail('the level ended with no points: ' + JSON.stringify(state).slice(0, 400));
    console.log('level ended with ' + (state.perfectStrike ? 'a perfect strike' : 'a perfect balance') + ', ' +
      best + ' points');

    // Saved when the level ended: a reload, with no loss of focus before it, finds it.
    await synced(page, before);
    await page.reload();
    state = await waitFor(page, 'the level after the reload', (s) => s.scene === 'In Game' && s.frames > 0 && s.blocks);
    if (state.pointsBest !== best) fail('after the reload the best score is ' + state.pointsBest + ', expected ' + best);
    if (state.pointsTotal !== best) fail('after the reload the total is ' + state.pointsTotal + ', expected ' + best);
    console.log('the best score survived a reload straight after the level');

    // The other tab heard of it, and leaving that tab writes its copy without losing it.
    await waitFor(other, 'the other tab to hear of the best score', (s) => s.pointsBest === best);
    const otherBefore = await other.evaluate(() => Module.skewSyncs);
    await other.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
    await synced(other, otherBefore);
    await page.reload();
    state = await waitFor(page, 'the level after the other tab saved', (s) => s.scene === 'In Game' && s.frames > 0 && s.blocks);
    if (state.pointsBest !== best) fail('after the other tab saved the best score is ' + state.pointsBest + ', expected ' + best);
    console.log('the best score survived the other tab saving its copy');
    await page.screenshot({ path: path.join(webDir, 'browser-test.png') });
    if (errors.length) fail('console errors:\n  ' + errors.join('\n  '));
  } finally {
    await browser.close();
    server.kill();
  }
}

main().then(() => console.log('browser test passed'), (error) => {
  console.error('browser test FAILED: ' + error.message);
  process.exit(1);
});
