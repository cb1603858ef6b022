// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Key codes as the PC keyboard buffer hands them to getch: a plain key is one code; an extended
// key is EXTENDED (0) followed by its scan code. The program, the backends' key translation, the
// tools and the tests all name keys from this table.
#pragma once

namespace keys {

// Plain codes: one code in the buffer.
constexpr int EXTENDED = 0;  // first code of an extended key; its scan code follows
constexpr int CTRL_A = 1;    // Ctrl+A .. Ctrl+Z give 1 .. 26
constexpr int BACKSPACE = 8; // deletes left of the cursor in an edit field
constexpr int TAB = 9;       // next control in a dialog
constexpr int ENTER = 13;    // presses the focused button
constexpr int ESC = 27;      // leaves a dialog, and the main loop
constexpr int SPACE = 32;    // printable characters are their ASCII codes, 32 .. 126

// The PC keyboard buffer holds 15 keys; a key pressed while it is full is lost.
constexpr int BUFFER_KEYS = 15;

// Scan codes: the second code after EXTENDED.
constexpr int SHIFT_TAB = 15; // previous control in a dialog
constexpr int F1 = 59;        // F1 .. F10 give 59 .. 68
constexpr int F10 = 68;       // F11 goes to the window (full screen), never here
constexpr int HOME = 71;      // no command
constexpr int UP = 72;        // pans the view; up one row in a list
constexpr int PGUP = 73;      // faster simulation; up one page in a list
constexpr int LEFT = 75;      // pans the view; cursor left in an edit field
constexpr int RIGHT = 77;     // pans the view; cursor right in an edit field
constexpr int END = 79;       // no command
constexpr int DOWN = 80;      // pans the view; down one row in a list
constexpr int PGDN = 81;      // slower simulation; down one page in a list
constexpr int INS = 82;       // no command
constexpr int DEL = 83;       // deletes under the cursor in an edit field

// Tools and tests hold a key in one int: a plain code as itself, an extended key as minus its
// scan code (the scan codes above are all nonzero).
constexpr int extended(int scan) {
    return -scan;
}

// The names scripts and people give the keys that have no printable character.
struct Name {
    const char* name;
    int key; // in one int, as above
};
inline constexpr Name kNames[] = {
    {"Esc", ESC},
    {"Enter", ENTER},
    {"Tab", TAB},
    {"ShiftTab", extended(SHIFT_TAB)},
    {"Backspace", BACKSPACE},
    {"Space", SPACE},
    {"Up", extended(UP)},
    {"Down", extended(DOWN)},
    {"Left", extended(LEFT)},
    {"Right", extended(RIGHT)},
    {"PgUp", extended(PGUP)},
    {"PgDn", extended(PGDN)},
    {"Home", extended(HOME)},
    {"End", extended(END)},
    {"Del", extended(DEL)},
};

} // namespace keys
