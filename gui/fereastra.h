// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The window: a framed light-grey box with a title bar, and the common base of every widget
// (geometry relative to a parent, caption text, erasing, focus bookkeeping, hover and press).
#pragma once
#include <cstdint>

#include "gui/control.h"
#include "gui/rect.h"

// The screen's largest x and y, taken each time a window is centred.
extern int16_t resmaxx;
extern int16_t resmaxy;

class CFereastra : public CControl {
  public:
    CRect rect;               // absolute screen coordinates
    int16_t iMouseInside;     // the pointer was inside at the last MSG_MOUSE
    char szText[TEXT_BUFFER]; // at most TEXT_MAX characters
    CFereastra* pParent;      // receives MSG_NOTIFY; null for a dialog window

    // Centred on the parent, or on the screen without one.
    CFereastra(const char* text, int focusable, CPunct size, CFereastra* parent, int id);
    // r is relative to the parent's top-left corner, or absolute without a parent.
    CFereastra(const char* text, int focusable, CRect r, CFereastra* parent, int id);
    ~CFereastra() override {}

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
    virtual void Init(const char* text, int focusable, CFereastra* parent, int id);

  protected:
    // Drawing hides the kernel's mouse cursor meanwhile.
    void AscundeMouse();
    void ArataMouse();
    // The left button is down on this control: the pressed look.
    bool Apasat();
    // Offset argument of MSG_DRAW; null means 0.
    static float Offset(intptr_t a);
    void Notifica();
};

// Copies at most TEXT_MAX characters and always terminates.
void CopiazaText(char* dst, const char* src);
