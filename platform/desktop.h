// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What the desktop asks of the program's window. The entry point sets it from the command line
// before initgraph opens the window; the scripted backend has no window and ignores it.
#pragma once

namespace desktop {

struct Window {
    int w = 0, h = 0; // the starting size in pixels; 0 x 0: fitted to the display
    bool fullscreen = false;
};
void set_window(const Window& w);
const Window& window();

} // namespace desktop
