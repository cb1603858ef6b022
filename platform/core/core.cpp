// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Shared state, the keyboard buffer, the mouse driver and the picture the user sees.
#include "platform/core/core.h"

#include <cstring>

#include "platform/core/backend.h"
#include "platform/core/system.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/mousedrv.h"

namespace gx {

Core& core_instance() {
    static Core* c = new Core(); // never destroyed: the program may draw from static destructors
    return *c;
}

void core_reset() {
    Core& c = core();
    uint64_t g0 = c.generation[0], g1 = c.generation[1], cg = c.cursor_generation;
    c = Core();
    std::memset(c.page, 0, sizeof c.page);
    // Generations only grow, so a backend never mistakes a fresh page for one it has shown.
    c.generation[0] = g0 + 1;
    c.generation[1] = g1 + 1;
    c.cursor_generation = cg + 1;
    clear_quit_signal();
}

bool push_key(int code) {
    Core& c = core();
    if (c.key_count >= KEYBOARD_SLOTS) return false;
    c.keys[(c.key_head + c.key_count++) % KEYBOARD_SLOTS] = {uint8_t(code), 0};
    return true;
}

bool push_extended(int scan) {
    Core& c = core();
    if (c.key_count >= KEYBOARD_SLOTS) return false;
    c.keys[(c.key_head + c.key_count++) % KEYBOARD_SLOTS] = {uint8_t(keys::EXTENDED),
                                                             uint8_t(scan)};
    return true;
}

int codes_waiting() {
    const Core& c = core();
    int n = c.pending_scan >= 0 ? 1 : 0;
    for (int i = 0; i < c.key_count; ++i)
        n += c.keys[(c.key_head + i) % KEYBOARD_SLOTS].code == keys::EXTENDED ? 2 : 1;
    return n;
}

void flush_keys() {
    core().key_count = 0;
    core().pending_scan = -1;
}

void close_window() {
    Core& c = core();
    c.closed = true;
    // Deviation: close-releases-buttons
    // A closed window holds no button down, so a wait for a release (the dialogs' first and last
    // step) ends and the program reaches its Esc.
    c.buttons = c.latched = c.pending = 0;
}

void set_pointer(int x, int y) {
    Core& c = core();
    x = x < 0 ? 0 : x > W - 1 ? W - 1 : x;
    y = y < 0 ? 0 : y > H - 1 ? H - 1 : y;
    if (x != c.mouse_x || y != c.mouse_y) c.cursor_generation++;
    c.mouse_x = x;
    c.mouse_y = y;
}

void set_buttons(int mask) {
    Core& c = core();
    if (c.closed) return;
    mask &= 7;
    // Deviation: latched-clicks
    const int went_down = mask & ~c.buttons;
    if (c.reading)
        c.pending |= went_down;
    else
        c.latched |= went_down;
    c.buttons = mask;
}

namespace {
// The longest run of function-3 calls the program makes between other calls is seven (the main
// loop's press test, a state record and the pointer it draws). A run much longer than that is a
// loop waiting for a release (while the left button is down...), which a latched press must not
// hold for ever.
constexpr int kLongestRead = 16;
// A run of exactly two calls reads only the position (x then y: the pointer the program draws
// after each frame, the place of a click): it reports a latched press but does not use it up,
// so the press still reaches the next read that looks at the buttons.
constexpr int kPositionRead = 2;
} // namespace

void end_mouse_read() {
    Core& c = core();
    if (!c.reading) return;
    // The read that ends has reported what was latched; what went down during it is next.
    if (c.read_calls + 1 != kPositionRead)
        c.latched = c.pending;
    else
        c.latched |= c.pending;
    c.pending = 0;
    c.reading = false;
    c.read_calls = 0;
}

int read_buttons() {
    Core& c = core();
    if (c.reading && ++c.read_calls > kLongestRead) end_mouse_read();
    c.reading = true;
    // A press that arrived during this read is reported from the next one; a release shows at
    // once, so a wait for the release ends as soon as the button is up.
    return (c.buttons & ~c.pending) | c.latched;
}

bool pages_drawn_since(uint64_t seen[2]) {
    const Core& c = core();
    if (c.generation[0] == seen[0] && c.generation[1] == seen[1]) return false;
    seen[0] = c.generation[0];
    seen[1] = c.generation[1];
    return true;
}

bool cursor_visible() {
    return core().cursor_level == 0;
}

namespace {
// The driver's arrow, tip at the pointer position: 'o' black outline, '#' white.
const char* const kArrow[ARROW_H] = {
    "o          ", //
    "oo         ", //
    "o#o        ", //
    "o##o       ", //
    "o###o      ", //
    "o####o     ", //
    "o#####o    ", //
    "o######o   ", //
    "o#######o  ", //
    "o########o ", //
    "o#####oooo ", //
    "o##o##o    ", //
    "o#o o##o   ", //
    "oo  o##o   ", //
    "o    o##o  ", //
    "     o##o  ", //
    "      o##o ", //
    "      oooo ", //
};
} // namespace

int arrow_pixel(int ax, int ay) {
    if (ax < 0 || ax >= ARROW_W || ay < 0 || ay >= ARROW_H) return -1;
    char ch = kArrow[ay][ax];
    return ch == 'o' ? BLACK : ch == '#' ? WHITE : -1;
}

void compose_shown(uint8_t out[H][W]) {
    const Core& c = core();
    std::memcpy(out, c.page[c.visual], sizeof c.page[0]);
    if (!cursor_visible()) return;
    for (int ay = 0; ay < ARROW_H; ++ay)
        for (int ax = 0; ax < ARROW_W; ++ax) {
            int v = arrow_pixel(ax, ay), x = c.mouse_x + ax, y = c.mouse_y + ay;
            if (v >= 0 && x < W && y < H) out[y][x] = uint8_t(v);
        }
}

void indices_to_argb(const uint8_t* src, uint32_t* dst, size_t count) {
    static const struct Lut {
        uint32_t v[16];
        Lut() {
            for (int i = 0; i < 16; ++i)
                v[i] = 0xFF000000u | uint32_t(kPalette[i]);
        }
    } lut;
    for (size_t i = 0; i < count; ++i)
        dst[i] = lut.v[src[i] & 15];
}

} // namespace gx

// The keyboard front. Each call is a poll: the backend looks at its input first.
int kbhit() {
    gx::end_mouse_read();
    gx::backend::poll();
    gx::take_quit_signal();
    const gx::Core& c = gx::core();
    // Deviation: closed-window-esc
    return c.pending_scan >= 0 || c.key_count > 0 || c.closed;
}

int getch() {
    gx::end_mouse_read();
    gx::backend::poll();
    gx::take_quit_signal();
    gx::Core& c = gx::core();
    if (c.pending_scan >= 0) {
        int s = c.pending_scan;
        c.pending_scan = -1;
        return s;
    }
    if (c.key_count == 0 && !c.closed) gx::backend::wait_key();
    gx::take_quit_signal();
    if (c.key_count > 0) {
        gx::Keystroke k = c.keys[c.key_head];
        c.key_head = (c.key_head + 1) % gx::KEYBOARD_SLOTS;
        c.key_count--;
        if (k.code == keys::EXTENDED) {
            c.pending_scan = k.scan;
            return keys::EXTENDED;
        }
        return k.code;
    }
    // Deviation: closed-window-esc
    return keys::ESC; // the window is closed: Esc forever, so every loop ends its normal way
}

// Interrupt 0x33, functions 0 to 4. Other interrupts and functions do nothing.
void intr(int intno, REGPACK* r) {
    if (intno != 0x33 || !r || r->r_ax != 3) gx::end_mouse_read();
    gx::backend::poll();
    gx::take_quit_signal();
    if (intno != 0x33 || !r) return;
    gx::Core& c = gx::core();
    switch (r->r_ax) {
    case 0:
        r->r_ax = 0xFFFF;
        r->r_bx = 3;
        c.cursor_level = -1;
        c.cursor_generation++;
        break;
    case 1:
        if (c.cursor_level < 0) c.cursor_level++;
        c.cursor_generation++;
        break;
    case 2:
        // Deviation: cursor-counter-floor
        // The counter goes down without a floor, as the driver's does; keep it from wrapping.
        if (c.cursor_level > -32768) c.cursor_level--;
        c.cursor_generation++;
        break;
    case 3:
        r->r_bx = uint16_t(gx::read_buttons());
        r->r_cx = uint16_t(c.mouse_x);
        r->r_dx = uint16_t(c.mouse_y);
        break;
    case 4:
        gx::set_pointer(int16_t(r->r_cx), int16_t(r->r_dx));
        gx::backend::pointer_set_by_program(c.mouse_x, c.mouse_y);
        break;
    default:
        break;
    }
}
