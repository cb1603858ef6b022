// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's icon, drawn by the rasteriser in the 16 colours: a sun disc with an orbit and a
// planet. The window sets it at start and the build writes it as the desktop's icon files, so
// both are the same picture.
#pragma once
#include <cstdint>
#include <vector>

namespace gx {

constexpr int ICON_TRANSPARENT = 0; // black is the background, shown transparent
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256}; // the hicolor theme's

// size x size palette indices (size 1..350), row after row. The pages and every drawing
// setting are as they were before the call.
std::vector<uint8_t> icon_image(int size);

} // namespace gx
