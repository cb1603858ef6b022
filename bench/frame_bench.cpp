// One whole pass of the main loop on the default world, scripted backend: drawing, the 16
// physics steps, the heads-up texts. The pacing pause only advances the virtual clock.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/aplicatie.h"
#include "platform/scripted.h"

static void BM_Cadru_LumeImplicita(benchmark::State& state) {
    script::reset();
    script::set_pointer(300, 200); // off the edges
    CAplicatie* a = new CAplicatie;
    CContextVizitare cContext{&a->cOrigine, &a->fZoom, &a->fPas};
    apl = a;
    pContextApl = &cContext;
    // Let the trails fill up first, as they are after the first minutes of a run.
    for (int i = 0; i < 2000; i++)
        a->Pas();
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
BENCHMARK(BM_Cadru_LumeImplicita)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
