#!/usr/bin/env node
// Serves the built page (build-web/site) on 127.0.0.1, compressed: node's own http, zlib and
// fs, nothing from npm.
//   node platform/web/serve.js [SITE]   (default build-web/site beside the sources)
// LOTTO_WEB_PORT chooses the port (default 8080; 0 takes a free one). The first line on
// stdout names the address it listens on, so a test can start it on port 0 and read it.
//
// - gzip for whatever compresses (the wasm, js, data, html), made on the first request and
//   kept in memory until the file changes (size or time); PNGs go as they are.
// - Types the browser insists on: application/wasm for streaming compilation, the manifest's
//   own type, JavaScript for the service worker.
// - Only files inside the site: a path that leaves it (`..`, an encoded slash or dot, a
//   symbolic link out, a folder whose index.html is a link out) is refused with 403; GET and
//   HEAD only.
// - Only requests for this server: a Host that is not its own address (a name another site
//   made point here, DNS rebinding) is refused with 421.
// - Cache-Control: no-cache everywhere with an ETag. The page's file names carry no hash, so
//   a browser must ask each time (a 304 when nothing changed); the service worker keeps the
//   page for offline play and knows a new build by its own version.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.script': 'text/plain; charset=utf-8',
  '.trace': 'text/plain; charset=utf-8',
  '.ico': 'image/x-icon',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.ico', '.gz']);

function typeOf(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file a request path names inside `root` (a real path), or null with the status to
// answer: 400 for a path that is not one, 403 for one that leaves the site.
function resolve(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return {status: 400};
  }
  if (!decoded.startsWith('/') || decoded.includes('\0') || decoded.includes('\\')) {
    return {status: 400};
  }
  const file = path.resolve(root, '.' + decoded);
  if (!inside(root, file)) return {status: 403};
  // A symbolic link inside the site may point out of it.
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return {status: 404};
  }
  if (!inside(root, real)) return {status: 403};
  return {file: real};
}

// A name of the site may start with two dots ("..notes"); only a ".." segment leaves it.
function inside(root, file) {
  const rel = path.relative(root, file);
  return rel === '' || (rel !== '..' && !rel.startsWith('..' + path.sep) && !path.isAbsolute(rel));
}

// Compressed copies by file, kept while the file's size and time stay the same.
const compressed = new Map();

function gzipOf(file, stat) {
  const key = stat.size + ':' + stat.mtimeMs;
  const kept = compressed.get(file);
  if (kept && kept.key === key) return kept.body;
  const body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  compressed.set(file, {key, body});
  return body;
}

function answer(res, status, text) {
  res.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store'});
  res.end(text + '\n');
}

// The names this server answers to: its address and port as a browser writes them.
function ownHosts(server) {
  const {address, port} = server.address();
  const hosts = new Set([address + ':' + port]);
  if (address === '127.0.0.1' || address === '::1') {
    for (const name of ['localhost', '127.0.0.1', '[::1]']) hosts.add(name + ':' + port);
  }
  if (address.includes(':')) hosts.add('[' + address + ']:' + port);
  return hosts;
}

function serve(root, hosts, req, res) {
  if (!hosts.has(String(req.headers.host || '').toLowerCase())) {
    return answer(res, 421, 'not this server');
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return answer(res, 405, 'method not allowed');
  }
  const urlPath = (req.url || '/').split('?')[0].split('#')[0];
  const found = resolve(root, urlPath);
  if (!found.file) return answer(res, found.status, found.status === 403 ? 'forbidden' : 'bad path');
  let file = found.file;
  let stat = fs.statSync(file);
  if (stat.isDirectory()) {
    // The folder's index.html may itself be a link out of the site.
    const index = resolve(root, urlPath.replace(/\/?$/, '/') + 'index.html');
    if (!index.file) return answer(res, index.status, index.status === 403 ? 'forbidden' : 'not found');
    file = index.file;
    stat = fs.statSync(file);
  }
  if (!stat.isFile()) return answer(res, 404, 'not found');

  const etag = '"' + stat.size.toString(16) + '-' + Math.floor(stat.mtimeMs).toString(16) + '"';
  const headers = {
    'Content-Type': typeOf(file),
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': stat.mtime.toUTCString(),
    'X-Content-Type-Options': 'nosniff',
  };
  const ext = path.extname(file).toLowerCase();
  const gzip = !STORED.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  if (!STORED.has(ext)) headers.Vary = 'Accept-Encoding';
  if (req.headers['if-none-match'] === etag) {
    res.writeHead(304, headers);
    return res.end();
  }
  const body = gzip ? gzipOf(file, stat) : fs.readFileSync(file);
  if (gzip) headers['Content-Encoding'] = 'gzip';
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

function start(site, port, host = '127.0.0.1') {
  const root = fs.realpathSync(site);
  let hosts = new Set();
  const server = http.createServer((req, res) => {
    try {
      serve(root, hosts, req, res);
    } catch (e) {
      // A file that went away between the look and the read, say.
      console.error('serve: ' + req.url + ': ' + e.message);
      if (!res.headersSent) answer(res, e.code === 'ENOENT' ? 404 : 500, 'cannot serve');
      else res.destroy();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      hosts = ownHosts(server);
      done(server);
    });
  });
}

module.exports = {start, resolve, typeOf};

if (require.main === module) {
  const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web/site'));
  const port = Number(process.env.LOTTO_WEB_PORT || 8080);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve: LOTTO_WEB_PORT must be a port number, not ' + process.env.LOTTO_WEB_PORT);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error('serve: no page in ' + site + ' (build it with scripts/web.sh --build-only)');
    process.exit(1);
  }
  start(site, port).then(
    (server) => console.log('serving ' + site + ' on http://127.0.0.1:' + server.address().port + '/'),
    (e) => {
      console.error('serve: cannot listen on 127.0.0.1:' + port + ': ' + e.message);
      process.exit(1);
    });
}
