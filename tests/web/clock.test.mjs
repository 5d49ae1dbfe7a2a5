// The game keeps real time on a slow device: with the page's animation frames held to 5 a
// second (a phone that draws that slowly), the start-up logo's 2.9 s end 2.9 s after the first
// frame, not later, and a real touch on the intro's start then reaches it.
//   node tests/web/clock.test.mjs   (after scripts/web.sh --build-only)
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {bounded, hookReady, hookRect, hookUntil, openForTheFile, watchPage} from './lib/browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
const logoSeconds = 2.9;  // assets: the start-up logo's wait

let site;
let browser;
openForTheFile((opened) => ({site, browser} = opened));

test('at 5 frames a second the intro is tappable 2.9 s after the first frame', async (t) => {
  const page = await browser.newPage();
  const problems = watchPage(page);
  await page.setViewport(phone);
  // Animation frames at most every 200 ms, as a slow phone draws: every callback asked for
  // runs in the next such frame, together (held one by one, the page's own callbacks would
  // starve behind the game's); the frames are noted as they run.
  await page.evaluateOnNewDocument(() => {
    const next = window.requestAnimationFrame.bind(window);
    let asked = [];
    let last = -Infinity;
    let waiting = false;
    window.gameFrames = [];
    const frame = (now) => {
      if (now - last < 200) return next(frame);
      last = now;
      waiting = false;
      window.gameFrames.push(performance.now());
      const due = asked;
      asked = [];
      for (const callback of due) callback(now);
    };
    window.requestAnimationFrame = (callback) => {
      asked.push(callback);
      if (!waiting) {
        waiting = true;
        next(frame);
      }
      return asked.length;
    };
  });
  await bounded(page, 'the page\'s load', page.goto(`${site.url}index.html?lang=en`));
  // Polled by calls of its own (a poll on animation frames would count among the page's).
  await hookReady(page);
  // Polled in the page, so the moment is the page's own clock's.
  const tappable = await bounded(page, 'the intro to be tappable', page.evaluate(() => new Promise((done, fail) => {
    const give = setTimeout(() => fail(new Error('the intro never became tappable')), 20_000);
    const reached = () => {
      try {
        return lottoTestHook.query('hit Button_intro.OnClickEnter') === 'IntroStartButton';
      } catch {
        return false;  // before the scene's first frame
      }
    };
    const poll = () => {
      if (reached()) {
        clearTimeout(give);
        done({at: performance.now(), first: window.gameFrames[0], frames: window.gameFrames.length});
      } else {
        setTimeout(poll, 20);
      }
    };
    poll();
  })));
  const seconds = (tappable.at - tappable.first) / 1000;
  const frames = await page.evaluate(() => window.gameFrames);
  const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  const median = gaps[Math.floor(gaps.length / 2)];
  t.diagnostic(`tappable ${seconds.toFixed(2)} s after the first frame, frames ${median.toFixed(0)} ms apart`);
  assert.ok(median >= 190, `frames ${median} ms apart: not held to 5 a second`);
  // The game's time at each frame if it keeps real time: the first frame an ordinary one, then
  // every gap whole but a stall's (over half a second, on a loaded machine). The logo ends at
  // the first frame that reaches 2.9 s of it: the intro was seen tappable after that frame,
  // and at most a frame (and the poll) later.
  const game = [1 / 60];
  for (let i = 1; i < frames.length; ++i) game.push(game[i - 1] + Math.min(frames[i] - frames[i - 1], 500) / 1000);
  const seen = frames.filter((f) => f <= tappable.at).length - 1;
  const ended = game.findIndex((g) => g >= logoSeconds - 1e-3);
  assert.ok(ended >= 0 && seen >= ended && seen <= ended + 2,
    `the intro was tappable at frame ${seen} (${seconds.toFixed(2)} s, the game's ${game[seen].toFixed(2)} s of real ` +
    `time), the logo's ${logoSeconds} s of real time end at frame ${ended}; frames ${median} ms apart`);
  const start = await hookRect(page, 'Button_intro.OnClickEnter');
  await bounded(page, 'a touch on the start', page.touchscreen.tap(start.x + start.width / 2, start.y + start.height / 2));
  await hookUntil(page, 'active IntroUI', 'false', 10);
  assert.deepEqual(problems, []);
  await page.close();
});
