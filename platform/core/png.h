// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Palette images as PNG files, for the scripted backend's shots, the window's screenshots and
// the icons: one writer, so a screenshot and a test's shot of the same page are the same bytes.
#pragma once
#include <cstdint>
#include <cstdio>

namespace gx {

// Writes w x h palette indices (0..15, row after row) through the 16-colour palette as an
// indexed PNG to f, which stays open. transparent >= 0 makes that index fully transparent.
// False when libpng reports a failure (the file may then hold part of an image).
bool write_png(std::FILE* f, const uint8_t* indices, int w, int h, int transparent = -1);

} // namespace gx
