// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What the desktop asks of the program's window. The entry point sets it from the command line
// before initgraph opens the window; the scripted backend has no window and ignores it.
#pragma once
#include <string>

namespace desktop {

struct Window {
    int w = 0, h = 0; // the starting size in pixels; 0 x 0: fitted to the display
    bool fullscreen = false;
};
void set_window(const Window& w);
const Window& window();

// Deviation: start-up-message-box
// A failure at start-up (no window, an unusable worlds folder, a world that cannot be opened, a
// sample that could not be copied) is one line on standard error. Started without a terminal, a
// user would never see it, so with message boxes on the same line is also shown in a message
// box, which the user closes before the program goes on or exits.
void set_message_boxes(bool on);
bool message_boxes();
// "gravix: " + line on standard error, then the box when they are on.
void report(const std::string& line);

// Deviation: quit-mid-frame
// The user has asked the program to end: the window was closed, a quit signal came, or an Esc
// stands first in the keyboard buffer (the key the main loop reads next). For the long work of a
// frame to ask between its parts: it takes the window's new input (at most every 20 ms), never
// waits, and runs none of a test's hooks.
bool quit_pending();

} // namespace desktop
