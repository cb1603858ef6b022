// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The list box: items with a highlighted selection, two scroll buttons, keyboard navigation with
// first-letter search, and a fill from the current directory.
#pragma once
#include "gui/buton.h"
#include "util/lista.h"
#include "util/mystring.h"

class CControlLista : public CFereastra {
  public:
    CLista<mystring> items; // owned
    int16_t iRows;
    int16_t iTop;      // item shown in the first row
    int16_t iSelected; // -1 after a click in an empty list
    int16_t iUpID;
    int16_t iDownID;
    CButon* pUp;   // owned by the kernel
    CButon* pDown; // owned by the kernel

    // Scroll-button identifiers: two per attached list box, never reset during a run.
    static int16_t iCurentID;

    // Rows of 10 pixels from a size, but of 9 from a rectangle, then only as many as lie wholly
    // inside the frame. Either way the rightmost 25 pixels of the area given are left to the
    // scroll buttons.
    CControlLista(const char* text, int focusable, CPunct size, CFereastra* parent, int id);
    CControlLista(const char* text, int focusable, CRect r, CFereastra* parent, int id);
    ~CControlLista() override;

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;

  private:
    static constexpr int kRama = 2; // the frame at its widest: the bevel under the pointer
    void Porneste();
    int PrimulRand(); // top of the first row
};
