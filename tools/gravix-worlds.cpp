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

// A body with velocity components (vx, vy), as direction and magnitude.
CCorp* CorpV(CLume& l, float m, float x, float y, float vx, float vy, int culoare, int contur) {
    return Corp(l, m, x, y, std::atan2(vy, vx), std::hypot(vx, vy), culoare, contur);
}

const float kPi = 3.1415927f;

// One planet on a circle of radius 100 around a sun: the orbit closes after 44 time units.
void Cerc(CLume& l) {
    Centru(l);
    const float M = 20000;
    Corp(l, M, 0, 0, 0, 0, 14, 4);
    Planeta(l, 1, M, 100, -kPi / 2, 11, 1);
}

// One planet on an ellipse from 230 out to 40 in, started at its far point; the view is moved
// so that the ellipse sits in the middle.
void Elipsa(CLume& l) {
    Centru(l);
    l.cOrigine.x += 95;
    const float M = 20000, ra = 230, rp = 40;
    Corp(l, M, 0, 0, 0, 0, 14, 4);
    Corp(l, 1, -ra, 0, kSus, std::sqrt(M * 2 * rp / (ra * (ra + rp))), 10, 2);
}

// Two planets 60 from a sun, one at the escape speed sqrt(2M/r), one at 0.9 of it.
void Evadare(CLume& l) {
    Centru(l);
    l.cOrigine.x -= 100;
    const float M = 20000, r = 60, vEsc = std::sqrt(2 * M / r);
    Corp(l, M, 0, 0, 0, 0, 14, 4);
    Corp(l, 1, r, 0, kSus, vEsc, 12, 4);
    Corp(l, 1, -r, 0, kJos, 0.9f * vEsc, 10, 2);
}

// Two stars, 10000 and 2500, 200 apart around their centre of mass, and a planet 30 from the
// heavier one.
void Dubla(CLume& l) {
    Centru(l);
    const float mA = 10000, mB = 2500, d = 200, r = 30;
    const float vRel = std::sqrt((mA + mB) / d), xA = -d * mB / (mA + mB);
    const float vA = vRel * mB / (mA + mB), vB = vRel * mA / (mA + mB);
    Corp(l, mA, xA, 0, kSus, vA, 14, 4);
    Corp(l, mB, xA + d, 0, kJos, vB, 12, 6);
    CorpV(l, 1, xA, -r, std::sqrt(mA / r), -vA, 11, 1);
}

// A sun, a planet of 1000 at 160 and its moon 22 from it, all around their centre of mass.
void Luna(CLume& l) {
    Centru(l);
    const float M = 10000, m = 1000, r = 160, d = 22;
    const float vRel = std::sqrt((M + m) / r);
    const float xS = -r * m / (M + m), xP = r * M / (M + m);
    Corp(l, M, xS, 0, kSus, vRel * m / (M + m), 14, 4);
    Corp(l, m, xP, 0, kJos, vRel * M / (M + m), 11, 1);
    Corp(l, 0.001f, xP + d, 0, kJos, vRel * M / (M + m) + std::sqrt(m / d), 15, 8);
}

// A sun, a planet of 200 at 150 and two light bodies 60 degrees ahead of it and behind it on
// its orbit, the points L4 and L5, all turning together.
void Troieni(CLume& l) {
    Centru(l);
    const float M = 20000, m = 200, r = 150;
    const float w = std::sqrt((M + m) / (r * r * r));
    const float a = -kPi / 2; // the planet at the top
    const CPunct s(-r * m / (M + m) * std::cos(a), -r * m / (M + m) * std::sin(a));
    auto InRotatie = [&](float mm, CPunct p, int c, int k) {
        return CorpV(l, mm, p.x, p.y, -w * p.y, w * p.x, c, k);
    };
    InRotatie(M, s, 14, 4);
    InRotatie(m, CPunct(s.x + r * std::cos(a), s.y + r * std::sin(a)), 11, 1);
    InRotatie(1, CPunct(s.x + r * std::cos(a + kPi / 3), s.y + r * std::sin(a + kPi / 3)), 10, 2);
    InRotatie(1, CPunct(s.x + r * std::cos(a - kPi / 3), s.y + r * std::sin(a - kPi / 3)), 12, 4);
}

// A planet of 3000 on a circle of 130 and a probe launched from 55 on an ellipse that meets the
// planet from behind: the probe takes some of the planet's motion and leaves the sun for good.
void Asistenta(CLume& l) {
    Centru(l);
    const float M = 20000, m = 3000, r = 130;
    const float vRel = std::sqrt((M + m) / r);
    Corp(l, M, -r * m / (M + m), 0, kSus, vRel * m / (M + m), 14, 4);
    Corp(l, m, r * M / (M + m), 0, kJos, vRel * M / (M + m), 11, 1);
    const float r0 = 55, a0 = 4.393f, v0 = 1.2f * std::sqrt(M / r0);
    CorpV(l, 1, r0 * std::cos(a0), r0 * std::sin(a0), -v0 * std::sin(a0), v0 * std::cos(a0), 15, 9);
}

// Two planets at 90 and 90 x 2^(2/3): the outer one goes round once while the inner one goes
// round twice, so they meet again and again at the same place.
void Rezonanta(CLume& l) {
    Centru(l);
    const float M = 20000, m = 2, r1 = 90, r2 = r1 * std::cbrt(4.0f);
    // The sun moves against the planets, so that the centre of mass stays in place.
    Corp(l, M, 0, 0, kSus, m * (std::sqrt(M / r1) + std::sqrt(M / r2)) / M, 14, 4);
    Planeta(l, m, M, r1, 0, 10, 2);
    Planeta(l, m, M, r2, 0, 12, 4);
}

// Three equal bodies chasing one another along a figure eight: the orbit found by Moore and
// proved by Chenciner and Montgomery, scaled to 160 pixels and masses of 100000.
void Opt(CLume& l) {
    Centru(l);
    const float L = 160, m = 100000, v = std::sqrt(m / L);
    const float x = 0.97000436f * L, y = -0.24308753f * L;
    const float vx = -0.93240737f * v, vy = -0.86473146f * v;
    CorpV(l, m, x, y, -vx / 2, -vy / 2, 12, 4);
    CorpV(l, m, -x, -y, -vx / 2, -vy / 2, 11, 1);
    CorpV(l, m, 0, 0, vx, vy, 14, 6);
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
    } kLumi[] = {
        {"binara.gvx", Binara},       {"sistem.gvx", Sistem},   {"urmarit.gvx", Urmarit},
        {"cometa.gvx", Cometa},       {"inel.gvx", Inel},       {"cerc.gvx", Cerc},
        {"elipsa.gvx", Elipsa},       {"evadare.gvx", Evadare}, {"dubla.gvx", Dubla},
        {"luna.gvx", Luna},           {"troieni.gvx", Troieni}, {"asistenta.gvx", Asistenta},
        {"rezonanta.gvx", Rezonanta}, {"opt.gvx", Opt},
    };
    for (const auto& w : kLumi) {
        CLume l;
        w.lume(l);
        ok = Scrie(w.nume, l) && ok;
    }
    gx::files::remove_scratch("save.tmp");
    return ok ? 0 : 1;
}
