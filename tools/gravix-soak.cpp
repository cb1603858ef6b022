// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-soak: the whole program on the scripted backend, a world of many bodies simulated for a
// long stretch of virtual time at a steady 60 frames a second, printing the process's memory.
//
// Once every trail is full the program allocates nothing new (trails recycle their oldest point),
// so the peak resident size and the resident size at the end must agree within 1 MB; the exit
// code says whether they do.
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/aplicatie.h"
#include "platform/scripted.h"
#include "sim/corp.h"

namespace {

const char kAjutor[] =
    "usage: gravix-soak [--bodies N] [--seconds S]\n"
    "\n"
    "Runs Gravix on the scripted backend with a world of N bodies (default 50:\n"
    "a sun and N-1 planets on circular orbits) for S virtual seconds (default\n"
    "3600) at 60 frames a second, then prints the memory figures. Exit code 0\n"
    "when the peak and the final resident size agree within 1 MB, 1 otherwise.\n";

// kB fields of /proc/self/status.
long StatusKb(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string linie;
    const size_t n = std::strlen(field);
    while (std::getline(f, linie))
        if (linie.compare(0, n, field) == 0 && linie.size() > n && linie[n] == ':')
            return std::atol(linie.c_str() + n + 1);
    return -1;
}

double HeapMb() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// A sun of mass 10000 at the origin and planets of mass 1 on circular orbits (v = sqrt(M / r)),
// spread over radii and phases so that every trail keeps moving across new cells.
void Lume(CAplicatie& a, int corpuri) {
    a.pCorpFollow = nullptr;
    a.cCorpuri.Sterge(1);
    const double M = 10000.0;
    for (int i = 1; i < corpuri; i++) {
        const double r = 40.0 + 240.0 * i / corpuri;
        const double faza = 2.399963 * i; // golden angle
        CCorp* c = new CCorp(1.0f);
        c->cPozitie =
            CPunct(static_cast<float>(r * std::cos(faza)), static_cast<float>(r * std::sin(faza)));
        c->cViteza =
            CVector(static_cast<float>(faza + M_PI / 2), static_cast<float>(std::sqrt(M / r)));
        a.cCorpuri.Adauga(c);
    }
    a.cCorpuri.Adauga(new CCorp(static_cast<float>(M)));
}

// The planets' trails: the sun barely moves, so its own trail stays short.
bool TrasePline(CAplicatie& a) {
    for (CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator)
        if (e->pElement->fMasa < 2.0f && e->pElement->cTrail.cPuncte.iNumar < CTrail::kMaxPuncte)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int corpuri = 50;
    long secunde = 3600;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--bodies" && i + 1 < argc) {
            corpuri = std::atoi(argv[++i]);
        } else if (a == "--seconds" && i + 1 < argc) {
            secunde = std::atol(argv[++i]);
        } else {
            std::fputs(kAjutor, a == "--help" || a == "-h" ? stdout : stderr);
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    if (corpuri < 2 || corpuri > 10000 || secunde < 1) {
        std::fputs(kAjutor, stderr);
        return 2;
    }

    script::reset();
    script::set_pointer(320, 175); // off the edges, where the view would pan
    script::set_frame_cost_ms(0);  // the hook paces the clock itself

    const uint64_t kFrames = static_cast<uint64_t>(secunde) * 60;
    uint64_t cadru = 0, cadruPlin = 0;
    double rssPlin = 0, heapPlin = 0, rssMaxDupa = 0, peak = 0, end = 0, heapEnd = 0;
    bool gata = false;
    script::on_frame([&] {
        if (!apl || gata) return;
        cadru++;
        if (cadru == 1) Lume(*apl, corpuri);
        // Frame k ends at k / 60 s: the hook makes up whatever the program's own pause left.
        const uint64_t tinta = cadru * 1000 / 60;
        if (script::now_ms() < tinta) script::advance_ms(tinta - script::now_ms());
        if (!cadruPlin && TrasePline(*apl)) {
            cadruPlin = cadru;
            rssPlin = StatusKb("VmRSS") / 1024.0;
            heapPlin = HeapMb();
        }
        if (cadruPlin && cadru % 600 == 0) {
            const double rss = StatusKb("VmRSS") / 1024.0;
            if (rss > rssMaxDupa) rssMaxDupa = rss;
        }
        if (cadru >= kFrames) {
            // Measured before the program tears its world down.
            peak = StatusKb("VmHWM") / 1024.0;
            end = StatusKb("VmRSS") / 1024.0;
            heapEnd = HeapMb();
            gata = true;
            script::close_window();
        }
    });

    int16_t fps = 0;
    int numar = 0;
    // The world's state is read before the program deletes it.
    script::on_poll([&] {
        if (apl && gata && !numar) {
            fps = apl->iFPS;
            numar = apl->cCorpuri.iNumar;
        }
    });
    const int rc = gravix_main();
    script::on_frame(nullptr);
    script::on_poll(nullptr);

    std::printf("bodies: %d\n", numar);
    std::printf("frames: %llu (%.1f virtual s, FPS line %d)\n",
                static_cast<unsigned long long>(cadru), script::now_ms() / 1000.0, fps);
    if (cadruPlin)
        std::printf("trails full: at frame %llu (%.1f virtual s), rss %.2f MB, heap %.2f MB\n",
                    static_cast<unsigned long long>(cadruPlin), cadruPlin / 60.0, rssPlin,
                    heapPlin);
    else
        std::printf("trails full: never\n");
    std::printf("peak: %.2f MB (VmHWM)\n", peak);
    std::printf("end: %.2f MB (VmRSS)\n", end);
    std::printf("rss max after trails full: %.2f MB\n", rssMaxDupa);
    std::printf("heap at the end: %.2f MB\n", heapEnd);
    if (rc != 0) {
        std::printf("FAIL: the program exited with %d\n", rc);
        return 1;
    }
    if (!cadruPlin) {
        std::printf("FAIL: the trails never filled\n");
        return 1;
    }
    if (peak - end > 1.0) {
        std::printf("FAIL: peak and end differ by %.2f MB\n", peak - end);
        return 1;
    }
    std::printf("ok: peak and end agree within 1 MB\n");
    return 0;
}
