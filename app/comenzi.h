// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Every command of the main screen, once, its words in Romanian (the catalogs' message ids): the
// help lines the screen draws come from here, and so do the keys of --help, the man page's KEYS
// section (tools/gravix-keys, at build time), the browser page's key strip and the monkey's keys; a
// test holds the README's key table to it. A new command is a row here, its case in
// CAplicatie::Tasta (app/bucla.cpp) and a test.
#pragma once

#include <string>

#include "platform/keys.h"
#include "util/tr.h"

struct Comanda {
    const char* sTaste;     // the key as people name it: "m", "Esc", "+ - *", "Clic stanga"; keys
                            // stay keys in every language, only names in words are translated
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
    {"m",
     N_("m   - Meniu"),
     N_("liniile de ajutor"),
     N_("Arata sau ascunde liniile de ajutor"),
     {'m'},
     true,
     true},
    {"Esc",
     N_("Esc - Iesire"),
     N_("iesire"),
     N_("Iesire (inchiderea ferestrei face la fel)"),
     {keys::ESC},
     false,
     true},
    {"p",
     N_("p   - Pauza"),
     N_("pauza"),
     N_("Opreste sau porneste simularea (\"PAUZA !\" cat timp e oprita)"),
     {'p'},
     true,
     true},
    {"i",
     N_("i   - reInit"),
     N_("de la capat"),
     N_("Porneste din nou cu lumea, viteza si vederea implicite (pauza ramane)"),
     {'i'},
     true,
     true},
    {"a",
     N_("a   - Arata"),
     N_("arata ce urmareste u"),
     N_("Arata un cadru, cu o linie rosie spre centru, ce corp ar urmari \"u\""),
     {'a'},
     true,
     true},
    {"u",
     N_("u   - Urmareste"),
     N_("urmareste corpul din centru"),
     N_("Urmareste corpul cel mai apropiat de centrul ecranului (\"Urmarire\" cat timp il "
        "urmareste)"),
     {'u'},
     true,
     true},
    {"U",
     N_("U   - stop Urmarire"),
     N_("opreste urmarirea"),
     N_("Opreste urmarirea"),
     {'U'},
     true,
     true},
    {"+ - *",
     N_("+-* - Zoom"),
     N_("apropie, departeaza, inapoi la 1"),
     N_("Apropie, departeaza, inapoi la zoom 1"),
     {'+', '-', '*'},
     true,
     true},
    {"PgUp",
     N_("PgUp- + Viteza"),
     N_("mai repede"),
     N_("Grabeste simularea cu 10%, pana la 100x (\"Viteza:\" arata viteza)"),
     {keys::extended(keys::PGUP)},
     true,
     true},
    {"PgDn",
     N_("PgDn- - Viteza"),
     N_("mai incet"),
     // xgettext:no-c-format
     N_("O incetineste: viteza se imparte la 1.1 (cam 9.1% mai incet)"),
     {keys::extended(keys::PGDN)},
     true,
     true},
    {"/",
     N_("/   - Pozitie"),
     N_("originea in centru"),
     N_("Aduce originea lumii inapoi in centrul ecranului (cand nu urmareste)"),
     {'/'},
     true,
     true},
    {"s",
     N_("s   - Salveaza"),
     N_("salveaza"),
     N_("Salveaza lumea intr-un fisier .gvx"),
     {'s'},
     true,
     true},
    {"d",
     N_("d   - Deschide"),
     N_("deschide (cu previzualizare)"),
     N_("Deschide o lume .gvx, cu previzualizare; se deschide oprita"),
     {'d'},
     true,
     true},
    {N_("Clic stanga"),
     N_("LClk- Adauga/Modifica"),
     N_("adauga sau modifica un corp"),
     N_("Pe loc gol: adauga acolo un corp; pe un corp: il modifica, il sterge sau il urmareste"),
     {},
     false,
     true},
    {N_("Sagetile"),
     nullptr,
     N_("mutare"),
     N_("Muta vederea cu 10 pixeli"),
     {keys::extended(keys::UP), keys::extended(keys::LEFT), keys::extended(keys::RIGHT),
      keys::extended(keys::DOWN)},
     true,
     true},
    {N_("Indicatorul pe o margine a ecranului"),
     nullptr,
     nullptr,
     N_("Muta vederea dinspre acea margine (intr-o fereastra, cat timp indicatorul e in ea)"),
     {},
     false,
     true},
    // Deviation: energy-panel
    {"e",
     nullptr,
     N_("panoul de energie"),
     N_("Arata sau ascunde panoul de energie: energia cinetica, potentiala si totala, impulsul "
        "si momentul cinetic, abaterea lor si un grafic al energiei totale"),
     {'e'},
     true,
     true},
    // Keys of the window, not of the program (it never sees them).
    {"F11",
     nullptr,
     N_("tot ecranul"),
     N_("Tot ecranul pornit sau oprit (tasta ferestrei; programul nu o vede)"),
     {},
     false,
     true},
    {"F12",
     nullptr,
     N_("captura (gravix-NNNN.png)"),
     N_("Captura de ecran: pagina in cele 16 culori, cu indicatorul, ca gravix-NNNN.png in "
        "directorul de lucru, primul numar liber de la 0001 (tot o tasta a ferestrei); o "
        "esuare se spune la iesirea de erori"),
     {},
     false,
     false},
    // Deviation: recording
    {"F9",
     nullptr,
     N_("inregistrare (gravix-NNNN.gif, .csv)"),
     N_("Porneste sau opreste o inregistrare: pagina aratata ca gravix-NNNN.gif si lumea cadru "
        "cu cadru ca gravix-NNNN.csv in directorul de lucru (docs/recording.md); intre timp "
        "titlul spune \"Gravix - inregistrare\" (tot o tasta a ferestrei)"),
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
