// What the tests of the page around the game share: a query of the page that is not a user
// gesture (puppeteer's evaluate is one: it would let the page's sound start by itself), a
// finger on an element of the page or on a button of the game, and the page's notice.
import assert from 'node:assert/strict';
import {actionSeconds, bounded, tap} from './browser.mjs';

export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Keeps a picture of the page for the docs (LOTTO_WEB_SHOTS) at 1.5 pixels per CSS pixel,
// as docs/screenshots/web-tour.js keeps the game's: readable, a third of a phone's pixels.
export async function keepPicture(page, file) {
  const {width, height, deviceScaleFactor = 1} = page.viewport();
  await page.screenshot({path: file, clip: {x: 0, y: 0, width, height, scale: 1.5 / deviceScaleFactor}});
}

// Evaluates `expression` in the page through the protocol with no user gesture: the page
// does not count it as the player's activation. Returns the value (JSON), awaiting a promise.
export async function quietEvaluator(page) {
  const session = await page.createCDPSession();
  return async (expression) => {
    const {result, exceptionDetails} = await session.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (exceptionDetails) {
      throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    }
    return result.value;
  };
}

// Polls `read` (a function of nothing) until `wanted` says yes of its value, in real time,
// for at most `seconds` (each read bounded too).
export async function poll(read, wanted, seconds, what) {
  const end = Date.now() + Math.min(seconds, actionSeconds) * 1000;
  let seen;
  while (Date.now() < end) {
    try {
      let timer;
      seen = await Promise.race([read(), new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error('no answer')), actionSeconds * 1000);
      })]).finally(() => clearTimeout(timer));
      if (wanted(seen)) return seen;
    } catch (error) {
      seen = error.message;
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`${what}: ${JSON.stringify(seen)} after ${seconds} s`);
}

// A finger on the middle of an element of the page (a button of the loading screen or of a
// notice), once it is shown: a touch start and end there. `navigates`: the touch makes the
// page load again, and resolves once it has (the touch's end is not waited for past that).
export async function tapElement(page, selector, {navigates = false} = {}) {
  await page.bringToFront();  // a tab in the background takes no touches
  const handle = await page.waitForSelector(selector, {visible: true, timeout: actionSeconds * 1000});
  const box = await handle.boundingBox();
  assert.ok(box && box.width > 0 && box.height > 0, `${selector} has no place on the screen`);
  const mm = (px) => (px * 25.4) / 96;
  assert.ok(mm(Math.min(box.width, box.height)) >= 9 - 0.01,
    `${selector} is ${mm(box.width).toFixed(1)} x ${mm(box.height).toFixed(1)} mm`);
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  if (!navigates) {
    await bounded(page, `touch on ${selector}`, page.touchscreen.tap(x, y));
    return;
  }
  const navigation = page.waitForNavigation({timeout: actionSeconds * 1000});
  navigation.catch(() => {});
  const touch = await bounded(page, `touch start on ${selector}`, page.touchscreen.touchStart(x, y));
  const ended = touch.end().catch(() => {});
  await bounded(page, `the navigation ${selector} causes`, navigation);
  await Promise.race([ended, new Promise((done) => setTimeout(done, 1000))]);
}

// A finger on the game's button that a press selector names, once a tap there reaches it.
export async function tapGame(page, selector, button) {
  await page.bringToFront();  // nor does it draw the frames that take them
  await tap(page, selector, {button});
}

// What the page's notice shows: null when it is hidden, else its text and its button's.
export function notice(page) {
  return page.evaluate(() => {
    const element = document.getElementById('notice');
    if (element.hidden) return null;
    return {
      text: document.getElementById('notice-text').textContent,
      button: document.getElementById('notice-button').textContent,
      offer: element.classList.contains('offer'),
    };
  });
}

// The texts of the page's [Page] captions, as the build wrote them into the page.
export const pageTexts = (page) => page.evaluate(() => PAGE.texts);
