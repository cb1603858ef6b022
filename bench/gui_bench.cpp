// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The list box's first-letter search in a full list (32 767 names): one key that matches no
// name, and one that matches only the last name, each a whole walk of the list. Goal: under
// 50 ms a key.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "gui/controllista.h"
#include "gui/kernel.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/scripted.h"

namespace {

struct Lista {
    CMouse mouse;
    CKernel k{&mouse};
    CFereastra* w = new CFereastra("", 0, CPunct(400, 200), nullptr, 0);
    CControlLista* l = new CControlLista("", 1, CRect(CPunct(135, 60), CPunct(265, 154)), w, 2);
    Lista() {
        int drv = VGA, mod = VGAMED;
        initgraph(&drv, &mod, "");
        k.Adauga(w);
        k.Adauga(l);
        // Built directly: filling through MSG_ADD_ITEM appends one by one.
        CElementLista<mystring>** coada = &l->items.pCap;
        for (int i = 0; i < 32767; i++) {
            char n[16];
            std::snprintf(n, sizeof n, i == 32766 ? "z%05d.gvx" : "f%05d.gvx", i);
            auto* e = new CElementLista<mystring>;
            e->pElement = new mystring(n);
            *coada = e;
            coada = &e->pUrmator;
        }
        l->items.iNumar = 32767;
    }
};

void Tasta(benchmark::State& st, Lista& d, char c) {
    char s = 0;
    for (auto _ : st) {
        d.l->iSelected = 0;
        d.l->iTop = 0;
        d.l->ProceseazaMesaj(MSG_KEY, MsgArg(&c), MsgArg(&s));
    }
}

void ListaTastaFaraPotrivire(benchmark::State& st) {
    script::reset();
    Lista d;
    Tasta(st, d, 'q');
}
BENCHMARK(ListaTastaFaraPotrivire)->Unit(benchmark::kMillisecond);

void ListaTastaUltimul(benchmark::State& st) {
    script::reset();
    Lista d;
    Tasta(st, d, 'z');
}
BENCHMARK(ListaTastaUltimul)->Unit(benchmark::kMillisecond);

} // namespace
