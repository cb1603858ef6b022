// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// gravix-icon DIR NAME: the program's icon in every hicolor size, as DIR/NxN/apps/NAME.png, drawn
// by the same code that gives the window its icon, the same picture as DIR/scalable/apps/NAME.svg,
// and the world file type's icon, DIR/scalable/mimetypes/application-x-gravix-world.svg.
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>
#include <string>
#include <system_error>

#include "platform/core/icon.h"
#include "platform/core/png.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gravix-icon DIR NAME\n");
        return 2;
    }
    const std::filesystem::path top = argv[1];
    const std::string name = argv[2];
    // The scalable icons are drawn on the largest raster's canvas, the same shapes.
    const int big = gx::ICON_SIZES[std::size(gx::ICON_SIZES) - 1];
    const std::pair<std::string, std::string> svgs[] = {
        {"scalable/apps/" + name + ".svg", gx::icon_svg(big)},
        {"scalable/mimetypes/application-x-gravix-world.svg", gx::world_icon_svg(big)},
    };
    for (const auto& [rel, text] : svgs) {
        const std::filesystem::path path = top / rel;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (f) ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            std::fprintf(stderr, "gravix-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (int size : gx::ICON_SIZES) {
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = top / (s + "x" + s) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = (dir / (name + ".png")).string();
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
