// How long the browser's first frames of a level take: the web version opened straight into a
// level in Debian's headless Chromium (software GL), each animation frame's length recorded
// from the page's start. Prints, per level, the frames over 50 ms and the longest frame after
// the level's first one. Uses the browser test's packages:
//
//   bash scripts/web-build.sh && (cd tests/web && npm ci)
//   NODE_PATH=tests/web/node_modules node bench/web/first-frames.js build/web build/release/skewpoise-boot-endpoint
'use strict';
const { chromium } = require('playwright-core');
const { startEndpoint, summary } = require('../../tests/web/page');

const [webDir, endpointBinary] = process.argv.slice(2);
if (!webDir || !endpointBinary) {
  console.error('usage: node first-frames.js <web build dir> <endpoint server binary>');
  process.exit(2);
}
const kLevels = ['?game=1&level=2', '?game=2&level=38', '?game=3&level=20'];
const kTimeout = 60000;

async function measure(browser, origin, query) {
  const context = await browser.newContext({
    viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const page = await context.newPage();
  // Every animation frame's start, and the game's frame count when the page's own frame ran:
  // the hook is installed before the game's, so it runs first in each frame.
  await page.addInitScript(() => {
    window.skewTicks = [];
    const tick = (t) => {
      const frames = typeof Module !== 'undefined' && Module.calledRun ? 1 : 0;
      window.skewTicks.push([t, frames]);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(origin + '/' + query);
  const start = Date.now();
  for (;;) {
    const s = await summary(page);
    if (s.scene === 'In Game' && s.frames > 0 && s.blocks) break;
    if (Date.now() - start > kTimeout) throw new Error('the level never showed: ' + JSON.stringify(s).slice(0, 300));
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(3000);
  const ticks = await page.evaluate(() => window.skewTicks);
  await context.close();
  // From the first frame the game ran (its module running), the length of each frame.
  const first = ticks.findIndex(([, running]) => running);
  const lengths = [];
  for (let i = Math.max(first, 1); i < ticks.length; i++) lengths.push(ticks[i][0] - ticks[i - 1][0]);
  return lengths;
}

async function main() {
  const { server, origin } = await startEndpoint(endpointBinary, webDir);
  const browser = await chromium.launch({
    executablePath: process.env.SKEW_CHROMIUM || '/usr/bin/chromium', args: ['--disable-gpu', '--no-first-run'] });
  try {
    for (const query of kLevels) {
      const lengths = await measure(browser, origin, query);
      const first = lengths.slice(0, 10).map((ms) => ms.toFixed(0)).join(' ');
      const over = lengths.filter((ms) => ms > 50).length;
      const longest = Math.max(...lengths.slice(1));
      console.log(`${query}: first frames ${first} ms; ${over} of ${lengths.length} over 50 ms; ` +
        `longest after the first ${longest.toFixed(0)} ms`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
