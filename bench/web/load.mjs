// The page's weight and first-load time, a benchmark (not a test): the built site's files
// raw and gzip'd (as platform/web/serve.js sends them), then first visits in Debian's
// headless chromium, each in a fresh browser profile with nothing cached, at 9 Mbit/s
// (puppeteer's "Fast 4G": 9 Mbit/s down, 1.5 Mbit/s up, 165 ms latency) and unthrottled,
// served compressed by our server, and once more at 9 Mbit/s uncompressed for comparison.
//   node bench/web/load.mjs [--runs N] [--shot FILE.png]   (scripts/web-npm.sh first; LOTTO_CHROMIUM, LOTTO_WEB_SITE)
// Times are from the start of the navigation:
//   paint     the first contentful paint: the loading screen, from the page's first bytes
//   runtime   the game's program is up: its wasm compiled and its data file loaded
//   frame     the loading screen has gone behind the game: on the played page the game has
//             drawn its first frame, the intro; the driver page (?script=) draws nothing
// Prints a Markdown table for docs/web.md.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {launchBrowser, loadPuppeteer} from '../../tests/web/lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.LOTTO_WEB_SITE || path.join(root, 'build-web/site');
const require = createRequire(import.meta.url);
const {start} = require(path.join(root, 'platform/web/serve.js'));
const {pageFiles} = require(path.join(root, 'platform/web/finish-site.js'));

const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const RUNS = Number(option('--runs') || 3);
// A picture of the screen at the "frame" mark of the first visit, to see what is on it then.
const SHOT = option('--shot');

const kb = (n) => (n / 1024).toFixed(0) + ' KB';
const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';

function weights() {
  const groups = {wasm: [0, 0], data: [0, 0], js: [0, 0], 'the rest (html, manifest, icons, sw.js)': [0, 0]};
  for (const rel of [...pageFiles(site), 'sw.js']) {
    const bytes = fs.readFileSync(path.join(site, rel));
    const ext = path.extname(rel).slice(1);
    const group = ext === 'js' && rel !== 'sw.js' ? 'js' : groups[ext] ? ext : 'the rest (html, manifest, icons, sw.js)';
    // PNGs go uncompressed, as the server sends them.
    const sent = ext === 'png' ? bytes.length : zlib.gzipSync(bytes, {level: 9}).length;
    groups[group][0] += bytes.length;
    groups[group][1] += sent;
  }
  return groups;
}

// Written into the page before its own scripts: notes when the program is up and when two
// animation frames have passed after that.
function marks() {
  window.__load = {};
  const poll = () => {
    if (window.__load.runtime === undefined && typeof Module === 'object' && Module.calledRun) {
      window.__load.runtime = performance.now();
    }
    if (window.__load.runtime !== undefined && document.body && document.body.classList.contains('started')) {
      window.__load.frame = performance.now();
      return;
    }
    setTimeout(poll, 5);
  };
  poll();
}

async function visit(url, network, compressed, shot) {
  // A fresh profile each visit: nothing in the HTTP cache, no service worker yet.
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let wire = 0;
    cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
    if (!compressed) await page.setExtraHTTPHeaders({'Accept-Encoding': 'identity'});
    if (network) await page.emulateNetworkConditions(network);
    await page.evaluateOnNewDocument(marks);
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => window.__load.frame !== undefined, {timeout: 180000, polling: 50});
    const {runtime, frame} = await page.evaluate(() => window.__load);
    const paint = await page.evaluate(
      () => performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint')?.startTime ?? NaN);
    if (shot) await page.screenshot({path: shot});
    return {paint, runtime, frame, wire};
  } finally {
    await browser.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  if (!fs.existsSync(path.join(site, 'lotto-machine-page.wasm'))) {
    throw new Error('no built page in ' + site + ': run scripts/web.sh --build-only');
  }
  const groups = weights();
  console.log('| file | raw | gzip |\n|---|---|---|');
  let goal = 0;
  for (const [name, [raw, sent]] of Object.entries(groups)) {
    console.log(`| ${name} | ${kb(raw)} | ${kb(sent)} |`);
    if (['wasm', 'data', 'js'].includes(name)) goal += sent;
  }
  console.log(`| **wasm + data + js** | | **${mb(goal)}** (goal under 2 MB) |`);

  const server = await start(site, 0);
  const page = `http://127.0.0.1:${server.address().port}/index.html`;
  const {PredefinedNetworkConditions} = await loadPuppeteer();
  const fast4g = PredefinedNetworkConditions['Fast 4G'];
  const cases = [
    ['9 Mbit/s, gzip', fast4g, true],
    ['9 Mbit/s, uncompressed', fast4g, false],
    ['unthrottled, gzip', null, true],
  ];
  console.log(`\n| first visit (${RUNS} runs, median [min–max]) | first paint | program up | first frame after | on the wire |\n|---|---|---|---|---|`);
  const range = (xs) => `${(median(xs) / 1000).toFixed(2)} s [${(Math.min(...xs) / 1000).toFixed(2)}–${(Math.max(...xs) / 1000).toFixed(2)}]`;
  for (const [name, network, compressed] of cases) {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) runs.push(await visit(page, network, compressed, i === 0 && cases[0][0] === name && SHOT));
    console.log(`| ${name} | ${range(runs.map((r) => r.paint))} | ${range(runs.map((r) => r.runtime))} | ${range(runs.map((r) => r.frame))} | ${mb(median(runs.map((r) => r.wire)))} |`);
  }
  server.close();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
