// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The page's share link, steady mode and gallery (loaded after the page's own script). "Share" copies the link of the world as it is now (docs/share-links.md)
// to the clipboard, or shows it to copy by hand where the clipboard is refused; "Steady" runs
// the world in steady mode and puts s=1 in the links; the gallery opens a sample world from
// its link, paused, as "d" would.
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };
  var shareButton = $('share'), steady = $('steady'), gallery = $('gallery');
  var status = $('share-status'), box = $('share-box'), galleryText = $('gallery-text');
  var running = false;
  window.gravix = window.gravix || {};
  // The texts of these controls, in the page's language.
  var N_ = function (s) { return s; };
  var TEXT = {
    gallery: N_('Galerie'),
    pick: N_('Alegeti o lume...'),
    steady: N_('Pas fix'),
    share: N_('Trimite'),
    copied: N_('Legatura copiata ({n} caractere)'),
    copy: N_('Copiati legatura ({n} caractere):'),
    tooLarge: N_('Lumea e prea mare pentru o legatura: ar avea {n} caractere, peste {max}.')
  };
  var tr = window.gravix.tr || function (s) { return s; };
  Object.keys(TEXT).forEach(function (k) { TEXT[k] = tr(TEXT[k]); });
  var fill = function (text, n) {
    return text.replace('{n}', n).replace('{max}', Module.gravixLinks.max);
  };
  $('gallery-label').textContent = TEXT.gallery;
  gallery.options[0].textContent = TEXT.pick;
  $('steady-label').textContent = TEXT.steady;
  shareButton.textContent = TEXT.share;

  var say = function (text) { status.textContent = text; };

  shareButton.addEventListener('click', function () {
    if (!running || !Module._gravix_share_write()) return;
    box.hidden = true;
    Module.gravixLinks.make(FS.readFile('/share/out.gvx'), steady.checked).then(function (link) {
      window.gravix.lastLink = link;
      if (link.length > Module.gravixLinks.max) {
        window.gravix.lastLink = null;
        say(fill(TEXT.tooLarge, link.length));
        return;
      }
      var shown = function () {
        box.value = link;
        box.hidden = false;
        box.focus();
        box.select();
        say(fill(TEXT.copy, link.length));
      };
      if (!navigator.clipboard || window.gravixTest && window.gravixTest.noClipboard) return shown();
      navigator.clipboard.writeText(link).then(function () {
        say(fill(TEXT.copied, link.length));
      }, shown);
    });
  });

  steady.addEventListener('change', function () {
    if (running) Module._gravix_set_steady(steady.checked ? 1 : 0);
    $('canvas').focus();
  });

  // Another link in the address (pasted, or the gallery's) starts the program again with it.
  window.addEventListener('hashchange', function () {
    if (location.hash.indexOf('#w1=') === 0) location.reload();
  });

  // worlds/index.tsv, embedded with the samples: file, titles and texts in two languages.
  var entries = [];
  var fillGallery = function () {
    var text;
    try {
      text = new TextDecoder().decode(FS.readFile('/seed/index.tsv'));
    } catch (e) {
      return;
    }
    text.split('\n').slice(1).forEach(function (line) {
      var f = line.split('\t');
      if (f.length !== 5) return;
      // English columns for an English page, else the Romanian ones.
      var en = window.gravix.language === 'en';
      var title = en ? f[2] : f[1], about = en ? f[4] : f[3];
      entries.push({ file: f[0], title: title, text: about });
      var o = document.createElement('option');
      o.value = f[0];
      o.textContent = title;
      o.title = about;
      gallery.appendChild(o);
    });
  };
  gallery.addEventListener('change', function () {
    var e = entries.filter(function (x) { return x.file === gallery.value; })[0];
    galleryText.textContent = e ? e.text : '';
    if (!e) return;
    Module.gravixLinks.make(FS.readFile('/seed/' + e.file), steady.checked).then(function (link) {
      location.hash = link.slice(link.indexOf('#'));
    });
  });

  // A link that holds a sample world: the menu names it and shows its text for the teacher.
  var showOpened = function () {
    if (!Module.gravixLink || Module.gravixLink.state !== 1) return;
    var same = function (a, b) {
      if (a.length !== b.length) return false;
      for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
      return true;
    };
    var bytes = FS.readFile('/share/link.gvx');
    entries.forEach(function (e) {
      if (!same(bytes, FS.readFile('/seed/' + e.file))) return;
      gallery.value = e.file;
      galleryText.textContent = e.text;
    });
  };

  var start = function () {
    running = true;
    steady.checked = !!(Module.gravixLink && Module.gravixLink.steady);
    if (steady.checked) Module._gravix_set_steady(1);
    fillGallery();
    showOpened();
  };
  // After the page's own start-up, whichever of this file and gravix.js came first.
  if (window.gravix.state === 'running') {
    start();
  } else {
    var before = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      if (before) before();
      start();
    };
  }
})();
