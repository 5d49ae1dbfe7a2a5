// Buy, touched on the page, opens the ticket page in a new tab of the same browser (no
// desktop opener), from the touch itself: the game takes the touch at its start, and the tab
// opens at its end, where the browser lets a page open one. The game tells the player only
// when no tab opened: a browser that refuses the tab (a popup blocker) gets the game's toast,
// in the player's language. Before the touch the page is asked only through the protocol
// with no user gesture (puppeteer's evaluate is one, which would let any open through).
//   node tests/web/buy.test.mjs   (after scripts/web.sh --build-only)
import assert from 'node:assert/strict';
import {after, afterEach, before, test} from 'node:test';
import {launchBrowser, openSite, watchPage} from './lib/browser.mjs';
import {phone, poll, quietEvaluator} from './lib/page.mjs';

const shopUrl = 'https://www.example.com/lotto/online-ticket';
const notOpened = {en: 'Could not open the ticket page.', ko: '구매 페이지를 열 수 없습니다.'};
let site;
let browser;
const contexts = [];

before(async () => {
  site = await openSite();
  browser = await launchBrowser();
});
afterEach(async () => {
  await Promise.all(contexts.splice(0).map((context) => context.close()));
});
after(async () => {
  await browser?.close();
  await site?.close();
});

async function openGame(lang, prepare) {
  const context = await browser.createBrowserContext();
  contexts.push(context);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.setViewport(phone);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  const quiet = await quietEvaluator(page);
  await page.goto(site.url + `index.html?lang=${lang}`, {waitUntil: 'domcontentloaded'});
  const ask = (q) => quiet(`window.lottoTestHook && lottoTestHook.ready ? lottoTestHook.query(${JSON.stringify(q)}) : 'not ready'`);
  await poll(() => ask('active startUp.startUpUI'), (v) => v === 'false', 60, 'the logo did not end');
  return {context, page, logs, quiet, ask};
}

// A finger on Buy: down, held until the game has taken it, then up (bounded: a tab that
// opens takes the front).
async function touchBuy({page, quiet, ask}) {
  await poll(() => ask('hit CommonButton10'), (v) => v === 'CommonButton10', 20, 'Buy is not there');
  const rect = await quiet(`lottoTestHook.rect('CommonButton10')`);
  await page.touchscreen.touchStart(rect.x + rect.width / 2, rect.y + rect.height / 2);
  await poll(() => quiet('Module.gamePendingTab || null'), (v) => v === shopUrl, 10, 'the game took no touch on Buy');
  await Promise.race([page.touchscreen.touchEnd(),
    new Promise((done, fail) => setTimeout(() => fail(new Error('the touch did not end')), 20_000))]);
}

test('Buy opens the ticket page in a new tab', async () => {
  const game = await openGame('en');
  const {context, page, logs, ask} = game;
  // The new tab's own load (no network here) is not the game's page.
  const problems = watchPage(page);
  const opened = context.waitForTarget((target) => target.url().startsWith(shopUrl), {timeout: 20_000});
  await touchBuy(game);
  const tab = await opened;
  assert.equal(tab.type(), 'page');
  assert.ok(logs.some((line) => line.includes('opened ' + shopUrl + ' in a new tab')), logs.join('\n'));
  assert.ok(!logs.some((line) => /Function not implemented|xdg-open/.test(line)), logs.join('\n'));
  assert.notEqual(await ask('text DebugMessage'), notOpened.en);
  // The game's page is no handle of the new one's.
  const newPage = await tab.page();
  assert.equal(await newPage.evaluate(() => window.opener), null);
  assert.deepEqual(problems, []);
});

for (const lang of ['en', 'ko']) {
  test(`a browser that opens no tab: the player is told (${lang})`, async () => {
    const game = await openGame(lang, () => {
      window.open = () => null;  // as a popup blocker answers
    });
    const problems = watchPage(game.page, {accepted: [/did not open .* in a new tab/, /the system did not open/]});
    await touchBuy(game);
    await poll(() => game.ask('text DebugMessage'), (text) => text === notOpened[lang], 10, 'no toast');
    assert.equal(await game.ask('active DebugMessageBox'), 'true');
    assert.deepEqual(problems, []);
  });
}
