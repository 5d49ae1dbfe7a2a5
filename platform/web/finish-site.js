#!/usr/bin/env node
// Finishes the built page: puts the icons the manifest names beside it, writes into the page
// its texts in both languages (the [Page] section of assets/scene/captions.cfg) and the sizes
// of the files its loading bar counts, and writes into its service worker the list of the
// page's files and a version made from their contents, so a new build (any file changed) is
// a new service worker with a cache of its own.
//   node platform/web/finish-site.js [--test] SITE ICONS
// SITE is the built page (build-web/site); ICONS the folder of the game's icons (dist/icons).
// --test: SITE is the test site (build-web/test-site), whose page also loads the test site's
// scripts (platform/web/test-site: the driver page, the test hook, the address's options).
// The page's files are the ones at the top of SITE and under icons/; other folders (driver
// scripts a test copied there) are not part of it, nor is sw.js itself.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const ICONS = ['192.png', '512.png', 'maskable-512.png'];
const BUILD_LINE = /^const BUILD = .*;$/m;
const PAGE_LINE = /^const PAGE = .*;$/m;
const CAPTIONS = path.join(__dirname, '../../assets/scene/captions.cfg');
const TEST_SCRIPTS = ['test-options.js', 'driver-page.js', 'test-hook.js'];

// The [Page] section's captions as {key: {ko, en}} (keys end in Kor or Eng; "\n" is a break).
function pageTexts(file) {
  const texts = {};
  let section = '';
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) continue;
    const header = /^\[(.*)\]$/.exec(line);
    if (header) {
      section = header[1];
      continue;
    }
    const pair = /^(\w+?)(Kor|Eng)\s*=\s*(.*)$/.exec(line);
    if (section !== 'Page' || !pair) continue;
    texts[pair[1]] = texts[pair[1]] || {};
    texts[pair[1]][pair[2] === 'Kor' ? 'ko' : 'en'] = pair[3].replace(/\\n/g, '\n');
  }
  for (const [key, both] of Object.entries(texts)) {
    if (!both.ko || !both.en) throw new Error(file + ': [Page] ' + key + ' needs both Kor and Eng');
  }
  return texts;
}

const escapeHtml = (text) =>
  text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// The page's texts and sizes into index.html, and the test site's scripts before the game's.
function finishPage(site, test) {
  const file = path.join(site, 'index.html');
  let html = fs.readFileSync(file, 'utf8');
  const texts = pageTexts(CAPTIONS);
  const size = (name) => fs.statSync(path.join(site, name)).size;
  const page = {texts, sizes: {wasm: size('lotto-machine-page.wasm'), data: size('lotto-machine-page.data')}};
  if (!PAGE_LINE.test(html)) throw new Error(file + ' has no line `const PAGE = ...;` to fill in');
  html = html.replace(PAGE_LINE, () => 'const PAGE = ' + JSON.stringify(page) + ';');
  html = html.replace(/\{\{(\w+?)(Kor|Eng)\}\}/g, (all, key, lang) => {
    if (!texts[key]) throw new Error(file + ': no [Page] caption ' + key);
    return escapeHtml(texts[key][lang === 'Kor' ? 'ko' : 'en']);
  });
  if (test && !html.includes('<script src="' + TEST_SCRIPTS[0] + '">')) {
    const before = '<script src="game-page.js"></script>';
    if (!html.includes(before)) throw new Error(file + ' has no ' + before);
    const tags = TEST_SCRIPTS.map((name) => '<script src="' + name + '"></script>\n').join('');
    html = html.replace(before, tags + before);
  }
  fs.writeFileSync(file, html);
}

function pageFiles(site) {
  const files = [];
  for (const folder of ['', 'icons']) {
    const dir = path.join(site, folder);
    if (!fs.existsSync(dir)) continue;
    for (const name of fs.readdirSync(dir).sort()) {
      const rel = folder ? folder + '/' + name : name;
      if (name.startsWith('.') || name.endsWith('.gz') || rel === 'sw.js') continue;
      if (fs.statSync(path.join(site, rel)).isFile()) files.push(rel);
    }
  }
  return files;
}

function version(site, files) {
  const hash = crypto.createHash('sha256');
  for (const rel of files) {
    hash.update(rel + '\0');
    hash.update(fs.readFileSync(path.join(site, rel)));
    hash.update('\0');
  }
  return hash.digest('hex').slice(0, 16);
}

function finish(site, icons, {test = false} = {}) {
  fs.mkdirSync(path.join(site, 'icons'), {recursive: true});
  for (const name of ICONS) {
    fs.copyFileSync(path.join(icons, name), path.join(site, 'icons', name));
  }
  finishPage(site, test);
  const files = pageFiles(site);
  const build = {version: version(site, files), files};
  const worker = path.join(site, 'sw.js');
  const text = fs.readFileSync(worker, 'utf8');
  if (!BUILD_LINE.test(text)) throw new Error(worker + ' has no line `const BUILD = ...;` to fill in');
  fs.writeFileSync(worker, text.replace(BUILD_LINE, 'const BUILD = ' + JSON.stringify(build) + ';'));
  return build;
}

module.exports = {finish, pageFiles, pageTexts, TEST_SCRIPTS};

if (require.main === module) {
  const args = process.argv.slice(2);
  const test = args[0] === '--test';
  if (test) args.shift();
  if (args.length !== 2) {
    console.error('usage: node platform/web/finish-site.js [--test] SITE ICONS');
    process.exit(2);
  }
  try {
    const build = finish(args[0], args[1], {test});
    console.log('web: service worker version ' + build.version + ', ' + build.files.length + ' files');
  } catch (e) {
    console.error('finish-site: ' + e.message);
    process.exit(1);
  }
}
