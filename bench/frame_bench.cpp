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

static void Cadre(benchmark::State& state, int iPgUp) {
    CAplicatie* a = Porneste();
    a->iPauza = 0; // as Ruleaza starts it
    // Let the trails fill up first, as they are after the first minutes of a run.
    for (int i = 0; i < 2000; i++)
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
