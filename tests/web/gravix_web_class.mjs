// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The page as a class uses it: three tabs of one browser saving, uploading and ending in turn
// lose no stored world and leave no scratch file in storage; a phone (touch emulation) adds a
// body by taps and the device keyboard, turns the direction needle by a drag, pauses and zooms
// from the bar, saves and opens a world by taps; each way the page can fail says so in one
// sentence; ?world= opens a world paused; uploads with names the program cannot use are
// refused or renamed.
//
//   node gravix_web_class.mjs WEB_BUILD [SHOTS_DIR]   (SHOTS_DIR: keep screenshots there)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import crypto from 'node:crypto';
import {
  serve, launch, openPage, waitFor, readPage, count, pagePoint, keysRead, press, type,
} from './lib.mjs';

const [webBuild, shotsArg] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webBuild) {
  console.error('usage: gravix_web_class.mjs WEB_BUILD [SHOTS_DIR]');
  process.exit(2);
}
const shots = shotsArg || null;
if (shots) fs.mkdirSync(shots, { recursive: true });
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'gx-class-'));
const FACE = 0xaaaaaa, LIGHTRED = 0xff5555;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
};
const shot = async (page, name) => {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
};
const hash = (bytes) => crypto.createHash('sha1').update(Buffer.from(bytes)).digest('hex').slice(0, 8);

let blended = true; // these checks count colours: any canvas size will do
const read = async (page) => (await readPage(page, { blended })).pixels;
async function until(page, fn, what, secs = 20) {
  const end = Date.now() + secs * 1000;
  for (;;) {
    const p = await read(page);
    if (fn(p)) return p;
    if (Date.now() > end) throw new Error(`timed out after ${secs}s waiting for ${what}`);
    await sleep(50);
  }
}
const dialogOpen = (p) => count(p, FACE, 130, 95, 510, 255) > 30000;
const running = (page) => waitFor(page, () => window.gravix && window.gravix.state === 'running' &&
  window.gravix.frames > 2, 'the program to run');

// What the browser's storage holds now: name -> short hash of the bytes.
const stored = (page) => page.evaluate(() => new Promise((ok, no) => {
  const r = indexedDB.open('/gravix');
  r.onerror = () => no(r.error);
  r.onsuccess = () => {
    const out = {};
    const c = r.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
    c.onsuccess = () => {
      const x = c.result;
      if (!x) return ok(out);
      if (x.value.contents) out[x.key.replace('/gravix/', '')] = Array.from(x.value.contents);
      x.continue();
    };
  };
}));
const folderLine = (f) => Object.keys(f).filter((n) => n[0] !== '.').sort()
  .map((n) => `${n}:${hash(f[n])}`).join(' ');

async function save(page, name) {
  await page.bringToFront();
  await page.focus('#canvas');
  await press(page, 's');
  await until(page, dialogOpen, 'the save dialog');
  await press(page, ...Array(16).fill('Backspace'));
  await type(page, name);
  await press(page, 'Tab', 'Tab', 'Tab', 'Tab', 'Enter');
  await until(page, (p) => !dialogOpen(p), 'the save dialog to close');
  return page.evaluate((n) => Array.from(FS.readFile('/gravix/' + n)), name);
}
async function uploadTo(page, name, bytes) {
  const file = path.join(tmp, name);
  fs.writeFileSync(file, Buffer.from(bytes));
  await page.bringToFront();
  await (await page.$('#upload')).uploadFile(file);
  await waitFor(page, (n) => document.getElementById('uploaded').textContent.includes(n),
    `the upload of ${name}`, name);
  return Array.from(bytes);
}
async function endByEsc(page) {
  await page.bringToFront();
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await waitFor(page, () => !document.getElementById('confirm').hidden, 'the question before ending');
  await page.click('#confirm-yes');
  await waitFor(page, () => window.gravix.state === 'ended', 'the end of the program');
}

const srv = await serve(webBuild);
let { browser, close } = await launch();
try {
  // ---------------- Two tabs (and a third that only ends) ----------------
  const wrote = {}; // name -> bytes, what some tab wrote last
  const table = [];
  const step = async (who, what, viewer) => {
    const f = await stored(viewer);
    table.push(`${who.padEnd(3)} ${what.padEnd(44)} stored: ${folderLine(f)}`);
    return f;
  };
  const a = await openPage(browser, srv.url);
  const b = await openPage(browser, srv.url);
  const c = await openPage(browser, srv.url);
  for (const p of [a, b, c]) await running(p);
  await step('-', 'three tabs open', a);
  wrote['ab.gvx'] = await save(a, 'ab.gvx');
  await step('A', 'saves ab.gvx', a);
  wrote['bb.gvx'] = await save(b, 'bb.gvx');
  let f = await step('B', 'saves bb.gvx (opened before A saved)', b);
  check(f['ab.gvx'] && f['bb.gvx'], "B's save keeps A's ab.gvx");
  const cometa = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname),
    '../../worlds/cometa.gvx'));
  wrote['upa.gvx'] = await uploadTo(a, 'upa.gvx', cometa);
  await step('A', 'uploads upa.gvx', a);
  wrote['upb.gvx'] = await uploadTo(b, 'upb.gvx', Buffer.concat([cometa, Buffer.from('\r\n')]));
  await step('B', 'uploads upb.gvx', b);
  wrote['ab.gvx'] = await save(b, 'ab.gvx');
  await step('B', 'saves over ab.gvx', b);
  // A's open dialog lists what B stored after A started.
  await a.bringToFront();
  await a.focus('#canvas');
  await press(a, 'd');
  await until(a, dialogOpen, 'the open dialog');
  const seenByA = await a.evaluate(() => FS.readdir('/gravix'));
  await press(a, 'Escape');
  await until(a, (p) => !dialogOpen(p), 'the open dialog to close');
  check(['bb.gvx', 'upb.gvx'].every((n) => seenByA.includes(n)) &&
    Buffer.from(await a.evaluate(() => Array.from(FS.readFile('/gravix/ab.gvx')))).equals(Buffer.from(wrote['ab.gvx'])),
    `A's open dialog lists what B stored since (${seenByA.filter((n) => /gvx$/.test(n)).join(' ')})`);
  await step('A', 'opens the open dialog, Esc', a);
  await endByEsc(c);
  await step('C', 'never saved, ends with Esc', a);
  wrote['aa.gvx'] = await save(a, 'aa.gvx');
  await step('A', 'saves aa.gvx', a);
  await endByEsc(a);
  await step('A', 'ends with Esc', b);
  await endByEsc(b);
  f = await step('B', 'ends with Esc', b);
  console.log('two-tab table:\n  ' + table.join('\n  '));
  const lost = Object.keys(wrote).filter((n) => !f[n] || !Buffer.from(f[n]).equals(Buffer.from(wrote[n])));
  check(lost.length === 0, `every file a tab wrote is stored with its bytes${lost.length ? ' (lost: ' + lost.join(' ') + ')' : ''}`);
  const litter = Object.keys(f).filter((n) => /\.tmp$|^\.gravix-/.test(n));
  check(litter.length === 0, `no scratch file in storage${litter.length ? ' (' + litter.join(' ') + ')' : ''}`);
  const samples = fs.readdirSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../../worlds'))
    .filter((n) => n.endsWith('.gvx'));
  check(samples.every((n) => f[n]), 'the sample worlds are stored once, for every tab');
  for (const p of [a, b, c]) await p.close();

  // ---------------- Uploads: names and replacing ----------------
  let page = await openPage(browser, srv.url);
  await running(page);
  const up = async (name, bytes = cometa) => {
    const file = path.join(tmp, 'up', name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
    await page.evaluate(() => { document.getElementById('uploaded').textContent = ''; });
    await (await page.$('#upload')).uploadFile(file);
    await waitFor(page, () => document.getElementById('uploaded').textContent !== '', `the upload of ${name}`);
    return page.evaluate(() => document.getElementById('uploaded').textContent);
  };
  const names = () => page.evaluate(() => FS.readdir('/gravix'));
  let said = await up('save.tmp');
  check(!(await names()).includes('save.tmp') && /\.gvx/.test(said), `save.tmp is refused: "${said}"`);
  said = await up('lume-\u0219ir.gvx');
  check((await names()).includes('lume-__ir.gvx') || (await names()).includes('lume-_ir.gvx'),
    `a name with non-ASCII letters is renamed: "${said}"`);
  said = await up('x'.repeat(50) + '.gvx');
  check((await names()).includes('x'.repeat(35) + '.gvx'), `a name of 54 characters is shortened: "${said}"`);
  page.gxDialogs.length = 0;
  said = await up('sistem.gvx', Buffer.concat([cometa, Buffer.from('\r\n')]));
  check(page.gxDialogs.some((d) => d.type === 'confirm' && /sistem\.gvx/.test(d.message)),
    `replacing a stored world asks first (${page.gxDialogs.map((d) => d.message).join('; ')})`);

  // "leave site?" once the world has been changed by the user, not before.
  page.gxDialogs.length = 0;
  await page.focus('#canvas');
  await press(page, 'p');
  await page.reload({ waitUntil: 'load' });
  check(page.gxDialogs.some((d) => d.type === 'beforeunload'), 'leaving a changed world asks first');
  await running(page);
  page.gxDialogs.length = 0;
  await page.reload({ waitUntil: 'load' });
  check(!page.gxDialogs.some((d) => d.type === 'beforeunload'), 'leaving an untouched world does not ask');
  await running(page);

  // Tab on the main screen reaches the page's controls.
  await page.focus('#canvas');
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => document.activeElement.tagName);
  check(focused !== 'CANVAS', `Tab on the main screen moves to the page's controls (${focused})`);
  await page.close();

  // ?world=: opened paused.
  page = await openPage(browser, srv.url + '?world=cometa.gvx');
  await running(page);
  const paused = await until(page, (p) => count(p, LIGHTRED, 5, 26, 70, 34) > 30, 'PAUZA !').then(() => true, () => false);
  check(paused, '?world=cometa.gvx opens the world paused');
  await page.close();
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 983 });
  await page.goto(srv.url + '?world=nimic.gvx', { waitUntil: 'load' });
  await running(page);
  said = await page.evaluate(() => document.getElementById('notice').textContent);
  check(/nimic\.gvx/.test(said), `?world= naming no world says so: "${said}"`);
  const head = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    icon: document.getElementById('favicon').href.slice(0, 22),
    desc: !!document.querySelector('meta[name=description]').content,
    keys: document.getElementById('keys').textContent,
  }));
  check(head.lang === 'ro' && head.icon === 'data:image/png;base64,' && head.desc &&
    ['i ', 'a ', 'u ', 'U ', '/ ', 'Sagetile'].every((k) => head.keys.includes(k)),
    `page basics: lang ${head.lang}, icon ${head.icon}, description ${head.desc}`);
  await page.close();

  // A world larger than the page can hold: refused as an invalid file, the current world kept.
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 983 });
  await page.evaluateOnNewDocument(() => { window.gravixTest = { readBound: 5000 }; });
  await page.goto(srv.url, { waitUntil: 'load' });
  await running(page);
  const big = ['1', '319 174', '20'];
  for (let i = 0; i < 20; i++) {
    big.push('1', `${i * 10} 50`, '0 0', '0 0', '5', '100');
    for (let j = 0; j < 100; j++) big.push(`${i * 10 + j} ${50 + j}`);
    big.push('14 4');
  }
  big.push('-1');
  await page.evaluate((t) => FS.writeFile('/gravix/0mare.gvx', t), big.join('\r\n') + '\r\n');
  await page.focus('#canvas');
  await press(page, 'd');
  await until(page, dialogOpen, 'the open dialog');
  await press(page, 'Tab', 'Tab', 'Tab', 'Enter');
  await sleep(1000);
  const refusedBig = dialogOpen(await read(page)) && await page.evaluate(() => window.gravix.state) === 'running';
  await page.evaluate(() => { window.gravixTest.readBound = 0; });
  await press(page, 'Enter');
  const openedBig = await until(page, (p) => !dialogOpen(p), 'the open dialog to close').then(() => true, () => false);
  await page.evaluate(() => new Promise((done) => { FS.unlink('/gravix/0mare.gvx'); Module.gravixSyncFiles(done); }));
  check(refusedBig && openedBig, `a world over the page's memory bound is refused ("Fisier invalid!", the dialog stays: ${refusedBig}) and opens once it fits (${openedBig})`);
  await page.close();

  // ---------------- A phone: touch only ----------------
  for (const [name, w, h] of [['phone-portrait', 412, 915], ['phone-landscape', 915, 412]]) {
    page = await browser.newPage();
    page.on('dialog', (d) => d.accept().catch(() => {}));
    await page.setViewport({ width: w, height: h, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(srv.url, { waitUntil: 'load' });
    await running(page);
    await sleep(300);
    const n = await page.evaluate(() => document.getElementById('notice').textContent);
    if (name === 'phone-portrait') check(/Rotiti/.test(n), `portrait on a phone suggests turning: "${n}"`);
    else check(!/Rotiti/.test(n), 'landscape on a phone: no suggestion');
    await shot(page, name);
    if (name === 'phone-portrait') await page.close();
  }
  const tap = async (x, y) => {
    const pt = await pagePoint(page, x, y);
    await page.touchscreen.tap(pt.x, pt.y);
  };
  const tapBar = async (label) => {
    // The bar shows the main screen's buttons or a dialog's keys, following the program.
    await waitFor(page, (l) => Array.from(document.querySelectorAll('#bar button'))
      .some((b) => b.textContent === l && b.offsetParent), `the button ${label}`, label, 5).catch(() => {});
    const el = await page.evaluateHandle((l) => Array.from(document.querySelectorAll('#bar button'))
      .find((b) => b.textContent === l && b.offsetParent), label);
    const box = el.asElement() && await el.asElement().boundingBox();
    if (!box) throw new Error(`no button ${label} on the bar (${await page.evaluate(() => Array.from(document.querySelectorAll('#bar button')).filter((b) => b.offsetParent).map((b) => b.textContent).join(' '))})`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  const run = [];
  // A tap on empty space: the add form.
  await tap(120, 300);
  await until(page, dialogOpen, 'the add form after a tap');
  const offered = await page.evaluate(() => !document.getElementById('offer').hidden);
  run.push(`tap at 120,300: the add form opens; full screen offered: ${offered}`);
  await shot(page, 'phone-add-form');
  // The form's first field (the mass) has the keyboard: the device's keyboard comes up with
  // digits by itself.
  const auto = await waitFor(page, () => window.gravix.textField === 2 && document.activeElement.id === 'typing' &&
    document.activeElement.inputMode === 'decimal', 'the numeric keyboard for the mass').then(() => true, () => false);
  check(auto, 'the mass field brings up the numeric device keyboard');
  run.push(`the mass field has the focus: the numeric device keyboard comes up by itself (${auto})`);
  // The mass by the device keyboard: "123", then keys; Tab and the "Adauga" button by taps.
  await tapBar('123');
  await waitFor(page, () => document.activeElement.id === 'typing' &&
    document.activeElement.inputMode === 'decimal', 'the numeric device keyboard');
  // The first field (the mass) has the focus: eight deletes and a new value.
  await press(page, ...Array(8).fill('Backspace'));
  await type(page, '1000');
  run.push('tap "123": the numeric keyboard opens; Backspace x8, typed 1000 into the mass');
  // The needle: a drag from its centre downwards (after the typing: the drag gives it the focus).
  const before = (await read(page));
  const c0 = await pagePoint(page, 429, 199), c1 = await pagePoint(page, 429, 240);
  await page.touchscreen.touchStart(c0.x, c0.y);
  for (let i = 1; i <= 6; i++) {
    await page.touchscreen.touchMove(c0.x + ((c1.x - c0.x) * i) / 6, c0.y + ((c1.y - c0.y) * i) / 6);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  const dirChanged = await until(page, (p) => {
    let d = 0;
    for (let y = 189; y < 209; y++)
      for (let x = 269; x < 369; x++) {
        const i = (y * 640 + x) * 3;
        if (p[i] !== before[i] || p[i + 1] !== before[i + 1]) d++;
      }
    return d > 20;
  }, 'the direction field to change').then(() => true, () => false);
  check(dirChanged, 'a drag turns the direction needle (its field shows the new direction)');
  run.push(`drag on the needle from its centre downwards: the direction field changes: ${dirChanged}`);
  await tap(264, 259);
  const added = await until(page, (p) => !dialogOpen(p), 'the add form to close after a tap on "Adauga"')
    .then(() => true, () => false);
  check(added, 'one tap on "Adauga" adds the body');
  await sleep(300);
  const img = (await read(page));
  // A disc of radius 12 (mass 1000) at 120,300: its row through the centre is lit 20+ pixels.
  const widest = (p) => {
    let best = 0;
    for (let y = 285; y < 316; y++) {
      let run = 0;
      for (let x = 90; x < 150; x++) {
        const i = (y * 640 + x) * 3;
        run = p[i] | p[i + 1] | p[i + 2] ? run + 1 : 0;
        best = Math.max(best, run);
      }
    }
    return best;
  };
  const lit = widest(img);
  check(lit >= 18, `the body has the typed mass (${lit} pixels lit across it)`);
  run.push(`tap on "Adauga": the form closes and a disc ${lit} pixels wide stands at 120,300`);
  // Pause and zoom from the bar.
  await tapBar('p');
  const pausedByBar = await until(page, (p) => count(p, LIGHTRED, 5, 26, 70, 34) > 30, 'PAUZA !')
    .then(() => true, () => false);
  check(pausedByBar, 'the bar\'s "p" pauses');
  const z0 = (await read(page));
  await tapBar('+');
  const zoomed = await until(page, (p) => {
    let d = 0;
    for (let i = 60 * 640 * 3; i < p.length; i += 3) if (p[i] !== z0[i]) d++;
    return d > 50;
  }, 'the zoom').then(() => true, () => false);
  check(zoomed, 'the bar\'s "+" zooms');
  run.push(`bar "p": PAUZA ! shown (${pausedByBar}); bar "+": the view zooms (${zoomed})`);
  // Save by taps: "s", the name by the keyboard, one tap on "Salveaza".
  await tapBar('s');
  await until(page, dialogOpen, 'the save dialog');
  const textKb = await waitFor(page, () => window.gravix.textField === 1 && document.activeElement.id === 'typing' &&
    document.activeElement.inputMode === 'text', 'the text keyboard for the name').then(() => true, () => false);
  check(textKb, 'the name field brings up the text device keyboard');
  await tapBar('Tastatura');
  await waitFor(page, () => document.activeElement.id === 'typing', 'the device keyboard');
  await press(page, ...Array(16).fill('Backspace'));
  await type(page, '0tel.gvx');
  await tap(264, 248);
  await until(page, (p) => !dialogOpen(p), 'the save dialog to close');
  const savedByTap = await page.evaluate(() => { try { return FS.readFile('/gravix/0tel.gvx').length; } catch { return 0; } });
  check(savedByTap > 0, `a tap on "Salveaza" saves 0tel.gvx (${savedByTap} bytes; folder ${await page.evaluate(() => FS.readdir('/gravix').join(' '))})`);
  run.push(`bar "s", "Tastatura", typed 0tel.gvx, tap on "Salveaza": 0tel.gvx stored, ${savedByTap} bytes`);
  // Open by taps: "d", a tap on the list's row, a tap on "Deschide".
  await tapBar('i');
  await tapBar('d');
  await until(page, dialogOpen, 'the open dialog');
  const rows = await page.evaluate(() => FS.readdir('/gravix').filter((n) => n[0] !== '.' && /\.gvx$/i.test(n))
    .sort((x, y) => x.toLowerCase() < y.toLowerCase() ? -1 : 1));
  const row = rows.indexOf('0tel.gvx');
  // The list shows its rows 10 pixels apart from its top.
  let opened = false;
  if (row >= 0 && row < 8) {
    await tap(300, 126 + 10 * row);
    await sleep(300);
    await tap(209, 235);
    opened = await until(page, (p) => !dialogOpen(p), 'the open dialog to close').then(() => true, () => false);
  }
  await sleep(300);
  const afterOpen = (await read(page));
  const lit2 = widest(afterOpen);
  check(opened && lit2 >= 18, `taps on the row and "Deschide" open 0tel.gvx (the big body is back: ${lit2} pixels)`);
  run.push(`bar "i" (re-init), bar "d", tap on row ${row + 1}, tap on "Deschide": 0tel.gvx opens (${opened})`);
  await shot(page, 'phone-landscape-world');
  console.log('touch run:\n  ' + run.join('\n  '));
  await page.close();

  // ---------------- Failures, each in one sentence ----------------
  const failPage = async (name, url, prep, want) => {
    const p = await browser.newPage();
    await p.setViewport({ width: 1024, height: 640 });
    if (prep) await prep(p);
    await p.goto(url, { waitUntil: 'load' });
    let text = '';
    try {
      await p.waitForFunction((w) => (document.body.innerText || '').includes(w), { timeout: 40000, polling: 200 }, want);
      text = want;
    } catch {
      text = await p.evaluate(() => document.body.innerText.slice(0, 200));
    }
    check(text === want, `${name}: "${text.slice(0, 100)}"`);
    await shot(p, 'fail-' + name);
    await p.close();
  };
  const T = await (async () => {
    const p = await browser.newPage();
    await p.goto(srv.url, { waitUntil: 'load' });
    const t = await p.evaluate(() => window.gravix.text);
    await p.close();
    return t;
  })();
  await failPage('noscript', srv.url, (p) => p.setJavaScriptEnabled(false), 'Gravix are nevoie de JavaScript');
  await failPage('no-webassembly', srv.url, (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }), T.noWasm);
  for (const file of ['gravix.js', 'gravix.wasm']) {
    const s = await serve(webBuild, { missing: file });
    await failPage('missing-' + file.replace('.', '-'), s.url, null, T.missing.replace('{file}', file));
    await s.close();
  }
  await failPage('no-indexeddb', srv.url, (p) => p.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  }), T.noStorage);
  // A frame that allows scripts but not storage.
  fs.writeFileSync(path.join(tmp, 'frame.html'), '');
  const host = await serve(tmp);
  const framed = await browser.newPage();
  await framed.setViewport({ width: 1024, height: 700 });
  await framed.setContent(`<iframe sandbox="allow-scripts" src="${srv.url}" style="width:1000px;height:680px"></iframe>`);
  const fr = await (await framed.waitForSelector('iframe')).contentFrame();
  // Its page cannot fetch gravix.wasm from an opaque origin: it says what the frame needs.
  const ftext = await fr.waitForFunction((w) => document.body.innerText.includes(w), { timeout: 40000, polling: 200 }, T.sandboxedFrame)
    .then(() => T.sandboxedFrame, () => fr.evaluate(() => document.body.innerText.slice(0, 200)).catch(() => '?'));
  check(ftext === T.sandboxedFrame, `sandboxed frame: "${ftext.slice(0, 100)}"`);
  await shot(framed, 'fail-sandboxed-frame');
  await framed.close();
  await host.close();
  const slow = await serve(webBuild, { stall: 'gravix.wasm' });
  await failPage('stalled-20s', slow.url, null, T.stalled);
  await slow.close();
} catch (e) {
  check(false, e.stack || e.message);
} finally {
  await close();
  await srv.close();
  fs.rmSync(tmp, { recursive: true, force: true });
}
console.log(failures ? `${failures} web check(s) failed` : 'PASS');
process.exit(failures ? 1 : 0);
