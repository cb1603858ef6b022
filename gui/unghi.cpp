// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/unghi.h"

#include <cmath>

#include "mouse/mouse.h"
#include "platform/dos.h"
#include "platform/graphics.h"

namespace {
// Midpoint of the two corners, in the same absolute coordinates as rect.
CPunct Centru(const CRect& r) {
    return CPunct((r.p1.x + r.p2.x) * 0.5f, (r.p1.y + r.p2.y) * 0.5f);
}
} // namespace

// The base constructor has already placed rect, so center can be computed from it here.
CUnghi::CUnghi(const char* text, int focusable, CPunct size, CPunct d, CFereastra* parent, int id)
    : CFereastra(text, focusable, size, parent, id), dir(d), center(Centru(rect)) {}

CUnghi::CUnghi(const char* text, int focusable, CRect r, CPunct d, CFereastra* parent, int id)
    : CFereastra(text, focusable, r, parent, id), dir(d), center(Centru(rect)) {}

void CUnghi::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                             intptr_t a5) {
    switch (msg) {
    case MSG_DRAW: {
        // The tip is tested before the mouse is hidden, so leaving early cannot leave the cursor
        // hidden.
        const CPunct tip(center.x + dir.x, center.y + dir.y);
        // A needle that would leave the box is not drawn; the old image stays.
        if (!rect.Inside(tip)) break;
        AscundeMouse();
        rect.Deseneaza(iHasFocus ? WHITE : LIGHTGRAY, BLACK, iMouseInside + 1, Apasat() ? 0 : 1);
        setcolor(iHasFocus ? BLACK : DARKGRAY);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        outtextxy(gx_coord(rect.p1.x + 5), gx_coord(rect.p1.y + 5), szText);
        setcolor(BLUE);
        line(gx_coord(center.x), gx_coord(center.y), gx_coord(tip.x), gx_coord(tip.y));
        ArataMouse();
        delay(30);
        break;
    }
    case MSG_MOUSE: {
        if (iFocusable != 1) break;
        const CMouseStare* cur = MsgPtr<CMouseStare>(a1);
        // iMouseInside is still the value from the previous message: a first press on an
        // unfocused picker only takes the focus.
        if (iMouseInside && cur->iStanga && iHasFocus) {
            // With the centre at (100, 80) and the pointer at (130, 60), dir becomes (30, -20), up
            // and to the right. The parent is notified before the needle is redrawn.
            dir = CPunct(cur->iX - center.x, cur->iY - center.y);
            Notifica();
        }
        // The base updates iMouseInside, takes the focus on a press, and redraws while the button
        // is held inside, which shows the new needle.
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        delay(20);
        break;
    }
    case MSG_GET_ANGLE: {
        // Radians from -pi to pi, growing clockwise on screen because y points down: dir (0, 10)
        // gives about 1.57. A needle shorter than 0.1 pixel on both axes counts as angle 0.
        float a = 0;
        if (!(std::fabs(dir.x) < 0.1f && std::fabs(dir.y) < 0.1f)) a = std::atan2(dir.y, dir.x);
        *MsgPtr<float>(a1) = a;
        break;
    }
    case MSG_SET_DIRECTION:
        // Unlike a drag, this does not notify the parent.
        dir = *MsgPtr<CPunct>(a1);
        ProceseazaMesaj(MSG_DRAW, 0);
        break;
    default:
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
}
