// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Frames, the frame rate and the time step, the view: following a body and panning at the
// screen edges.
#include <cstdio>

#include "app/aplicatie.h"
#include "platform/dos.h"
#include "platform/frames.h"
#include "platform/graphics.h"

namespace {

// Every rule that divides by the rate takes 25 for a rate of 0.
int Rata(int16_t iFPS) {
    return iFPS ? iFPS : 25;
}

} // namespace

float PasPentru(int iRata) {
    return static_cast<float>((1.0 / (gModStabil ? 60 : iRata)) / 8.0);
}

CPunct Centru() {
    return CPunct(maxx / 2, maxy / 2);
}

// Deviation: unseen-frames
// A frame the display will not show keeps its physics, its count, its clock reading, its pause
// and the random numbers its drawing takes; only its page is not drawn and not shown, so the
// pages stay as the last shown frame left them.
void CAplicatie::Deseneaza(int iFaza) {
    if (iFaza == 1) {
        iNevazut = 1;
        if (frames::will_show()) CadruVazut();
        return;
    }
    if (iFaza != 2) return;

    char sLinie[50];
    std::snprintf(sLinie, sizeof sLinie, "Mem:%ld", coreleft());
    cText.Adauga(sLinie, LIGHTGREEN);

    iCadre = static_cast<int16_t>(iCadre + 1);
    lAcum = static_cast<int32_t>(dos::time());
    if (lAcum != lSecunda) {
        lSecunda = lAcum;
        // The oldest count becomes the newest.
        cIstoricFPS.Roteste();
        if (cIstoricFPS.pCap && cIstoricFPS.pCap->pElement) *cIstoricFPS.pCap->pElement = iCadre;
        // Uses the average from before this update: the step follows the rate one second late.
        fPas = PasPentru(Rata(iFPS));
        iCadre = 0;
        long lSuma = 0;
        for (CElementLista<int>* e = cIstoricFPS.pCap; e; e = e->pUrmator)
            if (e->pElement) lSuma += *e->pElement;
        iFPS = static_cast<int16_t>(lSuma / 7);
    }
    std::snprintf(sLinie, sizeof sLinie, "FPS:%i", iFPS);
    cText.Adauga(sLinie, LIGHTGREEN);

    if (!iNevazut) {
        cText.Deseneaza();
        setvisualpage(iPagina);
        if (iPagina == 0) cMouse.show();
        cMouse.deseneaza();
    }

    if (gModStabil) {
        PauzaStabila();
        return;
    }
    // Deviation: no-negative-frame-pause
    // Rates below 6 would give a negative pause: none then.
    const int iPauzaMs = 10 - 60 / Rata(iFPS);
    delay(iPauzaMs > 0 ? static_cast<unsigned>(iPauzaMs) : 0u);
}

// Deviation: steady-mode
// Frames end every 1/60 s (50 thirds of a millisecond). A frame that ends early waits for its
// moment; one that ends more than 100 ms late starts the count again from now, so a slow
// machine runs slower instead of hurrying to catch up.
void CAplicatie::PauzaStabila() {
    const uint64_t t = dos::clock_ms() * 3;
    if (!lStabilScadent || t > lStabilScadent + 300)
        lStabilScadent = t;
    else if (t < lStabilScadent)
        delay(static_cast<unsigned>((lStabilScadent - t + 2) / 3));
    lStabilScadent += 50;
}

void CAplicatie::CadruVazut() {
    if (!iNevazut) return;
    iNevazut = 0;
    iPagina = static_cast<int16_t>(1 - iPagina);
    setactivepage(iPagina);
    if (iPagina == 0) cMouse.hide();
    StergeEcran();
}

void CAplicatie::PasUrmarire() {
    cOrigine = pCorpFollow->cPozitie.Transforma(CPunct(0, 0), fZoom) * -1.0f + Centru();
    cText.Adauga("Urmarire", LIGHTRED);
}

void CAplicatie::PasMargine() {
    const double dPas = fZoom * 25.0 / Rata(iFPS);
    if (cMouse.cCurent.iX == 0) cOrigine.x = static_cast<float>(cOrigine.x + dPas);
    if (cMouse.cCurent.iY == 0) cOrigine.y = static_cast<float>(cOrigine.y + dPas);
    if (cMouse.cCurent.iX == maxx) cOrigine.x = static_cast<float>(cOrigine.x - dPas);
    if (cMouse.cCurent.iY == maxy) cOrigine.y = static_cast<float>(cOrigine.y - dPas);
}

void CAplicatie::StabilesteCorpFollow() {
    pCorpFollow = nullptr;
    float fMinim = 1.0e30f;
    const CPunct cCentru = Centru();
    for (CElementLista<CCorp>* e = cCorpuri.pCap; e; e = e->pUrmator) {
        CCorp* c = e->pElement;
        if (!c) continue;
        const float d = cCentru - c->cPozitie.Transforma(cOrigine, fZoom);
        if (d < fMinim) {
            fMinim = d;
            pCorpFollow = c;
        }
    }
}
