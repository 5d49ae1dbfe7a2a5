// The installed page: its manifest and icons, the service worker that keeps the page for
// play with no network, and a new build replacing the kept one. Plays a copy of the built
// site (scripts/web.sh --build-only first) served compressed by platform/web/serve.js, in
// Debian's headless chromium through puppeteer-core (npm ci in tests/web; scripts/web-npm.sh does it).
//   node tests/web/offline.test.mjs      (LOTTO_CHROMIUM: the browser, default chromium)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {launchBrowser} from './lib/browser.mjs';
import {keepPicture, notice, phone, poll, tapElement} from './lib/page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The played site, as a player gets it (not the test site).
const builtSite = path.join(process.env.LOTTO_WEB_DIR || path.join(root, 'build-web'), 'site');
const require = createRequire(import.meta.url);
const {start} = require(path.join(root, 'platform/web/serve.js'));

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'offline-test-'));
const site = path.join(work, 'site');
let server;
let port;
let browser;
let page;
const problems = [];  // console errors and warnings, failed requests

async function serve() {
  server = await start(site, port || 0);
  port = server.address().port;
}

async function stopServing() {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
}

function builtVersion() {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return JSON.parse(text.match(/^const BUILD = (.*);$/m)[1]);
}

// The page has started when the game's runtime is up: its wasm compiled and its data loaded.
async function started() {
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun === true, {timeout: 30000});
}

before(async () => {
  if (!fs.existsSync(path.join(builtSite, 'lotto-machine-page.wasm'))) {
    throw new Error('no built page in ' + builtSite + ': run scripts/web.sh --build-only');
  }
  fs.cpSync(builtSite, site, {recursive: true});
  await serve();
  browser = await launchBrowser();
  page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') problems.push(m.type() + ': ' + m.text());
  });
  page.on('requestfailed', (r) => problems.push('failed: ' + r.url() + ' ' + r.failure()?.errorText));
});

after(async () => {
  await browser?.close();
  if (server?.listening) await stopServing();
  fs.rmSync(work, {recursive: true, force: true});
});

test('the manifest names the page, portrait and standalone, with icons that are there', async () => {
  const base = `http://127.0.0.1:${port}/`;
  await page.goto(base + 'index.html');
  const href = await page.$eval('link[rel=manifest]', (l) => l.href);
  const manifest = await (await fetch(href)).json();
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.name && manifest.short_name && manifest.theme_color && manifest.background_color);
  assert.deepEqual(manifest.icons.map((i) => i.sizes + ' ' + i.purpose).sort(),
    ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, href))).arrayBuffer());
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
});

test('after one visit the page starts again with no network, every file from the worker', async () => {
  await page.goto(`http://127.0.0.1:${port}/index.html`);
  await started();
  // The worker is active once it has kept every file. It takes over the pages open then; a
  // page whose load began while the worker was still installing (the visit above left it
  // installing) is the worker's from its next load on.
  await page.waitForFunction(
    async () => Boolean((await navigator.serviceWorker.getRegistration())?.active), {timeout: 30000, polling: 200});
  if (await page.evaluate(() => navigator.serviceWorker.controller === null)) await page.reload();
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker serves the page');
  const {version, files} = builtVersion();
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['lotto-page-' + version]);
  for (const needed of ['index.html', 'lotto-machine-page.js', 'lotto-machine-page.wasm',
    'lotto-machine-page.data', 'manifest.webmanifest', 'install.js', 'icons/192.png', 'icons/512.png']) {
    assert.ok(files.includes(needed), needed + ' is not kept');
  }

  await stopServing();
  await page.setOfflineMode(true);
  problems.length = 0;
  const notFromWorker = [];
  const watch = (r) => {
    if (!r.fromServiceWorker() && !r.url().startsWith('data:')) notFromWorker.push(r.url());
  };
  page.on('response', watch);
  const logs = [];
  const listen = (m) => logs.push(m.text());
  page.on('console', listen);
  await page.reload();
  await started();
  // The game itself started: it read its assets from the kept data file and opened WebGL.
  await page.waitForFunction(() => document.title === 'Lucky Ball Machine');
  for (let i = 0; i < 100 && !logs.some((l) => l.includes('drawing with')); ++i) {
    await new Promise((done) => setTimeout(done, 100));
  }
  page.off('console', listen);
  page.off('response', watch);
  assert.ok(logs.some((l) => l.includes('assets: /assets')) && logs.some((l) => l.includes('drawing with')),
    logs.join('\n'));
  assert.deepEqual(notFromWorker, []);
  assert.deepEqual(problems, []);
  // Another of the page's addresses (its options in the query) is the same kept page.
  await page.goto(`http://127.0.0.1:${port}/?lang=ko`);
  await started();
  assert.deepEqual(problems, []);
});

// A new build is offered at the next load: the page that loaded is all of the old build (the
// new one waits, kept whole), and a touch on Reload loads the new build, all of it, and drops
// the old cache.
test('a new build is offered at the next load, and a touch on Reload plays it', async () => {
  const old = builtVersion().version;
  const marker = '<!-- rebuilt ' + Date.now() + ' -->';
  fs.appendFileSync(path.join(site, 'index.html'), marker + '\n');
  execFileSync(process.execPath, [path.join(root, 'platform/web/finish-site.js'), site, path.join(root, 'dist/icons')]);
  const fresh = builtVersion().version;
  assert.notEqual(fresh, old);

  await serve();
  await page.setOfflineMode(false);
  await page.setViewport(phone);
  await page.reload();
  await started();
  // The page finds the new worker, which keeps the new build and waits; the page offers it,
  // in the player's language (the page above was left at ?lang=ko). The offer covers the
  // game's last row of buttons: Later puts it away, and the next load offers it again.
  const texts = await page.evaluate(() => PAGE.texts);
  for (const lang of ['ko', 'en']) {
    if (lang !== (await page.evaluate(() => pageLang))) {
      await page.goto(`http://127.0.0.1:${port}/?lang=${lang}`);
      await started();
    }
    const offered = await poll(() => notice(page), (n) => n !== null && n.offer, 30, `no new version was offered (${lang})`);
    assert.deepEqual(offered, {text: texts.newVersion[lang], button: texts.reload[lang], offer: true});
    assert.equal(await page.$eval('#notice-later', (b) => b.textContent), texts.later[lang]);
    if (process.env.LOTTO_WEB_SHOTS) {
      await new Promise((done) => setTimeout(done, 4000));  // past the logo: the game under the offer
      await keepPicture(page, path.join(process.env.LOTTO_WEB_SHOTS, `web-new-version-${lang}.png`));
    }
    if (lang === 'ko') {
      await tapElement(page, '#notice-later');
      await poll(() => notice(page), (n) => n === null, 10, 'Later left the offer on the screen');
    }
  }
  assert.ok(!(await page.content()).includes(marker), 'the page mixed in the new build');
  assert.deepEqual((await page.evaluate(() => caches.keys())).sort(), ['lotto-page-' + fresh, 'lotto-page-' + old].sort());
  await tapElement(page, '#notice-button', {navigates: true});
  await started();
  assert.ok((await page.content()).includes(marker), 'the page is still the old build');
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['lotto-page-' + fresh]);
  assert.equal(await notice(page), null);
  // Every file of the new build is served by the new worker, even with no network.
  await stopServing();
  await page.setOfflineMode(true);
  await page.reload();
  await started();
  assert.ok((await page.content()).includes(marker), 'offline, the page is the old build');
});
