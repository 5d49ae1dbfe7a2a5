// The smoke check that needs only the browser: headless Chromium under virtual time loads the
// driver page with a whole draw's script and prints the finished page (--dump-dom). The page
// must say how the script ended in its title and show the script's output.
//   node tests/web/dump-dom.test.mjs   (after scripts/web.sh --build-only)
import {spawn} from 'node:child_process';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {chromiumFlags, chromiumPath, driverQuery, openSite, publishScript, sourceRoot} from './lib/browser.mjs';

function dumpDom(url, profile) {
  const args = [...chromiumFlags(), `--user-data-dir=${profile}`, '--virtual-time-budget=300000', '--dump-dom', url];
  return new Promise((done) => {
    const child = spawn(chromiumPath(), args, {stdio: ['ignore', 'pipe', 'pipe']});
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.stderr.on('data', (chunk) => (err += chunk));
    child.on('close', (status) => done({status, out, err}));
  });
}

const unescape = (text) =>
  text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&');

test('--dump-dom prints the page with a whole draw played to its end', async () => {
  const site = await openSite();
  const profile = await mkdtemp(join(tmpdir(), 'lotto-web-profile-'));
  try {
    const script = await publishScript(site, join(sourceRoot, 'tests/web/draw-and-save.script'));
    const {status, out, err} = await dumpDom(site.url + driverQuery(script), profile);
    assert.equal(status, 0, err);
    assert.match(out, /<title>driver: exit 0<\/title>/, out.slice(0, 2000));
    const pre = out.match(/<pre id="driver-output">([\s\S]*?)<\/pre>/);
    assert.ok(pre, 'no driver output on the page');
    const output = unescape(pre[1]);
    assert.match(output, /^text FinalCheck\.FinalNumber7 = \d+$/m);
    assert.match(output, /^store Numbers_1 = \d+( \d+){5}$/m);
    assert.match(output, /^store Point = 1$/m);
  } finally {
    await rm(profile, {recursive: true, force: true});
    await site.close();
  }
});
