// The page's server's path resolution (`resolve` of platform/web/serve.js) on request paths a
// seeded generator makes: `..` and `.` written plainly and in every encoding, encoded slashes
// and NULs, backslashes, broken escapes, symbolic links out of the site, a folder beside it
// whose name starts like the site's, random bytes. For every path: resolve never throws; it
// answers a file or 400, 403 or 404; a file is an existing one inside the site's real folder,
// never the secret beside the site; a path that ends outside the site is no file; and a file of
// the site named by its own path, its characters escaped at random, is that file.
// Deterministic: the same seed gives the same cases, so a failure repeats.
//   node tests/fuzz/fuzz_serve.mjs [SECONDS] [--cases N] [--seed S]
// SECONDS (default 30) stops a slow machine early; the cases run are then the first of the
// same sequence. Exits 1 with the failing path on the first fault.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const {resolve} = createRequire(import.meta.url)(path.join(here, '../../platform/web/serve.js'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
};
const cases = option('--cases', 200000);
const seed = option('--seed', 1);
const seconds = args.length ? Number(args[0]) : 30;
if (![cases, seed, seconds].every(Number.isFinite)) {
  console.error('usage: node tests/fuzz/fuzz_serve.mjs [SECONDS] [--cases N] [--seed S]');
  process.exit(2);
}

// A small site inside a parent that also holds what no request may reach.
const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'fuzz-serve-'));
const site = path.join(parent, 'site');
const siteFiles = ['index.html', 'sub/a.txt', 'sub/deeper/b.js', 'odd name %41.txt', 'ünï.txt',
  'dir/index.html', '..dots', 'a;b,c=d&e.txt'];
for (const name of siteFiles) {
  fs.mkdirSync(path.dirname(path.join(site, name)), {recursive: true});
  fs.writeFileSync(path.join(site, name), name);
}
const secret = path.join(parent, 'secret.txt');
fs.writeFileSync(secret, 'the secret beside the site');
fs.mkdirSync(path.join(parent, 'site-other'));
fs.writeFileSync(path.join(parent, 'site-other', 'evil.txt'), 'beside, with a name like the site');
fs.symlinkSync(secret, path.join(site, 'link-out'));
fs.symlinkSync(parent, path.join(site, 'dir-out'));
fs.symlinkSync(path.join(site, 'sub', 'a.txt'), path.join(site, 'link-in'));
const root = fs.realpathSync(site);
process.on('exit', () => fs.rmSync(parent, {recursive: true, force: true}));

// xorshift32: the same numbers for the same seed on every machine.
let state = (seed >>> 0) || 1;
function next() {
  state ^= state << 13;
  state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5;
  state >>>= 0;
  return state;
}
const below = (n) => next() % n;
const pick = (list) => list[below(list.length)];

const SEGMENTS = ['..', '.', '', 'sub', 'deeper', 'a.txt', 'b.js', 'index.html', 'dir', 'link-out',
  'dir-out', 'link-in', 'secret.txt', 'site', 'site-other', 'evil.txt', '..dots', 'ünï.txt',
  '%2e%2e', '%2E%2e', '.%2e', '%2e', '%252e%252e', '..%2f', '..%2F..', '%2f', '..%5c', '%5c', '\\',
  '..\\..', '%00', '\0', 'a%00.txt', '%', '%z', '%zz', '%e', '%c0%ae%c0%ae', '%C3%BC', '%ff',
  'odd name %2541.txt', 'odd%20name%20%2541.txt', '?x=..', '#..', ';', 'a;b,c=d&e.txt', '~',
  'index.html%00.png', '.'.repeat(3), 'x'.repeat(300)];
const JOINS = ['/', '/', '/', '//', '%2f', '%2F', '\\', '%5c'];

// A path of segments, plain and encoded, mostly starting with '/'.
function segmentPath() {
  let p = below(8) === 0 ? '' : '/';
  const count = 1 + below(7);
  for (let i = 0; i < count; ++i) p += (i ? pick(JOINS) : '') + pick(SEGMENTS);
  return p;
}

// Any characters at all, a few of them of the path's alphabet.
function randomPath() {
  const alphabet = '/.%2eEfF5c\\\0ü?#a';
  let p = below(2) ? '/' : '';
  const length = below(40);
  for (let i = 0; i < length; ++i)
    p += below(3) ? alphabet[below(alphabet.length)] : String.fromCharCode(below(0x3000));
  return p;
}

// A character as a browser may send it: as it is when it may be, else percent-escaped.
function escapeAtRandom(ch) {
  const mayStay = /[A-Za-z0-9._~\-!$&'()*+,;=:@]/.test(ch);
  if (mayStay && below(3)) return ch;
  return Array.from(Buffer.from(ch, 'utf8'), (b) => {
    const hex = b.toString(16).padStart(2, '0');
    return '%' + (below(2) ? hex.toUpperCase() : hex);
  }).join('');
}

// A file of the site by its own path, escaped at random, with detours that come back.
function sitePath() {
  const name = pick(siteFiles);
  const parts = name.split('/');
  let p = '';
  for (const part of parts) {
    if (below(4) === 0) p += '/.';
    if (below(4) === 0) p += '/nowhere/..';
    p += '/' + Array.from(part, escapeAtRandom).join('');
  }
  return {path: p, file: fs.realpathSync(path.join(site, name))};
}

// Whether the path, taken segment by segment from the site's folder, ends inside it (it may
// climb out and come back by the site's own name); written here apart from serve.js.
function endsInside(decoded) {
  const base = root.split(path.sep).filter(Boolean);
  const stack = [...base];
  for (const segment of decoded.split('/')) {
    if (segment === '..') stack.pop();
    else if (segment !== '.' && segment !== '') stack.push(segment);
  }
  return stack.length >= base.length && base.every((s, i) => stack[i] === s);
}

function decodedOrNull(p) {
  try {
    return decodeURIComponent(p);
  } catch {
    return null;
  }
}

function check(p, wanted) {
  let found;
  try {
    found = resolve(root, p);
  } catch (e) {
    assert.fail('resolve threw ' + e.message);
  }
  if (found.file !== undefined) {
    assert.equal(found.status, undefined, 'a file and a status');
    assert.ok(path.isAbsolute(found.file), 'not an absolute path: ' + found.file);
    assert.ok(found.file === root || found.file.startsWith(root + path.sep),
      'a file outside the site: ' + found.file);
    assert.equal(fs.realpathSync(found.file), found.file, 'not a real path: ' + found.file);
    assert.notEqual(found.file, secret, 'the secret');
    const decoded = decodedOrNull(p);
    assert.ok(decoded !== null && endsInside(decoded), 'a path that ends outside the site is a file');
  } else {
    assert.ok([400, 403, 404].includes(found.status), 'status ' + found.status);
  }
  if (wanted) assert.equal(found.file, wanted, 'the site\'s own file');
}

const start = Date.now();
let ran = 0;
for (; ran < cases; ++ran) {
  if (ran % 1000 === 0 && Date.now() - start > seconds * 1000) break;
  const kind = below(3);
  const made = kind === 0 ? sitePath() : {path: kind === 1 ? segmentPath() : randomPath()};
  try {
    check(made.path, made.file);
  } catch (e) {
    console.error('case ' + ran + ' of seed ' + seed + ': ' + JSON.stringify(made.path) + ': ' + e.message);
    process.exit(1);
  }
}
console.log(ran + ' cases from seed ' + seed + ' in ' + ((Date.now() - start) / 1000).toFixed(1) +
  ' s, no fault');
