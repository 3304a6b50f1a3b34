// The page's service worker: keeps every file of one build in a cache of that build's version,
// so an installed or reloaded page starts with the network off. A new build is a new worker
// (its version differs): it fetches the whole new set before it takes over, then drops the old
// caches. Files are answered from the cache of this version; a request that names another
// version (?v=..., a page of another build) and anything else goes to the network.
const VERSION = '@TUMBLIX_BUILD@';
const FILES = @TUMBLIX_FILES@;
const CACHE = 'tumblix-' + VERSION;
const PREFIX = 'tumblix-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server, never from the browser's HTTP cache (which may hold another
    // build's file under the same name).
    await cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const asked = url.searchParams.get('v');
  if (asked !== null && asked !== VERSION) return;
  // The page itself is kept under "./", whatever its address parameters (scripts, seeds).
  const scope = new URL('./', self.location.href);
  const page = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  const key = page ? scope.href : url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
