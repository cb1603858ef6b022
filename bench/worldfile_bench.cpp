// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Saving and opening a large world: 1000 bodies, each with a full 400-point trail.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/scripted.h"
#include "worldfile/worldfile.h"

namespace {

// Works in a directory of its own: the writer leaves "save.tmp" in the current one.
struct Dosar {
    std::filesystem::path vechi = std::filesystem::current_path();
    std::string cale;
    Dosar() {
        std::string t = (std::filesystem::temp_directory_path() / "gravix-bench-XXXXXX").string();
        cale = ::mkdtemp(&t[0]) ? t : ".";
        std::filesystem::current_path(cale);
    }
    ~Dosar() {
        std::filesystem::current_path(vechi);
        std::error_code ec;
        std::filesystem::remove_all(cale, ec);
    }
};

void Mare(CLume& l) {
    l.fZoom = 0.826446f;
    l.cOrigine = CPunct(319, 174);
    for (int i = 0; i < 1000; i++) {
        CCorp* c = new CCorp(1 + 13.7f * i);
        c->cPozitie = CPunct(0.37f * i - 180.123f, 0.29f * i - 145.987f);
        c->cViteza = CVector(0.0061f * i, 3.3f + 0.01f * i);
        // Points one cell apart along a slanted path, with fractions that need every digit.
        for (int k = 0; k < CTrail::kMaxPuncte; k++)
            c->cTrail.Adauga(CPunct(c->cPozitie.x + 1.0137f * k, c->cPozitie.y - 0.7319f * k));
        l.cCorpuri.Adauga(c);
    }
    l.pCorpFollow = l.cCorpuri.GetAt(500)->pElement;
}

void BM_SalveazaLume(benchmark::State& st) {
    script::reset();
    Dosar d;
    CLume l;
    Mare(l);
    for (auto _ : st)
        if (!SalveazaLume("mare.gvx", l)) st.SkipWithError("save failed");
    st.counters["bytes"] = double(std::filesystem::file_size("mare.gvx"));
}
BENCHMARK(BM_SalveazaLume)->Unit(benchmark::kMillisecond);

void BM_DeschideLume(benchmark::State& st) {
    script::reset();
    Dosar d;
    {
        CLume l;
        Mare(l);
        SalveazaLume("mare.gvx", l);
    }
    for (auto _ : st) {
        CLume l;
        if (!DeschideLume("mare.gvx", l)) st.SkipWithError("open failed");
        benchmark::DoNotOptimize(l.cCorpuri.iNumar);
    }
}
BENCHMARK(BM_DeschideLume)->Unit(benchmark::kMillisecond);

} // namespace
