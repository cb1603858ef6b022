// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include "gui/controllista.h"

namespace {

// A fresh process: the first list box of the run gets 30000 and 30001, the next dialog's list
// box 30002 and 30003.
TEST(ListaIds, ScrollButtonIdentifiersKeepGrowing) {
    FreshScreen();
    CMouse mouse;
    const int16_t expected[][2] = {{30000, 30001}, {30002, 30003}};
    for (const auto& ids : expected) {
        CKernel* k = new CKernel(&mouse);
        CControlLista* l = new CControlLista("", 1, R(10, 10, 140, 104), nullptr, 1);
        EXPECT_EQ(l->iCurentID, ids[0]);
        k->Adauga(l);
        EXPECT_EQ(l->iUpID, ids[0]);
        EXPECT_EQ(l->iDownID, ids[1]);
        EXPECT_EQ(k->GetFromID(ids[0]), l->pUp);
        EXPECT_EQ(k->GetFromID(ids[1]), l->pDown);
        delete k;
    }
    EXPECT_EQ(CControlLista::iCurentID, 30004);
}

} // namespace
