// A small static file server for the web build: serves one folder on 127.0.0.1 (localhost only)
// with the types a browser needs (application/wasm for streaming compilation), compressed as the
// browser asks (brotli, else gzip, by Accept-Encoding), and no caching, so a rebuilt page is
// always the one served.
// Usage: node scripts/web-serve.mjs DIR [PORT]   (PORT 0 picks a free one; the address is printed)
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Compressed bodies by path and encoding, kept while the file is unchanged (compressing on every
// request would add its time to every page load).
const compressed = new Map();

const ENCODERS = {
  br: (body) => brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 9,
    [zlib.BROTLI_PARAM_SIZE_HINT]: body.length}}),
  gzip: (body) => gzipSync(body, {level: 9}),
};

// The encoding to send for an Accept-Encoding header: brotli when the browser takes it, else
// gzip, else none ("identity"); an encoding with q=0 is refused.
export function pickEncoding(header) {
  const accepted = new Map();
  for (const part of (header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    accepted.set(name, q ? Number(q.slice(2)) : 1);
  }
  const takes = (name) => (accepted.get(name) ?? accepted.get('*') ?? 0) > 0;
  return takes('br') ? 'br' : takes('gzip') ? 'gzip' : 'identity';
}

function compressOnce(file, body, mtimeMs, encoding) {
  const key = file + '|' + encoding;
  const hit = compressed.get(key);
  if (hit && hit.mtimeMs === mtimeMs) return hit.body;
  const packed = ENCODERS[encoding](body);
  compressed.set(key, {mtimeMs, body: packed});
  return packed;
}

export function serve(root, port = 8080) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      let file = normalize(join(base, path));
      // Nothing outside the served folder, whatever the address says.
      if (file !== base && !file.startsWith(base + sep)) {
        res.writeHead(403).end('forbidden');
        return;
      }
      let info = await stat(file).catch(() => null);
      if (info?.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file).catch(() => null);
      }
      let body = await readFile(file);
      const headers = {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      };
      headers['Vary'] = 'Accept-Encoding';
      const encoding = pickEncoding(req.headers['accept-encoding']);
      if (encoding !== 'identity') {
        body = compressOnce(file, body, info?.mtimeMs ?? 0, encoding);
        headers['Content-Encoding'] = encoding;
      }
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
    } catch (err) {
      res.writeHead(err.code === 'ENOENT' ? 404 : 500).end(String(err.code ?? err));
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolvePromise(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2];
  if (!root) {
    console.error('usage: node scripts/web-serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(root, Number(process.argv[3] ?? 8080));
  console.log(`serving ${root} on http://localhost:${server.address().port}/`);
}
