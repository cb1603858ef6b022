// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// One whole pass of the main loop on the default world, scripted backend: drawing, the 16
// physics steps, the heads-up texts; and the same at the highest speed Page Up reaches (97×,
// 1553 steps a frame). The pacing pause only advances the virtual clock.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/aplicatie.h"
#include "platform/keys.h"
#include "platform/scripted.h"

static void Cadre(benchmark::State& state, int iPgUp) {
    script::reset();
    script::set_pointer(300, 200); // off the edges
    CAplicatie* a = new CAplicatie;
    CContextVizitare cContext{&a->cOrigine, &a->fZoom, &a->fPas};
    apl = a;
    pContextApl = &cContext;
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
    // Keep the exit lines out of the benchmark's report.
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
static void BM_Cadru_LumeImplicita(benchmark::State& state) {
    Cadre(state, 0);
}
BENCHMARK(BM_Cadru_LumeImplicita)->Unit(benchmark::kMicrosecond);

static void BM_Cadru_VitezaMaxima(benchmark::State& state) {
    Cadre(state, 130);
}
BENCHMARK(BM_Cadru_VitezaMaxima)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
