// The page's server (platform/web/serve.js) on a small site of its own: types, gzip, caching
// headers, and that nothing outside the site can be read. Needs node only (no build, no
// browser).   node tests/web/serve.test.mjs
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveJs = path.join(here, '../../platform/web/serve.js');

// A site folder inside a parent that also holds a secret a request must never reach.
const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
const site = path.join(parent, 'site');
const SECRET = 'the secret beside the site';
const files = {
  'index.html': '<!doctype html><title>page</title>' + ' filler'.repeat(200),
  'lotto-machine-page.js': 'var Module = {};' + '\n// filler'.repeat(200),
  'lotto-machine-page.wasm': Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4000)]),
  'lotto-machine-page.data': Buffer.alloc(3000, 7),
  'manifest.webmanifest': '{"name": "page"}',
  'sw.js': 'self.addEventListener("fetch", () => {});',
  'icons/192.png': Buffer.from([0x89, 0x50, 0x4e, 0x47, 1, 2, 3, 4]),
  '..notes.txt': 'a name of the site that starts with two dots',
};
for (const [name, body] of Object.entries(files)) {
  fs.mkdirSync(path.dirname(path.join(site, name)), {recursive: true});
  fs.writeFileSync(path.join(site, name), body);
}
fs.writeFileSync(path.join(parent, 'secret.txt'), SECRET);
fs.symlinkSync(path.join(parent, 'secret.txt'), path.join(site, 'link-out'));
// A folder inside the site whose index.html is a link out of it.
fs.mkdirSync(path.join(site, 'folder-out'));
fs.symlinkSync(path.join(parent, 'secret.txt'), path.join(site, 'folder-out', 'index.html'));

const {start} = await import(serveJs);
let server;
let port;
before(async () => {
  server = await start(site, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  fs.rmSync(parent, {recursive: true, force: true});
});

// A request with the path sent exactly as written (no client-side clean-up of `..`).
function get(rawPath, {method = 'GET', headers = {}} = {}, at = port) {
  return new Promise((done, fail) => {
    const req = http.request({host: '127.0.0.1', port: at, path: rawPath, method, headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', fail);
    req.end();
  });
}

function plain(res) {
  return res.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(res.body) : res.body;
}

describe('types, compression and caching', () => {
  const cases = [
    ['/', 'index.html', 'text/html; charset=utf-8', 'gzip'],
    ['/index.html?script=x.script', 'index.html', 'text/html; charset=utf-8', 'gzip'],
    ['/lotto-machine-page.js', 'lotto-machine-page.js', 'text/javascript; charset=utf-8', 'gzip'],
    ['/lotto-machine-page.wasm', 'lotto-machine-page.wasm', 'application/wasm', 'gzip'],
    ['/lotto-machine-page.data', 'lotto-machine-page.data', 'application/octet-stream', 'gzip'],
    ['/manifest.webmanifest', 'manifest.webmanifest', 'application/manifest+json', 'gzip'],
    ['/sw.js', 'sw.js', 'text/javascript; charset=utf-8', 'gzip'],
    ['/icons/192.png', 'icons/192.png', 'image/png', undefined],
    ['/..notes.txt', '..notes.txt', 'text/plain; charset=utf-8', 'gzip'],
  ];
  for (const [url, file, type, encoding] of cases) {
    test(url, async () => {
      const res = await get(url, {headers: {'Accept-Encoding': 'gzip, deflate, br'}});
      assert.equal(res.status, 200);
      assert.equal(res.headers['content-type'], type);
      assert.equal(res.headers['content-encoding'], encoding);
      assert.equal(res.headers['cache-control'], 'no-cache');
      assert.equal(Number(res.headers['content-length']), res.body.length);
      assert.deepEqual(plain(res), Buffer.from(files[file]));
    });
  }

  test('a client that asks for no compression gets the file as it is', async () => {
    const res = await get('/lotto-machine-page.wasm');
    assert.equal(res.headers['content-encoding'], undefined);
    assert.deepEqual(res.body, files['lotto-machine-page.wasm']);
  });

  test('the compressed copy follows the file when it changes', async () => {
    const gz = {headers: {'Accept-Encoding': 'gzip'}};
    const first = await get('/lotto-machine-page.js', gz);
    const changed = 'var Module = {changed: true};';
    fs.writeFileSync(path.join(site, 'lotto-machine-page.js'), changed);
    const second = await get('/lotto-machine-page.js', gz);
    assert.equal(plain(first).toString(), files['lotto-machine-page.js']);
    assert.equal(plain(second).toString(), changed);
    assert.notEqual(second.headers.etag, first.headers.etag);
  });

  test('a repeated request with the ETag gets 304 and no body', async () => {
    const first = await get('/sw.js');
    const again = await get('/sw.js', {headers: {'If-None-Match': first.headers.etag}});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
  });

  test('HEAD tells the length without a body; other methods are refused', async () => {
    const head = await get('/index.html', {method: 'HEAD'});
    assert.equal(head.status, 200);
    assert.equal(Number(head.headers['content-length']), Buffer.byteLength(files['index.html']));
    assert.equal(head.body.length, 0);
    const post = await get('/index.html', {method: 'POST'});
    assert.equal(post.status, 405);
  });
});

describe('nothing outside the site', () => {
  const refused = [
    ['/../secret.txt', 403],
    ['/icons/../../secret.txt', 403],
    ['/%2e%2e/secret.txt', 403],
    ['/..%2fsecret.txt', 403],
    ['/icons/%2E%2E%2F%2E%2E%2Fsecret.txt', 403],
    ['/link-out', 403],
    ['/folder-out/', 403],
    ['/folder-out', 403],
    ['/..%5csecret.txt', 400],
    ['/secret.txt%00.html', 400],
    ['/%E0%A4%A', 400],
    ['/missing.js', 404],
  ];
  for (const [url, status] of refused) {
    test(url, async () => {
      const res = await get(url);
      assert.equal(res.status, status);
      assert.ok(!res.body.toString().includes(SECRET));
    });
  }
});

describe('only requests for this server', () => {
  // A page of another site whose name was made to point at 127.0.0.1 (DNS rebinding) sends
  // its own name as the Host.
  const hosts = [
    [(p) => `127.0.0.1:${p}`, 200],
    [(p) => `localhost:${p}`, 200],
    [(p) => `LOCALHOST:${p}`, 200],
    [(p) => `evil.example:${p}`, 421],
    [(p) => `127.0.0.1.evil.example:${p}`, 421],
    [(p) => `127.0.0.1:${Number(p) + 1}`, 421],
    [() => '127.0.0.1', 421],
  ];
  for (const [host, status] of hosts) {
    test(`Host: ${host('PORT')}`, async () => {
      const res = await get('/index.html', {headers: {Host: host(port)}});
      assert.equal(res.status, status);
      if (status !== 200) assert.ok(!res.body.toString().includes('<title>page</title>'));
    });
  }
});

test('started on port 0, it names the port it took, and serves there', async () => {
  const child = spawn(process.execPath, [serveJs, site], {
    env: {...process.env, LOTTO_WEB_PORT: '0'},
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  try {
    const line = await new Promise((done, fail) => {
      child.stdout.once('data', (d) => done(d.toString()));
      child.once('exit', (code) => fail(new Error('the server exited with ' + code)));
    });
    const match = line.match(/^serving .* on http:\/\/127\.0\.0\.1:(\d+)\/$/m);
    assert.ok(match, line);
    assert.notEqual(Number(match[1]), 0);
    const res = await get('/manifest.webmanifest', {}, Number(match[1]));
    assert.equal(res.status, 200);
    assert.equal(res.body.toString(), files['manifest.webmanifest']);
  } finally {
    child.kill();
  }
});
