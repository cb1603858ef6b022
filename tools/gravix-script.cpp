// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-script: the program on the scripted backend, driven by a scenario file.
//
// Each command is a step of the program driver (tools/driver.h), which advances from the
// backend's hooks on the program's own thread: commands that only queue or set something run at
// once, "frames", "polls" and "wait-key" hand control back to the program until their moment.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/scripted.h"
#include "app/aplicatie.h"
#include "tools/driver.h"
#include "worldfile/share.h"
#include "worldfile/worldfile.h"

namespace {

// Printed on standard output for --help with exit code 0, and on standard error when the arguments
// do not fit, with exit code 2. Citeste accepts just the commands listed here, so a new one has to
// be added in both places.
const char kAjutor[] =
    "usage: gravix-script [--steady] [--world WORLD.gvx] FILE\n"
    "\n"
    "Runs Gravix on the scripted backend (no window, virtual clock starting at 0 ms) in the\n"
    "current directory, driven by the scenario FILE. With --world the program starts with that\n"
    "world, paused, as gravix WORLD.gvx does (but in the current directory); WORLD.gvx may be a\n"
    "share link, as for gravix. --steady runs it in steady mode, as gravix --steady does.\n"
    "Standard output is the program's; the exit code is the program's (2 for a bad scenario or\n"
    "world, 3 when a shot could not be written).\n"
    "\n"
    "One command a line; a line whose first non-blank character is '#' is a comment. Commands run\n"
    "in order; those that only queue or set something take no time:\n"
    "  frames N         let the program show N more frames (a frame is a call of setvisualpage);\n"
    "                   the commands after it run once the Nth frame is complete, pointer drawn\n"
    "  polls N          let the program poll its input N more times (each kbhit, getch or\n"
    "                   mouse-driver call is a poll)\n"
    "  wait-key         let the program run until it waits for a key with none queued (the\n"
    "                   preview's \"any key\"); the commands after it run there\n"
    "  key K ...        queue keys; K is one printable character or one of Esc Enter Tab\n"
    "                   ShiftTab Backspace Space Up Down Left Right PgUp PgDn Home End Del\n"
    "  text STRING      queue the characters of the rest of the line\n"
    "  mouse X Y        move the pointer to page pixel (X, Y)\n"
    "  down left|right|both\n"
    "  up               set the buttons (up releases them all)\n"
    "  frame-ms N       virtual milliseconds each shown frame costs besides the program's own\n"
    "                   delay calls (default 25)\n"
    "  free-mem BYTES   the free-memory figure\n"
    "  shot FILE        write what is on screen now as a PNG\n"
    "  record           press F9: start or end a recording (gravix-NNNN.gif and .csv)\n"
    "Queued keys enter the 15-key keyboard buffer as room frees up, so a long text is typed\n"
    "whole. At the end of the file the runner closes the window (every later key is Esc) and\n"
    "waits for the program to exit.\n";

// Succeeds when strtol consumes the whole string and the result is not negative: "25" gives 25,
// while "25x" stops at the x and "-3" is below zero, so both are refused. The empty string is
// tested first because strtol would leave end on its terminator and it would pass as 0. A value
// too large for a long comes back as LONG_MAX.
bool Numar(const std::string& s, long& n) {
    if (s.empty()) return false;
    char* end = nullptr;
    n = std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && n >= 0;
}

// Set by a shot step while the program runs and read by main after the run. A failed shot
// therefore does not stop the scenario; it changes the exit code at the end.
bool gShotEsuat = false;

// Each command becomes a step of the driver.
bool Citeste(const char* cale, drive::Driver& d) {
    std::ifstream f(cale);
    if (!f) {
        std::fprintf(stderr, "gravix-script: cannot read %s\n", cale);
        return false;
    }
    std::string rand;
    int nr = 0;
    // Cleared by eroare and never set again. Reading goes on after a bad line, so one pass reports
    // the errors of the whole file, and main runs nothing when the result is false.
    bool bun = true;
    while (std::getline(f, rand)) {
        nr++;
        // getline removes only the newline. With CRLF files the carriage return would otherwise be
        // queued as a character by "text", which uses the raw line.
        if (!rand.empty() && rand.back() == '\r') rand.pop_back();
        std::istringstream in(rand);
        std::string cuv;
        // Extraction fails on a blank line, and the short circuit then keeps cuv[0] from being
        // looked at.
        if (!(in >> cuv) || cuv[0] == '#') continue;
        std::vector<std::string> arg;
        for (std::string a; in >> a;)
            arg.push_back(a);
        // Reports and marks the file as bad but does not leave the branch: a caller that must not
        // go on, as "shot" does, has to skip the rest itself.
        auto eroare = [&](const char* ce) {
            std::fprintf(stderr, "gravix-script: %s:%d: %s: %s\n", cale, nr, ce, rand.c_str());
            bun = false;
        };
        long n = 0, y = 0;
        // Leaves the parsed value in n, which the branches read only when this returns true.
        auto unNumar = [&] {
            const bool ok = arg.size() == 1 && Numar(arg[0], n);
            if (!ok) eroare("expected one whole number");
            return ok;
        };
        if (cuv == "frames") {
            if (unNumar()) d.frames_drawn(n);
        } else if (cuv == "polls") {
            if (unNumar()) d.polls(n);
        } else if (cuv == "wait-key") {
            if (!arg.empty()) eroare("wait-key takes nothing");
            d.key_wait();
        } else if (cuv == "frame-ms") {
            // n is captured by value because the step runs long after this pass of the loop, and
            // its variables, are gone.
            if (unNumar()) d.then([n] { script::set_frame_cost_ms(static_cast<unsigned>(n)); });
        } else if (cuv == "free-mem") {
            if (unNumar()) d.then([n] { script::set_free_memory(n); });
        } else if (cuv == "key") {
            if (arg.empty()) eroare("expected keys");
            std::vector<int> taste;
            for (const std::string& a : arg) {
                // Printable ASCII without the space, codes 33 to 126. A space can't arrive here,
                // since the line was split at blanks; it has to be given by name.
                if (a.size() == 1 && a[0] > ' ' && a[0] < 127) {
                    taste.push_back(a[0]);
                    continue;
                }
                bool gasit = false;
                // Names must match exactly, including case.
                for (const keys::Name& t : keys::kNames)
                    if (a == t.name) {
                        taste.push_back(t.key);
                        gasit = true;
                    }
                if (!gasit) eroare("unknown key");
            }
            d.keys(taste);
        } else if (cuv == "text") {
            // Taken from the raw line, as splitting into words would lose repeated blanks. Only
            // blanks can precede the command, so the first "text" found is the command itself. For
            // "  text a  b" it is at 2, p is 6, and substr(7) yields "a  b": one separator is
            // dropped, the rest kept. A bare "text" has p equal to the size and queues an empty
            // string.
            const size_t p = rand.find("text") + 4;
            d.text(p < rand.size() ? rand.substr(p + 1) : std::string());
        } else if (cuv == "mouse") {
            // The count is tested first, so arg[0] and arg[1] exist when they are parsed.
            if (arg.size() != 2 || !Numar(arg[0], n) || !Numar(arg[1], y))
                eroare("expected X Y");
            else
                d.pointer(static_cast<int>(n), static_cast<int>(y));
        } else if (cuv == "down") {
            // The buttons form a bit mask: 1 is left, 2 is right, 3 is both together, and "up"
            // sends 0.
            if (arg.size() == 1 && arg[0] == "left")
                d.buttons(1);
            else if (arg.size() == 1 && arg[0] == "right")
                d.buttons(2);
            else if (arg.size() == 1 && arg[0] == "both")
                d.buttons(3);
            else
                eroare("expected left, right or both");
        } else if (cuv == "up") {
            if (!arg.empty()) eroare("up takes nothing");
            d.buttons(0);
        } else if (cuv == "record") {
            if (!arg.empty()) eroare("record takes nothing");
            d.then([] { script::record_key(); });
        } else if (cuv == "shot") {
            if (arg.size() != 1) {
                eroare("expected one file name");
                // Without a single argument there may be no arg[0] to copy below.
                continue;
            }
            // A copy the step can own, since arg is destroyed at the end of this line's pass.
            const std::string png = arg[0];
            d.then([png] {
                if (!script::save_png(png)) {
                    std::fprintf(stderr, "gravix-script: cannot write %s\n", png.c_str());
                    gShotEsuat = true;
                }
            });
        } else {
            eroare("unknown command");
        }
    }
    return bun;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kAjutor, stdout);
        return 0;
    }
    // Recognised only as the first argument. Shifting argv makes the remaining checks the same
    // with or without it: "--steady --world W FILE" goes from argc 5 to 4.
    if (argc > 1 && std::string(argv[1]) == "--steady") {
        gModStabil = true;
        argv++;
        argc--;
    }
    CLume lume;
    // Both accepted forms, FILE alone and --world W FILE, end with the scenario, which is why it
    // is later read from argv[argc - 1].
    const bool cuLume = argc == 4 && std::string(argv[1]) == "--world";
    if (argc != 2 && !cuLume) {
        std::fputs(kAjutor, stderr);
        return 2;
    }
    // A share link in place of the file: the world it holds, as gravix LINK opens it.
    bool bun = cuLume;
    if (cuLume && share::is_link(argv[2])) {
        std::string text, why;
        bool steady = false;
        // decode must come first, as it fills the text that DeschideText turns into the world.
        bun = share::decode(argv[2], text, steady, why) && DeschideText(text, lume);
        // Steady mode is on if either the option or the link asks for it; a link without it does
        // not cancel the option.
        gModStabil = gModStabil || steady;
    } else if (cuLume) {
        bun = DeschideLume(argv[2], lume);
    }
    if (cuLume && !bun) {
        std::fprintf(stderr, "gravix-script: %s is not a world file\n", argv[2]);
        return 2;
    }
    static drive::Driver d;
    // The whole scenario is parsed before the program starts, so a mistake on its last line still
    // prevents the run.
    if (!Citeste(argv[argc - 1], d)) return 2;
    // At the end of the file the window closes, once every key has gone in.
    d.close_when_done();
    // lume belongs to main and outlives this call, so the pointer stays valid for the whole run;
    // it is null when no world was given.
    const int rc = d.run(cuLume ? &lume : nullptr);
    // The program's own non-zero code takes precedence over 3 for a failed shot.
    if (rc == 0 && gShotEsuat) return 3;
    return rc;
}
