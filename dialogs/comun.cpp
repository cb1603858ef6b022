// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "dialogs/comun.h"

#include "gui/fereastra.h"
#include "gui/kernel.h"
#include "mouse/mouse.h"
#include "platform/dos.h"
#include "platform/keys.h"

namespace dialog {

void AsteaptaEliberarea(CMouse& m) {
    while (m.lpress()) {
    }
    GolesteTastatura();
}

void GolesteTastatura() {
    // Deviation: bounded-key-discard
    // 15 keys of two codes each, and the second code of a key half read.
    for (int i = 0; i < 2 * keys::BUFFER_KEYS + 1 && kbhit(); i++)
        getch();
}

void Inchide(CFereastra* f) {
    if (f->pKernel) f->pKernel->iDone = 1;
}

void Retitleaza(CFereastra* f, const char* sTitlu) {
    CopiazaText(f->szText, sTitlu);
    // The window's own redraw paints over its controls, so every control follows it.
    if (f->pKernel) f->pKernel->ForAll(MSG_DRAW, 0);
}

} // namespace dialog
