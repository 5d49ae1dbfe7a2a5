// Two tabs of the game on one browser profile: one plays on the player's store, the other
// says "The game is open in another tab" with "Play here". A touch on Play here makes the
// first tab keep what it wrote and step aside (it shows the same notice, its game still), and
// the second plays with everything the first had saved; Play here in the first takes the
// game back the same way. A tab that only loaded never makes the playing tab's saves fail.
//   node tests/web/tabs.test.mjs   (after scripts/web.sh --build-only)
//   LOTTO_WEB_SHOTS=DIR keeps pictures of the notice there.
import assert from 'node:assert/strict';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {hookQuery, hookUntil, launchBrowser, openSite, watchPage} from './lib/browser.mjs';
import {keepPicture, notice, phone, poll, tapElement, tapGame} from './lib/page.mjs';

const shots = process.env.LOTTO_WEB_SHOTS;
const clock = '2026-12-23T10:00:00+09:00';
let site;
let profile;
let browser;
const problems = [];

before(async () => {
  site = await openSite();
  profile = await mkdtemp(join(tmpdir(), 'lotto-web-tabs-'));
  browser = await launchBrowser({userDataDir: profile});
});
after(async () => {
  await browser?.close();
  await site?.close();
  if (profile) await rm(profile, {recursive: true, force: true});
});

async function openTab(lang) {
  const page = await browser.newPage();
  problems.push(watchPage(page));
  await page.setViewport(phone);
  await page.goto(site.url + 'index.html?' + new URLSearchParams({lang, clock}), {waitUntil: 'domcontentloaded'});
  return page;
}

const playing = (page) => page.evaluate(() => window.lottoTestHook?.ready === true && document.getElementById('notice').hidden);
const whenPlaying = (page) => poll(() => playing(page), (yes) => yes, 60, 'the tab does not play');
const whenNotice = (page) => poll(() => notice(page), (n) => n !== null && !n.offer, 30, 'no notice');
const storeProblem = (page) => page.evaluate(() => lottoStore.problem());
const kept = (page) => page.evaluate(() => lottoStore.settled());

let first;
let second;

test('a second tab waits with a notice while the first plays and saves', async () => {
  first = await openTab('en');
  await whenPlaying(first);
  await hookUntil(first, 'active startUp.startUpUI', 'false', 30);
  second = await openTab('ko');
  const shown = await whenNotice(second);
  const texts = await second.evaluate(() => PAGE.texts);
  assert.deepEqual(shown, {text: texts.otherTab.ko, button: texts.playHere.ko, offer: false});
  assert.equal(await second.$eval('#notice-later', (b) => b.hidden), true, 'this notice cannot be put away');
  assert.equal(texts.otherTab.en, 'The game is open in another tab');
  assert.equal(texts.playHere.en, 'Play here');
  assert.equal(await second.evaluate(() => window.lottoTestHook?.ready === true), false, 'the second tab started a game');
  if (shots) await keepPicture(second, join(shots, 'web-other-tab-ko.png'));
  // The first tab saves after the second has loaded: the save is kept, and nothing says otherwise.
  const before = Number(await hookQuery(first, 'store Point'));
  await tapGame(first, 'DailyRewardButton', 'DailyRewardButton');
  await poll(() => hookQuery(first, 'store Point'), (p) => Number(p) > before, 10, 'the reward was not paid');
  assert.equal(await kept(first), '');
  assert.equal(await storeProblem(first), '');
  assert.doesNotMatch(await hookQuery(first, 'text DebugMessage'), /cannot save/);
  assert.deepEqual(problems.flat(), []);
});

test('Play here moves the game to the second tab with all the first one saved', async () => {
  const point = await hookQuery(first, 'store Point');
  const daily = await hookQuery(first, 'store DailyCheckTime');
  await tapElement(second, '#notice-button');
  await whenPlaying(second);
  assert.equal(await hookQuery(second, 'store Point'), point);
  assert.equal(await hookQuery(second, 'store DailyCheckTime'), daily);
  // The first tab stepped aside: the same notice, in its own language, its game held.
  const shown = await whenNotice(first);
  const texts = await first.evaluate(() => PAGE.texts);
  assert.deepEqual(shown, {text: texts.otherTab.en, button: texts.playHere.en, offer: false});
  if (shots) await keepPicture(first, join(shots, 'web-other-tab-en.png'));
  // The second tab plays and saves on the store.
  await hookUntil(second, 'active startUp.startUpUI', 'false', 30);
  await tapGame(second, 'DailyRewardButton', 'DailyRewardButton');
  assert.equal(await kept(second), '');
  assert.equal(await storeProblem(second), '');
  assert.deepEqual(problems.flat(), []);
});

test('Play here in the first tab takes the game back, with what the second saved', async () => {
  await kept(second);
  const point = await hookQuery(second, 'store Point');
  await tapElement(first, '#notice-button', {navigates: true});
  await whenPlaying(first);
  assert.equal(await hookQuery(first, 'store Point'), point);
  await whenNotice(second);
  assert.equal(await storeProblem(first), '');
  assert.deepEqual(problems.flat(), []);
});
