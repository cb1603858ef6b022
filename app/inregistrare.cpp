// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: recording
// The recording's table: one row per recorded frame, numbers in the C locale (docs/recording.md).
#include <cmath>
#include <string>

#include "app/aplicatie.h"
#include "sim/energie.h"

namespace {

// Where the recording began, so that its time and steps count from 0.
double gTimpStart = 0;
long long gPasiStart = 0;

void Camp(std::string& out, float v) {
    char b[40];
    out.push_back(',');
    out.append(b, size_t(FormateazaNumarFloat(b, sizeof b, v)));
}

// A total without meaning (no centre of mass) is an empty field.
void Camp(std::string& out, double v) {
    out.push_back(',');
    if (!std::isfinite(v)) return;
    char b[40];
    out.append(b, size_t(FormateazaNumar(b, sizeof b, v)));
}

void Camp(std::string& out, long long v) {
    out.push_back(',');
    out += std::to_string(v);
}

} // namespace

void RandInregistrare(std::string& out, bool bAntet) {
    if (!apl) return;
    const CAplicatie& a = *apl;
    if (bAntet) {
        gTimpStart = a.dTimpSimulat;
        gPasiStart = a.lPasiSimulati;
        out += "time,step,speed";
        int i = 0;
        for (const CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator) {
            if (!e->pElement) continue;
            const std::string b = "body" + std::to_string(++i) + "_";
            for (const char* c : {"index", "mass", "x", "y", "vx", "vy"})
                out += "," + b + c;
        }
        out += ",energy,momentum,angular_momentum\n";
    }
    char b[40];
    out.append(b, size_t(FormateazaNumar(b, sizeof b, a.dTimpSimulat - gTimpStart)));
    Camp(out, a.lPasiSimulati - gPasiStart);
    Camp(out, a.fViteza);
    long long i = 0;
    for (const CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator) {
        const CCorp* c = e->pElement;
        if (!c) continue;
        Camp(out, ++i);
        Camp(out, c->fMasa);
        Camp(out, c->cPozitie.x);
        Camp(out, c->cPozitie.y);
        Camp(out, c->cViteza.X());
        Camp(out, c->cViteza.Y());
    }
    const CBilant t = CalculeazaBilant(a.cCorpuri);
    Camp(out, t.Totala());
    Camp(out, t.Impuls());
    Camp(out, t.dMomentCinetic);
    out.push_back('\n');
}
