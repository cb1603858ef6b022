// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The command line, the user's worlds directory, and the program's start with a world or
// without a screen, on the scripted backend.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "app/cmdline.h"
#include "platform/scripted.h"
#include "util/tr.h"
#include "worldfile/worldfile.h"

namespace fs = std::filesystem;

namespace {

std::string FirstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

fs::path TempDir() {
    char t[] = "/tmp/gx-cmdline.XXXXXX";
    return fs::path(mkdtemp(t));
}

} // namespace

TEST(CommandLine, Options) {
    struct Case {
        std::vector<const char*> args;
        bool run;
        int status;
        std::string out, err; // first lines
        cmdline::Options opt;
    };
    const std::string help = "Try 'gravix --help'.";
    const Case cases[] = {
        {{}, true, 0, "", "", {}},
        {{"--help"}, false, 0, "Usage: gravix [OPTION]... [FILE.gvx]", "", {}},
        {{"--version"}, false, 0, "gravix " GRAVIX_TEST_VERSION, "", {}},
        {{"--fullscreen"}, true, 0, "", "", {"", true, 0, 0, false, ""}},
        {{"--window", "800x600"}, true, 0, "", "", {"", false, 800, 600, false, ""}},
        {{"--window=640x452"}, true, 0, "", "", {"", false, 640, 452, false, ""}},
        {{"--user-worlds"}, true, 0, "", "", {"", false, 0, 0, true, ""}},
        {{"a.gvx", "--fullscreen"}, true, 0, "", "", {"a.gvx", true, 0, 0, false, ""}},
        {{"--", "--odd.gvx"}, true, 0, "", "", {"--odd.gvx", false, 0, 0, false, ""}},
        {{"--frob"}, false, 2, "", "gravix: unrecognized option '--frob'", {}},
        {{"-x", "--help"}, false, 2, "", "gravix: unrecognized option '-x'", {}},
        {{"--window"}, false, 2, "", "gravix: option '--window' needs a size, WxH", {}},
        {{"--window", "12x"},
         false,
         2,
         "",
         "gravix: invalid window size '12x': expected WxH, as 1280x903",
         {}},
        {{"--window", "800x600x1"},
         false,
         2,
         "",
         "gravix: invalid window size '800x600x1': expected WxH, as 1280x903",
         {}},
        {{"--window", "-800x600"},
         false,
         2,
         "",
         "gravix: invalid window size '-800x600': expected WxH, as 1280x903",
         {}},
        {{"--window", "639x452"},
         false,
         2,
         "",
         "gravix: invalid window size '639x452': from 640x452 to 16384x16384",
         {}},
        {{"--window", "99999x600"},
         false,
         2,
         "",
         "gravix: invalid window size '99999x600': from 640x452 to 16384x16384",
         {}},
        {{"a.gvx", "b.gvx"},
         false,
         2,
         "",
         "gravix: one world file at most ('a.gvx', then 'b.gvx')",
         {}},
        // Control characters in a name are quoted: one line, nothing raw for the terminal.
        {{"a\nb.gvx", "it's.gvx"},
         false,
         2,
         "",
         "gravix: one world file at most ('a'$'\\n''b.gvx', then 'it'\\''s.gvx')",
         {}},
        {{"--x\033[2J"}, false, 2, "", "gravix: unrecognized option '--x'$'\\033''[2J'", {}},
        {{"--window", "1x\r"},
         false,
         2,
         "",
         "gravix: invalid window size '1x'$'\\r': expected WxH, as 1280x903",
         {}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"gravix"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string name;
        for (const char* a : c.args)
            name += std::string(" ") + a;
        gx::set_language("en");
        const cmdline::Parsed p = cmdline::parse(int(argv.size()), argv.data());
        EXPECT_EQ(p.run, c.run) << name;
        EXPECT_EQ(p.status, c.status) << name;
        EXPECT_EQ(FirstLine(p.out), c.out) << name;
        EXPECT_EQ(FirstLine(p.err), c.err) << name;
        if (!p.err.empty()) {
            EXPECT_NE(p.err.find("\n" + help + "\n"), std::string::npos) << name;
        }
        if (p.run) {
            EXPECT_EQ(p.opt.world, c.opt.world) << name;
            EXPECT_EQ(p.opt.fullscreen, c.opt.fullscreen) << name;
            EXPECT_EQ(p.opt.window_w, c.opt.window_w) << name;
            EXPECT_EQ(p.opt.window_h, c.opt.window_h) << name;
            EXPECT_EQ(p.opt.user_worlds, c.opt.user_worlds) << name;
        }
    }
    gx::set_language("ro");
}

// The answers in the language the environment gave, or the one --lang names, wherever it
// stands among the options; a language Gravix lacks is a mistake, answered in the language
// before it.
TEST(CommandLine, Languages) {
    struct Case {
        const char* before; // the language before the parse
        std::vector<const char*> args;
        int status;
        std::string line; // first line of stdout, else of stderr
        std::string lang; // the language after
    };
    const Case cases[] = {
        {"ro", {"--help"}, 0, "Utilizare: gravix [OPTIUNE]... [FISIER.gvx]", "ro"},
        {"en", {"--help"}, 0, "Usage: gravix [OPTION]... [FILE.gvx]", "en"},
        {"ro", {"--help", "--lang=en"}, 0, "Usage: gravix [OPTION]... [FILE.gvx]", "en"},
        {"en", {"--lang=ro", "--help"}, 0, "Utilizare: gravix [OPTIUNE]... [FISIER.gvx]", "ro"},
        {"ro", {"--frob"}, 2, "gravix: optiune necunoscuta '--frob'", "ro"},
        {"ro", {"--lang=en", "--frob"}, 2, "gravix: unrecognized option '--frob'", "en"},
        {"ro",
         {"--lang=fr"},
         2,
         "gravix: limba necunoscuta 'fr' (exista: ro (romana), en (English))",
         "ro"},
        {"en",
         {"--lang=", "--help"},
         2,
         "gravix: unknown language '' (there are: ro (romana), en (English))",
         "en"},
        // After "--" it is a file name.
        {"ro", {"--", "--lang=en"}, 0, "", "ro"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"gravix"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string name = c.before;
        for (const char* a : c.args)
            name += std::string(" ") + a;
        gx::set_language(c.before);
        const cmdline::Parsed p = cmdline::parse(int(argv.size()), argv.data());
        EXPECT_EQ(p.status, c.status) << name;
        EXPECT_EQ(FirstLine(p.out.empty() ? p.err : p.out), c.line) << name;
        EXPECT_EQ(gx::language(), c.lang) << name;
    }
    gx::set_language("ro");
}

// --help fits one screen in every language and names every option, the languages and the
// window's own keys.
TEST(CommandLine, HelpIsOneScreen) {
    for (const std::string& lang : gx::languages()) {
        gx::set_language(lang);
        const char* argv[] = {"gravix", "--help"};
        const std::string out = cmdline::parse(2, argv).out;
        EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 24) << lang;
        for (const char* s : {"--fullscreen", "--window WxH", "--user-worlds", "--lang=", "--help",
                              "--version", "ro (romana), en (English)", "Esc", "F11", "F12"})
            EXPECT_NE(out.find(s), std::string::npos) << lang << ": " << s;
        for (size_t at = 0, end; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            EXPECT_LE(end - at, 80u) << lang << ": " << out.substr(at, end - at);
        }
    }
    gx::set_language("ro");
}

TEST(CommandLine, UnreadableWorlds) {
    const fs::path d = TempDir();
    std::ofstream(d / "plain.gvx") << "x";
    fs::create_directory(d / "dir.gvx");
    ASSERT_EQ(mkfifo((d / "fifo.gvx").c_str(), 0600), 0);
    struct Case {
        std::string name, why;
    };
    const Case cases[] = {
        {"plain.gvx", ""}, // readable; whether it is a world is the reader's to say
        {"missing.gvx", "No such file or directory"},
        {"dir.gvx", "Is a directory"},
        {"fifo.gvx", "nu este un fisier obisnuit"}, // and no wait for a writer
    };
    for (const Case& c : cases)
        EXPECT_EQ(cmdline::unreadable((d / c.name).string()), c.why) << c.name;
    fs::remove_all(d);
}

// Made with its parents and seeded on first use only; an existing directory is left as it is.
TEST(CommandLine, UserWorldsDirectory) {
    const fs::path d = TempDir();
    const fs::path samples = d / "samples";
    fs::create_directories(samples);
    std::ofstream(samples / "a.gvx") << "1";
    std::ofstream(samples / "b.gvx") << "2";
    std::ofstream(samples / "notes.txt") << "3";
    struct Case {
        const char* xdg; // relative to d, or null
        const char* home;
        std::string want; // relative to d; empty: refused
    };
    const Case cases[] = {
        {"xdg", "home", "xdg/gravix/worlds"},
        {nullptr, "home", "home/.local/share/gravix/worlds"},
        {"", "home2", "home2/.local/share/gravix/worlds"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        const std::string xdg = c.xdg && *c.xdg ? (d / c.xdg).string() : (c.xdg ? "" : "");
        const std::string home = c.home ? (d / c.home).string() : "";
        std::string dir, why;
        const bool ok =
            cmdline::user_worlds_dir(c.xdg ? xdg.c_str() : nullptr, c.home ? home.c_str() : nullptr,
                                     samples.string(), dir, why);
        EXPECT_EQ(ok, !c.want.empty()) << c.want << " " << why;
        if (!ok) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(dir, (d / c.want).string());
        EXPECT_TRUE(fs::exists(fs::path(dir) / "a.gvx")) << dir;
        EXPECT_TRUE(fs::exists(fs::path(dir) / "b.gvx")) << dir;
        EXPECT_FALSE(fs::exists(fs::path(dir) / "notes.txt")) << dir;
        // Seeded once: a deleted world stays deleted, a changed one stays changed.
        fs::remove(fs::path(dir) / "a.gvx");
        std::ofstream(fs::path(dir) / "b.gvx") << "mine";
        ASSERT_TRUE(cmdline::user_worlds_dir(c.xdg ? xdg.c_str() : nullptr,
                                             c.home ? home.c_str() : nullptr, samples.string(), dir,
                                             why));
        EXPECT_FALSE(fs::exists(fs::path(dir) / "a.gvx")) << dir;
        std::ifstream in(fs::path(dir) / "b.gvx");
        std::string text;
        in >> text;
        EXPECT_EQ(text, "mine") << dir;
    }
    // A file where the directory should be.
    std::ofstream(d / "blocked") << "x";
    std::string dir, why;
    EXPECT_FALSE(
        cmdline::user_worlds_dir((d / "blocked").c_str(), nullptr, samples.string(), dir, why));
    EXPECT_FALSE(why.empty());
    fs::remove_all(d);
}

// A screen that cannot be opened: exit status 1, nothing run, nothing written to stdout.
TEST(CommandLine, NoScreenEndsAtOnce) {
    script::reset();
    script::fail_graphics("no display");
    bool ran = false;
    script::on_frame([&] { ran = ran || apl != nullptr; });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = gravix_main();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    script::on_frame(nullptr);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err, "gravix: nu se poate deschide o fereastra: no display\n");
    EXPECT_EQ(out, "");
    EXPECT_FALSE(ran);
}

// A world given at start replaces the default one, paused, exactly as read.
TEST(CommandLine, StartsWithTheWorldPaused) {
    const fs::path world = fs::path(GRAVIX_TEST_WORLDS) / "binara.gvx";
    CLume l;
    ASSERT_TRUE(DeschideLume(world.c_str(), l));
    const int n = l.cCorpuri.iNumar;
    const float zoom = l.fZoom;
    script::reset();
    int frames = 0;
    bool paused = false;
    int bodies = -1;
    float z = 0;
    script::on_frame([&] {
        if (!apl || ++frames < 3) return;
        paused = apl->iPauza != 0;
        bodies = apl->cCorpuri.iNumar;
        z = apl->fZoom;
        script::close_window();
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(gravix_main(&l), 0);
    testing::internal::GetCapturedStdout();
    script::on_frame(nullptr);
    EXPECT_TRUE(paused);
    EXPECT_EQ(bodies, n);
    EXPECT_EQ(z, zoom);
}
