// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The window keys' files in the working directory, gravix-0001 to gravix-9999: F12's screenshots
// and F9's recordings take the first number free.
#pragma once
#include <functional>
#include <string>

namespace gx {

// Tries claim(n) for n = 1, 2, ... 9999 while it fails with errno EEXIST (the name is taken).
// True once a claim succeeds; false with errno set when one fails otherwise, or with EEXIST
// when every number is taken.
bool claim_first_free(const std::function<bool(int n)>& claim);

// "gravix-NNNN.ext".
std::string numbered_name(int n, const char* ext);

// Why no file could be written, for standard error: every name taken, or the system's reason.
std::string numbered_failure(int err, const char* ext);

} // namespace gx
