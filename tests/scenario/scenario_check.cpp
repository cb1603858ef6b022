// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Runs one scenario through gravix-script in a fresh directory and compares what it leaves there
// with the expectations committed beside the script:
//   NAME.gxs        the scenario
//   NAME.before/    files put in the directory first (optional)
//   NAME.expected/  exactly the files the directory must hold afterwards, the program's
//                   standard output as stdout.txt; PNGs compare by pixel, the rest byte by byte
// With GRAVIX_UPDATE_SCENARIOS=1 the expectations are rewritten from the run instead.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the base names of the regular files directly inside dir, sorted by the set; subdirectories
// are neither listed nor entered. A dir that does not exist gives an empty set, so a scenario
// without expectations has all its files reported as unexpected.
std::set<std::string> Fisiere(const fs::path& dir) {
    std::set<std::string> s;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) s.insert(e.path().filename().string());
    return s;
}

std::string Continut(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The order matters: the begin call reads the header and fills in the size, the format then asks
// for three bytes per pixel, and only after that does PNG_IMAGE_SIZE give the right buffer length.
// Since libpng converts to RGB here, a palette PNG and a true-colour one with the same pixels
// compare equal.
bool CitestePng(const fs::path& p, png_image& img, std::vector<unsigned char>& px) {
    img = png_image{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    px.resize(PNG_IMAGE_SIZE(img));
    return png_image_finish_read(&img, nullptr, px.data(), 0, nullptr) != 0;
}

// Empty when equal, else what differs.
std::string ComparaPng(const fs::path& a, const fs::path& b) {
    png_image ia, ib;
    std::vector<unsigned char> pa, pb;
    if (!CitestePng(a, ia, pa) || !CitestePng(b, ib, pb)) return "not a readable PNG";
    if (ia.width != ib.width || ia.height != ib.height) return "sizes differ";
    long n = 0;
    std::string prim;
    // Equal dimensions make pa and pb equally long, so one index serves both, stepping a whole
    // pixel at a time.
    for (size_t i = 0; i < pa.size(); i += 3) {
        if (pa[i] == pb[i] && pa[i + 1] == pb[i + 1] && pa[i + 2] == pb[i + 2]) continue;
        if (n++ == 0) {
            // In an image 100 wide, i = 750 is pixel k = 250, told as (50, 2).
            const size_t k = i / 3;
            prim = "first at (" + std::to_string(k % ia.width) + ", " +
                   std::to_string(k / ia.width) + ")";
        }
    }
    return n ? std::to_string(n) + " pixels differ, " + prim : std::string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scenario-check RUNNER SCENARIO.gxs WORKDIR\n");
        return 2;
    }
    // Made absolute because the command below changes directory before it uses them.
    const fs::path runner = fs::absolute(argv[1]);
    const fs::path script = fs::absolute(argv[2]);
    const fs::path work = fs::absolute(argv[3]);
    // For dir/orbit.gxs the base is dir/orbit, and the suffixes are added as text:
    // dir/orbit.before, dir/orbit.expected.
    const fs::path base = script.parent_path() / script.stem();
    const fs::path before = base.string() + ".before";
    const fs::path expected = base.string() + ".expected";

    // WORKDIR is erased whole, since a file left by an earlier run would count as unexpected.
    fs::remove_all(work);
    fs::create_directories(work);
    if (fs::is_directory(before))
        for (const auto& e : fs::directory_iterator(before))
            fs::copy_file(e.path(), work / e.path().filename());

    // The shell creates stdout.txt inside the work directory, so it is listed and compared like
    // the scenario's own files. With && the runner does not start if cd fails.
    const std::string cmd = "cd '" + work.string() + "' && '" + runner.string() + "' '" +
                            script.string() + "' > stdout.txt";
    const int rc = std::system(cmd.c_str());
    // Checked before the update branch, so a failed run never replaces the expectations.
    if (rc != 0) {
        std::fprintf(stderr, "%s: gravix-script ended with status %d\n", argv[2], rc);
        return 1;
    }

    const char* update = std::getenv("GRAVIX_UPDATE_SCENARIOS");
    if (update && std::string(update) == "1") {
        fs::remove_all(expected);
        fs::create_directories(expected);
        for (const std::string& f : Fisiere(work))
            fs::copy_file(work / f, expected / f);
        std::printf("%s: expectations rewritten\n", expected.c_str());
        return 0;
    }

    int fails = 0;
    // Two passes: the first finds the expected files that are absent, the second the extra ones
    // and those that differ. Both go on after a failure, so one run tells everything.
    const std::set<std::string> got = Fisiere(work), want = Fisiere(expected);
    for (const std::string& f : want)
        if (!got.count(f)) {
            std::fprintf(stderr, "missing: %s\n", f.c_str());
            fails++;
        }
    for (const std::string& f : got) {
        if (!want.count(f)) {
            std::fprintf(stderr, "unexpected: %s\n", f.c_str());
            fails++;
            continue;
        }
        std::string diff;
        if (fs::path(f).extension() == ".png")
            diff = ComparaPng(work / f, expected / f);
        else if (Continut(work / f) != Continut(expected / f))
            diff = "contents differ";
        if (!diff.empty()) {
            std::fprintf(stderr, "%s: %s (run kept in %s)\n", f.c_str(), diff.c_str(),
                         work.c_str());
            fails++;
        }
    }
    return fails ? 1 : 0;
}
