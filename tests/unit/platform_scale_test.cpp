// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The CPU sharp scaler: the per-axis maps against linear sampling of the pre-scaled page, the
// blend, and partial redraws giving what a full one gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/scale.h"
#include "platform/core/window.h"

namespace {

using namespace gx;

// Linear sampling at output pixel centres of src_len pixels pre-scaled by p, clamped at the
// ends, as a position in source pixels (s0 + fraction towards s0 + 1).
double oracle(int src_len, int p, int out, int i) {
    double big = double(src_len) * p;
    double u = std::min(std::max((i + 0.5) * big / out - 0.5, 0.0), big - 1);
    double k = std::floor(u), f = u - k;
    double s0 = std::floor(k / p), s1 = std::floor(std::min(k + 1, big - 1) / p);
    return s0 + f * (s1 - s0);
}

TEST(Scale, AxisFollowsLinearSampling) {
    // Window sizes: the default, letterboxed odd sizes, pillarboxed, full HD, smaller than the
    // page.
    struct Case {
        int win_w, win_h;
    };
    const Case cases[] = {{1280, 903}, {1001, 900}, {1600, 903}, {1920, 1080},
                          {640, 452},  {600, 400},  {333, 97},   {5400, 3000}};
    for (const Case& c : cases) {
        Layout l = compute_layout(c.win_w, c.win_h);
        struct Axis {
            int src, p, out;
        };
        for (Axis a : {Axis{W, l.prescale_x, l.w}, Axis{H, l.prescale_y, l.h}}) {
            std::vector<AxisTap> taps = sharp_axis(a.src, a.p, a.out);
            ASSERT_EQ(int(taps.size()), a.out);
            int blends = 0;
            for (int i = 0; i < a.out; ++i) {
                const AxisTap t = taps[size_t(i)];
                ASSERT_TRUE(t.src >= 0 && t.src < a.src && t.weight >= 0 && t.weight < 256 &&
                            (t.weight == 0 || t.src + 1 < a.src))
                    << c.win_w << "x" << c.win_h << " axis " << a.src << " pixel " << i;
                EXPECT_NEAR(t.src + t.weight / 256.0, oracle(a.src, a.p, a.out, i), 1.01 / 256)
                    << c.win_w << "x" << c.win_h << " axis " << a.src << " pixel " << i;
                blends += t.weight != 0;
            }
            // Pre-scaling keeps blends to the cell boundaries: at most one per source pixel.
            if (a.out <= a.src * a.p) {
                EXPECT_LT(blends, a.src) << c.win_w << "x" << c.win_h;
            }
        }
    }
}

TEST(Scale, AxisSpotValues) {
    struct Case {
        int src, p, out, i;
        AxisTap tap;
    };
    const Case cases[] = {
        {640, 2, 1280, 0, {0, 0}},      {640, 2, 1280, 3, {1, 0}},
        {640, 2, 1280, 1279, {639, 0}},                             // exact 2x: copies only
        {350, 3, 903, 0, {0, 0}},       {350, 3, 903, 2, {0, 104}}, // 1050 rows shrunk to 903
        {350, 3, 903, 902, {349, 0}},   {640, 1, 500, 0, {0, 36}},  // smaller than the page
        {640, 1, 500, 499, {638, 220}},
    };
    for (const Case& c : cases) {
        AxisTap t = sharp_axis(c.src, c.p, c.out)[size_t(c.i)];
        EXPECT_EQ(t.src, c.tap.src) << c.src << "/" << c.p << "/" << c.out << " at " << c.i;
        EXPECT_EQ(t.weight, c.tap.weight) << c.src << "/" << c.p << "/" << c.out << " at " << c.i;
    }
}

TEST(Scale, Blend) {
    struct Case {
        uint32_t a, b, w, expected;
    };
    const Case cases[] = {
        {0xFF000000, 0xFFFFFFFF, 0, 0xFF000000},   {0xFF000000, 0xFFFFFFFF, 256, 0xFFFFFFFF},
        {0xFF000000, 0xFFFFFFFF, 128, 0xFF7F7F7F}, {0xFFAA5500, 0xFF0000AA, 64, 0xFF7F3F2A},
        {0xFF55FFFF, 0xFF55FFFF, 77, 0xFF55FFFF},  {0x00FFFFFF, 0x00FFFFFF, 255, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blend_argb(c.a, c.b, c.w), c.expected)
            << std::hex << c.a << " " << c.b << " " << std::dec << c.w;
}

uint32_t argb(int index) {
    uint8_t i = uint8_t(index);
    uint32_t v = 0;
    indices_to_argb(&i, &v, 1);
    return v;
}

TEST(Scale, ExactDoubleIsPixelReplication) {
    const uint8_t src[2][4] = {{0, 1, 2, 3}, {15, 14, 13, 12}};
    SharpScaler s;
    s.configure(4, 2, 8, 4, 2, 2);
    std::vector<uint32_t> out(32, 0);
    s.draw(&src[0][0], nullptr, out.data(), 8 * sizeof(uint32_t));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[size_t(y * 8 + x)], argb(src[y / 2][x / 2])) << x << "," << y;
    ASSERT_EQ(s.spans().size(), 1u);
    const Span& r = s.spans()[0];
    EXPECT_TRUE(r.y0 == 0 && r.y1 == 4 && r.x0 == 0 && r.x1 == 8);
}

// Every output pixel is the blend of its row taps of the blends of its column taps.
TEST(Scale, OutputFollowsTaps) {
    const int sizes[][2] = {{1280, 903}, {1001, 900}, {600, 400}, {5400, 3000}};
    std::vector<uint8_t> page(size_t(W) * H);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = uint8_t((i * 7 + i / W) % 16);
    for (const auto& sz : sizes) {
        Layout l = compute_layout(sz[0], sz[1]);
        std::vector<AxisTap> cols = sharp_axis(W, l.prescale_x, l.w);
        std::vector<AxisTap> rows = sharp_axis(H, l.prescale_y, l.h);
        SharpScaler s;
        s.configure(W, H, l.w, l.h, l.prescale_x, l.prescale_y);
        std::vector<uint32_t> out(size_t(l.w) * l.h);
        s.draw(page.data(), nullptr, out.data(), size_t(l.w) * 4);
        auto h = [&](int row, int x) {
            AxisTap c = cols[size_t(x)];
            const uint8_t* p = &page[size_t(row) * W];
            return blend_argb(argb(p[c.src]), argb(p[c.src + (c.weight ? 1 : 0)]),
                              uint32_t(c.weight));
        };
        int wrong = 0;
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) {
                AxisTap r = rows[size_t(y)];
                uint32_t want = r.weight
                                    ? blend_argb(h(r.src, x), h(r.src + 1, x), uint32_t(r.weight))
                                    : h(r.src, x);
                if (out[size_t(y) * l.w + size_t(x)] != want && wrong++ < 3)
                    ADD_FAILURE() << sz[0] << "x" << sz[1] << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << sz[0] << "x" << sz[1];
    }
}

// The page used as the last picture shown: every colour, no two neighbours alike.
std::vector<uint8_t> pattern_page() {
    std::vector<uint8_t> page(size_t(W) * H);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = uint8_t((i * 7 + i / W) % 16);
    return page;
}

// A redraw of what changed between two pages over the picture of the first gives what a full
// redraw of the second gives; it writes only inside its spans, and they hold every pixel that
// changed. The spans' area is returned.
long expect_partial_matches_full(int win_w, int win_h, const std::vector<uint8_t>& was,
                                 const std::vector<uint8_t>& now, const RowChange* changed) {
    Layout l = compute_layout(win_w, win_h);
    const int pad = 3, stride = l.w + pad;
    const uint32_t sentinel = 0x12345678;
    SharpScaler s;
    s.configure(W, H, l.w, l.h, l.prescale_x, l.prescale_y);
    std::vector<uint32_t> old_full(size_t(stride) * l.h, sentinel);
    s.draw(was.data(), nullptr, old_full.data(), size_t(stride) * 4);

    std::vector<uint32_t> over_old = old_full, over_sentinel(old_full.size(), sentinel);
    s.draw(now.data(), changed, over_old.data(), size_t(stride) * 4);
    s.draw(now.data(), changed, over_sentinel.data(), size_t(stride) * 4);
    std::vector<bool> in_span(old_full.size(), false);
    long area = 0;
    for (const Span& r : s.spans()) {
        area += long(r.y1 - r.y0) * (r.x1 - r.x0);
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                in_span[size_t(y) * stride + size_t(x)] = true;
    }

    std::vector<uint32_t> new_full(size_t(stride) * l.h, sentinel);
    s.draw(now.data(), nullptr, new_full.data(), size_t(stride) * 4);
    int wrong = 0;
    for (size_t i = 0; i < old_full.size(); ++i) {
        bool written = over_sentinel[i] != sentinel;
        bool ok = over_old[i] == new_full[i] && (!written || over_sentinel[i] == new_full[i]) &&
                  (in_span[i] || (!written && old_full[i] == new_full[i]));
        if (!ok && wrong++ < 3)
            ADD_FAILURE() << win_w << "x" << win_h << " at " << i % size_t(stride) << ","
                          << i / size_t(stride);
    }
    EXPECT_EQ(wrong, 0) << win_w << "x" << win_h;
    return area;
}

TEST(Scale, PartialRedrawMatchesFull) {
    struct Change {
        int row, lo, hi; // source columns [lo, hi) of the row change
    };
    struct Case {
        int win_w, win_h;
        std::vector<Change> changes;
        int max_area; // output pixels the spans may cover
    };
    const Case cases[] = {
        {1280, 903, {{100, 300, 305}}, 11 * 4},
        {1280, 903, {{100, 0, W}}, 1280 * 4},
        {1280, 903, {{0, 0, 1}, {349, 639, 640}}, 2 * 3 * 4},
        {1280, 903, {{349, 0, W}}, 1280 * 4}, // the last row, which a full redraw leaves cached
        {1001, 900, {{7, 10, 20}, {8, 15, 30}, {9, 600, 640}, {200, 320, 321}}, 1001 * 12},
        {600, 400, {{41, 100, 101}, {42, 0, 3}}, 600 * 6},
        {5400, 3000, {{175, 319, 321}}, 30 * 20},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> was = pattern_page();
        std::vector<uint8_t> page = was;
        RowChange changed[H] = {};
        for (const Change& ch : c.changes) {
            changed[ch.row] = {ch.lo, ch.hi, 0, {}, {}};
            for (int x = ch.lo; x < ch.hi; ++x)
                page[size_t(ch.row) * W + size_t(x)] ^= 15;
        }
        EXPECT_LE(expect_partial_matches_full(c.win_w, c.win_h, was, page, changed), c.max_area)
            << c.win_w << "x" << c.win_h;
    }
}

// Short changes far apart in the same rows, as velocity lines across a ring of bodies make:
// the redraw from changed_rows covers their parts of the rows, not the rows from the first change
// to the last, and still gives what a full redraw gives.
TEST(Scale, RunsRedrawOnlyTheirParts) {
    const std::vector<uint8_t> was = pattern_page();
    std::vector<uint8_t> now = was;
    auto flip = [&](int row, int col) { now[size_t(row) * W + size_t(col)] ^= 9; };
    for (int y = 40; y < 60; ++y) { // two lines, 400 columns apart
        flip(y, 100 + y % 5);
        flip(y, 500 - y % 3);
    }
    for (int k = 0; k < 20; ++k) // more changes than one row has runs
        flip(200, 5 + 31 * k);
    flip(201, 0); // beside the last: blends with it where rows mix
    flip(201, 639);
    RowChange changed[H];
    ASSERT_TRUE(changed_rows(now.data(), was.data(), H, W, changed));
    for (int y : {40, 59}) // each line's part of its rows
        ASSERT_EQ(changed[y].n, 2) << y;
    ASSERT_EQ(changed[200].n, kRowRuns);
    for (const auto& sz : {std::pair{1280, 903}, {1001, 900}, {1920, 1080}, {600, 400}}) {
        const long runs = expect_partial_matches_full(sz.first, sz.second, was, now, changed);
        RowChange whole[H]; // the same rows from their first change to their last
        for (int y = 0; y < H; ++y)
            whole[y] = {changed[y].lo, changed[y].hi, 0, {}, {}};
        const long rows = expect_partial_matches_full(sz.first, sz.second, was, now, whole);
        EXPECT_LT(runs * 4, rows) << sz.first << "x" << sz.second;
    }
}

// What the backends redraw: per row, the columns from the first to the last changed byte.
TEST(ChangedRows, FirstToLastDifferingByte) {
    struct Case {
        std::vector<std::pair<int, int>> edits; // (row, column) set to 1
        std::vector<std::pair<int, int>> rows;  // the expected [lo, hi) of each of 3 rows
    };
    const Case cases[] = {
        {{}, {{0, 0}, {0, 0}, {0, 0}}},
        {{{1, 0}}, {{0, 0}, {0, 1}, {0, 0}}},
        {{{0, 7}}, {{7, 8}, {0, 0}, {0, 0}}},
        {{{2, 2}, {2, 5}}, {{0, 0}, {0, 0}, {2, 6}}},
        {{{0, 0}, {0, 7}, {1, 3}}, {{0, 8}, {3, 4}, {0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> was(3 * 8, 0), now = was;
        for (auto [r, col] : c.edits)
            now[size_t(r) * 8 + size_t(col)] = 1;
        // The same answer whether every byte is compared, or only the first and the last of
        // the rows whose other bytes are known to be equal.
        uint8_t edges[3];
        for (int r = 0; r < 3; ++r) {
            edges[r] = 1;
            for (auto [er, col] : c.edits)
                if (er == r && col > 0 && col < 7) edges[r] = 0;
        }
        for (const uint8_t* e :
             {static_cast<const uint8_t*>(nullptr), static_cast<const uint8_t*>(edges)}) {
            gx::RowChange out[3];
            bool any = gx::changed_rows(now.data(), was.data(), 3, 8, out, e);
            EXPECT_EQ(any, !c.edits.empty()) << c.edits.size() << " edits";
            for (int r = 0; r < 3; ++r) {
                EXPECT_EQ(out[r].lo, c.rows[size_t(r)].first)
                    << "row " << r << ", " << c.edits.size() << " edits, edges " << !!e;
                EXPECT_EQ(out[r].hi, c.rows[size_t(r)].second)
                    << "row " << r << ", " << c.edits.size() << " edits, edges " << !!e;
            }
        }
    }
}

// The runs inside a row's change: parted by two equal words (16 bytes) or more, found word by
// word, at most kRowRuns with the last taking in the rest; one run is told as none (n = 0).
TEST(ChangedRows, RunsOfChanges) {
    struct Case {
        std::vector<int> cols;                 // columns of a 200-byte row that differ
        std::vector<std::pair<int, int>> runs; // expected
    };
    std::vector<int> nine;
    for (int k = 0; k < 9; ++k)
        nine.push_back(24 * k);
    const Case cases[] = {
        {{3}, {}},
        {{3, 20}, {}}, // one equal word between: one run
        {{3, 40}, {{3, 8}, {40, 41}}},
        {{17, 19, 70, 130, 199}, {{17, 24}, {64, 72}, {128, 136}, {192, 200}}},
        {nine,
         {{0, 8}, {24, 32}, {48, 56}, {72, 80}, {96, 104}, {120, 128}, {144, 152}, {168, 193}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> was(200, 4), now = was;
        for (int x : c.cols)
            now[size_t(x)] = 5;
        RowChange out[1];
        ASSERT_TRUE(changed_rows(now.data(), was.data(), 1, 200, out));
        EXPECT_EQ(out[0].lo, c.cols.front());
        EXPECT_EQ(out[0].hi, c.cols.back() + 1);
        ASSERT_EQ(out[0].n, int(c.runs.size())) << c.cols.size() << " changes";
        for (int i = 0; i < out[0].n; ++i) {
            EXPECT_EQ(out[0].run_lo[i], c.runs[size_t(i)].first) << i;
            EXPECT_EQ(out[0].run_hi[i], c.runs[size_t(i)].second) << i;
        }
    }
}

} // namespace
