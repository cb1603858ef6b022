// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The world's energy, momentum and angular momentum, in double precision, under the program's
// own law of gravity: a body of mass m pulls with m / d^2, so a pair has the potential
// -m1 m2 / d, and pairs the integrator leaves out (its float distance not above 0.0001) are left
// out here too. With that law every body's own mass is also its inertia, so these totals are
// what the integrator should keep, whatever the signs of the masses.
#pragma once

#include "sim/corp.h"
#include "util/lista.h"

struct CBilant {
    double dCinetica = 0;   // sum of m v^2 / 2
    double dPotentiala = 0; // sum over pairs of -m1 m2 / d
    double dImpulsX = 0, dImpulsY = 0;
    // The sum of every body's |m v|: the scale of the momentum's drift, which means something
    // also for a world whose total momentum is 0.
    double dImpulsScara = 0;
    double dMasa = 0; // of the bodies counted
    // About the centre of mass (positive clockwise on the screen, as y grows downwards); NaN
    // when there is no centre: no body, or masses that add up to 0.
    double dMomentCinetic = 0;
    int iCorpuri = 0; // bodies counted
    int iOmise = 0;   // bodies left out: a mass, position or velocity that is not finite

    double Totala() const { return dCinetica + dPotentiala; }
    double Impuls() const;
};

// The same figures whatever the thread count: the pair sum runs on the acceleration pass's
// threads (sim/paralel.h) one body at a time, and the partial sums are added in list order.
CBilant CalculeazaBilant(const CLista<CCorp>& cCorpuri);
