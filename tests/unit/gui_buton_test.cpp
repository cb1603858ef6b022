// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

namespace {

// The kernel is handed a pointer to the mouse, so mouse is declared first: members are built in
// declaration order and destroyed in reverse, which keeps it alive for as long as k.
struct Dialog {
    CMouse mouse;
    CKernel k{&mouse};
    CParinte* w = new CParinte();
    CButon* b;
    CButon* other;
    // The flag reaches the OK button alone; the other one stays focusable. The ids 7 and 8 are the
    // values the tests expect to find in w->notify.
    explicit Dialog(int focusable = 1) {
        k.Adauga(w);
        b = new CButon("OK", focusable, R(100, 100, 160, 125), w, 7);
        k.Adauga(b);
        other = new CButon("Nu", 1, R(300, 100, 360, 125), w, 8);
        k.Adauga(other);
        k.AdaugaGata();
    }
};

// Pointer positions: I inside the OK button, O outside every button.
TEST(Buton, OnlyTheReleaseOverItCounts) {
    struct Pas {
        int inside, buttons;
    };
    struct Case {
        const char* what;
        std::vector<Pas> steps;
        int notifies;
    };
    // In the third case the press lands outside, yet the release over OK still counts, because the
    // button is held as the pointer arrives. A buttons value of 2 leads to no notification.
    const Case cases[] = {
        {"press and release on it", {{1, 0}, {1, 1}, {1, 0}}, 1},
        {"press only", {{1, 0}, {1, 1}}, 0},
        {"press outside, release on it", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"press on it, release outside", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, 0},
        {"hover", {{0, 0}, {1, 0}, {0, 0}}, 0},
        {"right button", {{1, 0}, {1, 2}, {1, 0}}, 0},
        {"two clicks", {{1, 0}, {1, 1}, {1, 0}, {1, 1}, {1, 0}}, 2},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d;
        for (const Pas& p : c.steps)
            Mouse(d.k, p.inside ? 130 : 50, p.inside ? 110 : 50, p.buttons);
        // The parentheses matter: (2, 7) builds {7, 7}, so both the number of notifications and
        // the sender are checked, while braces would build the list {2, 7}. A count of 0 gives an
        // empty list.
        EXPECT_EQ(d.w->notify, std::vector<int>(c.notifies, 7)) << c.what;
    }
}

TEST(Buton, ReleaseTakesTheFocus) {
    FreshScreen();
    Dialog d;
    Mouse(d.k, 50, 50, 1); // pressed elsewhere, so the press does not give the focus
    Mouse(d.k, 330, 110, 1);
    Mouse(d.k, 330, 110, 0);
    EXPECT_EQ(d.other->iHasFocus, 1);
    EXPECT_EQ(d.b->iHasFocus, 0);
    EXPECT_EQ(d.w->notify, std::vector<int>{8});
}

TEST(Buton, Keys) {
    struct Case {
        int focusable;
        char ch, scan;
        int notifies;
    };
    const Case cases[] = {
        {1, keys::ENTER, 0, 1}, {1, ' ', 0, 0},         {1, 'a', 0, 0},
        {1, 0, 28, 0},          {0, keys::ENTER, 0, 0},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(c.focusable);
        // The key goes straight to the button under test, which need not hold the focus.
        Key(d.b, c.ch, c.scan);
        EXPECT_EQ(d.w->notify.size(), static_cast<size_t>(c.notifies))
            << "focusable " << c.focusable << " key " << int(c.ch) << "," << int(c.scan);
    }
}

TEST(Buton, PassiveButtonIgnoresTheMouse) {
    FreshScreen();
    Dialog d(0);
    Mouse(d.k, 130, 110, 0);
    Mouse(d.k, 130, 110, 1);
    Mouse(d.k, 130, 110, 0);
    EXPECT_TRUE(d.w->notify.empty());
    EXPECT_EQ(d.b->iMouseInside, 0);
    // Its caption is white.
    EXPECT_GT(Pixels(WHITE, 112, 106, 148, 119).count, 0);
}

TEST(Buton, Pixels) {
    // The OK button spans (100,100)-(160,125); its caption "OK" is centred on (130,112).
    struct Case {
        const char* what;
        int focus, over, pressed;
        int fill, caption;
        int offset; // of the redraw the mouse caused
    };
    const Case cases[] = {
        {"focused, pointer over", 1, 1, 0, LIGHTCYAN, BLACK, 1},
        {"unfocused, pointer over", 0, 1, 0, CYAN, BLACK, 1},
        {"focused, pointer away", 1, 0, 0, LIGHTCYAN, DARKGRAY, 0},
        {"unfocused, pointer away", 0, 0, 0, CYAN, DARKGRAY, 0},
        {"pressed", 1, 1, 1, LIGHTCYAN, BLACK, -1},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d;
        // The fields are set directly, so no focus message runs, and exactly one of the two
        // buttons holds the focus. The explicit draw then shows that state; with the pointer away
        // it is the drawing being checked.
        d.b->iHasFocus = static_cast<int16_t>(c.focus);
        d.other->iHasFocus = static_cast<int16_t>(!c.focus);
        d.b->ProceseazaMesaj(MSG_DRAW, 0);
        if (c.over) Mouse(d.k, 130, 110, 0);
        if (c.pressed) Mouse(d.k, 130, 110, 1);
        const int edge = c.pressed ? DARKGRAY : WHITE;
        EXPECT_EQ(script::pixel(0, 100, 112), edge) << c.what;
        EXPECT_EQ(script::pixel(0, 112, 100), edge) << c.what;
        // With the pointer over the button the bevel is two pixels thick, so x = 101 still has the
        // edge colour; at rest it already shows the fill.
        EXPECT_EQ(script::pixel(0, 101, 112), c.over ? edge : c.fill) << c.what;
        EXPECT_EQ(script::pixel(0, 102, 112), c.fill) << c.what;
        EXPECT_EQ(script::pixel(0, 160, 112), c.pressed ? WHITE : DARKGRAY) << c.what;
        // The area stays clear of the bevel, whose dark grey side would otherwise be counted as
        // part of a dark grey caption.
        const Extent t = Pixels(c.caption, 103, 103, 157, 122);
        EXPECT_GT(t.count, 0) << c.what;
        // 16 pixels wide from x = 122, 8 high from y = 108 at rest; shifted by minus the offset.
        EXPECT_GE(t.x1, 122 - c.offset) << c.what;
        EXPECT_LE(t.x2, 137 - c.offset) << c.what;
        EXPECT_GE(t.y1, 108 - c.offset) << c.what;
        EXPECT_LE(t.y2, 115 - c.offset) << c.what;
    }
}

TEST(Static, Pixels) {
    struct Case {
        const char* what;
        int align, framed;
        int xmin, xmax; // where the black caption may lie
    };
    // Four characters of 8 pixels make 32. In the box from x = 20 to 145 that gives 24 to 55 on
    // the left, 66 to 97 centred and 109 to 140 on the right.
    const Case cases[] = {
        {"left, 4 pixels in", 0, 0, 24, 24 + 8 * 4 - 1},
        {"centred", 1, 0, 82 - 16, 82 + 15},
        {"right, ending at 141", 2, 0, 141 - 32, 140},
        {"framed", 0, 1, 24, 24 + 8 * 4 - 1},
    };
    for (const Case& c : cases) {
        FreshScreen();
        CMouse mouse;
        CKernel k(&mouse);
        CStatic* s = new CStatic("Masa", 0, R(20, 30, 145, 50), nullptr, 1);
        k.Adauga(s);
        EXPECT_EQ(s->iAlign, 0);
        const int16_t align = static_cast<int16_t>(c.align), framed = 1;
        s->ProceseazaMesaj(MSG_SET_ALIGN, MsgArg(&align));
        // The framed case sends no MSG_DRAW, so its pixels appear only if MSG_SET_FRAME redraws
        // the control itself.
        if (c.framed)
            s->ProceseazaMesaj(MSG_SET_FRAME, MsgArg(&framed));
        else
            s->ProceseazaMesaj(MSG_DRAW, 0);
        const Extent t = Pixels(BLACK, 21, 31, 144, 49);
        EXPECT_GT(t.count, 0) << c.what;
        EXPECT_GE(t.x1, c.xmin) << c.what;
        EXPECT_LE(t.x2, c.xmax) << c.what;
        // The last glyph may leave blank columns in its cell, so up to 3 pixels of slack are
        // allowed: on the left, the ink must end between 52 and 55.
        EXPECT_GE(t.x2, c.xmax - 3) << c.what;
        // Vertically centred on y = 40: the cell spans rows 36 to 43.
        EXPECT_GE(t.y1, 36) << c.what;
        EXPECT_LE(t.y2, 43) << c.what;
        EXPECT_EQ(script::pixel(0, 20, 30), c.framed ? BLACK : LIGHTGRAY) << c.what;
        EXPECT_EQ(script::pixel(0, 145, 50), c.framed ? BLACK : LIGHTGRAY) << c.what;
    }
}

} // namespace
