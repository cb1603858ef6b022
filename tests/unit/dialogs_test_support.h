// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Shared fixture of the dialog tests: a real application object on the scripted backend, in a
// fresh temporary directory, and a director that plays the user from the poll hook while a
// dialog runs.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "dialogs/dialogs.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/driver.h"
#include "util/vizitatori.h"

namespace dlg {

// Key codes the tests use, in one int as platform/keys.h holds them.
constexpr int kTab = keys::TAB, kEnter = keys::ENTER, kEsc = keys::ESC,
              kBackspace = keys::BACKSPACE;
constexpr int kShiftTab = keys::extended(keys::SHIFT_TAB), kUp = keys::extended(keys::UP),
              kDown = keys::extended(keys::DOWN), kDel = keys::extended(keys::DEL);

// The user: one step at a time, each once the program has polled a few times since the last and
// has read every key given so far. A step may also wait for a condition of the screen or the
// state. Once the steps are done it presses Esc whenever the buffer is empty, so that whatever
// is still open closes. Each step is a step of the program driver, run from the poll hook.
class Regizor {
  public:
    // The first step waits until the dialog has surely drawn itself.
    explicit Regizor(int pauza = 12, int inceput = 150) : iPauza(pauza), iAsteapta(inceput) {
        d.every([this](drive::Tick) {
            for (auto& f : mereu)
                f();
            if (iAsteapta > 0) iAsteapta--;
        });
        d.when_done([this] {
            if (iAsteapta > 0 || script::keys_waiting() > 0) return;
            drive::press(kEsc);
            iAsteapta = iPauza;
        });
        d.attach();
        // The main loop refreshes the mouse state every pass, so a dialog never starts from the
        // release that closed the previous one.
        if (apl) {
            apl->cMouse.modificat();
            apl->cMouse.modificat();
        }
    }

    Regizor& Taste(const std::vector<int>& taste) {
        for (int t : taste)
            Pas([t] { drive::press(t); });
        return *this;
    }
    Regizor& Text(const std::string& s) {
        for (unsigned char c : s)
            Pas([c] { drive::press(c); });
        return *this;
    }
    // Pointer and buttons (bit 0 left, bit 1 right).
    Regizor& Mouse(int x, int y, int butoane = 0) {
        return Pas([x, y, butoane] { drive::mouse(x, y, butoane); });
    }
    Regizor& Click(int x, int y) { return Mouse(x, y, 0).Mouse(x, y, 1).Mouse(x, y, 0); }
    Regizor& Pas(std::function<void()> f) { return Apoi(std::move(f)); }
    // Runs f once the pause after the previous step is over, and `mai` polls more: a look at
    // the dialog at rest.
    Regizor& Apoi(std::function<void()> f, int mai = 0) {
        d.step([this, f, mai](drive::Tick) mutable {
            if (iAsteapta > 0 || script::keys_waiting() > 0) return drive::Step::Wait;
            if (mai > 0) {
                mai--;
                return drive::Step::Wait;
            }
            return Fa(f);
        });
        return *this;
    }
    // Runs f at the first poll where the condition holds, pause or not: for moments that last
    // a single poll, such as the preview asking for its key. A condition that never comes is
    // a failure, and the step is dropped so the dialog can still close.
    Regizor& Cand(std::function<bool()> cond, std::function<void()> f) {
        long rabdare = kRabdare;
        d.step([this, cond, f, rabdare](drive::Tick) mutable {
            if (script::keys_waiting() > 0) return drive::Step::Wait;
            if (!cond()) {
                if (--rabdare > 0) return drive::Step::Wait;
                ADD_FAILURE() << "a condition never came";
                return drive::Step::DoneRest;
            }
            return Fa(f);
        });
        return *this;
    }
    // Runs at every poll, whatever the steps are doing.
    Regizor& Mereu(std::function<void()> f) {
        mereu.push_back(std::move(f));
        return *this;
    }
    bool Gata() const { return d.done(); }

  private:
    static constexpr long kRabdare = 100000; // polls a condition may take
    drive::Driver d{drive::kPoll};
    std::vector<std::function<void()>> mereu;
    int iPauza;
    int iAsteapta;

    // A step's action; the pause starts again after it.
    drive::Step Fa(const std::function<void()>& f) {
        f();
        iAsteapta = iPauza;
        return drive::Step::DoneRest;
    }
};

// Pixels of one colour in a box of the shown page (inclusive bounds).
inline int Numara(int culoare, int x1, int y1, int x2, int y2) {
    int n = 0;
    const int pg = script::visual_page();
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += script::pixel(pg, x, y) == culoare;
    return n;
}

// Whether page 0 shows this yellow title in the title bar whose text centre is (cx, cy): the
// text is drawn the same way on page 1 and the two compared over the bar.
inline bool Titlu(const char* text, int cx, int cy) {
    setactivepage(1);
    setfillstyle(SOLID_FILL, BLACK);
    bar(120, cy - 8, 520, cy + 8);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(YELLOW);
    outtextxy(cx, cy, text);
    setactivepage(0);
    for (int y = cy - 8; y <= cy + 8; y++)
        for (int x = 120; x <= 520; x++)
            if ((script::pixel(0, x, y) == YELLOW) != (script::pixel(1, x, y) == YELLOW))
                return false;
    return true;
}

inline std::string Citeste(const std::string& cale) {
    std::ifstream f(cale, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void Scrie(const std::string& cale, const std::string& text) {
    std::ofstream(cale, std::ios::binary) << text;
}

// Rounded as the edit fields show a number.
inline float Trei(float v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", static_cast<double>(v));
    return static_cast<float>(std::atof(b));
}

// A fresh application, its page 0 shown as the click and save/open commands leave it for a
// dialog, in an empty directory of its own.
class Dialog : public testing::Test {
  protected:
    CAplicatie* a = nullptr;
    CContextVizitare cContext{};
    std::filesystem::path dir, vechi;

    void SetUp() override {
        vechi = std::filesystem::current_path();
        char tmpl[] = "/tmp/gravix-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::current_path(dir);
        script::reset();
        script::set_pointer(300, 200);
        a = new CAplicatie;
        a->iPauza = 0; // as the main loop starts it
        cContext = CContextVizitare{&a->cOrigine, &a->fZoom, &a->fPas};
        apl = a;
        pContextApl = &cContext;
        setactivepage(0);
        setvisualpage(0);
    }
    void TearDown() override {
        script::on_poll(nullptr);
        delete a;
        apl = nullptr;
        pContextApl = nullptr;
        std::filesystem::current_path(vechi);
        std::filesystem::remove_all(dir);
    }

    CCorp* Corp(int i) {
        CElementLista<CCorp>* e = a->cCorpuri.GetAt(i);
        return e ? e->pElement : nullptr;
    }
};

} // namespace dlg
