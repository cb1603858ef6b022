// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/scale.h"

#include <algorithm>
#include <cstring>

#include "platform/core/core.h"

namespace gx {

// Scales a palette image to 32-bit pixels as if each source pixel were first repeated prescale
// times and then filtered linearly, so only the seams between pixels are blended. configure must
// come before draw: it works out which source pixels and weight each output column and row uses.
// changed_rows compares two images into column ranges per row; draw turns such ranges into output
// columns, takes horizontally scaled rows from scaled_row's two-slot cache, blends them vertically
// and gathers the rectangles it wrote in spans_.
std::vector<AxisTap> sharp_axis(int src_len, int prescale, int out_len) {
    std::vector<AxisTap> taps(size_t(std::max(out_len, 0)), AxisTap{0, 0});
    if (src_len <= 0 || out_len <= 0) return taps;
    const long long p = std::max(prescale, 1), big = (long long)src_len * p, out = out_len;
    for (long long i = 0; i < out; ++i) {
        // The output pixel's centre in pre-scaled pixels, minus half a pixel, times 2 * out:
        // the linear filter mixes pre-scaled pixels k and k + 1 by the fraction.
        long long num = (2 * i + 1) * big - out, k = 0, rem = 0;
        // Before the first pixel's centre num is negative, so k and rem stay 0 and the edge pixel
        // is used unmixed.
        if (num > 0) {
            k = num / (2 * out);
            rem = num % (2 * out);
        }
        // The last pre-scaled pixel has no right neighbour. s1 becomes src_len here, but rem 0
        // gives weight 0, so no tap reads past the source.
        if (k >= big - 1) {
            k = big - 1;
            rem = 0;
        }
        // Neighbours within one source pixel need no mixing. For 2 pixels pre-scaled by 2 onto 6
        // outputs, output 2 has num 14, k 1 and rem 2: pixels 0 and 1 mixed at weight 43.
        int s0 = int(k / p), s1 = int((k + 1) / p);
        int w = s0 == s1 ? 0 : int((rem * 256 + out) / (2 * out));
        // A fraction rounding up to 256 is the next pixel alone, which keeps stored weights in
        // 0..255.
        taps[size_t(i)] = w >= 256 ? AxisTap{s1, 0} : AxisTap{s0, w};
    }
    return taps;
}

// Rebuilds every table for the new sizes and empties the row cache. An output side of 0 is allowed
// and leaves draw nothing to write.
void SharpScaler::configure(int src_w, int src_h, int out_w, int out_h, int prescale_x,
                            int prescale_y) {
    sw_ = std::max(src_w, 1);
    sh_ = std::max(src_h, 1);
    ow_ = std::max(out_w, 0);
    oh_ = std::max(out_h, 0);
    cols_ = sharp_axis(sw_, prescale_x, ow_);
    rows_ = sharp_axis(sh_, prescale_y, oh_);
    runs_.clear();
    for (const AxisTap& t : cols_) {
        // A run is plain copies of one source pixel, then at most one blend with the next; the
        // blend closes it. Taps 0, 0, 0 at 43, 0 at 213, 1, 1 become the runs (0, 2, 43), (0, 0,
        // 213) and (1, 2, 0).
        if (!runs_.empty() && runs_.back().src == t.src && !runs_.back().weight) {
            if (t.weight)
                runs_.back().weight = t.weight;
            else
                ++runs_.back().copies;
        } else {
            runs_.push_back(t.weight ? Run{t.src, 0, t.weight} : Run{t.src, 1, 0});
        }
    }
    // Output column x reads source columns src .. src + (weight ? 1 : 0), both non-decreasing.
    first_.assign(size_t(sw_), ow_);
    end_.assign(size_t(sw_), 0);
    // Columns first_[s] up to but not including end_[s] read source column s; the range is empty
    // when shrinking skips s. Because the taps are ordered, x never has to go back.
    for (int s = 0, x = 0; s < sw_; ++s) {
        while (x < ow_ && cols_[size_t(x)].src + (cols_[size_t(x)].weight ? 1 : 0) < s)
            ++x;
        first_[size_t(s)] = x;
    }
    for (int s = 0, x = 0; s < sw_; ++s) {
        while (x < ow_ && cols_[size_t(x)].src <= s)
            ++x;
        end_[size_t(s)] = x;
    }
    argb_.assign(size_t(sw_), 0);
    cache_.assign(2 * size_t(ow_), 0);
    slot_[0] = slot_[1] = Slot();
}

// Only columns x0 up to x1 of the result are sure to be valid; the others may be left from another
// row.
const uint32_t* SharpScaler::scaled_row(const uint8_t* src, int row, int x0, int x1) {
    // Rows are asked for in order, row and row + 1 at most at once: two slots suffice.
    Slot& slot = slot_[row & 1];
    uint32_t* out = &cache_[size_t(row & 1) * size_t(ow_)];
    if (slot.row != row) {
        slot.row = row;
        slot.n = 0;
    }
    // A hit needs one earlier range that covers the request whole; two that cover it together do
    // not count.
    for (int i = 0; i < slot.n; ++i)
        if (slot.x0[i] <= x0 && slot.x1[i] >= x1) return out;
    if (slot.n == 2 * kRowRuns) slot.n = 0; // forgotten, not wrong: scaled again when asked
    slot.x0[slot.n] = x0;
    slot.x1[slot.n++] = x1;
    const uint8_t* row_in = src + size_t(row) * size_t(sw_);
    uint32_t* in = argb_.data();
    // The full width goes run by run, without looking up a tap for each column.
    if (x0 == 0 && x1 == ow_) {
        indices_to_argb(row_in, in, size_t(sw_));
        uint32_t* o = out;
        for (const Run& r : runs_) {
            const uint32_t v = in[r.src];
            for (int i = 0; i < r.copies; ++i)
                *o++ = v;
            if (r.weight) *o++ = blend_argb(v, in[r.src + 1], uint32_t(r.weight));
        }
        return out;
    }
    // The last column may blend with src + 1, hence the 2; the source width bounds it.
    const int s0 = cols_[size_t(x0)].src, s1 = std::min(cols_[size_t(x1 - 1)].src + 2, sw_);
    indices_to_argb(row_in + s0, in + s0, size_t(s1 - s0));
    for (int x = x0; x < x1; ++x) {
        const AxisTap t = cols_[size_t(x)];
        out[x] = t.weight ? blend_argb(in[t.src], in[t.src + 1], uint32_t(t.weight)) : in[t.src];
    }
    return out;
}

namespace {
// The source column ranges of a row's change, clamped to [0, w); how many.
int runs_of(const RowChange& c, int w, int* lo, int* hi) {
    if (c.lo >= c.hi) return 0;
    int n = 0;
    // With n 0 the whole lo..hi is the single range.
    for (int i = 0, k = c.n > 0 ? std::min(c.n, kRowRuns) : 1; i < k; ++i) {
        const int a = std::max(c.n > 0 ? c.run_lo[i] : c.lo, 0);
        const int b = std::min(c.n > 0 ? c.run_hi[i] : c.hi, w);
        if (a < b) {
            lo[n] = a;
            hi[n++] = b;
        }
    }
    return n;
}
} // namespace

// A null changed redraws everything. Otherwise dst must still hold the previous output, since
// pixels outside the changed ranges are not written. pitch counts bytes.
void SharpScaler::draw(const uint8_t* src, const RowChange* changed, uint32_t* dst, size_t pitch) {
    spans_.clear();
    open_.clear();
    slot_[0] = slot_[1] = Slot(); // the source is new
    for (int y = 0; y < oh_; ++y) {
        const AxisTap t = rows_[size_t(y)];
        // The source column ranges this output row depends on, as output column ranges.
        int lo[2 * kRowRuns], hi[2 * kRowRuns], n = 0;
        if (changed) {
            int alo[kRowRuns], ahi[kRowRuns], blo[kRowRuns], bhi[kRowRuns];
            const int na = runs_of(changed[t.src], sw_, alo, ahi);
            const int nb = t.weight ? runs_of(changed[t.src + 1], sw_, blo, bhi) : 0;
            for (int i = 0, j = 0; i < na || j < nb;) // both in order: merged in order
                if (j >= nb || (i < na && alo[i] <= blo[j])) {
                    lo[n] = alo[i];
                    hi[n++] = ahi[i++];
                } else {
                    lo[n] = blo[j];
                    hi[n++] = bhi[j++];
                }
        } else {
            lo[0] = 0;
            hi[0] = sw_;
            n = 1;
        }
        int x0s[2 * kRowRuns], x1s[2 * kRowRuns], m = 0;
        for (int i = 0; i < n; ++i) {
            const int x0 = first_[size_t(lo[i])], x1 = end_[size_t(hi[i] - 1)];
            if (x0 >= x1) continue; // columns no output pixel samples
            // Starts are in order, so comparing with the last range is enough. Blended seams make
            // neighbours overlap: 0..4 and 2..6 become 0..6.
            if (m > 0 && x0 <= x1s[m - 1]) {
                x1s[m - 1] = std::max(x1s[m - 1], x1);
            } else {
                x0s[m] = x0;
                x1s[m++] = x1;
            }
        }
        uint32_t* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + pitch * y);
        next_open_.clear();
        for (int i = 0; i < m; ++i) {
            const int x0 = x0s[i], x1 = x1s[i];
            const uint32_t* a = scaled_row(src, t.src, x0, x1);
            if (!t.weight) {
                std::memcpy(line + x0, a + x0, size_t(x1 - x0) * sizeof(uint32_t));
            } else {
                // Adjacent rows differ in their low bit and use different slots, so a stays valid
                // while b is made.
                const uint32_t* b = scaled_row(src, t.src + 1, x0, x1);
                for (int x = x0; x < x1; ++x)
                    line[x] = a[x] == b[x] ? a[x] : blend_argb(a[x], b[x], uint32_t(t.weight));
            }
            // A range whose columns overlap a rectangle that reached the row above extends it.
            int at = -1;
            // A rectangle already extended by an earlier range of this row has y1 past y, so a
            // second range below it opens its own.
            for (int k : open_) {
                const Span& r = spans_[size_t(k)];
                if (r.y1 == y && x0 < r.x1 && x1 > r.x0) {
                    at = k;
                    break;
                }
            }
            if (at < 0) {
                at = int(spans_.size());
                spans_.push_back({y, y + 1, x0, x1});
            } else {
                // Widening may take in columns that were not written, or overlap another
                // rectangle: the spans cover the written pixels but are not exact.
                Span& r = spans_[size_t(at)];
                r.y1 = y + 1;
                r.x0 = std::min(r.x0, x0);
                r.x1 = std::max(r.x1, x1);
            }
            next_open_.push_back(at);
        }
        open_.swap(next_open_);
    }
}

namespace {
// Copied with memcpy because p need not be aligned for a 64-bit read.
uint64_t word(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
} // namespace

// Fills an entry for each row and tells whether any differs. Ranges exclude their end, and n 0
// means lo..hi is undivided. A row flagged in edges_only is judged by its first and last pixel
// alone.
bool changed_rows(const uint8_t* now, const uint8_t* was, int rows, int cols, RowChange* out,
                  const uint8_t* edges_only) {
    bool any = false;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* a = now + size_t(y) * size_t(cols);
        const uint8_t* b = was + size_t(y) * size_t(cols);
        RowChange& c = out[y];
        c.lo = c.hi = c.n = 0;
        if (edges_only && edges_only[y] && cols > 0) {
            const bool first = a[0] != b[0], last = a[cols - 1] != b[cols - 1];
            if (first || last) {
                c.lo = first ? 0 : cols - 1;
                c.hi = last ? cols : 1;
                if (first && last && cols > 2) {
                    c.n = 2;
                    c.run_lo[0] = 0;
                    c.run_hi[0] = 1;
                    c.run_lo[1] = cols - 1;
                    c.run_hi[1] = cols;
                }
                any = true;
            }
            continue;
        }
        if (std::memcmp(a, b, size_t(cols)) == 0) continue;
        // Eight bytes at a time up to the word holding the first and the last difference.
        int lo = 0, hi = cols;
        while (lo + 8 <= cols && word(a + lo) == word(b + lo))
            lo += 8;
        // The memcmp above found a difference, so this scan and the backward one stop inside the
        // row without a bounds check.
        while (a[lo] == b[lo])
            ++lo;
        while (hi - 8 >= lo && word(a + hi - 8) == word(b + hi - 8))
            hi -= 8;
        while (a[hi - 1] == b[hi - 1])
            --hi;
        c.lo = lo;
        c.hi = hi;
        any = true;
        // The runs between, by whole words: two equal words (16 bytes) part two runs.
        int run = lo, end = std::min((lo & ~7) + 8, hi), equal = 0;
        for (int x = (lo & ~7) + 8; x < hi; x += 8) {
            // A last piece shorter than eight bytes is compared by its own length, so nothing past
            // the row is read.
            const bool d = x + 8 <= cols ? word(a + x) != word(b + x)
                                         : std::memcmp(a + x, b + x, size_t(cols - x)) != 0;
            if (!d) {
                ++equal;
                continue;
            }
            // One place is kept for the final run; once the others are full, later differences all
            // fall into it, gaps included.
            if (8 * equal >= kRunGap && c.n < kRowRuns - 1) {
                c.run_lo[c.n] = run;
                c.run_hi[c.n++] = end;
                run = x;
            }
            equal = 0;
            end = std::min(x + 8, hi);
        }
        if (c.n > 0) {
            c.run_lo[c.n] = run;
            c.run_hi[c.n++] = hi;
        }
    }
    return any;
}

} // namespace gx
