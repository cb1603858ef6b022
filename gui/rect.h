// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// A screen rectangle held as two float corners, with the toolkit's bevelled drawing.
#pragma once
#include <iosfwd>

#include "sim/punct.h"

class CRect {
  public:
    CPunct p1; // top-left in every use
    CPunct p2; // bottom-right in every use

    CRect();
    CRect(CPunct a, CPunct b);
    CRect(const CRect& o) = default;
    CRect& operator=(const CRect& o) = default;

    // Filled bar, outline, then `width` bevel lines: light from the top-left when raised,
    // from the bottom-right when not.
    void Deseneaza(int fill, int frame, int width, int raised);
    // Both bounds inclusive, compared as floats.
    int Inside(CPunct p);
    // Both corners, each as a world-file point line (worldfile/worldfile.h).
    std::ostream& Salveaza(std::ostream& out);
};
