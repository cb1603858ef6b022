#include "platform/core/scale.h"

#include <algorithm>
#include <cstring>

#include "platform/core/core.h"

namespace gx {

std::vector<AxisTap> sharp_axis(int src_len, int prescale, int out_len) {
    std::vector<AxisTap> taps(size_t(std::max(out_len, 0)), AxisTap{0, 0});
    if (src_len <= 0 || out_len <= 0) return taps;
    const long long p = std::max(prescale, 1), big = (long long)src_len * p, out = out_len;
    for (long long i = 0; i < out; ++i) {
        // The output pixel's centre in pre-scaled pixels, minus half a pixel, times 2 * out:
        // the linear filter mixes pre-scaled pixels k and k + 1 by the fraction.
        long long num = (2 * i + 1) * big - out, k = 0, rem = 0;
        if (num > 0) {
            k = num / (2 * out);
            rem = num % (2 * out);
        }
        if (k >= big - 1) {
            k = big - 1;
            rem = 0;
        }
        int s0 = int(k / p), s1 = int((k + 1) / p);
        int w = s0 == s1 ? 0 : int((rem * 256 + out) / (2 * out));
        taps[size_t(i)] = w >= 256 ? AxisTap{s1, 0} : AxisTap{s0, w};
    }
    return taps;
}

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
        if (!runs_.empty() && runs_.back().src == t.src && !runs_.back().weight) {
            if (t.weight)
                runs_.back().weight = t.weight;
            else
                ++runs_.back().copies;
        } else {
            runs_.push_back(t.weight ? Run{t.src, 0, t.weight} : Run{t.src, 1, 0});
        }
    }
    argb_.assign(size_t(sw_), 0);
    cache_.assign(2 * size_t(ow_), 0);
    cached_[0] = cached_[1] = -1;
}

const uint32_t* SharpScaler::scaled_row(const uint8_t* src, int row) {
    // Rows are asked for in order, row and row + 1 at most at once: two slots suffice.
    uint32_t* out = &cache_[size_t(row & 1) * size_t(ow_)];
    if (cached_[row & 1] == row) return out;
    cached_[row & 1] = row;
    indices_to_argb(src + size_t(row) * size_t(sw_), argb_.data(), size_t(sw_));
    const uint32_t* in = argb_.data();
    uint32_t* o = out;
    for (const Run& r : runs_) {
        const uint32_t v = in[r.src];
        for (int i = 0; i < r.copies; ++i)
            *o++ = v;
        if (r.weight) *o++ = blend_argb(v, in[r.src + 1], uint32_t(r.weight));
    }
    return out;
}

void SharpScaler::draw(const uint8_t* src, const bool* changed, uint32_t* dst, size_t pitch) {
    spans_.clear();
    cached_[0] = cached_[1] = -1; // the source is new
    const size_t bytes = size_t(ow_) * sizeof(uint32_t);
    for (int y = 0; y < oh_; ++y) {
        const AxisTap t = rows_[size_t(y)];
        if (changed && !changed[t.src] && !(t.weight && changed[t.src + 1])) continue;
        uint32_t* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + pitch * y);
        const uint32_t* a = scaled_row(src, t.src);
        if (!t.weight) {
            std::memcpy(line, a, bytes);
        } else {
            const uint32_t* b = scaled_row(src, t.src + 1);
            for (int x = 0; x < ow_; ++x)
                line[x] = a[x] == b[x] ? a[x] : blend_argb(a[x], b[x], uint32_t(t.weight));
        }
        if (!spans_.empty() && spans_.back().second == y)
            spans_.back().second = y + 1;
        else
            spans_.emplace_back(y, y + 1);
    }
}

} // namespace gx
