// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Keyboard buffer, mouse driver and the scripted backend's clock, hooks and screenshots.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mousedrv.h"
#include "platform/scripted.h"

namespace {

void fresh() {
    script::reset();
    int d = VGA, m = VGAMED;
    initgraph(&d, &m, "Grafica");
}

REGPACK mouse(int fn, int cx = 0, int dx = 0) {
    REGPACK r{};
    r.r_ax = uint16_t(fn);
    r.r_cx = uint16_t(cx);
    r.r_dx = uint16_t(dx);
    intr(0x33, &r);
    return r;
}

std::vector<int> drain() {
    std::vector<int> out;
    while (kbhit() && !script::window_closed())
        out.push_back(getch());
    return out;
}

TEST(Keyboard, BufferOrderExtendedKeysAndOverflow) {
    struct Case {
        const char* name;
        std::vector<int> queued; // negative: an extended key with that scan code
        std::vector<int> read;
    };
    std::vector<int> sixteen, fifteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back('a' + i);
    for (int i = 0; i < 15; ++i)
        fifteen.push_back('a' + i);
    std::vector<int> ext16(16, -72), ext15_read;
    for (int i = 0; i < 15; ++i)
        ext15_read.insert(ext15_read.end(), {0, 72});
    const Case cases[] = {
        {"plain keys in order", {13, 27, 8, 9}, {13, 27, 8, 9}},
        {"extended key is 0 then its scan code", {-72, 'x', -15}, {0, 72, 'x', 0, 15}},
        {"a full buffer drops the sixteenth key", sixteen, fifteen},
        {"extended keys take one slot each", ext16, ext15_read},
    };
    for (const Case& c : cases) {
        fresh();
        for (int k : c.queued)
            k < 0 ? script::extended_key(-k) : script::key(k);
        EXPECT_EQ(drain(), c.read) << c.name;
        EXPECT_FALSE(script::window_closed()) << c.name;
    }
}

TEST(Keyboard, WaitingCountsCodesStillToBeRead) {
    fresh();
    script::key('a');
    script::extended_key(80);
    EXPECT_EQ(script::keys_waiting(), 3);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(script::keys_waiting(), 1);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 80);
    EXPECT_FALSE(kbhit());
}

TEST(Keyboard, WaitingWithNothingToGiveClosesTheWindow) {
    fresh();
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(getch(), 27);
    EXPECT_TRUE(script::window_closed());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(kbhit());
        EXPECT_EQ(getch(), 27);
    }
}

TEST(Keyboard, ClosedWindowStillDeliversQueuedKeysFirst) {
    fresh();
    script::key('s');
    script::extended_key(75);
    script::close_window();
    EXPECT_EQ(getch(), 's');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 75);
    EXPECT_EQ(getch(), 27);
}

TEST(Keyboard, PollHookCanTypeWhileTheProgramWaits) {
    fresh();
    int calls = 0;
    script::on_poll([&] {
        if (++calls == 3) script::key('q');
    });
    EXPECT_FALSE(kbhit());
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(getch(), 'q'); // third poll
    EXPECT_EQ(script::polls(), 3u);
    EXPECT_FALSE(script::window_closed());
}

TEST(MouseDriver, VisibilityCounter) {
    struct Case {
        const char* ops; // r reset, s show, h hide
        bool visible;
    };
    const Case cases[] = {
        {"r", false},     {"rs", true},     {"rss", true},    {"rsh", false},
        {"rshs", true},   {"rhs", false},   {"rhss", true},   {"rsshs", true},
        {"rsshh", false}, {"rshhs", false}, {"rshhss", true}, {"rsr", false},
    };
    for (const Case& c : cases) {
        fresh();
        for (const char* p = c.ops; *p; ++p)
            mouse(*p == 'r' ? 0 : *p == 's' ? 1 : 2);
        EXPECT_EQ(script::driver_cursor_visible(), c.visible) << c.ops;
    }
}

TEST(MouseDriver, RegistersOfEveryFunction) {
    fresh();
    REGPACK r = mouse(0);
    EXPECT_EQ(r.r_ax, 0xFFFF);
    EXPECT_EQ(r.r_bx, 3);
    struct Case {
        int x, y, buttons;
        int cx, dx, bx;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},      {639, 349, 1, 639, 349, 1}, {320, 175, 2, 320, 175, 2},
        {-5, 400, 4, 0, 349, 4}, {700, -1, 3, 639, 0, 3},    {10, 20, 15, 10, 20, 7},
    };
    for (const Case& c : cases) {
        script::set_pointer(c.x, c.y);
        script::set_buttons(c.buttons);
        r = mouse(3);
        EXPECT_EQ(r.r_cx, c.cx) << c.x << "," << c.y;
        EXPECT_EQ(r.r_dx, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(r.r_bx, c.bx) << c.buttons;
    }
    mouse(4, 100, 50);
    r = mouse(3);
    EXPECT_EQ(r.r_cx, 100);
    EXPECT_EQ(r.r_dx, 50);
    mouse(4, 0xFFFF, 1000); // -1 and beyond the bottom: clamped to the page
    r = mouse(3);
    EXPECT_EQ(r.r_cx, 0);
    EXPECT_EQ(r.r_dx, 349);
    // Another interrupt, an unknown function, no register pack: nothing happens.
    REGPACK other{};
    other.r_ax = 3;
    intr(0x10, &other);
    EXPECT_EQ(other.r_cx, 0);
    mouse(99);
    intr(0x33, nullptr);
}

TEST(MouseDriver, ArrowIsCompositedNeverDrawn) {
    fresh();
    mouse(0);
    mouse(1);
    script::set_pointer(100, 100);
    static uint8_t shown[350][640];
    script::shown_image(shown);
    EXPECT_EQ(script::pixel(0, 100, 100), 0);
    EXPECT_EQ(shown[100][100], BLACK); // the outline at the tip
    EXPECT_EQ(shown[105][102], WHITE); // inside the arrow
    // At the bottom right corner only the part on the page shows, and nothing breaks.
    script::set_pointer(639, 349);
    script::shown_image(shown);
    EXPECT_EQ(shown[349][639], BLACK);
    mouse(2);
    script::set_pointer(100, 100);
    script::shown_image(shown);
    EXPECT_EQ(shown[105][102], 0);
}

TEST(Scripted, VirtualClockAndFrameHook) {
    fresh();
    EXPECT_EQ(script::now_ms(), 0u);
    delay(250);
    EXPECT_EQ(script::now_ms(), 250u);
    int frames = 0;
    script::on_frame([&] { ++frames; });
    setvisualpage(1);
    setvisualpage(0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(script::frames_shown(), 2u);
    EXPECT_EQ(script::now_ms(), 300u); // two frames of 25 ms
    script::set_frame_cost_ms(40);
    setvisualpage(1);
    EXPECT_EQ(script::now_ms(), 340u);
    script::advance_ms(2700);
    EXPECT_EQ(dos::time(), 3);
    script::on_frame(nullptr);
    setvisualpage(0);
    EXPECT_EQ(frames, 3);
    script::set_free_memory(123456);
    EXPECT_EQ(coreleft(), 123456);
    script::reset();
    EXPECT_EQ(coreleft(), 400000);
    EXPECT_EQ(script::now_ms(), 0u);
}

TEST(Scripted, SavesTheShownPageAsPng) {
    fresh();
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(10, 10, 20, 20);
    mouse(0);
    mouse(1);
    script::set_pointer(300, 200);
    std::string path =
        (std::filesystem::temp_directory_path() / ("gx_png_" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(script::save_png(path));
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
    std::remove(path.c_str());
    ASSERT_EQ(img.width, 640u);
    ASSERT_EQ(img.height, 350u);
    auto at = [&](int x, int y) {
        const uint8_t* p = &rgb[(size_t(y) * 640 + x) * 3];
        return (unsigned long)(p[0] << 16 | p[1] << 8 | p[2]);
    };
    EXPECT_EQ(at(15, 15), kPalette[LIGHTRED]);
    EXPECT_EQ(at(0, 0), kPalette[BLACK]);
    EXPECT_EQ(at(302, 205), kPalette[WHITE]); // the driver's arrow
    EXPECT_FALSE(script::save_png("/nonexistent-dir/x.png"));
}

} // namespace

namespace {

TEST(Scripted, EndlessPollingWithoutInputClosesTheWindow) {
    fresh();
    uint64_t n = 0;
    while (!kbhit())
        ++n;
    EXPECT_TRUE(script::window_closed());
    EXPECT_EQ(getch(), 27);
    EXPECT_GT(n, 100000u); // a loop that is merely busy is left alone for a long while
    // Input from a hook keeps the window open.
    fresh();
    uint64_t polls = 0;
    script::on_poll([&] {
        if (++polls % 1000 == 0) script::set_pointer(int(polls / 1000) % 640, 0);
    });
    for (int i = 0; i < 3000000; ++i)
        (void)kbhit();
    EXPECT_FALSE(script::window_closed());
}

} // namespace

// The program's loops read the mouse as the kernel does: a keyboard poll, then the four driver
// calls of a state record. Button changes arrive as a backend feeds them, during one of those
// polls: 0 the keyboard poll, 1..4 the driver calls.
TEST(MouseDriver, LatchedPressesAreNeverLostNorDoubled) {
    struct Change {
        int pass, poll, mask;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        std::vector<int> reads; // bx of each pass, all four calls alike
        int close_at = -1;      // the window closes during this pass's keyboard poll
    };
    const Case cases[] = {
        {"press and release between two passes", {{0, 0, 1}, {0, 0, 0}}, {1, 0, 0}},
        {"press and release as a read begins", {{0, 1, 1}, {0, 1, 0}}, {1, 0}},
        {"press and release during a position call", {{0, 2, 1}, {0, 2, 0}}, {0, 1, 0}},
        {"press and release during the last call", {{0, 4, 1}, {0, 4, 0}}, {0, 1, 0}},
        {"held across several passes", {{0, 0, 1}, {3, 0, 0}}, {1, 1, 1, 0, 0}},
        {"held, pressed during a read", {{0, 3, 1}, {3, 0, 0}}, {0, 1, 1, 0}},
        {"two quick clicks between passes",
         {{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
         {1, 0, 0}},
        {"right click between passes", {{0, 0, 2}, {0, 0, 0}}, {2, 0}},
        {"both buttons clicked together", {{0, 0, 3}, {0, 0, 0}}, {3, 0}},
        {"left then right between passes", {{0, 0, 1}, {0, 0, 0}, {0, 0, 2}, {0, 0, 0}}, {3, 0}},
        {"right held, left clicked", {{0, 0, 2}, {1, 0, 3}, {1, 0, 2}, {3, 0, 0}}, {2, 3, 2, 0}},
        {"a closed window releases a held button", {{0, 0, 1}, {3, 0, 1}}, {1, 1, 0, 0, 0}, 2},
        {"a closed window drops a latched press", {{0, 0, 1}, {0, 0, 0}}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        fresh();
        mouse(0);
        int pass = 0, poll = 0;
        script::on_poll([&] {
            for (const Change& ch : c.changes)
                if (ch.pass == pass && ch.poll == poll) gx::set_buttons(ch.mask);
            if (pass == c.close_at && poll == 0) gx::close_window();
            poll++;
        });
        for (pass = 0; pass < int(c.reads.size()); pass++) {
            poll = 0;
            kbhit();
            for (int call = 1; call <= 4; call++)
                EXPECT_EQ(mouse(3).r_bx, c.reads[pass])
                    << c.what << ": pass " << pass << ", call " << call;
        }
        script::on_poll(nullptr);
    }
}

// The main loop's frame: its button read (a press test and a state record), then the pointer it
// draws (a position read), then the frame's pause. A click that lands just before the drawn
// pointer's position read is still there for the next button read, once.
TEST(MouseDriver, APositionReadLeavesTheClickForTheButtonRead) {
    fresh();
    mouse(0);
    auto frame = [](std::vector<int>& bx) {
        kbhit();
        for (int call = 0; call < 5; call++)
            bx.push_back(mouse(3).r_bx);
        mouse(2);
        mouse(1);
        mouse(3);
        mouse(3);
        delay(0);
    };
    std::vector<int> bx;
    frame(bx);
    int polls = 0;
    script::on_poll([&] {
        // The show call before the drawn pointer: press and release there.
        if (++polls == 8) {
            gx::set_buttons(1);
            gx::set_buttons(0);
        }
    });
    bx.clear();
    frame(bx);
    script::on_poll(nullptr);
    EXPECT_EQ(bx, std::vector<int>(5, 0)) << "the press came after this frame's button read";
    bx.clear();
    frame(bx);
    EXPECT_EQ(bx, std::vector<int>(5, 1)) << "the next button read sees the click";
    bx.clear();
    frame(bx);
    EXPECT_EQ(bx, std::vector<int>(5, 0)) << "and only once";
}

// A loop that waits for the release with nothing but driver calls (the dialogs' first step) ends
// although a latched press is still to be reported.
TEST(MouseDriver, WaitingForTheReleaseEnds) {
    fresh();
    mouse(0);
    kbhit();
    gx::set_buttons(1);
    gx::set_buttons(0);
    auto lpress = [] { return mouse(3).r_bx == 1; };
    int spins = 0;
    while (lpress() && spins < 1000)
        spins++;
    EXPECT_GT(spins, 0);
    EXPECT_LT(spins, 20);
    // And a closed window ends a wait for a button that is held.
    kbhit();
    gx::set_buttons(1);
    spins = 0;
    script::on_poll([&] {
        if (spins == 5) script::close_window();
    });
    while (lpress() && spins < 1000)
        spins++;
    script::on_poll(nullptr);
    EXPECT_EQ(spins, 5);
}
