// The page's service worker: keeps the page's own files so that the game
// starts with the network gone or hanging. Written at build time; the
// cache's name carries the worker's scope and the build's version, so a new
// build installs a new cache and the old one of the same scope is deleted
// once the new worker takes over, while another build served elsewhere on
// the same origin (another scope) keeps its own.
"use strict";
const SCOPE = self.registration.scope;
// A space cannot occur in a scope, which is a URL: no scope's prefix is
// another's.
const PREFIX = "zarnel " + SCOPE + " ";
const CACHE = PREFIX + "@ZARNEL_PAGE_VERSION@";
// What the page needs to start, kept at install: the page itself ("./"),
// its manifest and the program's files.
const FILES = [
@ZARNEL_CACHED_FILES@];
// What only an installing browser asks for (the icons): kept as it passes
// through, so that a visit that does not install never downloads it.
const INSTALL_FILES = new Set([
@ZARNEL_INSTALL_FILES@].map((f) => new URL(f, SCOPE).href));
// Names that carry their content's hash (zarnel.0123abcd4567.wasm).
const HASHED = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;
// How long the page waits for the whole page from the network before it
// opens the kept copy.
const NETWORK_WAIT_MS = 3000;

// Each file as the visit that installs the worker has just fetched it. A
// hashed name never changes its contents, so the browser's HTTP cache may
// answer for it whatever its age (force-cache); the page and the manifest
// are asked again with what the browser knows of them (no-cache), which the
// server answers with a 304 and no body when the copy is current, so a new
// build is never kept with an old page.
function fresh(file) {
  return new Request(file, { cache: HASHED.test(file) ? "force-cache" : "no-cache" });
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map(fresh)))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The network's answer once all of its body has arrived: a server that
// sends the headers and then stalls must not hold the kept page back.
// Redirects and other answers the worker cannot read pass as they are.
function whole(response) {
  if (response.type !== "basic" && response.type !== "default") return response;
  return response.arrayBuffer().then((body) => new Response(body, {
    status: response.status, statusText: response.statusText, headers: response.headers,
  }));
}

// The page from the network when all of it arrives within NETWORK_WAIT_MS
// (a new build shows on the next visit), else the kept copy; with no copy
// kept, the network however long it takes.
function navigate(request) {
  const network = fetch(request);
  return caches.match("./", { cacheName: CACHE }).then((kept) => {
    if (!kept) return network;
    const late = new Promise((resolve) => setTimeout(resolve, NETWORK_WAIT_MS, kept));
    return Promise.race([network.then(whole).catch(() => kept), late]);
  }).catch(() => Response.error());
}

// The program's files, whose names change with their contents, from the
// cache first; an install-only file is kept once the browser has asked for
// it.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(navigate(request));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((r) => r || fetch(request).then((response) => {
    if (response.ok && INSTALL_FILES.has(request.url)) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
    }
    return response;
  })));
});
