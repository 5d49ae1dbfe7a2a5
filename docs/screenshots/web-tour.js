// Takes the page's pictures at a phone's size (390 x 844 CSS pixels, device scale 3, touch),
// playing by touches on the canvas as a player does: the intro, the main screen, a 6/45 draw
// and its result, as docs/screenshots/web-<screen>-<lang>.png.
//   node docs/screenshots/web-tour.js http://127.0.0.1:8080 ko|en OUT_DIR
// Needs puppeteer-core (npm) on NODE_PATH and Debian's chromium; serve the page first
// (scripts/web.sh). The waits are real time: SwiftShader draws about 9 frames a second here.
const puppeteer = require('puppeteer-core');
(async () => {
  const [base, lang, out] = process.argv.slice(2);
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  page.on('console', (m) => { if (!m.text().startsWith('[')) console.log('console.' + m.type() + ': ' + m.text()); });
  page.on('pageerror', (e) => console.log('pageerror: ' + e.message));
  await page.goto(`${base}/index.html?lang=${lang}&seed=4`, {waitUntil: 'load'});
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // A layout point (720 x 1280) in CSS pixels of the letterboxed canvas.
  const at = async (x, y) => page.evaluate((x, y) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return [r.left + (r.width - 720 * s) / 2 + x * s, r.top + (r.height - 1280 * s) / 2 + y * s];
  }, x, y);
  const tap = async (x, y) => { const [cx, cy] = await at(x, y); await page.touchscreen.tap(cx, cy); };
  const frames = () => page.evaluate(() => Browser.mainLoop.currentFrameNumber);
  const waitFrames = async (n) => { const f = await frames(); while (await frames() < f + n) await sleep(200); };
  // At least `s` seconds of the game's own (unscaled) time: a frame gives it at most 0.1 s,
  // so as many real seconds and ten frames a second, whichever comes later.
  const waitGame = async (s) => { await Promise.all([sleep(s * 1000), waitFrames(Math.ceil(s * 10))]); };
  await waitFrames(10);
  await waitGame(5);              // the start-up logo
  await page.screenshot({path: `${out}/web-intro-${lang}.png`});
  await tap(360, 742);            // the intro's start
  await waitGame(3);
  await page.screenshot({path: `${out}/web-main-${lang}.png`});
  await tap(128, 992);            // 6 / 45 + Lucky
  await waitGame(3);
  await tap(360, 865);            // start the draw
  await waitGame(4);
  await page.screenshot({path: `${out}/web-draw-${lang}.png`});
  await waitGame(19);
  await page.screenshot({path: `${out}/web-result-${lang}.png`});
  await browser.close();
})();
