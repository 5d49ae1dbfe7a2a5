// The game's QUIT on the played page, by touch at a phone's size: a page cannot close its tab,
// so the page leaves the game as a web page does. Opened on its own, the page starts the game
// afresh (a reload: the start-up logo, then the intro); reached from another page, it goes
// back there; with a referrer but no page before it, the back leads nowhere and the game
// starts afresh too. No console error or warning on any path.
//   node tests/web/quit.test.mjs   (after scripts/web.sh --build-only)
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {hookQuery, hookReady, hookUntil, openForTheFile, tap, tapAway, watchPage} from './lib/browser.mjs';

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let site;
let browser;
openForTheFile((opened) => ({site, browser} = opened));

const ready = hookReady;
const query = hookQuery;
const until = hookUntil;

// The game's own page from the intro: its start-up logo first, then the intro with its QUIT.
async function expectFreshGame(page, url) {
  await ready(page);
  assert.equal(page.url(), url);
  assert.equal(await page.evaluate(() => window.quitTestMark), undefined, 'the same document');
  assert.equal(await page.evaluate(() => performance.getEntriesByType('navigation')[0].type),
    'reload');
  assert.equal(await query(page, 'active startUp.startUpUI'), 'true');
  await until(page, 'active startUp.startUpUI', 'false', 20);
  await until(page, 'hit QuitButton', 'QuitButton', 20);
}

// The other page of these cases is one of the site's icons shown on its own: an image named
// by no <link rel="icon">, for which the browser asks for /favicon.ico, which the site does
// not have. The game's page names its icon and asks for none.
const accepted = [/favicon\.ico\b/];

// A tab of its own (a new page), watched from its first request.
async function newTab() {
  const page = await browser.newPage();
  return {page, problems: watchPage(page, {accepted})};
}

// Each case: how the player reached the game (a tab with the game's page), which QUIT they
// touch (the intro's, or the About panel's), and where the page must then be.
const cases = [
  {
    name: 'opened on its own: QUIT on the intro starts the game afresh',
    async reach() {
      const tab = await newTab();
      await tab.page.goto(site.url + 'index.html');
      return tab;
    },
    taps: ['QuitButton'],
    after: (page) => expectFreshGame(page, site.url + 'index.html'),
  },
  {
    name: 'reached by a link from another page: QUIT in the About panel goes back there',
    async reach() {
      const tab = await newTab();
      await tab.page.goto(site.url + 'icons/192.png');
      // The page itself goes on, as a followed link does: a history entry and a referrer.
      await Promise.all([tab.page.waitForNavigation(),
        tab.page.evaluate(() => { location.href = '../index.html'; })]);
      return tab;
    },
    taps: ['CommonButton4', 'AboutQuitButton'],
    async after(page) {
      assert.equal(page.url(), site.url + 'icons/192.png');
      assert.equal(await page.evaluate(() => document.contentType), 'image/png');
      // Forward again: the game plays afresh, never the quit game's last frame (a page the
      // browser kept comes back with its frames ended).
      await page.goForward();
      await ready(page);
      assert.equal(await page.evaluate(() => window.quitTestMark), undefined, 'the quit document');
      await until(page, 'active startUp.startUpUI', 'false', 20);
      await until(page, 'hit QuitButton', 'QuitButton', 20);
    },
  },
  {
    name: 'a referrer but no page before it: the back leads nowhere and the game starts afresh',
    async reach() {
      // A link opened in a new tab (the game is its first page), gone forward and come back.
      const opener = await browser.newPage();
      await opener.goto(site.url + 'icons/192.png');
      const [target] = await Promise.all([
        browser.waitForTarget((t) => t.opener() === opener.target()),
        opener.evaluate(() => { window.open('../index.html'); }),
      ]);
      const page = await target.page();
      const problems = watchPage(page, {accepted});
      await opener.close();
      await ready(page);
      await page.goto(site.url + 'icons/192.png');
      await page.goBack();
      assert.deepEqual(await page.evaluate(() => [history.length, document.referrer]),
        [2, site.url + 'icons/192.png']);
      return {page, problems};
    },
    taps: ['QuitButton'],
    after: (page) => expectFreshGame(page, site.url + 'index.html'),
  },
];

for (const c of cases) {
  test(c.name, {timeout: 180_000}, async () => {
    const {page, problems} = await c.reach();
    await page.setViewport(phone);
    await ready(page);
    await until(page, 'active startUp.startUpUI', 'false', 20);
    await page.evaluate(() => { window.quitTestMark = true; });
    for (const selector of c.taps.slice(0, -1)) await tap(page, selector);
    // The last QUIT makes the page leave: nothing touches it until it has.
    await tapAway(page, c.taps.at(-1));
    await c.after(page);
    assert.deepEqual(problems, []);
    await page.close();
  });
}
