// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// kernel-idle: one small dialog run by the event kernel in the real window, for measuring what
// the kernel's busy poll costs while nobody touches it. Esc or closing the window ends it.
#include "gui/buton.h"
#include "gui/controllista.h"
#include "gui/editare.h"
#include "gui/kernel.h"
#include "gui/unghi.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"

int main() {
    CMouse mouse;
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "Grafica");
    setactivepage(0);
    setvisualpage(0);
    mouse.init(); // after the mode is set, as the program does

    CKernel* k = new CKernel(&mouse);
    CFereastra* w = new CFereastra("Gravix", 0, CPunct(300, 200), nullptr, 0);
    k->Adauga(w);
    k->Adauga(new CStatic("Masa:", 0, CRect(CPunct(10, 30), CPunct(90, 50)), w, 0));
    CEditare* e = new CEditare("", 1, CRect(CPunct(100, 30), CPunct(200, 50)), w, 1, 1);
    k->Adauga(e);
    float m = 1.5f;
    e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&m));
    k->Adauga(new CUnghi("Dir", 1, CRect(CPunct(210, 30), CPunct(290, 110)), CPunct(30, 0), w, 2));
    CControlLista* l = new CControlLista("", 1, CRect(CPunct(10, 60), CPunct(140, 154)), w, 3);
    k->Adauga(l);
    l->ProceseazaMesaj(MSG_FILL_FROM_DIR, MsgArg("*.gvx"));
    k->Adauga(new CButon("OK", 1, CRect(CPunct(100, 165), CPunct(160, 190)), w, 4));
    k->AdaugaGata();
    k->Ruleaza();
    delete k;
    closegraph();
    return 0;
}
