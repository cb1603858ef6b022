// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include <cstring>

namespace {

TEST(Fereastra, Geometry) {
    FreshScreen();
    CFereastra screen("", 0, CPunct(400, 200), nullptr, 0);
    EXPECT_EQ(resmaxx, 639);
    EXPECT_EQ(resmaxy, 349);
    // The odd corner makes the halves fractional: the expected centre is (50, 25), not (50.5,
    // 25.5), so the division has to drop the fraction.
    CFereastra parent("", 0, R(0, 0, 101, 51), nullptr, 0);
    CFereastra centred("", 0, CPunct(400, 200), &parent, 0);
    CFereastra dialog("", 0, R(120, 55, 400, 300), nullptr, 0);
    CFereastra child("", 0, R(20, 30, 145, 50), &dialog, 0);
    struct Case {
        const char* what;
        CFereastra* w;
        float x1, y1, x2, y2;
    };
    // On the screen the centre is (639 / 2, 349 / 2) = (319, 174), and half of 400 by 200 to each
    // side gives 119, 74, 519, 274. The child's box is moved by its parent's corner: 20 + 120 =
    // 140 and 30 + 55 = 85.
    const Case cases[] = {
        {"centred on the screen", &screen, 119, 74, 519, 274},
        {"centred on (50, 25)", &centred, -150, -75, 250, 125},
        {"absolute without a parent", &dialog, 120, 55, 400, 300},
        {"relative to the parent", &child, 140, 85, 265, 105},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.w->rect.p1.x, c.x1) << c.what;
        EXPECT_FLOAT_EQ(c.w->rect.p1.y, c.y1) << c.what;
        EXPECT_FLOAT_EQ(c.w->rect.p2.x, c.x2) << c.what;
        EXPECT_FLOAT_EQ(c.w->rect.p2.y, c.y2) << c.what;
    }
    EXPECT_EQ(child.pParent, &dialog);
    EXPECT_EQ(child.iMouseInside, 0);
}

TEST(Fereastra, TextsAreCutTo39Characters) {
    FreshScreen();
    const std::string longText(60, 'x');
    CFereastra w(longText.c_str(), 0, R(0, 0, 10, 10), nullptr, 0);
    EXPECT_EQ(std::strlen(w.szText), 39u);
    // MSG_GET_TEXT is given no length, so the receiving buffer must be a full TEXT_BUFFER long.
    char buf[TEXT_BUFFER];
    w.ProceseazaMesaj(MSG_SET_TEXT, MsgArg("Salveaza"));
    w.ProceseazaMesaj(MSG_GET_TEXT, MsgArg(buf));
    EXPECT_STREQ(buf, "Salveaza");
    w.ProceseazaMesaj(MSG_SET_TEXT, MsgArg(longText.c_str()));
    w.ProceseazaMesaj(MSG_GET_TEXT, MsgArg(buf));
    EXPECT_EQ(std::string(buf), std::string(39, 'x'));
}

// Control 1 under test at (100,100)-(200,130); control 2 elsewhere, focusable.
TEST(Fereastra, MouseLogic) {
    struct Case {
        const char* what;
        int px, py, pb; // previous pointer and buttons
        int cx, cy, cb; // current
        int holder;     // 1 or 2
        // The expected messages in order: L and G are focus lost and gained, D a redraw, each
        // followed by the control's number. After the colon comes the redraw's offset: 1 for the
        // pointer entering, 0 at rest, -1 while pressed.
        const char* log;
        int after;
    };
    // When a press moves the focus, the old holder is told and redrawn first. The new one then
    // gets G1 without a redraw of its own, because the pressed drawing D1:-1 follows at once.
    const Case cases[] = {
        {"enter", 50, 50, 0, 150, 115, 0, 2, "D1:1", 2},
        {"leave", 150, 115, 0, 50, 50, 0, 2, "D1:0", 2},
        {"move inside", 150, 115, 0, 160, 115, 0, 2, "", 2},
        {"move outside", 50, 50, 0, 60, 50, 0, 2, "", 2},
        {"press inside unfocused", 150, 115, 0, 150, 115, 1, 2, "L2 D2:0 G1 D1:-1", 1},
        {"press inside focused", 150, 115, 0, 150, 115, 1, 1, "D1:-1", 1},
        {"enter pressing", 50, 50, 0, 150, 115, 1, 2, "L2 D2:0 G1 D1:-1", 1},
        {"held inside", 150, 115, 1, 160, 115, 1, 1, "D1:-1", 1},
        {"release inside", 150, 115, 1, 150, 115, 0, 1, "D1:0", 1},
        {"release outside focused", 50, 50, 1, 50, 50, 0, 1, "D1:0", 1},
        // Control 1 does nothing; control 2, which holds the focus, is redrawn.
        {"release outside unfocused", 50, 50, 1, 50, 50, 0, 2, "D2:0", 2},
        {"press outside", 50, 50, 0, 50, 50, 1, 2, "", 2},
        {"right button inside", 150, 115, 0, 150, 115, 2, 2, "", 2},
    };
    for (const Case& t : cases) {
        FreshScreen();
        // The log is declared before the kernel, so it outlives k and the spies that write to it
        // through a pointer.
        std::string log;
        CMouse mouse;
        CKernel k(&mouse);
        CSpion* a = new CSpion(&log, 1, R(100, 100, 200, 130), 1);
        CSpion* b = new CSpion(&log, 1, R(300, 100, 400, 130), 2);
        k.Adauga(a);
        k.Adauga(b);
        Mouse(k, t.px, t.py, t.pb);
        Mouse(k, t.px, t.py, t.pb); // both states now hold the previous one
        // Set after the two setup moves, since a setup press inside control 1 could itself have
        // moved the focus.
        a->iHasFocus = t.holder == 1;
        b->iHasFocus = t.holder == 2;
        // Drops what adding the controls and the setup moves have logged, leaving the one step
        // under test.
        log.clear();
        Mouse(k, t.cx, t.cy, t.cb);
        EXPECT_EQ(log, t.log) << t.what;
        EXPECT_EQ(a->iHasFocus ? 1 : 2, t.after) << t.what;
        EXPECT_EQ(a->iMouseInside, a->rect.Inside(CPunct(t.cx, t.cy))) << t.what;
    }
}

TEST(Fereastra, PassiveControlIgnoresTheMouse) {
    FreshScreen();
    std::string log;
    CMouse mouse;
    CKernel k(&mouse);
    CSpion* p = new CSpion(&log, 0, R(100, 100, 200, 130), 1);
    k.Adauga(p);
    log.clear();
    Mouse(k, 150, 115, 0);
    Mouse(k, 150, 115, 1);
    Mouse(k, 150, 115, 0);
    EXPECT_EQ(log, "");
    EXPECT_EQ(p->iMouseInside, 0);
    EXPECT_EQ(p->iHasFocus, 0);
}

TEST(Fereastra, FocusMessagesAndRedraw) {
    FreshScreen();
    std::string log;
    CSpion s(&log, 1, R(0, 0, 10, 10), 1);
    // The argument decides whether gaining the focus redraws: none at all or a pointer to 1 does,
    // a pointer to 0 does not. The focus itself is taken in each case.
    const int16_t zero = 0, one = 1;
    s.ProceseazaMesaj(MSG_FOCUS_GAINED, 0);
    EXPECT_EQ(log, "G1 D1:0");
    log.clear();
    s.ProceseazaMesaj(MSG_FOCUS_LOST, 0);
    EXPECT_EQ(log, "L1 D1:0");
    EXPECT_EQ(s.iHasFocus, 0);
    log.clear();
    s.ProceseazaMesaj(MSG_FOCUS_GAINED, MsgArg(&zero));
    EXPECT_EQ(log, "G1");
    EXPECT_EQ(s.iHasFocus, 1);
    log.clear();
    s.ProceseazaMesaj(MSG_FOCUS_GAINED, MsgArg(&one));
    EXPECT_EQ(log, "G1 D1:0");
}

TEST(Fereastra, DrawnWindow) {
    struct Case {
        int focusable, focus, bar;
    };
    // The bar turns red only for a window that is focusable and also holds the focus; the flag set
    // on a passive window leaves it blue.
    const Case cases[] = {{0, 0, BLUE}, {0, 1, BLUE}, {1, 0, BLUE}, {1, 1, RED}};
    for (const Case& c : cases) {
        FreshScreen();
        CMouse mouse;
        CKernel k(&mouse);
        CFereastra* w = new CFereastra("Titlu", c.focusable, CPunct(400, 200), nullptr, 0);
        k.Adauga(w);
        w->iHasFocus = static_cast<int16_t>(c.focus);
        w->ProceseazaMesaj(MSG_DRAW, 0);
        const std::string what =
            "focusable " + std::to_string(c.focusable) + " focus " + std::to_string(c.focus);
        // Body (119,74)-(519,274): raised 1-pixel bevel, light grey inside.
        EXPECT_EQ(script::pixel(0, 119, 150), WHITE) << what;
        EXPECT_EQ(script::pixel(0, 519, 150), DARKGRAY) << what;
        EXPECT_EQ(script::pixel(0, 300, 200), LIGHTGRAY) << what;
        // Title bar (122,77)-(516,93), its own bevel, caption centred on (319,85) in yellow.
        EXPECT_EQ(script::pixel(0, 122, 85), WHITE) << what;
        EXPECT_EQ(script::pixel(0, 130, 85), c.bar) << what;
        EXPECT_EQ(script::pixel(0, 516, 85), DARKGRAY) << what;
        EXPECT_EQ(script::pixel(0, 300, 94), LIGHTGRAY) << what;
        const Extent t = Pixels(YELLOW, 122, 77, 516, 93);
        EXPECT_GT(t.count, 0) << what;
        // "Titlu" is 5 cells of 8 pixels, 40 in all, so centred on 319 it covers x 299 to 338.
        EXPECT_GE(t.x1, 319 - 20) << what;
        EXPECT_LE(t.x2, 319 + 19) << what;
        EXPECT_GE(t.y1, 81) << what;
        EXPECT_LE(t.y2, 88) << what;
    }
}

TEST(Fereastra, EraseAndUnknownCodes) {
    FreshScreen();
    CMouse mouse;
    CKernel k(&mouse);
    CFereastra* w = new CFereastra("Titlu", 1, R(10, 10, 60, 40), nullptr, 0);
    k.Adauga(w);
    w->ProceseazaMesaj(MSG_DRAW, 0);
    // Counted as the baseline: code 2, code 99 and an alignment, which a plain window has no use
    // for, must leave the number of light grey pixels as it was.
    const int before = Pixels(LIGHTGRAY, 0, 0, 70, 50).count;
    const int16_t align = 2;
    w->ProceseazaMesaj(2, 0);
    w->ProceseazaMesaj(MSG_SET_ALIGN, MsgArg(&align));
    w->ProceseazaMesaj(99, 0);
    EXPECT_EQ(Pixels(LIGHTGRAY, 0, 0, 70, 50).count, before);
    w->ProceseazaMesaj(MSG_ERASE, 0);
    // Both edges are included, so the box is 60 - 10 + 1 = 51 wide and 40 - 10 + 1 = 31 high, and
    // all 1581 pixels must be back to colour 0.
    EXPECT_EQ(Pixels(0, 10, 10, 60, 40).count, 51 * 31);
    // Drawing hides the driver's cursor and shows it again.
    EXPECT_TRUE(script::driver_cursor_visible());
}

} // namespace
