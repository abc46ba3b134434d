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
const FILES = [
  "./",
@ZARNEL_CACHED_FILES@];
// How long the page waits for the network before it opens the kept copy.
const NETWORK_WAIT_MS = 3000;

self.addEventListener("install", (event) => {
  // cache: "reload" so that the files come from the server, not from the
  // browser's HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function cachedPage() {
  return caches.match("./", { cacheName: CACHE })
    .then((r) => r || caches.match("index.html", { cacheName: CACHE }));
}

// The page from the network when it answers within NETWORK_WAIT_MS (a new
// build shows on the next visit), else the kept copy; with no copy kept, the
// network however long it takes.
function navigate(request) {
  const network = fetch(request);
  return new Promise((resolve, reject) => {
    let settled = false;
    const fallBack = () => cachedPage().then((r) => {
      if (r && !settled) {
        settled = true;
        resolve(r);
      }
      return r;
    });
    const timer = setTimeout(fallBack, NETWORK_WAIT_MS);
    network.then((r) => {
      clearTimeout(timer);
      if (!settled) {
        settled = true;
        resolve(r);
      }
    }, () => {
      clearTimeout(timer);
      fallBack().then((r) => {
        if (!r && !settled) {
          settled = true;
          reject(new TypeError("offline and nothing kept"));
        }
      });
    });
  }).catch(() => Response.error());
}

// The program's files, whose names change with their contents, from the
// cache first.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(navigate(request));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((r) => r || fetch(request)));
});
