// The played site (build-web/site) is the game and nothing else: its address gives the game
// the player's language and nothing more (no seed, clock, store or driver script from the
// address), and it ships no test hook, no driver page and no lotto_test_query. The tests and
// benchmarks play the test site (build-web/test-site) instead, with the same game files.
//   node tests/web/played-site.test.mjs   (after scripts/web.sh --build-only)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {launchBrowser, playedSiteDir, siteDir, sourceRoot, startServer, watchPage} from './lib/browser.mjs';
import {phone, poll} from './lib/page.mjs';

const require = createRequire(import.meta.url);
const {pageFiles, TEST_SCRIPTS} = require(path.join(sourceRoot, 'platform/web/finish-site.js'));
let site;
let browser;

before(async () => {
  site = await startServer(playedSiteDir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

test('the played site has no test hook, no driver page and no test export', () => {
  const files = pageFiles(playedSiteDir);
  for (const name of [...TEST_SCRIPTS, 'test-options.js']) {
    assert.ok(!files.includes(name), `${name} is in the played site`);
    assert.ok(fs.existsSync(path.join(siteDir, name)), `${name} is not in the test site`);
  }
  const html = fs.readFileSync(path.join(playedSiteDir, 'index.html'), 'utf8');
  assert.doesNotMatch(html, /test-hook|driver-page|test-options/);
  for (const file of ['lotto-machine-page.js', 'lotto-machine-page.wasm']) {
    assert.ok(!fs.readFileSync(path.join(playedSiteDir, file)).includes('lotto_test_query'), `${file} exports the test query`);
  }
  assert.ok(fs.readFileSync(path.join(siteDir, 'lotto-machine-page.js')).includes('lotto_test_query'));
  // The same game files: the data file is one build's.
  assert.ok(fs.readFileSync(path.join(playedSiteDir, 'lotto-machine-page.data'))
    .equals(fs.readFileSync(path.join(siteDir, 'lotto-machine-page.data'))));
});

// What main is called with, seen as the page calls it.
function watchMain() {
  window.Module = {};
  Object.defineProperty(window.Module, 'callMain', {
    configurable: true,
    set(callMain) {
      this.realCallMain = callMain;
    },
    get() {
      return (args) => {
        window.mainArguments = args;
        return this.realCallMain(args);
      };
    },
  });
}

const cases = [
  ['lang only', {lang: 'ko'}, ['--lang', 'ko']],
  ['test options ignored', {lang: 'en', seed: '1', clock: '2030-01-01T00:00:00+09:00', store: ':memory:'}, ['--lang', 'en']],
  ['a driver script is not played', {script: 'scripts/draw-and-save.script', store: 'idb'}, []],
  ['a language the game has not', {lang: '--dev-keys'}, []],
];
for (const [what, query, expected] of cases) {
  test(`the address gives the game its language only: ${what}`, async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const problems = watchPage(page);
      await page.setViewport(phone);
      await page.evaluateOnNewDocument(watchMain);
      await page.goto(site.url + 'index.html?' + new URLSearchParams(query));
      const args = await poll(() => page.evaluate(() => window.mainArguments || null), (a) => a !== null, 60, 'main was not called');
      assert.deepEqual(args, [...expected, '--store', '/persist/settings.db']);
      await poll(() => page.evaluate(() => document.body.classList.contains('started')), (s) => s, 30, 'the game did not start');
      assert.equal(await page.evaluate(() => typeof window.lottoTestHook), 'undefined');
      assert.equal(await page.$('#driver-output'), null);
      assert.equal(await page.evaluate(() => lottoStore.loaded()), true);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}
