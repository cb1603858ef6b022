// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Share links between the desktop program and the page, both ways, byte for byte:
// - three sample worlds (the default world, the figure eight, the 100-body ring): the desktop's
//   `gravix --share` link opened in the page starts paused with the world and nothing stored,
//   and "s" there saves the file's exact bytes; the same link opened on the desktop
//   (gravix-script, the program on the scripted backend) saves them too;
// - a world the desktop ran and saved with its trails: the page saves it again without them;
// - a world that ran a while in the page, shared by its "Share" button (the browser's
//   CompressionStream) in steady mode: the desktop opens it and saves what the page saves,
//   trails aside;
// - the page's gallery menu opens a sample world from its link;
// - a link that holds no world: "Fisier invalid!" and the default world, nothing stored.
//
//   node share_e2e.mjs WEB_BUILD NORMAL_BUILD
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import {
  serve, launch, openPage, waitFor, count, press, type, until, dialogOpen,
} from './lib.mjs';

const [webBuild, normalBuild] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webBuild || !normalBuild) {
  console.error('usage: share_e2e.mjs WEB_BUILD NORMAL_BUILD');
  process.exit(2);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const gravix = path.join(normalBuild, 'app/gravix');
const gravixScript = path.join(normalBuild, 'tools/gravix-script');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'gx-share-'));
const LIGHTRED = 0xff5555;
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
};

// The world file without its trails: each trail count 0, no points.
function withoutTrails(buf) {
  const l = buf.toString('latin1').split('\r\n');
  const out = l.slice(0, 3);
  let i = 3;
  for (let b = 0; b < Number(l[2]); b++) {
    out.push(...l.slice(i, i + 5), '0');
    i += 5;
    i += 1 + Number(l[i]);
    out.push(l[i++]);
  }
  out.push(l[i]);
  return Buffer.from(out.join('\r\n') + '\r\n', 'latin1');
}

// The desktop program started with a link (or file), saving under `name` at once, or after
// running `frames` frames (and pausing again).
function desktopSave(world, name, frames = 0) {
  const dir = fs.mkdtempSync(path.join(tmp, 'desk-'));
  const run = frames ? ['key p', `frames ${frames}`, 'key p', 'frames 2'] : [];
  fs.writeFileSync(path.join(dir, 'save.gxs'), ['mouse 320 200', 'frames 2', ...run, 'key s', 'polls 200',
    'key ' + Array(16).fill('Backspace').join(' '), `text ${name}`, 'key Tab Tab Tab Tab Enter',
    'polls 100', 'frames 1', ''].join('\n'));
  execFileSync(gravixScript, ['--world', world, 'save.gxs'], { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  return fs.readFileSync(path.join(dir, name));
}

const stored = (page) => page.evaluate(() => FS.readdir('/gravix').filter((n) => n[0] !== '.').sort());
const seeded = fs.readdirSync(path.join(root, 'worlds')).filter((n) => /\.gvx$/.test(n)).sort();

// "s", a name, "Salveaza" in the page; the saved bytes.
async function pageSave(page, name) {
  await page.focus('#canvas');
  await press(page, 's');
  await until(page, dialogOpen, 'the save dialog');
  await press(page, ...Array(16).fill('Backspace'));
  await type(page, name);
  await press(page, 'Tab', 'Tab', 'Tab', 'Tab', 'Enter');
  await until(page, (p) => !dialogOpen(p), 'the save dialog to close');
  return Buffer.from(await page.evaluate((n) => Array.from(FS.readFile('/gravix/' + n)), name));
}
const paused = (p) => count(p, LIGHTRED, 5, 26, 70, 34) > 30;
// Each page in a browser context of its own: its storage starts empty, as on a first visit.
let browser = null;
const fresh = () => browser.createBrowserContext();

const srv = await serve(webBuild);
const launched = await launch();
browser = launched.browser;
const close = launched.close;
try {
  // --- Desktop links of three sample worlds, opened in the page and on the desktop.
  for (const name of ['implicit.gvx', 'opt.gvx', 'inel.gvx']) {
    const file = fs.readFileSync(path.join(root, 'worlds', name));
    const link = execFileSync(gravix, ['--share', path.join(root, 'worlds', name)]).toString().trim();
    const inflated = zlib.inflateRawSync(Buffer.from(link.slice(4), 'base64url'));
    check(link.startsWith('#w1=') && inflated.equals(file),
      `${name}: --share gives a link of ${link.length} characters holding the file's ${file.length} bytes`);
    const page = await openPage(await fresh(), srv.url + link);
    await until(page, paused, 'the shared world, paused');
    const names = await stored(page);
    check(names.join(' ') === seeded.join(' '), `${name}: opening the link stores nothing (${names.length} worlds, the samples)`);
    const saved = await pageSave(page, 'din-link.gvx');
    check(saved.equals(file), `${name}: opened in the page and saved: ${saved.length} bytes, ${saved.equals(file) ? 'equal to' : 'NOT'} the file`);
    const desk = desktopSave(link, 'din-link.gvx');
    check(desk.equals(file), `${name}: opened on the desktop and saved: ${desk.length} bytes, ${desk.equals(file) ? 'equal to' : 'NOT'} the file`);
    await page.close();
  }

  // --- A world the desktop ran and saved, with its trails: --share, opened in the page and
  // saved there, gives the desktop's bytes without the trails.
  {
    const ran = desktopSave(path.join(root, 'worlds/luna.gvx'), 'mers.gvx', 120);
    const file = path.join(tmp, 'mers.gvx');
    fs.writeFileSync(file, ran);
    const link = execFileSync(gravix, ['--share', file]).toString().trim();
    const page = await openPage(await fresh(), srv.url + link);
    await until(page, paused, 'the shared world, paused');
    const saved = await pageSave(page, 'luna.gvx');
    check(saved.equals(withoutTrails(ran)) && !saved.equals(ran),
      `a world the desktop ran (${ran.length} bytes with its trails), shared by a link of ${link.length} characters, saved in the page: ${saved.length} bytes, ${saved.equals(withoutTrails(ran)) ? 'equal to' : 'NOT'} the desktop's without trails`);
    await page.close();
  }

  // --- The page's "Share" of a world that has run a while, in steady mode, opened on the
  // desktop: both save the same bytes, trails aside.
  {
    const page = await openPage(await fresh(), srv.url, { test: { noClipboard: true } });
    await waitFor(page, () => window.gravix.frames > 90, '90 frames');
    await page.click('#steady');
    await page.focus('#canvas');
    await press(page, 'p');
    await until(page, paused, 'PAUZA !');
    await page.click('#share');
    await waitFor(page, () => !document.getElementById('share-box').hidden, 'the link to copy by hand');
    const link = await page.evaluate(() => document.getElementById('share-box').value);
    const frag = link.slice(link.indexOf('#'));
    const saved = await pageSave(page, 'pagina.gvx');
    const desk = desktopSave(link, 'desktop.gvx');
    check(frag.endsWith('&s=1'), `the page's link (${link.length} characters) asks for steady mode`);
    check(desk.equals(withoutTrails(saved)) && !desk.equals(saved),
      `the page's link opened on the desktop and saved: ${desk.length} bytes, ${desk.equals(withoutTrails(saved)) ? 'equal to' : 'NOT'} the page's save of ${saved.length} bytes without its trails`);
    await page.close();
    // The same link opened in a page: paused, steady mode's box ticked, the same bytes.
    const again = await openPage(await fresh(), srv.url + frag);
    await until(again, paused, 'the shared world, paused');
    const ticked = await again.evaluate(() => document.getElementById('steady').checked);
    const saved2 = await pageSave(again, 'pagina2.gvx');
    check(ticked && saved2.equals(desk), `the page's link opened in a page: "Steady" ${ticked ? 'ticked' : 'NOT ticked'}, saves ${saved2.length} bytes, ${saved2.equals(desk) ? 'equal to' : 'NOT'} the desktop's`);
    await again.close();
  }

  // --- A world too large for a link: uploaded, opened with "d" (it sorts first), "Share" says
  // how long its link would be and makes none.
  {
    const lines = ['1', '319 174', '3000'];
    let seed = 12345;
    const rnd = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648 * 600 - 300).toFixed(5);
    for (let i = 0; i < 3000; i++)
      lines.push('1', `${rnd()} ${rnd()}`, '0 0', `${rnd()} ${rnd()}`, '5', '0', '10 1');
    lines.push('-1', '');
    const big = path.join(tmp, 'aaa.gvx');
    fs.writeFileSync(big, lines.join('\r\n'));
    const page = await openPage(await fresh(), srv.url, { test: { noClipboard: true } });
    await (await page.$('#upload')).uploadFile(big);
    await waitFor(page, () => /aaa\.gvx adaugata/.test(document.getElementById('uploaded').textContent), 'the upload');
    await page.focus('#canvas');
    await press(page, 'd');
    await until(page, dialogOpen, 'the open dialog');
    await press(page, 'Tab', 'Tab', 'Tab', 'Enter');
    await until(page, (p) => !dialogOpen(p) && paused(p), 'the large world, paused');
    await page.click('#share');
    await waitFor(page, () => /prea mare/.test(document.getElementById('share-status').textContent), 'the refusal');
    const said = await page.evaluate(() => ({ text: document.getElementById('share-status').textContent,
      box: !document.getElementById('share-box').hidden, link: window.gravix.lastLink }));
    const n = Number((said.text.match(/(\d+) caractere/) || [])[1]);
    check(n > 32000 && !said.box && !said.link, `a world of 3000 bodies: "${said.text}"`);
    await page.close();
  }

  // --- The gallery menu: the figure eight, from its link, paused.
  {
    const page = await openPage(await fresh(), srv.url);
    const titles = await page.evaluate(() => Array.from(document.querySelectorAll('#gallery option')).map((o) => o.textContent));
    check(titles.includes('Trei corpuri pe un opt') && titles.length === seeded.length + 1,
      `the gallery menu lists ${titles.length - 1} worlds from worlds/index.tsv`);
    await page.select('#gallery', 'opt.gvx');
    await waitFor(page, () => location.hash.startsWith('#w1='), 'the gallery link');
    await waitFor(page, () => window.gravix && window.gravix.state === 'running' && window.gravix.frames > 2, 'the program again');
    await until(page, paused, 'the gallery world, paused');
    const shown = await page.evaluate(() => [document.getElementById('gallery').value,
      document.getElementById('gallery-text').textContent]);
    check(shown[0] === 'opt.gvx' && /forma de opt/.test(shown[1]), `the menu names the world opened and shows its text: "${shown[1]}"`);
    const saved = await pageSave(page, 'opt2.gvx');
    check(saved.equals(fs.readFileSync(path.join(root, 'worlds/opt.gvx'))), 'the gallery opens opt.gvx exactly');
    await page.close();
  }

  // --- Links that hold no world.
  for (const [what, frag] of [['not base64url', '#w1=@@@@'], ['cut short', '#w1=lY7BDcAgCEXvJu7A'],
    ['not a world', '#w1=' + zlib.deflateRawSync(Buffer.from('hello')).toString('base64url')],
    ['too long', '#w1=' + 'A'.repeat(32000)]]) {
    const page = await openPage(await fresh(), srv.url + frag);
    const p = await until(page, (x) => count(x, LIGHTRED, 5, 26, 130, 34) > 60, '"Fisier invalid!"').catch(() => null);
    const state = await page.evaluate(() => window.gravix.state);
    const names = await stored(page);
    check(!!p && state === 'running' && names.join(' ') === seeded.join(' '),
      `a link ${what}: "Fisier invalid!" ${p ? 'shown' : 'NOT shown'}, the program ${state}, ${names.length} worlds stored`);
    await page.close();
  }
} catch (e) {
  check(false, e.message);
} finally {
  await close();
  await srv.close();
  if (!failures) fs.rmSync(tmp, { recursive: true, force: true });
  else console.log(`files kept in ${tmp}`);
}
console.log(failures ? `${failures} share check(s) failed` : 'PASS');
process.exit(failures ? 1 : 0);
