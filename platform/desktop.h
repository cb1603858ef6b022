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

} // namespace desktop
