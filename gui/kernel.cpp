// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui/kernel.h"

#include <cstddef>

#include "platform/dos.h"
#include "platform/keys.h"
#include "platform/ui.h"

// Runs a dialog by polling the keyboard and mouse and passing what changed to the controls as
// messages. Controls enter through Adauga, AdaugaGata paints them, and Ruleaza then loops until
// iDone is set. The focus is kept as a flag in each control, so the focus methods search the list
// for the holder and send it MSG_FOCUS_LOST before another control gains it. Messages that no
// class handles end in the empty base method here.
void CControl::ProceseazaMesaj(long, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {}

namespace {
// A local static is built on first use, so even a kernel constructed during static initialisation
// finds the list ready.
std::vector<CKernel*>& Vii() {
    static std::vector<CKernel*> v;
    return v;
}
} // namespace

const std::vector<CKernel*>& CKernel::Deschise() {
    return Vii();
}

CKernel::CKernel(CMouse* mouse) : pMouse(mouse), iFocusGiven(0), iDone(0) {
    Vii().push_back(this);
    gx::dialog_made(true);
}

CKernel::~CKernel() {
    gx::dialog_made(false);
    std::vector<CKernel*>& v = Vii();
    for (size_t i = v.size(); i-- > 0;)
        if (v[i] == this) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // Erasing calls into the controls and hides the mouse through pMouse, so it must come before
    // they are deleted, and the mouse must outlive the kernel.
    ForAll(MSG_ERASE, 0);
    controls.Sterge(1);
}

void CKernel::Adauga(CControl* c) {
    c->pKernel = this;
    if (c->iFocusable == 1 && iFocusGiven == 0) {
        iFocusGiven = 1;
        // Set directly, without MSG_FOCUS_GAINED, so nothing is drawn before AdaugaGata.
        c->iHasFocus = 1;
    } else {
        c->iHasFocus = 0;
    }
    controls.AdaugaEnd(c);
    // Sent last, so the handler finds pKernel set and the control already listed; anything it adds
    // lands behind it.
    c->ProceseazaMesaj(MSG_ATTACH, 0);
}

void CKernel::AdaugaGata() {
    // The mouse goes first so that iMouseInside is right when the controls draw. pMouse must not
    // be null here.
    ForAll(MSG_MOUSE, MsgArg(&pMouse->cCurent), MsgArg(&pMouse->cAnterior));
    ForAll(MSG_DRAW, 0);
}

void CKernel::Ruleaza() {
    while (!iDone) {
        if (kbhit()) {
            char c = static_cast<char>(getch());
            char s = 0;
            // An extended key arrives as two reads, the marker and then its scan code; for other
            // keys s stays 0.
            if (c == keys::EXTENDED) s = static_cast<char>(getch());
            const signed char sc = static_cast<signed char>(c);
            if (sc == keys::EXTENDED && s == keys::SHIFT_TAB) {
                AlegeAnteriorulFocus();
            } else if (sc == keys::TAB) {
                AlegeUrmatorulFocus();
            } else if (sc == keys::ESC) {
                iDone = 1;
            } else {
                for (CElementLista<CControl>* n = controls.pCap; n; n = n->pUrmator)
                    if (n->pElement->iHasFocus)
                        n->pElement->ProceseazaMesaj(MSG_KEY, MsgArg(&c), MsgArg(&s));
            }
        }
        // Call this once per pass: it moves cCurent into cAnterior, so a second call would
        // overwrite the change just found.
        if (pMouse->modificat())
            ForAll(MSG_MOUSE, MsgArg(&pMouse->cCurent), MsgArg(&pMouse->cAnterior));
    }
}

void CKernel::ForAll(int msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5) {
    for (CElementLista<CControl>* n = controls.pCap; n; n = n->pUrmator)
        n->pElement->ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
}

namespace {
// The next node in cyclic order.
CElementLista<CControl>* Urmatorul(CLista<CControl>& l, CElementLista<CControl>* n) {
    return n->pUrmator ? n->pUrmator : l.pCap;
}

CElementLista<CControl>* CuFocus(CLista<CControl>& l) {
    for (CElementLista<CControl>* n = l.pCap; n; n = n->pUrmator)
        if (n->pElement->iHasFocus) return n;
    return nullptr;
}
} // namespace

void CKernel::AlegeUrmatorulFocus() {
    if (!controls.pCap) return;
    CElementLista<CControl>* n = controls.pCap;
    if (CElementLista<CControl>* holder = CuFocus(controls)) {
        holder->pElement->ProceseazaMesaj(MSG_FOCUS_LOST, 0);
        n = Urmatorul(controls, holder);
    }
    // The previous holder is the last one examined, so a lone focusable control gets it back.
    for (int i = 0; i < controls.iNumar; i++, n = Urmatorul(controls, n)) {
        if (n->pElement->iFocusable == 1) {
            n->pElement->ProceseazaMesaj(MSG_FOCUS_GAINED, 0);
            return;
        }
    }
}

void CKernel::AlegeAnteriorulFocus() {
    CElementLista<CControl>* holder = CuFocus(controls);
    if (!holder) return;
    // The last focusable control met walking forward is the one before the holder.
    CControl* found = nullptr;
    // With A, B, C, D all focusable and B holding, the walk visits C, D, A and ends with A. If
    // nothing is found, the holder keeps the focus undisturbed.
    CElementLista<CControl>* n = Urmatorul(controls, holder);
    for (int i = 0; i < controls.iNumar - 1; i++, n = Urmatorul(controls, n))
        if (n->pElement->iFocusable == 1) found = n->pElement;
    if (!found) return;
    holder->pElement->ProceseazaMesaj(MSG_FOCUS_LOST, 0);
    found->ProceseazaMesaj(MSG_FOCUS_GAINED, 0);
}

void CKernel::VreauSaAmFocus(CControl* c, int flag) {
    // Only 0 is refused here, while Tab and Shift-Tab require exactly 1.
    if (!c || c->iHasFocus || c->iFocusable == 0) return;
    if (CElementLista<CControl>* holder = CuFocus(controls))
        holder->pElement->ProceseazaMesaj(MSG_FOCUS_LOST, 0);
    int16_t redraw = static_cast<int16_t>(flag);
    c->ProceseazaMesaj(MSG_FOCUS_GAINED, MsgArg(&redraw));
}

CControl* CKernel::GetFromID(int id) {
    for (CElementLista<CControl>* n = controls.pCap; n; n = n->pUrmator)
        if (n->pElement->iID == id) return n->pElement;
    return nullptr;
}
