// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "gui/controllista.h"

namespace {

// The creator's rectangle (100,60)-(230,154): a box (100,60)-(205,154) with 8 rows from y = 67
// (the 9 rows its height counts would end at y = 157, past the frame), up button (206,60)-(230,85),
// down button (206,129)-(230,154).
struct Dialog {
    CMouse mouse;
    CKernel k{&mouse};
    CParinte* w = new CParinte();
    CControlLista* l;
    CButon* other;
    explicit Dialog(int items, const char* const* names = nullptr) {
        k.Adauga(w);
        l = new CControlLista("", 1, R(100, 60, 230, 154), w, 9);
        k.Adauga(l);
        other = new CButon("OK", 1, R(300, 60, 360, 80), w, 3);
        k.Adauga(other);
        for (int i = 0; i < items; i++) {
            const std::string n = names ? names[i] : "f" + std::to_string(i) + ".gvx";
            l->ProceseazaMesaj(MSG_ADD_ITEM, MsgArg(n.c_str()));
        }
        k.AdaugaGata();
        w->notify.clear();
    }
    std::string Selection() {
        char buf[TEXT_BUFFER] = "junk";
        l->ProceseazaMesaj(MSG_GET_SELECTION, MsgArg(buf));
        return buf;
    }
    void Click(int x, int y) {
        Mouse(k, x, y, 0);
        Mouse(k, x, y, 1);
        Mouse(k, x, y, 0);
    }
};

TEST(Lista, Geometry) {
    FreshScreen();
    Dialog d(0);
    EXPECT_EQ(d.l->iRows, 8);
    EXPECT_FLOAT_EQ(d.l->rect.p2.x, 205);
    EXPECT_FLOAT_EQ(d.l->rect.p2.y, 154);
    CControlLista sized("", 1, CPunct(130, 94), nullptr, 0);
    EXPECT_EQ(sized.iRows, 8);
    EXPECT_FLOAT_EQ(sized.rect.p2.x - sized.rect.p1.x, 105);
    // The scroll buttons follow the box in the control order, one pixel right of it.
    ASSERT_NE(d.l->pUp, nullptr);
    ASSERT_NE(d.l->pDown, nullptr);
    EXPECT_EQ(d.k.controls.GetAt(2)->pElement, d.l->pUp);
    EXPECT_EQ(d.k.controls.GetAt(3)->pElement, d.l->pDown);
    EXPECT_EQ(d.k.controls.GetAt(4)->pElement, d.other);
    struct Case {
        CButon* b;
        float x1, y1, x2, y2;
        const char* caption;
    };
    const Case cases[] = {{d.l->pUp, 206, 60, 230, 85, "/\\"},
                          {d.l->pDown, 206, 129, 230, 154, "\\/"}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.b->rect.p1.x, c.x1) << c.caption;
        EXPECT_FLOAT_EQ(c.b->rect.p1.y, c.y1) << c.caption;
        EXPECT_FLOAT_EQ(c.b->rect.p2.x, c.x2) << c.caption;
        EXPECT_FLOAT_EQ(c.b->rect.p2.y, c.y2) << c.caption;
        EXPECT_STREQ(c.b->szText, c.caption);
        EXPECT_EQ(c.b->pParent, d.l);
        EXPECT_EQ(c.b->iFocusable, 1);
    }
    // Tab goes from the list to its up button, then to its down button.
    d.k.AlegeUrmatorulFocus();
    EXPECT_EQ(d.l->pUp->iHasFocus, 1);
    d.k.AlegeUrmatorulFocus();
    EXPECT_EQ(d.l->pDown->iHasFocus, 1);
}

TEST(Lista, Keys) {
    struct Case {
        int sel, top;
        int ch, scan;
        int selAfter, topAfter;
    };
    // 12 items, 8 rows.
    const Case cases[] = {
        {7, 0, 0, keys::DOWN, 8, 1},  {8, 1, 0, keys::PGDN, 11, 4},  {11, 4, 0, keys::PGUP, 3, 3},
        {0, 0, 0, keys::UP, 0, 0},    {11, 4, 0, keys::DOWN, 11, 4}, {11, 4, 0, keys::PGDN, 11, 4},
        {0, 0, 0, keys::PGUP, 0, 0},  {5, 0, 0, keys::UP, 4, 0},     {3, 3, 0, keys::UP, 2, 2},
        {5, 0, 0, keys::HOME, 5, 0},  {5, 0, 0, keys::END, 5, 0},    {5, 0, 0, keys::LEFT, 5, 0},
        {5, 0, 0, keys::RIGHT, 5, 0}, {5, 0, keys::ENTER, 0, 5, 0},  {2, 0, 0, keys::PGDN, 10, 3},
        {4, 0, 0, keys::PGDN, 11, 4}, {10, 3, 0, keys::PGUP, 2, 2},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(12);
        d.l->iSelected = static_cast<int16_t>(c.sel);
        d.l->iTop = static_cast<int16_t>(c.top);
        const uint64_t t0 = script::now_ms();
        Key(d.l, static_cast<char>(c.ch), static_cast<char>(c.scan));
        const std::string what = "sel " + std::to_string(c.sel) + " top " + std::to_string(c.top) +
                                 " key " + std::to_string(c.ch) + "," + std::to_string(c.scan);
        EXPECT_EQ(d.l->iSelected, c.selAfter) << what;
        EXPECT_EQ(d.l->iTop, c.topAfter) << what;
        const bool changed = c.selAfter != c.sel;
        EXPECT_EQ(d.w->notify, std::vector<int>(changed ? 1 : 0, 9)) << what;
        EXPECT_EQ(script::now_ms() - t0, changed ? 25u : 0u) << what;
    }
}

TEST(Lista, FirstLetterSearch) {
    const char* const names[] = {"a.gvx", "b.gvx", "ab.gvx", "B.gvx"};
    struct Case {
        int sel;
        char ch;
        int selAfter;
    };
    const Case cases[] = {
        {0, 'a', 2}, {2, 'a', 0}, {0, 'A', 0}, {0, 'b', 1}, {1, 'b', 1},
        {2, 'b', 1}, {0, 'B', 3}, {3, 'a', 0}, {1, 'z', 1},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(4, names);
        d.l->iSelected = static_cast<int16_t>(c.sel);
        Key(d.l, c.ch);
        EXPECT_EQ(d.l->iSelected, c.selAfter) << c.sel << " '" << c.ch << "'";
    }
}

TEST(Lista, EmptyList) {
    FreshScreen();
    Dialog d(0);
    EXPECT_EQ(d.Selection(), "");
    Key(d.l, 0, keys::DOWN);
    Key(d.l, 'a');
    EXPECT_EQ(d.l->iSelected, 0);
    EXPECT_TRUE(d.w->notify.empty());
    // A click in the empty box selects "item -1" and tells the dialog.
    d.Click(150, 80);
    EXPECT_EQ(d.l->iSelected, -1);
    EXPECT_EQ(d.w->notify, std::vector<int>{9});
    EXPECT_EQ(d.Selection(), "");
    // The scroll buttons do nothing either.
    d.Click(218, 140);
    EXPECT_EQ(d.l->iTop, 0);
}

TEST(Lista, Clicks) {
    struct Case {
        const char* what;
        int items, top, y;
        int focus; // 0 the box, 1 its up button, 2 the OK button
        int selAfter, notifies;
        int boxFocusAfter;
    };
    const Case cases[] = {
        {"row 2", 12, 0, 67 + 25, 0, 2, 1, 1},
        {"row 0 scrolled", 12, 3, 67 + 5, 0, 3, 1, 1},
        {"the selected row", 12, 0, 67 + 5, 0, 0, 0, 1},
        {"below the last item", 3, 0, 67 + 55, 0, 2, 1, 1},
        {"the strip above row 0", 12, 0, 62, 0, 0, 0, 1},
        {"unfocused box only takes the focus", 12, 0, 67 + 25, 2, 0, 0, 1},
        {"focus back from its own scroll button", 12, 0, 67 + 25, 1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(c.items);
        d.l->iTop = static_cast<int16_t>(c.top);
        d.l->iSelected = 0;
        if (c.focus == 1) d.k.VreauSaAmFocus(d.l->pUp, 1);
        if (c.focus == 2) d.k.VreauSaAmFocus(d.other, 1);
        d.Click(150, c.y);
        EXPECT_EQ(d.l->iSelected, c.selAfter) << c.what;
        EXPECT_EQ(d.w->notify.size(), static_cast<size_t>(c.notifies)) << c.what;
        EXPECT_EQ(d.l->iHasFocus, c.boxFocusAfter) << c.what;
        EXPECT_EQ(d.l->iTop, c.top) << c.what; // clicks never scroll
    }
}

TEST(Lista, ScrollButtons) {
    FreshScreen();
    Dialog d(3);
    const int down[] = {1, 2, 2};
    for (int top : down) {
        d.Click(218, 140);
        EXPECT_EQ(d.l->iTop, top);
    }
    EXPECT_EQ(d.l->iSelected, 0);
    EXPECT_EQ(d.l->pDown->iHasFocus, 1); // the focus stays on the button
    EXPECT_TRUE(d.w->notify.empty());    // the dialog hears nothing
    d.Click(218, 70);
    EXPECT_EQ(d.l->iTop, 1);
    // Enter on the focused scroll button repeats the scroll.
    Key(d.l->pUp, keys::ENTER);
    EXPECT_EQ(d.l->iTop, 0);
    Key(d.l->pUp, keys::ENTER);
    EXPECT_EQ(d.l->iTop, 0);
    // Another sender's identifier is ignored.
    const int16_t stranger = 3;
    d.l->ProceseazaMesaj(MSG_NOTIFY, MsgArg(&stranger));
    EXPECT_EQ(d.l->iTop, 0);
}

TEST(Lista, AddItem) {
    FreshScreen();
    Dialog d(0);
    const int16_t redraw = 1;
    d.l->ProceseazaMesaj(MSG_ADD_ITEM, MsgArg("unu"));
    d.l->ProceseazaMesaj(MSG_ADD_ITEM, MsgArg("doi"), MsgArg(&redraw));
    EXPECT_EQ(d.w->notify, std::vector<int>{9}); // only for the first item
    EXPECT_EQ(d.l->items.iNumar, 2);
    EXPECT_EQ(d.Selection(), "unu");
    EXPECT_GT(Pixels(LIGHTBLUE, 102, 77, 203, 86).count, 0); // "doi" drawn in row 1
}

class Folder : public ::testing::Test {
  protected:
    std::filesystem::path old, dir;
    void SetUp() override {
        old = std::filesystem::current_path();
        dir =
            std::filesystem::temp_directory_path() / ("gravix-lista-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    static void Make(const std::string& name) { std::ofstream(name) << "x"; }
};

TEST_F(Folder, FillFromDirectory) {
    for (const char* n : {"b.gvx", "A.gvx", "c.GVX", "x.txt", ".ascuns.gvx", "gvx"})
        Make(n);
    Make(std::string(35, 'n') + ".gvx"); // 39 characters: kept
    Make(std::string(36, 'l') + ".gvx"); // 40: does not fit the buffers
    std::filesystem::create_directory("d.gvx");
    FreshScreen();
    Dialog d(0);
    d.l->ProceseazaMesaj(MSG_FILL_FROM_DIR, MsgArg("*.gvx"));
    std::vector<std::string> items;
    for (CElementLista<mystring>* e = d.l->items.pCap; e; e = e->pUrmator)
        items.push_back(sir(*e->pElement));
    const std::vector<std::string> expected = {"A.gvx", "b.gvx", "c.GVX",
                                               std::string(35, 'n') + ".gvx"};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(d.w->notify, std::vector<int>{9});
    EXPECT_EQ(d.l->iSelected, 0);
    EXPECT_EQ(d.Selection(), "A.gvx");
    // A name with capitals is found by its own first letter.
    Key(d.l, 'c');
    EXPECT_EQ(d.Selection(), "c.GVX");
    // Nothing matching adds nothing.
    d.l->ProceseazaMesaj(MSG_FILL_FROM_DIR, MsgArg("*.none"));
    EXPECT_EQ(d.l->items.iNumar, 4);
}

TEST(Lista, Pixels) {
    const char* const names[] = {"unu.gvx", "doi.gvx", "trei.gvx",
                                 "un-nume-foarte-lung-de-fisier.gvx"};
    FreshScreen();
    Dialog d(4, names);
    d.l->iSelected = 1;
    d.l->ProceseazaMesaj(MSG_DRAW, 0);
    // Focused: white box. Row r spans y = 67 + 10r to 77 + 10r; the bar runs from x 102 to 203.
    EXPECT_EQ(script::pixel(0, 150, 140), WHITE);
    EXPECT_EQ(script::pixel(0, 102, 77), YELLOW);
    EXPECT_EQ(script::pixel(0, 203, 87), YELLOW);
    EXPECT_EQ(script::pixel(0, 101, 80), WHITE); // raised 1-pixel bevel outside the bar
    EXPECT_EQ(Pixels(YELLOW, 101, 60, 204, 76).count, 0);
    EXPECT_EQ(Pixels(YELLOW, 101, 88, 204, 153).count, 0);
    // Item text from x = 105, centred on y = 73 + 10r: black on the bar, light blue elsewhere.
    const Extent sel = Pixels(BLACK, 102, 78, 203, 86);
    EXPECT_GT(sel.count, 0);
    EXPECT_GE(sel.x1, 105);
    EXPECT_LE(sel.x2, 105 + 7 * 8 - 1);
    EXPECT_GE(sel.y1, 79);
    EXPECT_LE(sel.y2, 86);
    const Extent first = Pixels(LIGHTBLUE, 102, 68, 203, 76);
    EXPECT_GT(first.count, 0);
    EXPECT_GE(first.y1, 69);
    EXPECT_EQ(Pixels(BLACK, 102, 68, 203, 76).count, 0);
    // The long name is cut in whole characters before the box's right edge.
    const Extent lung = Pixels(LIGHTBLUE, 102, 98, 230, 106);
    EXPECT_GT(lung.count, 0);
    EXPECT_LE(lung.x2, 202);
    EXPECT_GE(lung.x2, 190);
    // Unfocused: light grey, and the list keeps its selection bar.
    d.k.VreauSaAmFocus(d.other, 1);
    EXPECT_EQ(script::pixel(0, 150, 140), LIGHTGRAY);
    EXPECT_EQ(script::pixel(0, 150, 77), YELLOW);
}

// Every row shown lies inside the frame: whichever row holds the selection, focused or not,
// with the pointer's wider bevel or without, the frame keeps its colours and nothing is drawn
// below the box.
TEST(Lista, RowsStayInsideTheFrame) {
    for (int sel = 0; sel < 12; sel++)
        for (int inside = 0; inside < 2; inside++) {
            FreshScreen();
            Dialog d(12);
            d.l->iTop = static_cast<int16_t>(sel < 8 ? 0 : sel - 7);
            d.l->iSelected = static_cast<int16_t>(sel);
            d.l->iMouseInside = static_cast<int16_t>(inside);
            d.l->ProceseazaMesaj(MSG_DRAW, 0);
            const std::string what =
                "selection " + std::to_string(sel) + (inside ? ", pointer in" : "");
            EXPECT_EQ(Pixels(DARKGRAY, 101, 154, 205, 154).count, 105) << what; // bottom edge
            EXPECT_EQ(Pixels(DARKGRAY, 205, 61, 205, 154).count, 94) << what;   // right edge
            EXPECT_EQ(Pixels(WHITE, 100, 60, 204, 60).count, 105) << what;      // top edge
            EXPECT_EQ(Pixels(WHITE, 100, 60, 100, 153).count, 94) << what;      // left edge
            if (inside) {
                EXPECT_EQ(Pixels(DARKGRAY, 102, 153, 204, 153).count, 103) << what;
            }
            EXPECT_EQ(Pixels(YELLOW, 0, 155, 639, 349).count, 0) << what;
            EXPECT_EQ(Pixels(LIGHTBLUE, 0, 155, 639, 349).count, 0) << what;
        }
}

} // namespace
