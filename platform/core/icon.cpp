// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/icon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/core/core.h"
#include "platform/graphics.h"

namespace gx {

std::vector<uint8_t> icon_image(int size) {
    size = std::clamp(size, 1, H);
    Core& c = core();
    // Drawn on the active page, which then gets back its pixels and settings.
    std::unique_ptr<Core> kept(new Core(c));
    std::memset(c.page[c.active], 0, sizeof c.page[c.active]);
    c.write_mode = COPY_PUT;

    const double half = (size - 1) / 2.0;
    const int cx = int(std::lround(half)), cy = cx;
    const int rx = std::max(1, int(size * 0.47)), ry = std::max(1, int(size * 0.2));
    // The orbit: outlines from the outside in, so each inner fill leaves the outer line.
    const int thick = std::max(1, size / 40);
    setcolor(LIGHTCYAN);
    setfillstyle(EMPTY_FILL, BLACK);
    for (int k = 0; k < thick; ++k)
        fillellipse(cx, cy, rx - k, ry - k);
    // The sun over the orbit's middle.
    const int sun = std::max(1, int(size * 0.22));
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, YELLOW);
    fillellipse(cx, cy, sun, sun);
    // A planet on the orbit's near side.
    const double a = 0.6;
    const int px = cx + int(std::lround((rx - thick / 2.0) * std::cos(a)));
    const int py = cy + int(std::lround((ry - thick / 2.0) * std::sin(a)));
    const int pr = std::max(1, int(size * 0.08));
    setcolor(LIGHTGREEN);
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    fillellipse(px, py, pr, pr);

    std::vector<uint8_t> out(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        std::memcpy(&out[size_t(y) * size_t(size)], c.page[c.active][y], size_t(size));
    c = *kept;
    return out;
}

} // namespace gx
