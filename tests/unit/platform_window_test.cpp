// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The window side of the SDL backend that needs no SDL: key table, layout, pointer mapping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/window.h"
#include "tests/unit/cazuri.h"

namespace {

using namespace gx;

// Copies only the first count entries of the result, so a key that yields nothing compares equal
// to an empty list and a failure prints the whole sequence.
std::vector<int> codes(const KeyResult& r) {
    return std::vector<int>(r.codes, r.codes + r.count);
}

// Each row checks the code sequence and the three window flags together. F9, F11 and F12 yield no
// codes, so only their flags tell them apart from a key that does nothing.
TEST(WindowKeys, Translation) {
    struct Case {
        int hid, mods;
        std::vector<int> codes;
    };
    // Keys without a character give two codes, a 0 and then the key's number: Up is 0, 72. Ctrl
    // with a letter gives its place in the alphabet, A 1 and Z 26. The last two rows are ids
    // without a translation, one of them negative, and must give an empty result.
    const Case cases[] = {
        {HID_ESCAPE, 0, {27}},
        {HID_ENTER, 0, {13}},
        {HID_KP_ENTER, 0, {13}},
        {HID_BACKSPACE, 0, {8}},
        {HID_TAB, 0, {9}},
        {HID_TAB, MOD_SHIFT, {0, 15}},
        {HID_A, MOD_CTRL, {1}},
        {HID_Z, MOD_CTRL, {26}},
        {HID_A, MOD_CTRL | MOD_ALT, {}}, // AltGr symbols come as text
        {HID_A, 0, {}},                  // printable: from text input
        {HID_UP, 0, {0, 72}},
        {HID_PAGEUP, 0, {0, 73}},
        {HID_LEFT, 0, {0, 75}},
        {HID_RIGHT, 0, {0, 77}},
        {HID_DOWN, 0, {0, 80}},
        {HID_PAGEDOWN, 0, {0, 81}},
        {HID_DELETE, 0, {0, 83}},
        {HID_HOME, 0, {0, 71}},
        {HID_END, 0, {0, 79}},
        {HID_INSERT, 0, {0, 82}},
        {HID_F1, 0, {0, 59}},
        {HID_F10, 0, {0, 68}},
        {HID_F9, 0, {}}, // recording: the window's
        {HID_UP, MOD_SHIFT, {0, 72}},
        {HID_KP_1 + 7, 0, {0, 72}}, // keypad 8 without Num Lock
        {HID_KP_PERIOD, 0, {0, 83}},
        {HID_KP_1 + 7, MOD_NUMLOCK, {}}, // with Num Lock: the digit, as text
        {HID_KP_1 + 4, 0, {}},           // keypad 5
        {HID_F11, 0, {}},
        {HID_F12, 0, {}},
        {200, 0, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases) {
        KeyResult r = translate_key(c.hid, c.mods);
        EXPECT_EQ(codes(r), c.codes) << "scan code " << c.hid << " mods " << c.mods;
        // Comparing with the id itself also proves the negative: every other row must leave the
        // flag off.
        EXPECT_EQ(r.toggle_fullscreen, c.hid == HID_F11) << c.hid;
        EXPECT_EQ(r.screenshot, c.hid == HID_F12) << c.hid;
        EXPECT_EQ(r.record, c.hid == HID_F9) << c.hid;
    }
}

// Printable ASCII passes through unchanged. The bytes of a multi-byte UTF-8 character are dropped
// whole, so the text around one survives: x, a two-byte letter, y gives just x and y. Control
// bytes and 0x7f give nothing either.
TEST(WindowKeys, TextInput) {
    // The text typed, the codes the program gets.
    const Caz<const char*, std::vector<int>> kCazuri[] = {
        {"a", {'a'}},     {"Ab1 ", {'A', 'b', '1', ' '}}, {"~", {'~'}},
        {"\xc4\x83", {}}, {"x\xc8\x99y", {'x', 'y'}},     {"\x7f\x01", {}},
        {"", {}},
    };
    Cazuri(kCazuri, [](const char* text, const std::vector<int>& codes) {
        int out[32];
        int n = translate_text(text, out, 32);
        EXPECT_EQ(std::vector<int>(out, out + n), codes);
    });
    // The third argument is the room in the output array: three characters offered to one slot
    // return 1, the number stored, not the number wanted. Null text counts as empty.
    int one[1];
    EXPECT_EQ(translate_text("abc", one, 1), 1);
    EXPECT_EQ(translate_text(nullptr, one, 1), 0);
}

// The page keeps height / width = 350 / 496, and what is left over is split into two bars. For
// 1920 x 1080 the width is 1080 * 496 / 350 = 1530.5, rounded to 1531, and the left bar is (1920 -
// 1531) / 2 = 194, rounded down. The prescale factors are the page's size over 640 and 350,
// rounded up: 1531 / 640 gives 3, 1080 / 350 gives 4. An empty window still gets a 1 x 1 page, so
// later divisions have no zero size.
TEST(WindowLayout, AspectCorrectLetterboxed) {
    struct Case {
        int ow, oh;
        Layout want;
    };
    const Case cases[] = {
        {1280, 903, {0, 0, 1280, 903, 2, 3}},    // the default window
        {640, 452, {0, 0, 640, 452, 1, 2}},      // the smallest
        {2000, 903, {360, 0, 1280, 903, 2, 3}},  // wide: bars left and right
        {1280, 1200, {0, 148, 1280, 903, 2, 3}}, // tall: bars above and below
        {1920, 1080, {194, 0, 1531, 1080, 3, 4}},
        {640, 350, {72, 0, 496, 350, 1, 1}},
        {0, 0, {0, 0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Layout l = compute_layout(c.ow, c.oh);
        EXPECT_EQ(l.x, c.want.x) << c.ow << "x" << c.oh;
        EXPECT_EQ(l.y, c.want.y) << c.ow << "x" << c.oh;
        EXPECT_EQ(l.w, c.want.w) << c.ow << "x" << c.oh;
        EXPECT_EQ(l.h, c.want.h) << c.ow << "x" << c.oh;
        EXPECT_EQ(l.prescale_x, c.want.prescale_x) << c.ow << "x" << c.oh;
        EXPECT_EQ(l.prescale_y, c.want.prescale_y) << c.ow << "x" << c.oh;
    }
}

// The starting window in the display's usable area: the default when it fits, else the largest
// aspect-correct size (height / width = 350 / 496) inside, never below the minimum.
TEST(WindowLayout, StartingWindowFitsTheUsableArea) {
    struct Case {
        int aw, ah;
        WindowSize want;
    };
    // The tighter side decides and the other follows from it. In 1366 x 745 the height limits: 745
    // * 496 / 350 = 1055.8, so 1056 wide. In 700 x 500 that would need 709, so the width limits
    // instead: 700 * 350 / 496 = 494 high.
    const Case cases[] = {
        {1920, 1080, {1280, 903}}, {1280, 903, {1280, 903}},  // the default fits
        {1366, 745, {1056, 745}},                             // a 1366 x 768 screen, title bar
        {1366, 705, {999, 705}},   {1000, 1000, {1000, 706}}, // too short; too narrow
        {1024, 600, {850, 600}},   {700, 500, {700, 494}},
        {640, 452, {640, 452}},    {600, 400, {640, 452}}, // never below the minimum
        {0, 0, {640, 452}},        {-5, 100000, {640, 452}},
    };
    for (const Case& c : cases) {
        WindowSize s = fit_window(c.aw, c.ah);
        EXPECT_EQ(s.w, c.want.w) << c.aw << "x" << c.ah;
        EXPECT_EQ(s.h, c.want.h) << c.aw << "x" << c.ah;
        // Below the minimum the window is larger than the area on purpose, as 640 x 452 for 600 x
        // 400, so containment can only be asked of areas that hold the minimum.
        if (c.aw >= MIN_WINDOW_W && c.ah >= MIN_WINDOW_H) {
            EXPECT_LE(s.w, c.aw) << c.aw << "x" << c.ah;
            EXPECT_LE(s.h, c.ah) << c.aw << "x" << c.ah;
            // Aspect-correct: the page fills the window but for a rounding pixel.
            Layout l = compute_layout(s.w, s.h);
            EXPECT_GE(l.w, s.w - 1) << c.aw << "x" << c.ah;
            EXPECT_GE(l.h, s.h - 1) << c.aw << "x" << c.ah;
        }
    }
}

// Window pixels scale down to the 640 x 350 page and round down: at 1280 x 903, y = 2 gives 2 *
// 350 / 903 = 0.78, page row 0, and y = 3 gives row 1. In the boxed layout the bar's width comes
// off first, so 1639 - 360 = 1279 maps to column 639. Points on the bars or outside clamp to the
// nearest page edge.
TEST(WindowPointer, MapsToPagePixelsAndClamps) {
    const Layout plain = compute_layout(1280, 903);
    const Layout boxed = compute_layout(2000, 903);
    struct Case {
        const Layout* l;
        int wx, wy;
        int x, y;
    };
    const Case cases[] = {
        {&plain, 0, 0, 0, 0},           {&plain, 1, 2, 0, 0},          {&plain, 2, 3, 1, 1},
        {&plain, 1279, 902, 639, 349},  {&plain, 641, 452, 320, 175},  {&plain, -50, -9, 0, 0},
        {&plain, 5000, 5000, 639, 349}, {&plain, 1280, 903, 639, 349}, {&boxed, 359, 10, 0, 3},
        {&boxed, 360, 0, 0, 0},         {&boxed, 1639, 902, 639, 349}, {&boxed, 1999, 0, 639, 0},
    };
    for (const Case& c : cases) {
        PagePoint p = map_pointer(c.wx, c.wy, *c.l);
        EXPECT_EQ(p.x, c.x) << c.wx << "," << c.wy << " in layout at " << c.l->x;
        EXPECT_EQ(p.y, c.y) << c.wx << "," << c.wy << " in layout at " << c.l->x;
    }
}

// The driver's position through motions, leaves and enters: 1280 x 903 shows the page exactly,
// 2000 x 903 letterboxes it from x = 360 to 1639.
TEST(WindowPointer, LeavingTheWindowStopsEdgePan) {
    enum Kind { MOVE, LEAVE, ENTER };
    // Only MOVE uses wx and wy; the other kinds carry zeros there.
    struct Event {
        Kind kind;
        int wx, wy;
        int x, y; // the position the driver then reports
    };
    struct Case {
        const char* what;
        int win_w, win_h;
        bool confined;
        std::vector<Event> events;
    };
    // Leaving moves a position on a page edge one pixel inward on each axis concerned: 639, 155
    // becomes 638, 155, and the corner 0, 349 becomes 1, 348. This happens once: a further motion
    // outside changes nothing, even past the opposite edge. Entering alone changes nothing either.
    // When confined, leaving has no effect and outside motions just clamp.
    const Case cases[] = {
        {"before any event: the page centre", 1280, 903, false, {}},
        {"inside, then out over the right edge",
         1280,
         903,
         false,
         {{MOVE, 1279, 400, 639, 155}, {LEAVE, 0, 0, 638, 155}}},
        {"out over a corner: in from both edges",
         1280,
         903,
         false,
         {{MOVE, 0, 902, 0, 349}, {LEAVE, 0, 0, 1, 348}}},
        {"out from the middle: where it left",
         1280,
         903,
         false,
         {{MOVE, 640, 450, 320, 174}, {LEAVE, 0, 0, 320, 174}}},
        {"a motion beyond the window (a button held) counts as leaving",
         1280,
         903,
         false,
         {{MOVE, 1279, 10, 639, 3}, {MOVE, 1500, 10, 638, 3}, {MOVE, -20, -20, 638, 3}}},
        {"the letterbox is the nearest edge, beyond the window is not",
         2000,
         903,
         false,
         {{MOVE, 100, 400, 0, 155},
          {MOVE, -1, 400, 1, 155},
          {MOVE, 1900, 0, 639, 0},
          {LEAVE, 0, 0, 638, 1}}},
        {"back in: the next motion takes over",
         1280,
         903,
         false,
         {{MOVE, 1279, 400, 639, 155},
          {LEAVE, 0, 0, 638, 155},
          {ENTER, 0, 0, 638, 155},
          {MOVE, 1279, 0, 639, 0}}},
        {"leaving before any motion keeps the centre", 1280, 903, false, {{LEAVE, 0, 0, 320, 175}}},
        {"confined: the edge stays the edge",
         1280,
         903,
         true,
         {{MOVE, 1279, 400, 639, 155}, {LEAVE, 0, 0, 639, 155}, {MOVE, 1400, -5, 639, 0}}},
    };
    for (const Case& c : cases) {
        const Layout l = compute_layout(c.win_w, c.win_h);
        // A new tracker for each case, because the result of an event depends on those before it.
        // It starts at 320, 175, half of 640 x 350.
        PointerTracker t;
        EXPECT_EQ(t.position().x, 320) << c.what;
        EXPECT_EQ(t.position().y, 175) << c.what;
        int n = 0;
        for (const Event& e : c.events) {
            // Entering is called for its effect alone; the comma then reads the position, so all
            // three kinds yield a point to check.
            PagePoint p = e.kind == MOVE    ? t.moved(e.wx, e.wy, c.win_w, c.win_h, l, c.confined)
                          : e.kind == LEAVE ? t.left(c.confined)
                                            : (t.entered(), t.position());
            EXPECT_EQ(p.x, e.x) << c.what << ", event " << n;
            EXPECT_EQ(p.y, e.y) << c.what << ", event " << n;
            // The returned point must also be the stored one, since later reads go through
            // position().
            EXPECT_EQ(t.position().x, p.x) << c.what << ", event " << n;
            n++;
        }
    }
}

} // namespace
