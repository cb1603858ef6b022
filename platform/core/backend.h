// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What a backend provides to the shared core. Exactly one backend is linked into a program.
#pragma once
#include <cstddef>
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
// The main loop is about to compute a frame that it shows with setvisualpage and ends with a
// pause (frames::will_show). True when the display would show that frame; false when a later
// frame will replace it before the display can show it, so the program may leave its page
// undrawn. A backend that cannot tell, or that must see every page (the scripted one), says
// true. Asking also tells the backend that the next delay is the pause of a frame, which it
// may merge with the pauses of the frames around it as long as every frame keeps its timing on
// average.
bool frame_will_show();
// The program's pause.
void delay(unsigned ms);
// Calendar seconds as the program sees them.
long time_s();
// Milliseconds of a steady clock from any fixed origin (steady mode paces its frames by it).
uint64_t clock_ms();
// Bytes free for allocation.
long free_memory();
// initgraph and closegraph.
void graphics_opened();
void graphics_closed();
// A dialog runs or not, and the edit field with the keyboard: 0 none, 1 text, 2 a number
// (platform/ui.h).
void dialog(bool open);
void text_field(int kind);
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
// A modal message box with an error line (desktop::report); returns once it is closed, or at
// once when none can be shown.
void message_box(const char* title, const char* text);

} // namespace gx::backend
