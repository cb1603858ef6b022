// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What a backend provides to the shared core. Exactly one backend is linked into a program.
#pragma once
#include <cstddef>
#include <cstdint>

namespace gx::backend {

// Input and presentation: runs at every kbhit, getch and mouse-driver call.
void poll();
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
// Before the program lists its folder: bring in what other programs changed there where the
// backend keeps its own copy of the folder (the browser's tabs share one stored folder).
void refresh_files();
// The largest file the program may read whole: what its memory can still hold (a file's text and
// what is read from it), where that is smaller than a desktop's; SIZE_MAX for no bound.
size_t read_bound();

} // namespace gx::backend
