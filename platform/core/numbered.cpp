// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/numbered.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gx {

// Builds numbered file names and looks for the lowest number that can be claimed, stopping early
// at a failure other than a taken name.
bool claim_first_free(const std::function<bool(int n)>& claim) {
    for (int n = 1; n <= 9999; ++n) {
        // Cleared so that a claim failing without setting errno ends the search instead of passing
        // for an earlier EEXIST.
        errno = 0;
        if (claim(n)) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

std::string numbered_name(int n, const char* ext) {
    char name[32];
    std::snprintf(name, sizeof name, "gravix-%04d.%s", n, ext);
    return name;
}

std::string numbered_failure(int err, const char* ext) {
    if (err == EEXIST)
        return numbered_name(1, ext) + " to " + numbered_name(9999, ext) + " all exist";
    return std::strerror(err);
}

} // namespace gx
