// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/buton.h"

#include "gui/kernel.h"
#include "platform/graphics.h"
#include "platform/keys.h"

// Draws the push button and the text label and turns mouse and key messages into the button's
// notification. Codes that a class does not handle itself go on to CFereastra with their arguments
// unchanged. A click or Enter ends in Notifica(), and only when the button is focusable and has a
// parent.
void CButon::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                             intptr_t a5) {
    switch (msg) {
    case MSG_DRAW: {
        // The offset is subtracted from both centre coordinates, so a positive one moves the
        // caption up and left.
        const float off = Offset(a1);
        AscundeMouse();
        rect.Deseneaza(iHasFocus ? LIGHTCYAN : CYAN, BLACK, iMouseInside + 1, Apasat() ? 0 : 1);
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        setcolor(!iFocusable ? WHITE : iMouseInside ? BLACK : DARKGRAY);
        outtextxy(gx_coord((rect.p1.x + rect.p2.x) / 2 - off),
                  gx_coord((rect.p1.y + rect.p2.y) / 2 - off), szText);
        ArataMouse();
        break;
    }
    case MSG_MOUSE: {
        if (iFocusable != 1) break;
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        // Only the release counts, wherever the press began.
        const CMouseStare* cur = MsgPtr<CMouseStare>(a1);
        const CMouseStare* prev = MsgPtr<CMouseStare>(a2);
        // Compares two successive mouse states: left button down before and up now is the release,
        // so holding it does not repeat the notification.
        if (iMouseInside && prev->iStanga && !cur->iStanga && pParent) {
            // Focus is requested before the notification, whose handler may close the dialog.
            if (pKernel) pKernel->VreauSaAmFocus(this, 0);
            Notifica();
        }
        break;
    }
    case MSG_KEY:
        if (iFocusable == 1 && pParent && *MsgPtr<char>(a1) == keys::ENTER) Notifica();
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    default:
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
}

void CStatic::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                              intptr_t a5) {
    switch (msg) {
    case MSG_DRAW: {
        AscundeMouse();
        // Without a frame the outline takes the fill colour and so does not show.
        rect.Deseneaza(LIGHTGRAY, iFramed ? BLACK : LIGHTGRAY, 0, 1);
        setcolor(BLACK);
        settextjustify(iAlign, CENTER_TEXT);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        // For a box from x = 100 to 200 the anchor is 104, 150 or 196.
        float x = rect.p1.x + 4;
        if (iAlign == 1) x = (rect.p1.x + rect.p2.x) / 2;
        if (iAlign == 2) x = rect.p2.x - 4;
        outtextxy(gx_coord(x), gx_coord((rect.p1.y + rect.p2.y) / 2), szText);
        ArataMouse();
        break;
    }
    case MSG_SET_ALIGN:
        iAlign = *MsgPtr<int16_t>(a1);
        break;
    case MSG_SET_FRAME:
        iFramed = *MsgPtr<int16_t>(a1);
        // A new frame shows at once, while a new alignment waits for the next draw.
        ProceseazaMesaj(MSG_DRAW, 0);
        break;
    default:
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
}
