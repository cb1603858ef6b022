// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The energy panel in the running program: its drift over a long run against the test's own
// sums, and the texts it shows where a figure has no meaning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/aplicatie.h"
#include "platform/scripted.h"
#include "tools/driver.h"

namespace {

// The total energy as a textbook writes it, apart from the program's code.
double Energie(const CLista<CCorp>& l) {
    double e = 0;
    for (const CElementLista<CCorp>* a = l.pCap; a; a = a->pUrmator) {
        const CCorp& p = *a->pElement;
        const double v = p.cViteza.fModul;
        e += 0.5 * p.fMasa * v * v;
        for (const CElementLista<CCorp>* b = a->pUrmator; b; b = b->pUrmator) {
            const CCorp& q = *b->pElement;
            const double dx = double(p.cPozitie.x) - q.cPozitie.x;
            const double dy = double(p.cPozitie.y) - q.cPozitie.y;
            e -= double(p.fMasa) * q.fMasa / std::sqrt(dx * dx + dy * dy);
        }
    }
    return e;
}

} // namespace

// The default world over 1,000 frames at the time step of a steady 60 frames a second (1/480 a
// sub-step): the clock is set at every shown frame so that 60 frames fill each second, and the
// panel goes on once the step has followed the rate.
TEST(PanouEnergie, DerivaLumiiImplicite) {
    script::reset();
    script::set_pointer(300, 200);
    script::set_frame_cost_ms(0);
    const float kPas60 = float((1.0 / 60) / 8.0);
    long cadru = 0, pornit = -1;
    double e0 = 0, e1 = 0;
    double dPanou = NAN, dImpuls = NAN, dMoment = NAN;
    drive::Driver d(drive::kFrame);
    d.every([&](drive::Tick t) {
        if (t != drive::Tick::Frame || !apl || d.closed()) return;
        cadru++;
        const uint64_t tinta = uint64_t(std::llround(cadru * 1000.0 / 60));
        if (script::now_ms() < tinta) script::advance_ms(tinta - script::now_ms());
        if (pornit < 0) {
            if (apl->fPas == kPas60 && script::keys_waiting() == 0 && !apl->cPanou.bActiv)
                drive::press('e');
            if (apl->cPanou.bActiv) {
                pornit = cadru;
                e0 = Energie(apl->cCorpuri);
            }
            return;
        }
        EXPECT_EQ(apl->fPas, kPas60) << "frame " << cadru;
        if (cadru == pornit + 1000) {
            e1 = Energie(apl->cCorpuri);
            dPanou = apl->cPanou.DerivaEnergie();
            dImpuls = apl->cPanou.DerivaImpuls();
            dMoment = apl->cPanou.DerivaMomentCinetic();
            d.close();
        }
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(d.run(), 0);
    testing::internal::GetCapturedStdout();
    ASSERT_GE(pornit, 0) << "the step never became 1/480";
    const double dTest = 100 * (e1 - e0) / std::fabs(e0);
    std::printf("default world, 1000 frames at 1/480: energy %.9g -> %.9g, drift %.6f %% "
                "(panel %.6f %%), momentum %.6f %%, angular momentum %.6f %%\n",
                e0, e1, dTest, dPanou, dImpuls, dMoment);
    EXPECT_NEAR(dPanou, dTest, 1e-6 * std::fmax(1.0, std::fabs(dTest)));
    EXPECT_TRUE(std::isfinite(dImpuls));
    EXPECT_TRUE(std::isfinite(dMoment));
}

// A dash where a figure has no meaning, the bodies left out counted, never "nan" or "inf".
TEST(PanouEnergie, TexteFaraSens) {
    script::reset();
    struct Corp {
        float m, x, y, mod;
    };
    const float kNan = NAN, kInf = INFINITY;
    struct Caz {
        const char* nume;
        std::vector<Corp> corpuri;
        const char* valori[5];
        const char* derive[3]; // energy, momentum, angular momentum
        const char* omise;
    } cazuri[] = {
        {"empty world", {}, {"0", "0", "0", "0", "-"}, {"-", "-", "-"}, ""},
        {"one body at rest", {{5, 10, 10, 0}}, {"0", "0", "0", "0", "0"}, {"-", "-", "-"}, ""},
        {"one body moving",
         {{2, 10, 10, 3}},
         {"9", "0", "9", "6", "0"},
         {"+0.0000%", "+0.0000%", "-"},
         ""},
        {"masses summing to zero",
         {{1, 0, 0, 0}, {-1, 4, 0, 0}},
         {"0", "0.25", "0.25", "0", "-"},
         {"+0.0000%", "-", "-"},
         ""},
        {"one body left out",
         {{1, 0, 0, 0}, {kNan, 0, 0, 0}},
         {"0", "0", "0", "0", "0"},
         {"-", "-", "-"},
         "1 corp omis"},
        {"bodies left out",
         {{1, 0, 0, 0}, {1, kInf, 0, 0}, {1, 0, 0, kNan}},
         {"0", "0", "0", "0", "0"},
         {"-", "-", "-"},
         "2 corpuri omise"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        CLista<CCorp> l;
        for (const Corp& k : c.corpuri) {
            CCorp* p = new CCorp(k.m);
            p->cPozitie = CPunct(k.x, k.y);
            p->cViteza = CVector(0, k.mod);
            l.AdaugaEnd(p);
        }
        CPanouEnergie panou;
        panou.Comuta();
        panou.Deseneaza(l);
        CPanouEnergie::CRand r[CPanouEnergie::kRanduri];
        char omise[48];
        panou.Texte(r, omise);
        for (int i = 0; i < CPanouEnergie::kRanduri; i++) {
            EXPECT_STREQ(r[i].sValoare, c.valori[i]) << r[i].sEticheta;
            if (i >= 2) {
                EXPECT_STREQ(r[i].sDeriva, c.derive[i - 2]) << r[i].sEticheta;
            }
        }
        EXPECT_STREQ(omise, c.omise);
        l.Sterge(1);
    }
}
