// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The browser's key events to PC key codes: the same codes as the SDL window gives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/webkeys.h"

namespace {

using namespace gx;

// Runs table-driven checks on two lookups. The first test feeds a physical key code, the browser's
// key value and modifier bits through translate_dom_key, then compares the codes produced and the
// fullscreen flag. The second checks hid_of_dom_code alone, which sees no layout or modifiers.
// Rows share no state, so they can be added or reordered freely.
TEST(WebKeys, Translation) {
    struct Case {
        const char* code;
        // What the key gives under the current layout and lock state. It can decide the result
        // when code is the same: Numpad8 yields '8' or the arrow's 0, 72.
        const char* key;
        int mods;
        // Expected codes in reading order. An extended key takes two entries, 0 and then its scan
        // code, so Shift+Tab is {0, 15}; empty means the program receives nothing.
        std::vector<int> codes;
        bool fullscreen;
    };
    const Case cases[] = {
        {"KeyA", "a", 0, {'a'}, false},
        {"KeyA", "A", MOD_SHIFT, {'A'}, false},
        {"KeyS", "s", MOD_CTRL, {19}, false},            // Ctrl+letter 1..26
        {"KeyQ", "@", MOD_CTRL | MOD_ALT, {'@'}, false}, // AltGr symbols are text
        {"KeyC", "c", MOD_META, {}, false},              // the system's shortcuts
        {"KeyR", "r", MOD_CTRL | MOD_META, {}, false},
        {"Digit1", "+", MOD_SHIFT, {'+'}, false}, // the layout's character, not the key's
        {"Space", " ", 0, {' '}, false},
        {"Period", ".", 0, {'.'}, false},
        {"Escape", "Escape", 0, {27}, false},
        {"Enter", "Enter", 0, {13}, false},
        {"NumpadEnter", "Enter", 0, {13}, false},
        {"Backspace", "Backspace", 0, {8}, false},
        {"Tab", "Tab", 0, {9}, false},
        {"Tab", "Tab", MOD_SHIFT, {0, 15}, false},
        {"ArrowUp", "ArrowUp", 0, {0, 72}, false},
        {"ArrowDown", "ArrowDown", 0, {0, 80}, false},
        {"ArrowLeft", "ArrowLeft", 0, {0, 75}, false},
        {"ArrowRight", "ArrowRight", 0, {0, 77}, false},
        {"PageUp", "PageUp", 0, {0, 73}, false},
        {"PageDown", "PageDown", 0, {0, 81}, false},
        {"Home", "Home", 0, {0, 71}, false},
        {"End", "End", 0, {0, 79}, false},
        {"Insert", "Insert", 0, {0, 82}, false},
        {"Delete", "Delete", 0, {0, 83}, false},
        {"F1", "F1", 0, {0, 59}, false},
        {"F10", "F10", 0, {0, 68}, false},
        {"F11", "F11", 0, {}, true},               // the window's
        {"F12", "F12", 0, {}, false},              // the browser's
        {"Numpad8", "8", 0, {'8'}, false},         // Num Lock on: the digit
        {"Numpad8", "ArrowUp", 0, {0, 72}, false}, // off: the arrow
        {"Numpad5", "Clear", 0, {}, false},
        {"NumpadDecimal", "Delete", 0, {0, 83}, false},
        {"NumpadDecimal", ".", 0, {'.'}, false},
        {"KeyE", "\xC4\x83", 0, {}, false}, // no glyph beyond ASCII
        {"Quote", "Dead", 0, {}, false},
        {"ShiftLeft", "Shift", MOD_SHIFT, {}, false},
        {nullptr, nullptr, 0, {}, false},
    };
    for (const Case& c : cases) {
        KeyResult r = translate_dom_key(c.code, c.key, c.mods);
        // Only the first r.count entries are compared, so a wrong length fails as well as a wrong
        // value, and a count of 0 matches an empty list.
        EXPECT_EQ(std::vector<int>(r.codes, r.codes + r.count), c.codes)
            << (c.code ? c.code : "null") << " " << (c.key ? c.key : "null") << " mods " << c.mods;
        EXPECT_EQ(r.toggle_fullscreen, c.fullscreen) << (c.code ? c.code : "null");
    }
}

// Names must match whole and in case: "Keya", "KeyAB" and "F1x" begin like known keys yet give 0,
// as do the out-of-range "F0" and "F13".
TEST(WebKeys, Codes) {
    struct Case {
        const char* code;
        int hid;
    };
    // HID usages place keypad 0 after 9, so Numpad0 needs its own row beside Numpad1.
    const Case cases[] = {
        {"KeyA", HID_A},
        {"KeyZ", HID_Z},
        {"Numpad1", HID_KP_1},
        {"Numpad0", HID_KP_0},
        {"F11", HID_F11},
        {"F13", 0},
        {"F0", 0},
        {"Keya", 0},
        {"KeyAB", 0},
        {"ArrowUp", HID_UP},
        {"", 0},
        {"F1x", 0},
    };
    // The code is also streamed as the failure label, so rows here must not hold null.
    for (const Case& c : cases)
        EXPECT_EQ(hid_of_dom_code(c.code), c.hid) << c.code;
}

} // namespace
