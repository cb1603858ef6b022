// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The rasteriser's hot calls, each beside a plain loop of the same size in the same run: the
// ratio of the two is the figure that matters, not the absolute times.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/core/core.h"
#include "platform/core/font.h"
#include "platform/graphics.h"
#include "platform/scripted.h"

namespace {

void open() {
    script::reset();
    int d = VGA, m = VGAMED;
    initgraph(&d, &m, "Grafica");
}

uint8_t g_page[350][640];
uint32_t g_argb[350 * 640];

void BM_ClearPage(benchmark::State& st) {
    open();
    for (auto _ : st) {
        clearviewport();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearPage);

void BM_ClearPage_Memset(benchmark::State& st) {
    for (auto _ : st) {
        std::memset(g_page, 0, sizeof g_page);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearPage_Memset);

void BM_PageToArgb(benchmark::State& st) {
    open();
    for (auto _ : st) {
        gx::indices_to_argb(&gx::core().page[0][0][0], g_argb, 350 * 640);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageToArgb);

void BM_PageToArgb_Lut(benchmark::State& st) {
    uint32_t lut[16];
    for (int i = 0; i < 16; ++i)
        lut[i] = 0xFF000000u | uint32_t(kPalette[i]);
    const uint8_t* src = &g_page[0][0];
    for (auto _ : st) {
        for (int i = 0; i < 350 * 640; ++i)
            g_argb[i] = lut[src[i] & 15];
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PageToArgb_Lut);

void BM_FillEllipse16(benchmark::State& st) {
    open();
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    for (auto _ : st) {
        fillellipse(320, 175, 16, 16);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillEllipse16);

// The same area as a plain fill: 33 rows of 33 bytes.
void BM_FillEllipse16_Memset(benchmark::State& st) {
    for (auto _ : st) {
        for (int y = 159; y <= 191; ++y)
            std::memset(&g_page[y][304], 4, 33);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillEllipse16_Memset);

const char kLine[] = "Mem: 123456  FPS: 30"; // 20 characters

void BM_Text20(benchmark::State& st) {
    open();
    setcolor(YELLOW);
    for (auto _ : st) {
        outtextxy(10, 10, kLine);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Text20);

// The same 20 cells straight from the font table.
void BM_Text20_Lut(benchmark::State& st) {
    for (auto _ : st) {
        for (int i = 0; i < 20; ++i) {
            const uint8_t* g = gx::kFont8x8[(unsigned char)kLine[i] - gx::FONT_FIRST];
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (g[r] & (0x80 >> c)) g_page[10 + r][10 + 8 * i + c] = 14;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Text20_Lut);

} // namespace
