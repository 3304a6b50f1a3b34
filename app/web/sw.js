// The page's service worker: keeps every file of one build in a cache of that build's version,
// so an installed or reloaded page starts with the network off. A new build is a new worker
// (its version differs): it fetches the whole new set before it takes over, then drops the old
// caches. The page comes from the network first (see pageFirst), its files from the cache of
// this version; a request that names another version (?v=..., the page of a newer build) and
// anything else goes to the network.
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
  event.respondWith(page ? pageFirst(request, key) : cached(request, key));
});

async function cached(request, key) {
  const hit = await (await caches.open(CACHE)).match(key);
  return hit || fetch(request);
}

// The page itself comes from the network when it answers within a few seconds, so a new build
// on the server runs at the next load (its files name its own version and pass this worker);
// offline, or on a connection that hangs, the kept page starts the kept build.
async function pageFirst(request, key) {
  const network = fetch(request).then((response) => (response.ok ? response : Promise.reject(new Error(response.status))));
  network.catch(() => {}); // answered from the cache below when it fails
  const late = new Promise((resolve) => setTimeout(resolve, 3000));
  try {
    const first = await Promise.race([network, late]);
    if (first) return first;
  } catch {
    // offline or refused: the kept page
  }
  const hit = await (await caches.open(CACHE)).match(key);
  return hit || network;
}
