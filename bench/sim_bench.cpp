// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Simulation costs: one step (both passes over the bodies) of the default world and of larger
// worlds on 1 thread, 2 threads and all the machine's cores, small worlds forced onto the pool
// (where the threshold kPragParalel comes from), and a trail taking
// a new point when it is full. Steps with threads are timed by the wall clock: the CPU time of
// the calling thread would leave out the workers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "platform/dos.h"
#include "platform/scripted.h"
#include "sim/corp.h"
#include "sim/paralel.h"

namespace {

// The visitor needs the application's time step; the benches stand in for it.
struct Vedere {
    CPunct cOrigine{319, 174};
    float fZoom = 1;
    float fPas = 1.0f / 240; // 30 frames a second
    CContextVizitare cContext{&cOrigine, &fZoom, &fPas};
    Vedere() { pContextApl = &cContext; }
    ~Vedere() { pContextApl = nullptr; }
};

struct Lume {
    CLista<CCorp> cCorpuri;
    ~Lume() { cCorpuri.Sterge(1); }
    void Adauga(float m, float x, float y, float fDirectie, float fModul) {
        CCorp* c = new CCorp(m);
        c->cPozitie.Set(x, y);
        c->cViteza = CVector(fDirectie, fModul);
        cCorpuri.Adauga(c);
    }
    void Pas() {
        cCorpuri.ForAllParalel(CorpCalculeazaAcceleratia);
        cCorpuri.ForAll(CorpMisca);
    }
};

// The program's default world: a heavy centre, three light planets, one heavier planet.
void LumeImplicita(Lume& l) {
    l.Adauga(10000, 0, 0, 0, 0);
    l.Adauga(1, 0, -60, 3.14152f, -12.9f);
    l.Adauga(1, -60, 0, 2.35614f, -12.9f);
    l.Adauga(1, 100, 0, 1.57076f, -10);
    l.Adauga(2000, 160, 0, 1.57076f, 7.905f);
}

// A heavy centre and n - 1 light bodies on roughly circular orbits, spread over the screen.
void LumeMare(Lume& l, int n) {
    l.Adauga(10000, 0, 0, 0, 0);
    for (int i = 1; i < n; i++) {
        float r = 40 + 150.0f * i / n, a = 2.4f * i;
        l.Adauga(1, r * std::cos(a), r * std::sin(a), a + float(M_PI / 2), std::sqrt(10000 / r));
    }
}

// Steps until every trail is full, as in a world that has run for a while.
void Incalzeste(Lume& l, Vedere& v) {
    for (int i = 0; i < 200000; i++) {
        bool bPline = true;
        for (auto* e = l.cCorpuri.pCap; e; e = e->pUrmator)
            bPline = bPline && e->pElement->cTrail.cPuncte.iNumar == CTrail::kMaxPuncte;
        if (bPline) break;
        l.Pas();
    }
    (void)v;
}

int Toate() {
    unsigned h = std::thread::hardware_concurrency();
    return h ? int(h) : 1;
}

// The thread counts of the step benchmarks: 1 (the serial pass), 2, and all cores.
void Fire(benchmark::internal::Benchmark* b, std::vector<int64_t> corpuri) {
    b->ArgNames({"bodies", "threads"});
    for (int64_t n : corpuri)
        for (int f : {1, 2, Toate()})
            b->Args({n, f});
    b->UseRealTime();
}

void BM_StepDefaultWorld(benchmark::State& state) {
    script::reset();
    SeteazaFireAcceleratie(int(state.range(1)));
    Vedere v;
    Lume l;
    LumeImplicita(l);
    Incalzeste(l, v);
    for (auto _ : state)
        l.Pas();
    state.counters["bodies"] = l.cCorpuri.iNumar;
    SeteazaFireAcceleratie(0);
}
BENCHMARK(BM_StepDefaultWorld)->Apply([](benchmark::internal::Benchmark* b) { Fire(b, {5}); });

// A large world stepped with full trails, on state.range(1) threads with threshold iPrag.
void Pasi(benchmark::State& state, int iPrag) {
    script::reset();
    SeteazaFireAcceleratie(int(state.range(1)), iPrag);
    Vedere v;
    Lume l;
    LumeMare(l, int(state.range(0)));
    // Full trails without the long warm-up: 400 points in distinct cells.
    for (auto* e = l.cCorpuri.pCap; e; e = e->pUrmator)
        for (int i = 0; i < CTrail::kMaxPuncte; i++)
            e->pElement->cTrail.Adauga(CPunct(float(10000 + i), 0));
    for (int i = 0; i < 100; i++)
        l.Pas();
    for (auto _ : state)
        l.Pas();
    SeteazaFireAcceleratie(0);
}

void BM_Step(benchmark::State& state) {
    Pasi(state, kPragParalel);
}
BENCHMARK(BM_Step)
    ->Apply([](benchmark::internal::Benchmark* b) {
        Fire(b, {50, 100, 200, 500});
    })
    ->Unit(benchmark::kMicrosecond);

// Small worlds with the pool used whatever the size (threshold 0): the smallest world whose step
// gains from the pool is where kPragParalel belongs.
void BM_StepForced(benchmark::State& state) {
    Pasi(state, 0);
}
BENCHMARK(BM_StepForced)->Apply([](benchmark::internal::Benchmark* b) {
    Fire(b, {5, 8, 12, 16, 24, 32, 48});
});

// Every offer leaves the newest cell, so every call recycles: one walk of the 400 nodes.
void BM_TrailAdaugaFull(benchmark::State& state) {
    script::reset();
    CTrail t;
    for (int i = 0; i < CTrail::kMaxPuncte; i++)
        t.Adauga(CPunct(float(i), 0));
    float x = 0;
    for (auto _ : state) {
        t.Adauga(CPunct(x, 5));
        x = x == 0 ? 2 : 0;
    }
    benchmark::DoNotOptimize(t.cPuncte.pCap);
}
BENCHMARK(BM_TrailAdaugaFull);

} // namespace
