// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The software rasteriser, pixel by pixel: every drawing call, the nine text placements and
// clipping at and beyond every edge of the page.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/font.h"
#include "platform/graphics.h"
#include "platform/scripted.h"
#include "tests/unit/cazuri.h"

namespace {

// Drawing calls are run on an in-memory page and the result is read back through getpixel or
// script::pixel. Small shapes are compared with hand-drawn pictures by diff_page; lines, ellipses
// and text are checked against positions worked out independently in the test. Colour, fill style,
// write mode, justification and active page are global and outlast a call, so fresh() has to come
// before a case that relies on the defaults. lit_count complements the point checks by exposing
// pixels drawn where nobody looked.
constexpr int W = 640, H = 350;

// Besides clearing the page this brings back the default colour 15, which the cases that never
// call setcolor expect as F.
void fresh() {
    script::reset();
    int d = VGA, m = VGAMED;
    initgraph(&d, &m, "Grafica");
}

// The active page against a picture placed with its top left at (ox, oy): '.' is colour 0, a
// hex digit that colour, ' ' any colour. Everything outside the picture must be 0.
std::string diff_page(int ox, int oy, const std::vector<std::string>& pic) {
    // An empty result means the page matches, which lets callers compare with "" and get the
    // differences printed on failure.
    std::ostringstream out;
    int bad = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int py = y - oy, px = x - ox;
            int want = 0;
            // Rows may differ in length: a position past the end of its row counts as outside the
            // picture and must be 0.
            if (py >= 0 && py < int(pic.size()) && px >= 0 && px < int(pic[py].size())) {
                char c = pic[py][px];
                if (c == ' ') continue;
                // The digit is read in base 16, so 'C' asks for colour 12.
                want = c == '.' ? 0 : std::stoi(std::string(1, c), nullptr, 16);
            }
            int got = int(getpixel(x, y));
            // The counter moves only on a mismatch, because && stops first when the colours agree.
            // The first eight are described and the rest are merely counted for the total.
            if (got != want && bad++ < 8)
                out << " (" << x << "," << y << ") got " << got << " want " << want;
        }
    if (bad) out << " [" << bad << " pixels differ]";
    return out.str();
}

// Counts the pixels of the active page that are not colour 0, so a shape painted in colour 0 does
// not show up here.
int lit_count() {
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            n += getpixel(x, y) != 0;
    return n;
}

TEST(Graphics, PicturesOfEveryOperation) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        int ox, oy;
        std::vector<std::string> pic;
    };
    // Corners (1,1), (7,1) and (1,5). The lambdas that use it capture by reference, which holds
    // because they run before this array goes out of scope.
    const int tri[] = {1, 1, 7, 1, 1, 5};
    const Case cases[] = {
        {"putpixel", [] { putpixel(3, 2, 12); }, 0, 0, {"....", "....", "...C"}},
        {"putpixel colour taken modulo 16", [] { putpixel(0, 0, 17); }, 0, 0, {"1"}},
        {"putpixel beyond every edge",
         [] {
             putpixel(-1, 5, 4);
             putpixel(640, 5, 4);
             putpixel(5, -1, 4);
             putpixel(5, 350, 4);
             putpixel(INT_MIN, INT_MAX, 4);
         },
         0,
         0,
         {}},
        {"line x-major, both ends",
         [] {
             setcolor(14);
             // The true heights for x = 0 to 5 are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0,
             // 0, 1, 1, 2, 2: two pixels on each row.
             line(0, 0, 5, 2);
         },
         0,
         0,
         {"EE....", "..EE..", "....EE"}},
        {"line reversed covers the same run",
         [] {
             setcolor(14);
             line(5, 0, 0, 0);
         },
         0,
         0,
         {"EEEEEE"}},
        {"line y-major",
         [] {
             setcolor(2);
             // Here y advances by one each step and x is rounded: 1, 1.33, 1.67 and 2 become 1, 1,
             // 2, 2.
             line(1, 0, 2, 3);
         },
         0,
         0,
         {".2.", ".2.", "..2", "..2"}},
        {"line of one point", [] { line(4, 4, 4, 4); }, 4, 4, {"F"}},
        {"rectangle outline with corners",
         [] {
             setcolor(3);
             rectangle(1, 1, 5, 4);
         },
         0,
         0,
         {"......", ".33333", ".3...3", ".3...3", ".33333"}},
        {"rectangle corners in either order",
         [] {
             setcolor(3);
             rectangle(5, 4, 1, 1);
         },
         0,
         0,
         {"......", ".33333", ".3...3", ".3...3", ".33333"}},
        {"rectangle of zero height",
         [] {
             setcolor(3);
             // Top and bottom sides fall on the same row and leave a single run.
             rectangle(1, 1, 3, 1);
         },
         0,
         0,
         {"....", ".333"}},
        {"rectangle clipped at the top left",
         [] {
             setcolor(3);
             // The left and top sides lie off the page, so what remains is column 2 and row 2,
             // meeting at (2,2).
             rectangle(-5, -5, 2, 2);
         },
         0,
         0,
         {"..3", "..3", "333"}},
        {"bar fills inclusive, no outline",
         [] {
             // Colour 15 is set to prove that bar ignores it: an outline would show as F.
             setcolor(15);
             setfillstyle(SOLID_FILL, 5);
             bar(1, 1, 3, 2);
         },
         0,
         0,
         {"....", ".555", ".555"}},
        {"bar corners in either order",
         [] {
             setfillstyle(SOLID_FILL, 5);
             bar(3, 2, 1, 1);
         },
         0,
         0,
         {"....", ".555", ".555"}},
        {"bar empty fill is colour 0",
         [] {
             setfillstyle(SOLID_FILL, 5);
             // A strip of colour 5 goes down first, because an empty fill on a blank page could
             // not be told from no drawing at all.
             bar(0, 0, 3, 0);
             setfillstyle(EMPTY_FILL, 5);
             bar(1, 0, 2, 0);
         },
         0,
         0,
         {"5..5"}},
        {"bar clipped at the bottom right",
         [] {
             setfillstyle(SOLID_FILL, 6);
             // Of the whole span only columns 638 to 639 and rows 348 to 349 exist.
             bar(638, 348, 5000, 5000);
         },
         638,
         348,
         {"66", "66"}},
        {"bar entirely beyond the page",
         [] {
             setfillstyle(SOLID_FILL, 6);
             // Both bars miss by exactly one pixel: this one starts at column 640, the next ends
             // at row -1.
             bar(640, 0, 700, 10);
             bar(0, -10, 10, -1);
         },
         0,
         0,
         {}},
        {"fillellipse small",
         [] {
             setcolor(15);
             // The radii reach out from the centre pixel, so 3 and 2 give a shape 7 wide and 5
             // high, at columns 1 to 7 and rows 1 to 5.
             setfillstyle(SOLID_FILL, 4);
             fillellipse(4, 3, 3, 2);
         },
         0,
         0,
         {".........", "...FFF...", "..F444F..", ".F44444F.", "..F444F..", "...FFF..."}},
        {"fillellipse radius 1",
         [] {
             setfillstyle(SOLID_FILL, 4);
             fillellipse(1, 1, 1, 1);
         },
         0,
         0,
         {".F.", "F4F", ".F."}},
        {"fillellipse negative radii as positive",
         [] {
             setfillstyle(SOLID_FILL, 4);
             fillellipse(1, 1, -1, -1);
         },
         0,
         0,
         {".F.", "F4F", ".F."}},
        {"fillellipse radius 0 both: one pixel",
         [] {
             setcolor(9);
             fillellipse(2, 2, 0, 0);
         },
         2,
         2,
         {"9"}},
        {"fillellipse radius 0 vertical: a line",
         [] {
             setcolor(9);
             fillellipse(2, 2, 2, 0);
         },
         0,
         2,
         {"99999"}},
        {"fillellipse clipped at the left",
         [] {
             setfillstyle(SOLID_FILL, 4);
             // With the centre on column 0 the left extreme at -1 is cut, and the fill then runs
             // up to the page edge with no outline there.
             fillellipse(0, 1, 1, 1);
         },
         0,
         0,
         {"F.", "4F", "F."}},
        {"fillpoly fills and outlines, closing edge included",
         [&] {
             setcolor(10);
             setfillstyle(SOLID_FILL, 1);
             // The slanted side passes x = 5.5 on row 2, where the outline takes columns 5 and 6
             // and leaves 2 to 4 for the fill. The side from (1,5) back to (1,1) is drawn although
             // the list does not repeat the first point.
             fillpoly(3, tri);
         },
         0,
         0,
         {"........", ".AAAAAAA", ".A111AA.", ".A11A...", ".AAA....", ".A......"}},
        {"drawpoly leaves the polygon open",
         [&] {
             setcolor(10);
             // Only the two listed sides appear: column 1 stays empty on rows 2 to 4, where
             // fillpoly draws its closing edge.
             drawpoly(3, tri);
         },
         0,
         0,
         {"........", ".AAAAAAA", ".....AA.", "....A...", "..AA....", ".A......"}},
        {"drawpoly of one point",
         [] {
             const int p[] = {3, 3};
             drawpoly(1, p);
         },
         3,
         3,
         {"F"}},
        {"polygons with no points draw nothing",
         [&] {
             // A zero count, a negative count and a null list are each accepted and leave the page
             // blank.
             drawpoly(0, tri);
             fillpoly(-3, tri);
             drawpoly(3, nullptr);
         },
         0,
         0,
         {}},
        {"line from far beyond the page",
         [] {
             setcolor(7);
             // The ends lie outside the 16-bit range. As the line is horizontal, pulling them in
             // cannot move it off row 1.
             line(-100000, 1, 100000, 1);
         },
         0,
         1,
         {std::string(640, '7')}},
    };
    for (const Case& c : cases) {
        // Without a restart the colour, fill style and pixels of one case would carry over into
        // the next.
        fresh();
        c.draw();
        EXPECT_EQ(diff_page(c.ox, c.oy, c.pic), "") << c.name;
    }
}

// Bresenham's promise for any line, on or off the page: one pixel per step of the major axis,
// never more than half a pixel from the true line, both ends drawn when on the page.
// A clear skips the rows that held only a border: whatever any operation drew, next to the
// border or on it, with or without the border around it, a clear leaves the page empty.
TEST(Graphics, ClearLeavesNothingWhateverDrewWhere) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"pixel at column 1", [] { putpixel(1, 40, 15); }},
        {"pixel at column 638", [] { putpixel(638, 41, 15); }},
        {"pixels",
         [] {
             // One word holds a point, x in the low 16 bits and y above: (320,7) becomes 7 * 65536
             // + 320 = 459072. The cast to uint16_t keeps the sign bits of a negative x from
             // spilling into y, so (-1,9) packs as 0x0009FFFF.
             auto at = [](int x, int y) { return uint32_t(uint16_t(x)) | uint32_t(y) << 16; };
             const uint32_t xy[] = {at(0, 5), at(639, 6), at(320, 7), at(1, 8), at(-1, 9)};
             putpixels(xy, 5, 7);
         }},
        {"line down column 0", [] { line(0, 0, 0, 349); }},
        {"line across", [] { line(-20, 100, 700, 120); }},
        {"bar from the edge", [] { bar(-5, 10, 0, 20); }},
        {"bar to the edge", [] { bar(639, 30, 700, 35); }},
        {"disc", [] { fillellipse(600, 200, 50, 40); }},
        {"text in whole cells", [] { outtextxy(8, 300, "Mem:123"); }},
        {"text off the edge", [] { outtextxy(-4, 310, "FPS:60"); }},
        {"polygon",
         [] {
             const int p[] = {0, 0, 639, 349, 0, 349};
             // The triangle runs along column 0 and row 349, so its outline shares pixels with the
             // border.
             fillpoly(3, p);
         }},
    };
    // Called once only: the cases follow one another on the same page, so a clear that missed
    // something is not hidden by a restart.
    fresh();
    for (bool border : {false, true})
        for (const auto& [name, draw] : cases) {
            clearviewport();
            if (border) rectangle(0, 0, 639, 349);
            setcolor(14);
            setfillstyle(SOLID_FILL, 9);
            draw();
            // Drawn again because the shape may have painted over parts of the first border.
            if (border) rectangle(0, 0, 639, 349);
            // Makes sure there was something to clear, or the zero below would prove nothing.
            EXPECT_GT(lit_count(), 0) << name;
            clearviewport();
            EXPECT_EQ(lit_count(), 0) << name << (border ? ", with the border" : "");
        }
}

// Each line is walked along its longer axis and compared with the exact position computed in
// floating point. Some cases start or end off the page, to show that clipping does not shift the
// part that remains.
TEST(Graphics, LinesStayWithinHalfAPixelOfTheTrueLine) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, 0, 639, 349},    {639, 0, 0, 349},   {10, 300, 600, 20},   {5, 5, 200, 6},
        {100, 10, 107, 340}, {320, 175, 320, 0}, {-50, -80, 700, 420}, {-300, 200, 900, 100},
        {600, -40, 20, 500}, {0, 349, 639, 348}, {-5, 10, -1, 300},    {33, 17, 34, 19},
    };
    for (const Case& c : cases) {
        fresh();
        setcolor(15);
        line(c.x1, c.y1, c.x2, c.y2);
        bool xmajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
        int major_lo = xmajor ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
        int major_hi = xmajor ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
        int expected = 0;
        for (int m = major_lo; m <= major_hi; ++m) {
            // The fraction of the way along the major axis. The fallback divisor 1 avoids dividing
            // by zero when both ends share that coordinate.
            double t = xmajor ? double(m - c.x1) / (c.x2 - c.x1 ? c.x2 - c.x1 : 1)
                              : double(m - c.y1) / (c.y2 - c.y1 ? c.y2 - c.y1 : 1);
            // For the line (5,5) to (200,6), x = 102 gives 5 + 97/195 = 5.497 and belongs to row
            // 5, while x = 103 gives 5.503 and belongs to row 6.
            double ideal = xmajor ? c.y1 + t * (c.y2 - c.y1) : c.x1 + t * (c.x2 - c.x1);
            int found = 0;
            // The scan reaches two pixels beyond the ideal on both sides, so a near miss is found
            // here and fails the half-pixel rule; anything farther away is caught by the total at
            // the end.
            for (int k = int(std::floor(ideal)) - 2; k <= int(std::ceil(ideal)) + 2; ++k) {
                int x = xmajor ? m : k, y = xmajor ? k : m;
                if (x < 0 || x >= W || y < 0 || y >= H || getpixel(x, y) == 0) continue;
                ++found;
                EXPECT_LE(std::fabs(k - ideal), 0.5)
                    << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << m;
            }
            EXPECT_LE(found, 1) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
            expected += found;
            double r = std::round(ideal);
            // A pixel is demanded only where the rounded minor coordinate is at least one away
            // from the page edge, so clipping cannot excuse its absence. Exact halves are left
            // out, because both neighbours are then equally near.
            bool inside = (xmajor ? (m >= 0 && m < W && r >= 1 && r < H - 1)
                                  : (m >= 0 && m < H && r >= 1 && r < W - 1)) &&
                          std::fabs(ideal - std::floor(ideal) - 0.5) > 1e-9;
            if (inside) {
                EXPECT_EQ(found, 1) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
            }
        }
        // Every pixel lit on the page must be one the walk found next to the line.
        EXPECT_EQ(lit_count(), expected) << "stray pixels " << c.x1 << "," << c.y1;
        for (auto [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}})
            if (x >= 0 && x < W && y >= 0 && y < H) {
                EXPECT_NE(getpixel(x, y), 0u) << x << "," << y;
            }
    }
}

// The radii range from nearly flat to almost page-sized, yet each shape keeps at least one blank
// pixel around it on the page, which the checks just outside the extremes need.
TEST(Graphics, EllipseExtentSymmetryAndFill) {
    struct Case {
        int cx, cy, rx, ry;
    };
    const Case cases[] = {{320, 175, 16, 16}, {100, 100, 40, 31},   {200, 100, 1, 9},
                          {300, 170, 90, 2},  {320, 175, 300, 170}, {50, 50, 7, 5}};
    for (const Case& c : cases) {
        fresh();
        setcolor(15);
        setfillstyle(SOLID_FILL, 4);
        fillellipse(c.cx, c.cy, c.rx, c.ry);
        std::string tag = std::to_string(c.rx) + "x" + std::to_string(c.ry);
        // Extent exactly cx +- rx, cy +- ry, outline at the four extremes.
        for (auto [x, y] : {std::pair{c.cx - c.rx, c.cy}, std::pair{c.cx + c.rx, c.cy},
                            std::pair{c.cx, c.cy - c.ry}, std::pair{c.cx, c.cy + c.ry}})
            EXPECT_EQ(getpixel(x, y), 15u) << tag << " extreme " << x << "," << y;
        EXPECT_EQ(getpixel(c.cx - c.rx - 1, c.cy), 0u) << tag;
        EXPECT_EQ(getpixel(c.cx + c.rx + 1, c.cy), 0u) << tag;
        EXPECT_EQ(getpixel(c.cx, c.cy - c.ry - 1), 0u) << tag;
        EXPECT_EQ(getpixel(c.cx, c.cy + c.ry + 1), 0u) << tag;
        EXPECT_EQ(getpixel(c.cx, c.cy), 4u) << tag;
        for (int dy = -c.ry; dy <= c.ry; ++dy) {
            // Each row one contiguous run, mirrored in both axes, outline at its ends.
            int lo = INT_MAX, hi = INT_MIN, n = 0;
            // One column more than the radius on each side, so a run that is too wide is noticed.
            for (int dx = -c.rx - 1; dx <= c.rx + 1; ++dx) {
                unsigned p = getpixel(c.cx + dx, c.cy + dy);
                // Compare with the pixel mirrored left to right, then with the one mirrored top to
                // bottom.
                EXPECT_EQ(p, getpixel(c.cx - dx, c.cy + dy)) << tag;
                EXPECT_EQ(p, getpixel(c.cx + dx, c.cy - dy)) << tag;
                if (p) {
                    lo = std::min(lo, dx);
                    hi = std::max(hi, dx);
                    ++n;
                    if (p == 4u) {
                        // Below 1 means strictly inside the ideal ellipse. With radii 7 and 5 the
                        // offset (6,2) gives 0.73 + 0.16 = 0.89 and may be filled, while (6,3)
                        // gives 1.09 and may not.
                        double e = double(dx) * dx / (double(c.rx) * c.rx) +
                                   double(dy) * dy / (double(c.ry) * c.ry);
                        EXPECT_LT(e, 1.0) << tag << " fill outside at " << dx << "," << dy;
                    }
                }
            }
            // A run without gaps has as many pixels as its ends span: -3 to 3 makes 7.
            EXPECT_EQ(n, hi - lo + 1) << tag << " row " << dy;
            // Only the right end is read; the mirror check above covers the left one.
            EXPECT_EQ(getpixel(c.cx + hi, c.cy + dy), 15u) << tag << " row " << dy;
        }
    }
}

TEST(Graphics, FillpolyEvenOddAndClipping) {
    fresh();
    // A five-pointed star: even-odd leaves the centre pentagon empty.
    const int star[] = {100, 10, 130, 110, 50, 45, 150, 45, 70, 110};
    setcolor(15);
    setfillstyle(SOLID_FILL, 2);
    fillpoly(5, star);
    // Row 60 meets the sides near x = 68.5, 85, 115 and 131.5. Two crossings lie on each side of x
    // = 100, an even number, so the centre counts as outside.
    EXPECT_EQ(getpixel(100, 60), 0u);
    // Row 30 meets only two sides, at x = 94 and 106, so one crossing lies on each side of the
    // point and it is filled.
    EXPECT_EQ(getpixel(100, 30), 2u);
    EXPECT_EQ(getpixel(100, 10), 15u);
    // A polygon far larger than the page fills all of it; its outline is off the page.
    fresh();
    const int huge[] = {-30000, -30000, 30000, -30000, 30000, 30000, -30000, 30000};
    setfillstyle(SOLID_FILL, 3);
    fillpoly(4, huge);
    EXPECT_EQ(getpixel(0, 0), 3u);
    EXPECT_EQ(getpixel(639, 349), 3u);
    // Together with the two corners this shows that no pixel of the page was skipped.
    EXPECT_EQ(lit_count(), W * H);
}

TEST(Graphics, ExtremeArgumentsStayOnThePage) {
    // Every call with arguments at and beyond the 16-bit range: nothing may land outside the
    // buffer (the sanitizer build checks that); what lands inside is the clamped shape.
    const int big[] = {INT_MIN, INT_MAX, INT_MAX, INT_MIN, 0, 0, INT_MAX, INT_MAX};
    fresh();
    // Clamping both coordinates of an end alike keeps the line on the diagonal, so it must pass
    // through (i,i) on all 350 rows.
    line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    for (int i = 0; i < H; ++i)
        EXPECT_EQ(getpixel(i, i), 15u) << i;
    EXPECT_EQ(lit_count(), H);
    fresh();
    // From here on the calls mainly have to return without harm; a single pixel is read after all
    // of them.
    rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    bar(INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1);
    fillellipse(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    fillellipse(320, 175, INT_MAX, INT_MAX);
    fillpoly(4, big);
    drawpoly(4, big);
    outtextxy(INT_MIN, INT_MAX, "x");
    outtextxy(INT_MAX, INT_MIN, "x");
    // Right and bottom placement subtract the text size from the coordinates, which would overflow
    // an int at INT_MIN if they were not limited first.
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    outtextxy(INT_MIN, INT_MIN, "xyz");
    EXPECT_EQ(getpixel(320, 175), 15u); // the fill of the page-sized bar and ellipse
}

TEST(Graphics, PagesAndState) {
    fresh();
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 349);
    int xa = 0, ya = 0;
    // 7750 to 10000 makes a pixel narrower than it is tall, so a disc that looks round has a
    // vertical radius of 0.775 times the horizontal one, as with 40 and 31 in the ellipse test.
    getaspectratio(&xa, &ya);
    EXPECT_EQ(xa, 7750);
    EXPECT_EQ(ya, 10000);
    EXPECT_EQ(graphresult(), 0);
    setactivepage(1);
    putpixel(5, 5, 9);
    // script::pixel names its page, so it can look at both pages whichever one is active.
    EXPECT_EQ(script::pixel(1, 5, 5), 9);
    EXPECT_EQ(script::pixel(0, 5, 5), 0);
    setactivepage(0);
    putpixel(6, 6, 3);
    setactivepage(1);
    clearviewport(); // clears the active page only
    EXPECT_EQ(script::pixel(1, 5, 5), 0);
    EXPECT_EQ(script::pixel(0, 6, 6), 3);
    setactivepage(7); // no such page: ignored
    EXPECT_EQ(getactivepage(), 1);
    // The page shown and the page drawn on are separate settings.
    setvisualpage(1);
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_EQ(script::visual_page(), 1);
    setcolor(12);
    EXPECT_EQ(getcolor(), 12);
    // Reading outside the page gives 0 rather than touching memory beyond the buffer.
    EXPECT_EQ(getpixel(-1, 0), 0u);
}

TEST(Graphics, XorModeDrawsEachRectanglePixelOnce) {
    fresh();
    setwritemode(XOR_PUT);
    setcolor(15);
    rectangle(10, 10, 20, 15);
    // Each corner belongs to two sides. If both drew it, 15 xor 15 would put it back to 0 and
    // leave a hole.
    for (auto [x, y] : {std::pair{10, 10}, std::pair{20, 10}, std::pair{10, 15}, std::pair{20, 15}})
        EXPECT_EQ(getpixel(x, y), 15u) << x << "," << y;
    rectangle(10, 10, 20, 15);
    // The same shape drawn a second time restores what was there, which works only if both passes
    // touch the same pixels an equal number of times.
    EXPECT_EQ(lit_count(), 0);
    line(0, 0, 9, 0);
    line(0, 0, 9, 0);
    EXPECT_EQ(lit_count(), 0);
    // Text, fills and the ellipse outline copy whatever the mode.
    outtextxy(100, 100, "I");
    outtextxy(100, 100, "I");
    fillellipse(300, 100, 5, 5);
    fillellipse(300, 100, 5, 5);
    EXPECT_EQ(getpixel(103, 101), 15u);
    // Column 295 is 300 - 5, the left extreme of the outline; the last check reads the fill at the
    // centre.
    EXPECT_EQ(getpixel(295, 100), 15u);
    EXPECT_EQ(getpixel(300, 100), 15u);
}

// Text: the glyph bits at the placement the justification rules give, clipped by the page.
TEST(Graphics, TextPlacementAndClipping) {
    struct Case {
        int x, y, h, v;
        const char* text;
        int left, top; // where the first cell must start
    };
    // A character cell is 8 by 8, so "Ab" is 16 wide: centring moves it left by 8 and right
    // justification by 16, while vertical centring lifts it by 4 and bottom by 8. "MWM" set right
    // at 650 starts at 650 - 24 = 626, which leaves 14 of its columns on the page.
    const Case cases[] = {
        {100, 100, LEFT_TEXT, TOP_TEXT, "Ab", 100, 100},
        {100, 100, CENTER_TEXT, TOP_TEXT, "Ab", 92, 100},
        {100, 100, RIGHT_TEXT, TOP_TEXT, "Ab", 84, 100},
        {100, 100, LEFT_TEXT, CENTER_TEXT, "Ab", 100, 96},
        {100, 100, CENTER_TEXT, CENTER_TEXT, "Ab", 92, 96},
        {100, 100, RIGHT_TEXT, CENTER_TEXT, "Ab", 84, 96},
        {100, 100, LEFT_TEXT, BOTTOM_TEXT, "Ab", 100, 92},
        {100, 100, CENTER_TEXT, BOTTOM_TEXT, "Ab", 92, 92},
        {100, 100, RIGHT_TEXT, BOTTOM_TEXT, "Ab", 84, 92},
        {100, 100, CENTER_TEXT, CENTER_TEXT, "xyz", 88, 96},
        {-4, 50, LEFT_TEXT, TOP_TEXT, "MW", -4, 50},     // left edge
        {-20, 50, LEFT_TEXT, TOP_TEXT, "MW", -20, 50},   // wholly beyond the left edge
        {636, 50, LEFT_TEXT, TOP_TEXT, "MW", 636, 50},   // right edge
        {650, 50, RIGHT_TEXT, TOP_TEXT, "MWM", 626, 50}, // placed back onto the page
        {30, -3, LEFT_TEXT, TOP_TEXT, "Hg", 30, -3},     // top edge
        {30, 2, LEFT_TEXT, BOTTOM_TEXT, "Hg", 30, -6},
        {30, 346, LEFT_TEXT, TOP_TEXT, "Hg", 30, 346},       // bottom edge
        {30, 360, LEFT_TEXT, BOTTOM_TEXT, "Hg", 30, 352},    // wholly below
        {0, 0, LEFT_TEXT, TOP_TEXT, "\t\x7f\x80\xff", 0, 0}, // no glyphs: nothing drawn
    };
    for (const Case& c : cases) {
        fresh();
        setfillstyle(SOLID_FILL, 1);
        bar(0, 0, 639, 349); // only the set bits are drawn: the rest stays colour 1
        setcolor(14);
        settextjustify(c.h, c.v);
        outtextxy(c.x, c.y, c.text);
        int bad = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int want = 1;
                // Splits the distance from the text start into a character index and a column
                // within it: with left = 92, x = 103 is 11 pixels in, so character 1, column 3.
                // The values mean something only when x >= left, which the next condition tests
                // first.
                int cell = (x - c.left) >> 3, col = (x - c.left) & 7, row = y - c.top;
                if (x >= c.left && cell < int(std::strlen(c.text)) && row >= 0 && row < 8) {
                    // Without the unsigned type, bytes such as 0xff could turn negative where char
                    // is signed.
                    unsigned char ch = (unsigned char)c.text[cell];
                    // Characters outside the font range expect the background. Within a glyph row
                    // the highest bit is the leftmost pixel, hence 0x80 shifted right by the
                    // column.
                    if (ch >= gx::FONT_FIRST && ch <= gx::FONT_LAST &&
                        (gx::kFont8x8[ch - gx::FONT_FIRST][row] & (0x80 >> col)))
                        want = 14;
                }
                // Reports stop after three pixels per case, since one misplaced text can differ in
                // hundreds of places.
                if (int(getpixel(x, y)) != want && bad++ < 3)
                    ADD_FAILURE() << "text \"" << c.text << "\" at " << c.x << "," << c.y << " h"
                                  << c.h << " v" << c.v << ": pixel " << x << "," << y;
            }
    }
    EXPECT_EQ(textwidth("Gravix"), 48);
    EXPECT_EQ(textheight("Gravix"), 8);
    // A null string measures as empty.
    EXPECT_EQ(textwidth(nullptr), 0);
}

TEST(Graphics, FontCoversPrintableAscii) {
    // Every printable character but the space has a glyph, and no two glyphs are the same.
    for (int a = gx::FONT_FIRST; a <= gx::FONT_LAST; ++a) {
        // The table starts at FONT_FIRST, so the character code has to be shifted before it is
        // used as an index.
        const uint8_t* g = gx::kFont8x8[a - gx::FONT_FIRST];
        bool any = false;
        for (int r = 0; r < 8; ++r)
            any |= g[r] != 0;
        EXPECT_EQ(any, a != ' ') << a;
        // Starting at a + 1 compares each pair once and never a glyph with itself.
        for (int b = a + 1; b <= gx::FONT_LAST; ++b)
            EXPECT_NE(std::memcmp(g, gx::kFont8x8[b - gx::FONT_FIRST], 8), 0) << a << " " << b;
    }
}

// Fractions are dropped towards zero, so -0.5 gives 0 and -1.9 gives -1, and the result is held
// between -32768 and 32767. Casting a NaN or an oversized double straight to int is undefined in
// C++, so those inputs need fixed answers: a NaN of either sign gives -32768.
TEST(Graphics, CoordinateConversion) {
    const Caz<double, int> kCazuri[] = {
        {1.9, 1},          {-1.9, -1},          {-0.5, 0},          {32766.99, 32766},
        {32767.0, 32767},  {1e10, 32767},       {-32768.0, -32768}, {-1e10, -32768},
        {INFINITY, 32767}, {-INFINITY, -32768}, {NAN, -32768},      {-NAN, -32768},
    };
    Cazuri(kCazuri, [](double in, int out) { EXPECT_EQ(gx_coord(in), out); });
}

} // namespace
