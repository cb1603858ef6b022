// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/scripted.h"

namespace {

void Fresh() {
    script::reset();
    int driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "Grafica");
}

TEST(Mouse, ButtonsCompareTheWholeMask) {
    Fresh();
    CMouse m;
    struct Case {
        int mask;
        int l, r, mid;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 1, 0}, {4, 0, 0, 1},
        {3, 0, 0, 0}, {5, 0, 0, 0}, {7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        script::set_buttons(c.mask);
        EXPECT_EQ(m.lpress(), c.l) << "mask " << c.mask;
        EXPECT_EQ(m.rpress(), c.r) << "mask " << c.mask;
        EXPECT_EQ(m.mpress(), c.mid) << "mask " << c.mask;
    }
}

TEST(Mouse, PositionAndStates) {
    Fresh();
    CMouse m;
    EXPECT_EQ(m.bPrezent, 1);
    script::set_pointer(100, 50);
    EXPECT_EQ(m.wherex(), 100);
    EXPECT_EQ(m.wherey(), 50);
    // The direct queries leave the stored states alone.
    EXPECT_EQ(m.cCurent, CMouseStare());

    EXPECT_EQ(m.modificat(), 1);
    EXPECT_EQ(m.modificat(), 0);
    script::set_pointer(101, 50);
    EXPECT_EQ(m.modificat(), 1);
    EXPECT_EQ(m.cAnterior.iX, 100);
    EXPECT_EQ(m.cCurent.iX, 101);

    script::set_buttons(1);
    EXPECT_EQ(m.modificat(), 1);
    EXPECT_EQ(m.cCurent.iStanga, 1);
    EXPECT_EQ(m.cCurent.iDreapta, 0);
    script::set_buttons(3); // both down: neither counts
    EXPECT_EQ(m.modificat(), 1);
    EXPECT_EQ(m.cCurent.iStanga, 0);
    EXPECT_EQ(m.cCurent.iDreapta, 0);

    m.move(7, 9);
    EXPECT_EQ(m.wherex(), 7);
    EXPECT_EQ(m.wherey(), 9);
}

TEST(Mouse, StateEquality) {
    CMouseStare a, b;
    EXPECT_TRUE(a == b);
    int16_t CMouseStare::*fields[] = {&CMouseStare::iDreapta, &CMouseStare::iStanga,
                                      &CMouseStare::iX, &CMouseStare::iY};
    for (auto f : fields) {
        CMouseStare c;
        c.*f = 1;
        EXPECT_TRUE(a != c);
        EXPECT_FALSE(a == c);
    }
}

TEST(Mouse, VisibilityCounter) {
    Fresh();
    {
        CMouse m; // reset, then one show: visible
        EXPECT_TRUE(script::driver_cursor_visible());
        m.hide();
        EXPECT_FALSE(script::driver_cursor_visible());
        m.show();
        m.show();
        EXPECT_TRUE(script::driver_cursor_visible());
        m.hide();
        EXPECT_FALSE(script::driver_cursor_visible());
        m.show();
        m.init(); // a reset puts the counter one below visible again, then shows
        EXPECT_TRUE(script::driver_cursor_visible());
    }
    // The destructor hides.
    EXPECT_FALSE(script::driver_cursor_visible());
}

TEST(Mouse, ArrowPixels) {
    Fresh();
    CMouse m;
    setactivepage(0);
    script::set_pointer(100, 100);
    m.deseneaza();
    struct Case {
        int dx, dy, colour;
    };
    const Case cases[] = {
        {0, 0, BLACK},
        {15, 7, BLACK},
        {7, 7, BLACK},
        {7, 15, BLACK}, // vertices under the outline
        {5, 4, WHITE},
        {10, 6, WHITE},
        {6, 10, WHITE}, // inside the head
        {-1, 0, BLACK}, // left edge outside the fill
        {7, 3, BLACK} /* the first black line */,
        {1, 12, 0},
        {12, 12, 0}, // the notch and the space beside the wings stay untouched
    };
    for (const Case& c : cases)
        EXPECT_EQ(script::pixel(0, 100 + c.dx, 100 + c.dy), c.colour) << c.dx << "," << c.dy;
    EXPECT_EQ(getcolor(), BLACK);
}

} // namespace
