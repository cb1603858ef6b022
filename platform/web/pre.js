// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Runs before the program: its working folder /gravix lives in the browser's own storage
// (IndexedDB, in the database IDBFS uses) and persists across reloads. On the first visit it
// receives the sample worlds, which the build embeds under /seed.
//
// Deviation: tabs-merge-folder
// Several tabs of the page share that storage. No tab writes its whole folder back: every
// exchange with the storage runs under one Web Lock shared by the tabs, reads what is stored
// now, writes only the files this tab changed since it last looked, removes only files this
// tab removed, and takes in what the other tabs changed. Scratch files (save.tmp, viz.tmp and
// the hidden temporary worlds of a save) never go to the storage, and any found there go.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];

Module.gravixFolder = (function () {
  var dir = '/gravix';
  var marker = dir + '/.seeded'; // hidden: the program's file lists skip dot files
  var STORE = 'FILE_DATA';
  var stored = true; // false: no IndexedDB, the folder lasts this visit only
  var known = {};    // path -> mtime (ms) of each file as this tab last exchanged it

  var scratch = function (path) {
    var n = path.slice(dir.length + 1);
    return n === 'save.tmp' || n === 'viz.tmp' || /^\.gravix-/.test(n);
  };
  var promise = function (r) {
    return new Promise(function (ok, no) {
      r.onsuccess = function () { ok(r.result); };
      r.onerror = function (e) { e.preventDefault(); no(r.error); };
    });
  };
  var openDb = function () {
    return new Promise(function (ok, no) {
      if (typeof indexedDB === 'undefined' || !indexedDB) return no(new Error('no IndexedDB'));
      IDBFS.getDB(dir, function (err, db) { if (err) no(err); else ok(db); });
    });
  };
  // The folder's files in memory: path -> mtime.
  var localSet = function () {
    var out = {};
    FS.readdir(dir).forEach(function (n) {
      if (n === '.' || n === '..') return;
      var st = FS.stat(dir + '/' + n);
      if (FS.isFile(st.mode)) out[dir + '/' + n] = st.mtime.getTime();
    });
    return out;
  };
  // What is stored: path -> timestamp, without reading any file's bytes.
  var remoteSet = function (store) {
    return new Promise(function (ok, no) {
      var out = {};
      var r = store.index('timestamp').openKeyCursor();
      r.onerror = function (e) { e.preventDefault(); no(r.error); };
      r.onsuccess = function () {
        var c = r.result;
        if (!c) return ok(out);
        if (c.primaryKey !== dir) out[c.primaryKey] = c.key.getTime();
        c.continue();
      };
    });
  };
  var locked = function (fn) {
    // Without Web Locks (a page served over plain http from another machine) the exchange is
    // still a merge, only not serialised with the other tabs.
    try {
      if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request)
        return navigator.locks.request('gravix-folder', fn);
      return Promise.resolve(fn());
    } catch (e) {
      return Promise.reject(e); // a sandboxed frame refuses locks as it refuses storage
    }
  };

  // One exchange: this tab's changes out, the other tabs' changes in. Resolves to the list of
  // paths taken in.
  var exchange = function (db) {
    var t = db.transaction([STORE], 'readwrite');
    var store = t.objectStore(STORE);
    var done = new Promise(function (ok, no) {
      t.oncomplete = function () { ok(); };
      t.onerror = function (e) { e.preventDefault(); no(t.error); };
      t.onabort = function () { no(t.error || new Error('storage transaction aborted')); };
    });
    var local = localSet();
    var took = [];
    var work = remoteSet(store).then(function (remote) {
      var jobs = [];
      var mine = {};
      Object.keys(local).forEach(function (p) {
        if (scratch(p) || known[p] === local[p]) return;
        // Changed here since the last exchange: this tab's version goes out.
        var node = FS.lookupPath(p).node;
        var st = FS.stat(p);
        var entry = {timestamp: st.mtime, mode: st.mode,
                     contents: MEMFS.getFileDataAsTypedArray(node)};
        mine[p] = true;
        jobs.push(promise(store.put(entry, p)).then(function () { known[p] = local[p]; }));
      });
      Object.keys(known).forEach(function (p) {
        if (p in local) return;
        // Removed here: it goes from the storage only if nobody has stored it again since.
        if (remote[p] === known[p]) jobs.push(promise(store.delete(p)));
        delete known[p];
        mine[p] = true;
      });
      Object.keys(remote).forEach(function (p) {
        if (scratch(p)) {
          jobs.push(promise(store.delete(p))); // litter of an interrupted earlier visit
          return;
        }
        if (mine[p] || remote[p] === known[p]) return;
        // New or changed in another tab, and not changed here: taken in.
        if (p in local && known[p] !== local[p]) return;
        jobs.push(promise(store.get(p)).then(function (e) {
          if (!e || !FS.isFile(e.mode)) return;
          FS.writeFile(p, e.contents, {canOwn: true});
          FS.utime(p, e.timestamp.getTime(), e.timestamp.getTime());
          known[p] = e.timestamp.getTime();
          took.push(p);
        }));
      });
      Object.keys(known).forEach(function (p) {
        // Removed by another tab, unchanged here: removed here too.
        if (!mine[p] && !(p in remote) && local[p] === known[p]) {
          FS.unlink(p);
          delete known[p];
        }
      });
      return Promise.all(jobs);
    });
    return Promise.all([work, done]).then(function () { return took; });
  };

  var sync = function () {
    if (!stored) return Promise.resolve([]);
    return locked(function () { return openDb().then(exchange); });
  };

  // The first exchange, and the sample worlds on a first visit, under the same lock: two tabs
  // opened at once seed the folder once.
  var start = function () {
    return locked(function () {
      return openDb().then(exchange).then(function () {
        var exists = function (p) { try { FS.stat(p); return true; } catch (e) { return false; } };
        if (exists(marker)) return;
        var seeds = exists('/seed') ? FS.readdir('/seed') : [];
        seeds.forEach(function (name) {
          // Worlds only: the gallery's index stays in /seed.
          if (name[0] === '.' || !/\.gvx$/i.test(name) || exists(dir + '/' + name)) return;
          FS.writeFile(dir + '/' + name, FS.readFile('/seed/' + name));
        });
        FS.writeFile(marker, '');
        return openDb().then(exchange);
      });
    }).catch(function (err) {
      // Without storage (a private window that refuses IndexedDB) the folder still works, in
      // memory for this visit; the page says so.
      stored = false;
      console.warn('Gravix: no browser storage (' + err + '); worlds last this visit only');
      var seeds = [];
      try { seeds = FS.readdir('/seed'); } catch (e) {}
      seeds.forEach(function (name) {
        if (name[0] === '.' || !/\.gvx$/i.test(name)) return;
        try { FS.stat(dir + '/' + name); } catch (e) {
          FS.writeFile(dir + '/' + name, FS.readFile('/seed/' + name));
        }
      });
      if (Module.gravixNoStorage) Module.gravixNoStorage();
    });
  };

  // Exchanges run one after another; done(ok) when this one has finished.
  var queue = Promise.resolve();
  var run = function (done) {
    queue = queue.then(sync).then(function () { if (done) done(true); }, function (err) {
      console.warn('Gravix: the browser storage failed: ' + err);
      if (done) done(false);
    });
    return queue;
  };
  return {dir: dir, start: start, sync: run, stored: function () { return stored; }};
})();

Module.preRun.push(function () {
  var folder = Module.gravixFolder;
  FS.mkdir(folder.dir);
  addRunDependency('gravix-storage');
  folder.start().then(function () {
    FS.chdir(folder.dir);
    removeRunDependency('gravix-storage');
  });
});

// A saved world to storage: done(true) once the browser has it. The program also calls it
// before it lists the folder, to see what other tabs stored.
Module.gravixSyncFiles = function (done) {
  Module.gravixFolder.sync(done);
};
