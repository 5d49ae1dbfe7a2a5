// What the browser tests share: where the built site is, a static server for it, Debian's
// chromium launched headless with software WebGL 2, a watch on a page's console, and the
// driver page played to its end. A test file run alone (`node tests/web/NAME.test.mjs`)
// starts its own server; scripts/test-web.sh starts one for all and passes it on:
//   LOTTO_WEB_URL   the served site's address (ends with a slash)
//   LOTTO_WEB_SITE  the site's folder (default build-web/test-site beside the sources)
//   LOTTO_CHROMIUM  the browser (default chromium on PATH)
import {spawnSync} from 'node:child_process';
import {after, before} from 'node:test';
import {createReadStream} from 'node:fs';
import {copyFile, mkdir, mkdtemp, rm, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {basename, dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

export const sourceRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const webDir = process.env.LOTTO_WEB_DIR || join(sourceRoot, 'build-web');
// The test site (build-web/test-site): the played page's files with the test hook, the driver
// page and the address's test options; the played site itself is build-web/site.
export const siteDir = process.env.LOTTO_WEB_SITE || join(webDir, 'test-site');
export const playedSiteDir = join(webDir, 'site');

// The suite's native runs use these; the page and node get the same, so a script behaves
// the same in all three.
export const driverOptions = {
  store: ':memory:',
  seed: '1',
  lang: 'en',
  clock: '2026-12-23T10:00:00+09:00',
};

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.script': 'text/plain; charset=utf-8',
  '.trace': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

const isolationHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
};

// Serves a folder on 127.0.0.1 at a free port. WebAssembly needs its own content type for
// streaming compilation (without it the page warns and falls back). `isolated` serves the
// pages cross-origin isolated, which makes their clock tick in 5 µs steps instead of 100 µs
// (the benchmarks need it).
export async function startServer(dir = siteDir, {isolated = false} = {}) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const size = (await stat(file)).size;
      response.writeHead(200, {
        'Content-Type': contentTypes[extname(file)] || 'application/octet-stream',
        'Content-Length': size,
        'Cache-Control': 'no-cache',
        ...(isolated ? isolationHeaders : {}),
      });
      if (request.method === 'HEAD') response.end();
      else createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', done);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {url, dir: root, close: () => new Promise((done) => server.close(done))};
}

// The site to test: the runner's server if it gave one, else one of our own.
export async function openSite() {
  if (process.env.LOTTO_WEB_URL) {
    const url = process.env.LOTTO_WEB_URL.replace(/\/?$/, '/');
    return {url, dir: resolve(siteDir), close: async () => {}};
  }
  return startServer(siteDir);
}

// A driver script is fetched from the site: copied into its scripts/ folder (as
// scripts/web-compare.sh does), it is served under the same name the driver reports.
export async function publishScript(site, file) {
  await mkdir(join(site.dir, 'scripts'), {recursive: true});
  await copyFile(file, join(site.dir, 'scripts', basename(file)));
  return `scripts/${basename(file)}`;
}

export function chromiumPath() {
  if (process.env.LOTTO_CHROMIUM) return process.env.LOTTO_CHROMIUM;
  const found = spawnSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'});
  const path = found.stdout.trim();
  if (!path) throw new Error('no chromium on PATH (scripts/setup-web.sh installs it) nor LOTTO_CHROMIUM');
  return path;
}

// Headless with WebGL 2 in software, and nothing of its own on the network. The sandbox
// cannot start as root.
export function chromiumFlags() {
  const flags = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
  ];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return flags;
}

// puppeteer-core as tests/web installs it (scripts/web-npm.sh), for the benchmarks too.
export const loadPuppeteer = () => import('puppeteer-core');

// How long one browser action may take before it fails its test: a touch, a query, a
// navigation, a page's load. The slowest real one, a load of the page with its WebAssembly
// compiled on a loaded 2-core machine, takes about 8 s; a stalled one never ends, so it fails
// here with what the page was doing rather than hanging the suite.
export const actionSeconds = 30;

// The site and a fresh browser for a test file: opened before its first test and handed to
// `take` as {site, browser}, both closed after its last test.
export function openForTheFile(take) {
  let opened = {};
  before(async () => {
    opened = {site: await openSite(), browser: await launchBrowser()};
    take(opened);
  });
  after(async () => {
    await opened.browser?.close();
    await opened.site?.close();
  });
}

// A browser on a fresh profile (or the given one, to see what survives a restart), removed
// on close unless it was given. The protocol's own time-out is a backstop behind the
// bounded waits below: a protocol call that outlives it fails with puppeteer's bare message.
export async function launchBrowser({userDataDir, args = []} = {}) {
  const {default: puppeteer} = await loadPuppeteer();
  const own = !userDataDir;
  const profile = userDataDir || (await mkdtemp(join(tmpdir(), 'lotto-web-profile-')));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [...chromiumFlags(), `--user-data-dir=${profile}`, ...args],
    protocolTimeout: (actionSeconds + 15) * 1000,
  });
  // Every page, also one a page opens itself, keeps its last console lines for the message of
  // a time-out, and gives up on a navigation or a wait after the same bound.
  const follow = async (target) => {
    const page = await target.page().catch(() => null);
    if (page) followPage(page);
  };
  browser.on('targetcreated', follow);
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...rest) => followPage(await newPage(...rest));
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (own) await rm(profile, {recursive: true, force: true});
  };
  return browser;
}

const recentLines = new WeakMap();

function followPage(page) {
  if (recentLines.has(page)) return page;
  const lines = [];
  recentLines.set(page, lines);
  page.on('console', (message) => {
    lines.push(`${message.type()}: ${message.text()}`);
    if (lines.length > 10) lines.shift();
  });
  page.on('pageerror', (error) => lines.push(`page error: ${error.message ?? error}`));
  page.setDefaultTimeout(actionSeconds * 1000);
  page.setDefaultNavigationTimeout(actionSeconds * 1000);
  return page;
}

// What a page was doing, for the message of an action that failed there.
export function pageState(page) {
  let url;
  try {
    url = page.isClosed() ? '(closed)' : page.url();
  } catch {
    url = '(gone)';
  }
  const lines = recentLines.get(page) ?? [];
  return `page ${url}; its last console lines:${lines.length ? lines.map((l) => `\n    ${l}`).join('') : ' none'}`;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// An action that fails after `seconds` with its name and the page's state, instead of
// waiting on a page that no longer answers.
export async function bounded(page, action, promise, seconds = actionSeconds) {
  let timer;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${action}: no answer in ${seconds} s; ${pageState(page)}`)),
      seconds * 1000);
  });
  try {
    return await Promise.race([promise, late]);
  } catch (error) {
    if (error.message.includes(': no answer in ')) throw error;
    throw new Error(`${action}: ${error.message}; ${pageState(page)}`, {cause: error});
  } finally {
    clearTimeout(timer);
  }
}

// A page that navigates while a call runs in it (a reload the page does itself, a page the
// browser kept coming back) drops the call: such a call is asked again.
const navigatedAway = (error) =>
  /Execution context was destroyed|Cannot find context|Target closed|detached Frame/i.test(error.message);

async function evaluateThrough(page, fn, arg) {
  try {
    return await page.evaluate(fn, arg);
  } catch (error) {
    if (navigatedAway(error) && !page.isClosed()) return undefined;
    throw error;
  }
}

// Waits until `fn` (run in the page) gives a true value, asking again every `poll` ms with a
// call of its own, so no protocol call outlives the bound; gives the value.
export async function waitInPage(page, what, fn, arg, {seconds = actionSeconds, poll = 100} = {}) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const left = Math.max(1, (end - Date.now()) / 1000);
    const value = await bounded(page, `waiting for ${what}`, evaluateThrough(page, fn, arg), left);
    if (value) return value;
    if (Date.now() >= end) throw new Error(`waiting for ${what}: not so after ${seconds} s; ${pageState(page)}`);
    await sleep(poll);
  }
}

// Everything a page says that a player should never cause: console errors and warnings
// (the browser's own, such as a failed load, come the same way), uncaught errors, failed
// requests and error responses. A test asserts the list stays empty. `accepted` lists
// patterns of problems a test lets through (each with its reason, where it is given).
export function watchPage(page, {accepted = []} = {}) {
  const problems = [];
  const note = (text) => accepted.some((pattern) => pattern.test(text)) || problems.push(text);
  page.on('console', (message) => {
    if (['error', 'warn', 'assert'].includes(message.type())) {
      const where = message.location()?.url ? ` (${message.location().url})` : '';
      note(`console ${message.type()}: ${message.text()}${where}`);
    }
  });
  page.on('pageerror', (error) => note(`page error: ${error.message ?? error}`));
  page.on('requestfailed', (request) =>
    note(`request failed: ${request.url()} ${request.failure()?.errorText ?? ''}`));
  page.on('response', (response) => {
    if (response.status() >= 400) note(`HTTP ${response.status()}: ${response.url()}`);
  });
  return problems;
}

export function driverQuery(script, options = driverOptions) {
  const query = new URLSearchParams({script, ...options});
  return `index.html?${query}`;
}

// Plays a script on the driver page and waits for the title that says how it ended. The
// page plays the whole script in one task, which the wait's first call waits out: the
// suite's longest takes a few seconds on a loaded 2-core machine.
export async function playOnPage(browser, site, file, options = driverOptions) {
  const page = await browser.newPage();
  const problems = watchPage(page);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(site.url + driverQuery(await publishScript(site, file), options));
  await waitInPage(page, `the end of ${basename(file)}`, () => document.title.startsWith('driver: exit'));
  const title = await page.title();
  const output = await page.$eval('#driver-output', (pre) => pre.textContent);
  await page.close();
  return {status: Number(title.slice('driver: exit '.length)), title, output, console: lines, problems};
}

// `print QUERY` lines of a driver's output, by query.
export function printed(output) {
  const values = new Map();
  for (const line of output.split('\n')) {
    const at = line.indexOf(' = ');
    if (at > 0) values.set(line.slice(0, at), line.slice(at + 3));
  }
  return values;
}

// The played page's read-only test hook (platform/web/test-site/test-hook.js, on the test site): a driver query about
// the game as it is played, and the rectangle, in CSS pixels of the viewport, that a press of
// the selector would tap.
export const hookQuery = (page, text) =>
  bounded(page, `query ${text}`, page.evaluate((q) => window.lottoTestHook.query(q), text));
export const hookRect = (page, selector) =>
  bounded(page, `rect ${selector}`, page.evaluate((s) => window.lottoTestHook.rect(s), selector));

// The played page has started its game: its test hook answers.
export const hookReady = (page) =>
  waitInPage(page, 'the game to start', () => window.lottoTestHook?.ready === true);

// The query and the game's time, in one call: [value or error text, game seconds or NaN].
const queryAndTime = (page, text) =>
  evaluateThrough(page, (q) => {
    const ask = (what) => {
      try {
        return window.lottoTestHook.query(what);
      } catch (error) {
        return '!' + error.message;
      }
    };
    return [ask(q), Number(ask('gametime'))];
  }, text).then((answer) => answer ?? ['!the page navigated', NaN]);

// Waits until a hook query gives the value, for at most `gameSeconds` of the game's own time:
// the game's time runs slower than real time when the frames are slow, so a budget in real
// seconds would fail on a slow machine what a fast one passes. A game whose time stands still
// for `actionSeconds` of real time (a page that hangs, or one not started) fails at once.
export async function hookUntil(page, text, value, gameSeconds) {
  let first;
  let last;
  let moved = Date.now();
  let seen;
  for (;;) {
    let now;
    [seen, now] = await bounded(page, `query ${text}`, queryAndTime(page, text));
    if (seen === value) return;
    if (Number.isFinite(now) && now !== last) {
      first ??= now;
      last = now;
      moved = Date.now();
    }
    const where = `${JSON.stringify(seen)}, not ${JSON.stringify(value)}`;
    if (first !== undefined && last - first > gameSeconds) {
      throw new Error(`${text}: ${where} after ${gameSeconds} s of game time; ${pageState(page)}`);
    }
    if (Date.now() - moved > actionSeconds * 1000) {
      throw new Error(`${text}: ${where}, and the game's time stood still for ${actionSeconds} s; ${pageState(page)}`);
    }
    await sleep(100);
  }
}

// A finger is about 9 mm wide (1 CSS px = 1/96 in): a target must be at least that.
const mm = (px) => (px * 25.4) / 96;

// Where a finger goes for the button a press selector names, once a tap there reaches it
// (nothing covers it any more, and the page is not leaving): the centre of its rectangle,
// which must lie on the screen and be a finger wide.
async function tapPoint(page, selector, button, gameSeconds) {
  await hookUntil(page, `hit ${selector}`, button, gameSeconds);
  const rect = await hookRect(page, selector);
  if (!rect) throw new Error(`${selector} has no place on the screen; ${pageState(page)}`);
  const x = rect.x + rect.width / 2;
  const y = rect.y + rect.height / 2;
  const view = page.viewport();
  if (x < 0 || y < 0 || (view && (x > view.width || y > view.height))) {
    throw new Error(`${selector} at ${x} ${y} is off the screen`);
  }
  if (mm(Math.min(rect.width, rect.height)) < 9 - 0.01) {
    throw new Error(`${selector} is ${mm(rect.width).toFixed(1)} x ${mm(rect.height).toFixed(1)} mm`);
  }
  return {x, y};
}

// A tap with a finger on the button a press selector names (`button`, the object the `hit`
// query must name, defaults to the selector): a touch start and end at its centre.
export async function tap(page, selector, {button = selector, gameSeconds = 20} = {}) {
  const {x, y} = await tapPoint(page, selector, button, gameSeconds);
  await bounded(page, `touch on ${selector}`, page.touchscreen.tap(x, y));
}

// A tap on a button that makes the page leave (a reload, a history step): resolves once the
// page has navigated. The page may leave while the touch's end is being handled, and then
// the browser never answers that touch: its answer is not waited for past the navigation.
export async function tapAway(page, selector, {button = selector, gameSeconds = 20} = {}) {
  const {x, y} = await tapPoint(page, selector, button, gameSeconds);
  const navigation = page.waitForNavigation({timeout: actionSeconds * 1000});
  navigation.catch(() => {});
  const touch = await bounded(page, `touch start on ${selector}`, page.touchscreen.touchStart(x, y));
  const ended = touch.end().catch(() => {});
  await bounded(page, `the navigation ${selector} causes`, navigation);
  await Promise.race([ended, sleep(1000)]);
}
