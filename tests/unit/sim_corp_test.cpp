// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "sim/corp.h"
#include "tests/unit/cazuri.h"

// Found by argument lookup, so outside the anonymous namespace.
std::ostream& operator<<(std::ostream& o, CPunct p) {
    return o << '(' << p.x << ", " << p.y << ')';
}
bool operator==(CPunct a, CPunct b) {
    return a.x == b.x && a.y == b.y;
}

namespace {

const float kPi = float(M_PI);
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The application's part of the visitor seam, as the application fills it in.
class Corp : public ::testing::Test {
  protected:
    CPunct cOrigine{0, 0};
    float fZoom = 1;
    float fPas = 1.0f / 240;
    CContextVizitare cContext{&cOrigine, &fZoom, &fPas};

    void SetUp() override {
        script::reset();
        maxx = 639;
        maxy = 349;
        xasp = yasp = 1;
        pContextApl = &cContext;
        setactivepage(0);
        clearviewport();
    }
    void TearDown() override { pContextApl = nullptr; }

    static int Pixeli(int page = 0) {
        int n = 0;
        for (int y = 0; y < 350; y++)
            for (int x = 0; x < 640; x++)
                if (script::pixel(page, x, y)) n++;
        return n;
    }
    // One step as the main loop runs it.
    static void Pas(CLista<CCorp>& l) {
        l.ForAll(CorpCalculeazaAcceleratia);
        l.ForAll(CorpMisca);
    }
};

std::vector<CPunct> Puncte(CTrail& t) {
    std::vector<CPunct> v;
    for (CElementLista<CPunct>* e = t.cPuncte.pCap; e; e = e->pUrmator)
        v.push_back(*e->pElement);
    return v;
}

// An angle difference brought into [-pi, pi): pi and -pi are the same direction.
double Unghi(double a) {
    return a - 2 * M_PI * std::floor((a + M_PI) / (2 * M_PI));
}

int iApeluri = 0;
void Alta(void*, ...) {
    iApeluri++;
}

CCorp* Corp_(float m, CPunct p, CVector v = CVector(0, 0)) {
    CCorp* c = new CCorp(m);
    c->cPozitie = p;
    c->cViteza = v;
    return c;
}

} // namespace

TEST_F(Corp, Construction) {
    dos::srand(5);
    int r1 = dos::rand(), r2 = dos::rand();
    dos::srand(5);
    CCorp c(1);
    EXPECT_EQ(c.iCuloare, r1 * 6 / 32768 + 10); // fill colour first
    EXPECT_EQ(c.iCuloareContur, r2 * 10 / 32768);
    EXPECT_EQ(c.cPozitie, CPunct(0, 0));
    EXPECT_EQ(c.cViteza.fModul, 0.0f);
    EXPECT_EQ(c.cTrail.cPuncte.iNumar, 0);
}

TEST_F(Corp, Radius) {
    // Mass, radius.
    const Caz<float, float> kCazuri[] = {
        {1, 5},          {2000, 12.93f},
        {10000, 15.81f}, {1e-30f, 8.891e-4f}, // the formula, however small
        {0, 2},          {-1, 5},
        {-2000, 12.93f}, {-1e-6f, 2}, // mended: 5|m|^(1/8), at least 2
        {kNaN, 2},       {kInf, 2},
        {-kInf, 2},
    };
    Cazuri(kCazuri, [&](float fMasa, float fRaza) {
        CCorp c(fMasa);
        EXPECT_NEAR(c.fRaza, fRaza, fRaza * 1e-3);
        c.fRaza = 99; // drawing recomputes it from the mass
        c.cPozitie.Set(-1000, -1000);
        c.Deseneaza(cOrigine, fZoom);
        EXPECT_NEAR(c.fRaza, fRaza, fRaza * 1e-3) << "after drawing";
    });
}

TEST_F(Corp, Acceleration) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, CPunct>> altele; // mass and position of the other bodies
        float fDirectie, fModul;
    };
    const Case cases[] = {
        {"alone", {}, 0, 0},
        {"mass 100 at distance 10", {{100, {6, 8}}}, std::atan2(8.0f, 6.0f), 1},
        {"mass 100 at distance 10, left", {{100, {-10, 0}}}, kPi, 1},
        {"same position", {{100, {0, 0}}}, 0, 0},
        {"closer than 0.0001", {{100, {0.00005f, 0.00005f}}}, 0, 0},
        {"negative mass pushes", {{-100, {10, 0}}}, kPi, 1},
        {"mass 0", {{0, {10, 0}}}, 0, 0},
        {"two that cancel", {{100, {10, 0}}, {100, {-10, 0}}}, 0, 0},
        {"two at right angles", {{300, {10, 0}}, {400, {0, 10}}}, std::atan2(4.0f, 3.0f), 5},
    };
    for (const Case& k : cases) {
        CLista<CCorp> l;
        CCorp* b = Corp_(1e6f, {0, 0}); // its own mass does not enter its acceleration
        l.Adauga(b);
        for (auto& o : k.altele)
            l.AdaugaEnd(Corp_(o.first, o.second));
        b->CalculeazaAcceleratia(&l);
        EXPECT_NEAR(b->cAcceleratie.fModul, k.fModul, 1e-5) << k.name;
        EXPECT_NEAR(Unghi(b->cAcceleratie.fDirectie - k.fDirectie), 0, 1e-5) << k.name;
        l.Sterge(1);
    }
}

TEST_F(Corp, Motion) {
    struct Case {
        const char* name;
        CVector v;
        int iPasi;
        float fDirectie, fModul; // the velocity after the steps
        CPunct p;                // the position after the steps
    };
    const float dt = 0.1f;
    const Case cases[] = {
        {"lone body, straight line",
         {0.5f, 3},
         10,
         0.5f,
         3,
         {float(3 * std::cos(0.5)), float(3 * std::sin(0.5))}},
        {"slower than 0.001 turns to +x", {1, 0.0005f}, 1, 0, 0.0005f, {0.00005f, 0}},
        {"negative magnitude",
         {0.3f, -2},
         1,
         0.3f - kPi,
         2,
         {float(-2 * std::cos(0.3) * dt), float(-2 * std::sin(0.3) * dt)}},
    };
    for (const Case& k : cases) {
        CLista<CCorp> l;
        CCorp* c = Corp_(1, {0, 0}, k.v);
        l.Adauga(c);
        fPas = dt;
        for (int i = 0; i < k.iPasi; i++)
            Pas(l);
        EXPECT_NEAR(c->cViteza.fDirectie, k.fDirectie, 1e-5) << k.name;
        EXPECT_NEAR(c->cViteza.fModul, k.fModul, 1e-6) << k.name;
        EXPECT_NEAR(c->cPozitie.x, k.p.x, 1e-5) << k.name;
        EXPECT_NEAR(c->cPozitie.y, k.p.y, 1e-5) << k.name;
        l.Sterge(1);
    }
    // Velocity first, then position with the new velocity.
    CCorp c(1);
    c.Misca(CVector(0, 10), 0.5f);
    EXPECT_NEAR(c.cViteza.fModul, 5, 1e-6);
    EXPECT_NEAR(c.cPozitie.x, 2.5f, 1e-6);
    EXPECT_EQ(Puncte(c.cTrail), std::vector<CPunct>{CPunct(2.5f, 0)});
}

// A light body on a circular orbit (v = sqrt(M / r)) around a heavy one keeps its radius within
// 1 % over one revolution.
TEST_F(Corp, CircularOrbit) {
    const float M = 10000, r = 100;
    const float v = std::sqrt(M / r);
    CLista<CCorp> l;
    CCorp* soare = Corp_(M, {0, 0});
    CCorp* planeta = Corp_(0.001f, {r, 0}, CVector(kPi / 2, v));
    l.Adauga(planeta);
    l.Adauga(soare);
    fPas = 1.0f / 480;
    const int iPasi = int(std::ceil(2 * M_PI * r / v / fPas));
    double fMin = r, fMax = r, fUnghi = 0, fAnterior = 0;
    for (int i = 0; i < iPasi; i++) {
        Pas(l);
        float d = planeta->cPozitie - soare->cPozitie;
        fMin = std::min<double>(fMin, d);
        fMax = std::max<double>(fMax, d);
        double a = std::atan2(planeta->cPozitie.y, planeta->cPozitie.x);
        double da = a - fAnterior;
        if (da < -M_PI) da += 2 * M_PI;
        fUnghi += da;
        fAnterior = a;
    }
    EXPECT_GT(fMin, r * 0.99);
    EXPECT_LT(fMax, r * 1.01);
    EXPECT_NEAR(fUnghi, 2 * M_PI, 0.05) << "one revolution";
    EXPECT_LT(soare->cPozitie - CPunct(0, 0), 0.01f);
    EXPECT_EQ(planeta->cTrail.cPuncte.iNumar, 400);
    l.Sterge(1);
}

TEST_F(Corp, Copies) {
    CCorp a(2000);
    a.cPozitie.Set(3, 4);
    a.cViteza = CVector(1, 2);
    a.cViteza.cAplicare.Set(5, 6);
    a.cAcceleratie = CVector(0.5f, 7);
    for (int i = 0; i < 5; i++)
        a.cTrail.Adauga(CPunct(float(i), float(-i)));

    CCorp b(a);
    EXPECT_EQ(b.cAcceleratie.fModul, 0.0f);
    EXPECT_EQ(b.cAcceleratie.fDirectie, 0.0f);
    EXPECT_EQ(b.fMasa, 2000.0f);
    EXPECT_EQ(b.cPozitie, a.cPozitie);
    EXPECT_EQ(b.cViteza.cAplicare, CPunct(5, 6));
    EXPECT_EQ(b.iCuloare, a.iCuloare);
    EXPECT_EQ(b.iCuloareContur, a.iCuloareContur);
    EXPECT_EQ(Puncte(b.cTrail), Puncte(a.cTrail));
    for (auto *e = a.cTrail.cPuncte.pCap, *f = b.cTrail.cPuncte.pCap; e && f;
         e = e->pUrmator, f = f->pUrmator)
        EXPECT_NE(e->pElement, f->pElement) << "shares no point";

    CCorp c(1);
    c.cAcceleratie = CVector(1, 9);
    c.cTrail.Adauga(CPunct(100, 100));
    c = a;
    EXPECT_EQ(c.cAcceleratie.fModul, 9.0f) << "operator= leaves the acceleration";
    EXPECT_EQ(Puncte(c.cTrail), Puncte(a.cTrail));
    a.cTrail.Adauga(CPunct(50, 50));
    EXPECT_EQ(c.cTrail.cPuncte.iNumar, 5) << "independent copies";
}

TEST_F(Corp, TrailThinning) {
    struct Case {
        const char* name;
        std::vector<CPunct> oferite;
        std::vector<CPunct> expected; // newest first
    };
    const Case cases[] = {
        {"same position twice", {{3, 4}, {3, 4}}, {{3, 4}}},
        {"same cell", {{3.7f, 4.1f}, {3.2f, 4.9f}}, {{3.7f, 4.1f}}},
        {"the cell of 0 is double-wide", {{-0.5f, 0}, {0.5f, 0}}, {{-0.5f, 0}}},
        {"-1.5 and -0.5 differ", {{-1.5f, 0}, {-0.5f, 0}}, {{-0.5f, 0}, {-1.5f, 0}}},
        {"only the newest is compared", {{0, 0}, {1, 0}, {0.5f, 0}}, {{0.5f, 0}, {1, 0}, {0, 0}}},
        {"one axis is enough", {{2, 2}, {2, 3}}, {{2, 3}, {2, 2}}},
    };
    for (const Case& k : cases) {
        CTrail t;
        for (CPunct p : k.oferite)
            t.Adauga(p);
        EXPECT_EQ(Puncte(t), k.expected) << k.name;
        EXPECT_EQ(t.cPuncte.iNumar, int(k.expected.size())) << k.name;
    }
}

TEST_F(Corp, TrailRecycling) {
    // The 401st distinct cell: still 400 points, the oldest node now at the head with the new
    // position, nothing allocated.
    CTrail t;
    for (int i = 0; i < 400; i++)
        t.Adauga(CPunct(float(i), 0));
    ASSERT_EQ(t.cPuncte.iNumar, 400);
    CPunct* pVechi = t.cPuncte.GetAt(399)->pElement;
    ASSERT_EQ(*pVechi, CPunct(0, 0));
    t.Adauga(CPunct(400, 0));
    EXPECT_EQ(t.cPuncte.iNumar, 400);
    EXPECT_EQ(t.cPuncte.pCap->pElement, pVechi);
    EXPECT_EQ(*pVechi, CPunct(400, 0));
    EXPECT_EQ(*t.cPuncte.GetAt(399)->pElement, CPunct(1, 0));

    struct Case {
        const char* name;
        long lMemorie;
        int iInainte; // points before the offer
        int iDupa;
        CPunct cap; // the head after the offer
    };
    const Case cases[] = {
        {"enough memory grows", 3000, 3, 4, {99, 99}},
        {"below 3000 recycles", 2999, 3, 3, {99, 99}},
        {"one point below the floor is overwritten", 0, 1, 1, {99, 99}},
        {"empty trail below the floor stores the point", 0, 0, 1, {99, 99}},
    };
    for (const Case& k : cases) {
        CTrail u;
        for (int i = 0; i < k.iInainte; i++)
            u.Adauga(CPunct(float(i), 0));
        script::set_free_memory(k.lMemorie);
        u.Adauga(CPunct(99, 99));
        script::set_free_memory(400000);
        EXPECT_EQ(u.cPuncte.iNumar, k.iDupa) << k.name;
        EXPECT_EQ(*u.cPuncte.pCap->pElement, k.cap) << k.name;
        if (k.iInainte == 3 && k.iDupa == 3) {
            EXPECT_EQ(Puncte(u), (std::vector<CPunct>{{99, 99}, {2, 0}, {1, 0}})) << k.name;
        }
    }
}

// Bodies, velocity lines and trails on the real rasteriser.
TEST_F(Corp, Drawing) {
    xasp = 7750;
    yasp = 10000;
    CCorp c(1); // radius 5, vertical radius 3
    c.iCuloare = 12;
    c.iCuloareContur = 1;
    c.cPozitie.Set(100, 0);
    c.cViteza = CVector(0, 20);
    cOrigine.Set(0, 100); // the disc's centre on screen: (100, 100)
    dos::srand(9);
    int iLinie = dos::rand() * 6 / 32768 + 10;
    dos::srand(9);
    c.Deseneaza(cOrigine, fZoom);
    EXPECT_EQ(script::pixel(0, 100, 98), 12) << "fill";
    EXPECT_EQ(script::pixel(0, 95, 100), 1) << "outline, left";
    EXPECT_EQ(script::pixel(0, 100, 97), 1) << "outline, top: vertical radius 3";
    EXPECT_EQ(script::pixel(0, 100, 96), 0);
    EXPECT_EQ(script::pixel(0, 110, 100), iLinie) << "velocity line";
    EXPECT_EQ(script::pixel(0, 120, 100), iLinie) << "velocity line end";
    EXPECT_EQ(script::pixel(0, 121, 100), 0);

    // Off screen by more than 100 pixels: only the trail, drawn with the application's view
    // whatever the body's own drawing call is given.
    clearviewport();
    CCorp d(1);
    d.cTrail.Adauga(CPunct(10, 10));
    d.cTrail.Adauga(CPunct(20, 10));
    d.cPozitie.Set(-106, 10);
    cOrigine.Set(5, 0);
    d.Deseneaza(cOrigine, fZoom);
    EXPECT_EQ(Pixeli(), 2);
    EXPECT_EQ(script::pixel(0, 15, 7), LIGHTGRAY); // y: 10 * 0.775
    EXPECT_EQ(script::pixel(0, 25, 7), LIGHTGRAY);
    clearviewport();
    d.cTrail.Deseneaza(CPunct(300, 300), 3);
    EXPECT_EQ(Pixeli(), 2);
    EXPECT_EQ(script::pixel(0, 15, 7), LIGHTGRAY);

    // Within the 100-pixel margin the disc is drawn, clipped to the page.
    clearviewport();
    cOrigine.Set(0, 0);
    d.cTrail.cPuncte.Sterge(1);
    d.cPozitie.Set(-3, 10);
    d.Deseneaza(cOrigine, fZoom);
    EXPECT_GT(Pixeli(), 0);
}

TEST_F(Corp, Visitor) {
    CLista<CCorp> l;
    CCorp* a = Corp_(100, {0, 0}, CVector(0, 1));
    CCorp* b = Corp_(100, {10, 0});
    l.AdaugaEnd(a);
    l.AdaugaEnd(b);
    fPas = 1;

    // Without the application: accelerations are computed, nothing moves or draws.
    pContextApl = nullptr;
    l.ForAll(CorpCalculeazaAcceleratia);
    EXPECT_NEAR(a->cAcceleratie.fModul, 1, 1e-6);
    EXPECT_NEAR(Unghi(b->cAcceleratie.fDirectie - kPi), 0, 1e-6);
    l.ForAll(CorpMisca);
    l.ForAll(CorpDeseneaza);
    EXPECT_EQ(a->cPozitie, CPunct(0, 0));
    EXPECT_EQ(Pixeli(), 0);

    // With it: moving uses the application's time step, drawing its view.
    pContextApl = &cContext;
    fPas = 0.5f;
    l.ForAll(CorpMisca);
    EXPECT_NEAR(a->cPozitie.x, 0.5f * 1.5f, 1e-6); // v = 1 + 1 * 0.5
    EXPECT_NEAR(b->cPozitie.x, 10 - 0.25f, 1e-6);
    cOrigine.Set(200, 100);
    l.ForAll(CorpDeseneaza);
    EXPECT_EQ(script::pixel(0, 200, 96), a->iCuloare);
    EXPECT_EQ(script::pixel(0, 212, 100), b->iCuloare);

    // Anything but the four callbacks is never called; a callback only visits its own
    // element type.
    clearviewport();
    CPunct pozA = a->cPozitie;
    l.ForAll(Alta);
    l.ForAll(PunctDeseneaza);
    CLista<CPunct> puncte;
    puncte.Adauga(new CPunct(50, 50));
    puncte.ForAll(Alta);
    puncte.ForAll(CorpMisca);
    puncte.ForAll(CorpCalculeazaAcceleratia);
    EXPECT_EQ(iApeluri, 0);
    EXPECT_EQ(a->cPozitie, pozA);
    EXPECT_EQ(Pixeli(), 0);
    puncte.ForAll(PunctDeseneaza);
    EXPECT_EQ(script::pixel(0, 250, 150), LIGHTGRAY);
    pContextApl = nullptr;
    clearviewport();
    puncte.ForAll(PunctDeseneaza);
    EXPECT_EQ(Pixeli(), 0);
    puncte.Sterge(1);
    l.Sterge(1);
}

// Gravity at a tiny distance overflows a body's numbers to infinity and NaN: stepping and
// drawing such a world must stay defined, the body is not drawn, the rest carries on.
TEST_F(Corp, NonFiniteWorld) {
    CLista<CCorp> l;
    CCorp* greu = Corp_(1e33f, {-10000, -10000});
    CCorp* usor = Corp_(0, {-10000 + 0.001f, -10000}); // mass 0: it attracts nothing
    l.AdaugaEnd(usor);
    l.AdaugaEnd(greu);
    for (int i = 0; i < 20; i++)
        Pas(l);
    ASSERT_FALSE(std::isfinite(usor->cPozitie.x) && std::isfinite(usor->cViteza.fModul))
        << "the premise: " << usor->cPozitie << " speed " << usor->cViteza.fModul;
    EXPECT_EQ(greu->cPozitie, CPunct(-10000, -10000));

    CCorp* vazut = Corp_(1, {320, 175});
    vazut->iCuloare = 14;
    l.Adauga(vazut);
    l.ForAll(CorpDeseneaza);
    EXPECT_EQ(script::pixel(0, 321, 175), 14);
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++)
            if (std::abs(x - 320) > 5 || std::abs(y - 175) > 5) {
                ASSERT_EQ(script::pixel(0, x, y), 0) << x << ", " << y;
            }
    for (int i = 0; i < 50; i++) {
        Pas(l);
        l.ForAll(CorpDeseneaza);
    }
    l.Sterge(1);

    // Each kind of non-finite state alone, at an on-screen position: nothing drawn.
    struct Case {
        const char* name;
        CPunct p;
        CVector v;
    };
    const Case cases[] = {
        {"position NaN", {kNaN, 100}, {0, 1}},     {"position infinite", {100, -kInf}, {0, 1}},
        {"speed infinite", {100, 100}, {0, kInf}}, {"speed NaN", {100, 100}, {0, kNaN}},
        {"direction NaN", {100, 100}, {kNaN, 1}},
    };
    for (const Case& k : cases) {
        clearviewport();
        CLista<CCorp> m;
        m.Adauga(Corp_(1, k.p, k.v));
        m.Adauga(Corp_(50, {200, 100}));
        m.GetAt(0)->pElement->cPozitie.Set(-1000, -1000); // the other body, off screen
        m.ForAll(CorpDeseneaza);
        EXPECT_EQ(Pixeli(), 0) << k.name;
        for (int i = 0; i < 3; i++) {
            Pas(m);
            m.ForAll(CorpDeseneaza);
        }
        EXPECT_EQ(Pixeli(), 0) << k.name << ", after stepping";
        m.Sterge(1);
    }
}

// The trail's constant-time recycling keeps the points exactly where the list's own Roteste
// puts them, through growth, short memory, copies and lists rebuilt from outside the trail;
// drawn, it lights the pixels its points do, whatever it drew before.
TEST_F(Corp, TrailRecyclingMatchesList) {
    CLista<CPunct> ref; // the same rule on the plain list
    auto RefAdauga = [&](CPunct p, long lMemorie) {
        if (ref.pCap && ref.pCap->pElement->IntregiEgali(p)) return;
        if (ref.pCap && (ref.iNumar >= CTrail::kMaxPuncte || lMemorie < CTrail::kMemorieMinima)) {
            ref.Roteste();
            *ref.pCap->pElement = p;
            return;
        }
        ref.Adauga(new CPunct(p));
    };
    CTrail t;
    uint32_t x = 12345;
    for (int i = 0; i < 3000; i++) {
        x = x * 1103515245u + 12345u;
        const CPunct p(float(x >> 20 & 1023), float(i % 7));
        const long lMemorie = (i / 100) % 5 == 2 ? 100 : 400000; // now and then short
        script::set_free_memory(lMemorie);
        CElementLista<CPunct>* pUltim = t.cPuncte.GetAt(t.cPuncte.iNumar - 1);
        const bool bRecicla = t.cPuncte.iNumar >= CTrail::kMaxPuncte || lMemorie < 3000;
        const int16_t iInainte = t.cPuncte.iNumar;
        t.Adauga(p);
        RefAdauga(p, lMemorie);
        if (bRecicla && t.cPuncte.iNumar == iInainte && t.cPuncte.pCap->pElement->IntregiEgali(p)) {
            EXPECT_EQ(t.cPuncte.pCap, pUltim) << "step " << i << ": the oldest node recycled";
        }
        if (i == 1200) { // rebuilt from outside, as the world-file reader does
            std::vector<CPunct> v = Puncte(t);
            script::set_free_memory(400000);
            t.cPuncte.Sterge(1);
            for (auto it = v.rbegin(); it != v.rend(); ++it)
                t.Adauga(*it);
        }
        if (i == 1800) { // a point put in by hand
            t.cPuncte.Adauga(new CPunct(-5, -5));
            ref.Adauga(new CPunct(-5, -5));
        }
        if (i == 2400) {
            CTrail u;
            u = t;
            t = u;
        }
        // Drawn a step apart (a recycled or a new point since) and 97 steps apart, in the
        // same view or another: the pixels it kept for unchanged points hold for that view only.
        if (i % 97 > 1 && i != 2999) continue;
        std::vector<CPunct> v;
        for (CElementLista<CPunct>* e = ref.pCap; e; e = e->pUrmator)
            v.push_back(*e->pElement);
        ASSERT_EQ(Puncte(t), v) << "step " << i;
        // Drawn through its copies of the values, the trail lights the pixels its points do.
        cOrigine = CPunct((i / 97) % 3 == 2 ? -140 : -150, 40);
        fZoom = (i / 97) % 4 == 3 ? 0.5f : 0.8f;
        xasp = 7750;
        yasp = 10000;
        clearviewport();
        t.Deseneaza(CPunct(), 0);
        std::vector<int> desenat, asteptat;
        for (int y = 0; y < 350; y++)
            for (int x = 0; x < 640; x++)
                desenat.push_back(script::pixel(0, x, y));
        clearviewport();
        for (const CPunct& q : v)
            q.Deseneaza(cOrigine, fZoom);
        for (int y = 0; y < 350; y++)
            for (int x = 0; x < 640; x++)
                asteptat.push_back(script::pixel(0, x, y));
        ASSERT_EQ(desenat, asteptat) << "step " << i;
        xasp = yasp = 1;
    }
    script::set_free_memory(400000);
    ref.Sterge(1);
}
