// The page's share sheet, the browser's half (platform/web/web-share.js, inside the page's
// program): the game's pixels become a PNG named as the game names it, offered through the
// browser's share sheet where it can share files, downloaded otherwise, and the answer says
// truly what happened. Then the whole road on the played page: a tap on the game's Share
// button downloads the screen and the game logs the result. The share sheet is the browser's own, so these runs put a stand-in
// for it (navigator.share and canShare) into the page; Debian's chromium has none on Linux,
// so its download is the real one. Needs the built site (scripts/web.sh --build-only) and
// puppeteer-core (npm ci in tests/web; scripts/web-npm.sh does it).
//   node tests/web/share.test.mjs      (LOTTO_CHROMIUM: the browser, default chromium)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {hookReady, launchBrowser, tap} from './lib/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.LOTTO_WEB_SITE || path.join(root, 'build-web/test-site');
const require = createRequire(import.meta.url);
const {start} = require(path.join(root, 'platform/web/serve.js'));

// A PNG's size and RGBA pixels, read here rather than by the browser that wrote it.
function decodePng(bytes) {
  assert.equal(bytes.subarray(0, 8).toString('hex'), '89504e470d0a1a0a', 'not a PNG');
  let width;
  let height;
  let type;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      [width, height, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
      assert.equal(body[8], 8, 'not 8 bits a channel');
    }
    if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = {2: 3, 6: 4}[type];
  assert.ok(channels, 'colour type ' + type);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      line[i] = (line[i] + [0, a, b, (a + b) >> 1, paeth][filter]) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) {
        out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
      }
    }
    previous = line;
  }
  return {width, height, rgba: out};
}

// A picture whose every pixel differs, opaque, rows from the top (what the game offers).
const WIDTH = 5;
const HEIGHT = 3;
const pixels = Buffer.alloc(WIDTH * HEIGHT * 4);
for (let i = 0; i < WIDTH * HEIGHT; ++i) pixels.set([i * 16, 255 - i * 8, (i * 37) & 0xff, 255], i * 4);
const offer = {width: WIDTH, height: HEIGHT, fileName: 'shared img.png', title: 'Be Rich', text: 'https://example.com/x'};

let server;
let browser;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'share-test-'));

before(async () => {
  if (!fs.existsSync(path.join(site, 'lotto-machine-page.js'))) {
    throw new Error('no built page in ' + site + ': run scripts/web.sh --build-only');
  }
  server = await start(site, 0);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, {recursive: true, force: true});
});

// The share sheet the page gets: none, or one that answers as `sheet` says, keeping what it
// was handed in window.shared.
function standIn(sheet) {
  if (sheet === 'none') {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
    return;
  }
  window.shared = [];
  navigator.canShare = (data) => sheet !== 'refuses-files' && Boolean(data?.files?.length);
  navigator.share = async (data) => {
    const [file] = data.files;
    window.shared.push({name: file.name, type: file.type, title: data.title, text: data.text,
      bytes: Array.from(new Uint8Array(await file.arrayBuffer()))});
    if (sheet !== 'shares') throw new DOMException('the stand-in says ' + sheet, sheet);
  };
}

// Offers the picture on a fresh page with the given sheet; the outcome, what the sheet got,
// the files downloaded, and the page's console warnings.
async function share(sheet) {
  const page = await browser.newPage();
  const warnings = [];
  page.on('console', (m) => ['warn', 'error'].includes(m.type()) && warnings.push(m.text()));
  const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads,
    browserContextId: page.browserContext().id, eventsEnabled: true});
  const finished = new Promise((done) => cdp.on('Browser.downloadProgress', (e) => e.state !== 'inProgress' && done(e.state)));
  await page.evaluateOnNewDocument(standIn, sheet);
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await page.waitForFunction(() => typeof lottoWebShare === 'object');
  const outcome = await page.evaluate(
    (o, bytes) => lottoWebShare.offer({...o, pixels: new Uint8Array(bytes)}), offer, Array.from(pixels));
  const shared = await page.evaluate(() => window.shared || []);
  let files = fs.readdirSync(downloads);
  if (outcome === 1) {
    assert.equal(await finished, 'completed');
    files = fs.readdirSync(downloads);
  }
  await page.close();
  return {outcome, shared, downloads, files, warnings};
}

function assertThePicture(bytes) {
  const png = decodePng(Buffer.from(bytes));
  assert.equal(png.width, WIDTH);
  assert.equal(png.height, HEIGHT);
  assert.deepEqual(png.rgba, pixels);
}

describe('the share sheet where the browser can share files', () => {
  test('the picture goes to the sheet as a PNG file with its name, subject and link', async () => {
    const r = await share('shares');
    assert.equal(r.outcome, 0);
    assert.equal(r.shared.length, 1);
    const [got] = r.shared;
    assert.deepEqual([got.name, got.type, got.title, got.text],
      ['shared img.png', 'image/png', offer.title, offer.text]);
    assertThePicture(got.bytes);
    assert.deepEqual(r.files, []);
    assert.deepEqual(r.warnings, []);
  });

  const answers = [
    // The player closed the sheet: nothing shared, nothing to tell them, no download.
    ['AbortError', 2, false, false],
    // The sheet came too long after the tap for the browser: the picture downloads instead.
    ['NotAllowedError', 1, true, false],
    // The sheet failed: the game tells the player.
    ['DataError', 3, false, true],
  ];
  for (const [error, outcome, downloaded, warned] of answers) {
    test(`a sheet that answers ${error}`, async () => {
      const r = await share(error);
      assert.equal(r.outcome, outcome);
      assert.equal(r.shared.length, 1);
      assert.deepEqual(r.files, downloaded ? ['shared img.png'] : []);
      assert.equal(r.warnings.length > 0, warned, r.warnings.join('\n'));
    });
  }
});

describe('a download where it cannot', () => {
  for (const sheet of ['none', 'refuses-files']) {
    test(sheet === 'none' ? 'no share sheet' : 'a sheet that shares no files', async () => {
      const r = await share(sheet);
      assert.equal(r.outcome, 1);
      assert.deepEqual(r.shared, []);
      assert.deepEqual(r.files, ['shared img.png']);
      assertThePicture(fs.readFileSync(path.join(r.downloads, 'shared img.png')));
      assert.deepEqual(r.warnings, []);
    });
  }
});

test('on the played page a tap on Share downloads the screen, and the game says so', async () => {
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  const logs = [];
  page.on('console', (m) => logs.push(m.type() + ': ' + m.text()));
  const downloads = fs.mkdtempSync(path.join(work, 'played-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads,
    browserContextId: page.browserContext().id, eventsEnabled: true});
  const finished = new Promise((done) => cdp.on('Browser.downloadProgress', (e) => e.state !== 'inProgress' && done(e.state)));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html?lang=en&store=:memory:`);
  // The page's test hook answers the driver's queries about the game as it is played: once
  // the intro's Share button is the one a tap there reaches, one tap at its centre.
  await hookReady(page);
  await tap(page, 'CommonButton7', {gameSeconds: 60});
  assert.equal(await Promise.race([finished, new Promise((done) => setTimeout(() => done('none'), 20000))]), 'completed',
    'no download; the console said:\n' + logs.join('\n'));
  assert.deepEqual(fs.readdirSync(downloads), ['shared img.png']);
  const png = decodePng(fs.readFileSync(path.join(downloads, 'shared img.png')));
  // The frame as the screen shows it, in layout pixels: 720 wide, as tall as the phone's shape.
  const [, stageHeight] = (await page.evaluate(() => lottoTestHook.query('stage'))).split(' ').map(Number);
  assert.deepEqual([png.width, png.height], [720, Math.round(stageHeight)]);
  assert.ok(png.height > 1280, `${png.height} rows`);
  // A drawn frame, not a blank one: the sky's colours and the buttons' make many colours.
  const colours = new Set();
  for (let i = 0; i < png.rgba.length; i += 4 * 97) colours.add(png.rgba.readUInt32BE(i));
  assert.ok(colours.size > 50, colours.size + ' colours');
  const said = () => logs.some((l) => l.includes('Share result: Shared, selected app: download'));
  for (let i = 0; i < 50 && !said(); ++i) await new Promise((done) => setTimeout(done, 100));
  assert.ok(said(), logs.join('\n'));
  assert.deepEqual(logs.filter((l) => /^(error|warn)/.test(l)), []);
  await page.close();
});
