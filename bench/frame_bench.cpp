// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// One whole pass of the main loop on the default world, scripted backend: drawing, the 16
// physics steps, the heads-up texts; and the same at the highest speed Page Up reaches (97×,
// 1553 steps a frame). The pacing pause only advances the virtual clock.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/aplicatie.h"
#include "platform/keys.h"
#include "platform/scripted.h"

// The application as gravix_main sets it up, and its end with the exit lines kept out of the
// benchmark's report.
static CContextVizitare cContext;

static CAplicatie* Porneste() {
    script::reset();
    script::set_pointer(300, 200); // off the edges
    CAplicatie* a = new CAplicatie;
    cContext = CContextVizitare{&a->cOrigine, &a->fZoom, &a->fPas};
    apl = a;
    pContextApl = &cContext;
    return a;
}

static void Opreste(CAplicatie* a) {
    std::fflush(stdout);
    const int iStdout = dup(1);
    const int iNul = open("/dev/null", O_WRONLY);
    dup2(iNul, 1);
    delete a;
    std::fflush(stdout);
    dup2(iStdout, 1);
    close(iNul);
    close(iStdout);
    pContextApl = nullptr;
    apl = nullptr;
}

// iCorpuri 0: the default world; else that many light bodies on circles round the default
// world's heavy one. bPanou: the energy panel on.
static void Cadre(benchmark::State& state, int iPgUp, int iCorpuri = 0, bool bPanou = false) {
    CAplicatie* a = Porneste();
    a->iPauza = 0; // as Ruleaza starts it
    if (iCorpuri > 0) {
        a->cCorpuri.Sterge(1);
        CCorp* s = new CCorp(10000);
        a->cCorpuri.Adauga(s);
        for (int i = 1; i < iCorpuri; i++) {
            const double r = 40 + 150.0 * i / iCorpuri, u = 2.39996 * i;
            CCorp* c = new CCorp(1);
            c->cPozitie = CPunct(float(r * std::cos(u)), float(r * std::sin(u)));
            c->cViteza = CVector(float(u + 1.5708), float(std::sqrt(10000 / r)));
            a->cCorpuri.Adauga(c);
        }
    }
    if (bPanou) a->cPanou.Comuta();
    // Let the trails fill up first, as they are after the first minutes of a run.
    for (int i = 0; i < (iCorpuri > 100 ? 20 : 2000); i++)
        a->Pas();
    // Page Up as the user presses it, more often than it still has an effect.
    for (int i = 0; i < iPgUp; i++) {
        script::extended_key(keys::PGUP);
        a->Pas();
    }
    state.counters["viteza"] = a->fViteza;
    for (auto _ : state)
        a->Pas();
    Opreste(a);
}
static void BM_Cadru_LumeImplicita(benchmark::State& state) {
    Cadre(state, 0);
}
BENCHMARK(BM_Cadru_LumeImplicita)->Unit(benchmark::kMicrosecond);

static void BM_Cadru_VitezaMaxima(benchmark::State& state) {
    Cadre(state, 130);
}
BENCHMARK(BM_Cadru_VitezaMaxima)->Unit(benchmark::kMicrosecond);

// The energy panel's cost: one whole frame with the panel off (0) and on (1), at 5, 100 and 1,000
// bodies; the difference is the panel's.
static void BM_Cadru_Panou(benchmark::State& state) {
    Cadre(state, 0, int(state.range(0)) == 5 ? 0 : int(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_Cadru_Panou)
    ->ArgsProduct({{5, 100, 1000}, {0, 1}})
    ->ArgNames({"corpuri", "panou"})
    ->Unit(benchmark::kMicrosecond);

// A paused frame of a large world: what drawing alone costs. A sun and N - 1 planets in rings,
// each trail full (400 points), its points allocated step by step between every other body's,
// as a run leaves them.
static void BM_Cadru_Pauza(benchmark::State& state) {
    const int n = int(state.range(0));
    CAplicatie* a = Porneste();
    a->cCorpuri.Sterge(1);
    std::vector<CCorp*> v;
    for (int i = 0; i < n; i++) {
        CCorp* c = new CCorp(i == 0 ? 10000.0f : 1.0f);
        const float r = i == 0 ? 0.0f : 100.0f + 150.0f * float(i % 6) / 5;
        const float u = 6.2831853f * float(i) / float(n);
        c->cPozitie = CPunct(r * std::cos(u), r * std::sin(u));
        a->cCorpuri.Adauga(c);
        v.push_back(c);
    }
    for (int k = 0; k < CTrail::kMaxPuncte; k++)
        for (size_t i = 0; i < v.size(); i++) {
            const float u = 6.2831853f * (float(i) / float(n) + float(k) / 1200.0f);
            const float r = i == 0 ? 0.0f : 100.0f + 150.0f * float(i % 6) / 5;
            v[i]->cTrail.Adauga(CPunct(r * std::cos(u) + float(k % 3), r * std::sin(u)));
        }
    a->iPauza = 1;
    for (auto _ : state)
        a->Pas();
    Opreste(a);
}
BENCHMARK(BM_Cadru_Pauza)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
