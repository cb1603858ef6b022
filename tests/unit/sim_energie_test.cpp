// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The energy panel's figures for small worlds worked out by hand, and the same figures whatever
// the thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "sim/energie.h"
#include "sim/paralel.h"

namespace {

struct Corp {
    float m, x, y, dir, mod;
};

void Umple(CLista<CCorp>& l, const std::vector<Corp>& v) {
    for (const Corp& c : v) {
        CCorp* p = new CCorp(c.m);
        p->cPozitie = CPunct(c.x, c.y);
        p->cViteza = CVector(c.dir, c.mod);
        l.AdaugaEnd(p);
    }
}

// Equal to a relative 1e-6, the floats' rounding of the inputs; NaN only to NaN.
void Aproape(double a, double b, const char* ce) {
    if (std::isnan(b)) {
        EXPECT_TRUE(std::isnan(a)) << ce << ": " << a;
        return;
    }
    EXPECT_NEAR(a, b, 1e-6 * std::fmax(1.0, std::fabs(b))) << ce;
}

const float kPi2 = 1.57079637f; // pi / 2 as a float: straight down the screen
const float kNan = NAN, kInf = INFINITY;

} // namespace

TEST(Bilant, LumiMici) {
    const double v10 = std::sqrt(10.0);
    struct Caz {
        const char* nume;
        std::vector<Corp> corpuri;
        double ec, ep, px, py, l; // l: angular momentum about the centre of mass
        int numarate, omise;
    } cazuri[] = {
        // -m1 m2 / d = -2 * 3 / 10.
        {"two bodies at rest", {{2, 0, 0, 0, 0}, {3, 10, 0, 0, 0}}, 0, -0.6, 0, 0, 0, 2, 0},
        // v^2 = M / r: the kinetic energy is half the potential's size. The centre of mass is at
        // x = 100 / 1001, so the light body's arm is 100 - 100 / 1001.
        {"circular orbit",
         {{1000, 0, 0, 0, 0}, {1, 100, 0, kPi2, float(v10)}},
         5,
         -10,
         0,
         v10,
         (100 - 100.0 / 1001) * v10,
         2,
         0},
        // A body of mass 0 adds nothing, though it moves.
        {"zero-mass body",
         {{2, 0, 0, 0, 0}, {3, 10, 0, 0, 0}, {0, 5, 5, 1, 7}},
         0,
         -0.6,
         0,
         0,
         0,
         3,
         0},
        // Alone: no pair, and no arm about its own centre.
        {"one body", {{4, 7, 8, 0, 2}}, 8, 0, 8, 0, 0, 1, 0},
        {"empty world", {}, 0, 0, 0, 0, NAN, 0, 0},
        // Masses that add up to 0 have no centre; the pair pushes apart: +1 / d.
        {"masses summing to zero", {{1, 0, 0, 0, 0}, {-1, 4, 0, 0, 0}}, 0, 0.25, 0, 0, NAN, 2, 0},
        // Closer than 0.0001: the integrator leaves the pair out, and so does the panel.
        {"pair too close", {{5, 1, 1, 0, 0}, {5, 1.00005f, 1, 0, 0}}, 0, 0, 0, 0, 0, 2, 0},
        // Not finite: left out and counted.
        {"non-finite bodies",
         {{2, 0, 0, 0, 0},
          {kInf, 1, 1, 0, 0},
          {3, 10, 0, 0, 0},
          {1, kNan, 0, 0, 0},
          {1, 0, 0, 0, kInf}},
         0,
         -0.6,
         0,
         0,
         0,
         2,
         3},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        CLista<CCorp> l;
        Umple(l, c.corpuri);
        const CBilant b = CalculeazaBilant(l);
        Aproape(b.dCinetica, c.ec, "kinetic");
        Aproape(b.dPotentiala, c.ep, "potential");
        Aproape(b.Totala(), c.ec + c.ep, "total");
        Aproape(b.dImpulsX, c.px, "momentum x");
        Aproape(b.dImpulsY, c.py, "momentum y");
        Aproape(b.dMomentCinetic, c.l, "angular momentum");
        EXPECT_EQ(b.iCorpuri, c.numarate);
        EXPECT_EQ(b.iOmise, c.omise);
        l.Sterge(1);
    }
}

// The pair sum runs on the pool from 32 bodies: 1, 2 and 7 threads give the same bits.
TEST(Bilant, AceleasiCifreOricateFire) {
    std::mt19937 g(26);
    auto u = [&](double a, double b) { return float(a + (b - a) * (g() / 4294967296.0)); };
    CLista<CCorp> l;
    for (int i = 0; i < 300; i++)
        Umple(l, {{u(-50, 3000), u(-300, 300), u(-170, 170), u(0, 6.3f), u(-20, 20)}});
    std::vector<double> v[3];
    const int fire[3] = {1, 2, 7};
    for (int k = 0; k < 3; k++) {
        SeteazaFireAcceleratie(fire[k]);
        const CBilant b = CalculeazaBilant(l);
        v[k] = {b.dCinetica, b.dPotentiala, b.dImpulsX, b.dImpulsY, b.dMomentCinetic};
    }
    SeteazaFireAcceleratie(0);
    for (int k = 1; k < 3; k++)
        EXPECT_EQ(std::memcmp(v[0].data(), v[k].data(), sizeof(double) * v[0].size()), 0)
            << fire[k] << " threads";
    l.Sterge(1);
}
