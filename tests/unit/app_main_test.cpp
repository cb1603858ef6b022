// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The running program on the scripted backend: its state and its pages, inspected from the
// frame hook while the main loop runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/driver.h"

namespace {

// Runs the program. f is called at the end of every pass of the main loop, when the page has
// just been shown (pass 1 is the first); returning false closes the window. Returns stdout.
std::string Ruleaza(const std::function<bool(int pas)>& f, bool bIesire = false) {
    script::reset();
    script::set_pointer(300, 200); // off the edges, where it would pan
    int pas = 0;
    drive::Driver d(drive::kFrame);
    d.every([&](drive::Tick t) {
        // Frames shown outside a pass's end (start-up, around a dialog) are not passes.
        if (t != drive::Tick::Frame || !apl || d.closed() ||
            script::visual_page() != apl->iPagina || script::active_page() != apl->iPagina)
            return;
        EXPECT_FALSE(script::driver_cursor_visible()) << "pass " << pas + 1;
        if (!f(++pas)) d.close();
    });
    // Only when asked: failures reported from the hook go to stdout too.
    if (bIesire) testing::internal::CaptureStdout();
    const int rc = d.run();
    std::string out = bIesire ? testing::internal::GetCapturedStdout() : std::string();
    script::on_poll(nullptr);
    EXPECT_EQ(rc, 0);
    return out;
}

// Queues keys: >= 0 a code, < 0 an extended key -scan.
void Taste(const std::vector<int>& taste) {
    for (int k : taste)
        drive::press(k);
}

using keys::extended;
constexpr int kSus = extended(keys::UP), kPgUp = extended(keys::PGUP),
              kStanga = extended(keys::LEFT), kDreapta = extended(keys::RIGHT),
              kJos = extended(keys::DOWN), kPgDn = extended(keys::PGDN);

std::vector<std::string> Linii(const CAplicatie& a) {
    std::vector<std::string> v;
    for (int i = 0; i < a.cText.iNumar; i++)
        v.push_back(a.cText.sLinii[i]);
    return v;
}

CPunct PeEcran(const CAplicatie& a, const CCorp* c) {
    return c->cPozitie.Transforma(a.cOrigine, a.fZoom);
}

// Any pixel of this colour in the box on the page.
bool AreCuloare(int pagina, int x0, int y0, int x1, int y1, int culoare) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (script::pixel(pagina, x, y) == culoare) return true;
    return false;
}

struct Stare {
    float fZoom, fViteza, x, y;
    int16_t iMeniu, iPauza;
    bool bFollow;
};
bool operator==(const Stare& a, const Stare& b) {
    return a.fZoom == b.fZoom && a.fViteza == b.fViteza && a.x == b.x && a.y == b.y &&
           a.iMeniu == b.iMeniu && a.iPauza == b.iPauza && a.bFollow == b.bFollow;
}
Stare Citeste(const CAplicatie& a) {
    return {a.fZoom,
            a.fViteza,
            a.cOrigine.x,
            a.cOrigine.y,
            a.iMeniu,
            a.iPauza,
            a.pCorpFollow != nullptr};
}

} // namespace

TEST(Aplicatie, StartUp) {
    script::reset();
    testing::internal::CaptureStdout();
    {
        CAplicatie a;
        EXPECT_EQ(a.cCorpuri.iNumar, 5);
        struct Corp {
            float fMasa, x, y, fDirectie, fModul;
        };
        const Corp kAsteptat[] = {{2000, 160, 0, 1.57076f, 7.905f},
                                  {1, 100, 0, 1.57076f, -10.0f},
                                  {1, -60, 0, 2.35614f, -12.9f},
                                  {1, 0, -60, 3.14152f, -12.9f},
                                  {10000, 0, 0, 0, 0}};
        CElementLista<CCorp>* e = a.cCorpuri.pCap;
        for (const Corp& k : kAsteptat) {
            ASSERT_NE(e, nullptr);
            const CCorp& c = *e->pElement;
            SCOPED_TRACE(k.fMasa);
            EXPECT_EQ(c.fMasa, k.fMasa);
            EXPECT_EQ(c.cPozitie.x, k.x);
            EXPECT_EQ(c.cPozitie.y, k.y);
            EXPECT_EQ(c.cViteza.fDirectie, k.fDirectie);
            EXPECT_EQ(c.cViteza.fModul, k.fModul);
            e = e->pUrmator;
        }
        EXPECT_EQ(a.cOrigine.x, 319);
        EXPECT_EQ(a.cOrigine.y, 174);
        EXPECT_EQ(a.fZoom, 1.0f);
        EXPECT_EQ(a.fViteza, 1.0f);
        EXPECT_EQ(a.fPas, static_cast<float>((1.0 / 30) / 8.0));
        EXPECT_EQ(a.iFPS, 30);
        EXPECT_EQ(a.iMeniu, 0);
        EXPECT_EQ(a.pCorpFollow, nullptr);
        EXPECT_EQ(a.cIstoricFPS.iNumar, 7);
        for (CElementLista<int>* h = a.cIstoricFPS.pCap; h; h = h->pUrmator)
            EXPECT_EQ(*h->pElement, 30);
        EXPECT_FALSE(script::driver_cursor_visible());
        EXPECT_EQ(script::pixel(0, 0, 0), LIGHTGRAY); // the frame around the screen
        EXPECT_EQ(script::pixel(0, 639, 349), LIGHTGRAY);
    }
    testing::internal::GetCapturedStdout();
}

TEST(Aplicatie, Text) {
    CText t;
    const std::string lung(60, 'x');
    for (int i = 0; i < 31; i++)
        t.Adauga(i == 30 ? "ignored" : lung.c_str(), i % 16);
    EXPECT_EQ(t.iNumar, 30);
    EXPECT_EQ(std::string(t.sLinii[0]), lung.substr(0, 49));
    EXPECT_EQ(std::string(t.sLinii[29]), lung.substr(0, 49));
    EXPECT_EQ(t.iCulori[29], 13);
    t.Init();
    t.Adauga("Esc - Iesire", YELLOW);
    EXPECT_EQ(t.iNumar, 1);
    EXPECT_EQ(std::string(t.sLinii[0]), "Esc - Iesire");
}

// Each key from the start-up state, then the state one pass after the last key was read.
TEST(Aplicatie, Taste) {
    const Stare kStart{1.0f, 1.0f, 319, 174, 0, 0, false};
    struct Case {
        const char* nume;
        std::vector<int> taste;
        std::function<void(const CAplicatie&)> verifica;
    };
    auto stare = [](Stare s) {
        return [s](const CAplicatie& a) {
            const Stare v = Citeste(a);
            EXPECT_FLOAT_EQ(v.fZoom, s.fZoom);
            EXPECT_FLOAT_EQ(v.fViteza, s.fViteza);
            EXPECT_FLOAT_EQ(v.x, s.x);
            EXPECT_FLOAT_EQ(v.y, s.y);
            EXPECT_EQ(v.iMeniu, s.iMeniu);
            EXPECT_EQ(v.iPauza, s.iPauza);
            EXPECT_EQ(v.bFollow, s.bFollow);
        };
    };
    auto cu = [&](std::function<void(Stare&)> schimba) {
        Stare s = kStart;
        schimba(s);
        return stare(s);
    };
    const Case kCazuri[] = {
        {"+ + +", {'+', '+', '+'}, cu([](Stare& s) { s.fZoom = 1.331f; })},
        {"+ + *", {'+', '+', '*'}, stare(kStart)},
        {"-", {'-'}, cu([](Stare& s) { s.fZoom = 1 / 1.1f; })},
        {"Up", {kSus}, cu([](Stare& s) { s.y = 184; })},
        {"Down", {kJos}, cu([](Stare& s) { s.y = 164; })},
        {"Left", {kStanga}, cu([](Stare& s) { s.x = 329; })},
        {"Right", {kDreapta}, cu([](Stare& s) { s.x = 309; })},
        {"Left Up /", {kStanga, kSus, '/'}, stare(kStart)},
        {"m", {'m'}, cu([](Stare& s) { s.iMeniu = 1; })},
        {"m m", {'m', 'm'}, stare(kStart)},
        {"p p", {'p', 'p'}, stare(kStart)},
        {"u U",
         {'u', 'U'},
         [](const CAplicatie& a) {
             EXPECT_EQ(a.pCorpFollow, nullptr);
             EXPECT_NE(Linii(a)[2], "Urmarire");
         }},
        {"ignored keys",
         {'S', 'D', 'x', 'P', 'M', 'I', 200, 255, extended(keys::HOME), extended(keys::END),
          extended(keys::DEL), extended(keys::SHIFT_TAB), keys::ENTER, keys::BACKSPACE},
         stare(kStart)},
        {"PgUp",
         {kPgUp},
         [](const CAplicatie& a) {
             EXPECT_EQ(a.fViteza, static_cast<float>(1.0f * 1.1));
             EXPECT_EQ(Linii(a)[1], "Viteza: 110%");
         }},
        {"PgDn",
         {kPgDn},
         [](const CAplicatie& a) {
             EXPECT_EQ(a.fViteza, static_cast<float>(1.0f / 1.1));
             EXPECT_EQ(Linii(a)[1], "Viteza: 90%");
         }},
        {"help lines",
         {'m'},
         [](const CAplicatie& a) {
             const std::vector<std::string> kLinii = {
                 "m   - Meniu",    "Esc - Iesire",          "p   - Pauza",         "i   - reInit",
                 "a   - Arata",    "u   - Urmareste",       "U   - stop Urmarire", "+-* - Zoom",
                 "PgUp- + Viteza", "PgDn- - Viteza",        "/   - Pozitie",       "s   - Salveaza",
                 "d   - Deschide", "LClk- Adauga/Modifica", "Viteza: 100%",        "Mem:400000",
                 "FPS:30"};
             EXPECT_EQ(Linii(a), kLinii);
         }},
        // The heavy body sits at the centre, so it is the one followed.
        {"u follows the nearest body and keeps it at the centre",
         {'+', 'u'},
         [](const CAplicatie& a) {
             ASSERT_NE(a.pCorpFollow, nullptr);
             EXPECT_EQ(a.pCorpFollow->fMasa, 10000.0f);
             const CPunct s = PeEcran(a, a.pCorpFollow);
             EXPECT_NEAR(s.x, 319, 1e-3);
             EXPECT_NEAR(s.y, 174, 1e-3);
             EXPECT_EQ(Linii(a)[2], "Urmarire");
         }},
        // Following moves the origin away from the centre; "/" does nothing until "U".
        {"u / U keeps the origin",
         {'u', '/', 'U'},
         [](const CAplicatie& a) {
             EXPECT_EQ(a.pCorpFollow, nullptr);
             EXPECT_FALSE(a.cOrigine.x == 319 && a.cOrigine.y == 174);
         }},
        {"u U / recentres", {'u', 'U', '/'}, stare(kStart)},
        {"a follows nothing", {'a'}, stare(kStart)},
        // "i" rebuilds the world, resets the view and the speed, and keeps the pause.
        {"i while paused",
         {'p', '+', kPgUp, kStanga, 'm', 'u', 'i'},
         [](const CAplicatie& a) {
             EXPECT_EQ(a.iPauza, 1);
             EXPECT_EQ(a.iMeniu, 0);
             EXPECT_EQ(a.pCorpFollow, nullptr);
             EXPECT_EQ(a.fZoom, 1.0f);
             EXPECT_EQ(a.fViteza, 1.0f);
             EXPECT_EQ(a.cOrigine.x, 319);
             EXPECT_EQ(a.cOrigine.y, 174);
             EXPECT_EQ(a.cCorpuri.iNumar, 5);
             EXPECT_EQ(a.cCorpuri.pCap->pElement->cPozitie.x, 160);
             EXPECT_EQ(a.cCorpuri.pCap->pElement->cPozitie.y, 0);
             EXPECT_EQ(Linii(a)[2], "PAUZA !");
         }},
    };
    for (const Case& c : kCazuri) {
        SCOPED_TRACE(c.nume);
        const int iUltim = static_cast<int>(c.taste.size()) + 2;
        Ruleaza([&](int pas) {
            if (pas == 1) Taste(c.taste);
            if (pas == iUltim) c.verifica(*apl);
            return pas < iUltim;
        });
    }
}

// Steps per frame: the smallest whole number not below 16 x speed, at least one. A lone body
// moving 240 units per time unit crosses one unit per step of 1/240.
TEST(Aplicatie, PasiPeCadru) {
    struct Case {
        int iPgUp, iPgDn, iPasi;
    };
    const Case kCazuri[] = {{0, 0, 16}, {1, 0, 18}, {0, 1, 15}, {2, 0, 20}, {0, 16, 4}, {0, 40, 1}};
    for (const Case& c : kCazuri) {
        SCOPED_TRACE(testing::Message() << c.iPgUp << " PgUp, " << c.iPgDn << " PgDn");
        std::vector<int> taste(c.iPgUp, kPgUp);
        taste.insert(taste.end(), c.iPgDn, kPgDn);
        const int iUltim = static_cast<int>(taste.size()) + 3;
        float x = 0;
        Ruleaza([&](int pas) {
            if (pas == 1) {
                apl->cCorpuri.Sterge(1);
                CCorp* corp = new CCorp(1.0f);
                corp->cViteza.fModul = 240.0f;
                apl->cCorpuri.Adauga(corp);
            }
            // One a pass: the keyboard buffer holds only 15.
            if (pas <= static_cast<int>(taste.size())) Taste({taste[pas - 1]});
            const float xAcum = apl->cCorpuri.pCap->pElement->cPozitie.x;
            if (pas == iUltim) {
                EXPECT_EQ(apl->fPas, static_cast<float>((1.0 / 30) / 8.0));
                EXPECT_NEAR(xAcum - x, c.iPasi, 1e-2);
            }
            x = xAcum;
            return pas < iUltim;
        });
    }
}

TEST(Aplicatie, PauzaOpresteLumea) {
    float x = 0;
    Ruleaza([&](int pas) {
        const CCorp& c = *apl->cCorpuri.pCap->pElement;
        if (pas == 1) script::key('p');
        if (pas == 2) x = c.cPozitie.x;
        if (pas == 5) {
            EXPECT_EQ(c.cPozitie.x, x);
        }
        return pas < 5;
    });
}

// "a" draws a light-red line from the body "u" would pick to the centre, for one frame only.
TEST(Aplicatie, ArataLinia) {
    std::vector<int> taste = {'p'};
    for (int i = 0; i < 10; i++)
        taste.push_back(kSus); // the heavy body 100 px below the centre, the nearest 54 px
    taste.push_back('a');
    const int iPasA = static_cast<int>(taste.size()) + 1;
    Ruleaza([&](int pas) {
        if (pas == 1) Taste(taste);
        const int p = apl->iPagina;
        if (pas == iPasA) {
            for (int y = 180; y <= 215; y++)
                EXPECT_TRUE(AreCuloare(p, 318, y, 321, y, LIGHTRED)) << "y " << y;
            EXPECT_EQ(apl->pCorpFollow, nullptr);
        }
        if (pas == iPasA + 1 || pas == iPasA - 1) {
            EXPECT_FALSE(AreCuloare(p, 318, 180, 321, 215, LIGHTRED)) << "pass " << pas;
        }
        return pas <= iPasA + 1;
    });
}

// The pointer arrow is drawn once per frame, after the page is shown: at the next frame it is
// on the page that was shown before.
TEST(Aplicatie, Sageata) {
    Ruleaza([&](int pas) {
        if (pas == 1) script::set_pointer(200, 300);
        if (pas == 3) {
            const int p = 1 - apl->iPagina;
            EXPECT_EQ(script::pixel(p, 206, 305), WHITE);
            EXPECT_EQ(script::pixel(p, 200 + 15, 300 + 7), BLACK);
            EXPECT_FALSE(AreCuloare(apl->iPagina, 195, 295, 220, 320, WHITE));
        }
        return pas < 3;
    });
}

// With the help on, a followed body and the pause: 19 lines, the last centred on y = 174.
TEST(Aplicatie, LiniiCuAjutorUrmarireSiPauza) {
    Ruleaza([&](int pas) {
        if (pas == 1) Taste({'m', 'p', 'u'});
        if (pas == 5) {
            const std::vector<std::string> l = Linii(*apl);
            EXPECT_EQ(l.size(), 19u);
            EXPECT_EQ(l[15], "Urmarire");
            EXPECT_EQ(l[16], "PAUZA !");
            EXPECT_EQ(l[18], "FPS:30");
            const int p = apl->iPagina;
            EXPECT_TRUE(AreCuloare(p, 5, 170, 60, 177, LIGHTGREEN));
            EXPECT_FALSE(AreCuloare(p, 5, 178, 60, 190, LIGHTGREEN));
            EXPECT_EQ(apl->cText.iCulori[15], LIGHTRED);
            EXPECT_EQ(apl->cText.iCulori[16], LIGHTRED);
        }
        return pas < 5;
    });
}

// The pointer resting on an edge pans by zoom * 25 / rate per frame, away from that edge.
TEST(Aplicatie, PanLaMargine) {
    struct Case {
        int x, y, dx, dy;
    };
    const Case kCazuri[] = {
        {0, 100, 1, 0},  {639, 100, -1, 0}, {300, 0, 0, 1},     {300, 349, 0, -1}, {0, 0, 1, 1},
        {639, 0, -1, 1}, {0, 349, 1, -1},   {639, 349, -1, -1}, {300, 100, 0, 0},  {1, 348, 0, 0}};
    const float kPas = static_cast<float>(25.0 / 30);
    for (const Case& c : kCazuri) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.x << "," << c.y);
        CPunct o;
        Ruleaza([&](int pas) {
            if (pas == 1) {
                script::set_pointer(c.x, c.y);
                o = apl->cOrigine;
            }
            if (pas == 2) {
                EXPECT_FLOAT_EQ(apl->cOrigine.x, o.x + c.dx * kPas);
                EXPECT_FLOAT_EQ(apl->cOrigine.y, o.y + c.dy * kPas);
            }
            return pas < 2;
        });
    }
    // A followed body keeps the view on itself whatever the pointer does.
    Ruleaza([&](int pas) {
        if (pas == 1) {
            script::key('u');
            script::set_pointer(0, 0);
        }
        if (pas == 4) {
            const CPunct s = PeEcran(*apl, apl->pCorpFollow);
            EXPECT_NEAR(s.x, 319, 1e-3);
            EXPECT_NEAR(s.y, 174, 1e-3);
        }
        return pas < 4;
    });
}

// The frame rate is averaged over 7 seconds and the time step follows it one second late; the
// pause tops each frame up to 10 - 60 / rate ms, and never goes negative.
TEST(Aplicatie, RataSiPas) {
    struct Case {
        unsigned iCostMs;
        int iFPS;        // the rate once settled
        int iPerioadaMs; // frame to frame then
    };
    const Case kCazuri[] = {{16, 40, 25}, {0, 100, 10}, {250, 4, 250}};
    for (const Case& c : kCazuri) {
        SCOPED_TRACE(testing::Message() << "frame cost " << c.iCostMs);
        uint64_t tAnterior = 0;
        Ruleaza([&](int pas) {
            if (pas == 1) script::set_frame_cost_ms(c.iCostMs);
            const uint64_t t = script::now_ms();
            const std::vector<std::string> l = Linii(*apl);
            if (t < 1000) {
                EXPECT_EQ(l.back(), "FPS:30") << "t " << t;
            }
            if (t < 2000) {
                EXPECT_EQ(apl->fPas, static_cast<float>((1.0 / 30) / 8.0)) << "t " << t;
            }
            if (t > 20000) {
                EXPECT_EQ(l.back(), "FPS:" + std::to_string(c.iFPS));
                EXPECT_EQ(apl->fPas, static_cast<float>((1.0 / c.iFPS) / 8.0));
                EXPECT_EQ(t - tAnterior, static_cast<uint64_t>(c.iPerioadaMs));
            }
            tAnterior = t;
            return t < 21000;
        });
    }
    // A steady rate shows after 7 seconds, and the time step one second later.
    Ruleaza([&](int pas) {
        if (pas == 1) script::set_frame_cost_ms(16);
        const uint64_t t = script::now_ms();
        if (t > 7100 && t < 7900) {
            EXPECT_EQ(apl->iFPS, 40) << "t " << t;
        }
        if (t > 8100 && t < 8900) {
            EXPECT_EQ(apl->fPas, static_cast<float>((1.0 / 40) / 8.0)) << "t " << t;
        }
        return t < 9000;
    });
}

// The click runs on page 0 and gives the paging back; a hit marks "." at (110, 20) there. The
// heavy body sits still at the centre with a radius of 15.81 pixels at any zoom.
TEST(Aplicatie, Click) {
    struct Case {
        const char* nume;
        std::vector<int> taste;
        int x, y, butoane;
        bool bMarcaj;
    };
    const Case kCazuri[] = {
        {"on the heavy body", {}, 319, 174, 1, true},
        {"inside its radius", {}, 319 + 15, 174, 1, true},
        {"outside its radius", {}, 319 + 16, 174, 1, false},
        {"outside its radius, zoomed in", {'+', '+'}, 319 + 16, 174, 1, false},
        {"empty space", {}, 100, 300, 1, false},
        {"both buttons", {}, 319, 174, 3, false},
        {"right button", {}, 319, 174, 2, false},
    };
    for (const Case& c : kCazuri) {
        SCOPED_TRACE(c.nume);
        bool bMarcaj = false;
        int iSondaje = 0;
        const int iClick = static_cast<int>(c.taste.size()) + 2;
        Ruleaza([&](int pas) {
            if (pas == 1) Taste(c.taste);
            if (pas == iClick) {
                script::set_pointer(c.x, c.y);
                script::set_buttons(c.butoane);
                // The dialog waits for the release; then closing the window ends it.
                script::on_poll([&] {
                    // Until the release the dialog has drawn nothing of its own.
                    if (iSondaje < 20) bMarcaj = bMarcaj || AreCuloare(0, 110, 16, 117, 23, YELLOW);
                    if (++iSondaje == 20) script::set_buttons(0);
                    if (iSondaje == 200) script::close_window();
                });
            }
            return pas < iClick + 3;
        });
        script::on_poll(nullptr);
        EXPECT_EQ(bMarcaj, c.bMarcaj);
    }
}

// "s" and "d" show page 0 around their dialog, then the last complete frame, and leave the
// world, the view and the pause as they were.
TEST(Aplicatie, SalveazaDeschide) {
    for (int k : {'s', 'd'}) {
        SCOPED_TRACE(static_cast<char>(k));
        std::vector<int> vizibile;
        int iSondaje = 0;
        Stare inainte{}, dupa{};
        script::reset();
        script::set_pointer(300, 200);
        script::key('p');
        script::on_frame([&] {
            if (!apl) return;
            vizibile.push_back(script::visual_page());
            EXPECT_FALSE(script::driver_cursor_visible());
            if (vizibile.size() == 2) {
                inainte = Citeste(*apl);
                script::key(k);
                // Esc closes the dialog once it has emptied the keyboard and is running.
                script::on_poll([&] {
                    if (++iSondaje == 100) script::key(keys::ESC);
                });
            }
            if (vizibile.size() == 6) {
                dupa = Citeste(*apl);
                script::close_window();
            }
        });
        EXPECT_EQ(gravix_main(), 0);
        script::on_frame(nullptr);
        script::on_poll(nullptr);
        // Passes show pages 1, 0, 1, ...; the pass that reads the key (drawing page 1) shows
        // page 0 for the dialog, then the previous frame's page 0, then its own page 1.
        const std::vector<int> kAsteptat = {1, 0, 0, 0, 1, 0};
        ASSERT_GE(vizibile.size(), 6u);
        EXPECT_EQ(std::vector<int>(vizibile.begin(), vizibile.begin() + 6), kAsteptat);
        EXPECT_TRUE(inainte == dupa);
        EXPECT_EQ(dupa.iPauza, 1);
    }
}

// Exit: two lines on stdout; files the user made under the scratch names, as every other file,
// left alone (the fault matrix shows the scratch files a run makes going).
TEST(Aplicatie, Iesire) {
    namespace fs = std::filesystem;
    const fs::path cInapoi = fs::current_path();
    const fs::path cDir = fs::temp_directory_path() / ("gravix-iesire-" + std::to_string(getpid()));
    fs::create_directories(cDir);
    fs::current_path(cDir);
    for (const char* f : {"save.tmp", "viz.tmp", "pastreaza.gvx"})
        std::ofstream(f) << "x";
    const std::string out = Ruleaza(
        [](int pas) {
            if (pas == 2) script::key(keys::ESC);
            return pas < 10;
        },
        true);
    EXPECT_EQ(out.substr(0, 7), "Gravix\n");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
    for (const char* f : {"save.tmp", "viz.tmp", "pastreaza.gvx"}) {
        std::ifstream in(f);
        std::string s;
        EXPECT_TRUE(std::getline(in, s) && s == "x") << f;
    }
    fs::current_path(cInapoi);
    fs::remove_all(cDir);
}

// Frames the display would not show are left undrawn, and change nothing else: the same world,
// the same random numbers, the same pages (the energy panel's graph among them) at every shown
// frame. The "a" key in an unseen frame
// draws that frame after all.
TEST(Aplicatie, CadreNevazute) {
    struct Rezultat {
        std::vector<float> corpuri; // position, velocity, radius, colours and trail length
        std::vector<std::vector<uint8_t>> pagini; // the shown image at the frames checked
        int iUrmatorRand = 0;
    };
    constexpr int kCadre = 60, kCadruA = 10, kCadruCorp = 20;
    auto Ruleaza_ = [&](bool bNevazute) {
        Rezultat r;
        int n = 0;
        auto Imagine = [&] {
            std::vector<uint8_t> v(size_t(350) * 640);
            script::shown_image(reinterpret_cast<uint8_t(*)[640]>(v.data()));
            r.pagini.push_back(std::move(v));
        };
        Ruleaza([&](int) {
            if (n == 0) {
                n = 1;
                apl->cPanou.Comuta(); // its graph holds a figure of every frame, drawn or not
                script::set_frame_unseen([&] {
                    ++n;
                    if (n == kCadruA) script::key('a');
                    // Its colours come from the generator, after the unseen frames' draws.
                    if (n == kCadruCorp) apl->cCorpuri.Adauga(new CCorp(3.0f));
                    return bNevazute && n % 3 != 0 && n != kCadre;
                });
            }
            if (n == kCadruA || n % 3 == 0 || n == kCadre) Imagine();
            if (n < kCadre) return true;
            for (CElementLista<CCorp>* e = apl->cCorpuri.pCap; e; e = e->pUrmator) {
                const CCorp& c = *e->pElement;
                r.corpuri.insert(r.corpuri.end(),
                                 {c.cPozitie.x, c.cPozitie.y, c.cViteza.fDirectie, c.cViteza.fModul,
                                  c.fRaza, float(c.iCuloare), float(c.iCuloareContur),
                                  float(c.cTrail.cPuncte.iNumar)});
            }
            r.iUrmatorRand = dos::rand();
            return false;
        });
        return r;
    };
    const Rezultat a = Ruleaza_(false), b = Ruleaza_(true);
    EXPECT_EQ(a.corpuri, b.corpuri);
    EXPECT_EQ(a.iUrmatorRand, b.iUrmatorRand);
    ASSERT_EQ(a.pagini.size(), b.pagini.size());
    for (size_t i = 0; i < a.pagini.size(); i++)
        EXPECT_TRUE(a.pagini[i] == b.pagini[i]) << "shown frame " << i;
}
