// The web version in Debian's headless Chromium on a phone-sized touch screen: the page passes the boot
// gate of the bundled endpoint server; held upright the phone is asked to turn, turned on its side the
// game fills the screen with finger-sized bar buttons; a level of our own is played by touch to a
// perfect balance, the page is left (which saves the progress) and reloaded, and the best score is
// still there. The page may log no console errors on the way.
//
//   node browser-test.js <web build dir> <endpoint server binary>
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const { chromium } = require('playwright-core');

const [webDir, endpointBinary] = process.argv.slice(2);
if (!webDir || !endpointBinary) {
  console.error('usage: node browser-test.js <web build dir> <endpoint server binary>');
  process.exit(2);
}

// A platform, a box resting on it, a box beside it that falls off (2 points), and one shape waiting.
const kLevel = '20 0 0 1001 0 28 0 8 200 20 0 1 3 6 0 1 14 6 0 1 -5 -10 0 1000 1.5';
const kTimeout = 60000;

function fail(message) {
  throw new Error(message);
}

function startEndpoint() {
  return new Promise((resolve, reject) => {
    const server = spawn(endpointBinary, ['--port', '0', '--serve', path.resolve(webDir)]);
    let output = '';
    server.stdout.on('data', (data) => {
      output += data;
      const match = output.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (match) resolve({ server, origin: match[1] });
    });
    server.on('exit', (code) => reject(new Error('endpoint server ended with ' + code + ': ' + output)));
  });
}

async function summary(page) {
  const text = await page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('skewpoise_summary', 'string', [], []) : '{}');
  return JSON.parse(text);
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

async function dragByTouch(page, cdp, from, to, steps) {
  const start = await toPage(page, from.x, from.y);
  const end = await toPage(page, to.x, to.y);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: start.x, y: start.y, id: 1 }] });
  await page.waitForTimeout(150);
  for (let i = 1; i <= steps; i++) {
    const x = start.x + ((end.x - start.x) * i) / steps;
    const y = start.y + ((end.y - start.y) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(150);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function main() {
  const { server, origin } = await startEndpoint();
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  const browser = await chromium.launch({ executablePath: process.env.SKEW_CHROMIUM || '/usr/bin/chromium', args });
  const errors = [];
  try {
    const context = await browser.newContext({
      viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    const page = await context.newPage();
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.message));
    const url = origin + '/?game=1&leveltext=' + encodeURIComponent(kLevel);
    const started = Date.now();
    await page.goto(url);

    // The boot gate asks the page's own origin, then the level is played past the title.
    let state = await waitFor(page, 'the level', (s) => s.scene === 'In Game' && s.frames > 0 && s.blocks);
    console.log('first frame of the level after ' + (Date.now() - started) + ' ms');
    if (state.screen !== '') fail('a screen lies over the level: ' + state.screen);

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

    // Let the box beside the platform fall off.
    state = await waitFor(page, 'the falling box to score', (s) => s.points === 2);
    const waiting = state.blocks.find((block) => block.bodyType === 'kinematic');
    if (!waiting) fail('no shape waits in the container: ' + JSON.stringify(state.blocks));

    const cdp = await context.newCDPSession(page);
    await dragByTouch(page, cdp, { x: waiting.x, y: waiting.y }, { x: -1.1, y: -0.6 }, 12);
    state = await waitFor(page, 'the shape to be placed', (s) => s.blocks.every((block) => block.bodyType !== 'kinematic'));
    state = await waitFor(page, 'a perfect balance', (s) => s.levelMode === 'Completed');
    if (state.perfectStrike) fail('the level ended with a strike, not a balance');
    if (state.pointsBest !== 2) fail('best score ' + state.pointsBest + ', expected 2');
    console.log('perfect balance with ' + state.points + ' points');

    // Leaving the page pauses the game, which saves the progress to the browser's storage.
    const saved = await page.evaluate(() => Module.skewSyncs);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await page.waitForFunction((before) => Module.skewSyncs > before && !Module.skewSyncing, saved, { timeout: kTimeout });

    await page.reload();
    state = await waitFor(page, 'the level after the reload', (s) => s.scene === 'In Game' && s.frames > 0 && s.blocks);
    if (state.pointsBest !== 2) fail('after the reload the best score is ' + state.pointsBest + ', expected 2');
    if (state.pointsTotal !== 2) fail('after the reload the total is ' + state.pointsTotal + ', expected 2');
    console.log('the best score survived the reload');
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
