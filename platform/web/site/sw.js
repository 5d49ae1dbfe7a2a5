// The page's service worker: keeps every file of one build in a cache of that build's own, so
// the game plays with no network after the first visit. Cache first: the page's files change
// only with a build, and a build changes this file's version (written in by
// platform/web/finish-site.js), which makes the browser install the new worker; it fetches
// the new files and waits. The first worker takes over at once; a new build's waits until the
// page's offer is taken (install.js: a "take-over" message), or every tab of the old build is
// closed, and then drops the caches of older builds. A page is served by one worker, all of
// its files from that worker's cache: never a mix of two builds.
'use strict';

const BUILD = {version: 'unbuilt', files: []};
const PREFIX = 'lotto-page-';
const CACHE = PREFIX + BUILD.version;

self.addEventListener('install', (event) => {
  // no-cache: revalidated with the server (a 304 for what the first load just fetched), never
  // an older build's file left in the browser's HTTP cache.
  const requests = ['./', ...BUILD.files].map((file) => new Request(file, {cache: 'no-cache'}));
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE).map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      // The page's address carries its options (?lang=, ?seed=): one cached page serves all.
      .then((cache) => cache.match(request, {ignoreSearch: request.mode === 'navigate'}))
      .then((hit) => hit || fetch(request)));
});
