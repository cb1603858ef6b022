// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The acceleration pass on the thread pool gives the serial pass's results bit for bit, and the
// thread count comes from GRAVIX_THREADS. These tests also run under ThreadSanitizer (label tsan).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sim/corp.h"
#include "sim/paralel.h"
#include "worldfile_support.h"

namespace {

uint32_t Biti(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A world of n bodies drawn from a fixed seed: masses from large to tiny, zero and negative,
// positions and velocities anywhere on screen, and two bodies on the same spot (the pass skips
// a zero distance).
void Umple(CLume& l, int n, uint32_t iSamanta) {
    std::mt19937 g(iSamanta);
    auto u = [&](double a, double b) { return float(a + (b - a) * (g() / 4294967296.0)); };
    for (int i = 0; i < n; i++) {
        float m;
        switch (g() % 6) {
        case 0:
            m = 0;
            break;
        case 1:
            m = -u(0, 3000);
            break;
        case 2:
            m = u(1000, 20000);
            break;
        default:
            m = u(0, 50);
            break;
        }
        CCorp* c = new CCorp(m);
        c->cPozitie = CPunct(u(-320, 320), u(-175, 175));
        if (i == 3) c->cPozitie = l.cCorpuri.pCap->pElement->cPozitie;
        c->cViteza = CVector(u(0, 6.2832), u(-20, 20));
        c->iCuloare = int16_t(10 + g() % 6);
        c->iCuloareContur = int16_t(g() % 10);
        l.cCorpuri.Adauga(c);
    }
}

// K steps as the main loop takes them, with the list changed half way as the add dialog and a
// deletion change it. Returns the bits of every position, velocity and acceleration after every
// step, six per body.
std::vector<uint32_t> Ruleaza(CLume& l, int k) {
    std::vector<uint32_t> v;
    for (int pas = 0; pas < k; pas++) {
        if (pas == k / 2) {
            l.cCorpuri.StergeVarf(1);
            CCorp* c = new CCorp(500);
            c->cPozitie = CPunct(10, -20);
            c->cViteza = CVector(1, 3);
            c->iCuloare = 12;
            c->iCuloareContur = 3;
            l.cCorpuri.AdaugaEnd(c);
        }
        l.cCorpuri.ForAllParalel(CorpCalculeazaAcceleratia);
        l.cCorpuri.ForAll(CorpMisca);
        for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator) {
            const CCorp& c = *e->pElement;
            for (float f : {c.cPozitie.x, c.cPozitie.y, c.cViteza.fDirectie, c.cViteza.fModul,
                            c.cAcceleratie.fDirectie, c.cAcceleratie.fModul})
                v.push_back(Biti(f));
        }
    }
    return v;
}

class Paralel : public ::testing::Test {
  protected:
    CPunct cOrigine{319, 174};
    float fZoom = 1;
    float fPas = 1.0f / 240;
    CContextVizitare cContext{&cOrigine, &fZoom, &fPas};
    DirTemp cDir; // the world files and the writer's scratch file

    void SetUp() override { pContextApl = &cContext; }
    void TearDown() override {
        pContextApl = nullptr;
        SeteazaFireAcceleratie(0);
    }
};

// Same bits on 1 thread (the serial pass) and on 2, 4 and all cores, with the pool used at every
// size (threshold 0), and the same saved world byte for byte.
TEST_F(Paralel, SameBitsAndSameWorldFileOnEveryThreadCount) {
    const int kPasi = 50;
    const int iToate = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int n : {2, 5, 17, 100, 333}) {
        SeteazaFireAcceleratie(1);
        CLume ref;
        Umple(ref, n, uint32_t(n));
        const std::vector<uint32_t> vRef = Ruleaza(ref, kPasi);
        ASSERT_TRUE(SalveazaLume("serial.gvx", ref));
        const std::string sRef = CitesteText("serial.gvx");
        for (int f : {2, 4, iToate}) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", threads = " + std::to_string(f));
            SeteazaFireAcceleratie(f, 0);
            CLume l;
            Umple(l, n, uint32_t(n));
            const std::vector<uint32_t> v = Ruleaza(l, kPasi);
            ASSERT_EQ(v.size(), vRef.size());
            size_t i = 0;
            while (i < v.size() && v[i] == vRef[i])
                i++;
            EXPECT_EQ(i, v.size()) << "first difference at step " << i / (6 * size_t(n)) + 1
                                   << ", body " << i / 6 % size_t(n) << ", field " << i % 6;
            ASSERT_TRUE(SalveazaLume("paralel.gvx", l));
            EXPECT_EQ(CitesteText("paralel.gvx"), sRef);
        }
    }
}

// A stop check that answers "stop" ends the pass between bodies, on one thread as on several:
// the pass says so and the bodies after the stop keep the acceleration they had. One that never
// stops changes nothing.
int iVerificari = 0;
bool OpresteLaA2a() {
    return ++iVerificari >= 2;
}
bool OpresteLaPrima() {
    ++iVerificari;
    return true;
}
bool Niciodata() {
    ++iVerificari;
    return false;
}

TEST_F(Paralel, AStopCheckEndsThePass) {
    // Inside a pass only on one thread: with several, how far the others get is up to the
    // machine. A stop before the pass computes nothing on any.
    struct Case {
        int iFire;
        bool (*f)();
        bool bOprit;
        int iMax; // bodies computed at most
    } cases[] = {{1, OpresteLaA2a, true, 2900},
                 {1, OpresteLaPrima, true, 0},
                 {4, OpresteLaPrima, true, 0},
                 {1, Niciodata, false, 3000},
                 {4, Niciodata, false, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("threads " + std::to_string(c.iFire) + (c.bOprit ? ", stopped" : ""));
        SeteazaFireAcceleratie(c.iFire);
        CLume l;
        Umple(l, 3000, 7); // a pass of tens of milliseconds: the check runs inside it
        iVerificari = 0;
        SeteazaVerificareOprire(c.f);
        l.cCorpuri.ForAllParalel(CorpCalculeazaAcceleratia);
        SeteazaVerificareOprire(nullptr);
        EXPECT_EQ(AcceleratiaIntrerupta(), c.bOprit);
        EXPECT_GE(iVerificari, 1);
        int iCalculate = 0;
        for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
            iCalculate += e->pElement->cAcceleratie.fModul != 0;
        EXPECT_LE(iCalculate, c.iMax) << "the pass went on";
        if (!c.bOprit) {
            EXPECT_GT(iCalculate, 2900);
        }
    }
}

// GRAVIX_THREADS chooses the count when it is a whole number from 1 up; anything else leaves
// the machine's cores.
TEST_F(Paralel, ThreadCountFromTheEnvironment) {
    const int iToate = int(std::max(1u, std::thread::hardware_concurrency()));
    struct Case {
        const char* sValoare; // null: not set
        int iFire;
    } cases[] = {
        {nullptr, iToate}, {"1", 1},          {"3", 3},
        {"0", iToate},     {"-2", iToate},    {"", iToate},
        {"4x", iToate},    {"patru", iToate}, {"100000", kFireMaxime},
    };
    const char* sVechi = std::getenv("GRAVIX_THREADS");
    const std::string sPastrat = sVechi ? sVechi : "";
    SeteazaFireAcceleratie(0);
    for (const Case& c : cases) {
        if (c.sValoare)
            setenv("GRAVIX_THREADS", c.sValoare, 1);
        else
            unsetenv("GRAVIX_THREADS");
        EXPECT_EQ(FireAcceleratie(), std::min(c.iFire, kFireMaxime))
            << "GRAVIX_THREADS=" << (c.sValoare ? c.sValoare : "(unset)");
    }
    if (sVechi)
        setenv("GRAVIX_THREADS", sPastrat.c_str(), 1);
    else
        unsetenv("GRAVIX_THREADS");
}

} // namespace
