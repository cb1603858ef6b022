// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/core.h"
#include "platform/graphics.h"

namespace gx {

IconShape icon_shape(int size) {
    IconShape k{};
    const double half = (size - 1) / 2.0;
    k.cx = k.cy = double(std::lround(half));
    k.orbit_rx = std::max(1, int(size * 0.47));
    k.orbit_ry = std::max(1, int(size * 0.2));
    k.orbit_thick = std::max(1, size / 40);
    k.sun = std::max(1, int(size * 0.22));
    const double a = 0.6;
    k.planet_x = int(k.cx) + int(std::lround((k.orbit_rx - k.orbit_thick / 2.0) * std::cos(a)));
    k.planet_y = int(k.cy) + int(std::lround((k.orbit_ry - k.orbit_thick / 2.0) * std::sin(a)));
    k.planet_r = std::max(1, int(size * 0.08));
    k.orbit_colour = LIGHTCYAN;
    k.sun_colour = YELLOW;
    k.planet_colour = LIGHTGREEN;
    return k;
}

namespace {

std::string hex(int colour) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06X", unsigned(kPalette[colour & 15] & 0xFFFFFF));
    return s;
}

// The picture's shapes, each pixel a unit square: a disc of radius r drawn around pixel c
// covers c - r .. c + r + 1, so its centre is c + 0.5 and its radius r + 0.5.
std::string shapes(const IconShape& k, double dx, double dy) {
    char b[1024];
    const double t = k.orbit_thick;
    std::snprintf(b, sizeof b,
                  "  <ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" fill=\"none\" "
                  "stroke=\"%s\" stroke-width=\"%g\"/>\n"
                  "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n"
                  "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n",
                  dx + k.cx + 0.5, dy + k.cy + 0.5, k.orbit_rx + 0.5 - t / 2,
                  k.orbit_ry + 0.5 - t / 2, hex(k.orbit_colour).c_str(), t, dx + k.cx + 0.5,
                  dy + k.cy + 0.5, k.sun + 0.5, hex(k.sun_colour).c_str(), dx + k.planet_x + 0.5,
                  dy + k.planet_y + 0.5, k.planet_r + 0.5, hex(k.planet_colour).c_str());
    return b;
}

std::string svg_head(int size) {
    const std::string s = std::to_string(size);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
           "<!-- Copyright (C) 2026 The Gravix developers -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s + "\">\n";
}

} // namespace

std::string icon_svg(int size) {
    return svg_head(size) + shapes(icon_shape(size), 0, 0) + "</svg>\n";
}

std::string world_icon_svg(int size) {
    // The page: 3/4 of the width, a folded top-right corner; the picture at 5/8 on it.
    const double w = size * 0.75, x0 = (size - w) / 2, fold = size * 0.2;
    char page[512];
    std::snprintf(page, sizeof page,
                  "  <path d=\"M%g,%g H%g L%g,%g V%g H%g Z\" fill=\"#FFFFFF\" stroke=\"#555555\" "
                  "stroke-width=\"%g\"/>\n"
                  "  <path d=\"M%g,%g V%g H%g\" fill=\"#AAAAAA\" stroke=\"#555555\" "
                  "stroke-width=\"%g\"/>\n"
                  "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"#000000\"/>\n",
                  x0, 0.5, x0 + w - fold, x0 + w, fold, size - 0.5, x0, size / 64.0, x0 + w - fold,
                  0.5, fold, x0 + w, size / 64.0, x0 + w * 0.1, size * 0.3, w * 0.8, w * 0.8);
    const int inner = int(w * 0.8);
    return svg_head(size) + page +
           shapes(icon_shape(inner), x0 + w * 0.1, size * 0.3 + (w * 0.8 - inner) / 2) + "</svg>\n";
}

std::vector<uint8_t> icon_image(int size) {
    size = std::clamp(size, 1, H);
    Core& c = core();
    // Drawn on the active page, which then gets back its pixels and settings.
    std::unique_ptr<Core> kept(new Core(c));
    std::memset(c.page[c.active], 0, sizeof c.page[c.active]);
    c.write_mode = COPY_PUT;

    const IconShape k = icon_shape(size);
    const int cx = int(k.cx), cy = int(k.cy);
    // The orbit: outlines from the outside in, so each inner fill leaves the outer line.
    setcolor(k.orbit_colour);
    setfillstyle(EMPTY_FILL, BLACK);
    for (int i = 0; i < k.orbit_thick; ++i)
        fillellipse(cx, cy, k.orbit_rx - i, k.orbit_ry - i);
    // The sun over the orbit's middle.
    setcolor(k.sun_colour);
    setfillstyle(SOLID_FILL, k.sun_colour);
    fillellipse(cx, cy, k.sun, k.sun);
    // A planet on the orbit's near side.
    setcolor(k.planet_colour);
    setfillstyle(SOLID_FILL, k.planet_colour);
    fillellipse(k.planet_x, k.planet_y, k.planet_r, k.planet_r);

    std::vector<uint8_t> out(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        std::memcpy(&out[size_t(y) * size_t(size)], c.page[c.active][y], size_t(size));
    c = *kept;
    return out;
}

} // namespace gx
