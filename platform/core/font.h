// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#pragma once
#include <cstdint>

namespace gx {
constexpr int FONT_FIRST = 32;
constexpr int FONT_LAST = 126;
// Characters outside FONT_FIRST..FONT_LAST are drawn as blank cells.
extern const uint8_t kFont8x8[FONT_LAST - FONT_FIRST + 1][8];
} // namespace gx
