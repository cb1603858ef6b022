// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The push button and the passive text label.
#pragma once
#include "gui/fereastra.h"

// Tells its parent on a release over it, or on Enter while it holds the focus.
class CButon : public CFereastra {
  public:
    CButon(const char* text, int focusable, CPunct size, CFereastra* parent, int id)
        : CFereastra(text, focusable, size, parent, id) {}
    CButon(const char* text, int focusable, CRect r, CFereastra* parent, int id)
        : CFereastra(text, focusable, r, parent, id) {}

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
};

class CStatic : public CFereastra {
  public:
    int16_t iAlign;  // 0 left, 1 centre, 2 right
    int16_t iFramed; // black outline

    CStatic(const char* text, int focusable, CPunct size, CFereastra* parent, int id)
        : CFereastra(text, focusable, size, parent, id), iAlign(0), iFramed(0) {}
    CStatic(const char* text, int focusable, CRect r, CFereastra* parent, int id)
        : CFereastra(text, focusable, r, parent, id), iAlign(0), iFramed(0) {}

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
};
