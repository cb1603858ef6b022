// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Recording in the page: the Record button starts it at the held first frame, F9 ends it (the
// program never sees the key), the tab's title says so meanwhile, and the page offers
// gravix-0001.gif and gravix-0001.csv. The downloaded GIF is the page's size and palette, its
// first frame equals the canvas when recording began, and the CSV has a row per frame. A second
// recording takes the next number.
//
//   node gravix_web_record.mjs WEB_BUILD
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve, launch, openPage, waitFor, readPage, differences } from './lib.mjs';

const webBuild = path.resolve(process.argv[2] || '');
if (!process.argv[2]) {
  console.error('usage: gravix_web_record.mjs WEB_BUILD');
  process.exit(2);
}
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'gx-web-rec-'));
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
};

async function framesPass(page, n) {
  const f0 = await page.evaluate(() => window.gravix.frames);
  await waitFor(page, (f) => window.gravix.frames >= f, `${n} more frames`, f0 + n);
}
// Clicks the offered link and waits for the browser to have written the file.
async function downloaded(page, id) {
  const name = await page.$eval(id, (a) => a.download);
  const file = path.join(tmp, name);
  await page.click(id);
  const end = Date.now() + 30000;
  while (!fs.existsSync(file) || fs.readdirSync(tmp).some((n) => n.endsWith('.crdownload'))) {
    if (Date.now() > end) throw new Error(`timed out waiting for the download of ${name}`);
    await new Promise((r) => setTimeout(r, 50));
  }
  return { name, data: fs.readFileSync(file), file };
}

const srv = await serve(webBuild);
const { browser, close } = await launch();
try {
  const page = await openPage(browser, srv.url, { test: { clockZero: true, holdAtFrame: 2 } });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: tmp });
  await waitFor(page, () => window.gravix.held, 'the hold at the first frame');
  const held = await readPage(page);
  const label = await page.evaluate(() => {
    const b = document.getElementById('record');
    return { hidden: b.hidden, text: b.textContent, want: window.gravix.text.record };
  });
  check(!label.hidden && label.text === label.want, `the bar has "${label.text}"`);

  // The button while held: the recording starts as the program goes on, at the held frame.
  await page.click('#record');
  await page.evaluate(() => { window.gravixTest.holdAtFrame = 0; });
  await waitFor(page, () => window.gravix.recording === true, 'the recording to start');
  const during = await page.evaluate(() => ({
    title: document.title, text: document.getElementById('record').textContent,
    want: window.gravix.text.recordStop,
  }));
  check(during.title === 'Gravix - inregistrare' && during.text === during.want,
    `while recording: title "${during.title}", button "${during.text}"`);
  await framesPass(page, 40);
  await page.focus('#canvas');
  await page.keyboard.press('F9');
  await waitFor(page, () => window.gravix.recorded === 1, 'the recording to be offered');
  const after = await page.evaluate(() => ({
    title: document.title, waiting: Module._gravix_keys_waiting(),
    left: FS.stat('/recordings/gravix-0001.gif').size,
  }));
  check(after.title === 'Gravix' && after.waiting === 0,
    `F9 ends it: title "${after.title}", ${after.waiting} codes for the program`);
  check(after.left === 0, `the program's copy is emptied once offered (${after.left} bytes left)`);

  const gif = await downloaded(page, '#recorded-gif');
  const csv = await downloaded(page, '#recorded-csv');
  check(gif.name === 'gravix-0001.gif' && csv.name === 'gravix-0001.csv',
    `the page offers ${gif.name} and ${csv.name}`);

  // The GIF: GIF89a, 640 x 350, a global table of the page's 16 colours, frames at the page's
  // size (identify checks the whole structure).
  const g = gif.data;
  const colour = (i) => g.readUIntBE(13 + 3 * i, 3);
  check(g.toString('latin1', 0, 6) === 'GIF89a' && g.readUInt16LE(6) === 640 && g.readUInt16LE(8) === 350 &&
    (g[10] & 0x87) === 0x83 && colour(0) === 0 && colour(14) === 0xffff55 && colour(15) === 0xffffff &&
    g[g.length - 1] === 0x3b,
  `the GIF is 640x350 with the 16-colour palette (${g.length} bytes)`);
  const frames = execFileSync('identify', ['-format', '%W %H\n', gif.file]).toString().trim().split('\n');
  check(frames.length >= 2 && frames.every((f) => f === '640 350'),
    `the GIF has ${frames.length} frames, each on the 640x350 page`);
  const first = execFileSync('convert', [gif.file + '[0]', '-depth', '8', 'rgb:-']);
  const d = differences(held.pixels, first);
  check(first.length === 640 * 350 * 3 && d.length === 0,
    `its first frame is the canvas at the held frame (${d.length} pixels differ)`);

  // The CSV: the header, then one row per frame with as many fields.
  const lines = csv.data.toString().split('\n');
  check(lines.pop() === '', 'the CSV ends with a line feed');
  const head = lines[0].split(',');
  const rows = lines.slice(1).map((l) => l.split(','));
  const numbers = rows.every((r) => r.length === head.length && r.every((v) => v !== '' && !isNaN(+v)));
  check(head.slice(0, 4).join(',') === 'time,step,speed,body1_index' &&
    head.slice(-3).join(',') === 'energy,momentum,angular_momentum' && head.length === 3 + 5 * 6 + 3,
  `the CSV's header names the five bodies (${head.length} columns)`);
  check(rows.length === frames.length && numbers && +rows[0][0] === 0 && +rows[rows.length - 1][1] > 0,
    `one row per frame, all numbers (${rows.length} rows, last at step ${rows[rows.length - 1][1]})`);

  // A second recording: the next number.
  await page.click('#record');
  await waitFor(page, () => window.gravix.recording === true, 'the second recording');
  await framesPass(page, 5);
  await page.click('#record');
  await waitFor(page, () => window.gravix.recorded === 2, 'the second recording to be offered');
  const second = await page.$eval('#recorded-gif', (a) => a.download);
  check(second === 'gravix-0002.gif', `a second recording is ${second}`);
} catch (e) {
  check(false, e.message);
} finally {
  await close();
  await srv.close();
  if (failures) console.log(`downloads kept in ${tmp}`);
  else fs.rmSync(tmp, { recursive: true, force: true });
}
console.log(failures ? `${failures} web check(s) failed` : 'PASS');
process.exit(failures ? 1 : 0);
