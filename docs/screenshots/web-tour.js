// Takes the page's pictures on phones of three portrait shapes, 390 CSS pixels wide at device
// scale 3 with touch: 16:9 (390 x 693, no notch), 19.5:9 (390 x 844) and 21:9 (390 x 910), the
// last two with a notch and a home bar (the safe area emulated: 47 px above, 34 below). It
// plays by touches on the canvas as a player does, where the page's test hook says the buttons
// are: on 19.5:9 the intro, the main screen, a 6/45 draw and its result, as
// docs/screenshots/web-<screen>-<lang>.png; on the other two the main screen and the result,
// as web-<screen>-<shape>-<lang>.png; and the phone held sideways, web-turn-<lang>.png.
//   node docs/screenshots/web-tour.js http://127.0.0.1:8080 ko|en OUT_DIR
// Needs puppeteer-core (npm, tests/web/node_modules) and Debian's chromium; serve the page
// first (scripts/web.sh).
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const shapes = [
  {name: '', width: 390, height: 844, insets: {top: 47, bottom: 34}, screens: ['intro', 'main', 'draw', 'result']},
  {name: '16x9-', width: 390, height: 693, insets: {}, screens: ['main', 'result']},
  {name: '21x9-', width: 390, height: 910, insets: {top: 47, bottom: 34}, screens: ['main', 'result']},
];

(async () => {
  const [base, lang, out] = process.argv.slice(2);
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  async function open(viewport, insets) {
    const page = await browser.newPage();
    await page.setViewport({...viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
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

  for (const shape of shapes) {
    const page = await open({width: shape.width, height: shape.height}, shape.insets);
    const shot = async (screen) => {
      if (shape.screens.includes(screen)) await page.screenshot({path: `${out}/web-${screen}-${shape.name}${lang}.png`});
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
  const page = await open({width: 844, height: 390}, {left: 47, right: 47, bottom: 21});
  await until(page, 'active TurnUprightUI', 'true', 30);
  await sleep(500);
  await page.screenshot({path: `${out}/web-turn-${lang}.png`});
  await browser.close();
})();
