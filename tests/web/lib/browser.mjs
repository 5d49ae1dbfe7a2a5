// What the browser tests share: where the built site is, a static server for it, Debian's
// chromium launched headless with software WebGL 2, a watch on a page's console, and the
// driver page played to its end. A test file run alone (`node tests/web/NAME.test.mjs`)
// starts its own server; scripts/test-web.sh starts one for all and passes it on:
//   LOTTO_WEB_URL   the served site's address (ends with a slash)
//   LOTTO_WEB_SITE  the site's folder (default build-web/site beside the sources)
//   LOTTO_CHROMIUM  the browser (default chromium on PATH)
import {spawnSync} from 'node:child_process';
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

// A browser on a fresh profile (or the given one, to see what survives a restart), removed
// on close unless it was given.
export async function launchBrowser({userDataDir, args = []} = {}) {
  const {default: puppeteer} = await loadPuppeteer();
  const own = !userDataDir;
  const profile = userDataDir || (await mkdtemp(join(tmpdir(), 'lotto-web-profile-')));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [...chromiumFlags(), `--user-data-dir=${profile}`, ...args],
    protocolTimeout: 600_000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (own) await rm(profile, {recursive: true, force: true});
  };
  return browser;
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
// page plays the whole script in one task, so the wait is long.
export async function playOnPage(browser, site, file, options = driverOptions) {
  const page = await browser.newPage();
  const problems = watchPage(page);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(site.url + driverQuery(await publishScript(site, file), options));
  await page.waitForFunction(() => document.title.startsWith('driver: exit'), {
    timeout: 300_000,
    polling: 200,
  });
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

// The played page's read-only test hook (platform/web/site/test-hook.js): a driver query about
// the game as it is played, and the rectangle, in CSS pixels of the viewport, that a press of
// the selector would tap.
export const hookQuery = (page, text) => page.evaluate((q) => window.lottoTestHook.query(q), text);
export const hookRect = (page, selector) =>
  page.evaluate((s) => window.lottoTestHook.rect(s), selector);

// Waits, in real time, until a hook query gives the value (a query that fails, as before the
// first scene is loaded, is asked again); the game's time runs slower than real time when
// the frames are slow.
export async function hookUntil(page, text, value, seconds) {
  const end = Date.now() + seconds * 1000;
  let seen;
  while (Date.now() < end) {
    try {
      seen = await hookQuery(page, text);
    } catch (error) {
      seen = error.message;
    }
    if (seen === value) return;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`${text}: ${JSON.stringify(seen)} after ${seconds} s, not ${JSON.stringify(value)}`);
}
