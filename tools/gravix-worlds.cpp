// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Writes the sample worlds with the program's own writer: gravix-worlds [directory]
//
// Every world runs well at the start view and speed: orbits stay on screen, nothing collides.
// Velocities are circular ones for gravity m / d^2 (v = sqrt(M / r)), given as direction and
// magnitude; the direction is clockwise on screen, as the default world turns.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/aplicatie.h"
#include "platform/core/files.h"
#include "platform/dos.h"
#include "platform/scripted.h"
#include "worldfile/worldfile.h"

namespace {

const float kSus = 4.712389f; // direction -y, up the screen
const float kJos = 1.570796f; // direction +y

CCorp* Corp(CLume& l, float m, float x, float y, float dir, float v, int culoare, int contur) {
    CCorp* c = new CCorp(m);
    c->cPozitie = CPunct(x, y);
    c->cViteza = CVector(dir, v);
    c->iCuloare = int16_t(culoare);
    c->iCuloareContur = int16_t(contur);
    l.cCorpuri.AdaugaEnd(c);
    return c;
}

// A body on a circular orbit of radius r around mass M at the origin, at angle a.
CCorp* Planeta(CLume& l, float m, float M, float r, float a, int culoare, int contur) {
    return Corp(l, m, r * std::cos(a), r * std::sin(a), a + kJos, std::sqrt(M / r), culoare,
                contur);
}

void Centru(CLume& l) {
    l.fZoom = 1.0f;
    l.cOrigine = CPunct(maxx / 2, maxy / 2);
}

// Two equal stars 40 apart and a planet at 150.
void Binara(CLume& l) {
    Centru(l);
    const float m = 5000, r = 20;
    const float v = std::sqrt(m / (4 * r));
    Corp(l, m, -r, 0, kSus, v, 14, 4);
    Corp(l, m, r, 0, kJos, v, 15, 6);
    Planeta(l, 1, 2 * m, 150, 0, 11, 1);
}

// A sun and four planets at different distances.
void Sistem(CLume& l) {
    Centru(l);
    const float M = 10000;
    Corp(l, M, 0, 0, 0, 0, 14, 4);
    Planeta(l, 1, M, 50, 0, 12, 4);
    Planeta(l, 5, M, 90, 2.0f, 10, 2);
    Planeta(l, 20, M, 140, 4.0f, 11, 3);
    Planeta(l, 3, M, 200, 1.0f, 13, 5);
}

// A planet with a moon, followed by the view and seen a little closer; the sun moves against
// the planet so the whole system stays in place.
void Urmarit(CLume& l) {
    Centru(l);
    l.fZoom = 1.2f;
    const float M = 10000, m = 500, r = 150, d = 15;
    const float v = std::sqrt(M / r);
    Corp(l, M, 0, 0, kSus, v * m / M, 14, 4);
    l.pCorpFollow = Corp(l, m, r, 0, kJos, v, 11, 1);
    Corp(l, 1, r + d, 0, kJos, v + std::sqrt(m / d), 15, 8);
}

// A sun and a comet on an eccentric orbit, from its far point at 220 in to about 50.
void Cometa(CLume& l) {
    Centru(l);
    const float M = 10000, r = 220;
    Corp(l, M, 0, 0, 0, 0, 14, 4);
    Corp(l, 1, -r, 0, kSus, 0.6f * std::sqrt(M / r), 15, 9);
    Planeta(l, 2, M, 110, 3.0f, 10, 2);
}

// A sun and 99 light planets in three rings at 100, 130 and 160: a world large enough to show
// what the acceleration pass costs.
void Inel(CLume& l) {
    Centru(l);
    const float M = 10000;
    Corp(l, M, 0, 0, 0, 0, 14, 4);
    for (int i = 0; i < 99; i++)
        Planeta(l, 1, M, 100.0f + 30 * (i % 3), 2 * 3.1415927f * i / 99, 10 + i % 6, i % 10);
}

bool Scrie(const char* nume, const CLume& l) {
    bool ok = SalveazaLume(nume, l);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", nume);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) std::filesystem::current_path(argv[1]);
    script::reset();
    bool ok = true;
    {
        // The default world exactly as the program builds it, with fixed colours so the file
        // does not change from run to run.
        CAplicatie* a = new CAplicatie;
        int k = 0;
        for (CElementLista<CCorp>* e = a->cCorpuri.pCap; e; e = e->pUrmator, k++) {
            e->pElement->iCuloare = int16_t(10 + k);
            e->pElement->iCuloareContur = int16_t(1 + k);
        }
        ok = SalveazaLume("implicit.gvx", *a) && ok;
        std::fprintf(stderr, "%s implicit.gvx\n", ok ? "wrote" : "FAILED");
        std::fflush(stdout);
        delete a; // removes the scratch files; its two exit lines go to standard output
    }
    // Every other sample: its file name and the function that builds it.
    const struct {
        const char* nume;
        void (*lume)(CLume&);
    } kLumi[] = {{"binara.gvx", Binara},
                 {"sistem.gvx", Sistem},
                 {"urmarit.gvx", Urmarit},
                 {"cometa.gvx", Cometa},
                 {"inel.gvx", Inel}};
    for (const auto& w : kLumi) {
        CLume l;
        w.lume(l);
        ok = Scrie(w.nume, l) && ok;
    }
    gx::files::remove_scratch("save.tmp");
    return ok ? 0 : 1;
}
