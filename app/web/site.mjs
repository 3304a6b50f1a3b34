// Makes the deploy folder of the web page from a finished build: the program's three files
// (tumblix.js, .wasm, .data), the page with the build's version and file sizes filled in, the web
// app manifest, its icons (drawn here in the colours of the game's loading screen and tubes),
// and the service worker that keeps the page's files for offline play. Nothing else lands in
// the folder: whatever was there before and is not one of these files is removed.
// Usage: node app/web/site.mjs BUILD_DIR SITE_DIR SOURCE_DIR   (run by the build after linking)
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {deflateSync} from 'node:zlib';

const PROGRAM = ['tumblix.js', 'tumblix.wasm', 'tumblix.data'];
const ICON_SIZES = [192, 512];

// ---- PNG -------------------------------------------------------------------------------------

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An RGBA image (width * height * 4 bytes) as a PNG file.
export function encodePng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) {
    rows[y * (width * 4 + 1)] = 0; // no filter
    rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

// ---- The icon --------------------------------------------------------------------------------

// The loading screen's background and bar, the tubes' glass and rim, and four ball colours.
const BACKGROUND = [33, 38, 71];
const GLASS = [204, 230, 255, 0.16];
const RIM = [219, 240, 255, 0.9];
const BALLS = [[255, 199, 66], [236, 84, 96], [88, 196, 120], [96, 150, 240]];

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes hw, hh.
function roundedBox(x, y, cx, cy, hw, hh, r) {
  const qx = Math.abs(x - cx) - hw + r;
  const qy = Math.abs(y - cy) - hh + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}

// The colour at (x, y) of the icon in unit coordinates (0..1, y down), over the full square
// (the manifest marks the icons maskable: everything that matters sits in the middle 80%).
function iconColor(x, y) {
  let color = [...BACKGROUND];
  const over = (rgb, alpha) => {
    for (let i = 0; i < 3; i++) color[i] = color[i] * (1 - alpha) + rgb[i] * alpha;
  };
  // Three tubes, the middle one with its four balls sorted, the outer ones mixed.
  const tubes = [[0.3, [1, 0, 1]], [0.5, [0, 0, 0, 0]], [0.7, [0, 1, 1]]];
  const top = 0.2, bottom = 0.8, half = 0.075;
  tubes.forEach(([cx, balls], t) => {
    const body = roundedBox(x, y, cx, (top + bottom) / 2, half, (bottom - top) / 2, half);
    if (body < 0) over(GLASS, GLASS[3]);
    const r = half * 0.78;
    balls.forEach((which, i) => {
      const by = bottom - half - i * (2 * r + 0.02);
      const d = Math.hypot(x - cx, y - by) - r;
      if (d < 0) {
        const ball = BALLS[t === 1 ? 0 : which + 1];
        // A little light on the upper left of each ball.
        const shine = Math.max(0, 1 - Math.hypot(x - cx + r * 0.35, y - by + r * 0.35) / (r * 0.9));
        over(ball, 1);
        over([255, 255, 255], 0.35 * shine * shine);
      }
    });
    if (Math.abs(body) < 0.009) over(RIM, RIM[3]);
  });
  return color;
}

// The icon at `size` pixels, four samples a pixel.
export function iconPng(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const offsets = [0.25, 0.75];
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (const oy of offsets) {
        for (const ox of offsets) {
          const c = iconColor((px + ox) / size, (py + oy) / size);
          for (let i = 0; i < 3; i++) sum[i] += c[i];
        }
      }
      const at = (py * size + px) * 4;
      for (let i = 0; i < 3; i++) rgba[at + i] = Math.round(sum[i] / 4);
      rgba[at + 3] = 255;
    }
  }
  return encodePng(size, size, rgba);
}

// ---- The folder ------------------------------------------------------------------------------

function manifest() {
  return {
    name: 'Tumblix',
    short_name: 'Tumblix',
    description: 'Sort the balls: a ball-sort puzzle',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    background_color: `rgb(${BACKGROUND.join(',')})`,
    theme_color: `rgb(${BACKGROUND.join(',')})`,
    icons: ICON_SIZES.map((s) => ({src: `icon-${s}.png`, sizes: `${s}x${s}`, type: 'image/png', purpose: 'any maskable'})),
  };
}

export function makeSite(buildDir, siteDir, sourceDir) {
  mkdirSync(siteDir, {recursive: true});
  const files = new Map(); // name -> contents
  for (const name of PROGRAM) files.set(name, readFileSync(join(buildDir, name)));
  for (const size of ICON_SIZES) files.set(`icon-${size}.png`, iconPng(size));
  files.set('manifest.webmanifest', Buffer.from(JSON.stringify(manifest(), null, 2) + '\n'));

  // The version is a hash of everything the page loads, so any change of the program, the
  // resources or the page makes a new version (and a new service worker).
  const template = readFileSync(join(sourceDir, 'index.html'), 'utf8');
  const worker = readFileSync(join(sourceDir, 'sw.js'), 'utf8');
  const hash = createHash('sha256');
  for (const [name, body] of [...files].sort()) hash.update(name).update(body);
  hash.update(template).update(worker);
  const version = hash.digest('hex').slice(0, 16);

  const sizes = Object.fromEntries(PROGRAM.map((n) => [n, files.get(n).length]));
  files.set('index.html', Buffer.from(template
    .replaceAll('@TUMBLIX_BUILD@', version)
    .replaceAll('@TUMBLIX_SIZES@', JSON.stringify(sizes))));
  const cached = ['./', ...[...files.keys()].sort()];
  files.set('sw.js', Buffer.from(worker
    .replaceAll('@TUMBLIX_BUILD@', version)
    .replaceAll('@TUMBLIX_FILES@', JSON.stringify(cached))));

  for (const name of readdirSync(siteDir)) {
    if (!files.has(name)) rmSync(join(siteDir, name), {recursive: true, force: true});
  }
  for (const [name, body] of files) {
    if (PROGRAM.includes(name)) copyFileSync(join(buildDir, name), join(siteDir, name));
    else writeFileSync(join(siteDir, name), body);
  }
  return {version, files: [...files.keys()].sort()};
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [buildDir, siteDir, sourceDir] = process.argv.slice(2);
  if (!sourceDir) {
    console.error('usage: node app/web/site.mjs BUILD_DIR SITE_DIR SOURCE_DIR');
    process.exit(2);
  }
  const {version, files} = makeSite(buildDir, siteDir, sourceDir);
  console.log(`web page ${version} in ${siteDir}: ${files.join(' ')}`);
}
