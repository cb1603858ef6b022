// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The browser build in headless Chromium, against the same program on the scripted backend:
// the first frame equals the scripted page pixel for pixel (at device pixel ratio 2 too, where
// the canvas has a pixel per CSS pixel and the screen shows it doubled exactly); "m" shows the same help lines;
// "p" freezes the bodies; a quick click opens the add form, a typed mass and "Adauga" add the
// body; an uploaded world opens through "d" as the desktop program shows it; "s" writes a
// world whose bytes equal the desktop program's and that survives a reload; a save the
// browser's storage refuses says "Eroare la salvare!"; the key strip is the command table's;
// Esc ends the program and the page offers "Start again". The page and the program speak
// English with ?lang=en or a browser set to English, Romanian otherwise; the page's language
// menu restarts them in the language chosen and the next visit keeps it.
//
//   node gravix_web_e2e.mjs WEB_BUILD NORMAL_BUILD
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import {
  serve, launch, openPage, waitFor, readPage, readPng, writePng, differences, count, pagePoint,
  keysRead, press, type, until, dialogOpen,
} from './lib.mjs';

const [webBuild, normalBuild] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webBuild || !normalBuild) {
  console.error('usage: gravix_web_e2e.mjs WEB_BUILD NORMAL_BUILD');
  process.exit(2);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const gravixScript = path.join(normalBuild, 'tools/gravix-script');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'gx-web-'));

const YELLOW = 0xffff55, LIGHTRED = 0xff5555;
let failures = 0;
// What the canvas showed when a check failed, kept with the references in the temporary folder.
const evidence = (name, pixels) => writePng(pixels, path.join(tmp, name + '.png'));
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
};

// The scripted program in a fresh folder holding the given files; returns the folder.
function scripted(name, lines, files = {}, args = []) {
  const dir = path.join(tmp, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const [n, data] of Object.entries(files)) fs.writeFileSync(path.join(dir, n), data);
  fs.writeFileSync(path.join(dir, 'scenario.gxs'), lines.join('\n') + '\n');
  execFileSync(gravixScript, [...args, 'scenario.gxs'], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  return dir;
}

// Every load of the page holds at the first frame (the test's options stay with the tab).
async function release(page) {
  await waitFor(page, () => window.gravix && window.gravix.held, 'the hold at the first frame');
  await page.evaluate(() => { window.gravixTest.holdAtFrame = 0; });
}
const framesNow = (page) => page.evaluate(() => window.gravix.frames);
async function framesPass(page, n) {
  const f0 = await framesNow(page);
  await waitFor(page, (f) => window.gravix.frames >= f, `${n} more frames`, f0 + n);
}

// The lit pixels of the world (inside the border, below the heads-up lines) as blobs: centre
// and size of each 8-connected group.
function blobs(img) {
  const x0 = 2, y0 = 60, x1 = 638, y1 = 348, seen = new Uint8Array(640 * 350), out = [];
  const lit = (x, y) => {
    const i = (y * 640 + x) * 3;
    return img[i] | img[i + 1] | img[i + 2];
  };
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      if (seen[y * 640 + x] || !lit(x, y)) continue;
      const stack = [[x, y]];
      seen[y * 640 + x] = 1;
      let n = 0, sx = 0, sy = 0, minx = x, maxx = x;
      while (stack.length) {
        const [cx, cy] = stack.pop();
        n++; sx += cx; sy += cy;
        minx = Math.min(minx, cx); maxx = Math.max(maxx, cx);
        for (let dy = -1; dy <= 1; dy++)
          for (let dx = -1; dx <= 1; dx++) {
            const nx = cx + dx, ny = cy + dy;
            if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1 || seen[ny * 640 + nx] || !lit(nx, ny)) continue;
            seen[ny * 640 + nx] = 1;
            stack.push([nx, ny]);
          }
      }
      if (n >= 40) out.push({ x: sx / n, y: sy / n, n, w: maxx - minx + 1 });
    }
  return out;
}
const litMask = (img, y0 = 60) => {
  const m = new Uint8Array(640 * 350);
  for (let y = y0; y < 350; y++)
    for (let x = 0; x < 640; x++) {
      const i = (y * 640 + x) * 3;
      m[y * 640 + x] = img[i] | img[i + 1] | img[i + 2] ? 1 : 0;
    }
  return m;
};
const maskDiff = (a, b) => a.reduce((n, v, i) => n + (v !== b[i] ? 1 : 0), 0);

const srv = await serve(webBuild);
const { browser, close } = await launch();
try {
  // --- The first frame, held, against the scripted program's first frame.
  // Romanian whatever the browser prefers, as the scripted program speaks.
  const ro = srv.url + '?lang=ro';
  let page = await openPage(browser, ro, { test: { clockZero: true, holdAtFrame: 2 } });
  await waitFor(page, () => window.gravix.held, 'the hold at the first frame');
  const first = await readPage(page);
  const mem = await page.evaluate(() => window.gravix.freeMemory);
  check(mem > 16e6 && mem <= 2 ** 31, `free memory from the wasm heap: ${mem} bytes`);
  const ref = readPng(path.join(scripted('start', [`free-mem ${mem}`, 'mouse 320 175', 'frames 2', 'shot start.png']),
    'start.png'));
  const d = differences(first.pixels, ref);
  check(d.length === 0, `first frame equals the scripted page (canvas ${first.w}x${first.h}, ` +
    `page at ${first.layout.x},${first.layout.y} ${first.layout.w}x${first.layout.h}; ` +
    `${d.length} pixels differ${d.length ? ', first at ' + d[0] : ''})`);
  if (d.length) evidence('start-web', first.pixels);
  // The same first frame at other device pixel ratios. At a whole ratio of 2 or more the canvas
  // has a pixel per CSS pixel and the screen shows each one as k x k device pixels exactly; at
  // other ratios, or where the page would be shown smaller than its own pixels (a phone), a
  // pixel per device pixel.
  for (const [w, h, dpr, perCss] of [[1280, 1133, 2, true], [1280, 983, 1.5, false], [412, 600, 2, false]]) {
    const tag = `${w}x${h} at ratio ${dpr}`;
    const pg = await browser.newPage();
    await pg.setViewport({ width: w, height: h, deviceScaleFactor: dpr });
    await pg.evaluateOnNewDocument(() => { window.gravixTest = { clockZero: true, holdAtFrame: 2 }; });
    await pg.goto(ro, { waitUntil: 'load' });
    await waitFor(pg, () => window.gravix && window.gravix.held, `the hold at the first frame, ${tag}`);
    const box = () => pg.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cw: r.width, ch: r.height, x: r.left, y: r.top };
    });
    const c = await box();
    const size = perCss ? [c.cw, c.ch] : [Math.round(c.cw * dpr), Math.round(c.ch * dpr)];
    check(c.w === size[0] && c.h === size[1],
      `${tag}: canvas ${c.w}x${c.h} for ${c.cw}x${c.ch} CSS pixels (${perCss ? 'one per CSS pixel' : 'one per device pixel'})`);
    if (!perCss) {
      await pg.close();
      continue;
    }
    // (Its own free memory in the heads-up line.)
    const mem2 = await pg.evaluate(() => window.gravix.freeMemory);
    const ref2 = mem2 === mem ? ref : readPng(path.join(scripted('start-ratio2',
      [`free-mem ${mem2}`, 'mouse 320 175', 'frames 2', 'shot start.png']), 'start.png'));
    const seen = (await readPage(pg)).pixels, same = differences(seen, ref2).length;
    if (same) evidence('start-ratio2', seen);
    // What the screen shows: the canvas with each pixel doubled, no row resampled.
    const back = Buffer.from(await pg.evaluate(() => {
      const c = document.getElementById('canvas');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let bin = '';
      for (let i = 0; i < d.length; i += 8192) bin += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
      return btoa(bin);
    }), 'base64');
    const shotFile = path.join(tmp, 'ratio2.png');
    await pg.screenshot({ path: shotFile });
    const shot = readPng(shotFile), sw = w * dpr;
    let off = 0;
    for (let y = 0; y < c.h * dpr; y++)
      for (let x = 0; x < c.w * dpr; x++) {
        const si = ((y + c.y * dpr) * sw + x + c.x * dpr) * 3;
        const bi = (Math.floor(y / dpr) * c.w + Math.floor(x / dpr)) * 4;
        if (shot[si] !== back[bi] || shot[si + 1] !== back[bi + 1] || shot[si + 2] !== back[bi + 2]) off++;
      }
    check(same === 0 && off === 0, `${tag}: the first frame equals the scripted page (${same} pixels differ), ` +
      `shown doubled exactly (${off} device pixels differ)`);
    // A resize lays the canvas out again; the pointer lands where it is put.
    await pg.setViewport({ width: 1100, height: 900, deviceScaleFactor: dpr });
    const resized = await waitFor(pg, () => {
      const c = document.getElementById('canvas'), r = c.parentElement.getBoundingClientRect();
      return c.width === Math.floor(r.width) && c.height === Math.floor(r.height) && c.width === 1100;
    }, 'the canvas to follow the resize').then(() => true, () => false);
    await pg.evaluate(() => { window.gravixTest.holdAtFrame = 0; });
    const at = await pagePoint(pg, 120, 300);
    await pg.mouse.click(at.x, at.y);
    let form = false;
    for (let i = 0; i < 100 && !form; i++) {
      form = dialogOpen((await readPage(pg, { blended: true })).pixels);
      if (!form) await new Promise((r) => setTimeout(r, 100));
    }
    check(resized && form, `${tag}: a resize lays the canvas out again (${resized}, ${JSON.stringify(await box())}), ` +
      `a click at page 120,300 opens the add form (${form})`);
    await pg.close();
  }
  // The key strip under the picture is the command table's, as gravix-keys prints it.
  const strip = await page.evaluate(() => document.getElementById('keys').textContent);
  const wantStrip = execFileSync(path.join(normalBuild, 'tools/gravix-keys'), ['page']).toString().trim();
  check(strip === wantStrip, `the key strip lists the command table's keys ("${strip.slice(0, 40)}...")`);
  // The footer names the licence and links to it and to the source, both served beside the page.
  const licence = await page.evaluate(async () => {
    const links = [...document.querySelectorAll('#licence a')];
    const got = [];
    for (const l of links) {
      const r = await fetch(l.href);
      got.push({ href: l.getAttribute('href'), ok: r.ok, size: (await r.arrayBuffer()).byteLength });
    }
    return { text: document.getElementById('licence').textContent, got };
  });
  check(/GNU General Public License, version 3 or later/.test(licence.text) &&
    licence.got.length === 2 && licence.got.every((g) => g.ok && g.size > 1000),
  `the footer links to the licence and the source (${JSON.stringify(licence.got)})`);
  const discs = blobs(first.pixels);
  check(discs.length === 5, `five discs at start (${discs.length})`);
  // The pointer to the middle of the page (no edge panning), then the program runs on.
  const mid = await pagePoint(page, 320, 200);
  await page.mouse.move(mid.x, mid.y);
  await page.evaluate(() => { window.gravixTest.holdAtFrame = 0; });
  await framesPass(page, 3);

  // --- "m": the help lines, the same yellow text as the scripted program's.
  await press(page, 'm');
  const helpRef = readPng(path.join(scripted('help', ['mouse 320 200', 'key m', 'frames 3',
    'shot help.png']), 'help.png'));
  const yellow = (p) => {
    const m = [];
    for (let y = 0; y < 140; y++)
      for (let x = 0; x < 200; x++) {
        const i = (y * 640 + x) * 3;
        m.push((p[i] << 16 | p[i + 1] << 8 | p[i + 2]) === YELLOW ? 1 : 0);
      }
    return m.join('');
  };
  const helpShown = await until(page, (p) => count(p, YELLOW, 5, 17, 180, 134) > 1000, 'the help lines');
  if (yellow(helpShown) !== yellow(helpRef)) evidence('help-web', helpShown);
  check(yellow(helpShown) === yellow(helpRef), '"m" shows the help lines as the scripted program does');
  await press(page, 'm');

  // --- "p": the bodies stand still.
  await press(page, 'p');
  await until(page, (p) => count(p, LIGHTRED, 5, 26, 70, 34) > 30, 'PAUZA !');
  await framesPass(page, 2);
  const p1 = (await readPage(page)).pixels;
  await framesPass(page, 20);
  const p2 = (await readPage(page)).pixels;
  const moved = maskDiff(litMask(p1), litMask(p2));
  check(moved === 0 && litMask(p1).some((v) => v),
    `"p" freezes the bodies (${moved} world pixels changed)`);
  if (moved) {
    evidence('paused-web-1', p1);
    evidence('paused-web-2', p2);
  }

  // --- The pointer leaves the canvas over the page's controls at the bottom edge: it stays where
  // it left, one pixel inside, and the view does not pan.
  const bar = await page.evaluate(() => {
    const b = document.getElementById('bar').getBoundingClientRect();
    return { x: b.left + 400, y: b.top + b.height / 2 };
  });
  await page.mouse.move(bar.x, bar.y, { steps: 4 });
  await framesPass(page, 3);
  const outA = (await readPage(page)).pixels;
  await framesPass(page, 20);
  const outB = (await readPage(page)).pixels;
  const panned = maskDiff(litMask(outA, 60), litMask(outB, 60));
  check(panned === 0,
    `a pointer that leaves the canvas stops at its edge: no panning (${panned} world pixels changed)`);
  await page.mouse.move(mid.x, mid.y);
  await framesPass(page, 3);

  // --- A quick click on empty space: the add form; a typed mass; "Adauga".
  const near = (b) => Math.abs(b.x - 120) < 4 && Math.abs(b.y - 300) < 4;
  check(!blobs(p2).some(near), 'nothing at 120,300 before the click');
  const at = await pagePoint(page, 120, 300);
  // Press and release at once: both arrive while the program sleeps, the driver latches the press.
  await page.mouse.click(at.x, at.y);
  await until(page, dialogOpen, 'the add form').catch((e) => {
    throw new Error(`a quick click: ${e.message}`);
  });
  await press(page, ...Array(8).fill('Backspace'));
  await type(page, '1000');
  await press(page, ...Array(6).fill('Tab'), 'Enter');
  await page.mouse.move(mid.x, mid.y);
  const added = await until(page, (p) => !dialogOpen(p) && blobs(p).some(near), 'the new disc');
  const big = blobs(added).find(near);
  // Radius 5 * m^(1/8): 12 pixels for a mass of 1000, 5 for the form's first mass of 1.
  check(big && big.w >= 21 && big.w <= 27,
    `"Adauga" adds the body with the typed mass (disc ${big ? big.w : 'none'} pixels wide at 120,300)`);

  // --- Upload a world; it opens through "d" as the desktop program shows it.
  const world = fs.readFileSync(path.join(root, 'worlds/cometa.gvx'));
  const upload = path.join(tmp, 'adus.gvx');
  fs.writeFileSync(upload, world);
  await (await page.$('#upload')).uploadFile(upload);
  await waitFor(page, () => /adus\.gvx adaugata/.test(document.getElementById('uploaded').textContent),
    'the upload');
  const stored = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/gravix/adus.gvx'))));
  check(stored.equals(world), 'the uploaded world is in the folder, byte for byte');
  await page.focus('#canvas');
  // The list is sorted: "adus.gvx" comes first and is selected; Tab x3 is "Deschide".
  await press(page, 'd');
  await until(page, dialogOpen, 'the open dialog');
  await press(page, 'Tab', 'Tab', 'Tab', 'Enter');
  await until(page, (p) => !dialogOpen(p), 'the open dialog to close');
  await framesPass(page, 3);
  const opened = (await readPage(page)).pixels;
  const samples = Object.fromEntries(fs.readdirSync(path.join(root, 'worlds')).filter((n) => /\.gvx$/.test(n))
    .map((n) => [n, fs.readFileSync(path.join(root, 'worlds', n))]));
  const openDir = scripted('open', ['mouse 320 200', 'frames 2', 'key d', 'polls 200',
    'key Tab Tab Tab Enter', 'polls 100', 'frames 3', 'shot opened.png', 'key s', 'polls 200',
    'key ' + Array(16).fill('Backspace').join(' '), 'text salvat.gvx', 'key Tab Tab Tab Tab Enter',
    'polls 100', 'frames 1'], { ...samples, 'adus.gvx': world });
  const openRef = readPng(path.join(openDir, 'opened.png'));
  const od = maskDiff(litMask(opened), litMask(openRef));
  check(od === 0, `the uploaded world opens through "d" as on the desktop (${od} world pixels differ)`);

  // --- "s", a name, "Salveaza": the same bytes as the desktop program's, still there after a
  // reload.
  await press(page, 's');
  await until(page, dialogOpen, 'the save dialog');
  await press(page, ...Array(16).fill('Backspace'));
  await type(page, 'salvat.gvx');
  await press(page, 'Tab', 'Tab', 'Tab', 'Tab', 'Enter');
  await until(page, (p) => !dialogOpen(p), 'the save dialog to close');
  const want = fs.readFileSync(path.join(openDir, 'salvat.gvx'));

  // A save the browser's storage refuses: "Eroare la salvare!", the dialog stays open.
  await page.evaluate(() => {
    window.keepSync = Module.gravixSyncFiles;
    Module.gravixSyncFiles = (done) => done(false);
  });
  await press(page, 's');
  await until(page, dialogOpen, 'the save dialog');
  await press(page, ...Array(16).fill('Backspace'));
  await type(page, 'x.gvx');
  await press(page, 'Tab', 'Tab', 'Tab', 'Tab', 'Enter');
  const errRef = readPng(path.join(root, 'tests/scenario/dialogs/dialog_save.expected/save_error.png'));
  const titleSame = (p) => differences(p, errRef, 122, 77, 516, 92).length === 0;
  const refused = await until(page, titleSame, '"Eroare la salvare!"').catch(() => null);
  check(refused && dialogOpen(refused), 'a save the storage refuses says "Eroare la salvare!" and stays open');
  await page.evaluate(() => { Module.gravixSyncFiles = window.keepSync; });
  await press(page, 'Escape');
  await until(page, (p) => !dialogOpen(p), 'the save dialog to close');

  await page.reload({ waitUntil: 'load' });
  await release(page);
  await waitFor(page, () => window.gravix.frames > 3, 'the program after a reload');
  const kept = await page.evaluate(() => {
    try { return Array.from(FS.readFile('/gravix/salvat.gvx')); } catch { return null; }
  });
  if (kept) fs.writeFileSync(path.join(tmp, 'salvat-web.gvx'), Buffer.from(kept));
  check(kept !== null && Buffer.from(kept).equals(want),
    `the saved world survives a reload and equals the desktop program's bytes (${want.length} bytes)`);
  const names = await page.evaluate(() => FS.readdir('/gravix').filter((n) => n[0] !== '.').sort());
  const seeded = Object.keys(samples).every((n) => names.includes(n));
  check(seeded && names.includes('adus.gvx'), `the folder after a reload: ${names.join(' ')}`);

  // --- "Download": the link for a world of the folder gives its bytes, under its name.
  await page.focus('#worlds');
  await page.select('#worlds', 'salvat.gvx');
  const link = await page.evaluate(async () => {
    const a = document.getElementById('download');
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    return { name: a.download, bytes: Array.from(bytes) };
  });
  check(link.name === 'salvat.gvx' && Buffer.from(link.bytes).equals(want),
    `"Download" offers ${link.name}, ${link.bytes.length} bytes, the saved world's`);

  // --- The page's full-screen button: the canvas fills the screen, laid out again.
  await page.click('#fullscreen');
  // The whole page goes full screen, so that the bar stays under the picture.
  const full = await waitFor(page, () => document.fullscreenElement === document.documentElement &&
    document.getElementById('canvas').height + document.getElementById('bar').offsetHeight >= window.innerHeight - 40,
    'full screen').then(() => true, () => false);
  const fullPage = full ? await readPage(page) : null;
  check(full && (fullPage.layout.w === fullPage.w || fullPage.layout.h === fullPage.h),
    `full screen: ${fullPage ? `canvas ${fullPage.w}x${fullPage.h}, page ${fullPage.layout.w}x${fullPage.layout.h}` : 'not entered'}`);
  // F11 is the window's key: it leaves full screen and enters it again, the program never sees it.
  await page.focus('#canvas');
  await page.keyboard.press('F11');
  const left = await waitFor(page, () => !document.fullscreenElement, 'F11 to leave full screen')
    .then(() => true, () => false);
  await page.keyboard.press('F11');
  const back = await waitFor(page, () => !!document.fullscreenElement, 'F11 to enter full screen')
    .then(() => true, () => false);
  const seen = await page.evaluate(() => Module._gravix_keys_waiting());
  check(left && back && seen === 0, `F11 toggles full screen (left ${left}, entered ${back}, ${seen} codes for the program)`);
  await page.evaluate(() => document.exitFullscreen());
  await waitFor(page, () => !document.fullscreenElement, 'the end of full screen');

  // --- Esc ends the program; the page says so and starts it again.
  // In the page, Esc on the main screen asks first; "Nu" keeps the program, "Da" ends it.
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await waitFor(page, () => !document.getElementById('confirm').hidden, 'the question before ending');
  await page.click('#confirm-no');
  await framesPass(page, 3);
  const still = await page.evaluate(() => window.gravix.state);
  check(still === 'running', `"Nu" keeps the program running (${still})`);
  await page.keyboard.press('Escape');
  await waitFor(page, () => !document.getElementById('confirm').hidden, 'the question before ending');
  await page.click('#confirm-yes');
  await waitFor(page, () => window.gravix.state === 'ended', 'the end of the program');
  const ended = await page.evaluate(() => ({
    text: document.getElementById('message-text').textContent,
    want: window.gravix.text.ended,
    again: !document.getElementById('again').hidden,
    scratch: FS.readdir('/gravix').filter((n) => /\.tmp$/.test(n)),
  }));
  check(ended.text === ended.want && ended.again && ended.scratch.length === 0,
    `Esc ends the program: "${ended.text}", Start again ${ended.again ? 'offered' : 'missing'}, ` +
    `scratch files ${ended.scratch.length ? ended.scratch.join(' ') : 'removed'}`);
  await page.click('#again');
  await release(page);
  await waitFor(page, () => window.gravix && window.gravix.state === 'running' && window.gravix.frames > 2,
    'the program to start again');
  check(true, '"Start again" runs the program again');
  await page.close();

  // --- Languages. What the page chose, its keys line, and a text of the program's.
  const spoken = async (p) => {
    await waitFor(p, () => window.gravix.programSample !== undefined, 'the program to start');
    return p.evaluate(() => ({
    lang: window.gravix.language,
    keys: document.getElementById('keys').textContent,
    menu: document.getElementById('lang').value,
    program: window.gravix.programSample,
    url: location.search,
  }));
  };
  const rows = [
    ['?lang=en, browser in Romanian', '?lang=en', ['ro-RO', 'ro'], 'en', 'Cancel'],
    ['a browser set to English', '', ['en-US', 'en'], 'en', 'Cancel'],
    ['a browser set to French, then German', '', ['fr-FR', 'de'], 'ro', 'Renuntare'],
    ['?lang=xx, browser in English', '?lang=xx', ['en-GB'], 'en', 'Cancel'],
  ];
  for (const [what, query, languages, lang, program] of rows) {
    const p = await openPage(browser, srv.url + query, { languages });
    const s = await spoken(p);
    check(s.lang === lang && s.menu === lang && s.program === program &&
      (lang === 'en' ? /^m help lines/.test(s.keys) : /^m liniile de ajutor/.test(s.keys)),
    `${what}: page ${s.lang}, menu ${s.menu}, program's "Renuntare" is "${s.program}", keys "${s.keys.slice(0, 16)}..."`);
    await p.close();
  }
  // ?lang=en draws the first frame as the scripted program does in English.
  page = await openPage(browser, srv.url + '?lang=en', { test: { clockZero: true, holdAtFrame: 2 } });
  await waitFor(page, () => window.gravix.held, 'the hold at the first frame');
  const firstEn = await readPage(page);
  const memEn = await page.evaluate(() => window.gravix.freeMemory);
  const refEn = readPng(path.join(scripted('start-en', [`free-mem ${memEn}`, 'mouse 320 175', 'frames 2',
    'shot start.png'], {}, ['--lang', 'en']), 'start.png'));
  const dEn = differences(firstEn.pixels, refEn);
  if (dEn.length) evidence('start-en-web', firstEn.pixels);
  check(dEn.length === 0, `?lang=en: the first frame equals the scripted page in English (${dEn.length} pixels differ)`);
  await page.close();
  // The menu restarts the program in the language chosen, and the next visit keeps it.
  page = await openPage(browser, srv.url, { languages: ['fr-FR'] });
  await page.select('#lang', 'en');
  await waitFor(page, () => /lang=en/.test(location.search) && window.gravix &&
    window.gravix.language === 'en' && window.gravix.state === 'running', 'the restart in English');
  const chosen = await spoken(page);
  await page.close();
  page = await openPage(browser, srv.url, { languages: ['fr-FR'] });
  const nextVisit = await spoken(page);
  check(chosen.program === 'Cancel' && nextVisit.lang === 'en' && nextVisit.program === 'Cancel',
    `the menu: English chosen restarts in English (${chosen.url}); the next visit without ?lang ` +
    `is in ${nextVisit.lang}`);
  await page.evaluate(() => localStorage.removeItem('gravix.lang'));
  await page.close();
} catch (e) {
  check(false, e.message);
} finally {
  await close();
  await srv.close();
  if (failures) console.log(`pictures and scripted references kept in ${tmp}`);
  else fs.rmSync(tmp, { recursive: true, force: true });
}
console.log(failures ? `${failures} web check(s) failed` : 'PASS');
process.exit(failures ? 1 : 0);
