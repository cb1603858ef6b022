// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The command line, the user's worlds directory, and the program's start with a world or
// without a screen, on the scripted backend.
#include <gtest/gtest.h>
#include <sys/resource.h>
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

// Without a newline, find gives npos and substr returns the whole text; an empty text stays empty.
std::string FirstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

// mkdtemp creates the directory and writes its unique name over the X's, so the template has to be
// a writable array. The caller removes the directory when done.
fs::path TempDir() {
    char t[] = "/tmp/gx-cmdline.XXXXXX";
    return fs::path(mkdtemp(t));
}

} // namespace

// Each row is one command line without the program's name. Only the first line of each output is
// compared, so the rest of the help can change without touching the table.
TEST(CommandLine, Options) {
    struct Case {
        std::vector<const char*> args;
        bool run;
        int status;
        std::string out, err; // first lines
        cmdline::Options opt;
    };
    const std::string help = "Try 'gravix --help'.";
    // The options are listed as world, fullscreen, width, height, user worlds. The window rows
    // stand on both sides of the lower limit: 640x452 is accepted, 639x452 is refused for its
    // range, while 12x is refused for its form. In "-x --help" the mistake wins over the help that
    // follows it.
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
        // Nothing puts a null pointer after the last argument, so parse has to stop by the count
        // it is given.
        std::vector<const char*> argv = {"gravix"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string name;
        for (const char* a : c.args)
            name += std::string(" ") + a;
        // The language is shared by the whole process and the table's messages are English, so it
        // is set before each parse.
        gx::set_language("en");
        const cmdline::Parsed p = cmdline::parse(int(argv.size()), argv.data());
        EXPECT_EQ(p.run, c.run) << name;
        EXPECT_EQ(p.status, c.status) << name;
        EXPECT_EQ(FirstLine(p.out), c.out) << name;
        EXPECT_EQ(FirstLine(p.err), c.err) << name;
        // The hint has to be a whole line of its own after the message, hence the newline on both
        // sides of the search text.
        if (!p.err.empty()) {
            EXPECT_NE(p.err.find("\n" + help + "\n"), std::string::npos) << name;
        }
        // The options are compared only when the program would go on; after --help or a mistake,
        // only the status and the texts count.
        if (p.run) {
            EXPECT_EQ(p.opt.world, c.opt.world) << name;
            EXPECT_EQ(p.opt.fullscreen, c.opt.fullscreen) << name;
            EXPECT_EQ(p.opt.window_w, c.opt.window_w) << name;
            EXPECT_EQ(p.opt.window_h, c.opt.window_h) << name;
            EXPECT_EQ(p.opt.user_worlds, c.opt.user_worlds) << name;
        }
    }
    // Later tests expect Romanian messages without choosing a language themselves, so it is put
    // back here.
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
    // "--help --lang=en" has to answer in English, so the language must be settled before the help
    // text is made, not as the options are met. A refused language changes nothing: 'fr' after
    // "ro" is answered in Romanian and leaves "ro" in force.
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
        // Whichever stream got the answer is compared. When the program would simply run, both are
        // empty and so is the expected line.
        EXPECT_EQ(FirstLine(p.out.empty() ? p.err : p.out), c.line) << name;
        // parse changes the process's language itself, so the result is read back from gx and not
        // from the parsed options.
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
        // Counting newlines counts lines, as long as each ends in one; 24 is the height of a
        // classic terminal.
        EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 24) << lang;
        for (const char* s : {"--fullscreen", "--window WxH", "--user-worlds", "--lang=", "--help",
                              "--version", "ro (romana), en (English)", "Esc", "F11", "F12"})
            EXPECT_NE(out.find(s), std::string::npos) << lang << ": " << s;
        // Walks the text line by line: end is the newline's place, at moves just past it, and end
        // - at is the line's length in bytes without the newline.
        for (size_t at = 0, end; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            EXPECT_LE(end - at, 80u) << lang << ": " << out.substr(at, end - at);
        }
    }
    gx::set_language("ro");
}

// An empty answer means the file can be read; otherwise the answer is the reason. The fifo's
// reason is in the program's language, and this test does not set one, so it depends on "ro" being
// in force.
TEST(CommandLine, UnreadableWorlds) {
    const fs::path d = TempDir();
    std::ofstream(d / "plain.gvx") << "x";
    fs::create_directory(d / "dir.gvx");
    // Opening a fifo for reading normally blocks until someone opens it for writing, so a check
    // that simply opened the path would hang the test here.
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
    // The first directory wins over the home when both are given, and an empty one counts as not
    // given. The third row has its own home2 because the second has already seeded home, and a
    // seeded folder would not get its samples again.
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
        // The pointer is null only when the row says null: c_str() of an empty string is not null,
        // so unset and empty reach the function as two different inputs.
        const bool ok =
            cmdline::user_worlds_dir(c.xdg ? xdg.c_str() : nullptr, c.home ? home.c_str() : nullptr,
                                     samples.string(), dir, why);
        EXPECT_EQ(ok, !c.want.empty()) << c.want << " " << why;
        // A refusal has to come with a reason, and leaves no directory to look into.
        if (!ok) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(dir, (d / c.want).string());
        EXPECT_TRUE(fs::exists(fs::path(dir) / "a.gvx")) << dir;
        EXPECT_TRUE(fs::exists(fs::path(dir) / "b.gvx")) << dir;
        // Only the .gvx files of the samples directory are copied.
        EXPECT_FALSE(fs::exists(fs::path(dir) / "notes.txt")) << dir;
        // Seeded once: a deleted world stays deleted, a changed one stays changed.
        fs::remove(fs::path(dir) / "a.gvx");
        std::ofstream(fs::path(dir) / "b.gvx") << "mine";
        // The same call again stands for the program's second start, and it must succeed on a
        // directory that already exists.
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
    // A regular file cannot have directories made under it, so the creation fails whatever the
    // user's rights are, and no home is given to fall back on.
    std::string dir, why;
    EXPECT_FALSE(
        cmdline::user_worlds_dir((d / "blocked").c_str(), nullptr, samples.string(), dir, why));
    EXPECT_FALSE(why.empty());
    fs::remove_all(d);
}

// Seeding across starts, as the user and the file system could leave things. Each case runs
// the steps on a fresh home; a file-size limit (a nearly full disk) makes copies fail half way.
TEST(CommandLine, SeedingKeepsTheUsersChoices) {
    // What a user or the system can do between starts. Only Porneste calls the code under test;
    // the others change the worlds folder, the samples, the file-size limit or the list of copied
    // samples, as the switch below shows.
    enum Fa { Porneste, Sterge, Schimba, ExempluNou, Limita, FaraLimita, FaraLista };
    // nume is read only by the steps that touch one file: Sterge, Schimba and ExempluNou.
    struct Pas {
        Fa fa;
        const char* nume = "";
    };
    struct Case {
        const char* name;
        std::vector<Pas> pasi;
        std::string lumi; // the worlds folder after the last step: name=content, sorted
        int esecuri;      // failure lines at the last start
    };
    // With the limit at 1000 bytes, the one-byte a.gvx and b.gvx still copy, while these 5000
    // bytes cannot, so c.gvx is the only copy that fails.
    const std::string mare(5000, 'x'); // c.gvx: over the limit below
    // The fifth row is the subtle one: the first start copies a and b and fails on c, then a is
    // deleted and the limit lifted. The second start must bring c but not a, so a sample may be
    // noted as copied only once its copy has succeeded.
    const Case cases[] = {
        {"first start copies every sample", {{Porneste}}, "a.gvx=1 b.gvx=2 c.gvx=" + mare, 0},
        {"a deleted world stays deleted, a changed one stays changed",
         {{Porneste}, {Sterge, "a.gvx"}, {Schimba, "b.gvx"}, {Porneste}},
         "b.gvx=mine c.gvx=" + mare,
         0},
        {"a sample added later reaches the folder, the deleted one does not come back",
         {{Porneste}, {Sterge, "a.gvx"}, {ExempluNou, "d.gvx"}, {Porneste}},
         "b.gvx=2 c.gvx=" + mare + " d.gvx=new",
         0},
        {"a full disk leaves nothing half copied and tells it",
         {{Limita}, {Porneste}},
         "a.gvx=1 b.gvx=2",
         1},
        {"the sample that failed comes at the next start",
         {{Limita}, {Porneste}, {FaraLimita}, {Sterge, "a.gvx"}, {Porneste}},
         "b.gvx=2 c.gvx=" + mare,
         0},
        {"a folder from before the list is left as it is, new samples still come",
         {{Porneste},
          {FaraLista},
          {Sterge, "a.gvx"},
          {Porneste},
          {ExempluNou, "d.gvx"},
          {Porneste}},
         "b.gvx=2 c.gvx=" + mare + " d.gvx=new",
         0},
    };
    for (const Case& c : cases) {
        const fs::path d = TempDir();
        const fs::path samples = d / "samples";
        fs::create_directories(samples);
        std::ofstream(samples / "a.gvx") << "1";
        std::ofstream(samples / "b.gvx") << "2";
        std::ofstream(samples / "c.gvx") << mare;
        const fs::path worlds = d / "xdg/gravix/worlds";
        // No start can give -1, so a row without a Porneste step would fail the count at the end.
        int esecuri = -1;
        for (const Pas& p : c.pasi) {
            switch (p.fa) {
            case Porneste: {
                std::string dir, why;
                std::vector<std::string> failures;
                // A sample that cannot be copied does not make the call fail: the folder is still
                // usable, and the trouble is told through failures.
                EXPECT_TRUE(cmdline::user_worlds_dir((d / "xdg").c_str(), nullptr, samples.string(),
                                                     dir, why, &failures))
                    << c.name << ": " << why;
                // Overwritten at each start, so the count compared at the end is the last start's.
                esecuri = int(failures.size());
                for (const std::string& f : failures)
                    EXPECT_NE(f.find("c.gvx"), std::string::npos) << c.name << ": " << f;
                break;
            }
            case Sterge:
                fs::remove(worlds / p.nume);
                break;
            case Schimba:
                std::ofstream(worlds / p.nume) << "mine";
                break;
            case ExempluNou:
                std::ofstream(samples / p.nume) << "new";
                break;
            case Limita:
            case FaraLimita: {
                // Only the soft limit goes down. The hard one stays unlimited, so that an ordinary
                // process can raise the soft one again. A write past the limit also sends SIGXFSZ,
                // which by default ends the process, so the failed copy can be observed only where
                // that signal is ignored or handled.
                rlimit l{p.fa == Limita ? rlim_t(1000) : RLIM_INFINITY, RLIM_INFINITY};
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
                break;
            }
            case FaraLista:
                // The list lies beside the worlds folder, not in it, so it does not show up in the
                // contents compared below. Without it, the next start sees a folder with worlds
                // but no record of what was copied.
                fs::remove(d / "xdg/gravix/samples-copied");
                break;
            }
        }
        // The limit holds for the whole process and the fourth row ends with it still on. Left so,
        // the next row could not write its own 5000-byte sample.
        rlimit l{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &l);
        std::string lumi;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(worlds))
            names.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // joined into text such as "a.gvx=1 b.gvx=2".
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            std::ifstream in(worlds / n);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            lumi += (lumi.empty() ? "" : " ") + n + "=" + text;
        }
        EXPECT_EQ(lumi, c.lumi) << c.name; // no temporary file left either
        EXPECT_EQ(esecuri, c.esecuri) << c.name;
        fs::remove_all(d);
    }
}

// A failure at start is told on standard error and, with message boxes on (started without a
// terminal, or --error-box), in a box too; --no-error-box keeps to standard error.
TEST(CommandLine, StartFailuresInAMessageBox) {
    // The messages below in English: run() takes the language from the environment.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    const fs::path d = TempDir();
    std::ofstream(d / "rupt.gvx") << "not a world";
    const std::string rupt = (d / "rupt.gvx").string();
    // The same sentence is expected in both places: bare in the box, and with "gravix: " before it
    // and a newline after it on standard error.
    const std::string line = "cannot open world '" + rupt + "': not a world file";
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {{"--error-box", rupt.c_str()}, {line}},
        {{"--no-error-box", rupt.c_str()}, {}},
        // ctest's standard error is a file: no terminal, so the box.
        {{rupt.c_str()}, {line}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"gravix"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Each row starts from a fresh backend, because the boxes are compared as a whole list and
        // must be this run's alone.
        script::reset();
        testing::internal::CaptureStderr();
        const int rc = cmdline::run(int(argv.size()), argv.data());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 1) << argv[1];
        EXPECT_EQ(err, "gravix: " + line + "\n") << argv[1];
        // Asked after the capture has ended, so this is the test's real standard error. When the
        // test is run by hand from a terminal, the row with the file name alone is left out of the
        // box check.
        if (isatty(STDERR_FILENO) && c.args.size() == 1) continue;
        EXPECT_EQ(script::message_boxes(), c.boxes) << argv[1];
    }
    fs::remove_all(d);
    // run took its language from LC_ALL, so both the variable and the language are put back for
    // the tests that follow.
    unsetenv("LC_ALL");
    gx::set_language("ro");
}

// A screen that cannot be opened: exit status 1, nothing run, nothing written to stdout.
TEST(CommandLine, NoScreenEndsAtOnce) {
    script::reset();
    script::fail_graphics("no display");
    bool ran = false;
    // The callback notes whether a frame was ever reached with the application in place; ran keeps
    // its value once true.
    script::on_frame([&] { ran = ran || apl != nullptr; });
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Called directly and not through cmdline::run, so the environment is not asked for a language
    // and the message below is expected in Romanian.
    const int rc = gravix_main();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The callback holds a reference to a local variable, so it must be taken off before the test
    // returns.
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
    // Copied before gravix_main gets the pointer, so the comparison is with the values read from
    // the file, whatever the run does to l.
    const int n = l.cCorpuri.iNumar;
    const float zoom = l.fZoom;
    script::reset();
    // The starting values are ones the checks refuse, not paused and -1 bodies, so the test cannot
    // pass if the callback never gets as far as reading them.
    int frames = 0;
    bool paused = false;
    int bodies = -1;
    float z = 0;
    script::on_frame([&] {
        // Frames are counted only once apl is set. The first two such frames return here and the
        // third is the first to be read, which leaves room for a start that would unpause or alter
        // the world.
        if (!apl || ++frames < 3) return;
        paused = apl->iPauza != 0;
        bodies = apl->cCorpuri.iNumar;
        z = apl->fZoom;
        // Closing the window is what ends the run; otherwise gravix_main would go on drawing
        // frames.
        script::close_window();
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(gravix_main(&l), 0);
    // The text is not needed, but the capture has to be ended for output to reach the terminal
    // again.
    testing::internal::GetCapturedStdout();
    script::on_frame(nullptr);
    EXPECT_TRUE(paused);
    EXPECT_EQ(bodies, n);
    // Compared exactly, with no tolerance: the zoom has to arrive as it was read, not computed
    // anew.
    EXPECT_EQ(z, zoom);
}
