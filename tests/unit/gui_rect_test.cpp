// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include <sstream>

namespace {

// The corners as world-file point lines.
TEST(Rect, Salveaza) {
    // Each corner takes one line, p1 first, and the last line ends in CR LF too; 86.5 keeps its
    // fraction while 119 is written without one.
    std::ostringstream o;
    CRect(CPunct(119, 86.5f), CPunct(519, 261.5f)).Salveaza(o);
    EXPECT_EQ(o.str(), "119 86.5\r\n519 261.5\r\n");
}

TEST(Rect, InsideIncludesEdges) {
    CRect r = R(10, 20, 30, 40);
    struct Case {
        float x, y;
        int inside;
    };
    // Four corners and two inner points, then a miss of 0.01 past the left, right, top and bottom
    // edge in turn.
    const Case cases[] = {
        {10, 20, 1}, {30, 40, 1},    {10, 40, 1},     {30, 20, 1},     {20, 20, 1},     {30, 30, 1},
        {20, 30, 1}, {9.99f, 30, 0}, {30.01f, 30, 0}, {20, 19.99f, 0}, {20, 40.01f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Inside(CPunct(c.x, c.y)), c.inside) << c.x << "," << c.y;
    // A rectangle with its corners swapped contains nothing.
    EXPECT_EQ(R(30, 40, 10, 20).Inside(CPunct(20, 30)), 0);
}

// A width of 2 colours two pixels inward from each edge, so y = 10 and 11 are bevel and y = 12 is
// fill. Raised 0 swaps white and dark grey, and width 0 gives a one-pixel frame in the frame
// colour instead.
TEST(Rect, BevelPixels) {
    struct Case {
        int width, raised;
        int x, y, colour;
    };
    // Box (10,10)-(30,20), fill 7, frame 0. The second loop of each pair wins at the corners.
    const Case cases[] = {
        {2, 1, 20, 10, WHITE},    {2, 1, 20, 11, WHITE},     {2, 1, 20, 12, LIGHTGRAY},
        {2, 1, 10, 15, WHITE},    {2, 1, 11, 15, WHITE},     {2, 1, 12, 15, LIGHTGRAY},
        {2, 1, 20, 20, DARKGRAY}, {2, 1, 20, 19, DARKGRAY},  {2, 1, 20, 18, LIGHTGRAY},
        {2, 1, 30, 15, DARKGRAY}, {2, 1, 29, 15, DARKGRAY},  {2, 1, 28, 15, LIGHTGRAY},
        {2, 1, 10, 10, WHITE},    {2, 1, 30, 10, DARKGRAY},  {2, 1, 10, 20, DARKGRAY},
        {2, 0, 20, 10, DARKGRAY}, {2, 0, 20, 11, DARKGRAY},  {2, 0, 11, 15, DARKGRAY},
        {2, 0, 20, 19, WHITE},    {2, 0, 29, 15, WHITE},     {2, 0, 30, 10, WHITE},
        {2, 0, 10, 20, WHITE},    {2, 0, 10, 10, DARKGRAY},  {2, 0, 20, 15, LIGHTGRAY},
        {0, 1, 10, 10, BLACK},    {0, 1, 20, 10, BLACK},     {0, 1, 30, 15, BLACK},
        {0, 1, 20, 20, BLACK},    {0, 1, 11, 11, LIGHTGRAY}, {0, 1, 9, 15, 0},
        {0, 1, 31, 15, 0},
    };
    for (const Case& c : cases) {
        FreshScreen();
        R(10, 10, 30, 20).Deseneaza(LIGHTGRAY, BLACK, c.width, c.raised);
        EXPECT_EQ(script::pixel(0, c.x, c.y), c.colour)
            << "width " << c.width << " raised " << c.raised << " at " << c.x << "," << c.y;
    }
}

TEST(Rect, CornersTruncateTowardZero) {
    FreshScreen();
    // Truncation turns -0.5 into 0 and 10.9 into 10, so the frame runs from (0,0) to (10,10).
    // Rounding down would put the first corner at -1, off the screen, and rounding to nearest
    // would paint (11,11).
    R(-0.5f, -0.5f, 10.9f, 10.9f).Deseneaza(LIGHTGRAY, RED, 0, 1);
    EXPECT_EQ(script::pixel(0, 0, 0), RED);
    EXPECT_EQ(script::pixel(0, 10, 10), RED);
    EXPECT_EQ(script::pixel(0, 10, 5), RED);
    EXPECT_EQ(script::pixel(0, 5, 5), LIGHTGRAY);
    EXPECT_EQ(script::pixel(0, 11, 11), 0);
}

} // namespace
