// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Shared by the browser tests and bench/web-cpu: a static server for the web build on a free
// port of 127.0.0.1, headless Chromium from the system (never a downloaded browser), and
// readers of the canvas in page pixels.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.gvx': 'application/octet-stream',
};

// Serves dir; resolves to { url, close }. Options for the failure tests: missing, a file name
// answered 404; stall, a file name whose answer sends its first bytes and then nothing.
export function serve(dir, { missing = null, stall = null } = {}) {
  const stalled = [];
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (missing && rel === '/' + missing) {
      res.writeHead(404).end();
      return;
    }
    const file = path.join(dir, rel.endsWith('/') ? rel + 'index.html' : rel);
    if (!file.startsWith(path.resolve(dir))) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      if (stall && rel === '/' + stall) {
        res.write(data.subarray(0, 4096));
        stalled.push(res);
        return;
      }
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      const close = () => new Promise((r) => {
        stalled.forEach((x) => x.destroy());
        server.closeAllConnections?.();
        server.close(r);
      });
      resolve({ url: `http://127.0.0.1:${port}/`, close });
    });
  });
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) if (fs.existsSync(p)) return p;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
      .toString().trim();
  } catch {
    throw new Error('no chromium found (apt-get install chromium)');
  }
}

// A headless Chromium with its own fresh profile (removed by close()).
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gx-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    defaultViewport: null, protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close, profile };
}

// Opens the page with the canvas canvasW x canvasH (the SDL window's default size: every page
// pixel then has an unblended copy); options go to window.gravixTest before the page's scripts.
export async function openPage(browser, url, { canvasW = 1280, canvasH = 903, test = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: canvasW, height: canvasH + 80, deviceScaleFactor: 1 });
  if (test) await page.evaluateOnNewDocument((t) => { window.gravixTest = t; }, test);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  // The page's questions ("leave site?", replacing a stored world) are answered yes, and kept
  // for the test to look at.
  page.gxDialogs = [];
  page.on('dialog', (d) => {
    page.gxDialogs.push({ type: d.type(), message: d.message() });
    d.accept().catch(() => {});
  });
  if (process.env.GX_WEB_CONSOLE) page.on('console', (m) => console.log('console:', m.text()));
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, () => window.gravix && window.gravix.firstFrameMs !== undefined,
    'the first frame');
  // The bar's height once the program has filled its key strip.
  const bar = await page.evaluate(() => document.getElementById('bar').offsetHeight);
  await page.setViewport({ width: canvasW, height: canvasH + bar, deviceScaleFactor: 1 });
  await waitFor(page, (h) => document.getElementById('canvas').height === h, 'the canvas size', canvasH);
  return page;
}

// Waits on a condition in the page with a generous bound.
export async function waitFor(page, fn, what, arg, secs = 30) {
  try {
    await page.waitForFunction(fn, { timeout: secs * 1000, polling: 50 }, arg);
  } catch (e) {
    throw new Error(`timed out after ${secs}s waiting for ${what}`);
  }
}

// The page's rectangle in the canvas (backing pixels), as the backend lays it out: aspect
// 640 : 350 / 0.775, centred.
export function layoutOf(w, h) {
  let lw = w, lh = Math.floor((lw * 700 + 496) / 992);
  if (lh > h) {
    lh = h;
    lw = Math.min(Math.max(Math.floor((lh * 992 + 350) / 700), 1), w);
  }
  return { x: Math.floor((w - lw) / 2), y: Math.floor((h - lh) / 2), w: lw, h: lh };
}

// The page as 640 x 350 RGB triples read from the canvas. Each page pixel is read where the
// sharp scaler copies it unblended: along each axis, an output pixel whose linear sample of
// the integer pre-scale falls between two cells of the same page pixel.
// With { blended: true } (a canvas too small for that, as on a phone) each page pixel is read
// at its nearest output pixel instead.
export async function readPage(page, { blended = false } = {}) {
  const r = await page.evaluate((blended) => {
    const c = document.getElementById('canvas');
    const W = c.width, H = c.height;
    let lw = W, lh = Math.floor((lw * 700 + 496) / 992);
    if (lh > H) {
      lh = H;
      lw = Math.min(Math.max(Math.floor((lh * 992 + 350) / 700), 1), W);
    }
    const lx = Math.floor((W - lw) / 2), ly = Math.floor((H - lh) / 2);
    // For each source pixel, an output position that copies it (-1: none).
    const pure = (src, out) => {
      const pre = Math.min(Math.max(Math.ceil(out / src), 1), 8), len = src * pre;
      const at = new Array(src).fill(-1);
      for (let o = 0; o < out; o++) {
        let p = ((o + 0.5) * len) / out - 0.5;
        p = Math.min(Math.max(p, 0), len - 1);
        const i = Math.floor(p), f = p - i;
        const a = Math.floor(i / pre), b = Math.floor(Math.min(i + 1, len - 1) / pre);
        if ((a === b || f === 0) && at[a] < 0) at[a] = o;
      }
      return at;
    };
    const nearest = (src, out) => Array.from({ length: src }, (_, i) => Math.min(out - 1, Math.floor(((i + 0.5) * out) / src)));
    const px = blended ? nearest(640, lw) : pure(640, lw), py = blended ? nearest(350, lh) : pure(350, lh);
    const d = c.getContext('2d').getImageData(0, 0, W, H).data;
    const out = new Uint8Array(640 * 350 * 3);
    let unsure = 0;
    for (let y = 0; y < 350; y++)
      for (let x = 0; x < 640; x++) {
        if (px[x] < 0 || py[y] < 0) unsure++;
        const cx = lx + Math.max(px[x], 0), cy = ly + Math.max(py[y], 0);
        const i = (cy * W + cx) * 4, o = (y * 640 + x) * 3;
        out[o] = d[i]; out[o + 1] = d[i + 1]; out[o + 2] = d[i + 2];
      }
    // The letterbox must be black.
    let bars = 0;
    for (let y = 0; y < H; y += 7)
      for (let x = 0; x < W; x += 7)
        if ((x < lx || x >= lx + lw || y < ly || y >= ly + lh) && (d[(y * W + x) * 4] | d[(y * W + x) * 4 + 1] | d[(y * W + x) * 4 + 2])) bars++;
    let bin = '';
    for (let i = 0; i < out.length; i += 8192) bin += String.fromCharCode.apply(null, out.subarray(i, i + 8192));
    return { b64: btoa(bin), w: W, h: H, layout: { x: lx, y: ly, w: lw, h: lh }, unsure, bars };
  }, blended);
  if (r.unsure) throw new Error(`canvas ${r.w}x${r.h}: ${r.unsure} page pixels have no unblended copy`);
  if (r.bars) throw new Error(`the letterbox of the canvas is not black (${r.bars} samples)`);
  return { pixels: new Uint8Array(Buffer.from(r.b64, 'base64')), w: r.w, h: r.h, layout: r.layout };
}

// A PNG's pixels as RGB triples (ImageMagick).
export function readPng(file) {
  return new Uint8Array(execFileSync('convert', [file, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 26 }));
}

// 640 x 350 RGB triples to a PNG (ImageMagick), to look at a failure.
export function writePng(pixels, file) {
  execFileSync('convert', ['-size', '640x350', '-depth', '8', 'rgb:-', file], { input: Buffer.from(pixels) });
}

// Where two 640 x 350 RGB images differ inside the box [x0, x1) x [y0, y1).
export function differences(a, b, x0 = 0, y0 = 0, x1 = 640, y1 = 350) {
  const out = [];
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * 640 + x) * 3;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) out.push([x, y]);
    }
  return out;
}

// Pixels of colour rgb (0xRRGGBB) in a box.
export function count(img, rgb, x0, y0, x1, y1) {
  let n = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * 640 + x) * 3;
      if (((img[i] << 16) | (img[i + 1] << 8) | img[i + 2]) === rgb) n++;
    }
  return n;
}

// Page pixel (x, y) to a point on the screen of the page (CSS pixels, device ratio 1).
export async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, w: c.width, h: c.height, cw: b.width, ch: b.height };
  });
  const l = layoutOf(r.w, r.h);
  const px = l.x + ((2 * x + 1) * l.w) / 1280, py = l.y + ((2 * y + 1) * l.h) / 700;
  return { x: r.left + (px * r.cw) / r.w, y: r.top + (py * r.ch) / r.h };
}

// Keys to the focused element, each once the program has read the one before (its keyboard
// buffer holds 15).
export const keysRead = (page) => waitFor(page, () => Module._gravix_keys_waiting() === 0,
  'the program to read its keys');
export async function press(page, ...keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await keysRead(page);
  }
}
export async function type(page, text) {
  for (const ch of text) {
    await page.keyboard.type(ch);
    await keysRead(page);
  }
}
// Until fn(pixels) holds for what the canvas shows; resolves to those pixels.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export async function until(page, fn, what, secs = 20) {
  const end = Date.now() + secs * 1000;
  for (;;) {
    const p = (await readPage(page)).pixels;
    if (fn(p)) return p;
    if (Date.now() > end) throw new Error(`timed out after ${secs}s waiting for ${what}`);
    await sleep(50);
  }
}
// A dialog is up: the light-grey face of its window fills the middle of the page.
export const dialogOpen = (p) => count(p, 0xaaaaaa, 130, 95, 510, 255) > 30000;
