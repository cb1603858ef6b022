// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's icon, drawn by the rasteriser in the 16 colours: a sun disc with an orbit and a
// planet. The window sets it at start and the build writes it as the desktop's icon files, so
// both are the same picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gx {

constexpr int ICON_TRANSPARENT = 0; // black is the background, shown transparent
constexpr int ICON_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256}; // the hicolor theme's

// The picture's shapes for an icon of size pixels: centres and radii in pixels of the square,
// colours as palette indices. The rasteriser draws them (icon_image) and icon_svg writes the
// same shapes as the scalable icon.
struct IconShape {
    double cx, cy;          // the centre of the square
    int orbit_rx, orbit_ry; // the orbit's outer radii
    int orbit_thick;        // its line, in pixels
    int sun;                // the sun's radius
    int planet_x, planet_y, planet_r;
    int orbit_colour, sun_colour, planet_colour;
};
IconShape icon_shape(int size);

// The same picture as an SVG document on a size x size canvas.
std::string icon_svg(int size);
// The world file type's icon: a page with a folded corner holding the program's picture.
std::string world_icon_svg(int size);

// size x size palette indices (size 1..350), row after row. The pages and every drawing
// setting are as they were before the call.
std::vector<uint8_t> icon_image(int size);

} // namespace gx
