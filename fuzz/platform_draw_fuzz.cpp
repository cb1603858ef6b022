// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Random sequences of drawing calls with extreme arguments: nothing may write outside a page,
// read uninitialised memory or be undefined, whatever the arguments.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mousedrv.h"
#include "platform/scripted.h"

namespace {

// Turns the fuzzer's bytes into at most 64 drawing, page, text and mouse calls on a 640 by 350 VGA
// screen. Input is a cursor over the data: one byte picks the call, then its arguments draw
// further bytes. Settings such as the active page or write mode can carry over into later steps of
// the same run, so the order of calls is under test as well as their arguments. No result is
// compared with anything.
struct Input {
    const uint8_t* p;
    size_t n;
    uint8_t byte() {
        // Past the end the data reads as zeros, so a call begun on the last byte still gets all
        // its arguments; coord() then gives INT_MIN, the table's first entry.
        if (!n) return 0;
        --n;
        return *p++;
    }
    uint32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return v;
    }
    // Mostly the values that break rasterisers: the edges, just beyond, the integer extremes.
    int coord() {
        static const int special[] = {INT_MIN, INT_MAX, -32769, -32768, 32767, 32768, -1,  0,
                                      1,       639,     640,    349,    350,   320,   175, 65535};
        uint8_t k = byte();
        // Half of the byte values pick from the table: 25 & 15 is 9, which gives 639.
        if (k < 128) return special[k & 15];
        // Takes four bytes but keeps the low two: 1, 2, 3, 4 make 0x01020304, cut to 0x0304, or
        // 772.
        if (k < 192) return int(int16_t(word()));
        // On or near the screen: -64 to 701 in steps of 3.
        if (k < 224) return int(byte()) * 3 - 64;
        if (k < 240) {
            double d;
            // Any bit pattern can come up, NaN and the infinities included, so gx_coord's
            // conversion is exercised too.
            uint64_t bits = uint64_t(word()) << 32 | word();
            std::memcpy(&d, &bits, sizeof d);
            return gx_coord(d);
        }
        return int(word());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    script::reset();
    int d = VGA, m = VGAMED;
    initgraph(&d, &m, "Grafica");
    Input in{data, size};
    int pts[2 * 24];
    char text[48];
    for (int op = 0; op < 64 && in.n; ++op) {
        switch (in.byte() % 20) {
        case 0:
            setcolor(in.coord());
            break;
        case 1:
            setfillstyle(in.coord(), in.coord());
            break;
        case 2:
            setwritemode(in.coord());
            break;
        case 3:
            settextjustify(in.coord(), in.coord());
            break;
        case 4:
            settextstyle(in.coord(), in.coord(), in.byte() % 12);
            break;
        case 5:
            setactivepage(in.coord());
            break;
        case 6:
            setvisualpage(in.coord());
            break;
        case 7:
            line(in.coord(), in.coord(), in.coord(), in.coord());
            break;
        case 8:
            rectangle(in.coord(), in.coord(), in.coord(), in.coord());
            break;
        case 9:
            bar(in.coord(), in.coord(), in.coord(), in.coord());
            break;
        case 10:
            fillellipse(in.coord(), in.coord(), in.coord(), in.coord());
            break;
        case 11:
        case 12: {
            int n = in.byte() % 25;
            for (int i = 0; i < 2 * n && i < 48; ++i)
                pts[i] = in.coord();
            // Entries past the first 2 * n are unset or left from an earlier step, so the count
            // may only err downwards; with n = 0 it can reach -2.
            int claimed = n - int(in.byte() % 3); // never more points than there are
            // The step's parity, not the opcode, chooses between filled and outlined.
            if (op % 2)
                fillpoly(claimed, pts);
            else
                drawpoly(claimed, pts);
            break;
        }
        case 13:
            putpixel(in.coord(), in.coord(), in.coord());
            break;
        case 14: {
            size_t n = in.byte() % sizeof text;
            for (size_t i = 0; i + 1 < n; ++i)
                text[i] = char(in.byte());
            // For n = 5 four characters are filled and text[4] ends them; n = 0 still needs a
            // terminator, at text[0].
            text[n ? n - 1 : 0] = 0;
            outtextxy(in.coord(), in.coord(), text);
            (void)textwidth(text);
            break;
        }
        case 15:
            clearviewport();
            break;
        case 16:
            (void)getpixel(in.coord(), in.coord());
            break;
        case 17: {
            REGPACK r{};
            r.r_ax = uint16_t(in.byte() % 6);
            r.r_cx = uint16_t(in.coord());
            r.r_dx = uint16_t(in.coord());
            intr(0x33, &r);
            break;
        }
        case 18:
            script::set_pointer(in.coord(), in.coord());
            break;
        case 19: {
            // Static because 224000 bytes are a lot for the stack.
            static uint8_t shown[350][640];
            script::shown_image(shown);
            break;
        }
        }
    }
    return 0;
}
