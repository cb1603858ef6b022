// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The main loop's question to the display, asked at the start of every frame. A frame that the
// display will not show still counts, advances the clock and runs its physics; only its page is
// left undrawn. The scripted backend shows every frame, so tests see every page.
#pragma once

namespace frames {

// True when the frame about to start would be seen on the display; false when a later frame
// replaces it first. The frame's pause follows, and the backend may merge it with the pauses of
// the frames around it (each frame keeps its timing on average).
bool will_show();

} // namespace frames
