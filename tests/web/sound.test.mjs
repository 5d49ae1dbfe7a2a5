// The first touch is heard: a fresh page, touched for the first time on the intro's Start (a
// finger held down a moment, as a player's is), plays that touch's click on a running sound
// context, with no console warning (a context made outside a touch makes the browser warn).
// Nothing before the touch may count as the player's gesture: the page is asked only through
// the protocol with no user gesture (puppeteer's evaluate would be one).
//   node tests/web/sound.test.mjs   (after scripts/web.sh --build-only)
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openForTheFile, watchPage} from './lib/browser.mjs';
import {phone, poll, quietEvaluator} from './lib/page.mjs';

let site;
let browser;
openForTheFile((opened) => ({site, browser} = opened));

// Every sound the page starts, with its context's state then and when the context ran.
function recordSounds() {
  window.__sounds = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const context = this.context;
    const sound = {state: context.state, at: performance.now(), ran: context.state === 'running'};
    if (!sound.ran) context.addEventListener('statechange', () => { sound.ran ||= context.state === 'running'; });
    window.__sounds.push(sound);
    return start.apply(this, args);
  };
}

test('the first touch on the intro is heard', async () => {
  const page = await browser.newPage();
  const problems = watchPage(page);
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(recordSounds);
  const quiet = await quietEvaluator(page);
  await page.goto(site.url + 'index.html?lang=en', {waitUntil: 'domcontentloaded'});
  const ask = (q) => quiet(`window.lottoTestHook && window.lottoTestHook.ready ? lottoTestHook.query(${JSON.stringify(q)}) : 'not ready'`);
  await poll(() => ask('active startUp.startUpUI'), (v) => v === 'false', 60, 'the logo did not end');
  await poll(() => ask('hit Button_intro.OnClickEnter'), (v) => v === 'IntroStartButton', 20, 'the intro is not up');
  assert.equal(await quiet('navigator.userActivation.hasBeenActive'), false, 'the page had a gesture before the touch');
  assert.equal(await quiet('window.__sounds.length'), 0, 'a sound started before the touch');
  const rect = await quiet(`lottoTestHook.rect('Button_intro.OnClickEnter')`);
  const x = rect.x + rect.width / 2;
  const y = rect.y + rect.height / 2;
  // A finger held down: the game takes the touch at its start, in the frames before it ends.
  await page.touchscreen.touchStart(x, y);
  await poll(() => ask('active IntroUI'), (v) => v === 'false', 20, 'the touch did not reach Start');
  await page.touchscreen.touchEnd();
  const sounds = await poll(() => quiet('window.__sounds'), (s) => s.length > 0 && s[0].ran, 5, 'the first touch was silent');
  assert.ok(sounds[0].ran, JSON.stringify(sounds));
  assert.equal(await quiet('Module.gameAudioContext.state'), 'running');
  assert.deepEqual(problems, []);
  await page.close();
});
