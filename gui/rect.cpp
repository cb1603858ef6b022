// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/rect.h"

#include <ostream>

#include "platform/graphics.h"
#include "worldfile/worldfile.h"

CRect::CRect() : p1(0, 0), p2(0, 0) {}

CRect::CRect(CPunct a, CPunct b) : p1(a), p2(b) {}

void CRect::Deseneaza(int fill, int frame, int width, int raised) {
    // Sums such as x1 + i are formed in floating point and truncated afterwards.
    const float x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    setfillstyle(SOLID_FILL, fill);
    bar(gx_coord(x1), gx_coord(y1), gx_coord(x2), gx_coord(y2));
    setcolor(frame);
    rectangle(gx_coord(x1), gx_coord(y1), gx_coord(x2), gx_coord(y2));

    setcolor(raised ? WHITE : DARKGRAY);
    for (int i = 0; i < width; i++)
        line(gx_coord(x1 + i), gx_coord(y1 + i), gx_coord(x2 - i), gx_coord(y1 + i));
    for (int i = 0; i < width; i++)
        line(gx_coord(x1 + i), gx_coord(y1 + i), gx_coord(x1 + i), gx_coord(y2 - i));

    setcolor(raised ? DARKGRAY : WHITE);
    for (int i = 0; i < width; i++)
        line(gx_coord(x1 + i), gx_coord(y2 - i), gx_coord(x2 - i), gx_coord(y2 - i));
    for (int i = 0; i < width; i++)
        line(gx_coord(x2 - i), gx_coord(y1 + i), gx_coord(x2 - i), gx_coord(y2 - i));
}

int CRect::Inside(CPunct p) {
    return p.x >= p1.x && p.x <= p2.x && p.y >= p1.y && p.y <= p2.y ? 1 : 0;
}

// No world file holds a rectangle; the corners take the world-file point format all the same.
std::ostream& CRect::Salveaza(std::ostream& out) {
    ::Salveaza(out, p1);
    return ::Salveaza(out, p2);
}
