// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The window side of the SDL backend that needs no SDL: key translation, the scaled layout of
// the page in the window, and the pointer mapping back to page pixels. Pure functions, so the
// tests run them in every build.
#pragma once

namespace gx {

// Scan codes as the USB HID usage table numbers them (SDL's scan codes are the same numbers;
// the SDL backend checks that at compile time).
enum HidKey {
    HID_A = 4,
    HID_Z = 29,
    HID_ENTER = 40,
    HID_ESCAPE = 41,
    HID_BACKSPACE = 42,
    HID_TAB = 43,
    HID_F1 = 58,
    HID_F9 = 66,
    HID_F10 = 67,
    HID_F11 = 68,
    HID_F12 = 69,
    HID_INSERT = 73,
    HID_HOME = 74,
    HID_PAGEUP = 75,
    HID_DELETE = 76,
    HID_END = 77,
    HID_PAGEDOWN = 78,
    HID_RIGHT = 79,
    HID_LEFT = 80,
    HID_DOWN = 81,
    HID_UP = 82,
    HID_KP_ENTER = 88,
    HID_KP_1 = 89,
    HID_KP_0 = 98,
    HID_KP_PERIOD = 99,
};

enum KeyMods { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4, MOD_NUMLOCK = 8 };

struct KeyResult {
    int count = 0; // codes for the keyboard buffer: 1 plain, 2 extended (0 then scan)
    int codes[2] = {0, 0};
    bool toggle_fullscreen = false; // F11: for the window, never for the program
    bool screenshot = false;        // F12: likewise
    bool record = false;            // F9: likewise (recording on or off)
};

// A key press as the PC keyboard would have coded it. Printable characters are not handled
// here: they come from text input (translate_text).
KeyResult translate_key(int hid_scancode, int mods);

// Text input (UTF-8) to character codes: printable ASCII only, the rest has no glyph.
// Writes at most max codes, returns how many.
int translate_text(const char* utf8, int* out, int max);

// Where the page goes in a window of out_w x out_h pixels: the aspect-correct rectangle,
// centred (letterboxed), and the integer factors of the nearest-neighbour pre-scale that the
// final linear scaling then shrinks from.
struct Layout {
    int x, y, w, h;
    int prescale_x, prescale_y;
};
Layout compute_layout(int out_w, int out_h);

// The page is shown 640 wide by 350 / 0.775 tall, the pixel shape of the aspect pair.
constexpr int DEFAULT_WINDOW_W = 1280;
constexpr int DEFAULT_WINDOW_H = 903;
constexpr int MIN_WINDOW_W = 640;
constexpr int MIN_WINDOW_H = 452;

struct WindowSize {
    int w, h;
};
// The starting window for a usable display area of avail_w x avail_h pixels: the default size
// when it fits, else the largest aspect-correct size that fits, never below the minimum.
WindowSize fit_window(int avail_w, int avail_h);

struct PagePoint {
    int x, y;
};
// A window position to page pixels: subtract the origin, divide by the scale, clamp to the
// page (a pointer beyond an edge counts as on that edge).
PagePoint map_pointer(int wx, int wy, const Layout& l);

// The driver's position from a window's pointer events, for any backend with a window (SDL,
// the browser): feed it every motion, leave and enter, and give the driver what it returns.
//   - Before the first pointer event the pointer is at the page centre (0, 0 is an edge, where
//     the view would pan at once).
//   - Inside the window a motion maps as map_pointer does: the letterbox counts as the nearest
//     edge, so the page's edge pixels, where the view pans, are reached.
//   - Once the pointer has left the window (a leave event, or a motion beyond the window's
//     edges, as while a button is held), the position is the last one inside, moved one pixel
//     inward from any page edge it was on: the view stops panning and the drawn pointer stays
//     where the pointer left. The next motion inside takes over again.
//   - Confined (full screen, the pointer grabbed), the pointer cannot leave: a motion beyond the
//     edges counts as on them, and pushing against a screen edge pans, as on a PC screen.
class PointerTracker {
  public:
    PagePoint position() const { return pos_; }
    bool inside() const { return inside_; }
    // A motion to (wx, wy) in a window of win_w x win_h pixels showing layout l.
    PagePoint moved(int wx, int wy, int win_w, int win_h, const Layout& l, bool confined);
    PagePoint left(bool confined);
    void entered() { inside_ = true; }
    // The program placed the pointer (mouse function 4).
    void placed(PagePoint p) { pos_ = p; }

  private:
    PagePoint pos_{320, 175};
    bool inside_ = false;
};

} // namespace gx
