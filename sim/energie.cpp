// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "sim/energie.h"

#include <cmath>
#include <vector>

#include "sim/paralel.h"

double CBilant::Impuls() const {
    return std::hypot(dImpulsX, dImpulsY);
}

namespace {

// p is kept beside the doubles because the pair test needs the body's original float position.
struct CCorpNumeric {
    const CCorp* p;
    double m, x, y, vx, vy;
};

struct CPerechi {
    const std::vector<CCorpNumeric>* pCorpuri;
    // Each call writes only its own slot, so calls for different i can run at once without a lock.
    std::vector<double> dPartial; // body i's pairs with the bodies after it
};

// Body i with every body after it.
void PerechileLui(void* pContext, int i) {
    CPerechi& c = *static_cast<CPerechi*>(pContext);
    const std::vector<CCorpNumeric>& v = *c.pCorpuri;
    const CCorpNumeric& a = v[size_t(i)];
    double s = 0;
    // Starting after i takes each pair once: of three bodies, 0 meets 1 and 2, 1 meets 2, and 2
    // meets none.
    for (size_t j = size_t(i) + 1; j < v.size(); j++) {
        const CCorpNumeric& b = v[j];
        // The integrator's own test, on its float distance.
        if (!((a.p->cPozitie - b.p->cPozitie) > 0.0001)) continue;
        s -= a.m * b.m / std::hypot(a.x - b.x, a.y - b.y);
    }
    c.dPartial[size_t(i)] = s;
}

} // namespace

CBilant CalculeazaBilant(const CLista<CCorp>& cCorpuri) {
    CBilant r;
    std::vector<CCorpNumeric> v;
    // A negative count cast to size_t would become a huge reservation.
    v.reserve(size_t(cCorpuri.iNumar > 0 ? cCorpuri.iNumar : 0));
    for (const CElementLista<CCorp>* e = cCorpuri.pCap; e; e = e->pUrmator) {
        const CCorp* c = e->pElement;
        if (!c) continue;
        CCorpNumeric n{c,
                       c->fMasa,
                       c->cPozitie.x,
                       c->cPozitie.y,
                       c->cViteza.fModul * std::cos(double(c->cViteza.fDirectie)),
                       c->cViteza.fModul * std::sin(double(c->cViteza.fDirectie))};
        // One NaN would spread into the totals, so such a body is dropped before both the sums and
        // the pairs.
        if (!std::isfinite(n.m) || !std::isfinite(n.x) || !std::isfinite(n.y) ||
            !std::isfinite(n.vx) || !std::isfinite(n.vy)) {
            r.iOmise++;
            continue;
        }
        v.push_back(n);
    }
    r.iCorpuri = int(v.size());
    double dMx = 0, dMy = 0, dLo = 0;
    for (const CCorpNumeric& n : v) {
        r.dCinetica += 0.5 * n.m * (n.vx * n.vx + n.vy * n.vy);
        r.dImpulsX += n.m * n.vx;
        r.dImpulsY += n.m * n.vy;
        r.dImpulsScara += std::fabs(n.m) * std::hypot(n.vx, n.vy);
        r.dMasa += n.m;
        dMx += n.m * n.x;
        dMy += n.m * n.y;
        dLo += n.m * (n.x * n.vy - n.y * n.vx);
    }
    // About the centre R: L = L_origin - R x P.
    if (r.dMasa != 0 && std::isfinite(r.dMasa)) {
        // Masses 1 and 3 at x = 0 and 4, the second with vy = 1: rx = 12 / 4 = 3, dLo = 12, the
        // momentum is 3, and 12 - 3 * 3 leaves 3.
        const double rx = dMx / r.dMasa, ry = dMy / r.dMasa;
        r.dMomentCinetic = dLo - (rx * r.dImpulsY - ry * r.dImpulsX);
    } else {
        r.dMomentCinetic = NAN;
    }

    CPerechi p{&v, std::vector<double>(v.size(), 0.0)};
    // On false the same function fills the slots serially; it assigns its slot, so running an
    // index again would not count pairs twice.
    if (!RuleazaPeFire(int(v.size()), PerechileLui, &p))
        for (int i = 0; i < int(v.size()); i++)
            PerechileLui(&p, i);
    // Floating-point sums depend on the order of addition, so the slots are added only here, by
    // index.
    for (double d : p.dPartial)
        r.dPotentiala += d;
    return r;
}
