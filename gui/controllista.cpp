// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/controllista.h"

#include <cstring>

#include "gui/kernel.h"
#include "mouse/mouse.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"

int16_t CControlLista::iCurentID = 30000;

CControlLista::CControlLista(const char* text, int focusable, CPunct size, CFereastra* parent,
                             int id)
    : CFereastra(text, focusable, size, parent, id) {
    iRows = static_cast<int16_t>(gx_coord((size.y - 5) / 10));
    Porneste();
}

CControlLista::CControlLista(const char* text, int focusable, CRect r, CFereastra* parent, int id)
    : CFereastra(text, focusable, r, parent, id) {
    iRows = static_cast<int16_t>(gx_coord((r.p2.y - r.p1.y - 5) / 9));
    Porneste();
}

void CControlLista::Porneste() {
    iTop = iSelected = 0;
    iUpID = iDownID = 0;
    pUp = pDown = nullptr;
    rect.p2.x -= 25;
    // Deviation: list-rows-inside-frame
    // Nine-pixel rows counted for ten-pixel rows would put the last row over the bottom frame,
    // where the box's redraw never reaches. Keep only the rows that lie wholly inside the frame
    // at its widest (a 2-pixel bevel), placed as before.
    const int top = gx_coord(rect.p1.y) + kRama, bottom = gx_coord(rect.p2.y) - kRama;
    while (iRows > 0 && (PrimulRand() < top || PrimulRand() + 10 * iRows > bottom))
        iRows--;
}

CControlLista::~CControlLista() {
    items.Sterge(1);
}

int CControlLista::PrimulRand() {
    const float cy = (rect.p1.y + rect.p2.y) / 2;
    return gx_coord(cy - iRows / 2 * 10);
}

void CControlLista::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                    intptr_t a5) {
    const int count = items.iNumar;
    switch (msg) {
    case MSG_ATTACH: {
        if (!pKernel) break;
        const float w = rect.p2.x - rect.p1.x, h = rect.p2.y - rect.p1.y;
        iUpID = iCurentID++;
        pUp = new CButon("/\\", 1, CRect(CPunct(w + 1, 0), CPunct(w + 25, 25)), this, iUpID);
        pKernel->Adauga(pUp);
        iDownID = iCurentID++;
        pDown =
            new CButon("\\/", 1, CRect(CPunct(w + 1, h - 25), CPunct(w + 25, h)), this, iDownID);
        pKernel->Adauga(pDown);
        break;
    }
    case MSG_DRAW: {
        AscundeMouse();
        rect.Deseneaza(iHasFocus ? WHITE : LIGHTGRAY, BLACK, iMouseInside + 1, 1);
        settextjustify(LEFT_TEXT, CENTER_TEXT);
        const float cy = (rect.p1.y + rect.p2.y) / 2;
        const int y0 = PrimulRand();
        // Deviation: long-names-left-out
        // Items wider than the box are cut at its edge, in whole characters.
        const int incap = gui::max(gx_coord((rect.p2.x - 2 - (rect.p1.x + 5)) / 8), 0);
        CElementLista<mystring>* e = items.GetAt(iTop);
        for (int r = 0; e && r < iRows; r++, e = e->pUrmator) {
            const bool sel = iTop + r == iSelected;
            if (sel)
                CRect(CPunct(rect.p1.x + 2, y0 + 10 * r), CPunct(rect.p2.x - 2, y0 + 10 * r + 10))
                    .Deseneaza(YELLOW, YELLOW, 0, 1);
            setcolor(sel ? BLACK : LIGHTBLUE);
            char text[TEXT_BUFFER];
            CopiazaText(text, sir(*e->pElement));
            if (static_cast<int>(std::strlen(text)) > incap) text[incap] = 0;
            outtextxy(gx_coord(rect.p1.x + 5), gx_coord(cy + 6 - (iRows / 2 - r) * 10), text);
        }
        ArataMouse();
        break;
    }
    case MSG_MOUSE: {
        if (iFocusable != 1) break;
        const CMouseStare* cur = MsgPtr<CMouseStare>(a1);
        const CMouseStare* prev = MsgPtr<CMouseStare>(a2);
        // A press inside the box takes the focus back from its own scroll button first, so the
        // same press also selects.
        if (cur->iStanga && ((pUp && pUp->iHasFocus) || (pDown && pDown->iHasFocus)))
            CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        // Deviation: list-press-where-pointer-is
        // The pointer must still be in the box: a press that came with a jump out of it (onto
        // the button below, say) would otherwise pick a row by a position outside the box.
        if (iMouseInside && rect.Inside(CPunct(cur->iX, cur->iY)) && cur->iStanga &&
            !prev->iStanga && iHasFocus) {
            const int k = (cur->iY - PrimulRand()) / 10;
            const int old = iSelected;
            iSelected = static_cast<int16_t>(gui::min(iTop + k, count - 1));
            if (iSelected != old) {
                ProceseazaMesaj(MSG_DRAW, 0);
                Notifica();
            }
        }
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
    case MSG_KEY: {
        if (iFocusable != 1 || count == 0) break;
        const char c = *MsgPtr<char>(a1);
        const char s = *MsgPtr<char>(a2);
        const int old = iSelected;
        if (c != keys::EXTENDED) {
            // First-letter search among the others, wrapping past the end. One walk along the
            // nodes: looking each index up from the head would make a key in a full list cost
            // half a billion steps.
            int idx = iSelected;
            CElementLista<mystring>* e = items.GetAt(idx);
            for (int i = 0; i < count - 1; i++) {
                idx = (idx + 1) % count;
                e = e && e->pUrmator && idx != 0 ? e->pUrmator : items.GetAt(idx);
                if (e && e->pElement && sir(*e->pElement)[0] == c) {
                    iSelected = static_cast<int16_t>(idx);
                    break;
                }
            }
        } else {
            switch (s) {
            case keys::UP:
                iSelected = static_cast<int16_t>(gui::max(iSelected - 1, 0));
                break;
            case keys::PGUP:
                iSelected = static_cast<int16_t>(gui::max(iSelected - iRows, 0));
                break;
            case keys::DOWN:
                iSelected = static_cast<int16_t>(gui::min(iSelected + 1, count - 1));
                break;
            case keys::PGDN:
                iSelected = static_cast<int16_t>(gui::min(iSelected + iRows, count - 1));
                break;
            default:
                break;
            }
        }
        if (iSelected == old) break;
        if (iTop > iSelected) iTop = iSelected;
        if (iTop + iRows - 1 < iSelected) iTop = static_cast<int16_t>(iSelected - iRows + 1);
        ProceseazaMesaj(MSG_DRAW, 0);
        Notifica();
        delay(25);
        break;
    }
    case MSG_NOTIFY: {
        if (iFocusable != 1 || count == 0) break;
        const int id = *MsgPtr<int16_t>(a1);
        int top;
        if (id == iDownID)
            top = gui::min(iTop + 1, count - 1);
        else if (id == iUpID)
            top = gui::max(iTop - 1, 0);
        else
            break;
        if (top != iTop) {
            iTop = static_cast<int16_t>(top);
            ProceseazaMesaj(MSG_DRAW, 0);
        }
        break;
    }
    case MSG_ADD_ITEM: {
        items.AdaugaEnd(new mystring(MsgPtr<const char>(a1)));
        if (a2 && *MsgPtr<int16_t>(a2)) ProceseazaMesaj(MSG_DRAW, 0);
        // The first item is the selection; the dialog learns of it at once.
        if (items.iNumar == 1) Notifica();
        break;
    }
    case MSG_FILL_FROM_DIR: {
        // Deviation: list-names-as-on-disk
        // Deviation: long-names-left-out
        // Names stay exactly as on disk; names too long for the text buffers are left out.
        ffblk blk;
        for (int r = findfirst(MsgPtr<const char>(a1), &blk, 0); r == 0; r = findnext(&blk))
            if (std::strlen(blk.ff_name) <= TEXT_MAX)
                ProceseazaMesaj(MSG_ADD_ITEM, MsgArg(blk.ff_name));
        break;
    }
    case MSG_GET_SELECTION: {
        // Deviation: long-names-left-out
        char* out = MsgPtr<char>(a1);
        CElementLista<mystring>* e = count ? items.GetAt(iSelected) : nullptr;
        CopiazaText(out, e && e->pElement ? sir(*e->pElement) : "");
        break;
    }
    default:
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
}
