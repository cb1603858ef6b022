// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The application object: start-up, the default world, the exit sequence and the heads-up
// text list.
#include "app/aplicatie.h"

#include <cstdio>
#include <cstring>

#include "platform/core/files.h"
#include "platform/dos.h"
#include "platform/graphics.h"

CAplicatie* apl = nullptr;
bool gModStabil = false;
const char* gsMesajStart = nullptr;

CText::CText() {
    Init();
}

// The stored texts stay; only the count goes back to zero.
void CText::Init() {
    iNumar = 0;
}

// Deviation: heads-up-text-limits
void CText::Adauga(const char* sText, int iCuloare) {
    if (iNumar < 0 || iNumar >= 30) return;
    if (!sText) sText = "";
    std::strncpy(sLinii[iNumar], sText, sizeof sLinii[0] - 1);
    sLinii[iNumar][sizeof sLinii[0] - 1] = '\0';
    iCulori[iNumar] = static_cast<int16_t>(iCuloare);
    iNumar = static_cast<int16_t>(iNumar + 1);
}

void CText::Deseneaza() {
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    for (int i = 0; i < iNumar; i++) {
        setcolor(iCulori[i]);
        outtextxy(5, 12 + 9 * i, sLinii[i]);
    }
}

namespace {

// The default world, inserted front first: the list ends up as rows 5, 4, 3, 2, 1.
struct CorpImplicit {
    float fMasa, x, y, fDirectie, fModul;
};
const CorpImplicit kLumeImplicita[] = {
    {10000.0f, 0, 0, 0, 0},
    {1.0f, 0, -60, 3.14152f, -12.9f},
    {1.0f, -60, 0, 2.35614f, -12.9f},
    {1.0f, 100, 0, 1.57076f, -10.0f},
    {2000.0f, 160, 0, 1.57076f, 7.905f},
};

} // namespace

CAplicatie::CAplicatie()
    : iPagina(0), iIesire(0), iNevazut(0), cOrigine(0, 0), pCorpFollow(nullptr), iEroareGrafica(0) {
    Init();
    InitGrafica();
}

CAplicatie::~CAplicatie() {
    cCorpuri.Sterge(1);
    DoneGrafica();
    // A program that never ran says nothing and leaves the directory alone.
    if (!iEroareGrafica) {
        std::fputs("Gravix\n", stdout);
        std::fputs("Simulator de sisteme planetare\n", stdout);
        std::fflush(stdout);
        // Only the scratch files this run made go; a file the user keeps under either name stays.
        for (const char* n : gx::files::kScratchNames)
            gx::files::remove_scratch(n);
    }
    // Deviation: fps-history-freed
    // The history entries die with the object instead of outliving it.
    cIstoricFPS.Sterge(1);
}

void CAplicatie::randomize() {
    dos::srand(static_cast<uint16_t>(dos::time()));
}

void CAplicatie::Init() {
    randomize();
    fViteza = 1.0f;
    iMeniu = 0;
    iCadre = 0;
    lSecunda = static_cast<int32_t>(dos::time());

    cIstoricFPS.Sterge(1);
    for (int i = 0; i < 7; i++)
        cIstoricFPS.Adauga(new int(30));
    iFPS = 30;
    fPas = PasPentru(30);

    pCorpFollow = nullptr;
    fZoom = 1.0f;
    cOrigine = CPunct(maxx / 2, maxy / 2);

    cCorpuri.Sterge(1);
    for (const CorpImplicit& r : kLumeImplicita) {
        CCorp* c = new CCorp(r.fMasa);
        cCorpuri.Adauga(c);
        c->cPozitie = CPunct(r.x, r.y);
        c->cViteza.fDirectie = r.fDirectie;
        c->cViteza.fModul = r.fModul;
    }
}

void CAplicatie::InitGrafica() {
    int iDriver = VGA, iMod = VGAMED;
    initgraph(&iDriver, &iMod, "Grafica");
    // Deviation: window-must-open
    iEroareGrafica = static_cast<int16_t>(graphresult());
    if (iEroareGrafica) return;
    int xa = 0, ya = 0;
    getaspectratio(&xa, &ya);
    xasp = static_cast<int16_t>(xa);
    yasp = static_cast<int16_t>(ya);
    maxx = static_cast<int16_t>(getmaxx());
    maxy = static_cast<int16_t>(getmaxy());
    setactivepage(iPagina);
    setvisualpage(iPagina);
    StergeEcran();
    cOrigine = CPunct(maxx / 2, maxy / 2);
    // Reset again now that the mode is set, so the driver reports page pixels; the loop draws
    // its own pointer, so the driver's stays hidden.
    cMouse.init();
    cMouse.hide();
}

void CAplicatie::DoneGrafica() {
    closegraph();
}

void CAplicatie::StergeEcran() {
    clearviewport();
    setcolor(LIGHTGRAY);
    rectangle(0, 0, maxx, maxy);
}
