// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Every command of the main screen, once: the help lines the screen draws come from here, and so
// do the keys of --help, the man page's KEYS section (tools/gravix-keys, at build time), the
// browser page's key strip and the monkey's keys; a test holds the README's key table to it.
// A new command is a row here, its case in CAplicatie::Tasta (app/bucla.cpp) and a test.
#pragma once

#include <string>

#include "platform/keys.h"
#include "util/tr.h"

struct Comanda {
    const char* sTaste;     // the key as people name it: "m", "Esc", "+ - *", "Left click"
    const char* sLinie;     // its help line exactly as the screen draws it; nullptr: not listed
    const char* sScurt;     // a few words for --help and the page's strip; nullptr: left out
    const char* sDescriere; // what it does, a sentence for the README and the man page
    int iCoduri[4];         // the keys the program reads, in one int as in keys.h; 0 ends
    bool bMaimuta;          // gravix-monkey presses these keys in the main loop
    bool bPagina;           // on the browser page's strip (F12 stays the browser's own key)
};

// In the order of the help lines; the first row's line is shown always, the other lines only
// while the help is on ("m").
inline constexpr Comanda kComenzi[] = {
    {N_("m"),
     N_("m   - Meniu"),
     N_("help lines"),
     N_("Show or hide the help lines"),
     {'m'},
     true,
     true},
    {N_("Esc"),
     N_("Esc - Iesire"),
     N_("quit"),
     N_("Quit (closing the window does the same)"),
     {keys::ESC},
     false,
     true},
    {N_("p"),
     N_("p   - Pauza"),
     N_("pause"),
     N_("Pause or resume the simulation (\"PAUZA !\" while paused)"),
     {'p'},
     true,
     true},
    {N_("i"),
     N_("i   - reInit"),
     N_("start again"),
     N_("Start again with the default world, speed and view (a pause stays)"),
     {'i'},
     true,
     true},
    {N_("a"),
     N_("a   - Arata"),
     N_("show whom u follows"),
     N_("Show for one frame, with a red line to the centre, which body \"u\" would follow"),
     {'a'},
     true,
     true},
    {N_("u"),
     N_("u   - Urmareste"),
     N_("follow the body nearest the centre"),
     N_("Follow the body nearest the screen centre (\"Urmarire\" while following)"),
     {'u'},
     true,
     true},
    {N_("U"),
     N_("U   - stop Urmarire"),
     N_("stop following"),
     N_("Stop following"),
     {'U'},
     true,
     true},
    {N_("+ - *"),
     N_("+-* - Zoom"),
     N_("zoom in, out, back to 1"),
     N_("Zoom in, zoom out, back to zoom 1"),
     {'+', '-', '*'},
     true,
     true},
    {N_("PgUp"),
     N_("PgUp- + Viteza"),
     N_("faster"),
     N_("Speed up the simulation by 10%, up to 100x (\"Viteza:\" shows the speed)"),
     {keys::extended(keys::PGUP)},
     true,
     true},
    {N_("PgDn"),
     N_("PgDn- - Viteza"),
     N_("slower"),
     N_("Slow it down: the speed is divided by 1.1 (about 9.1% slower)"),
     {keys::extended(keys::PGDN)},
     true,
     true},
    {N_("/"),
     N_("/   - Pozitie"),
     N_("origin back to the centre"),
     N_("Put the world origin back at the screen centre (when not following)"),
     {'/'},
     true,
     true},
    {N_("s"),
     N_("s   - Salveaza"),
     N_("save"),
     N_("Save the world to a .gvx file"),
     {'s'},
     true,
     true},
    {N_("d"),
     N_("d   - Deschide"),
     N_("open (with a preview)"),
     N_("Open a .gvx world, with a preview; it opens paused"),
     {'d'},
     true,
     true},
    {N_("Left click"),
     N_("LClk- Adauga/Modifica"),
     N_("add a body, or edit the one clicked"),
     N_("On empty space: add a body there; on a body: edit, delete or follow it"),
     {},
     false,
     true},
    {N_("Arrow keys"),
     nullptr,
     N_("pan"),
     N_("Pan the view by 10 pixels"),
     {keys::extended(keys::UP), keys::extended(keys::LEFT), keys::extended(keys::RIGHT),
      keys::extended(keys::DOWN)},
     true,
     true},
    {N_("Pointer on a screen edge"),
     nullptr,
     nullptr,
     N_("Pan the view away from that edge (in a window, while the pointer is inside it)"),
     {},
     false,
     true},
    // Deviation: energy-panel
    {N_("e"),
     nullptr,
     N_("energy panel"),
     N_("Show or hide the energy panel: kinetic, potential and total energy, momentum and "
        "angular momentum, their drift, and a plot of the total energy"),
     {'e'},
     true,
     true},
    // Keys of the window, not of the program (it never sees them).
    {N_("F11"),
     nullptr,
     N_("full screen"),
     N_("Full screen on or off (the window's own key; the program never sees it)"),
     {},
     false,
     true},
    {N_("F12"),
     nullptr,
     N_("screenshot (gravix-NNNN.png in the working folder)"),
     N_("Screenshot: the page in its 16 colours with the pointer, as gravix-NNNN.png in the "
        "working directory, the first free number from 0001 (the window's own key too); a "
        "failure is reported on standard error"),
     {},
     false,
     false},
    // Deviation: recording
    {N_("F9"),
     nullptr,
     N_("record (gravix-NNNN.gif and .csv in the working folder)"),
     N_("Start or end a recording: the shown page as gravix-NNNN.gif and the world frame by "
        "frame as gravix-NNNN.csv in the working directory (docs/recording.md); the title says "
        "\"Gravix - recording\" meanwhile (the window's own key too)"),
     {},
     false,
     false},
};

// "KEY words" for --help and the page's strip; a key of several words is followed by a colon.
inline std::string Eticheta(const Comanda& c) {
    const std::string k = gx::tr(c.sTaste);
    return k + (k.find(' ') != std::string::npos ? ": " : " ") + gx::tr(c.sScurt);
}

// The browser page's key strip: "KEY words" of each row on the page, joined by " \u00b7 ".
inline std::string FasiaPagina() {
    std::string s;
    for (const Comanda& c : kComenzi) {
        if (!c.bPagina || !c.sScurt) continue;
        if (!s.empty()) s += " \xc2\xb7 ";
        s += Eticheta(c);
    }
    return s;
}
