// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/editare.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/ui.h"

CEditare::CEditare(const char* text, int focusable, CPunct size, CFereastra* parent, int id,
                   int numeric)
    : CFereastra(text, focusable, size, parent, id) {
    Porneste(size.x, numeric);
}

CEditare::CEditare(const char* text, int focusable, CRect r, CFereastra* parent, int id,
                   int numeric)
    : CFereastra(text, focusable, r, parent, id) {
    Porneste(r.p2.x - r.p1.x, numeric);
}

void CEditare::Porneste(float width, int numeric) {
    iCursor = static_cast<int16_t>(std::strlen(szText));
    // Deviation: typing-capped-at-39
    // A character cell is 8 pixels and the text starts 4 pixels in. A field wider than the
    // text buffer allows still stops typing at TEXT_MAX characters.
    int len = gx_coord((width - 14) / 8);
    iMaxLen = static_cast<int16_t>(len > TEXT_MAX ? TEXT_MAX : len);
    iNumeric = static_cast<int16_t>(numeric);
}

int CEditare::Celule() const {
    // Cells of 8 pixels from 4 pixels in, up to 2 pixels short of the right edge (the frame
    // is at most 2 pixels wide).
    const float w = rect.p2.x - rect.p1.x;
    return w >= 13 ? static_cast<int>(std::min((w - 5) / 8, 40.0f)) : 0;
}

double CEditare::GetNumar() {
    return std::atof(szText);
}

namespace {
bool Numeric(char c) {
    const signed char sc = static_cast<signed char>(c);
    return (sc >= '0' && sc <= '9') || sc == '.' || sc == '-';
}

// Deviation: number-beyond-float
// To float as the FPU rounds it, without the undefined conversion of out-of-range values: up to
// half a unit above FLT_MAX rounds down to it, beyond that is an infinity.
float CaFloat(double v) {
    const double limit = 340282356779733661637539395458142568448.0; // 2^128 - 2^103
    if (std::fabs(v) > FLT_MAX) {
        const float m = std::fabs(v) < limit ? FLT_MAX : INFINITY;
        return v < 0 ? -m : m;
    }
    return static_cast<float>(v);
}

// Deviation: wide-number-exponent
// Three decimals, as the dialogs show numbers. When that does not fit in the TEXT_MAX characters of
// a text (magnitudes of about 1e35 and beyond), the shortest exponent form that reads back as the
// same float.
void Formateaza(char* out, float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    if (std::strlen(buf) > TEXT_MAX) {
        for (int p = 1; p <= 9; p++) {
            std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
            if (std::strtof(buf, nullptr) == v) break;
        }
    }
    CopiazaText(out, buf);
}
} // namespace

void CEditare::ProceseazaMesaj(long msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                               intptr_t a5) {
    switch (msg) {
    case MSG_DRAW: {
        const float off = Offset(a1);
        AscundeMouse();
        rect.Deseneaza(iHasFocus ? WHITE : LIGHTGRAY, BLACK, iMouseInside + 1, Apasat() ? 0 : 1);
        setcolor(iHasFocus ? BLACK : DARKGRAY);
        settextjustify(LEFT_TEXT, CENTER_TEXT);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        const float cy = (rect.p1.y + rect.p2.y) / 2;
        // Deviation: edit-field-clipped
        // Only the cells inside the frame are drawn: a text longer than that shows the part
        // that ends at the cursor, so nothing is ever drawn beside the box.
        char vizibil[sizeof szText];
        int iPrimul = 0;
        const int nCelule = Celule();
        if (nCelule > 0 && iCursor >= nCelule) iPrimul = iCursor - nCelule + 1;
        const int nText = static_cast<int>(std::strlen(szText));
        const int n = gui::max(0, gui::min(nText - iPrimul, nCelule));
        if (iPrimul <= nText) std::memcpy(vizibil, szText + iPrimul, static_cast<size_t>(n));
        vizibil[n] = 0;
        outtextxy(gx_coord(rect.p1.x + 4 - off), gx_coord(cy - off), vizibil);
        // Drawn with or without the focus.
        if (iCursor - iPrimul < nCelule)
            outtextxy(gx_coord(rect.p1.x + 4 + 8 * (iCursor - iPrimul) - off),
                      gx_coord(cy + 2 - off), "_");
        ArataMouse();
        gx::text_field_drawn(this, iHasFocus != 0, iNumeric != 0);
        break;
    }
    case MSG_KEY: {
        if (iFocusable != 1) break;
        const char c = *MsgPtr<char>(a1);
        const char s = *MsgPtr<char>(a2);
        const int len = static_cast<int>(std::strlen(szText));
        if (c == keys::BACKSPACE) {
            if (iCursor > 0) {
                std::memmove(szText + iCursor - 1, szText + iCursor, len - iCursor + 1);
                iCursor--;
                Notifica();
            }
        } else if (c != keys::EXTENDED) {
            // Refused characters still redraw and pause below.
            // Deviation: text-fields-refuse-control-keys
            // A control character (Enter, Ctrl+letter) has no glyph: typed into a name it would
            // make an invisible, unusable file name.
            const bool control = static_cast<unsigned char>(c) < 32;
            if (!control && !(iNumeric && !Numeric(c)) && len < iMaxLen) {
                std::memmove(szText + iCursor + 1, szText + iCursor, len - iCursor + 1);
                szText[iCursor] = c;
                iCursor++;
                Notifica();
            }
        } else {
            switch (s) {
            case keys::LEFT:
                iCursor = static_cast<int16_t>(gui::max(iCursor - 1, 0));
                break;
            case keys::RIGHT:
                iCursor = static_cast<int16_t>(gui::min(iCursor + 1, len));
                break;
            case keys::DEL:
                if (iCursor < len)
                    std::memmove(szText + iCursor, szText + iCursor + 1, len - iCursor);
                Notifica();
                break;
            default:
                break;
            }
        }
        ProceseazaMesaj(MSG_DRAW, 0);
        delay(20);
        break;
    }
    case MSG_SET_NUMBER: {
        char buf[TEXT_BUFFER];
        Formateaza(buf, *MsgPtr<float>(a1));
        iCursor = static_cast<int16_t>(std::strlen(buf));
        ProceseazaMesaj(MSG_SET_TEXT, MsgArg(buf));
        break;
    }
    case MSG_GET_NUMBER:
        *MsgPtr<float>(a1) = CaFloat(GetNumar());
        break;
    case MSG_SET_TEXT: {
        const size_t n = std::strlen(MsgPtr<const char>(a1));
        // Deviation: text-cut-to-39
        iCursor = static_cast<int16_t>(n > TEXT_MAX ? TEXT_MAX : n);
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
    default:
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
        break;
    }
}
