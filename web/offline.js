// The page's service worker: it keeps a copy of every file of the page it
// fetches, so that a page loaded once opens again without a network. The
// network comes first, so a new build is taken as soon as it is there.
'use strict';
var shelf = 'ruxa';
// What scripts/build-web.sh puts in the page's folder.
var pageFiles = ['./', 'index.html', 'page.js', 'offline.js', 'ruxa.js', 'ruxa.wasm', 'ruxa.data'];

self.addEventListener('install', function (event) {
  self.skipWaiting();
  event.waitUntil(caches.open(shelf).then(function (cache) { return cache.addAll(pageFiles); }));
});
self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (answer) {
    if (answer.ok) {
      var copy = answer.clone();
      // The address without its query: a replay's page is the same page.
      var key = new URL(request.url);
      key.search = '';
      caches.open(shelf).then(function (cache) { cache.put(key.href, copy); });
    }
    return answer;
  }).catch(function () {
    return caches.match(request, {ignoreSearch: true}).then(function (kept) {
      return kept || Response.error();
    });
  }));
});
