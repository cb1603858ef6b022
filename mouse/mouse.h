// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The mouse wrapper: single driver queries, the previous and current mouse state, and the
// program's own pointer arrow.
#pragma once
#include <cstdint>

#include "platform/mousedrv.h"

// Four 16-bit fields, in this order; button flags are 1 only for that button alone.
class CMouseStare {
  public:
    int16_t iDreapta;
    int16_t iStanga;
    int16_t iX;
    int16_t iY;

    CMouseStare() : iDreapta(0), iStanga(0), iX(0), iY(0) {}
    bool operator==(const CMouseStare& o) const {
        return iStanga == o.iStanga && iDreapta == o.iDreapta && iX == o.iX && iY == o.iY;
    }
    bool operator!=(const CMouseStare& o) const { return !(*this == o); }
};

class CMouse {
  public:
    // First field on purpose: a pointer to the mouse also serves as a pointer to this state,
    // which is how controls read the previous state.
    CMouseStare cAnterior;
    CMouseStare cCurent;
    char bPrezent;
    REGPACK cRegs;

    CMouse();
    ~CMouse();

    void init();
    void show();
    void hide();
    void move(int x, int y);
    char lpress();
    char rpress();
    char mpress();
    int wherex();
    int wherey();

    CMouseStare getstare();
    int modificat();
    void deseneaza();

  private:
    void call(uint16_t function);
};

// Lives for the whole run: reset (and cursor shown) before main, hidden after it.
extern CMouse mouse_dos;
