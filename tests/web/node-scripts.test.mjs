// The native suite's driver scripts, played by the WebAssembly build under node with the
// options the native suite gives them: each must end with exit 0 as it does natively. A few
// need what only the desktop build has; they are listed below with the reason.
//   node tests/web/node-scripts.test.mjs   (after scripts/web.sh --build-only)
import {spawn} from 'node:child_process';
import {readdirSync} from 'node:fs';
import {join, relative} from 'node:path';
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {driverOptions, sourceRoot, webDir} from './lib/browser.mjs';

const program = join(webDir, 'game', 'lotto-machine-web.js');
const testsDir = join(sourceRoot, 'tests');

// Scripts the browser build cannot play, by path under tests/, with the reason.
export const nativeOnly = new Map([]);

function scripts(dir) {
  return readdirSync(dir, {withFileTypes: true}).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === 'fuzz' || entry.name === 'node_modules' ? [] : scripts(path);
    return entry.name.endsWith('.script') ? [path] : [];
  });
}

function play(script) {
  const args = ['--no-experimental-fetch', program, '--headless', '--script', script];
  for (const [name, value] of Object.entries(driverOptions)) args.push(`--${name}`, value);
  return new Promise((done) => {
    const child = spawn(process.execPath, args, {stdio: ['ignore', 'pipe', 'pipe']});
    let output = '';
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.on('data', (chunk) => (output += chunk));
    child.on('close', (status, signal) => done({status: status ?? signal, output}));
  });
}

const all = scripts(testsDir).map((path) => relative(testsDir, path)).sort();
const jobs = Math.max(1, Number(process.env.LOTTO_WEB_JOBS) || 4);

test('the native list names scripts that exist', () => {
  for (const name of nativeOnly.keys()) assert.ok(all.includes(name), `${name} is no script`);
});

// Played a few at a time, each reported as its own test.
const results = new Map();
let next = 0;
const runners = Array.from({length: jobs}, async () => {
  while (next < all.length) {
    const name = all[next++];
    if (!nativeOnly.has(name)) results.set(name, await play(join(testsDir, name)));
  }
});
const finished = Promise.all(runners);

for (const name of all) {
  const reason = nativeOnly.get(name);
  test(`script/${name} under node`, {skip: reason && `native only: ${reason}`}, async () => {
    await finished;
    const {status, output} = results.get(name);
    assert.equal(status, 0, `exit ${status}:\n${output.split('\n').slice(-15).join('\n')}`);
  });
}
