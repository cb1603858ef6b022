// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What a backend provides to the shared core. Exactly one backend is linked into a program.
#pragma once
#include <cstdint>

namespace gx::backend {

// Input and presentation: runs at every kbhit, getch and mouse-driver call.
void poll();
// Input only, in the middle of the program's work (desktop::quit_pending): take what arrived
// (keys, the window's close) without waiting and without running a test's hooks.
void pump_input();
// getch found the buffer empty after poll(): wait until a key arrives or the window closes.
void wait_key();
// setvisualpage was called.
void frame_shown();
// The program's pause.
void delay(unsigned ms);
// Calendar seconds as the program sees them.
long time_s();
// Bytes free for allocation.
long free_memory();
// initgraph and closegraph.
void graphics_opened();
void graphics_closed();
// Mouse-driver function 4 moved the pointer.
void pointer_set_by_program(int x, int y);
// A world was saved: make the files written so far last where the file system itself keeps
// them only in memory (the browser's). False when that failed.
bool persist_files();

} // namespace gx::backend
