// The page's loading screen, at a phone's size: painted while the game's files are still on
// their way, its bar moving with the bytes that arrived, and a failed download or start told
// in the player's language with a Retry that a touch takes (and that then plays). The game's
// own errors reach the console as errors.
//   node tests/web/loading.test.mjs   (after scripts/web.sh --build-only)
//   LOTTO_WEB_SHOTS=DIR keeps pictures of the loading screen and the failures there.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {afterEach, test} from 'node:test';
import {openForTheFile, watchPage} from './lib/browser.mjs';
import {keepPicture, phone, poll, tapElement} from './lib/page.mjs';

const shots = process.env.LOTTO_WEB_SHOTS;
let site;
let browser;
openForTheFile((opened) => ({site, browser} = opened));

// A page whose requests for the game's files `route` answers: 'hold' keeps the request
// waiting until `release()`, 'abort' fails it, a function answers it; anything else goes on.
async function pageWith(route, problemsAccepted = []) {
  const page = await freshPage();
  const problems = watchPage(page, {accepted: problemsAccepted});
  await page.setViewport(phone);
  // Each load from the network, not from the worker an earlier test's page installed.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  const held = [];
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.split('/').pop();
    const how = route(name);
    if (how === 'hold') held.push(request);
    else if (how === 'abort') request.abort('failed');
    else if (typeof how === 'function') how(request);
    else request.continue();
  });
  const release = () => held.splice(0).forEach((request) => request.continue());
  return {page, problems, release, held};
}

// Each test's page in a browser context of its own: no other page holds the store's lock, no
// worker an earlier page installed serves it. Closed after the test.
const contexts = [];
async function freshPage() {
  const context = await browser.createBrowserContext();
  contexts.push(context);
  return context.newPage();
}
afterEach(async () => {
  await Promise.all(contexts.splice(0).map((context) => context.close()));
});

const loadingState = (page) => page.evaluate(() => {
  const loading = document.getElementById('loading');
  // Once the game runs the screen stays behind its canvas.
  const shown = getComputedStyle(loading).display !== 'none' && getComputedStyle(loading).zIndex !== '-1';
  return {
    shown,
    title: loading.querySelector('h1').textContent,
    text: document.getElementById('loading-text').textContent,
    percent: Number(document.getElementById('loading-bar').getAttribute('aria-valuenow')),
    failed: loading.classList.contains('failed'),
    retry: getComputedStyle(document.getElementById('loading-retry')).display !== 'none',
    started: document.body.classList.contains('started'),
  };
});

const started = (page) =>
  poll(() => loadingState(page), (s) => s.started && !s.shown, 60, 'the game did not start');

for (const lang of ['en', 'ko']) {
  test(`the loading screen shows before the game's files arrive (${lang})`, async () => {
    const {page, problems, release, held} = await pageWith((name) => (name === 'lotto-machine-page.wasm' ? 'hold' : null));
    await page.goto(site.url + `index.html?lang=${lang}`, {waitUntil: 'domcontentloaded'});
    await poll(async () => held.length, (n) => n > 0, 20, 'the wasm was not asked for');
    const state = await loadingState(page);
    const texts = await page.evaluate(() => PAGE.texts);
    assert.ok(state.shown && !state.failed && !state.started, JSON.stringify(state));
    assert.equal(state.title, 'LUCKY BALL');
    assert.equal(state.text, texts.loading[lang]);
    assert.ok(state.percent < 100, JSON.stringify(state));
    // What the screen shows is painted: a paint comes while the wasm is still held.
    await poll(() => page.evaluate(() => performance.getEntriesByType('paint').map((e) => e.name)),
      (names) => names.includes('first-contentful-paint'), 10, 'nothing was painted');
    assert.equal(held.length, 1);
    if (shots) await keepPicture(page, join(shots, `web-loading-${lang}.png`));
    release();
    await started(page);
    // The program's files are asked for only after that paint: on a fast connection they
    // would otherwise arrive before the screen that covers them is shown.
    const times = await page.evaluate(() => ({
      paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      files: performance.getEntriesByType('resource')
        .filter((e) => /lotto-machine-page\.(wasm|data)$/.test(e.name))
        .map((e) => [e.name.split('/').pop(), e.startTime]),
    }));
    assert.equal(times.files.length, 2, JSON.stringify(times));
    for (const [name, start] of times.files) assert.ok(start >= times.paint, `${name} was asked for before the paint: ${JSON.stringify(times)}`);
    assert.deepEqual(problems, []);
  });
}

test('the bar follows the bytes as they arrive, to 100 %, then the game', async () => {
  const page = await freshPage();
  const problems = watchPage(page);
  await page.setViewport(phone);
  await page.setBypassServiceWorker(true);
  const session = await page.createCDPSession();
  // Slow enough to see the bar move: about 8 Mbit/s (the tests' server sends no gzip).
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: 1_000_000, uploadThroughput: 200_000,
  });
  await page.goto(site.url + 'index.html?lang=en', {waitUntil: 'domcontentloaded'});
  const seen = [];
  const end = Date.now() + 30_000;
  let state;
  while (Date.now() < end) {
    state = await loadingState(page);
    if (state.started) break;
    seen.push(state.percent);
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.ok(state.started, 'the game did not start: ' + JSON.stringify(state));
  const between = seen.filter((p) => p > 0 && p < 100);
  assert.ok(new Set(between).size >= 3, 'the bar did not move with the download: ' + seen.join(' '));
  for (let i = 1; i < seen.length; ++i) assert.ok(seen[i] >= seen[i - 1], 'the bar went back: ' + seen.join(' '));
  assert.equal(seen.at(-1), 100, 'the game started before the bar was full: ' + seen.join(' '));
  assert.deepEqual(problems, []);
});

// The game's start runs over several animation frames after main: the screen must cover the
// canvas until the game has drawn into it, or the player sees an empty canvas in between.
test('the loading screen stays until the game has drawn its first frame', async () => {
  const page = await freshPage();
  const problems = watchPage(page);
  await page.setViewport(phone);
  await page.setBypassServiceWorker(true);
  await page.evaluateOnNewDocument(() => {
    window.__framesAtStart = null;
    new MutationObserver((changes, observer) => {
      if (!document.body || !document.body.classList.contains('started')) return;
      observer.disconnect();
      window.__framesAtStart = Module._lotto_frame_count();
    }).observe(document, {attributes: true, attributeFilter: ['class'], subtree: true});
  });
  await page.goto(site.url + 'index.html?lang=en', {waitUntil: 'domcontentloaded'});
  await started(page);
  const frames = await page.evaluate(() => window.__framesAtStart);
  assert.ok(frames >= 1, `the loading screen went behind the canvas after ${frames} frames of the game`);
  assert.deepEqual(problems, []);
});

// A request that fails is a console error of the browser's own; the page says why, too.
const failureLines = [/Failed to load resource/, /request failed: .*lotto-machine-page/,
  /the game did not (load|start)/, /NetworkError|page error/, /HTTP 404/, /\[error\]/, /Aborted/,
  /RuntimeError|unreachable|memory access/];

const failures = [
  ['the loader is not found', 'loadFailed',
    (name) => (name === 'lotto-machine-page.js' ? (r) => r.respond({status: 404, body: 'not found'}) : null)],
  ['the data file cannot be downloaded', 'loadFailed', (name) => (name === 'lotto-machine-page.data' ? 'abort' : null)],
  ['the wasm is not found', 'loadFailed',
    (name) => (name === 'lotto-machine-page.wasm' ? (r) => r.respond({status: 404, body: 'not found'}) : null)],
  ['the game cannot start on damaged data', 'startFailed',
    (name) => (name === 'lotto-machine-page.data'
      ? (r) => r.respond({status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(800_000, 0x7b)})
      : null)],
];

for (const [what, key, route] of failures) {
  for (const lang of ['en', 'ko']) {
    test(`${what}: the player is told (${lang}), and Retry plays once it can`, async () => {
      let failing = true;
      const {page} = await pageWith((name) => (failing ? route(name) : null), failureLines);
      await page.goto(site.url + `index.html?lang=${lang}`, {waitUntil: 'domcontentloaded'});
      const state = await poll(() => loadingState(page), (s) => s.failed, 60, 'no failure was shown');
      const texts = await page.evaluate(() => PAGE.texts);
      assert.equal(state.text, texts[key][lang]);
      assert.ok(state.shown && state.retry && !state.started, JSON.stringify(state));
      assert.equal(await page.$eval('#loading-retry', (b) => b.textContent), texts.retry[lang]);
      if (shots && what.includes('data file')) await keepPicture(page, join(shots, `web-load-failed-${lang}.png`));
      failing = false;
      await tapElement(page, '#loading-retry', {navigates: true});
      await started(page);
    });
  }
}

test("the game's own errors reach the console as errors", async () => {
  const page = await freshPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  // A browser that keeps nothing for the page: the game says so in its log, as an error.
  await page.setBypassServiceWorker(true);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  });
  await page.goto(site.url + 'index.html?lang=en');
  await poll(async () => errors.length, (n) => n >= 2, 60, 'no console error');
  assert.ok(errors.some((e) => e.startsWith('[error] Settings store')), errors.join('\n'));
  assert.ok(errors.some((e) => /^\[error\] .*memory store/.test(e)), errors.join('\n'));
});
