// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The event kernel: runs one modal dialog, owns its controls, polls keyboard and mouse and turns
// what it sees into messages.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/control.h"
#include "mouse/mouse.h"
#include "util/lista.h"

class CKernel {
  public:
    CLista<CControl> controls; // in the order added; owned
    CMouse* pMouse;            // not owned
    int16_t iFocusGiven;
    int16_t iDone;

    explicit CKernel(CMouse* mouse);
    // Erases every control, then deletes them all.
    virtual ~CKernel();

    // Polls until iDone is set (Esc or a dialog handler); neither sleeps nor yields.
    virtual void Ruleaza();
    // Takes ownership; the first focusable control added starts with the focus.
    virtual void Adauga(CControl* c);
    // Every control learns where the mouse is, then draws itself in list order.
    virtual void AdaugaGata();
    virtual void ForAll(int msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0,
                        intptr_t a5 = 0);
    virtual void AlegeUrmatorulFocus();  // Tab
    virtual void AlegeAnteriorulFocus(); // Shift-Tab
    // The flag travels with MSG_FOCUS_GAINED: 0 asks the control not to redraw.
    virtual void VreauSaAmFocus(CControl* c, int flag);
    // First in list order with that id, or null.
    virtual CControl* GetFromID(int id);

    // The kernels alive, oldest first (the open dialog's is the last), for tools and tests that
    // watch a dialog. A kernel leaves the list as its destructor starts.
    static const std::vector<CKernel*>& Deschise();
};
