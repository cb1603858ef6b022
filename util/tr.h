// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The one lookup for every text a user reads. The Romanian text is the message id; tr() gives
// its translation in the language chosen at start-up, or the id itself when there is none.
// xgettext collects the ids from calls of tr() and marks of N_() (a text kept in a table and
// translated where it is shown).
#pragma once

namespace gx {

// Until a catalog is loaded, every text is its own Romanian id.
inline const char* tr(const char* msgid) { return msgid; }

} // namespace gx

#define N_(s) s
