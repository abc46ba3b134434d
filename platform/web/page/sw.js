// The page's service worker: keeps the page's own files so that the game
// starts with the network gone. Written at build time; the cache's name
// carries the build's version, so a new build installs a new cache, and the
// old one is deleted once the new worker takes over.
"use strict";
const CACHE = "zarnel-@ZARNEL_PAGE_VERSION@";
const FILES = [
  "./",
@ZARNEL_CACHED_FILES@];

self.addEventListener("install", (event) => {
  // cache: "reload" so that the files come from the server, not from the
  // browser's HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("zarnel-") && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page itself from the network when there is one (a new build shows on
// the next visit), else from the cache; the program's files, whose names
// change with their contents, from the cache first.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.match("./", { cacheName: CACHE })
      .then((r) => r || caches.match("index.html", { cacheName: CACHE }))
      .then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((r) => r || fetch(request)));
});
