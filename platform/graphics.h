// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The BGI-style drawing library the program was written for, on our own software rasteriser.
//
// Two pages of 640 x 350 palette indices (0..15). Drawing goes to the active page, the visual
// page is what the window shows. Every call clips to the page: no coordinate, however large,
// negative or degenerate, writes outside the page buffer.
//
// Pixel rules (the callers rely on these exactly):
//   line       Bresenham, both end points drawn, current colour.
//   rectangle  the outline including its four corners, each pixel once, current colour.
//   bar        fills left..right x top..bottom inclusive with the fill colour; no outline.
//              Corners may come in either order.
//   fillellipse fills the inside with the fill colour, then draws the midpoint-ellipse outline in
//              the current colour; extent cx +- rx, cy +- ry inclusive. Negative radii are taken
//              by absolute value; a radius of 0 degenerates to a line (or a single pixel).
//   fillpoly   fills the closed polygon (even-odd scanline), then outlines it, closing edge
//              included, in the current colour.
//   drawpoly   an open polyline through the n points in the current colour.
//   putpixel   one pixel in the given colour.
//   setwritemode  XOR_PUT applies to line, rectangle, drawpoly and the outline of fillpoly;
//              text, fills and the ellipse outline always copy.
//   clearviewport  the whole active page becomes colour 0.
//   outtextxy  the built-in 8 x 8 font, only set bits drawn, current colour. For w = 8 * length:
//              horizontal LEFT_TEXT x, CENTER_TEXT x - w/2, RIGHT_TEXT x - w;
//              vertical TOP_TEXT y, CENTER_TEXT y - 4, BOTTOM_TEXT y - 8.
#pragma once
#include <cstdint>

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGALO = 0, VGAMED = 1, VGAHI = 2 };
enum graphics_errors { grOk = 0, grNotDetected = -2 }; // graphresult after initgraph
enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };
enum font_names { DEFAULT_FONT = 0 };
enum direction { HORIZ_DIR = 0 };
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1 };

constexpr int GRAPH_PAGE_W = 640;
constexpr int GRAPH_PAGE_H = 350;

// The classic 16-colour palette as 0xRRGGBB.
extern const unsigned long kPalette[16];

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();
int graphresult();
// The text for a graphresult code; for grNotDetected, why the window could not be opened.
const char* grapherrormsg(int errorcode);
int getmaxx();
int getmaxy();
void getaspectratio(int* xasp, int* yasp);

void setactivepage(int page);
void setvisualpage(int page);
int getactivepage();
int getvisualpage();

void clearviewport();
void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void setwritemode(int mode);
void settextjustify(int horiz, int vert);
void settextstyle(int font, int direction, int charsize);
int textwidth(const char* text);
int textheight(const char* text);

void outtextxy(int x, int y, const char* text);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void fillellipse(int x, int y, int xradius, int yradius);
// polypoints: n pairs of ints x0, y0, x1, y1, ...
void drawpoly(int numpoints, const int* polypoints);
void fillpoly(int numpoints, const int* polypoints);
void putpixel(int x, int y, int color);
// n pixels of one colour, each packed as x | y << 16 (16-bit signed each), as n putpixel calls:
// one call for a trail's kept pixels, where a pixel off the page is skipped as putpixel skips it.
void putpixels(const uint32_t* xy, int n, int color);
unsigned getpixel(int x, int y);

// Float screen coordinates reach the library through this one helper: truncation toward zero,
// saturated to the 16-bit range; NaN and infinities map far off the page. Never undefined.
int gx_coord(double v);
