// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The command line of the installed program: gravix [OPTION]... [FILE.gvx]. Parsed before the
// window opens, so that --help, --version and every mistake are answered without one.
#pragma once
#include <string>
#include <vector>

namespace cmdline {

struct Options {
    std::string world;       // FILE.gvx; empty: the default world
    bool fullscreen = false; // --fullscreen
    int window_w = 0;        // --window WxH; 0 x 0: fitted to the display
    int window_h = 0;
    bool user_worlds = false; // --user-worlds: the user's worlds directory when no FILE
    bool steady = false;      // --steady: the 60-frame step whatever the rate
    std::string share = {};   // --share FILE.gvx: print the world's link and exit
    int error_box = -1;       // --error-box 1, --no-error-box 0; -1: when stderr is no terminal
};

struct Parsed {
    bool run = false; // start the program with opt; otherwise exit with status
    int status = 0;   // 0 after --help or --version, 2 for a mistake
    std::string out;  // for standard output (--help, --version)
    std::string err;  // for standard error: the mistake, then how to get help
    Options opt;
};

Parsed parse(int argc, const char* const* argv);

// The directory Gravix works in for --user-worlds: $XDG_DATA_HOME/gravix/worlds, or
// $HOME/.local/share/gravix/worlds when XDG_DATA_HOME is unset, empty or relative. When it does
// not exist it is created, with its parents. At every call it gets a copy of each *.gvx file of
// samples that it has not had before: the names copied are kept in gravix/samples-copied beside
// it, so a world the user deletes never comes back, a world the user changed is never
// replaced, and a sample added later reaches the folder. A copy that fails (a full disk) leaves
// nothing, is told in failures (one line each), and is tried again at the next call. False,
// with a reason, when there is no home or the directory cannot be made.
bool user_worlds_dir(const char* xdg_data_home, const char* home, const std::string& samples,
                     std::string& dir, std::string& why,
                     std::vector<std::string>* failures = nullptr);

// Why the world file cannot be read at all ("No such file or directory", "Is a directory", "not
// a regular file"), or empty when it can be opened and read; never blocks (a FIFO included).
std::string unreadable(const std::string& path);

// What to start with for a command-line word that names a world: a share link (it holds
// "#w1=") opens the world it holds; "file://PATH" (as a desktop hands a file over) is PATH,
// percent-decoded; anything else is a file name as it stands.
std::string file_of_uri(const std::string& arg);

// The link line --share prints for a world file (the page's address from GRAVIX_PAGE_URL, then
// the fragment), or empty with why when the file is no world or its link would be too long.
std::string share_line(const std::string& file, bool steady, std::string& why);

// Everything main() does: parse, report, open the world, choose the directory, run the program.
// Returns the exit status.
int run(int argc, const char* const* argv);

} // namespace cmdline
