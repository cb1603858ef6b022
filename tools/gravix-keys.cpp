// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-keys: the command table of app/comenzi.h in the forms the documents need.
//   gravix-keys man TEMPLATE OUT   OUT is TEMPLATE with its line `.\" KEYS: written here ...`
//                                  replaced by the KEYS entries (so the build makes the man page)
//   gravix-keys readme             the README's key table
//   gravix-keys check-readme FILE  exit 1, printing the table it should hold, unless FILE holds
//                                  the README's key table exactly (a test runs this)
//   gravix-keys page [LL]          the text of the browser page's key strip, in Romanian or LL
// The man page and the README are English: their words come from the English catalog (the key
// table's "On screen" column is the Romanian screen's own line).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/comenzi.h"
#include "util/tr.h"

namespace {

// Text as roff prints it: a minus is \-, a backslash \\, and no line starts as a request.
std::string Roff(const std::string& s) {
    std::string r;
    for (char ch : s) {
        if (ch == '-' || ch == '\\') r += '\\';
        r += ch;
    }
    if (!r.empty() && (r[0] == '.' || r[0] == '\'')) r = "\\&" + r;
    return r;
}

std::string ManKeys() {
    std::string out;
    bool first = true;
    for (const Comanda& c : kComenzi) {
        out += first ? ".TP 12\n" : ".TP\n";
        first = false;
        out += ".B \"" + Roff(gx::tr(c.sTaste)) + "\"\n" + Roff(gx::tr(c.sDescriere)) + ".\n";
    }
    return out;
}

std::string Readme() {
    std::string out = "| Key | On screen | What it does |\n|---|---|---|\n";
    for (const Comanda& c : kComenzi)
        out += std::string("| ") + gx::tr(c.sTaste) + " | " +
               (c.sLinie ? std::string("`") + c.sLinie + "`" : "(not listed)") + " | " +
               gx::tr(c.sDescriere) + " |\n";
    return out;
}

// The whole file; false, having said so, when it cannot be read.
bool Read(const char* path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    if (f) s << f.rdbuf();
    if (!f) {
        std::cerr << "gravix-keys: cannot read " << path << "\n";
        return false;
    }
    text = s.str();
    return true;
}

int Usage() {
    std::fputs("usage: gravix-keys man TEMPLATE OUT | readme | check-readme FILE | page [LL]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    gx::set_language("en");
    if (mode == "readme" && argc == 2) {
        std::cout << Readme();
        return 0;
    }
    if (mode == "page" && (argc == 2 || argc == 3)) {
        if (!gx::set_language(argc == 3 ? argv[2] : "ro")) return Usage();
        std::cout << FasiaPagina() << "\n";
        return 0;
    }
    if (mode == "check-readme" && argc == 3) {
        std::string text;
        if (!Read(argv[2], text)) return 1;
        // The table, and a blank line after it: no row of its own beyond the command table's.
        if (text.find("\n" + Readme() + "\n") != std::string::npos) return 0;
        std::cerr << argv[2] << ": its key table is not the one of app/comenzi.h; it should read\n"
                  << Readme();
        return 1;
    }
    if (mode == "man" && argc == 4) {
        std::string text;
        if (!Read(argv[2], text)) return 1;
        const std::string mark = ".\\\" KEYS: written here by gravix-keys from app/comenzi.h\n";
        const size_t at = text.find(mark);
        if (at == std::string::npos) {
            std::cerr << "gravix-keys: " << argv[2] << " has no line " << mark;
            return 1;
        }
        text.replace(at, mark.size(), ManKeys());
        std::ofstream out(argv[3], std::ios::binary);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "gravix-keys: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    return Usage();
}
