// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/fereastra.h"

#include <cstring>

#include "gui/kernel.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"

// Gives every widget its shared behaviour: placing the rectangle, keeping the caption, and turning
// kernel messages into drawing, hover, press and focus changes. Both constructors settle rect
// first and finish in Init. Mouse, focus and text messages update the state and then send MSG_DRAW
// back through the virtual ProceseazaMesaj, so a derived widget's own drawing runs. Focus requests
// go to the kernel and notifications to the parent, each skipped when its pointer is null.
int16_t resmaxx;
int16_t resmaxy;

// Deviation: text-cut-to-39
void CopiazaText(char* dst, const char* src) {
    // dst needs room for TEXT_MAX characters plus the terminator, and must not overlap src because
    // memcpy does the copying.
    size_t n = std::strlen(src);
    if (n > TEXT_MAX) n = TEXT_MAX;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

CFereastra::CFereastra(const char* text, int focusable, CPunct size, CFereastra* parent, int id)
    : iMouseInside(0), szText{}, pParent(nullptr) {
    resmaxx = static_cast<int16_t>(getmaxx());
    resmaxy = static_cast<int16_t>(getmaxy());
    // sx and sy are sums of opposite edges, so halving them gives the centre; the screen starts at
    // 0, so its largest coordinate already is that sum. Parent edges 100 and 300 give cx 200, and
    // a width of 80 then spans 160 to 240.
    int sx = resmaxx, sy = resmaxy;
    if (parent) {
        sx = gx_coord(parent->rect.p1.x + parent->rect.p2.x);
        sy = gx_coord(parent->rect.p1.y + parent->rect.p2.y);
    }
    const int cx = sx / 2, cy = sy / 2;
    rect.p1 = CPunct(cx - size.x / 2, cy - size.y / 2);
    rect.p2 = CPunct(cx + size.x / 2, cy + size.y / 2);
    Init(text, focusable, parent, id);
}

CFereastra::CFereastra(const char* text, int focusable, CRect r, CFereastra* parent, int id)
    : rect(r), iMouseInside(0), szText{}, pParent(nullptr) {
    // Both corners shift equally, so the size is kept: 10 to 60 in a parent at 100 becomes 110 to
    // 160.
    if (parent) {
        rect.p1 = CPunct(rect.p1.x + parent->rect.p1.x, rect.p1.y + parent->rect.p1.y);
        rect.p2 = CPunct(rect.p2.x + parent->rect.p1.x, rect.p2.y + parent->rect.p1.y);
    }
    Init(text, focusable, parent, id);
}

// Called from the constructors, where virtual dispatch stops at this class, so an override in a
// derived class does not run then. iHasFocus is left for CKernel::Adauga to set.
void CFereastra::Init(const char* text, int focusable, CFereastra* parent, int id) {
    iID = static_cast<int16_t>(id);
    pParent = parent;
    iMouseInside = 0;
    iFocusable = static_cast<int16_t>(focusable);
    CopiazaText(szText, text);
}

void CFereastra::AscundeMouse() {
    if (pKernel && pKernel->pMouse) pKernel->pMouse->hide();
}

void CFereastra::ArataMouse() {
    if (pKernel && pKernel->pMouse) pKernel->pMouse->show();
}

bool CFereastra::Apasat() {
    return pKernel && pKernel->pMouse && pKernel->pMouse->cCurent.iStanga && iMouseInside;
}

float CFereastra::Offset(intptr_t a) {
    return a ? *MsgPtr<int16_t>(a) : 0;
}

void CFereastra::Notifica() {
    if (pParent) pParent->ProceseazaMesaj(MSG_NOTIFY, MsgArg(&iID));
}

void CFereastra::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                 intptr_t a5) {
    switch (msg) {
    case MSG_ERASE:
        AscundeMouse();
        rect.Deseneaza(BLACK, BLACK, 0, 1);
        ArataMouse();
        break;
    case MSG_DRAW: {
        const float off = Offset(a1);
        AscundeMouse();
        rect.Deseneaza(LIGHTGRAY, BLACK, 1, 1);
        CRect bar(CPunct(rect.p1.x + 3, rect.p1.y + 3), CPunct(rect.p2.x - 3, rect.p1.y + 19));
        bar.Deseneaza(iFocusable && iHasFocus ? RED : BLUE, BLACK, 1, 1);
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        setcolor(YELLOW);
        // The offset is subtracted: 1 moves the caption a pixel up and left, -1 a pixel down and
        // right.
        outtextxy(gx_coord((bar.p1.x + bar.p2.x) / 2 - off),
                  gx_coord((bar.p1.y + bar.p2.y) / 2 - off), szText);
        ArataMouse();
        break;
    }
    case MSG_MOUSE: {
        if (iFocusable != 1) break;
        const CMouseStare* cur = MsgPtr<CMouseStare>(a1);
        const CMouseStare* prev = MsgPtr<CMouseStare>(a2);
        // Stored before any redraw, because drawing reads it through Apasat.
        iMouseInside = static_cast<int16_t>(rect.Inside(CPunct(cur->iX, cur->iY)));
        int16_t off = 0;
        bool redraw = false;
        // Entering lifts the caption, leaving puts it back.
        if (rect.Inside(CPunct(prev->iX, prev->iY)) != iMouseInside) {
            off = iMouseInside;
            redraw = true;
        }
        if (cur->iStanga && iMouseInside) {
            off = -1;
            redraw = true;
        }
        // The flag 0 suppresses the drawing in MSG_FOCUS_GAINED, so a press draws this control
        // once, at the end.
        if (iMouseInside && cur->iStanga != prev->iStanga) {
            if (cur->iStanga) {
                // Taken without a redraw: the pressed look follows at once.
                if (!iHasFocus && pKernel) pKernel->VreauSaAmFocus(this, 0);
                off = -1;
            }
            redraw = true;
        }
        if (!iMouseInside && !cur->iStanga && prev->iStanga && iHasFocus) redraw = true;
        if (redraw) ProceseazaMesaj(MSG_DRAW, MsgArg(&off));
        break;
    }
    case MSG_FOCUS_GAINED:
        iHasFocus = 1;
        // A null argument means draw; only a pointer to 0 suppresses it.
        if (!a1 || *MsgPtr<int16_t>(a1) != 0) ProceseazaMesaj(MSG_DRAW, 0);
        break;
    case MSG_FOCUS_LOST:
        iHasFocus = 0;
        ProceseazaMesaj(MSG_DRAW, 0);
        break;
    case MSG_SET_TEXT:
        CopiazaText(szText, MsgPtr<const char>(a1));
        ProceseazaMesaj(MSG_DRAW, 0);
        break;
    case MSG_GET_TEXT:
        // No size is passed, so the caller's buffer must hold TEXT_BUFFER bytes.
        std::memcpy(MsgPtr<char>(a1), szText, std::strlen(szText) + 1);
        break;
    default:
        CControl::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
}
