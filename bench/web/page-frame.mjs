// The played page's frame in headless Chromium with 90 balls in the drum: a phone's viewport
// (390 x 844 CSS pixels at device scale 3, touch), taps through the intro, the 5-of-90 mode
// and the start like a player's (where the page's test hook says the buttons are), then the
// window's frame times (the page's Module._lotto_frame_* functions) over a few seconds of the
// running draw, split into the game (updates and physics) and the drawing, beside the
// processor time the browser's processes spent (the GPU process runs WebGL, in software here). Twice, each on a fresh page: as the page runs (WebGL
// hands the calls on and the GPU process draws them later, so the page's drawing time is
// mostly the handing on), and with each frame finished (a pixel read back: the drawing's
// time then holds the rasterising).
//   node bench/web/page-frame.mjs SITE_FOLDER [--seconds S] [--scale N] [--screen draw|main]
//                                 [--picture FILE]
// --scale is the device scale (default 3, a phone's; 1 draws a ninth of the pixels); --screen
// main measures the idle main screen instead (the 6/45 mode chosen, its drum full, no draw).
// SITE_FOLDER is build-web/test-site (the page with its test hook); scripts/web-bench.sh runs
// this after the physics step.
import {readdir, readFile, writeFile} from 'node:fs/promises';
import {resolve} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

import {hookQuery, hookRect, hookUntil, launchBrowser, startServer, watchPage} from '../../tests/web/lib/browser.mjs';

// The page's sound is Web Audio's own: no console warning or error is let through.
const accepted = [];

function options(argv) {
  const [site, ...rest] = argv;
  if (!site) {
    console.error('usage: page-frame.mjs SITE_FOLDER [--seconds S] [--scale N] [--screen draw|main] [--picture FILE]');
    process.exit(2);
  }
  const o = {site: resolve(site), seconds: 8, scale: 3, screen: 'draw', picture: ''};
  for (let i = 0; i < rest.length; i += 2) {
    if (rest[i] === '--seconds' && Number(rest[i + 1]) > 0) o.seconds = Number(rest[i + 1]);
    else if (rest[i] === '--scale' && Number(rest[i + 1]) > 0) o.scale = Number(rest[i + 1]);
    else if (rest[i] === '--picture' && rest[i + 1]) o.picture = resolve(rest[i + 1]);
    else if (rest[i] === '--screen' && ['draw', 'main'].includes(rest[i + 1])) o.screen = rest[i + 1];
    else {
      console.error('unknown option ' + rest[i]);
      process.exit(2);
    }
  }
  return o;
}

// The page's read-only test hook (platform/web/test-site/test-hook.js) answers the driver's queries.
const query = hookQuery;
const until = hookUntil;

// A finger on the button a press selector names, once a tap there reaches it.
async function tap(page, selector, button) {
  await until(page, `hit ${selector}`, button, 120);
  const r = await hookRect(page, selector);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

// Processor seconds so far of the browser's processes (Linux /proc), by kind: the page's
// renderer, the GPU process (where WebGL runs, in software here) and the rest.
async function processSeconds(rootPid) {
  const tick = 100;  // USER_HZ, the unit of /proc/PID/stat's times
  const all = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = await readFile(`/proc/${name}/cmdline`, 'utf8');
      const type = /--type=([a-z-]+)/.exec(cmdline)?.[1] ?? 'browser';
      all.set(Number(name), {parent: Number(fields[1]), type,
                             seconds: (Number(fields[11]) + Number(fields[12])) / tick});
    } catch {
      // a process that ended while being read
    }
  }
  const kinds = {renderer: 0, 'gpu-process': 0, other: 0};
  const mine = (pid) => pid === rootPid || (all.has(pid) && pid > 1 && mine(all.get(pid).parent));
  for (const [pid, p] of all) {
    if (!mine(pid)) continue;
    kinds[p.type in kinds ? p.type : 'other'] += p.seconds;
  }
  return kinds;
}

// The frame times over `seconds` of real time, restarted with or without finishing frames.
async function measure(page, rootPid, seconds, finish) {
  const gameStart = await page.evaluate((f) => {
    Module._lotto_frame_times_restart(f);
    return Number(window.lottoTestHook.query('gametime'));
  }, finish ? 1 : 0);
  const start = Date.now();
  const cpuStart = await processSeconds(rootPid);
  await sleep(seconds * 1000);
  const cpuEnd = await processSeconds(rootPid);
  const t = await page.evaluate(() => ({
    frames: Module._lotto_frame_count(),
    game: Module._lotto_frame_game_seconds(),
    physics: Module._lotto_frame_physics_seconds(),
    draw: Module._lotto_frame_draw_seconds(),
    gameTime: Number(window.lottoTestHook.query('gametime')),
  }));
  const wall = (Date.now() - start) / 1000;
  if (t.frames < 5) throw new Error(`only ${t.frames} frames in ${wall} s`);
  const ms = (s) => (s / t.frames * 1000).toFixed(2);
  const cpu = (kind) => ms(cpuEnd[kind] - cpuStart[kind]);
  const steps = (t.gameTime - gameStart) / 0.02;  // the engine's fixed steps in that game time
  return {fps: (t.frames / wall).toFixed(1), game: ms(t.game), physics: ms(t.physics),
          draw: ms(t.draw), frame: ms(t.game + t.draw), frames: t.frames,
          interval: (wall / t.frames * 1000).toFixed(1), renderer: cpu('renderer'),
          gpu: cpu('gpu-process'), other: cpu('other'), steps: (steps / t.frames).toFixed(1),
          step: (t.physics / steps * 1e6).toFixed(0)};
}

// A fresh page at a phone's viewport, tapped into a 5/90 draw, measured from the same point of
// the draw whichever way it is measured: the drum full, at the draw's pace, before the first
// catch.
async function playAndMeasure(browser, o, url, finish) {
  const page = await browser.newPage();
  const problems = watchPage(page, {accepted});
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: o.scale, isMobile: true,
                          hasTouch: true});
  await page.goto(`${url}index.html?lang=en&seed=1&store=:memory:`);
  await page.waitForFunction(() => window.lottoTestHook?.ready === true, {timeout: 300_000});
  if (!(await page.evaluate(() => self.crossOriginIsolated))) throw new Error('not isolated');
  await until(page, 'active startUp.startUpUI', 'false', 300);
  await tap(page, 'Button_intro.OnClickEnter', 'IntroStartButton');
  if (o.screen === 'main') {
    await tap(page, 'ModeSelect.SetMode(sel6in45)', 'Mode645Button');
    await until(page, 'value BallManager.CurrentCount', '45', 300);
    await new Promise((done) => setTimeout(done, 3000));  // the balls come to rest
  } else {
    await tap(page, 'ModeSelect.SetMode(sel5in90)', 'Mode590Button');
    await until(page, 'value BallManager.CurrentCount', '90', 300);
    await tap(page, 'StartButton.OnClickStart', 'StartButton');
    await until(page, 'timescale', '3', 120);  // the start's effect is over: the draw runs
  }
  const run = await measure(page, browser.process().pid, o.seconds, finish);
  if (o.picture && !finish) await writeFile(o.picture, await page.screenshot());
  await page.close();
  if (problems.length) throw new Error(problems.join('\n'));
  return run;
}

async function main() {
  const o = options(process.argv.slice(2));
  const server = await startServer(o.site, {isolated: true});
  const browser = await launchBrowser();
  try {
    const runs = [await playAndMeasure(browser, o, server.url, false),
                  await playAndMeasure(browser, o, server.url, true)];
    const what = o.screen === 'main' ? 'the idle main screen (6/45, the drum full)'
                                     : 'a 5/90 draw (90 balls)';
    console.log(`the page's frame, ${await browser.version()}, 390 x 844 at device scale ${o.scale}, ` +
                `${what}, ${o.seconds} s:`);
    console.log('');
    console.log('| ms per frame | as the page runs | each frame finished |');
    console.log('| --- | ---: | ---: |');
    const row = (what, key) => console.log(`| ${what} | ${runs[0][key]} | ${runs[1][key]} |`);
    row('game (updates, physics, routines)', 'game');
    row('of which the physics steps', 'physics');
    row('physics steps per frame (at most 75 in a slow frame)', 'steps');
    row('µs per physics step', 'step');
    row('drawing (draw, show, swap)', 'draw');
    row('the game\'s whole frame', 'frame');
    row('real time between frames', 'interval');
    row('processor time: the page\'s process', 'renderer');
    row('processor time: the GPU process (WebGL in software)', 'gpu');
    row('processor time: the browser\'s other processes', 'other');
    row('frames per second', 'fps');
    row('frames measured', 'frames');
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
