// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The energy and momentum panel that the key "e" shows: the world's energies, momentum and
// angular momentum at every drawn frame, their drift since the panel's reference was taken, and
// a plot of the total energy over the last frames, drawn into the page in the lower-left corner.
#pragma once
#include <cstdint>
#include <vector>

#include "sim/corp.h"
#include "sim/energie.h"
#include "util/lista.h"

class CPanouEnergie {
  public:
    static constexpr int kIstoric = 240; // frames the plot shows, one pixel column each
    // Where it is drawn: the lower-left corner, inside the screen's frame.
    static constexpr int kStanga = 4, kLatime = 324, kInaltime = 108;

    bool bActiv = false;

    // "e": on (with a fresh reference) or off.
    void Comuta();
    // The world changed (a body added, changed or deleted, a world opened, "i"): the drifts start
    // again from the next frame's figures.
    void Reseteaza();
    // One drawn frame: the figures of the world as it is, drawn onto the active page. Nothing
    // while the panel is off.
    void Deseneaza(const CLista<CCorp>& cCorpuri);
    // What Deseneaza does to the figures and their history, for a frame the display will not
    // show (not drawn), so the history holds every frame whichever were shown.
    void Actualizeaza(const CLista<CCorp>& cCorpuri);

    // The last frame's figures and the reference they are compared with.
    const CBilant& Ultim() const { return cUltim; }
    const CBilant& Referinta() const { return cReferinta; }
    // 100 * (now - reference) / |reference|; NaN where that has no meaning (a reference of 0, a
    // figure that is not finite). The momentum's drift is the change of the vector against the
    // reference's sum of |m v|, so that a world at rest as a whole has one too.
    double DerivaEnergie() const;
    double DerivaImpuls() const;
    double DerivaMomentCinetic() const;

    // The texts of the last frame's rows, as drawn: label, figure, drift (empty where a row has
    // none); and the line of bodies left out (empty when none).
    struct CRand {
        const char* sEticheta;
        char sValoare[32];
        char sDeriva[32];
    };
    static constexpr int kRanduri = 5;
    void Texte(CRand r[kRanduri], char sOmise[48]) const;

    // A body-by-body fingerprint of the world, to see whether a dialog changed it.
    struct CAmprenta {
        std::vector<const void*> p;
        std::vector<float> f;
        bool operator==(const CAmprenta& o) const { return p == o.p && f == o.f; }
    };
    static CAmprenta Amprenta(const CLista<CCorp>& cCorpuri);

  private:
    bool bReferinta = false;
    CBilant cReferinta, cUltim;
    double dIstoric[kIstoric] = {};
    int iIstoric = 0; // entries in use, the newest at (iUrmator - 1)
    int iUrmator = 0;

    void DeseneazaGrafic(int x, int y, int w, int h) const;
};

// A figure as the panel and the recording's table write it, in the C locale whatever the
// program's locale: the shortest text that reads back as the same double when p is 0, else p
// significant digits; "-" for a value that is not finite.
int FormateazaNumar(char* buf, int iMarime, double v, int p = 0);
// A float in the shortest text that reads back as the same float; "nan", "inf", "-inf".
int FormateazaNumarFloat(char* buf, int iMarime, float v);
