#!/usr/bin/env node
// Finishes the built page: puts the icons the manifest names beside it, and writes into its
// service worker the list of the page's files and a version made from their contents, so a
// new build (any file changed) is a new service worker with a cache of its own.
//   node platform/web/finish-site.js SITE ICONS
// SITE is the built page (build-web/site); ICONS the folder of the game's icons (dist/icons).
// The page's files are the ones at the top of SITE and under icons/; other folders (driver
// scripts a test copied there) are not part of it, nor is sw.js itself.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const ICON_SIZES = [192, 512];
const BUILD_LINE = /^const BUILD = .*;$/m;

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

function finish(site, icons) {
  fs.mkdirSync(path.join(site, 'icons'), {recursive: true});
  for (const size of ICON_SIZES) {
    fs.copyFileSync(path.join(icons, size + '.png'), path.join(site, 'icons', size + '.png'));
  }
  const files = pageFiles(site);
  const build = {version: version(site, files), files};
  const worker = path.join(site, 'sw.js');
  const text = fs.readFileSync(worker, 'utf8');
  if (!BUILD_LINE.test(text)) throw new Error(worker + ' has no line `const BUILD = ...;` to fill in');
  fs.writeFileSync(worker, text.replace(BUILD_LINE, 'const BUILD = ' + JSON.stringify(build) + ';'));
  return build;
}

module.exports = {finish, pageFiles};

if (require.main === module) {
  if (process.argv.length !== 4) {
    console.error('usage: node platform/web/finish-site.js SITE ICONS');
    process.exit(2);
  }
  try {
    const build = finish(process.argv[2], process.argv[3]);
    console.log('web: service worker version ' + build.version + ', ' + build.files.length + ' files');
  } catch (e) {
    console.error('finish-site: ' + e.message);
    process.exit(1);
  }
}
