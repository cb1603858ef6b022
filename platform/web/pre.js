// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Runs before the program: its working folder /gravix lives in the browser's own storage
// (IndexedDB through IDBFS) and persists across reloads. On the first visit it receives the
// sample worlds, which the build embeds under /seed.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/gravix';
  var marker = dir + '/.seeded'; // hidden: the program's file lists skip dot files
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('gravix-storage');

  var exists = function (path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  };
  var start = function () {
    FS.chdir(dir);
    removeRunDependency('gravix-storage');
  };
  FS.syncfs(true, function (err) {
    // Without storage (a private window that refuses IndexedDB) the folder still works, in
    // memory for this visit.
    if (err) console.warn('Gravix: no browser storage (' + err + '); worlds last this visit only');
    if (exists(marker)) return start();
    var seeds = exists('/seed') ? FS.readdir('/seed') : [];
    seeds.forEach(function (name) {
      // Worlds only: the gallery's index stays in /seed.
      if (name[0] === '.' || !/\.gvx$/i.test(name) || exists(dir + '/' + name)) return;
      FS.writeFile(dir + '/' + name, FS.readFile('/seed/' + name));
    });
    FS.writeFile(marker, '');
    FS.syncfs(false, function () {
      start();
    });
  });
});

// The folder to storage; done(true) once the browser has it. One write at a time: a write
// asked for while another runs starts after it, so it sees every change.
Module.gravixSyncFiles = (function () {
  var running = false, queued = [];
  var run = function () {
    running = true;
    var waiting = queued;
    queued = [];
    FS.syncfs(false, function (err) {
      if (err) console.warn('Gravix: saving to browser storage failed: ' + err);
      waiting.forEach(function (done) {
        done(!err);
      });
      running = false;
      if (queued.length) run();
    });
  };
  return function (done) {
    queued.push(done || function () {});
    if (!running) run();
  };
})();
