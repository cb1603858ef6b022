// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The angle picker: a needle from the centre of its box that the mouse drags.
#pragma once
#include "gui/fereastra.h"

class CUnghi : public CFereastra {
  public:
    CPunct dir;    // centre to tip, screen pixels, y downwards
    CPunct center; // of the box, fixed at construction

    CUnghi(const char* text, int focusable, CPunct size, CPunct dir, CFereastra* parent, int id);
    CUnghi(const char* text, int focusable, CRect r, CPunct dir, CFereastra* parent, int id);

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
};
