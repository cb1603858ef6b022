// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/png.h"

#include <png.h>

#include "platform/graphics.h"

namespace gx {

// Writes one indexed PNG through libpng, whose errors jump back to the setjmp, where both structs
// are destroyed and false is returned.
bool write_png(std::FILE* f, const uint8_t* indices, int w, int h, int transparent) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    // An indexed image with the 16-colour palette: exact colours, small files.
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; ++i) {
        // kPalette entries are 0xRRGGBB: each shift brings a channel to the low byte, which the
        // cast keeps.
        pal[i].red = png_byte(kPalette[i] >> 16);
        pal[i].green = png_byte(kPalette[i] >> 8);
        pal[i].blue = png_byte(kPalette[i]);
    }
    png_set_PLTE(png, info, pal, 16);
    png_byte alpha[16];
    if (transparent >= 0 && transparent < 16) {
        for (int i = 0; i < 16; ++i)
            alpha[i] = i == transparent ? 0 : 255;
        // The table stops at the transparent entry, as PNG takes entries beyond it for opaque;
        // index 0 needs one byte.
        png_set_tRNS(png, info, alpha, transparent + 1, nullptr);
    }
    png_write_info(png, info);
    // Rows come with one index per byte; libpng packs them to the 4 bits declared above.
    png_set_packing(png);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(indices + size_t(y) * size_t(w)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The flush brings out write errors still hidden by stdio's buffer.
    return std::fflush(f) == 0 && !std::ferror(f);
}

} // namespace gx
