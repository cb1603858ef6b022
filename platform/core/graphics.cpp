// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: coordinates-clamped
// The drawing library on the shared software rasteriser. Every write goes through a clipped
// pixel or span store, so no argument can reach outside the page buffer. Arguments are first
// clamped to the 16-bit range of the library's coordinates; that also bounds the work any call
// can do.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/core.h"
#include "platform/core/font.h"
#include "platform/core/system.h"
#include "platform/frames.h"

const unsigned long kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

using gx::H;
using gx::W;

uint8_t (*page())[W] {
    return gx::core().page[gx::core().active];
}

void touch() {
    gx::core().generation[gx::core().active]++;
}

// Row y of a page, whose row marks are drawn, got a pixel at column x (see Core::drawn).
inline void mark_in(uint8_t* drawn, long long x, long long y) {
    if (x > 0 && x < W - 1) drawn[y] = 1;
}

// The same on the active page.
inline void mark(long long x, long long y) {
    mark_in(gx::core().drawn[gx::core().active], x, y);
}

// A pixel drawn by a line, an outline or text: current colour and write mode.
inline void plot(int x, int y) {
    if (unsigned(x) >= unsigned(W) || unsigned(y) >= unsigned(H)) return;
    gx::Core& c = gx::core();
    uint8_t& p = c.page[c.active][y][x];
    mark(x, y);
    p = c.write_mode == XOR_PUT ? uint8_t((p ^ c.color) & 15) : uint8_t(c.color);
}

// A pixel of text: copied whatever the write mode, which only lines obey.
inline void put(long long x, long long y, uint8_t colour) {
    if (x < 0 || x >= W || y < 0 || y >= H) return;
    mark(x, y);
    gx::core().page[gx::core().active][y][x] = colour;
}

int fill_colour() {
    const gx::Core& c = gx::core();
    return c.fill_pattern == EMPTY_FILL ? 0 : c.fill_color;
}

// A horizontal run x0..x1 inclusive in colour col, clipped.
inline void span(long long x0, long long x1, long long y, int col) {
    if (y < 0 || y >= H) return;
    if (x0 > x1) std::swap(x0, x1);
    if (x1 < 0 || x0 >= W) return;
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, (long long)W - 1);
    if (x1 > 0 && x0 < W - 1) gx::core().drawn[gx::core().active][y] = 1;
    uint8_t* row = &page()[y][x0];
    const size_t n = size_t(x1 - x0 + 1);
    if (n >= 8 && n <= 32) {
        // Short runs, the common case of discs and text boxes: overlapping 8-byte stores
        // instead of a call.
        const uint64_t v = 0x0101010101010101ull * uint8_t(col);
        for (size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(row + i, &v, 8);
        std::memcpy(row + n - 8, &v, 8);
        return;
    }
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            row[i] = uint8_t(col);
        return;
    }
    std::memset(row, col, n);
}

// Bresenham from (x1, y1) to (x2, y2), both ends drawn. Coordinates are 16-bit, so the
// differences fit an int.
void raw_line(int x1, int y1, int x2, int y2) {
    if ((x1 < 0 && x2 < 0) || (x1 >= W && x2 >= W) || (y1 < 0 && y2 < 0) || (y1 >= H && y2 >= H))
        return;
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Midpoint ellipse, first quadrant, from (0, ry) to (rx, 0); calls f(x, y) for every point.
// The decision variables are kept four times their textbook value to stay integral. I is wide
// enough for the radii given: 64 bits up to 2^14, 128 bits beyond (radii reach 32768).
template <class I, class F> void ellipse_quadrant(long long rx, long long ry, F f) {
    I rx2 = I(rx) * rx, ry2 = I(ry) * ry;
    long long x = 0, y = ry;
    I px = 0, py = 2 * rx2 * y;
    I p = 4 * ry2 - 4 * rx2 * ry + rx2;
    f(x, y);
    while (px < py) {
        ++x;
        px += 2 * ry2;
        if (p < 0) {
            p += 4 * (ry2 + px);
        } else {
            --y;
            py -= 2 * rx2;
            p += 4 * (ry2 + px - py);
        }
        f(x, y);
    }
    p = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y > 0) {
        --y;
        py -= 2 * rx2;
        if (p > 0) {
            p += 4 * (rx2 - py);
        } else {
            ++x;
            px += 2 * ry2;
            p += 4 * (rx2 - py + px);
        }
        f(x, y);
    }
    // The extent is cx +- rx exactly, whatever the rounding left on the last row.
    while (x < rx)
        f(++x, 0);
}

template <class F> void ellipse_points(long long rx, long long ry, F f) {
    if (rx < (1 << 14) && ry < (1 << 14))
        ellipse_quadrant<long long>(rx, ry, f);
    else
        ellipse_quadrant<__int128>(rx, ry, f);
}

std::vector<long long>& scratch_rows() {
    static std::vector<long long> rows;
    return rows;
}

std::vector<double>& scratch_crossings() {
    static std::vector<double> xs;
    return xs;
}

} // namespace

void initgraph(int* graphdriver, int* graphmode, const char*) {
    // Driver and font are built in: any driver directory will do, and every request gets the
    // one mode there is, 640 x 350 with two pages.
    gx::Core& c = gx::core();
    std::memset(c.page, 0, sizeof c.page);
    c.generation[0]++;
    c.generation[1]++;
    c.active = c.visual = 0;
    c.color = 15;
    c.fill_pattern = SOLID_FILL;
    c.fill_color = 15;
    c.write_mode = COPY_PUT;
    c.hjust = LEFT_TEXT;
    c.vjust = TOP_TEXT;
    c.text_size = 1;
    c.result = 0;
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAMED;
    c.graphics_open = true;
    // Before the backend starts: a window system's library leaves handlers already there alone.
    gx::install_quit_signals();
    {
        // Threads the window system's library starts now never take a terminating signal: it
        // reaches the program's own thread, which holds it while it writes a file.
        gx::HeldSignals held;
        gx::backend::graphics_opened();
    }
}

void closegraph() {
    gx::core().graphics_open = false;
    gx::backend::graphics_closed();
}

int graphresult() {
    int r = gx::core().result;
    gx::core().result = 0;
    return r;
}

int getmaxx() {
    return W - 1;
}
int getmaxy() {
    return H - 1;
}

void getaspectratio(int* xasp, int* yasp) {
    if (xasp) *xasp = 7750;
    if (yasp) *yasp = 10000;
}

void setactivepage(int p) {
    if (p == 0 || p == 1) gx::core().active = p;
}

void setvisualpage(int p) {
    if (p == 0 || p == 1) gx::core().visual = p;
    gx::backend::frame_shown();
}

bool frames::will_show() {
    return gx::backend::frame_will_show();
}

int getactivepage() {
    return gx::core().active;
}
int getvisualpage() {
    return gx::core().visual;
}

void clearviewport() {
    touch();
    gx::Core& c = gx::core();
    uint8_t* drawn = c.drawn[c.active];
    uint8_t(*p)[W] = page();
    for (int y = 0; y < H; ++y) {
        if (drawn[y])
            std::memset(p[y], 0, W);
        else
            p[y][0] = p[y][W - 1] = 0;
        drawn[y] = 0;
    }
}

void setcolor(int color) {
    gx::core().color = color & 15;
}
int getcolor() {
    return gx::core().color;
}

void setfillstyle(int pattern, int color) {
    // Deviation: solid-fill-only
    // Only the solid and empty fills exist here; any other pattern fills solid.
    gx::core().fill_pattern = pattern == EMPTY_FILL ? EMPTY_FILL : SOLID_FILL;
    gx::core().fill_color = color & 15;
}

void setwritemode(int mode) {
    gx::core().write_mode = mode == XOR_PUT ? XOR_PUT : COPY_PUT;
}

void settextjustify(int horiz, int vert) {
    if (horiz >= 0 && horiz <= 2) gx::core().hjust = horiz;
    if (vert >= 0 && vert <= 2) gx::core().vjust = vert;
}

void settextstyle(int, int, int charsize) {
    gx::core().text_size = std::clamp(charsize, 1, 10);
}

int textwidth(const char* text) {
    if (!text) return 0;
    size_t n = std::strlen(text);
    long long w = (long long)n * 8 * gx::core().text_size;
    return w > 32767 ? 32767 : int(w);
}

int textheight(const char*) {
    return 8 * gx::core().text_size;
}

namespace gx {
TextHook text_hook = nullptr;
}

void outtextxy(int x, int y, const char* text) {
    if (!text) return;
    touch();
    const gx::Core& c = gx::core();
    const int s = c.text_size;
    const uint8_t colour = uint8_t(c.color); // a local: stores through uint8_t* alias anything
    const long long n = (long long)std::strlen(text);
    const long long w = n * 8 * s;
    long long left = gx::clamp16(x), top = gx::clamp16(y);
    if (c.hjust == CENTER_TEXT) left -= w / 2;
    if (c.hjust == RIGHT_TEXT) left -= w;
    if (c.vjust == CENTER_TEXT) top -= 4 * s;
    if (c.vjust == BOTTOM_TEXT) top -= 8 * s;
    if (gx::text_hook)
        gx::text_hook(int(left), int(top), int(std::min<long long>(w, 32767)), 8 * s, colour,
                      c.active, text);
    if (top >= H || top + 8 * s <= 0) return;
    for (long long i = 0; i < n; ++i) {
        long long cx = left + i * 8 * s;
        if (cx >= W) break;
        if (cx + 8 * s <= 0) continue;
        unsigned char ch = (unsigned char)text[i];
        // Deviation: no-glyph-blank
        if (ch < gx::FONT_FIRST || ch > gx::FONT_LAST) continue;
        const uint8_t* g = gx::kFont8x8[ch - gx::FONT_FIRST];
        if (s == 1 && c.write_mode == COPY_PUT && cx >= 0 && cx + 8 <= W && top >= 0 &&
            top + 8 <= H) {
            // The common case, a whole cell on the page: no clipping per pixel.
            uint8_t* dst = &page()[top][cx];
            std::memset(&gx::core().drawn[c.active][top], 1, 8);
            for (int row = 0; row < 8; ++row, dst += W)
                for (int col = 0; col < 8; ++col)
                    if (g[row] & (0x80 >> col)) dst[col] = colour;
            continue;
        }
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (g[row] & (0x80 >> col))
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx)
                            put(cx + col * s + dx, top + row * s + dy, colour);
    }
}

void line(int x1, int y1, int x2, int y2) {
    touch();
    raw_line(gx::clamp16(x1), gx::clamp16(y1), gx::clamp16(x2), gx::clamp16(y2));
}

void rectangle(int left, int top, int right, int bottom) {
    touch();
    int l = gx::clamp16(left), t = gx::clamp16(top), r = gx::clamp16(right),
        b = gx::clamp16(bottom);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Each pixel once, so an exclusive-or outline has no holes at the corners.
    raw_line(l, t, r, t);
    if (b != t) raw_line(l, b, r, b);
    if (b - t >= 2) {
        raw_line(l, t + 1, l, b - 1);
        if (r != l) raw_line(r, t + 1, r, b - 1);
    }
}

void bar(int left, int top, int right, int bottom) {
    touch();
    long long l = gx::clamp16(left), t = gx::clamp16(top), r = gx::clamp16(right),
              b = gx::clamp16(bottom);
    if (t > b) std::swap(t, b);
    t = std::max(t, 0LL);
    b = std::min(b, (long long)H - 1);
    const int col = fill_colour();
    for (long long y = t; y <= b; ++y)
        span(l, r, y, col);
}

void fillellipse(int x, int y, int xradius, int yradius) {
    touch();
    const long long cx = gx::clamp16(x), cy = gx::clamp16(y);
    const long long rx = std::llabs(gx::clamp16(xradius)), ry = std::llabs(gx::clamp16(yradius));
    if (cx + rx < 0 || cx - rx >= W || cy + ry < 0 || cy - ry >= H) return;
    if (rx == 0 || ry == 0) {
        // Nothing inside: the outline is the line across (a single pixel when both are 0).
        raw_line(int(cx - rx), int(cy - ry), int(cx + rx), int(cy + ry));
        return;
    }
    // One pass of the midpoint walk. Its points on each row form one run lo..hi (x >= 0): the
    // outline there and in the mirrored quadrants, the fill strictly between the two runs.
    std::vector<long long>& rows = scratch_rows();
    rows.assign(2 * size_t(ry + 1), -1);
    long long* lo = rows.data();
    long long* hi = rows.data() + ry + 1;
    ellipse_points(rx, ry, [&](long long qx, long long qy) {
        if (hi[qy] < 0) lo[qy] = qx;
        hi[qy] = qx;
    });
    const int fill = fill_colour(), line_colour = gx::core().color;
    for (long long dy = -ry; dy <= ry; ++dy) {
        const long long y = cy + dy, a = lo[dy < 0 ? -dy : dy], b = hi[dy < 0 ? -dy : dy];
        if (y < 0 || y >= H) continue;
        if (a > 0) span(cx - a + 1, cx + a - 1, y, fill);
        span(cx - b, cx - a, y, line_colour);
        span(cx + a, cx + b, y, line_colour);
    }
}

void drawpoly(int numpoints, const int* p) {
    if (numpoints <= 0 || !p) return;
    touch();
    if (numpoints == 1)
        raw_line(gx::clamp16(p[0]), gx::clamp16(p[1]), gx::clamp16(p[0]), gx::clamp16(p[1]));
    for (int i = 0; i + 1 < numpoints; ++i)
        raw_line(gx::clamp16(p[2 * i]), gx::clamp16(p[2 * i + 1]), gx::clamp16(p[2 * i + 2]),
                 gx::clamp16(p[2 * i + 3]));
}

void fillpoly(int numpoints, const int* p) {
    if (numpoints <= 0 || !p) return;
    touch();
    const int n = numpoints;
    auto X = [&](int i) { return (long long)gx::clamp16(p[2 * (i % n)]); };
    auto Y = [&](int i) { return (long long)gx::clamp16(p[2 * (i % n) + 1]); };
    long long ymin = Y(0), ymax = Y(0);
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, Y(i));
        ymax = std::max(ymax, Y(i));
    }
    ymin = std::max(ymin, 0LL);
    ymax = std::min(ymax, (long long)H - 1);
    // Even-odd rule sampled at pixel centres; each edge owns its upper end, not its lower.
    std::vector<double>& xs = scratch_crossings();
    const int col = fill_colour();
    for (long long y = ymin; y <= ymax; ++y) {
        xs.clear();
        for (int i = 0; i < n; ++i) {
            long long x0 = X(i), y0 = Y(i), x1 = X(i + 1), y1 = Y(i + 1);
            if (y0 == y1) continue;
            if (y < std::min(y0, y1) || y >= std::max(y0, y1)) continue;
            xs.push_back(double(x0 * (y1 - y0) + (y - y0) * (x1 - x0)) / double(y1 - y0));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            long long a = (long long)std::ceil(xs[k]), b = (long long)std::floor(xs[k + 1]);
            if (a <= b) span(a, b, y, col);
        }
    }
    for (int i = 0; i < n; ++i)
        raw_line(int(X(i)), int(Y(i)), int(X(i + 1)), int(Y(i + 1)));
}

void putpixel(int x, int y, int color) {
    touch();
    if (unsigned(x) >= unsigned(W) || unsigned(y) >= unsigned(H)) return;
    mark(x, y);
    page()[y][x] = uint8_t(color & 15);
}

void putpixels(const uint32_t* xy, int n, int color) {
    touch();
    // The page and its rows' marks taken once: a byte stored may alias the state, so the
    // compiler would load them again for every pixel.
    uint8_t(*p)[W] = page();
    uint8_t* drawn = gx::core().drawn[gx::core().active];
    const uint8_t c = uint8_t(color & 15);
    for (int i = 0; i < n; i++) {
        const int x = int16_t(uint16_t(xy[i])), y = int16_t(uint16_t(xy[i] >> 16));
        if (unsigned(x) < unsigned(W) && unsigned(y) < unsigned(H)) {
            mark_in(drawn, x, y);
            p[y][x] = c;
        }
    }
}

unsigned getpixel(int x, int y) {
    if (unsigned(x) >= unsigned(W) || unsigned(y) >= unsigned(H)) return 0;
    return page()[y][x];
}

// Deviation: non-finite-bodies
int gx_coord(double v) {
    if (std::isnan(v) || v <= -32768.0) return -32768;
    if (v >= 32767.0) return 32767;
    return int(v); // in range now, so the truncation is defined
}
