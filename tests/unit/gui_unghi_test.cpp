// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include <cmath>
#include <cstring>

#include "gui/unghi.h"

namespace {

// The picker spans (260,80)-(360,180), centre (310,130); a button elsewhere can hold the focus.
struct Dialog {
    CMouse mouse;
    CKernel k{&mouse};
    CParinte* w = new CParinte();
    CUnghi* u;
    CButon* b;
    explicit Dialog(CPunct dir = CPunct(30, 0), int focusable = 1) {
        k.Adauga(w);
        // Added before the button, so a focusable picker receives the initial focus; a passive one
        // leaves it to the button. Identifier 5 is what the parent records in notify.
        u = new CUnghi("Dir", focusable, R(260, 80, 360, 180), dir, w, 5);
        k.Adauga(u);
        b = new CButon("OK", 1, R(400, 80, 460, 100), w, 6);
        k.Adauga(b);
        k.AdaugaGata();
    }
    float Angle() {
        // No angle from atan2 can be -99, so an unanswered message shows up as a mismatch.
        float a = -99;
        u->ProceseazaMesaj(MSG_GET_ANGLE, MsgArg(&a));
        return a;
    }
};

TEST(Unghi, Angle) {
    struct Case {
        float x, y, angle;
    };
    const float pi = static_cast<float>(M_PI);
    // A direction with both components tiny counts as angle 0, where atan2 would give -pi/4 for
    // (0.05,-0.05). One tiny component alone is kept: (-0.05,0.5) gives about 1.67, not pi/2.
    // Screen y grows downward, so (0,40) points down and yields +pi/2.
    const Case cases[] = {
        {0.05f, -0.05f, 0}, {0, 0, 0},
        {0, 40, pi / 2},    {-40, 0, pi},
        {30, 0, 0},         {0, -40, -pi / 2},
        {0.2f, 0, 0},       {-0.05f, 0.5f, std::atan2(0.5f, -0.05f)},
        {10, 10, pi / 4},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(CPunct(c.x, c.y));
        EXPECT_FLOAT_EQ(d.Angle(), c.angle) << c.x << "," << c.y;
    }
}

TEST(Unghi, Construction) {
    FreshScreen();
    Dialog d;
    EXPECT_FLOAT_EQ(d.u->center.x, 310);
    EXPECT_FLOAT_EQ(d.u->center.y, 130);
    CFereastra parent("", 0, R(100, 50, 300, 250), nullptr, 0);
    // The rectangle is relative to the parent's corner (100,50), so it becomes (110,70)-(150,90)
    // with centre (130,80). The direction is not shifted.
    CUnghi rel("", 1, R(10, 20, 50, 40), CPunct(1, 2), &parent, 0);
    EXPECT_FLOAT_EQ(rel.center.x, 130);
    EXPECT_FLOAT_EQ(rel.center.y, 80);
    EXPECT_FLOAT_EQ(rel.dir.y, 2);
}

TEST(Unghi, Drag) {
    struct Pas {
        int x, y, buttons;
    };
    struct Case {
        const char* what;
        int focusPicker;
        std::vector<Pas> steps;
        float dx, dy;
        int notifies, focusAfter;
    };
    // The needle is the pointer minus the centre (310,130), and each move of it notifies once:
    // pressing at (320,140) sets (10,10), then (340,130) sets (30,0), two notifications. A press
    // that starts outside never grabs the needle, even after the pointer enters the box.
    const Case cases[] = {
        {"drag to (340,130)", 1, {{320, 140, 0}, {320, 140, 1}, {340, 130, 1}}, 30, 0, 2, 1},
        {"hover changes nothing", 1, {{320, 140, 0}, {300, 100, 0}}, 0, 40, 0, 1},
        {"first press only takes the focus", 0, {{320, 140, 0}, {320, 140, 1}}, 0, 40, 0, 1},
        {"then the needle follows", 0, {{320, 140, 0}, {320, 140, 1}, {330, 150, 1}}, 20, 20, 1, 1},
        {"press outside, drag in", 1, {{200, 130, 0}, {200, 130, 1}, {320, 130, 1}}, 0, 40, 0, 1},
        // Leaving the box moves the needle once more, to the first point outside.
        {"drag out", 1, {{320, 140, 0}, {320, 140, 1}, {370, 130, 1}, {380, 130, 1}}, 60, 0, 2, 1},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(CPunct(0, 40));
        // Set directly, with the button taking the opposite value, so there is exactly one holder
        // and no focus message is sent.
        d.u->iHasFocus = static_cast<int16_t>(c.focusPicker);
        d.b->iHasFocus = static_cast<int16_t>(!c.focusPicker);
        for (const Pas& p : c.steps)
            Mouse(d.k, p.x, p.y, p.buttons);
        EXPECT_FLOAT_EQ(d.u->dir.x, c.dx) << c.what;
        EXPECT_FLOAT_EQ(d.u->dir.y, c.dy) << c.what;
        // Compares count and sender together: the parent must have heard identifier 5 exactly that
        // many times.
        EXPECT_EQ(d.w->notify, std::vector<int>(c.notifies, 5)) << c.what;
        EXPECT_EQ(d.u->iHasFocus, c.focusAfter) << c.what;
    }
}

TEST(Unghi, Pixels) {
    FreshScreen();
    Dialog d(CPunct(30, 0));
    d.u->iHasFocus = 1;
    d.u->ProceseazaMesaj(MSG_DRAW, 0);
    EXPECT_EQ(script::pixel(0, 300, 160), WHITE);
    for (int x = 310; x <= 340; x++)
        EXPECT_EQ(script::pixel(0, x, 130), BLUE) << x;
    EXPECT_EQ(script::pixel(0, 341, 130), WHITE);
    const Extent text = Pixels(BLACK, 265, 85, 289, 92);
    EXPECT_GT(text.count, 0);
    EXPECT_GE(text.x1, 265);
    EXPECT_GE(text.y1, 85);

    // A needle whose tip falls outside is not drawn: the previous image stays, with no pause.
    uint8_t before[350][640], after[350][640];
    script::shown_image(before);
    const uint64_t t0 = script::now_ms();
    // The tip would be at (310,190), below the box's bottom edge at 180. The direction is still
    // stored, as the check on dir.y shows; only the drawing is skipped.
    CPunct out(0, 60);
    d.u->ProceseazaMesaj(MSG_SET_DIRECTION, MsgArg(&out));
    script::shown_image(after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(script::now_ms(), t0);
    EXPECT_FLOAT_EQ(d.u->dir.y, 60);

    CPunct up(0, -40);
    d.u->ProceseazaMesaj(MSG_SET_DIRECTION, MsgArg(&up));
    // A needle that is drawn costs 30 ms of scripted time; this one ends at (310,90), inside the
    // box.
    EXPECT_EQ(script::now_ms(), t0 + 30);
    EXPECT_EQ(script::pixel(0, 320, 130), WHITE); // the old needle is gone
    EXPECT_EQ(script::pixel(0, 310, 100), BLUE);
    EXPECT_EQ(script::pixel(0, 310, 90), BLUE);
}

// Hover, press and drag as in the Drag cases, but the unchanged clock shows that a passive picker
// does not even reach the pause that follows a drawn needle.
TEST(Unghi, PassivePickerIgnoresTheMouseWithoutPausing) {
    FreshScreen();
    Dialog d(CPunct(0, 40), 0);
    const uint64_t t0 = script::now_ms();
    Mouse(d.k, 320, 140, 0);
    Mouse(d.k, 320, 140, 1);
    Mouse(d.k, 330, 150, 1);
    EXPECT_FLOAT_EQ(d.u->dir.y, 40);
    EXPECT_EQ(script::now_ms(), t0);
}

} // namespace
