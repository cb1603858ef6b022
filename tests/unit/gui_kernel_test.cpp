// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include "platform/dos.h"

namespace {

// Each value picks one branch of the switch in FocusRules; the VREAU values ask for the focus with
// redraw flag 0, flag 1 or a null control. Failure messages print the number, so "action 2" is
// VREAU0.
enum Actiune { TAB, SHIFT_TAB, VREAU0, VREAU1, VREAU_NULL };

// Controls 1, 2, 3 after a passive window 0; `focusable` gives their flags.
struct Dialog {
    // Must stay above k: members are destroyed in reverse order, and the kernel's destructor
    // deletes the spies, which still write their "X" words here.
    std::string log;
    CMouse mouse;
    CKernel k{&mouse};
    CSpion* c[4];
    explicit Dialog(const char* focusable) {
        c[0] = new CSpion(&log, 0, R(0, 0, 300, 200), 0);
        k.Adauga(c[0]);
        for (int i = 1; i <= 3; i++) {
            c[i] = new CSpion(&log, focusable[i - 1] == '1', R(10, 10 + 30 * i, 100, 30 + 30 * i),
                              i, c[0]);
            k.Adauga(c[i]);
        }
        // Adding the controls logged their attach words; dropping them leaves each test only what
        // its own action causes.
        log.clear();
    }
    int Holder() {
        int h = -1;
        for (int i = 0; i <= 3; i++)
            if (c[i]->iHasFocus) {
                EXPECT_EQ(h, -1) << "two holders";
                h = i;
            }
        return h;
    }
};

TEST(Kernel, FocusRules) {
    struct Case {
        const char* focusable;
        int holder; // -1: nobody
        Actiune a;
        int target; // for VREAU
        const char* log;
        int after;
    };
    // The loser is told and redrawn before the gainer, so "L1 D1:0 G2 D2:0" is a move from 1 to 2.
    // Both directions wrap and skip passive controls: Tab on "101" goes from 1 straight to 3. With
    // no holder they differ, as Tab picks the first focusable control and Shift-Tab does nothing.
    const Case cases[] = {
        // One focusable control: Tab takes it away and gives it back; Shift-Tab does nothing.
        {"100", 1, TAB, 0, "L1 D1:0 G1 D1:0", 1},
        {"100", 1, SHIFT_TAB, 0, "", 1},
        {"110", 1, TAB, 0, "L1 D1:0 G2 D2:0", 2},
        {"110", 2, TAB, 0, "L2 D2:0 G1 D1:0", 1},
        {"110", 1, SHIFT_TAB, 0, "L1 D1:0 G2 D2:0", 2},
        {"111", 2, TAB, 0, "L2 D2:0 G3 D3:0", 3},
        {"111", 3, TAB, 0, "L3 D3:0 G1 D1:0", 1},
        {"111", 1, SHIFT_TAB, 0, "L1 D1:0 G3 D3:0", 3},
        {"111", 3, SHIFT_TAB, 0, "L3 D3:0 G2 D2:0", 2},
        {"111", 2, SHIFT_TAB, 0, "L2 D2:0 G1 D1:0", 1},
        {"101", 1, TAB, 0, "L1 D1:0 G3 D3:0", 3},
        {"101", 3, SHIFT_TAB, 0, "L3 D3:0 G1 D1:0", 1},
        // Nobody holds the focus.
        {"111", -1, TAB, 0, "G1 D1:0", 1},
        {"011", -1, TAB, 0, "G2 D2:0", 2},
        {"111", -1, SHIFT_TAB, 0, "", -1},
        {"000", -1, TAB, 0, "", -1},
        // A control asks for the focus; the flag decides the redraw.
        {"111", 1, VREAU0, 3, "L1 D1:0 G3", 3},
        {"111", 1, VREAU1, 3, "L1 D1:0 G3 D3:0", 3},
        {"111", -1, VREAU0, 2, "G2", 2},
        {"111", 1, VREAU1, 1, "", 1}, // already holds it
        {"101", 1, VREAU1, 2, "", 1}, // passive
        {"111", 1, VREAU_NULL, 0, "", 1},
    };
    for (const Case& t : cases) {
        FreshScreen();
        Dialog d(t.focusable);
        // Adauga has already given the focus to the first focusable control, so the starting
        // holder is forced by hand. Writing the field sends no message and keeps the log empty; -1
        // matches no index and clears all four.
        for (int i = 0; i <= 3; i++)
            d.c[i]->iHasFocus = i == t.holder;
        switch (t.a) {
        case TAB:
            d.k.AlegeUrmatorulFocus();
            break;
        case SHIFT_TAB:
            d.k.AlegeAnteriorulFocus();
            break;
        case VREAU0:
            d.k.VreauSaAmFocus(d.c[t.target], 0);
            break;
        case VREAU1:
            d.k.VreauSaAmFocus(d.c[t.target], 1);
            break;
        case VREAU_NULL:
            d.k.VreauSaAmFocus(nullptr, 1);
            break;
        }
        const std::string what = std::string(t.focusable) + " holder " + std::to_string(t.holder) +
                                 " action " + std::to_string(t.a);
        EXPECT_EQ(d.log, t.log) << what;
        EXPECT_EQ(d.Holder(), t.after) << what;
    }
}

// The expected log has attach words only: the first focus is set without the G and D messages that
// a later move produces.
TEST(Kernel, AddGivesTheFirstFocusableTheFocusSilently) {
    FreshScreen();
    std::string log;
    CMouse mouse;
    CKernel k(&mouse);
    CSpion* w = new CSpion(&log, 0, R(0, 0, 300, 200), 0);
    k.Adauga(w);
    CSpion* a = new CSpion(&log, 1, R(10, 10, 50, 30), 1, w);
    k.Adauga(a);
    CSpion* b = new CSpion(&log, 1, R(10, 40, 50, 60), 2, w);
    b->iHasFocus = 1; // whatever it held before, Adauga decides
    k.Adauga(b);
    EXPECT_EQ(log, "A0 A1 A2");
    EXPECT_EQ(w->pKernel, &k);
    EXPECT_EQ(w->iHasFocus, 0);
    EXPECT_EQ(a->iHasFocus, 1);
    EXPECT_EQ(b->iHasFocus, 0);
    EXPECT_EQ(k.iFocusGiven, 1);

    log.clear();
    k.AdaugaGata(); // every control learns where the mouse is, then draws
    EXPECT_EQ(log, "D0:0 D1:0 D2:0");
}

TEST(Kernel, GetFromID) {
    FreshScreen();
    CMouse mouse;
    CKernel k(&mouse);
    const int ids[] = {0, 5, 7, 5};
    CControl* c[4];
    for (int i = 0; i < 4; i++) {
        c[i] = new CSpion(nullptr, 1, R(0, 0, 10, 10), ids[i]);
        k.Adauga(c[i]);
    }
    struct Case {
        int id;
        CControl* expected;
    };
    // Identifier 5 is used twice and the control added first wins, c[1] rather than c[3]; an
    // unknown identifier gives null.
    const Case cases[] = {{0, c[0]}, {5, c[1]}, {7, c[2]}, {9, nullptr}, {-1, nullptr}};
    for (const Case& t : cases)
        EXPECT_EQ(k.GetFromID(t.id), t.expected) << "id " << t.id;
    CKernel empty(&mouse);
    EXPECT_EQ(empty.GetFromID(0), nullptr);
}

TEST(Kernel, RunRoutesKeysToTheFocusedControl) {
    FreshScreen();
    Dialog d("111");
    // The keys up to 13 reach control 1, then 9 moves the focus to 2, which gets 'b', and {0, 15}
    // moves it back for 'c'. The kernel keeps 9, {0, 15} and 27 to itself, so they leave no K
    // word, and 'z' is not delivered after 27.
    FeedKeys({{'a', 0},
              {0, 75},
              {0, 72},
              {0, 80},
              {0, 77},
              {0, 83},
              {13, 0},
              {9, 0},
              {'b', 0},
              {0, 15},
              {'c', 0},
              {27, 0},
              {'z', 0}});
    d.k.Ruleaza();
    EXPECT_EQ(d.log, "K1:97,0 K1:0,75 K1:0,72 K1:0,80 K1:0,77 K1:0,83 K1:13,0 "
                     "L1 D1:0 G2 D2:0 K2:98,0 L2 D2:0 G1 D1:0 K1:99,0");
    EXPECT_EQ(d.k.iDone, 1);
    // iDone is never reset: a second run returns at once, without reading a key.
    script::on_poll(nullptr);
    // With the feeder removed nothing adds keys between the two counts, so equal counts mean the
    // second run took none.
    const int waiting = script::keys_waiting();
    d.k.Ruleaza();
    EXPECT_EQ(script::keys_waiting(), waiting);
}

TEST(Kernel, KeyWithoutFocusIsDropped) {
    FreshScreen();
    Dialog d("000");
    script::key('a');
    // Queued behind 'a' so that the run ends once the undeliverable key has been read.
    script::key(keys::ESC);
    d.k.Ruleaza();
    EXPECT_EQ(d.log, "");
}

TEST(Kernel, EscStillPollsTheMouseOnce) {
    FreshScreen();
    Dialog d("111");
    script::set_pointer(50, 80); // inside control 2
    script::key(keys::ESC);
    d.k.Ruleaza();
    EXPECT_EQ(d.log, "D2:1"); // the pointer arrived over control 2
    EXPECT_EQ(d.mouse.cCurent.iX, 50);
}

TEST(Kernel, DestructorErasesThenDeletesEverything) {
    FreshScreen();
    std::string log;
    CMouse mouse;
    {
        CKernel k(&mouse);
        k.Adauga(new CSpion(&log, 0, R(100, 100, 200, 150), 0));
        k.Adauga(new CSpion(&log, 1, R(110, 110, 190, 140), 1));
        k.AdaugaGata();
        // This point lies in control 0 but above control 1, which starts at y = 110, so it proves
        // the window was painted before its erasure is checked.
        EXPECT_NE(script::pixel(0, 150, 105), 0);
        log.clear();
    }
    EXPECT_EQ(log, "E0 E1 X0 X1");
    // Bounds are inclusive: x 100 to 200 is 101 columns and y 100 to 150 is 51 rows, all back to
    // colour 0.
    EXPECT_EQ(Pixels(0, 100, 100, 200, 150).count, 101 * 51);
}

} // namespace
