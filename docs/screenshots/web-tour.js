// Takes the page's pictures on phones of three portrait shapes, played by touches on the
// canvas as a player does, where the page's test hook says the buttons are: 390 x 844 at
// device scale 3 with a notch and a home bar (the safe area emulated: 47 px above, 34 below)
// the intro, the main screen, a 6/45 draw and its result, as
// docs/screenshots/web-<screen>-<lang>.png; 360 x 800 at 3 and 412 x 915 at 2.625 (phones
// without a notch, in a browser tab) the main screen and the result, as
// web-<screen>-<width>x<height>-<lang>.png; and the phone held sideways, web-turn-<lang>.png.
// The pictures keep 1.5 pixels per CSS pixel (a phone's are 2.6 to 3): sharp enough to read,
// a third of the size. LOTTO_TOUR_SCREENS=all takes every screen on every shape (to look at,
// not for the docs).
//   node docs/screenshots/web-tour.js http://127.0.0.1:8080 ko|en OUT_DIR
// Needs puppeteer-core (npm, tests/web/node_modules) and Debian's chromium; serve the test
// site first (node platform/web/serve.js build-web/test-site).
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const everyScreen = ['intro', 'main', 'draw', 'result'];
const shapes = [
  {name: '', width: 390, height: 844, scale: 3, insets: {top: 47, bottom: 34}, screens: everyScreen},
  {name: '360x800-', width: 360, height: 800, scale: 3, insets: {}, screens: ['main', 'result']},
  {name: '412x915-', width: 412, height: 915, scale: 2.625, insets: {}, screens: ['main', 'result']},
];
const pixelsPerCssPixel = 1.5;

(async () => {
  const [base, lang, out] = process.argv.slice(2);
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  async function open(viewport, insets) {
    const page = await browser.newPage();
    await page.setViewport({deviceScaleFactor: 3, ...viewport, isMobile: true, hasTouch: true});
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
    page.on('console', (m) => { if (!m.text().startsWith('[')) console.log('console.' + m.type() + ': ' + m.text()); });
    page.on('pageerror', (e) => console.log('pageerror: ' + e.message));
    await page.goto(`${base}/index.html?lang=${lang}&seed=4`, {waitUntil: 'load'});
    await page.waitForFunction(() => window.lottoTestHook?.ready === true, {timeout: 60000});
    return page;
  }
  const query = (page, q) => page.evaluate((q) => { try { return lottoTestHook.query(q); } catch (e) { return '!' + e.message; } }, q);
  const until = async (page, q, value, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end && (await query(page, q)) !== value) await sleep(100);
  };
  const tap = async (page, selector, button) => {
    await until(page, `hit ${selector}`, button, 30);
    const r = await page.evaluate((s) => lottoTestHook.rect(s), selector);
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  };

  const keep = (page, file, viewport) => page.screenshot({path: `${out}/${file}`,
    clip: {x: 0, y: 0, width: viewport.width, height: viewport.height, scale: pixelsPerCssPixel / viewport.deviceScaleFactor}});

  for (const shape of shapes) {
    const viewport = {width: shape.width, height: shape.height, deviceScaleFactor: shape.scale};
    const page = await open(viewport, shape.insets);
    const screens = process.env.LOTTO_TOUR_SCREENS === 'all' ? everyScreen : shape.screens;
    const shot = async (screen) => {
      if (screens.includes(screen)) await keep(page, `web-${screen}-${shape.name}${lang}.png`, viewport);
    };
    await until(page, 'active startUp.startUpUI', 'false', 30);
    await sleep(500);
    await shot('intro');
    await tap(page, 'Button_intro.OnClickEnter', 'IntroStartButton');
    await until(page, 'active IntroUI', 'false', 10);
    await sleep(1500);
    await shot('main');
    await tap(page, 'ModeSelect.SetMode(sel6in45)', 'Mode645Button');
    await until(page, 'value BallManager.CurrentCount', '45', 30);
    await tap(page, 'StartButton.OnClickStart', 'StartButton');
    await sleep(4000);
    await shot('draw');
    await until(page, 'active FinalResultUI', 'true', 240);
    await sleep(1500);
    await shot('result');
    await page.close();
  }
  const sideways = {width: 844, height: 390, deviceScaleFactor: 3};
  const page = await open(sideways, {left: 47, right: 47, bottom: 21});
  await until(page, 'active TurnUprightUI', 'true', 30);
  await sleep(500);
  await keep(page, `web-turn-${lang}.png`, sideways);
  await browser.close();
})();
