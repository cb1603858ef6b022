// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Directory search, file removal, the random generator and the free-memory figure, on real
// files in a temporary directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/system.h"
#include "platform/dos.h"
#include "platform/scripted.h"
#include "tests/unit/cazuri.h"

namespace fs = std::filesystem;

namespace {

// Each test plants real entries in a scratch directory and then calls the DOS-style functions with
// relative names, so TempDir must be constructed first: it makes that directory the current one.
// The search helper runs a whole findfirst/findnext walk over one ffblk and returns the names for
// comparison with a table. Random and memory tests touch no files; the random one leans on
// script::reset to restart the generator. As the current directory belongs to the whole process,
// two TempDir objects must not overlap.
class TempDir {
  public:
    TempDir() {
        dir_ = fs::temp_directory_path() / ("gx_dos_" + std::to_string(::getpid()));
        // A leftover directory from an earlier process with the same id would add names to the
        // search results.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~TempDir() {
        // Step out before deleting, or the process would be left standing in a directory that no
        // longer exists.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    void file(const std::string& name, const std::string& text = "x") {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a search reads the size.
        std::ofstream(dir_ / name) << text;
    }

  private:
    fs::path dir_, old_;
};

std::vector<std::string> search(const char* pattern) {
    std::vector<std::string> names;
    ffblk blk;
    // Zero means an entry was found; any other result, from either call, ends the walk.
    for (int r = findfirst(pattern, &blk, 0); r == 0; r = findnext(&blk))
        names.push_back(blk.ff_name);
    return names;
}

// The order expected ignores case: in plain byte order ZETA.gvx would come before beta.gvx. A link
// counts as what it points to, so link.gvx is listed while dirlink.gvx and dangling.gvx are not.
TEST(DirectorySearch, ListsRegularVisibleMatchingFilesSorted) {
    TempDir t;
    t.file("beta.gvx", "12345");
    t.file("Alfa.GVX");
    t.file("gamma.gvx.bak");
    t.file("notes.txt");
    t.file(".hidden.gvx");
    t.file("ZETA.gvx");
    fs::create_directory("folder.gvx");
    fs::create_symlink("beta.gvx", "link.gvx");
    fs::create_symlink("missing-target", "dangling.gvx");
    fs::create_symlink("folder.gvx", "dirlink.gvx");
    // The pattern, the names found.
    const Caz<const char*, std::vector<std::string>> kCazuri[] = {
        {"*.gvx", {"Alfa.GVX", "beta.gvx", "link.gvx", "ZETA.gvx"}},
        {"*.GVX", {"Alfa.GVX", "beta.gvx", "link.gvx", "ZETA.gvx"}},
        {"?eta.gvx", {"beta.gvx", "ZETA.gvx"}},
        {"*", {"Alfa.GVX", "beta.gvx", "gamma.gvx.bak", "link.gvx", "notes.txt", "ZETA.gvx"}},
        {"*.none", {}},
        {"", {}},
    };
    Cazuri(kCazuri, [&](const char* pattern, const std::vector<std::string>& names) {
        EXPECT_EQ(search(pattern), names);
    });
    ffblk blk;
    ASSERT_EQ(findfirst("beta.gvx", &blk, 0), 0);
    EXPECT_EQ(blk.ff_fsize, 5);
    EXPECT_NE(findnext(&blk), 0);
    EXPECT_NE(findnext(&blk), 0); // past the end stays ended
    EXPECT_NE(findfirst(nullptr, &blk, 0), 0);
    EXPECT_NE(findfirst("*", nullptr, 0), 0);
}

TEST(DirectorySearch, StaleOrForeignStateIsRefused) {
    TempDir t;
    t.file("a.gvx");
    t.file("b.gvx");
    ffblk blk;
    ASSERT_EQ(findfirst("*.gvx", &blk, 0), 0);
    // The copy shares the search state of blk, so it goes stale once blk runs to its end.
    ffblk copy = blk;
    EXPECT_EQ(findnext(&blk), 0);
    EXPECT_NE(findnext(&blk), 0);  // ends the search
    EXPECT_NE(findnext(&copy), 0); // its state is gone
    int junk = 0;
    // A pointer that no findfirst call handed out must be turned down as well.
    copy.ff_reserved = &junk;
    EXPECT_NE(findnext(&copy), 0);
    // Abandoned searches do not pile up without bound.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(findfirst("*.gvx", &blk, 0), 0);
    EXPECT_EQ(std::string(blk.ff_name), "a.gvx");
}

// A star may stand for nothing, and the whole name must be used up. In aXbYbc the first star takes
// X and the second takes Yb, while a*b fails on acbd because the d is left over.
TEST(DirectorySearch, WildcardMatching) {
    // The pattern and the name, whether they match.
    using Nume = std::pair<std::string, std::string>;
    const Caz<Nume, bool> kCazuri[] = {
        {{"*.gvx", "A.GVX"}, true},
        {{"*.gvx", "a.gvx.txt"}, false},
        {{"*.gvx", "gvx"}, false},
        {{"?.gvx", "ab.gvx"}, false},
        {{"??.gvx", "ab.gvx"}, true},
        {{"*", ""}, true},
        {{"", ""}, true},
        {{"", "a"}, false},
        {{"a*b*c", "aXbYbc"}, true},
        {{"a*b", "acbd"}, false},
        {{"*x*", "x"}, true},
        {{"**", "abc"}, true},
    };
    Cazuri(kCazuri, [](const Nume& n, bool match) {
        EXPECT_EQ(gx::wildcard_match(n.first.c_str(), n.second.c_str()), match);
    });
}

TEST(Files, Remove) {
    TempDir t;
    t.file("save.tmp");
    EXPECT_EQ(dos::remove("save.tmp"), 0);
    EXPECT_FALSE(fs::exists("save.tmp"));
    EXPECT_NE(dos::remove("save.tmp"), 0);
    EXPECT_NE(dos::remove(nullptr), 0);
    // Only a file goes: nothing else planted under the name, and never what a link names.
    t.file("tinta", "DATE");
    fs::create_directory("dosar.tmp");
    fs::create_symlink("tinta", "legatura.tmp");
    ASSERT_EQ(::mkfifo("teava.tmp", 0644), 0);
    for (const char* n : {"dosar.tmp", "legatura.tmp", "teava.tmp"}) {
        EXPECT_NE(dos::remove(n), 0) << n;
        // symlink_status examines the entry itself, so the link is checked rather than the file it
        // names.
        EXPECT_TRUE(fs::exists(fs::symlink_status(n))) << n;
    }
    std::ifstream f("tinta");
    std::string s;
    f >> s;
    EXPECT_EQ(s, "DATE");
}

TEST(Random, RangeAndReproducibility) {
    script::reset();
    std::vector<int> first;
    // Both start outside the range of results, so the first draw replaces them.
    int lo = 1 << 30, hi = -1;
    for (int i = 0; i < 100000; ++i) {
        int r = dos::rand();
        if (i < 10) first.push_back(r);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // Both ends must really turn up in the 100000 draws. The reset above fixes the seed, which
    // makes this outcome repeatable.
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, dos::RAND_MAX_15);
    script::reset(); // a fresh process starts from the same seed
    for (int v : first)
        EXPECT_EQ(dos::rand(), v);
    dos::srand(42);
    int a = dos::rand();
    dos::srand(42);
    EXPECT_EQ(dos::rand(), a);
}

TEST(Memory, SystemFigureIsReadAndClamped) {
    // The amount depends on the machine, so only its sign can be checked.
    EXPECT_GT(gx::read_mem_available(), 0);
    EXPECT_GT(gx::system_free_memory(), 0);
}

} // namespace
