// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: languages
// The page's language: ?lang= in the address, else the one chosen on the page before (kept in
// the browser), else the browser's preferred languages, else Romanian. The catalogs are the
// compiled po/*.po files the build put in catalogs.js (window.gravixCatalogs: each language's
// .mo file in hex), read here for the page's own texts; the program gets the same choice as
// --lang=LL and reads the same catalogs built into it.
(function () {
  'use strict';
  var source = 'ro';
  var stored = 'gravix.lang';
  var hex = window.gravixCatalogs || {};

  // A GNU .mo file: the ids sorted by byte, the translations in the same order.
  var readMo = function (h) {
    var bytes = new Uint8Array(h.length / 2);
    for (var i = 0; i < bytes.length; i++) bytes[i] = parseInt(h.substr(2 * i, 2), 16);
    var view = new DataView(bytes.buffer);
    var little = view.getUint32(0, true) === 0x950412de;
    var word = function (at) { return view.getUint32(at, little); };
    var text = function (at) {
      return new TextDecoder().decode(bytes.subarray(word(at + 4), word(at + 4) + word(at)));
    };
    var n = word(8), ids = word(12), strs = word(16), map = {};
    for (var k = 0; k < n; k++) map[text(ids + 8 * k)] = text(strs + 8 * k);
    return map;
  };
  var catalogs = {};
  Object.keys(hex).forEach(function (code) {
    try {
      catalogs[code] = readMo(hex[code]);
    } catch (e) {
      console.warn('Gravix: the catalog ' + code + ' cannot be read');
    }
  });
  var codes = [source].concat(Object.keys(catalogs));

  // The first of the wanted languages there is a catalog for, by its full name (pt_BR) or its
  // language alone (en for en-US).
  var pick = function (wanted) {
    for (var i = 0; i < wanted.length; i++) {
      var w = wanted[i];
      if (!w) continue;
      var base = String(w).split(/[.@]/)[0].replace(/-/g, '_');
      if (codes.indexOf(base) >= 0) return base;
      var lang = base.split('_')[0].toLowerCase(); // ?lang=EN as en
      if (codes.indexOf(lang) >= 0) return lang;
    }
    return source;
  };
  var keep = function () {
    try {
      return localStorage.getItem(stored);
    } catch (e) {
      return null;
    }
  };
  var asked = new URLSearchParams(location.search).get('lang');
  var browser = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language];
  var language = pick([asked, keep()].concat(Array.prototype.slice.call(browser)));
  var catalog = catalogs[language] || {};

  var tr = function (id) {
    return Object.prototype.hasOwnProperty.call(catalog, id) && catalog[id] ? catalog[id] : id;
  };
  // The name a language gives itself.
  var nameOf = function (code) {
    var c = catalogs[code] || {};
    return c.romana || 'romana';
  };

  // The page's fixed texts are marked data-tr and written in Romanian, the message ids.
  var translatePage = function () {
    document.documentElement.lang = language;
    var marked = document.querySelectorAll('[data-tr]');
    for (var i = 0; i < marked.length; i++) marked[i].textContent = tr(marked[i].textContent);
    var menu = document.getElementById('lang');
    if (!menu) return;
    codes.forEach(function (code) {
      var o = document.createElement('option');
      o.value = code;
      o.textContent = nameOf(code);
      menu.appendChild(o);
    });
    menu.value = language;
    // Choosing restarts the program in that language, and the choice is kept for the next
    // visit. The worlds are in the browser's storage already: each save writes them there.
    menu.addEventListener('change', function () {
      try {
        localStorage.setItem(stored, menu.value);
      } catch (e) {
        // Kept in the address only.
      }
      var url = new URL(location.href);
      url.searchParams.set('lang', menu.value);
      location.assign(url.href);
    });
  };

  window.gravix = window.gravix || {};
  window.gravix.language = language;
  window.gravix.languages = codes;
  window.gravix.tr = tr;
  window.gravix.translatePage = translatePage;
})();
