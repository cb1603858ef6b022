// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The open dialog and its preview on real world files in a temporary directory.
#include "dialogs_test_support.h"
#include "worldfile/worldfile.h"

namespace {

using namespace dlg;

// Title text centre (the window spans (119, 86.5)-(519, 261.5)), and the list box.
constexpr int kTitluX = 319, kTitluY = 97;
const char kTitlu[] = "Deschide";
const char kInvalid[] = "Fisier invalid!";

// a.gvx: one heavy body drawn at (100, 100) in colour 12 (its centre holds the velocity line).
// b.gvx: zoom 2, origin (500, 250), a light body and a heavy one drawn at (500, 250) in colour 14,
// the heavy one followed.
const char kA[] =
    "1\r\n100 100\r\n1\r\n10000\r\n0 0\r\n0 0\r\n0 0\r\n15.81139\r\n0\r\n12 4\r\n-1\r\n";
const char kB[] = "2\r\n500 250\r\n2\r\n1\r\n10 0\r\n0 0\r\n0 0\r\n5\r\n0\r\n13 1\r\n"
                  "10000\r\n0 0\r\n0 0\r\n0 0\r\n15.81139\r\n0\r\n14 2\r\n1\r\n";
const char kRau[] = "1\r\n2 3\r\nabc\r\n";

// The preview's "Apasati orice tasta..." line reaches further left than "Un moment...", and the
// dialog window is gone.
bool Previzualizare() {
    return Numara(YELLOW, 160, 16, 200, 24) > 0 && script::pixel(0, 200, 86) == BLACK;
}

// Everything of the current world the preview must keep, down to the objects.
struct Instantaneu {
    std::vector<CCorp*> corpuri;
    std::vector<float> valori;
    float fZoom;
    CPunct cOrigine;
    CCorp* pCorpFollow;

    explicit Instantaneu(CAplicatie& a)
        : fZoom(a.fZoom), cOrigine(a.cOrigine), pCorpFollow(a.pCorpFollow) {
        for (auto* e = a.cCorpuri.pCap; e; e = e->pUrmator) {
            CCorp* c = e->pElement;
            corpuri.push_back(c);
            valori.insert(valori.end(), {c->fMasa, c->cPozitie.x, c->cPozitie.y,
                                         c->cViteza.fDirectie, c->cViteza.fModul, c->fRaza});
            for (auto* p = c->cTrail.cPuncte.pCap; p; p = p->pUrmator)
                valori.insert(valori.end(), {p->pElement->x, p->pElement->y});
        }
    }
    bool operator==(const Instantaneu& o) const {
        return corpuri == o.corpuri && valori == o.valori && fZoom == o.fZoom &&
               cOrigine.x == o.cOrigine.x && cOrigine.y == o.cOrigine.y &&
               pCorpFollow == o.pCorpFollow;
    }
};

class Deschide : public Dialog {
  protected:
    void SetUp() override {
        Dialog::SetUp();
        Bogata();
    }
    void Bogata() {
        a->Init();
        // Values the world file's text form would round, so any round trip shows.
        a->fZoom = 1.2345678f;
        a->cOrigine = CPunct(319.123456f, 174.654321f);
        Corp(0)->cPozitie = CPunct(160.123456f, -0.000123456f);
        for (int i = 0; i < 5; i++)
            Corp(0)->cTrail.Adauga(CPunct(150.5f + 3.333333f * i, 1.111111f * i));
        a->pCorpFollow = Corp(1);
    }
    void Fisiere() {
        Scrie("a.gvx", kA);
        Scrie("b.gvx", kB);
        Scrie("c.gvx", kRau);
    }
};

TEST_F(Deschide, EmptyDirectoryLeavesOnlyTheListAndRenuntare) {
    bool inactive = false, deschis = false;
    const Instantaneu inainte(*a);
    {
        Regizor r;
        r.Apoi([&] {
            // Inactive buttons show a white caption, the active one a dark grey one.
            inactive = Numara(WHITE, 162, 229, 256, 242) > 0 &&
                       Numara(WHITE, 382, 229, 476, 242) > 0 &&
                       Numara(WHITE, 272, 229, 366, 242) == 0;
        });
        r.Click(209, 235).Click(429, 235); // nothing happens
        r.Apoi([&] { deschis = Titlu(kTitlu, kTitluX, kTitluY); });
        // Tab passes the inactive buttons: list, its two arrows, then "Renuntare".
        r.Taste({kTab, kTab, kTab, kEnter});
        FerDeschide(a);
        EXPECT_TRUE(r.Gata());
    }
    EXPECT_TRUE(inactive);
    EXPECT_TRUE(deschis);
    EXPECT_TRUE(Instantaneu(*a) == inainte);
}

TEST_F(Deschide, Outcomes) {
    enum Lume { Curenta, A, B };
    struct Case {
        const char* nume;
        std::vector<int> taste;
        Lume lume;
        bool invalid; // the title says "Fisier invalid!" and the dialog stays open
        bool lista;   // ... with the list focused
    };
    const Case cases[] = {
        {"Deschide the first file", {kTab, kTab, kTab, kEnter}, A, false, false},
        {"Deschide the second", {kDown, kTab, kTab, kTab, kEnter}, B, false, false},
        {"Deschide a refused file", {kDown, kDown, kTab, kTab, kTab, kEnter}, Curenta, true, false},
        {"Renuntare", {kTab, kTab, kTab, kTab, kEnter}, Curenta, false, false},
        {"Esc", {kEsc}, Curenta, false, false},
        {"Vizualizare of a refused file",
         {kDown, kDown, kTab, kTab, kTab, kTab, kTab, kEnter},
         Curenta,
         true,
         true},
    };
    Fisiere();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        Bogata();
        a->iPauza = 0;
        const Instantaneu inainte(*a);
        bool invalid = false, lista = false, previzualizat = false;
        {
            Regizor r;
            r.Mereu([&] { previzualizat |= Previzualizare(); });
            r.Taste(c.taste);
            r.Apoi(
                [&] {
                    invalid = Titlu(kInvalid, kTitluX, kTitluY);
                    lista = script::pixel(0, 356, 210) == WHITE;
                },
                200);
            FerDeschide(a);
        }
        EXPECT_FALSE(previzualizat);
        EXPECT_EQ(invalid, c.invalid);
        if (c.invalid) {
            EXPECT_EQ(lista, c.lista);
        }
        EXPECT_FALSE(script::driver_cursor_visible());
        if (c.lume == Curenta) {
            EXPECT_TRUE(Instantaneu(*a) == inainte);
            EXPECT_EQ(a->iPauza, 0);
            continue;
        }
        EXPECT_EQ(a->iPauza, 1); // the opened world stands still
        if (c.lume == A) {
            EXPECT_EQ(a->fZoom, 1.0f);
            EXPECT_EQ(a->cOrigine.x, 100.0f);
            ASSERT_EQ(a->cCorpuri.iNumar, 1);
            EXPECT_EQ(Corp(0)->fMasa, 10000.0f);
            EXPECT_EQ(a->pCorpFollow, nullptr);
        } else {
            EXPECT_EQ(a->fZoom, 2.0f);
            EXPECT_EQ(a->cOrigine.y, 250.0f);
            ASSERT_EQ(a->cCorpuri.iNumar, 2);
            EXPECT_EQ(Corp(0)->fMasa, 1.0f);
            EXPECT_EQ(a->pCorpFollow, Corp(1));
        }
    }
}

TEST_F(Deschide, TwoPreviewsLeaveTheWorldAsItWas) {
    Fisiere();
    Scrie("P.gvx", kA); // an extended key's second code would find it as the letter P
    const Instantaneu inainte(*a);
    int vazute = 0;
    bool inapoi = false;
    {
        Regizor r;
        r.Taste({kTab, kTab, kTab, kTab, kTab, kEnter}); // "Vizualizare" on a.gvx
        // The key must be there when the preview asks for it.
        r.Cand(Previzualizare, [&] {
            vazute += script::pixel(0, 105, 103) == 12 && !script::driver_cursor_visible();
            script::extended_key(keys::DOWN); // Down
        });
        r.Apoi(
            [&] {
                // Back on the cleared, framed screen, the list focused, "Vizualizare" not.
                inapoi = Titlu(kTitlu, kTitluX, kTitluY) && script::pixel(0, 356, 210) == WHITE &&
                         script::pixel(0, 381, 228) == CYAN &&
                         script::pixel(0, 0, 0) == LIGHTGRAY &&
                         script::pixel(0, 105, 103) == BLACK && script::driver_cursor_visible();
            },
            200);
        r.Taste({kDown, kTab, kTab, kTab, kTab, kTab, kEnter}); // "Vizualizare" on b.gvx
        r.Cand(Previzualizare, [&] {
            vazute += script::pixel(0, 505, 253) == 14 && script::pixel(0, 105, 103) == BLACK;
            script::key('x');
        });
        r.Taste({kTab, kTab, kTab, kTab, kEnter}); // "Renuntare"
        FerDeschide(a);
        EXPECT_TRUE(r.Gata());
    }
    EXPECT_EQ(vazute, 2);
    EXPECT_TRUE(inapoi);
    EXPECT_TRUE(Instantaneu(*a) == inainte);
    EXPECT_EQ(a->iPauza, 0);
    // The scratch file holds the current world.
    ASSERT_TRUE(SalveazaLume("referinta", *a));
    EXPECT_EQ(Citeste("viz.tmp"), Citeste("referinta"));
}

} // namespace
