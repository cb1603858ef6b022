// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "mouse/mouse.h"

#include "platform/graphics.h"

CMouse mouse_dos;

CMouse::CMouse() : bPrezent(0), cRegs{} {
    init();
}

CMouse::~CMouse() {
    hide();
}

void CMouse::call(uint16_t function) {
    cRegs.r_ax = function;
    intr(0x33, &cRegs);
}

void CMouse::init() {
    call(0);
    bPrezent = cRegs.r_ax == 0xFFFF ? 1 : 0;
    show();
}

void CMouse::show() {
    call(1);
}

void CMouse::hide() {
    call(2);
}

void CMouse::move(int x, int y) {
    cRegs.r_cx = static_cast<uint16_t>(x);
    cRegs.r_dx = static_cast<uint16_t>(y);
    call(4);
}

// The whole button mask is compared: with two buttons down, none reports a press.
char CMouse::lpress() {
    call(3);
    return cRegs.r_bx == 1 ? 1 : 0;
}

char CMouse::rpress() {
    call(3);
    return cRegs.r_bx == 2 ? 1 : 0;
}

char CMouse::mpress() {
    call(3);
    return cRegs.r_bx == 4 ? 1 : 0;
}

int CMouse::wherex() {
    call(3);
    return static_cast<int16_t>(cRegs.r_cx);
}

int CMouse::wherey() {
    call(3);
    return static_cast<int16_t>(cRegs.r_dx);
}

CMouseStare CMouse::getstare() {
    CMouseStare s;
    s.iX = static_cast<int16_t>(wherex());
    s.iY = static_cast<int16_t>(wherey());
    s.iStanga = lpress();
    s.iDreapta = rpress();
    return s;
}

int CMouse::modificat() {
    cAnterior = cCurent;
    cCurent = getstare();
    return cCurent != cAnterior ? 1 : 0;
}

// Drawn in copy mode once per frame after the page is shown; never erased.
void CMouse::deseneaza() {
    int x = wherex();
    int y = wherey();
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    int pts[8] = {x, y, x + 15, y + 7, x + 7, y + 7, x + 7, y + 15};
    fillpoly(4, pts);
    setcolor(BLACK);
    drawpoly(4, pts);
    line(x, y, x + 15, y + 7);
    line(x - 1, y, x + 6, y + 15);
    setwritemode(COPY_PUT);
}
