// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Internal state of the platform layer shared by every backend: the two pages, the drawing
// settings, the keyboard buffer, the mouse driver's state. Not for the program's own code.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/keys.h"

namespace gx {

constexpr int W = 640;
constexpr int H = 350;
constexpr int KEYBOARD_SLOTS = keys::BUFFER_KEYS;

struct Keystroke {
    uint8_t code; // character code, 0 for an extended key
    uint8_t scan; // scan code of an extended key
};

struct Core {
    uint8_t page[2][H][W];
    uint64_t generation[2]; // bumped by every drawing call, so a backend can tell a page changed
    // Per page and row: 0 while the row holds nothing but what columns 0 and W - 1 may hold (a
    // border) since the page was last cleared whole, so a clear and a compare can skip the
    // rest. Any write elsewhere in the row sets it; setting it is always safe.
    uint8_t drawn[2][H];
    int active = 0, visual = 0;
    int color = 15, fill_pattern = 1, fill_color = 15, write_mode = 0;
    int hjust = 0, vjust = 2, text_size = 1;
    int result = 0;
    bool graphics_open = false;

    Keystroke keys[KEYBOARD_SLOTS];
    int key_head = 0, key_count = 0;
    int pending_scan = -1; // second half of an extended key already started by getch
    bool closed = false;   // the window was closed: Esc forever

    int mouse_x = 0, mouse_y = 0;
    int buttons = 0;       // the buttons down now: bit 0 left, 1 right, 2 middle
    int latched = 0;       // went down before the current read: reported by all of it
    int pending = 0;       // went down during the current read: latched when it ends
    bool reading = false;  // the program's last call into the platform was a function-3 read
    int read_calls = 0;    // function-3 calls in the current read
    int cursor_level = -1; // 0 is visible; reset puts it one below
    uint64_t cursor_generation = 0;

    uint32_t rand_next = 1;
};

// Told of every text outtextxy draws: its cell box on the page (clipped or not), the colour, the
// page and the text. Null unless a test or tool watches (platform/scripted.h, on_text).
using TextHook = void (*)(int left, int top, int width, int height, int color, int page,
                          const char* text);
extern TextHook text_hook;

Core& core_instance();
// The drawing calls reach the state at every pixel: inline, one guarded load.
inline Core& core() {
    static Core& c = core_instance();
    return c;
}
void core_reset(); // the state of a fresh process

// Keyboard buffer. Both return false when the buffer is full and the key is dropped.
bool push_key(int code);
bool push_extended(int scan);
int codes_waiting();
void flush_keys();
void close_window();
// Why the backend could not open the window, for grapherrormsg(grNotDetected).
void set_graph_error(const char* why);

// The pointing device, as every backend (SDL, scripted, browser) feeds it. Call these for each
// change, in the order the changes happened; several changes between two calls of the program
// are fine, nothing is lost.
//   set_pointer: the position in page pixels, clamped to the page.
//   set_buttons: the buttons down now (bit 0 left, 1 right, 2 middle). A button that goes down
//   is latched, so a press and release between two reads of the program still reads as one
//   click (see end_mouse_read). Ignored once the window is closed: a closed window holds no
//   button down.
void set_pointer(int x, int y);
void set_buttons(int mask);
bool cursor_visible();
// Whether either page was drawn on since `seen` was last brought up to date here: a backend
// keeps one and asks at each poll, to count drawing as activity.
bool pages_drawn_since(uint64_t seen[2]);

// The driver's read of the buttons. The program reads the mouse with runs of function-3 calls
// (its state record takes four: position, then buttons), so one run is one read: every call of
// it reports a latched press, and a press that arrives in the middle of a run is reported from
// the next one, so a position-only call cannot swallow it. The run ends at the program's next other
// call into the platform (kbhit, getch, delay, another mouse function), which calls end_mouse_read
// first; a test feeding input between the program's calls ends it too (script::set_buttons).
// A run of exactly two calls (a position read, x then y: the drawn pointer, a click's place)
// reports a latched press without using it up.
void end_mouse_read();
int read_buttons(); // one function-3 call: the buttons to report

// The driver's arrow: its size, and its pixels (-1 transparent, else a palette index).
constexpr int ARROW_W = 11;
constexpr int ARROW_H = 18;
int arrow_pixel(int ax, int ay);

// The visual page as the user sees it, the driver's arrow composited when visible.
void compose_shown(uint8_t out[H][W]);
// Palette indices to 0xAARRGGBB through the palette (opaque).
void indices_to_argb(const uint8_t* src, uint32_t* dst, size_t count);

// Deviation: coordinates-clamped
// Clamp to the 16-bit range the library's coordinates have.
inline int clamp16(long long v) {
    return v < -32768 ? -32768 : v > 32767 ? 32767 : int(v);
}

} // namespace gx
