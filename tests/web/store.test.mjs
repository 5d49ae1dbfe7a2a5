// The page's lasting store in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. Driver scripts play on the page with `?store=idb` (the store kept in
// IndexedDB) across page loads and browser restarts on one profile: points and a saved set
// survive a reload and a restart; a reload in the middle of a copy leaves a whole store; a
// damaged store file is set aside and a fresh store kept; a browser without IndexedDB, or one
// whose storage is full, shows the toast in the player's language and the game still plays.
//
//   node tests/web/store.test.mjs   (after scripts/web.sh --build-only; scripts/test-web.sh
//                                     runs it with the others)
// It uses the browser tests' library (tests/web/lib/browser.mjs) and their npm packages
// (npm ci in tests/web). LOTTO_STORE_TEST_LOG=1 prints a failed case's console.

import {mkdir, mkdtemp, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {driverOptions, launchBrowser, openSite, watchPage} from './lib/browser.mjs';

const clock = driverOptions.clock;
const set = '3 11 19 27 36 44';
const notKept = {
  en: 'This device cannot save the game.\\nYou can play, but points and numbers will not be kept.',
  ko: '이 기기에 게임 기록을 저장할 수 없습니다.\\n게임은 할 수 있지만 Lucky Coin과 번호는 남지 않습니다.',
};

// ---- the scripts the page plays ----

// Draws the set above onto the board and presses save, as a player's draw would end.
const drawTheSet = `call ModeSelect.SetMode(sel6in45)
${[3, 11, 19, 27, 36, 44, 7].map((n) => `move-to Spring[BallNumber=${n}] FinalCheck\nframes 2`).join('\n')}
until active SaveButton == true within 3
press NumbersManager.saveNumbers
`;
const saveTheSet = drawTheSet + `expect active SaveSuccessMsg == true
press NumbersManager.MsgClose
`;

const scripts = {
  // Earns points (a draw's start, an added balance) and saves the set once.
  earn: `load-scene 0
until active startUp.startUpUI == false within 3
expect text DebugMessage != "${notKept.en}"
press Button_intro.OnClickEnter
press ModeSelect.SetMode(sel6in45)
advance 2
press StartButton.OnClickStart
call DataManager.PlusPoint(25)
${saveTheSet}
print store Point
`,
  // What the player sees after the page comes back: the balance (checked, or printed when
  // not given), and the set in the records.
  check: (point) => `load-scene 0
until active startUp.startUpUI == false within 3
${point === undefined ? 'print store Point\nprint text PointText' : `expect store Point == ${point}
expect text PointText == "My Lucky Coin : ${point}"`}
expect store Index == 1
press CommonButton3
frames 1
expect active RecordUI == true
expect text RecordNumbers1 == "${set}"
expect text RecordNumbers2 == ""
expect text DebugMessage != "${notKept.en}"
`,
  // Many commits: points and saves, each a transaction of its own.
  churn: `load-scene 0
until active startUp.startUpUI == false within 3
${Array.from({length: 40}, () => 'call DataManager.PlusPoint(1)').join('\n')}
${saveTheSet}${saveTheSet}${saveTheSet}
print store Point
print store Index
`,
  // Everything the store holds of the player's, printed for the test to judge.
  dump: `load-scene 0
${['Point', 'Index', ...Array.from({length: 10}, (_, k) => `Numbers_${k + 1}`)].map((key) => `print store ${key}`).join('\n')}
`,
  // No storage: the toast in the player's language, and a draw still starts and pays.
  noStore: (lang) => `load-scene 0
frames 2
expect active DebugMessageBox == true
expect text DebugMessage == "${notKept[lang]}"
until active startUp.startUpUI == false within 3
press Button_intro.OnClickEnter
press ModeSelect.SetMode(sel6in45)
advance 2
press StartButton.OnClickStart
expect store Point >= 1
${drawTheSet}expect active SaveSuccessMsg == false
expect text DebugMessage contains "${lang === 'ko' ? '번호를 저장하지 못했습니다' : 'The numbers were not saved'}"
`,
  // A full quota: the player's data is in play, the toast says nothing new is kept.
  full: (point) => `load-scene 0
frames 2
expect text DebugMessage == "${notKept.en}"
expect store Point == ${point}
call DataManager.PlusPoint(5)
expect store Point == ${point + 5}
`,
};

// ---- the browser and the page ----

let site;
let serial = 0;
const written = [];  // the script files this test put into the site

function launch(profile) {
  return launchBrowser({userDataDir: profile});
}

// Opens a page that logs its console into `log`, and its console errors and warnings, failed
// requests and uncaught errors into `log.watched`; `prepare` runs before the page's scripts.
async function openPage(browser, log, prepare) {
  const page = await browser.newPage();
  log.watched.push(watchPage(page));
  page.on('console', (message) => log.push(message.text()));
  if (prepare) await page.evaluateOnNewDocument(prepare);
  return page;
}

async function scriptUrl(text, lang, store = 'idb') {
  const name = `store-test-${process.pid}-${++serial}.script`;
  await mkdir(join(site.dir, 'scripts'), {recursive: true});
  await writeFile(join(site.dir, 'scripts', name), text);
  written.push(join(site.dir, 'scripts', name));
  const query = new URLSearchParams({script: 'scripts/' + name, store, lang, clock, seed: '1'});
  return site.url + 'index.html?' + query;
}

// Plays `text` on `page` to its end (its writes kept, with the lasting store); returns the
// exit status and the driver's output.
async function play(page, text, {lang = 'en', store = 'idb'} = {}) {
  await page.bringToFront();  // a tab behind another is throttled
  await page.goto(await scriptUrl(text, lang, store));
  await page.waitForFunction(() => document.title.startsWith('driver: exit'), {timeout: 30000});
  const status = Number((await page.title()).replace('driver: exit ', ''));
  const output = await page.$eval('#driver-output', (element) => element.textContent);
  return {status, output};
}

async function playOk(page, text, options) {
  const run = await play(page, text, options);
  if (run.status !== 0) throw new Error(`the script ended with ${run.status}:\n${run.output}`);
  return run.output;
}

function printed(output, key) {
  const line = new RegExp(`^store ${key} = (.*)$`, 'm').exec(output);
  if (!line) throw new Error(`no "store ${key}" in:\n${output}`);
  return line[1];
}

// The files of the page's copy in IndexedDB, as name → bytes.
function readCopy(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open(lottoStore.databaseName);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const files = request.result.transaction('files').objectStore('files');
      const names = files.getAllKeys();
      const contents = files.getAll();
      names.onerror = contents.onerror = () => fail(names.error || contents.error);
      contents.onsuccess = () => {
        const copy = {};
        names.result.forEach((name, k) => (copy[name] = Array.from(contents.result[k])));
        request.result.close();
        done(copy);
      };
    };
  }));
}

function writeCopyFile(page, name, bytes) {
  return page.evaluate((name, bytes) => new Promise((done, fail) => {
    const request = indexedDB.open(lottoStore.databaseName);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(new Uint8Array(bytes), name);
      transaction.oncomplete = () => {
        request.result.close();
        done();
      };
      transaction.onabort = () => fail(transaction.error);
    };
  }), name, bytes);
}

// Browsers that give the page no storage, and one whose storage is full.
const withoutIndexedDb = () => {
  Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true});
};
const refusingIndexedDb = () => {
  IDBFactory.prototype.open = function open() {
    throw new DOMException('The user denied permission to access the database.', 'SecurityError');
  };
};
const fullStorage = () => {
  // As a full quota shows: the writes are taken, then the transaction aborts at its commit.
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode, options) {
    const made = transaction.call(this, names, mode, options);
    if (mode === 'readwrite') {
      const error = new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      Object.defineProperty(made, 'error', {get: () => error});
      Promise.resolve().then(() => made.abort());  // after the copy has made its writes
    }
    return made;
  };
};

// ---- the cases ----

before(async () => {
  site = await openSite();
});
after(async () => {
  await Promise.all(written.map((file) => rm(file, {force: true})));
  await site?.close();
});

// A fresh profile and a browser on it, closed (and the profile removed) after `run`. No page
// may log a console error or warning or fail a request, and the game's log may hold no error
// or warning but in the cases that cause one (`logs`).
async function withProfile(run, {logs = false} = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'lotto-store-profile-'));
  const log = Object.assign([], {watched: []});
  const session = {profile, browser: await launch(profile), log};
  try {
    const note = await run(session);
    // The game's log lines reach the console as errors and warnings: the cases that cause
    // them let those through (and check the log itself below).
    const gameLine = /^console (error|warn): \[(error|warning)\] /;
    assert.deepEqual(log.watched.flat().filter((problem) => !(logs && gameLine.test(problem))), []);
    const said = log.filter((line) => /^\[(error|warning)\]/.test(line));
    if (!logs) assert.deepEqual(said, [], 'the game logged a problem');
    if (note) console.log('# ' + note);
    return note;
  } catch (error) {
    if (process.env.LOTTO_STORE_TEST_LOG) console.log(log.join('\n'));
    throw error;
  } finally {
    await session.browser.close().catch(() => {});
    await rm(profile, {recursive: true, force: true});
  }
}

// The reload comes from inside the page in the first moment its title says the script ended,
// so what the title acknowledges must already be kept.
test('points and a saved set survive a reload', () => withProfile(async ({browser, log}) => {
  const page = await openPage(browser, log);
  await page.goto(await scriptUrl(scripts.earn, 'en'));
  const checkUrl = await scriptUrl(scripts.check(), 'en');
  await page.waitForFunction((url) => {
    if (!document.title.startsWith('driver: exit')) return false;
    sessionStorage.setItem('earned', document.title + '\n' +
        document.getElementById('driver-output').textContent);
    location.href = url;
    return true;
  }, {timeout: 30000, polling: 1}, checkUrl).catch(() => {});
  await page.waitForFunction((url) => location.href === url &&
      document.title.startsWith('driver: exit'), {timeout: 30000}, checkUrl);
  const earned = await page.evaluate(() => sessionStorage.getItem('earned'));
  assert.match(earned, /^driver: exit 0\n/, earned);
  const point = Number(printed(earned, 'Point'));
  assert.ok(point >= 26, 'the balance after earning is ' + point);
  const output = await page.$eval('#driver-output', (element) => element.textContent);
  assert.equal(await page.title(), 'driver: exit 0', output);
  assert.equal(printed(output, 'Point'), String(point), output);
  assert.match(output, new RegExp(`^text PointText = My Lucky Coin : ${point}$`, 'm'), output);
}));

test('points and a saved set survive a browser restart', () => withProfile(async (session) => {
  const point = Number(printed(await playOk(await openPage(session.browser, session.log),
      scripts.earn), 'Point'));
  await session.browser.close();
  session.browser = await launch(session.profile);
  await playOk(await openPage(session.browser, session.log), scripts.check(point));
}));

// The page goes away while a copy runs: what comes back is the store before the script or
// after it, never a damaged file nor a list cut short.
test('a reload in the middle of a copy leaves a whole store', () => withProfile(async ({browser, log}) => {
  const page = await openPage(browser, log);
  const before = Number(printed(await playOk(page, scripts.earn), 'Point'));
  const rounds = 10;
  let caught = 0;
  for (let round = 0; round < rounds; ++round) {
    const acknowledged = Number(printed(await playOk(page, scripts.dump), 'Point'));
    await page.goto(await scriptUrl(scripts.churn, 'en'));
    // Leaves the page from inside the page, in the first task that finds a copy running
    // (or, when none is found before the script ends, once it has ended).
    const dumpUrl = await scriptUrl(scripts.dump, 'en');
    const outcome = await page.waitForFunction((url) => {
      if (document.title.startsWith('driver: exit')) return 'ended';
      if (typeof lottoStore === 'undefined' || !lottoStore.busy()) return false;
      sessionStorage.setItem('lotto-left', 'during a copy');
      location.href = url;
      return 'left';
    }, {timeout: 30000, polling: 1}, dumpUrl).then((handle) => handle.jsonValue(), () => 'left');
    if (outcome === 'ended') await page.goto(dumpUrl);
    await page.waitForFunction(() => location.href.includes('store-test') &&
        document.title.startsWith('driver: exit'), {timeout: 30000});
    if (await page.evaluate(() => sessionStorage.getItem('lotto-left'))) ++caught;
    await page.evaluate(() => sessionStorage.removeItem('lotto-left'));
    if (!page.url().endsWith(new URL(dumpUrl).search)) throw new Error('not on the dump: ' + page.url());
    const output = await page.$eval('#driver-output', (element) => element.textContent);
    const point = Number(printed(output, 'Point'));
    const index = Number(printed(output, 'Index'));
    if (!(point >= acknowledged)) throw new Error(`round ${round}: ${point} points, ${acknowledged} were kept`);
    for (let k = 1; k <= 10; ++k) {
      const value = printed(output, `Numbers_${k}`);
      const whole = k <= index ? value === set : value === '' || value === '<absent>';
      if (!whole) throw new Error(`round ${round}: slot ${k} holds "${value}" with Index ${index}:\n${output}`);
    }
  }
  if (log.some((line) => line.includes('cannot be read as a store'))) {
    throw new Error('a copy was damaged:\n' + log.join('\n'));
  }
  if (caught === 0) throw new Error('no round left the page while a copy ran');
  if (!(before > 0)) throw new Error('nothing was earned');
  return `${caught} of ${rounds} rounds left during a copy`;
}));

test('a damaged store file is set aside and a fresh store is kept', () => withProfile(async ({browser, log}) => {
  const page = await openPage(browser, log);
  await playOk(page, scripts.earn);
  const garbage = Array.from({length: 4096}, (_, k) => (k * 7919 + 13) % 256);
  await writeCopyFile(page, 'settings.db', garbage);
  const output = await playOk(page, `load-scene 0
expect store Index == <absent>
expect store Numbers_1 == <absent>
call DataManager.PlusPoint(3)
print store Point
`);
  if (!log.some((line) => line.includes('moved it to /persist/settings.db.corrupt-1'))) {
    throw new Error('the move was not logged:\n' + log.join('\n'));
  }
  const copy = await readCopy(page);
  if (JSON.stringify(copy['settings.db.corrupt-1']) !== JSON.stringify(garbage)) {
    throw new Error('the damaged bytes were not kept aside: ' + Object.keys(copy));
  }
  const header = String.fromCharCode(...copy['settings.db'].slice(0, 15));
  if (header !== 'SQLite format 3') throw new Error('the fresh store is not a database: ' + header);
  const point = printed(output, 'Point');
  await playOk(page, `load-scene 0\nexpect store Point == ${point}\n`);
}, {logs: true}));

for (const [what, prepare] of [['without IndexedDB', withoutIndexedDb],
  ['refusing IndexedDB', refusingIndexedDb]]) {
  for (const lang of ['en', 'ko']) {
    test(`a browser ${what} shows the toast (${lang}) and plays`, () => withProfile(async ({browser, log}) => {
      const page = await openPage(browser, log, prepare);
      await playOk(page, scripts.noStore(lang), {lang});
      if (!log.some((line) => line.includes('nothing is saved this session'))) {
        throw new Error('the memory store was not logged:\n' + log.join('\n'));
      }
    }, {logs: true}));
  }
}

test('a full storage shows the toast, plays with the data and keeps nothing new', () => withProfile(async ({browser, log}) => {
  const page = await openPage(browser, log);
  const point = Number(printed(await playOk(page, scripts.earn), 'Point'));
  const full = await openPage(browser, log, fullStorage);
  await playOk(full, scripts.full(point));
  const problem = await full.evaluate(() => lottoStore.problem());
  if (!problem.includes('QuotaExceededError')) throw new Error('the problem is ' + problem);
  await full.close();
  await playOk(page, scripts.check(point));
}, {logs: true}));

// The game itself (the page without a script) plays on the lasting store: what it writes as
// it starts is there for the next page.
test('the game page keeps its data in the lasting store', () => withProfile(async ({browser, log}) => {
  const game = await openPage(browser, log);
  await game.goto(site.url + 'index.html?' + new URLSearchParams({lang: 'en', clock}));
  await game.waitForFunction(() => typeof lottoStore !== 'undefined' && lottoStore.loaded() &&
      lottoStore.figures.copies >= 1 && !lottoStore.busy(), {timeout: 30000});
  assert.equal(await game.evaluate(() => lottoStore.problem()), '');
  await game.close();
  const output = await playOk(await openPage(browser, log), scripts.dump);
  assert.match(output, /^store Point = \d+$/m, output);
}));

// Two tabs on one store: the tab that saves second is refused and says why, and what the
// first kept is still there.
test('a second tab that saves after another tab is refused', () => withProfile(async ({browser, log}) => {
  const first = await openPage(browser, log);
  await playOk(first, scripts.earn);
  const second = await openPage(browser, log);
  await playOk(second, scripts.dump);  // loaded, and idle with the store it loaded
  const point = Number(printed(await playOk(first, scripts.earn), 'Point'));
  // The second tab commits now, as its game would on the player's next point.
  const problem = await second.evaluate(async () => {
    lottoStore.requestCopy();
    return lottoStore.settled();
  });
  if (!problem.includes('another tab')) throw new Error('the second tab was not refused: ' + problem);
  const output = await playOk(first, scripts.dump);
  if (Number(printed(output, 'Point')) !== point) throw new Error('the first tab lost:\n' + output);
}, {logs: true}));
