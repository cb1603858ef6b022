// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The mouse driver of interrupt 0x33, functions 0 to 4, reached with a register pack.
//   0 reset: ax = 0xFFFF, bx = button count; visibility counter set one below visible.
//   1 show: counter + 1, never above visible.   2 hide: counter - 1.
//   3 query: bx bits 0 left, 1 right, 2 middle; cx = x, dx = y in page pixels.
//   4 set position: cx = x, dx = y.
// While the counter is at the visible level the driver's own arrow is composited over the shown
// page; it is never drawn into a page.
#pragma once
#include <cstdint>

struct REGPACK {
    uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

void intr(int intno, REGPACK* regs);
