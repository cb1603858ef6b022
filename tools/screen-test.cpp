// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// screen-test: every drawing primitive, the palette and the whole font in the real window.
// The program's own pointer (the white arrow) follows the mouse; "m" toggles the mouse
// driver's arrow (the box at the top right is green while it shows); Esc quits.
//
// Layout the end-to-end test relies on: palette swatch i fills x 40i+4..40i+35, y 4..35; the
// driver indicator box fills x 600..635, y 300..335; bit b of the last key code (extended keys
// as 256 + scan code) is the box x 400+14(9-b)..411+14(9-b), y 300..311, white when set.
#include <cstdio>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/mousedrv.h"

namespace {

void mouse(int fn, REGPACK& r) {
    r.r_ax = uint16_t(fn);
    intr(0x33, &r);
}

void draw_pointer(int x, int y) {
    // The program's own arrow: tip at (x, y), wings right and down, notch at (x + 7, y + 7).
    int p[] = {x, y, x + 15, y + 7, x + 7, y + 7, x + 7, y + 15};
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    fillpoly(4, p);
    setcolor(BLACK);
    drawpoly(4, p);
    line(x, y, x + 15, y + 7);
    line(x - 1, y, x + 6, y + 15);
}

void draw(int mx, int my, int buttons, bool driver_arrow, int last_key) {
    clearviewport();
    for (int i = 0; i < 16; ++i) {
        setfillstyle(SOLID_FILL, i);
        bar(40 * i + 4, 4, 40 * i + 35, 35);
        setcolor(i == 0 ? DARKGRAY : BLACK);
        rectangle(40 * i + 3, 3, 40 * i + 36, 36);
    }
    setcolor(LIGHTGRAY);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char row[40];
    for (int r = 0; r < 3; ++r) {
        int n = 0;
        for (int c = 32 + 32 * r; c < 64 + 32 * r && c <= 126; ++c)
            row[n++] = char(c);
        row[n] = 0;
        outtextxy(8, 48 + 12 * r, row);
    }
    // Lines in all octants from one centre.
    setcolor(YELLOW);
    for (int a = 0; a < 16; ++a) {
        static const int d[16][2] = {{40, 0},  {40, 15},   {40, 40},   {15, 40},
                                     {0, 40},  {-15, 40},  {-40, 40},  {-40, 15},
                                     {-40, 0}, {-40, -15}, {-40, -40}, {-15, -40},
                                     {0, -40}, {15, -40},  {40, -40},  {40, -15}};
        line(80, 150, 80 + d[a][0], 150 + d[a][1]);
    }
    setcolor(LIGHTCYAN);
    rectangle(150, 110, 230, 190);
    setfillstyle(SOLID_FILL, BLUE);
    bar(160, 120, 220, 180);
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    fillellipse(290, 150, 40, 31);
    setfillstyle(SOLID_FILL, GREEN);
    fillellipse(370, 150, 16, 12);
    int star[] = {470, 110, 490, 190, 430, 140, 510, 140, 450, 190};
    setcolor(LIGHTMAGENTA);
    setfillstyle(SOLID_FILL, MAGENTA);
    fillpoly(5, star);
    int zig[] = {530, 110, 550, 190, 570, 110, 590, 190, 610, 110};
    setcolor(LIGHTGREEN);
    drawpoly(5, zig);
    for (int y = 200; y < 230; y += 3)
        for (int x = 20; x < 620; x += 3)
            putpixel(x, y, (x / 3 + y / 3) % 15 + 1);
    // The nine text placements, each around its own cross.
    static const int HJ[3] = {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT};
    static const int VJ[3] = {TOP_TEXT, CENTER_TEXT, BOTTOM_TEXT};
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v) {
            int cx = 160 + 160 * h, cy = 248 + 22 * v;
            setcolor(DARKGRAY);
            line(cx - 30, cy, cx + 30, cy);
            line(cx, cy - 9, cx, cy + 9);
            setcolor(LIGHTCYAN);
            settextjustify(HJ[h], VJ[v]);
            outtextxy(cx, cy, "Text");
        }
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char status[100];
    std::snprintf(status, sizeof status,
                  "x=%3d y=%3d butoane=%d tasta=%3d  m: sageata, Esc: iesire", mx, my, buttons,
                  last_key);
    setcolor(WHITE);
    outtextxy(8, 320, status);
    // The last key as ten bits, most significant first (extended keys as 256 + scan code).
    for (int b = 0; b < 10; ++b) {
        setfillstyle(SOLID_FILL, last_key >= 0 && (last_key >> b & 1) ? WHITE : DARKGRAY);
        bar(400 + 14 * (9 - b), 300, 411 + 14 * (9 - b), 311);
    }
    setfillstyle(SOLID_FILL, driver_arrow ? LIGHTGREEN : LIGHTRED);
    bar(600, 300, 635, 335);
    draw_pointer(mx, my);
}

} // namespace

int main() {
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "Grafica");
    REGPACK r{};
    mouse(0, r);
    bool driver_arrow = false;
    int page = 0, last_key = -1;
    int shown_x = -1, shown_y = -1, shown_b = -1, shown_key = -2;
    bool shown_arrow = true;
    for (;;) {
        while (kbhit()) {
            int k = getch();
            if (k == keys::ESC) {
                closegraph();
                return 0;
            }
            if (k == keys::EXTENDED) k = 256 + getch();
            if (k == 'm' || k == 'M') {
                driver_arrow = !driver_arrow;
                mouse(driver_arrow ? 1 : 2, r);
            }
            last_key = k;
        }
        mouse(3, r);
        int x = r.r_cx, y = r.r_dx, b = r.r_bx;
        // Only a change is drawn: an untouched window costs next to nothing.
        if (x != shown_x || y != shown_y || b != shown_b || last_key != shown_key ||
            driver_arrow != shown_arrow) {
            page ^= 1;
            setactivepage(page);
            draw(x, y, b, driver_arrow, last_key);
            setvisualpage(page);
            shown_x = x;
            shown_y = y;
            shown_b = b;
            shown_key = last_key;
            shown_arrow = driver_arrow;
        }
        delay(10);
    }
}
