// The played page (index.html with no script) at a phone's size, by touch: real touch events
// on the canvas through the intro, the mode, a start and a whole draw to the result; the set
// saved; then a reload and a browser restart on the same profile keep the points and the
// saved set. No console error or warning on the way. Where to tap and what the game shows
// come from the page's read-only test hook (window.lottoTestHook): the taps themselves are
// touches at those points, never the driver.
//   node tests/web/touch.test.mjs   (after scripts/web.sh --build-only)
//   LOTTO_WEB_SHOTS=DIR keeps a screenshot of each step there.
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {hookQuery, hookReady, hookUntil, launchBrowser, openSite, tap as tapOn, watchPage} from './lib/browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Anything the console says fails the test: the page's sound is the browser's Web Audio, not
// SDL's ScriptProcessorNode, which Chromium warns about.
const accepted = [];
const shots = process.env.LOTTO_WEB_SHOTS;

let site;
let profile;
let browser;
let page;
let problems = [];

async function openPage() {
  page = await browser.newPage();
  problems = watchPage(page, {accepted});
  await page.setViewport(phone);
  await page.goto(site.url + 'index.html');
  await hookReady(page);
}

const query = (text) => hookQuery(page, text);
// Resolves once the page's store has kept every write so far in IndexedDB (store-page.js).
const kept = () => page.evaluate(() => lottoStore.settled());
const until = (text, value, seconds) => hookUntil(page, text, value, seconds);

// A finger on the centre of the button a press selector names, once a tap there reaches that
// button (nothing covers it any more): the hook gives its rectangle in CSS pixels of the
// viewport, which must be on the screen and a finger wide; the tap is a touch start and end.
const tap = (selector, button) => tapOn(page, selector, {button});

async function shot(name) {
  if (shots) await page.screenshot({path: join(shots, `${name}.png`)});
}

before(async () => {
  site = await openSite();
  profile = await mkdtemp(join(tmpdir(), 'lotto-web-touch-'));
  browser = await launchBrowser({userDataDir: profile});
});
after(async () => {
  await browser?.close();
  await site?.close();
  if (profile) await rm(profile, {recursive: true, force: true});
});

let drawn;
test('a whole draw by touch, from the intro to the saved set', {timeout: 300_000}, async () => {
  await openPage();
  await until('active startUp.startUpUI', 'false', 20);
  await shot('1-intro');
  await tap('Button_intro.OnClickEnter', 'IntroStartButton');
  await shot('2-modes');
  await tap('ModeSelect.SetMode(sel6in45)', 'Mode645Button');
  await until('active ModeSelect.mode645', 'true', 10);
  await until('value BallManager.CurrentCount', '45', 20);
  await shot('3-main');
  await tap('StartButton.OnClickStart', 'StartButton');
  await until('store Point', '1', 10);
  await until('active FinalResultUI', 'true', 240);
  await shot('4-result');
  const board = [];
  for (let i = 1; i <= 7; ++i) board.push(Number(await query(`text FinalCheck.FinalNumber${i}`)));
  for (const n of board) assert.ok(Number.isInteger(n) && n >= 1 && n <= 45, `board ${board}`);
  assert.equal(new Set(board).size, 7, `board ${board}`);
  drawn = board.slice(0, 6).join(' ');
  await tap('NumbersManager.saveNumbers', 'SaveButton');
  await until('store Numbers_1', drawn, 5);
  await until('active SaveSuccessMsg', 'true', 5);
  await shot('5-saved');
  assert.deepEqual(problems, []);
});

test('the points and the saved set survive a reload and a browser restart', {timeout: 180_000}, async () => {
  assert.ok(drawn, 'the draw by touch saved nothing');
  await kept();
  await page.reload();
  await hookReady(page);
  assert.equal(await query('store Point'), '1');
  assert.equal(await query('store Numbers_1'), drawn);
  assert.deepEqual(problems, []);
  await kept();
  await browser.close();
  browser = await launchBrowser({userDataDir: profile});
  await openPage();
  assert.equal(await query('store Point'), '1');
  assert.equal(await query('store Numbers_1'), drawn);
  await until('active startUp.startUpUI', 'false', 20);
  await tap('CommonButton3', 'CommonButton3');
  await until('active RecordUI', 'true', 5);
  assert.equal(await query('text RecordNumbers1'), drawn);
  await shot('6-records-after-restart');
  assert.deepEqual(problems, []);
});
