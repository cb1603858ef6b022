// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// A small dialog built only from toolkit pieces, run through the real kernel loop with keys and
// mouse moves handed in from the poll hook, checked on the screen the user would see.
#include "gui_test_support.h"

#include <cstring>
#include <functional>

#include "gui/controllista.h"
#include "gui/editare.h"
#include "gui/unghi.h"

namespace {

enum { ID_MASA = 1, ID_DIR, ID_LISTA, ID_OK, ID_RENUNTA };

class CFerTest : public CFereastra {
  public:
    float fMasa = 0, fUnghi = 0;
    char szAles[TEXT_BUFFER] = "";
    int iOk = 0;
    CFerTest() : CFereastra("Test", 0, CPunct(300, 200), nullptr, 0) {}
    void ProceseazaMesaj(long msg, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                         intptr_t a4 = 0, intptr_t a5 = 0) override {
        if (msg == MSG_NOTIFY && *MsgPtr<int16_t>(a1) == ID_OK) {
            pKernel->GetFromID(ID_MASA)->ProceseazaMesaj(MSG_GET_NUMBER, MsgArg(&fMasa));
            pKernel->GetFromID(ID_DIR)->ProceseazaMesaj(MSG_GET_ANGLE, MsgArg(&fUnghi));
            pKernel->GetFromID(ID_LISTA)->ProceseazaMesaj(MSG_GET_SELECTION, MsgArg(szAles));
            iOk = 1;
            pKernel->iDone = 1;
        } else if (msg == MSG_NOTIFY && *MsgPtr<int16_t>(a1) == ID_RENUNTA) {
            pKernel->iDone = 1;
        }
        CFereastra::ProceseazaMesaj(msg, a1, a2, a3, a4, a5);
    }
};

// The steps run one at a time from the poll hook, a few polls apart and only once the program
// has read every key handed to it.
class Scenariu {
  public:
    std::vector<std::function<void()>> steps;
    void Run(CKernel& k) {
        size_t next = 0;
        uint64_t polls = 0;
        script::on_poll([&] {
            if (++polls > 500000) script::close_window(); // never hang
            if (polls % 16 || next >= steps.size() || script::keys_waiting()) return;
            steps[next++]();
        });
        k.Ruleaza();
        script::on_poll(nullptr);
        EXPECT_EQ(next, steps.size()) << "the dialog ended early";
    }
};

struct Ecran {
    uint8_t px[350][640];
    // Also saved beside the test, for a look by eye.
    void Ia(const char* name) {
        script::shown_image(px);
        script::save_png(std::string("gui_dialog_") + name + ".png");
    }
    int Count(int colour, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                n += px[y][x] == colour;
        return n;
    }
};

TEST(Dialog, RunThroughTheKernelLoop) {
    FreshScreen();
    CMouse mouse;
    CKernel* k = new CKernel(&mouse);
    // The window spans (169,74)-(469,274).
    CFerTest* w = new CFerTest();
    k->Adauga(w);
    CStatic* label = new CStatic("Masa:", 0, R(10, 30, 90, 50), w, 0);
    k->Adauga(label);
    const int16_t right = 2;
    label->ProceseazaMesaj(MSG_SET_ALIGN, MsgArg(&right));
    CEditare* masa = new CEditare("", 1, R(100, 30, 200, 50), w, ID_MASA, 1);
    k->Adauga(masa);
    float m = 1.5f;
    masa->ProceseazaMesaj(MSG_SET_NUMBER, MsgArg(&m));
    CUnghi* dir = new CUnghi("Dir", 1, R(210, 30, 290, 110), CPunct(30, 0), w, ID_DIR);
    k->Adauga(dir);
    CControlLista* lista = new CControlLista("", 1, R(10, 60, 140, 154), w, ID_LISTA);
    k->Adauga(lista);
    for (const char* n : {"alfa.gvx", "beta.gvx", "gama.gvx", "delta.gvx"})
        lista->ProceseazaMesaj(MSG_ADD_ITEM, MsgArg(n));
    k->Adauga(new CButon("OK", 1, R(100, 165, 160, 190), w, ID_OK));
    k->Adauga(new CButon("Renunta", 1, R(200, 165, 290, 190), w, ID_RENUNTA));
    k->AdaugaGata();

    Ecran start, typed, listed, pressed;
    Scenariu s;
    s.steps = {
        [&] { start.Ia("start"); }, [] { script::key('4'); },
        [] { script::key('x'); }, // refused: numbers only
        [] { script::key('2'); }, [&] { typed.Ia("typed"); },
        [] { script::key(keys::TAB); }, // to the picker
        // Drag the needle: press inside the focused picker, then move down.
        [] { script::set_pointer(419, 140); }, [] { script::set_buttons(1); },
        [] { script::set_pointer(419, 174); }, [] { script::set_buttons(0); },
        [] { script::key(keys::TAB); }, // to the list
        [] { script::extended_key(keys::DOWN); }, [] { script::extended_key(keys::DOWN); },
        [] { script::key('d'); }, // first-letter search: delta.gvx
        [] { script::extended_key(keys::UP); }, [&] { listed.Ia("listed"); },
        [] { script::set_pointer(299, 252); }, // over OK
        [] { script::set_buttons(1); }, [&] { pressed.Ia("pressed"); },
        [] { script::set_buttons(0); }, // the release activates it
    };
    s.Run(*k);

    EXPECT_EQ(w->iOk, 1);
    EXPECT_FLOAT_EQ(w->fMasa, 1.50042f);
    EXPECT_NEAR(w->fUnghi, 1.5708f, 1e-3); // the needle dragged straight down
    EXPECT_STREQ(w->szAles, "gama.gvx");

    // Start: the light-grey window with its blue title bar, the edit field focused (white).
    EXPECT_EQ(start.px[80][200], BLUE);
    EXPECT_EQ(start.px[200][300], LIGHTGRAY);
    EXPECT_EQ(start.px[115][350], WHITE);
    EXPECT_EQ(start.px[144][440], BLUE); // the needle, from the centre (419,144) to the right
    // The label, right-aligned to x = 255, centred on y = 114.
    EXPECT_GT(start.Count(BLACK, 230, 110, 255, 117), 0);
    EXPECT_EQ(start.Count(BLACK, 256, 105, 267, 123), 0);
    // Typed: "1.50042" in black from x = 273, the cursor one cell after it.
    EXPECT_GT(typed.Count(BLACK, 273 + 7 * 8, 114, 273 + 8 * 8 - 1, 121), 0);
    EXPECT_GT(typed.Count(BLACK, 273, 110, 273 + 7 * 8 - 1, 117), 0);
    // Listed: focus on the list (white), the bar on row 2 (y 161..171), the picker light grey
    // with its needle pointing down.
    EXPECT_EQ(listed.px[170][400], LIGHTGRAY);
    EXPECT_EQ(listed.px[170][419], BLUE);
    EXPECT_EQ(listed.px[144][440], LIGHTGRAY);
    EXPECT_EQ(listed.px[165][182], YELLOW);
    EXPECT_EQ(listed.px[171][281], YELLOW);
    EXPECT_EQ(listed.px[158][182], WHITE);
    EXPECT_GT(listed.Count(BLACK, 184, 162, 250, 170), 0);
    EXPECT_EQ(listed.Count(YELLOW, 181, 135, 282, 160), 0);
    // Pressed: OK sunk (dark grey top edge) and focused (light cyan).
    EXPECT_EQ(pressed.px[239][285], DARKGRAY);
    EXPECT_EQ(pressed.px[245][275], LIGHTCYAN);

    delete k;
    // Deleting the kernel erased every control: nothing but black is left.
    Ecran end;
    script::set_pointer(0, 0);
    mouse.hide();
    end.Ia("end");
    EXPECT_EQ(end.Count(0, 0, 0, 639, 349), 640 * 350);
}

TEST(Dialog, EscEndsWithoutTheHandler) {
    FreshScreen();
    CMouse mouse;
    CKernel k(&mouse);
    CFerTest* w = new CFerTest();
    k.Adauga(w);
    k.Adauga(new CButon("OK", 1, R(100, 165, 160, 190), w, ID_OK));
    k.AdaugaGata();
    Scenariu s;
    s.steps = {[] { script::key(keys::ESC); }};
    s.Run(k);
    EXPECT_EQ(w->iOk, 0);
    EXPECT_EQ(k.iDone, 1);
}

} // namespace
