// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "gui_test_support.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "gui/editare.h"
#include "tests/unit/cazuri.h"

namespace {

// Counts its own redraws.
class CEditareSpion : public CEditare {
  public:
    // Goes up before the base class handles the message. Redraws that CEditare sends to itself
    // through the virtual call are counted too, which is how the key tests see them.
    int draws = 0;
    using CEditare::CEditare;
    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override {
        if (msg == MSG_DRAW) draws++;
        CEditare::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
    }
};

// The field's top left corner is fixed at (100,100) and its height at 20, so the width alone
// decides how much text fits. Its id, 4, is what the tests expect in w->notify. The mouse comes
// before the kernel that points to it.
struct Dialog {
    CMouse mouse;
    CKernel k{&mouse};
    CParinte* w = new CParinte();
    CEditareSpion* e;
    Dialog(const char* text, int width, int numeric, int focusable = 1) {
        k.Adauga(w);
        e = new CEditareSpion(text, focusable, R(100, 100, 100 + width, 120), w, 4, numeric);
        k.Adauga(e);
    }
};

TEST(Editare, MaxLenFromWidth) {
    // The field's width, the characters it takes: its text buffer holds 39, however wide.
    const Caz<int, int> kCazuri[] = {{100, 10}, {114, 12}, {22, 1},  {21, 0},
                                     {10, 0},   {333, 39}, {600, 39}};
    // The values fit (width - 14) / 8, kept between 0 and 39: 22 gives 8 / 8 = 1, 21 gives 7 / 8 =
    // 0, and 333 gives 319 / 8 = 39. Both constructors must arrive at the same limit.
    Cazuri(kCazuri, [](int width, int maxlen) {
        CEditare e("", 1, R(0, 0, width, 20), nullptr, 0, 0);
        EXPECT_EQ(e.iMaxLen, maxlen) << "given a box";
        CEditare s("", 1, CPunct(width, 20), nullptr, 0, 0);
        EXPECT_EQ(s.iMaxLen, maxlen) << "given a size";
    });
}

TEST(Editare, Keys) {
    const char BS = keys::BACKSPACE;
    struct Case {
        const char* what;
        const char* text;
        int cursor, width, numeric;
        std::vector<Tasta> keys;
        const char* result;
        int cursorAfter, notifies;
    };
    // A notification normally means an accepted edit, with two cases worth knowing: Del at the end
    // of the text notifies although nothing changes, and Enter notifies in a text field but not in
    // a numeric one. Backspace at 0 and the cursor keys stay silent. In the second case 6
    // characters take 4 more digits to reach 10, so the fifth key is refused and 4 notifications
    // remain.
    const Case cases[] = {
        {"digit at the end", "12.500", 6, 100, 1, {{'7', 0}}, "12.5007", 7, 1},
        {"accepted up to 10",
         "12.500",
         6,
         100,
         1,
         {{'7', 0}, {'7', 0}, {'7', 0}, {'7', 0}, {'7', 0}},
         "12.5007777",
         10,
         4},
        {"insert in the middle", "abc", 1, 100, 0, {{'x', 0}}, "axbc", 2, 1},
        {"point and minus", "", 0, 100, 1, {{'-', 0}, {'.', 0}, {'5', 0}}, "-.5", 3, 3},
        {"letter in a numeric field", "12", 2, 100, 1, {{'a', 0}}, "12", 2, 0},
        {"space in a numeric field", "12", 2, 100, 1, {{' ', 0}}, "12", 2, 0},
        {"high byte in a numeric field", "12", 2, 100, 1, {{0xB5, 0}}, "12", 2, 0},
        {"letters, space, Enter",
         "",
         0,
         100,
         0,
         {{'a', 0}, {' ', 0}, {keys::ENTER, 0}},
         "a ",
         2,
         2},
        {"control characters in a text field",
         "ab",
         1,
         100,
         0,
         {{keys::CTRL_A, 0}, {26, 0}, {31, 0}, {10, 0}, {keys::ESC, 0}},
         "ab",
         1,
         0},
        {"a high byte and DEL in a text field",
         "",
         0,
         100,
         0,
         {{0xB5, 0}, {127, 0}},
         "\xB5\x7F",
         2,
         2},
        {"Enter in a numeric field", "12", 2, 100, 1, {{keys::ENTER, 0}}, "12", 2, 0},
        {"backspace at 0", "12", 0, 100, 1, {{BS, 0}}, "12", 0, 0},
        {"backspace at the end", "12.5", 4, 100, 1, {{BS, 0}}, "12.", 3, 1},
        {"backspace in the middle", "12.5", 2, 100, 1, {{BS, 0}}, "1.5", 1, 1},
        {"del at the end", "12", 2, 100, 1, {{0, keys::DEL}}, "12", 2, 1},
        {"del in the middle", "12.5", 1, 100, 1, {{0, keys::DEL}}, "1.5", 1, 1},
        {"left at 0", "12", 0, 100, 1, {{0, keys::LEFT}}, "12", 0, 0},
        {"left", "12", 2, 100, 1, {{0, keys::LEFT}}, "12", 1, 0},
        {"right at the end", "12", 2, 100, 1, {{0, keys::RIGHT}}, "12", 2, 0},
        {"right", "12", 0, 100, 1, {{0, keys::RIGHT}}, "12", 1, 0},
        {"other extended keys",
         "12",
         1,
         100,
         1,
         {{0, keys::UP}, {0, keys::DOWN}, {0, keys::HOME}},
         "12",
         1,
         0},
        {"a 0-wide field refuses", "", 0, 20, 0, {{'a', 0}}, "", 0, 0},
    };
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d(c.text, c.width, c.numeric);
        // The constructor leaves the cursor at the end of the text, so cases that start elsewhere
        // have to place it by hand.
        d.e->iCursor = static_cast<int16_t>(c.cursor);
        const uint64_t t0 = script::now_ms();
        for (const Tasta& t : c.keys)
            Key(d.e, static_cast<char>(t.ch), static_cast<char>(t.scan));
        EXPECT_STREQ(d.e->szText, c.result) << c.what;
        EXPECT_EQ(d.e->iCursor, c.cursorAfter) << c.what;
        EXPECT_EQ(d.w->notify, std::vector<int>(c.notifies, 4)) << c.what;
        // Every key, refused ones included, redraws and pauses 20 ms.
        EXPECT_EQ(d.e->draws, static_cast<int>(c.keys.size())) << c.what;
        // The comparison is exact, so nothing but the keys may move the script clock: the five
        // refused control characters must take 100 ms, just like five accepted ones.
        EXPECT_EQ(script::now_ms() - t0, 20 * c.keys.size()) << c.what;
    }
}

TEST(Editare, WideFieldStaysInItsBuffer) {
    FreshScreen();
    Dialog d("", 600, 0);
    // By width alone this field would have room for more than 45 characters, so the text buffer
    // sets the limit: 39 keys are taken and the last 6 are refused without a notification.
    for (int i = 0; i < 45; i++)
        Key(d.e, 'q');
    EXPECT_EQ(std::string(d.e->szText), std::string(39, 'q'));
    EXPECT_EQ(d.e->iCursor, 39);
    EXPECT_EQ(d.w->notify.size(), 39u);
}

TEST(Editare, PassiveFieldIgnoresKeys) {
    FreshScreen();
    Dialog d("12", 100, 1, 0);
    // A passive field drops the key before the redraw and the pause, unlike a focusable one that
    // refuses a character, so the clock must not move at all.
    const uint64_t t0 = script::now_ms();
    Key(d.e, '3');
    EXPECT_STREQ(d.e->szText, "12");
    EXPECT_EQ(d.e->draws, 0);
    EXPECT_EQ(script::now_ms(), t0);
}

TEST(Editare, SetNumber) {
    // The number set, the text shown.
    const Caz<float, const char*> kCazuri[] = {
        {1234.5f, "1234.500"},
        {0, "0.000"},
        {-2.25f, "-2.250"},
        {1e6f, "1000000.000"},
        // "%.3f" no longer fits in 39 characters: the shortest form that reads back the same.
        {1e38f, "1e+38"},
        {-3e37f, "-3e+37"},
        {FLT_MAX, "3.4028235e+38"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
    };
    Cazuri(kCazuri, [](float value, const char* text) {
        FreshScreen();
        Dialog d("", 100, 1);
        float v = value;
        d.e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&v));
        EXPECT_STREQ(d.e->szText, text);
        EXPECT_EQ(d.e->iCursor, static_cast<int>(std::strlen(text)));
        float back = 0;
        d.e->ProceseazaMesaj(MSG_GET_NUMBER, MsgArg(&back));
        // Exact equality is intended: whichever form was chosen, the text must convert back to the
        // very same float, infinities included.
        EXPECT_EQ(back, value) << "read back";
    });
    // Whatever fits in 39 characters stays in three decimals.
    for (float v = 1e30f; v < 1e38f; v *= 10) {
        FreshScreen();
        Dialog d("", 100, 1);
        d.e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&v));
        // Values below 1e38 have at most 38 digits before the point, so with the point and three
        // decimals 42 characters are needed and 64 are enough.
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.3f", v);
        // A whole part of 35 digits plus ".000" makes 39 characters and stays in this form; with
        // 36 digits it makes 40, and then only the length and the value read back are checked.
        if (std::strlen(expected) <= 39) {
            EXPECT_STREQ(d.e->szText, expected);
        }
        EXPECT_LE(std::strlen(d.e->szText), 39u) << v;
        EXPECT_EQ(std::strtof(d.e->szText, nullptr), v) << v;
    }
    FreshScreen();
    Dialog d("", 100, 1);
    // A NaN compares unequal even to itself, so there is no reading back here; the text just has
    // to stay within the buffer with the cursor at its end.
    float nan = NAN;
    d.e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&nan));
    EXPECT_LE(std::strlen(d.e->szText), 39u);
    EXPECT_EQ(d.e->iCursor, static_cast<int>(std::strlen(d.e->szText)));
}

TEST(Editare, OneMillionOverfillsTheField) {
    FreshScreen();
    Dialog d("", 100, 1);
    // Setting a number is not bound by iMaxLen, which is 10 at this width, while typing is. The
    // text starts with 11 characters, so the first '5' is refused. One backspace leaves 10, still
    // full; the second leaves 9, and the next '5' fits. The two backspaces and that last digit
    // make the 3 notifications.
    float v = 1e6f;
    d.e->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&v));
    Key(d.e, '5');
    EXPECT_STREQ(d.e->szText, "1000000.000");
    Key(d.e, keys::BACKSPACE);
    Key(d.e, '5'); // still 10 characters: refused
    EXPECT_STREQ(d.e->szText, "1000000.00");
    Key(d.e, keys::BACKSPACE);
    Key(d.e, '5');
    EXPECT_STREQ(d.e->szText, "1000000.05");
    EXPECT_EQ(d.w->notify.size(), 3u);
}

TEST(Editare, SetTextMovesTheCursorToTheEnd) {
    FreshScreen();
    Dialog d("12345", 100, 0);
    d.e->iCursor = 1;
    d.e->ProceseazaMesaj(MSG_SET_TEXT, MsgArg("ab"));
    EXPECT_STREQ(d.e->szText, "ab");
    EXPECT_EQ(d.e->iCursor, 2);
    // Text set by message is cut at the buffer's 39 characters, not at the 10 that may be typed
    // into a field this wide.
    const std::string longText(50, 'z');
    d.e->ProceseazaMesaj(MSG_SET_TEXT, MsgArg(longText.c_str()));
    EXPECT_EQ(std::strlen(d.e->szText), 39u);
    EXPECT_EQ(d.e->iCursor, 39);
    Key(d.e, 'y'); // beyond iMaxLen: refused
    EXPECT_EQ(std::strlen(d.e->szText), 39u);
    // The initial text puts the cursor at its end.
    CEditare e("hello", 1, R(0, 0, 100, 20), nullptr, 0, 0);
    EXPECT_EQ(e.iCursor, 5);
}

TEST(Editare, GetNumar) {
    const Caz<const char*, double> kCazuri[] = {
        {"", 0},       {"abc", 0},         {"-", 0},    {"3.5e2", 350},
        {"12abc", 12}, {"  -4.25", -4.25}, {".5", 0.5}, {"1e999", HUGE_VAL}};
    // The longest leading part that reads as a number counts and the rest is ignored, so "12abc"
    // gives 12, and text with no number at its start gives 0.
    Cazuri(kCazuri, [](const char* text, double value) {
        CEditare e(text, 1, R(0, 0, 100, 20), nullptr, 0, 0);
        EXPECT_EQ(e.GetNumar(), value);
    });
    // Beyond the float range the number reads back as an infinity.
    const Caz<const char*, float> kDeparte[] = {{"1e999", INFINITY},
                                                {"-1e39", -INFINITY},
                                                {"3.4028235e38", FLT_MAX},
                                                {"-3.40282356e38", -FLT_MAX},
                                                {"3.4028236e38", INFINITY}};
    // The limit is where rounding to float tips over, about 3.40282357e38, a little above FLT_MAX.
    // So -3.40282356e38 still rounds to -FLT_MAX, while 3.4028236e38 becomes an infinity.
    Cazuri(kDeparte, [](const char* text, float value) {
        CEditare e(text, 1, R(0, 0, 100, 20), nullptr, 0, 0);
        float f = 0;
        e.ProceseazaMesaj(MSG_GET_NUMBER, MsgArg(&f));
        EXPECT_EQ(f, value);
    });
}

TEST(Editare, Pixels) {
    struct Case {
        int focus, fill, ink;
    };
    const Case cases[] = {{1, WHITE, BLACK}, {0, LIGHTGRAY, DARKGRAY}};
    for (const Case& c : cases) {
        FreshScreen();
        Dialog d("12", 100, 1);
        // Focus and cursor are set directly and then drawn once; cursor 1 puts the underscore in
        // the second cell, x 112 to 119, beneath the '2'.
        d.e->iHasFocus = static_cast<int16_t>(c.focus);
        d.e->iCursor = 1;
        d.e->ProceseazaMesaj(MSG_DRAW, 0);
        // Field (100,100)-(200,120): text from x = 104 centred on y = 110, cursor "_" one cell
        // in, centred on y = 112.
        EXPECT_EQ(script::pixel(0, 150, 115), c.fill) << c.focus;
        const Extent text = Pixels(c.ink, 102, 102, 198, 118);
        EXPECT_GT(text.count, 0) << c.focus;
        EXPECT_GE(text.x1, 104) << c.focus;
        EXPECT_LE(text.x2, 119) << c.focus;
        EXPECT_GE(text.y1, 106) << c.focus;
        EXPECT_LE(text.y2, 115) << c.focus;
        // The underscore: a horizontal run in the second cell, below the digits.
        const Extent digits = Pixels(c.ink, 104, 106, 119, 113);
        // The digits fill rows 106 to 113 and the cursor's cell, centred two pixels lower, rows
        // 108 to 115. Rows 114 and 115 therefore hold ink from the cursor alone, and it must lie
        // in a single row.
        const Extent cursor = Pixels(c.ink, 112, 114, 119, 115);
        EXPECT_GT(digits.count, 0) << c.focus;
        EXPECT_GE(cursor.count, 4) << c.focus;
        EXPECT_EQ(cursor.y1, cursor.y2) << c.focus;
    }
}

} // namespace

namespace {

// Every pixel of both pages, to compare drawings.
std::vector<int> Pagina() {
    // Page 0 is read row by row, so pixel (x, y) lands at index y * 640 + x, which
    // DrawsOnlyInsideItsBox relies on.
    std::vector<int> p;
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++)
            p.push_back(script::pixel(0, x, y));
    return p;
}

// The field drawn with the given text and cursor on a page filled with one colour, after an
// optional earlier text drawn in the same place.
std::vector<int> Deseneaza(int width, const char* text, int cursor, const char* inainte = nullptr) {
    FreshScreen();
    // The background is a colour the field does not use, so a stray pixel outside the box shows up
    // as anything other than MAGENTA.
    setfillstyle(SOLID_FILL, MAGENTA);
    bar(0, 0, 639, 349);
    Dialog d("", width, 0);
    if (inainte) {
        d.e->ProceseazaMesaj(MSG_SET_TEXT, MsgArg(inainte));
        d.e->ProceseazaMesaj(MSG_DRAW, 0);
    }
    d.e->ProceseazaMesaj(MSG_SET_TEXT, MsgArg(text));
    // This has to follow MSG_SET_TEXT, which moves the cursor to the end of the new text.
    d.e->iCursor = static_cast<int16_t>(cursor);
    d.e->ProceseazaMesaj(MSG_DRAW, 0);
    EXPECT_STREQ(d.e->szText, text) << "the text itself changed";
    // The copy is made before d is destroyed, so it shows the field as it was just drawn.
    return Pagina();
}

} // namespace

// A text longer than the field shows the cells that end at the cursor, drawn exactly as a field
// holding only those; nothing lands outside the box, and a shorter text drawn over a longer one
// leaves nothing of it.
TEST(Editare, DrawsOnlyInsideItsBox) {
    const char* lung = "abcdefghijklmnopqrstuvwxyz0123456789ABC"; // 39, a listed name
    struct Case {
        const char* what;
        int width;
        const char* text;
        int cursor;
        const char* inainte;
        const char* seen; // what a field holding only the visible part shows
        int seenCursor;
    };
    // The first visible character is the cursor minus the cells before the last one, but not below
    // 0. With 13 cells and the cursor at 20, that is 20 - 12 = 8, so the view runs from 'i' to 'u'
    // with the cursor in cell 12. With 11 cells and the cursor at 15, it starts at 5 and shows
    // "000000.000".
    const Case cases[] = {
        // The save dialog's name field: 13 cells, the cursor takes the last.
        {"39 characters, cursor at the end", 114, lung, 39, nullptr, "123456789ABC", 12},
        {"39 characters, cursor at 0", 114, lung, 0, nullptr, "abcdefghijklm", 0},
        {"39 characters, cursor at 20", 114, lung, 20, nullptr, "ijklmnopqrstu", 12},
        {"a short name after a long one", 114, "a.gvx", 5, lung, "a.gvx", 5},
        // A number field: 11 cells.
        {"a speed of 9 999 999 999", 100, "10000000000.000", 15, nullptr, "000000.000", 10},
        {"fits exactly", 100, "1234567890", 10, nullptr, "1234567890", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> p = Deseneaza(c.width, c.text, c.cursor, c.inainte);
        for (int y = 0; y < 350; y++)
            for (int x = 0; x < 640; x++) {
                // Both edges belong to the box: a width of 100 covers x = 100 to 200.
                const bool inside = x >= 100 && x <= 100 + c.width && y >= 100 && y <= 120;
                if (!inside && p[y * 640 + x] != MAGENTA) {
                    ADD_FAILURE() << "drawn outside the box at " << x << "," << y;
                    // Ends the outer loop as well, so one stray drawing gives one failure instead
                    // of one for each pixel.
                    y = 350;
                    break;
                }
            }
        // The second call clears the screen and draws again, which is why the first page was
        // copied into p beforehand.
        EXPECT_TRUE(p == Deseneaza(c.width, c.seen, c.seenCursor)) << "not what fits";
    }
}
