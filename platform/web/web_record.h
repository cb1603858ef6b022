// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: web-recording
// The page's recording: F9 and the page's button run the desktop's recorder
// (platform/core/record.h) into a folder of the browser's memory, and the page offers the two
// files for download when it ends. Without giflib in the build these do nothing.
#pragma once

namespace gx::webrec {

void toggle();              // F9, or the page's button
void sample(bool at_pause); // where the program pauses (at_pause) or polls
void frame_shown();         // setvisualpage
void stop();                // the program closes its screen

} // namespace gx::webrec
