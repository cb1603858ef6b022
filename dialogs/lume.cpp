// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The dialogs' way to the world files.
#include <cstring>

#include "dialogs/comun.h"
#include "worldfile/worldfile.h"

namespace dialog {

// Deviation: failed-save-stays-open
bool SalveazaLumea(const char* sNume, CAplicatie& a) {
    // The name field takes any character, Enter included; no such name is a file the user
    // could find again.
    for (const char* p = sNume; *p; p++)
        if (static_cast<unsigned char>(*p) < 32 || *p == 127) return false;
    return SalveazaLume(sNume, a);
}

bool DeschideLumea(const char* sNume, CAplicatie& a) {
    return DeschideLume(sNume, a);
}

} // namespace dialog
