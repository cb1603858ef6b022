// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// A name as a message shows it: in single quotes, every control character written as the shell
// writes it ($'\n', $'\033'), as ls and coreutils quote names, so that a name holding a newline
// or an escape sequence stays on one line and never reaches the terminal raw.
#pragma once
#include <string>

// Deviation: names-quoted-in-messages
// "a.gvx" gives 'a.gvx'; "a\nb" gives 'a'$'\n''b'; "it's" gives 'it'\''s'.
std::string CiteazaNume(const std::string& nume);
