// Keeps the game's files, so that after the first visit the game starts without a network.
// Each build has its own cache, named by its files' hash (scripts/web-site.sh writes it in
// here): a new version is fetched whole beside the old one, and takes over only when the
// page asks, as it starts, before any of the old files are in use. The save lives in
// IndexedDB, which this never touches.
"use strict";
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "qrn-" + VERSION;

self.addEventListener("install", event => {
  // Fetched past the HTTP cache, so the new version is not made of old files.
  event.waitUntil(caches.open(CACHE).then(cache =>
    cache.addAll(FILES.map(f => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith("qrn-") && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page, starting, finds this version waiting: it takes over and the page reloads.
self.addEventListener("message", event => {
  // Kept alive until it has: a worker woken only for the message may be stopped after it.
  if (event.data === "take-over") event.waitUntil(self.skipWaiting());
});

self.addEventListener("fetch", event => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  // The page's address may carry options (?draw=canvas); the files are the same.
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(req, { ignoreSearch: true }))
    .then(hit => hit || fetch(req)));
});
