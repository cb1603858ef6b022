// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Steady mode: the same world run on a fast and on a slow machine (the scripted clock's cost of
// a frame) saves the same bytes; without it the step follows the rate and the worlds part. And
// the speed keys keep the orbit: PgUp adds steps of the same size, so twice the steps a frame
// for half the frames is the same world, byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "platform/keys.h"
#include "platform/scripted.h"
#include "tools/driver.h"
#include "worldfile/worldfile.h"

namespace {

struct Rulare {
    std::string lume; // the world as "s" saves it, after the frames
    uint64_t ms = 0;  // the virtual clock then
    int iFPS = 0;
};

// Runs the program: keys queued at the start, then `cadre` frames once the simulation runs,
// with every shown frame costing `cost` virtual milliseconds (`apoi` from half-way, if given).
// With a start world the program starts paused and the keys should end with "p".
Rulare Ruleaza(bool stabil, unsigned cost, long cadre, const std::vector<int>& taste = {},
               CLume* start = nullptr, unsigned apoi = 0) {
    script::reset();
    script::set_pointer(300, 200); // off the edges, where it would pan
    script::set_frame_cost_ms(cost);
    gModStabil = stabil;
    Rulare r;
    drive::Driver d;
    long n = 0;
    d.every([&](drive::Tick t) {
        if (apoi && t == drive::Tick::Frame && apl && !apl->iPauza && ++n == cadre / 2)
            script::set_frame_cost_ms(apoi);
    });
    d.keys(taste).until([] { return apl && !apl->iPauza; }).frames(cadre).then([&] {
        std::ostringstream o;
        Salveaza(o, *apl);
        r.lume = o.str();
        r.ms = script::now_ms();
        r.iFPS = apl->iFPS;
    });
    d.close_when_done();
    EXPECT_EQ(d.run(start), 0);
    gModStabil = false;
    return r;
}

// The largest distance between the same body in two saved worlds.
float Departe(const std::string& a, const std::string& b) {
    CLume la, lb;
    if (!DeschideText(a, la) || !DeschideText(b, lb)) return -1;
    float d = 0;
    for (CElementLista<CCorp>*x = la.cCorpuri.pCap, *y = lb.cCorpuri.pCap; x && y;
         x = x->pUrmator, y = y->pUrmator)
        d = std::max(d, x->pElement->cPozitie - y->pElement->cPozitie);
    return d;
}

class Stabil : public testing::Test {
  protected:
    void SetUp() override {
        char tpl[] = "/tmp/gx-stabil-XXXXXX";
        ASSERT_NE(mkdtemp(tpl), nullptr);
        dir_ = tpl;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_); // the writer's scratch file goes here
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, old_;
};

} // namespace

// 600 frames of the default world at 5 ms and at 30 ms a frame (and 5 ms, then 30 ms).
TEST_F(Stabil, AceeasiLumeOriceRata) {
    struct Case {
        bool stabil;
        bool egale; // the two machines save the same world
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.stabil ? "steady" : "the step follows the rate");
        const Rulare rapid = Ruleaza(c.stabil, 5, 600);
        const Rulare lent = Ruleaza(c.stabil, 30, 600);
        EXPECT_EQ(rapid.lume == lent.lume, c.egale);
        std::printf("%s: 600 frames at 5 ms: %llu ms, FPS:%d; at 30 ms: %llu ms, FPS:%d; worlds "
                    "%s (%zu and %zu bytes, bodies up to %.2f apart)\n",
                    c.stabil ? "steady" : "normal", (unsigned long long)rapid.ms, rapid.iFPS,
                    (unsigned long long)lent.ms, lent.iFPS,
                    rapid.lume == lent.lume ? "equal" : "differ", rapid.lume.size(),
                    lent.lume.size(), double(Departe(rapid.lume, lent.lume)));
        if (c.stabil) {
            // Paced at 60 a second: 600 frames take 10 s on the fast machine, more on the slow.
            EXPECT_NEAR(double(rapid.ms), 10000.0, 50.0);
            EXPECT_GT(lent.ms, 600u * 30);
            // A machine that slows down half-way, from 5 to 30 ms a frame, too.
            const Rulare mix = Ruleaza(true, 5, 600, {}, nullptr, 30);
            EXPECT_TRUE(mix.lume == rapid.lume);
            EXPECT_GT(mix.ms, rapid.ms + 3000) << "the cost did not change half-way";
        }
    }
}

// Speed 1 for 600 frames (16 steps each) against seven PgUp (speed 1.95, 32 steps a frame) for
// 300 frames: the same 9600 steps of the same size. The frame that reads "p" runs no steps.
TEST_F(Stabil, VitezaPastreazaOrbita) {
    const std::filesystem::path implicit =
        std::filesystem::path(GRAVIX_TEST_WORLDS) / "implicit.gvx";
    const int pgup = keys::extended(keys::PGUP);
    struct Case {
        unsigned cost;
        int nPgUp;
        long cadre;
    };
    const Case cases[] = {{5, 0, 601}, {30, 7, 301}, {5, 7, 301}};
    std::string prima;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPgUp << " PgUp, " << c.cost << " ms a frame");
        CLume l;
        ASSERT_TRUE(DeschideLume(implicit.c_str(), l));
        std::vector<int> taste(size_t(c.nPgUp), pgup);
        taste.push_back('p');
        const Rulare r = Ruleaza(true, c.cost, c.cadre, taste, &l);
        ASSERT_FALSE(r.lume.empty());
        if (prima.empty())
            prima = r.lume;
        else
            EXPECT_EQ(r.lume, prima);
    }
}
