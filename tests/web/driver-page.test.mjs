// The suite's own driver scripts played on the page (index.html?script=URL) in headless
// Chromium: a whole 6/45 draw to the result, saving sets, and a draw saved and found again in
// the list. Each must end as it does natively (`driver: exit 0`), with output the same line
// for line as the WebAssembly build's under node (the same program on another host), and
// without a console error or warning.
//   node tests/web/driver-page.test.mjs   (after scripts/web.sh --build-only)
import {spawnSync} from 'node:child_process';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {driverOptions, launchBrowser, openSite, playOnPage, printed, sourceRoot, webDir} from './lib/browser.mjs';

const scripts = ['tests/draw/draw-6in45.script', 'tests/numbers/save-first-sets.script', 'tests/web/draw-and-save.script'];

// The first log line names the assets' folder, which differs by host.
const comparable = (output) => output.split('\n').filter((line) => !line.startsWith('log = assets: ')).join('\n');

function playUnderNode(file) {
  const args = ['--no-experimental-fetch', join(webDir, 'game', 'lotto-machine-web.js'), '--headless', '--script', file];
  for (const [name, value] of Object.entries(driverOptions)) args.push(`--${name}`, value);
  const run = spawnSync(process.execPath, args, {encoding: 'utf8'});
  return {status: run.status, output: run.stdout};
}

let site;
let browser;
const runs = new Map();
before(async () => {
  site = await openSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

for (const script of scripts) {
  test(`${script} on the page ends as under node`, async () => {
    const file = join(sourceRoot, script);
    const page = await playOnPage(browser, site, file);
    runs.set(script, page);
    assert.equal(page.title, 'driver: exit 0', page.output);
    assert.deepEqual(page.problems, []);
    const node = playUnderNode(file);
    assert.equal(node.status, 0, node.output);
    assert.equal(comparable(page.output), comparable(node.output));
  });
}

test('the page draws six distinct numbers and a lucky number in 1..45, saves them and lists them', () => {
  const run = runs.get('tests/web/draw-and-save.script');
  assert.ok(run, 'the draw did not run');
  const values = printed(run.output);
  const board = [1, 2, 3, 4, 5, 6, 7].map((i) => values.get(`text FinalCheck.FinalNumber${i}`));
  const numbers = board.map(Number);
  for (const n of numbers) assert.ok(Number.isInteger(n) && n >= 1 && n <= 45, `board ${board}`);
  assert.equal(new Set(numbers).size, 7, `board ${board}`);
  const six = board.slice(0, 6).join(' ');
  assert.equal(values.get('store Numbers_1'), six);
  assert.ok(values.get('text RecordNumbers1')?.includes(six), `list row: ${values.get('text RecordNumbers1')}`);
  assert.equal(values.get('store Point'), '1');
});
