// The game's physics step natively, under node and in headless Chromium, in one run: each
// round plays the same draws in the three, one after the other, so a load that comes and goes
// on the machine touches all three alike; the table takes the median over every draw.
//   node bench/web/physics-step.mjs NATIVE_PROGRAM WASM_FOLDER [--rounds N] [--draws N]
// NATIVE_PROGRAM is build/bench_physics_step, WASM_FOLDER holds bench-physics-step.js and
// physics-step.html (build-web/game/bench). scripts/web-bench.sh builds both and runs this.
import {execFile} from 'node:child_process';
import {join, resolve} from 'node:path';
import {promisify} from 'node:util';

// The browser tests' launcher and server: the same chromium, flags and fresh profile.
import {launchBrowser, startServer, watchPage} from '../../tests/web/lib/browser.mjs';

const run = promisify(execFile);

function options(argv) {
  const [native, wasm, ...rest] = argv;
  if (!native || !wasm) {
    console.error('usage: physics-step.mjs NATIVE_PROGRAM WASM_FOLDER [--rounds N] [--draws N]');
    process.exit(2);
  }
  const o = {native: resolve(native), wasm: resolve(wasm), rounds: 3, draws: 5};
  for (let i = 0; i < rest.length; i += 2) {
    const value = Number(rest[i + 1]);
    if (rest[i] === '--rounds' && value > 0) o.rounds = value;
    else if (rest[i] === '--draws' && value > 0) o.draws = value;
    else {
      console.error('unknown option ' + rest[i]);
      process.exit(2);
    }
  }
  return o;
}

// `draw <mode> <balls> <steps> <µs per step> <µs in Bullet>` lines; warm-ups are left out.
function draws(text) {
  return text.split('\n').filter((l) => l.startsWith('draw ')).map((l) => {
    const [, mode, balls, steps, step, bullet] = l.split(' ');
    return {mode, balls: Number(balls), steps: Number(steps), step: Number(step),
            bullet: Number(bullet)};
  });
}

async function onPage(browser, address, draws) {
  const page = await browser.newPage();
  const problems = watchPage(page);
  await page.goto(`${address}physics-step.html?draws=${draws}`);
  await page.waitForFunction(() => document.title.startsWith('bench: exit'), {timeout: 0});
  const [title, text] = await page.evaluate(
      () => [document.title, document.getElementById('bench-output').textContent]);
  await page.close();
  if (title !== 'bench: exit 0' || problems.length) throw new Error(`page: ${title} ${problems}`);
  if (!text.includes('cross-origin isolated: yes')) throw new Error('the page is not isolated');
  return text;
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const mid = Math.floor(v.length / 2);
  return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

function table(results) {
  const hosts = ['native', 'node', 'chromium'];
  const modes = [...new Set(results.native.map((d) => d.mode))];
  const lines = [];
  const row = (cells) => lines.push('| ' + cells.join(' | ') + ' |');
  for (const [what, key] of [['the physics step', 'step'], ['Bullet\'s part of it', 'bullet']]) {
    lines.push('', `µs per step, ${what} (median over the draws):`, '');
    row(['balls', 'mode', 'draws', ...hosts, 'node / native', 'chromium / native']);
    row(['---:', '---', '---:', '---:', '---:', '---:', '---:', '---:']);
    for (const mode of modes) {
      const m = hosts.map((h) => median(results[h].filter((d) => d.mode === mode).map((d) => d[key])));
      const balls = results.native.find((d) => d.mode === mode).balls;
      const count = results.native.filter((d) => d.mode === mode).length;
      row([balls, mode, count, ...m.map((x) => x.toFixed(0)), (m[1] / m[0]).toFixed(2),
           (m[2] / m[0]).toFixed(2)]);
    }
  }
  return lines.join('\n');
}

async function main() {
  const o = options(process.argv.slice(2));
  // Cross-origin isolated: else the page's clock ticks in 100 µs steps, too coarse for a
  // step of a tenth of a millisecond.
  const server = await startServer(o.wasm, {isolated: true});
  const browser = await launchBrowser();
  console.log(`node ${process.version}, ${await browser.version()}, ${o.rounds} rounds of ` +
              `${o.draws} draws a mode`);
  const results = {native: [], node: [], chromium: []};
  const add = (host, text) => {
    const d = draws(text);
    if (d.length === 0) throw new Error(`${host}: no draws in its output:\n${text}`);
    results[host].push(...d);
  };
  try {
    for (let round = 1; round <= o.rounds; ++round) {
      const draws_ = ['--draws', String(o.draws)];
      add('native', (await run(o.native, draws_)).stdout);
      // In its folder: the program finds its data file by a path relative to where it runs.
      add('node', (await run('node', ['--no-experimental-fetch', 'bench-physics-step.js',
                                      ...draws_], {cwd: o.wasm})).stdout);
      add('chromium', await onPage(browser, server.url, o.draws));
      console.error(`round ${round} of ${o.rounds} done`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(table(results));
}

await main();
