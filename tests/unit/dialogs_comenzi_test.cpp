// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The whole program with its dialogs: the keys and presses that close a dialog never reach the
// main loop, and the click command needs the left button alone.
#include "dialogs_test_support.h"

namespace {

using namespace dlg;

TEST(DialogCommands, WhatClosesADialogStaysWithIt) {
    struct Case {
        const char* nume;
        std::function<void(Regizor&)> joc;
        int dialoguri; // dialogs opened
        int corpuri;   // bodies at the end
        bool pauza;    // paused at the end
    };
    const Case cases[] = {
        // The Esc that closes the form does not end the program: frames go on after it.
        {"Esc closes the form only", [](Regizor& r) { r.Click(400, 100).Taste({kEsc}); }, 1, 5,
         false},
        // Keys typed before the form has closed are dropped with it.
        {"a key right behind the Esc",
         [](Regizor& r) {
             r.Click(400, 100).Pas([] {
                 script::key(kEsc);
                 script::key('p');
             });
         },
         1, 5, false},
        // A button still held when Esc closes the form opens nothing more.
        {"a press held over the closing",
         [](Regizor& r) {
             r.Click(400, 100).Mouse(150, 250, 1).Taste({kEsc}).Apoi([] {}, 100).Mouse(150, 250, 0);
         },
         1, 5, false},
        {"Enter on Adauga",
         [](Regizor& r) {
             r.Click(400, 100).Taste({kTab, kTab, kTab, kTab, kTab, kTab, kEnter});
         },
         1, 6, false},
        {"left and right together",
         [](Regizor& r) { r.Mouse(400, 100, 3).Apoi([] {}, 100).Mouse(400, 100, 0); }, 0, 5, false},
        {"s, then Esc and p",
         [](Regizor& r) {
             r.Taste({'s'}).Apoi([] {}, 100).Pas([] {
                 script::key(kEsc);
                 script::key('p');
             });
         },
         1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nume);
        script::reset();
        script::set_pointer(300, 200);
        int dialoguri = 0, corpuri = -1, pauza = -1;
        uint64_t cadre = 0, cadreDupa = 0;
        {
            Regizor r;
            bool deschis = false;
            int ascuns = 0;
            // A dialog shows the driver's cursor, hiding it only for a moment around each
            // drawing; the running main loop keeps it hidden.
            r.Mereu([&] {
                if (!apl || script::frames_shown() == 0) return;
                const bool v = script::driver_cursor_visible();
                ascuns = v ? 0 : ascuns + 1;
                if (v && !deschis) dialoguri++;
                if (v) deschis = true;
                if (ascuns > 30) deschis = false;
            });
            c.joc(r);
            r.Apoi([&] { cadre = script::frames_shown(); }, 100);
            r.Apoi(
                [&] {
                    cadreDupa = script::frames_shown();
                    corpuri = apl->cCorpuri.iNumar;
                    pauza = apl->iPauza;
                },
                100);
            EXPECT_EQ(gravix_main(), 0);
            EXPECT_TRUE(r.Gata());
        }
        EXPECT_EQ(dialoguri, c.dialoguri);
        EXPECT_GT(cadreDupa, cadre); // the main loop still runs
        EXPECT_EQ(corpuri, c.corpuri);
        EXPECT_EQ(pauza, c.pauza ? 1 : 0);
    }
}

} // namespace
