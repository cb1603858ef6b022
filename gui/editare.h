// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The one-line edit field with a visible cursor; optionally numbers only.
#pragma once
#include "gui/fereastra.h"

class CEditare : public CFereastra {
  public:
    int16_t iCursor;  // insertion index, 0 .. length
    int16_t iMaxLen;  // how far typing may bring the text, from the width
    int16_t iNumeric; // typing accepts only 0-9, '.' and '-'

    CEditare(const char* text, int focusable, CPunct size, CFereastra* parent, int id, int numeric);
    CEditare(const char* text, int focusable, CRect r, CFereastra* parent, int id, int numeric);

    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override;
    // The text read as atof reads it: 0 when it does not start with a number.
    virtual double GetNumar();

  private:
    void Porneste(float width, int numeric);
    // How many character cells fit inside the frame.
    int Celule() const;
};
