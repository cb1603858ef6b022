// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: share-links
// Runs before the program: a page opened at a share link (docs/share-links.md) hands the
// world it holds to the program, which starts with it, paused. The bytes go to /share, in
// memory, never to the stored folder. Module.gravixLink says what was found: state 0 no link,
// 1 a world's bytes in /share/link.gvx, 2 a link that holds no world (the program then says
// "Fisier invalid!"); steady for s=1.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.gravixLinks = {
  max: 32000,           // characters of a link, address included
  worldMax: 384586340,  // the largest world file
  bytesToB64url: function (bytes) {
    var bin = '';
    for (var i = 0; i < bytes.length; i += 8192)
      bin += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(bin).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  },
  b64urlToBytes: function (s) {
    if (!/^[A-Za-z0-9_-]*$/.test(s) || s.length % 4 === 1) throw new Error('not base64url');
    var bin = atob(s.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((s.length + 3) % 4));
    var out = new Uint8Array(bin.length);
    for (var i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i);
    return out;
  },
  // Through a CompressionStream or DecompressionStream, at most max bytes out.
  pipe: function (stream, bytes, max) {
    var w = stream.writable.getWriter();
    w.write(bytes).catch(function () {});
    w.close().catch(function () {});
    var r = stream.readable.getReader(), parts = [], n = 0;
    var next = function () {
      return r.read().then(function (c) {
        if (c.done) {
          var out = new Uint8Array(n), at = 0;
          parts.forEach(function (p) { out.set(p, at); at += p.length; });
          return out;
        }
        n += c.value.length;
        if (n > max) {
          r.cancel().catch(function () {});
          throw new Error('it inflates past the largest world');
        }
        parts.push(c.value);
        return next();
      });
    };
    return next();
  },
  deflate: function (bytes) {
    return this.pipe(new CompressionStream('deflate-raw'), bytes, Infinity);
  },
  // The link of a world's bytes, on this page's address.
  make: function (bytes, steady) {
    var self = this;
    return this.deflate(bytes).then(function (z) {
      return location.href.split('#')[0] + '#w1=' + self.bytesToB64url(z) + (steady ? '&s=1' : '');
    });
  },
  // A link's world bytes and steady flag; rejects when it holds none.
  open: function (link) {
    var at = link.indexOf('#w1=');
    if (at < 0) return Promise.reject(new Error('no #w1='));
    if (link.length > this.max) return Promise.reject(new Error('longer than ' + this.max));
    var parts = link.slice(at + 4).split('&');
    var steady = parts.slice(1).indexOf('s=1') >= 0;
    try {
      var z = this.b64urlToBytes(parts[0]);
    } catch (e) {
      return Promise.reject(e);
    }
    return this.pipe(new DecompressionStream('deflate-raw'), z, this.worldMax).then(function (b) {
      return { bytes: b, steady: steady };
    });
  }
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var hash = location.hash;
  Module.gravixLink = { state: 0, steady: false };
  if (hash.indexOf('#w1=') !== 0) return;
  addRunDependency('gravix-link');
  Module.gravixLinks.open(location.href).then(function (w) {
    FS.mkdir('/share');
    FS.writeFile('/share/link.gvx', w.bytes);
    Module.gravixLink = { state: 1, steady: w.steady };
  }, function (e) {
    console.warn('Gravix: the link holds no world (' + e.message + ')');
    Module.gravixLink = { state: 2, steady: false };
  }).then(function () {
    removeRunDependency('gravix-link');
  });
});
