// The page's outside audit, a benchmark (not a test): Lighthouse (the locked npm package in
// this folder) against Debian's chromium as a phone, on the played site (build-web/site)
// served compressed by platform/web/serve.js. Prints each category's score and the figures
// behind performance, and writes them into docs/web.md between its audit marks.
//   node bench/web/audit/audit.mjs [--runs N] [--no-docs]   (scripts/web-audit.sh runs it)
// LOTTO_WEB_DIR: the build folder (default build-web); LOTTO_CHROMIUM: the browser.
import {execFile, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const site = path.join(process.env.LOTTO_WEB_DIR || path.join(root, 'build-web'), 'site');
const require = createRequire(import.meta.url);
const {start} = require(path.join(root, 'platform/web/serve.js'));
const lighthouse = path.join(here, 'node_modules/.bin/lighthouse');
const docs = path.join(root, 'docs/web.md');
const MARK_BEGIN = '<!-- web-audit: begin -->';
const MARK_END = '<!-- web-audit: end -->';

const option = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const RUNS = Number(option('--runs') || 3);

function chromium() {
  if (process.env.LOTTO_CHROMIUM) return process.env.LOTTO_CHROMIUM;
  const found = spawnSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).stdout.trim();
  if (!found) throw new Error('no chromium on PATH (scripts/setup-web.sh installs it) nor LOTTO_CHROMIUM');
  return found;
}

// One Lighthouse run of some categories: its report as JSON. The run is awaited, never
// synchronous: serve.js answers the page's requests on this process's event loop, and a
// blocked loop leaves the page loading until Lighthouse gives up on it.
async function lighthouseRun(url, out, categories, extra = []) {
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--no-first-run'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  await new Promise((resolve, reject) => {
    const child = execFile(lighthouse, [url, '--output=json', `--output-path=${out}`, '--quiet',
      '--form-factor=mobile', `--chrome-flags=${flags.join(' ')}`,
      `--only-categories=${categories}`, ...extra],
    {env: {...process.env, CHROME_PATH: chromium()}}, (error) => (error ? reject(error) : resolve()));
    child.stdout.pipe(process.stdout);
    child.stderr.pipe(process.stderr);
  });
  return JSON.parse(fs.readFileSync(out, 'utf8'));
}

// One audit: performance on a load of its own, then the other categories on another, in one
// report: the other categories' gatherers do not then weigh on the timed load.
async function audit(url, out) {
  const speed = await lighthouseRun(url, out + '.performance', 'performance');
  const rest = await lighthouseRun(url, out + '.rest', 'accessibility,best-practices,seo,pwa');
  return {
    ...rest,
    categories: {performance: speed.categories.performance, ...rest.categories},
    audits: {...rest.audits, ...speed.audits},
  };
}

// Where the figures come from: Lighthouse's simulated timings scale the tasks it saw, so the
// machine, the cores the run had and their load matter.
function machine() {
  const cores = /Cpus_allowed_list:\s*(\S+)/.exec(fs.readFileSync('/proc/self/status', 'utf8'))?.[1] ?? 'all';
  const load = os.loadavg().map((l) => l.toFixed(1)).join(' ');
  return `${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC, cores ${cores} of ` +
    `${os.cpus().length} (${os.cpus()[0].model}), load average at the end ${load}`;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// serve.js gzips a file at its first request: each is asked for once before the runs, so the
// first run's load does not wait on (nor share its cores with) compressing the 3 MB wasm.
async function warm(base) {
  for (const name of fs.readdirSync(site, {recursive: true})) {
    if (fs.statSync(path.join(site, name)).isFile()) {
      await (await fetch(base + name, {headers: {'Accept-Encoding': 'gzip'}})).arrayBuffer();
    }
  }
}

const server = await start(site, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const url = base + 'index.html';
await warm(base);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-audit-'));
const reports = [];
try {
  for (let run = 0; run < RUNS; ++run) reports.push(await audit(url, path.join(work, `run-${run}.json`)));
} finally {
  server.close();
}
const categories = Object.keys(reports[0].categories);
const score = (report, id) => report.categories[id].score;
const audits = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'interactive', 'total-blocking-time'];
const lines = [];
lines.push(`Lighthouse ${reports[0].lighthouseVersion}, ${reports[0].configSettings.formFactor} ` +
  `(${reports[0].configSettings.throttlingMethod} throttling), chromium ${reports[0].environment.hostUserAgent.match(/Chrome\/([\d.]+)/)?.[1]}, ` +
  `median of ${RUNS} runs on the played site, ${machine()}:`);
lines.push('');
lines.push('| category | score | runs |');
lines.push('|---|---|---|');
for (const id of categories) {
  const scores = reports.map((r) => score(r, id));
  const shown = (s) => (s === null ? 'not scored' : s.toFixed(2));
  lines.push(`| ${reports[0].categories[id].title} | ${shown(median(scores.map((s) => s ?? -1)) < 0 ? null : median(scores))} | ${scores.map(shown).join(', ')} |`);
}
lines.push('');
lines.push('| figure | median | runs |');
lines.push('|---|---|---|');
for (const id of audits) {
  const values = reports.map((r) => r.audits[id]?.numericValue ?? NaN);
  const ms = (v) => (Number.isNaN(v) ? 'n/a' : `${(v / 1000).toFixed(2)} s`);
  lines.push(`| ${reports[0].audits[id]?.title ?? id} | ${ms(median(values))} | ${values.map(ms).join(', ')} |`);
}
const failing = new Set();
for (const report of reports) {
  for (const id of categories) {
    for (const ref of report.categories[id].auditRefs) {
      const a = report.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 0.9) failing.add(`${id}: ${a.id}`);
    }
  }
}
// What blocks the page's main thread, as the simulation counts it (the median run by score).
const byScore = [...reports].sort((a, b) => (a.categories.performance.score ?? 0) - (b.categories.performance.score ?? 0));
const tasks = byScore[Math.floor(byScore.length / 2)].audits['long-tasks']?.details?.items ?? [];
lines.push('');
lines.push('Long main-thread tasks of the median run (simulated): ' + (tasks.length
  ? tasks.map((t) => `${t.url.split('/').pop() || t.url} ${Math.round(t.duration)} ms`).join(', ') + '.'
  : 'none.'));
lines.push('');
lines.push(failing.size ? 'Audits below 0.9 in any run: ' + [...failing].sort().map((f) => '`' + f + '`').join(', ') + '.'
  : 'No weighted audit below 0.9 in any run.');
const table = lines.join('\n');
console.log(table);
fs.rmSync(work, {recursive: true, force: true});

if (!process.argv.includes('--no-docs')) {
  const text = fs.readFileSync(docs, 'utf8');
  const begin = text.indexOf(MARK_BEGIN);
  const end = text.indexOf(MARK_END);
  if (begin < 0 || end < begin) throw new Error(`${docs} has no ${MARK_BEGIN} ... ${MARK_END}`);
  fs.writeFileSync(docs, text.slice(0, begin + MARK_BEGIN.length) + '\n' + table + '\n' + text.slice(end));
  console.log(`web-audit: wrote the scores into ${path.relative(root, docs)}`);
}
