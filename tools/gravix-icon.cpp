// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-icon DIR: the program's icon in every hicolor size, as DIR/NxN/apps/gravix.png, drawn
// by the same code that gives the window its icon.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/icon.h"
#include "platform/core/png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gravix-icon DIR\n");
        return 2;
    }
    for (int size : gx::ICON_SIZES) {
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (s + "x" + s) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = (dir / "gravix.png").string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        bool ok =
            f && gx::write_png(f, gx::icon_image(size).data(), size, size, gx::ICON_TRANSPARENT);
        if (f) ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            std::fprintf(stderr, "gravix-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
