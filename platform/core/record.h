// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// F9's recording, shared by the backends with a window: the shown page (the driver's arrow
// composited, as F12 takes it) into gravix-NNNN.gif through giflib, frames at least 1/30 s
// apart, only the changed rectangle of each; and the program's table into gravix-NNNN.csv.
//
// The files always end complete: each frame is written in one piece after the last complete
// one, with the GIF's trailer after it, and a write that fails is cut back to the last complete
// frame or row. A failure (disk full, the directory gone) ends the recording and is reported
// on standard error and in the title; the program goes on.
#pragma once
#include <cstdint>
#include <string>

#include "platform/record.h"

namespace gx::rec {

// F9: starts a recording in the working directory, or ends the one running.
void toggle(uint64_t now_ms);
// Where recordings go instead ("dir/", the slash included); the browser keeps them apart.
void set_folder(const std::string& dir);
bool active();
// setvisualpage: the frame is complete once the program pauses (sample with at_pause).
void frame_shown(uint64_t now_ms);
// Where the program pauses (at_pause) or polls: records the shown page when a frame is due.
// A shown frame is taken at its pause, once its pointer is drawn; a screen that changes without
// frames (a dialog) at a poll.
void sample(uint64_t now_ms, bool at_pause);
// The program closes its screen: the recording ends.
void stop(uint64_t now_ms);
// "Gravix", "Gravix - recording", or the last failure; changes with each of them.
const std::string& title();
uint64_t title_generation();
// The program's table (record::set_table); kept apart from the recorder, which a browser build
// made without giflib does not have.
record::Table table();
// The last recording's number (0: none yet), for tests.
int last_number();

} // namespace gx::rec
