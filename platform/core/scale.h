// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The window's "sharp" scaling done on the CPU, for presenting straight into the window's own
// pixels: the result of an integer nearest-neighbour pre-scale followed by a linear scale to
// the final size, computed in one pass. Along each axis an output pixel is a copy of one
// source pixel, except where two pre-scaled cells meet, where the two neighbours blend.
// Pure code, so the tests run it in every build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gx {

// One output pixel of an axis: source pixel src, mixed with src + 1 by weight / 256.
struct AxisTap {
    int src;
    int weight; // 0..255; 0 is a plain copy
};
// The taps of an axis of src_len pixels pre-scaled by prescale, then linearly scaled to
// out_len, sampling at pixel centres as a GPU does, clamped at the ends.
std::vector<AxisTap> sharp_axis(int src_len, int prescale, int out_len);

// a mixed with b, b weighing w / 256 (w in 0..256), each colour channel apart; opaque.
inline uint32_t blend_argb(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t g = (((a & 0xFF00u) * (256 - w) + (b & 0xFF00u) * w) >> 8) & 0xFF00u;
    return 0xFF000000u | rb | g;
}

// Source columns [lo, hi) of one row that changed; nothing changed when lo >= hi. Where n > 0,
// only the n runs [run_lo[i], run_hi[i]) inside it, in order, hold changes: a row of a few
// short changes far apart (velocity lines across a ring) is redrawn in those parts only.
constexpr int kRowRuns = 8;
struct RowChange {
    int lo, hi;
    int n;
    int run_lo[kRowRuns], run_hi[kRowRuns];
};
// What changed between two pictures of rows x cols bytes: per row, the columns from the first to
// the last differing byte, and the runs of changes in it that at least kRunGap equal bytes part
// (at most kRowRuns; the last takes in the rest). True when anything did. Where edges_only is
// given, a row y with edges_only[y] set can differ only in its first and last byte, and only
// those are compared.
constexpr int kRunGap = 16;
bool changed_rows(const uint8_t* now, const uint8_t* was, int rows, int cols, RowChange* out,
                  const uint8_t* edges_only = nullptr);

// Output pixels written: rows [y0, y1) by columns [x0, x1).
struct Span {
    int y0, y1, x0, x1;
};

class SharpScaler {
  public:
    // A source of src_w x src_h palette indices to out_w x out_h, with the layout's factors.
    void configure(int src_w, int src_h, int out_w, int out_h, int prescale_x, int prescale_y);
    // Writes the output pixels that depend on a changed source pixel (all of them when changed
    // is null, else one RowChange per source row) to dst, 0xAARRGGBB, rows pitch bytes apart.
    // spans() then holds what was written.
    void draw(const uint8_t* src, const RowChange* changed, uint32_t* dst, size_t pitch);
    const std::vector<Span>& spans() const { return spans_; }
    int out_w() const { return ow_; }
    int out_h() const { return oh_; }

  private:
    const uint32_t* scaled_row(const uint8_t* src, int row, int x0, int x1);

    int sw_ = 0, sh_ = 0, ow_ = 0, oh_ = 0;
    std::vector<AxisTap> cols_, rows_;
    // The columns as runs: copies of one source pixel, then maybe one blend with the next.
    struct Run {
        int src, copies, weight;
    };
    std::vector<Run> runs_;
    // Per source column s: the output columns that depend on s or on a later column start at
    // first_[s]; those that depend on s or an earlier one end before end_[s].
    std::vector<int> first_, end_;
    std::vector<uint32_t> argb_;  // one source row through the palette
    std::vector<uint32_t> cache_; // two source rows scaled to the output width
    // Per cached row, the output column ranges already scaled.
    struct Slot {
        int row = -1, n = 0;
        int x0[2 * kRowRuns], x1[2 * kRowRuns];
    } slot_[2];
    std::vector<Span> spans_;
    std::vector<int> open_, next_open_; // spans that the last row drawn extended
};

} // namespace gx
