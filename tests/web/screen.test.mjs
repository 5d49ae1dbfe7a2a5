// The played page fills a phone's screen, whatever its portrait shape: at 390 x 844 CSS pixels
// with a notch and a home bar (the safe area emulated), the canvas covers the whole viewport,
// its first and last rows are the game's sky (no bars), the banner hangs from the safe area's
// top and the bottom row of buttons stands on its bottom, and real touches on the top band and
// the bottom rows reach their buttons. Held sideways, the phone shows the "turn your phone"
// screen in the player's language and no tap reaches the game under it; turned upright, it
// plays on. No console error or warning.
//   node tests/web/screen.test.mjs   (after scripts/web.sh --build-only)
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {bounded, hookQuery, hookReady, hookRect, hookUntil, openForTheFile, tap as tapOn, watchPage} from './lib/browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const sideways = {...phone, width: 844, height: 390};
const insets = {top: 47, bottom: 34};

let site;
let browser;
openForTheFile((opened) => ({site, browser} = opened));

async function openPage(viewport, lang) {
  const page = await browser.newPage();
  const problems = watchPage(page);
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
  await bounded(page, 'the page\'s load', page.goto(`${site.url}index.html?lang=${lang}`));
  await hookReady(page);
  return {page, problems};
}

// A finger on the centre of the button a selector names, once a tap there reaches it (the
// button on the screen and at least 9 mm a side); gives the button's rectangle.
async function tap(page, selector, button) {
  await tapOn(page, selector, {button});
  return hookRect(page, selector);
}

// The colours of the screenshot's first and last rows, read in the page from the picture.
async function edgeRows(page) {
  const png = await bounded(page, 'a screenshot', page.screenshot({encoding: 'base64'}));
  return bounded(page, 'reading the screenshot', page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d', {willReadFrequently: true});
    context.drawImage(image, 0, 0);
    const row = (y) => {
      const pixels = context.getImageData(0, y, image.width, 1).data;
      const seen = [];
      for (let x = 0; x < image.width; x += Math.floor(image.width / 8)) {
        seen.push([pixels[4 * x], pixels[4 * x + 1], pixels[4 * x + 2]]);
      }
      return seen;
    };
    return {top: row(0), bottom: row(image.height - 1)};
  }, png));
}

test('a 19.5:9 phone with a notch: the game fills the screen, its rows on the safe area\'s edges, by touch', async () => {
  const {page, problems} = await openPage(phone, 'en');
  await hookUntil(page, 'active startUp.startUpUI', 'false', 20);
  const canvas = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  assert.deepEqual(canvas, [0, 0, phone.width, phone.height]);
  // The sky (a dark violet, blue above red) to the very edges, not the near-black bars.
  const rows = await edgeRows(page);
  for (const [r, g, b] of [...rows.top, ...rows.bottom]) {
    assert.ok(b > 20 && b > r && r + g + b > 40, `an edge pixel is ${r} ${g} ${b}: a bar`);
  }
  // The banner hangs from the safe area's top, the buttons' last row stands on its bottom
  // (28 layout pixels above it, as in the design), the machine's 720 pixels fill the width.
  const banner = (await hookQuery(page, 'active FirstAdBanner')) === 'true' ? 'FirstAdBanner' : 'SecondAdBanner';
  const top = await hookRect(page, banner);
  assert.ok(Math.abs(top.y - insets.top) < 1, `${banner} at ${top.y}`);
  assert.ok(Math.abs(top.width - phone.width) < 1, `${banner} ${top.width} wide`);
  const scale = phone.width / 720;
  const intro = await tap(page, 'Button_intro.OnClickEnter', 'IntroStartButton');
  assert.ok(intro.y > insets.top);
  await hookUntil(page, 'active IntroUI', 'false', 10);
  const records = await hookRect(page, 'CommonButton8');
  const bottom = phone.height - insets.bottom - 28 * scale;
  assert.ok(Math.abs(records.y + records.height - bottom) < 1,
    `the bottom row ends at ${records.y + records.height}, not ${bottom}`);
  // A bottom row's button, then the top band's: each touch reaches its button.
  await tap(page, 'ModeSelect.SetMode(sel6in45)', 'Mode645Button');
  await hookUntil(page, 'active ModeSelect.mode645', 'true', 10);
  await tap(page, 'ModeSelect.BackToIntro', 'Mode645Back');
  await hookUntil(page, 'active ModeSelect.mode645', 'false', 10);
  await tap(page, 'CommonButton3', 'CommonButton3');
  await hookUntil(page, 'active RecordUI', 'true', 10);
  await tap(page, 'RecordClose', 'RecordClose');
  await hookUntil(page, 'active RecordUI', 'false', 10);
  assert.deepEqual(problems, []);
  await page.close();
});

test('held sideways, a phone asks to be turned upright in the player\'s language; upright, it plays on', async () => {
  const said = {en: 'Turn your phone\nupright to play', ko: '휴대폰을 세로로\n돌려 주세요'};
  for (const lang of ['ko', 'en']) {
    const {page, problems} = await openPage(sideways, lang);
    await hookUntil(page, 'active TurnUprightUI', 'true', 20);
    assert.equal(await hookQuery(page, 'text TurnUprightText'), said[lang]);
    if (lang === 'ko') {  // the words; the rest is the same in either language
      assert.deepEqual(problems, []);
      await page.close();
      continue;
    }
    await hookUntil(page, 'active startUp.startUpUI', 'false', 20);
    // The notice takes the touch where the intro's start is.
    assert.equal(await hookQuery(page, 'hit Button_intro.OnClickEnter'), 'TurnUprightUI');
    const start = await hookRect(page, 'Button_intro.OnClickEnter');
    await bounded(page, 'a touch on the notice', page.touchscreen.tap(start.x + start.width / 2, start.y + start.height / 2));
    await new Promise((done) => setTimeout(done, 500));
    assert.equal(await hookQuery(page, 'active IntroUI'), 'true');
    await bounded(page, 'the turn upright', page.setViewport(phone));
    await hookUntil(page, 'active TurnUprightUI', 'false', 10);
    await tap(page, 'Button_intro.OnClickEnter', 'IntroStartButton');
    await hookUntil(page, 'active IntroUI', 'false', 10);
    assert.deepEqual(problems, []);
    await page.close();
  }
});
