// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The add/modify-body dialog run for real: the kernel loop, keys and mouse from the poll hook,
// the world checked afterwards and the screen while it is open.
#include "dialogs_test_support.h"

namespace {

using namespace dlg;

// Where the forms stand on the 640 x 350 screen.
constexpr int kSusAdauga = 69, kSusModifica = 54;
constexpr int kCentruX = 429, kCentruAdaugaY = 199; // the add form's angle picker

bool FormaDeschisa(int sus) {
    // The window's raised top edge is white; the other form's row is not.
    return script::pixel(0, 200, sus) == WHITE && script::pixel(0, 200, sus - 1) != LIGHTGRAY;
}

// The button text's leftmost pixel in a box: centred texts of different lengths start apart.
int PrimaColoana(int culoare, int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            if (script::pixel(0, x, y) == culoare) return x;
    return -1;
}

TEST_F(Dialog, AddFormOpensWithTheClickedPointAndDefaults) {
    script::set_pointer(400, 100);
    bool vazut = false;
    {
        Regizor r;
        r.Apoi([&] {
            vazut = true;
            EXPECT_TRUE(FormaDeschisa(kSusAdauga));
            EXPECT_EQ(script::pixel(0, 200, 68), BLACK); // nothing above the window
            // The mass field holds the focus (white); the next field does not.
            EXPECT_EQ(script::pixel(0, 366, 102), WHITE);
            EXPECT_EQ(script::pixel(0, 366, 132), LIGHTGRAY);
            // The needle: 31 blue pixels pointing right from the picker's centre.
            EXPECT_EQ(Numara(BLUE, kCentruX, kCentruAdaugaY, 460, kCentruAdaugaY), 32);
            EXPECT_EQ(Numara(BLUE, 380, 161, 478, 237), 32);
            EXPECT_TRUE(script::driver_cursor_visible());
        });
        FerAdauga(a, 1, nullptr);
    }
    EXPECT_TRUE(vazut);
}

TEST_F(Dialog, AddFormOutcomes) {
    struct Case {
        const char* nume;
        std::function<void(Regizor&)> joc;
        bool adaugat;
        float masa = 0, dir = 0, modul = 0;
    };
    const Case cases[] = {
        {"Adauga by Enter",
         [](Regizor& r) {
             r.Taste({kTab, kTab, kTab, kTab, kTab, kTab, kEnter});
         },
         true, 1, 0, 0},
        {"Adauga by click", [](Regizor& r) { r.Click(264, 259); }, true, 1, 0, 0},
        {"Esc", [](Regizor& r) { r.Taste({kEsc}); }, false},
        {"Renuntare by Enter",
         [](Regizor& r) {
             r.Taste({kTab, kTab, kTab, kTab, kTab, kTab, kTab, kEnter});
         },
         false},
        {"Renuntare by click", [](Regizor& r) { r.Click(374, 259); }, false},
        {"typed values",
         [](Regizor& r) {
             r.Taste({kBackspace, kBackspace, kBackspace, kBackspace, kBackspace}).Text("250");
             r.Taste({kTab, kTab, kTab, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace})
                 .Text("1.5");
             r.Taste({kTab, kTab, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace})
                 .Text("-12.9");
             r.Taste({kTab, kEnter});
         },
         true, 250, 1.5f, -12.9f},
        {"a letter refused, a lone minus is 0",
         [](Regizor& r) {
             r.Taste({kBackspace, kBackspace, kBackspace, kBackspace, kBackspace}).Text("x-");
             r.Taste({kTab, kTab, kTab, kTab, kTab, kTab, kEnter});
         },
         true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        script::set_pointer(400, 100);
        const CPunct p = CPunct(400, 100).TransformaInvers(a->cOrigine, a->fZoom);
        CCorp* capVechi = Corp(0);
        const int n = a->cCorpuri.iNumar;
        {
            Regizor r;
            c.joc(r);
            FerAdauga(a, 1, nullptr);
            EXPECT_TRUE(r.Gata());
        }
        EXPECT_FALSE(script::driver_cursor_visible());
        if (!c.adaugat) {
            EXPECT_EQ(a->cCorpuri.iNumar, n);
            EXPECT_EQ(Corp(0), capVechi);
            continue;
        }
        ASSERT_EQ(a->cCorpuri.iNumar, n + 1);
        const CCorp* b = Corp(0); // at the front
        EXPECT_EQ(b->fMasa, c.masa);
        EXPECT_EQ(b->cPozitie.x, Trei(p.x));
        EXPECT_EQ(b->cPozitie.y, Trei(p.y));
        EXPECT_EQ(b->cViteza.fDirectie, c.dir);
        EXPECT_EQ(b->cViteza.fModul, c.modul);
        EXPECT_EQ(a->pCorpFollow, nullptr);
    }
}

TEST_F(Dialog, DirectionFieldAndNeedleFollowEachOther) {
    // Typing moves the needle at once: 1.571 points it straight down.
    bool jos = false;
    {
        Regizor r;
        r.Taste({kTab, kTab, kTab, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace})
            .Text("1.571");
        r.Apoi([&] {
            // Every blue pixel of the box below the centre, one column to the left at the
            // end as cos(1.571) is a little below 0.
            const int n = Numara(BLUE, 380, 161, 478, 237);
            jos = n >= 31 && Numara(BLUE, kCentruX - 1, kCentruAdaugaY, kCentruX, 231) == n;
        });
        FerAdauga(a, 1, nullptr);
    }
    EXPECT_TRUE(jos);
    EXPECT_EQ(a->cCorpuri.iNumar, 5); // closed by Esc

    // Dragging the needle straight up rewrites the field: -pi/2 with three decimals.
    {
        Regizor r;
        r.Mouse(kCentruX, kCentruAdaugaY)
            .Mouse(kCentruX, kCentruAdaugaY, 1) // the first press only takes the focus
            .Mouse(kCentruX, kCentruAdaugaY - 29, 1)
            .Mouse(kCentruX, kCentruAdaugaY - 29, 0);
        r.Taste({kTab, kTab, kEnter});
        FerAdauga(a, 1, nullptr);
    }
    ASSERT_EQ(a->cCorpuri.iNumar, 6);
    EXPECT_EQ(Corp(0)->cViteza.fDirectie, -1.571f);
}

TEST_F(Dialog, ModifyFormOutcomes) {
    enum Urm { Niciunul, Acesta, Altul };
    struct Case {
        const char* nume;
        std::vector<int> taste;
        Urm inainte, dupa;
        bool sters, rotunjit; // rounded to three decimals by "Modifica"
    };
    const std::vector<int> t6 = {kTab, kTab, kTab, kTab, kTab, kTab};
    auto plus = [&](std::vector<int> v, std::vector<int> w) {
        v.insert(v.end(), w.begin(), w.end());
        return v;
    };
    const Case cases[] = {
        {"Modifica unchanged", plus(t6, {kEnter}), Niciunul, Niciunul, false, true},
        {"Sterge, not followed", plus(t6, {kTab, kEnter}), Altul, Altul, true, false},
        {"Sterge the followed body", plus(t6, {kTab, kEnter}), Acesta, Niciunul, true, false},
        {"Renuntare", plus(t6, {kTab, kTab, kEnter}), Acesta, Acesta, false, false},
        {"Esc", {kEsc}, Niciunul, Niciunul, false, false},
        {"Urmareste", plus(t6, {kTab, kTab, kTab, kEnter}), Niciunul, Acesta, false, false},
        {"Urmareste replaces another", plus(t6, {kTab, kTab, kTab, kEnter}), Altul, Acesta, false,
         false},
        {"Stop Urmarire", plus(t6, {kTab, kTab, kTab, kEnter}), Acesta, Niciunul, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        a->Init(); // the default world: the front body has mass 2000 at (160, 0)
        CCorp* b = Corp(0);
        CCorp* altul = Corp(3);
        auto urm = [&](Urm u) { return u == Acesta ? b : u == Altul ? altul : nullptr; };
        a->pCorpFollow = urm(c.inainte);
        const CCorp inainte = *b;
        bool deschis = false;
        {
            Regizor r;
            r.Apoi([&] { deschis = FormaDeschisa(kSusModifica); });
            r.Taste(c.taste);
            FerAdauga(a, 0, b);
            EXPECT_TRUE(r.Gata());
        }
        EXPECT_TRUE(deschis);
        EXPECT_EQ(a->pCorpFollow, urm(c.dupa));
        EXPECT_EQ(a->cCorpuri.iNumar, c.sters ? 4 : 5);
        if (c.sters) {
            for (int i = 0; i < a->cCorpuri.iNumar; i++)
                EXPECT_NE(Corp(i), b);
            continue;
        }
        ASSERT_EQ(Corp(0), b);
        auto r3 = [&](float v) { return c.rotunjit ? Trei(v) : v; };
        EXPECT_EQ(b->fMasa, r3(inainte.fMasa));
        EXPECT_EQ(b->cPozitie.x, r3(inainte.cPozitie.x));
        EXPECT_EQ(b->cPozitie.y, r3(inainte.cPozitie.y));
        EXPECT_EQ(b->cViteza.fDirectie, r3(inainte.cViteza.fDirectie));
        EXPECT_EQ(b->cViteza.fModul, r3(inainte.cViteza.fModul));
        // Only the five values: colours and trail stay.
        EXPECT_EQ(b->iCuloare, inainte.iCuloare);
        EXPECT_EQ(b->cTrail.cPuncte.iNumar, inainte.cTrail.cPuncte.iNumar);
    }
}

TEST_F(Dialog, FollowButtonSaysWhatItWillDo) {
    // "Stop Urmarire" is 13 characters, "Urmareste" 9: centred, they start 16 pixels apart.
    struct Case {
        bool urmarit;
        int x1, x2; // where the caption's first pixel may be
    };
    for (const Case& c : {Case{false, 282, 285}, Case{true, 266, 269}}) {
        SCOPED_TRACE(c.urmarit ? "followed" : "not followed");
        CCorp* b = Corp(0);
        a->pCorpFollow = c.urmarit ? b : nullptr;
        int x = -1;
        {
            Regizor r;
            r.Apoi([&] { x = PrimaColoana(DARKGRAY, 262, 266, 376, 282); });
            FerAdauga(a, 0, b);
        }
        EXPECT_GE(x, c.x1);
        EXPECT_LE(x, c.x2);
    }
}

TEST_F(Dialog, ClickHitTest) {
    // The front body made easy to aim at: screen (479, 174), radius 10.
    struct Case {
        int x;
        bool modifica;
    };
    for (const Case& c : {Case{488, true}, Case{489, false}, Case{470, true}, Case{469, false}}) {
        SCOPED_TRACE(c.x);
        a->Init();
        Corp(0)->fRaza = 10;
        a->iPagina = 1; // as after a frame drawn on page 1
        script::set_pointer(c.x, 174);
        bool deschis = false;
        {
            Regizor r;
            r.Apoi([&] { deschis = FormaDeschisa(c.modifica ? kSusModifica : kSusAdauga); });
            a->ComandaClick();
        }
        EXPECT_TRUE(deschis);
        EXPECT_EQ(a->cCorpuri.iNumar, 5); // Esc in either form
        EXPECT_EQ(script::active_page(), 1);
        EXPECT_EQ(script::visual_page(), 0);
        EXPECT_FALSE(script::driver_cursor_visible());
    }
}

} // namespace
