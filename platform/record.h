// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Recording (the window key F9): the program gives the rows of the recording's table. The
// platform records the shown page as an animation and asks the program, at every frame it
// records, for that frame's row of gravix-NNNN.csv (docs/recording.md).
#pragma once
#include <string>

namespace record {

// Appends one line to `out`, newline included: with `header` the column names followed by the
// first row, else a row; the world as it is now, which is what the recorded frame shows.
using Table = void (*)(std::string& out, bool header);
// The program's table; null: the recording has an animation only.
void set_table(Table t);

} // namespace record
