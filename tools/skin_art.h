#pragma once
// Quelda's built-in pictures, drawn in code: the skin every window paints itself from,
// the dropper cursor and the program icon. quelda_skingen writes them out at build
// time; tests/tools checks the skin against its layout table.
//
// Every window paints itself from rectangles of the skin. A sprite is drawn in two
// passes: its mask ORed onto the window, then its picture ANDed. So a mask is white
// (255,255,255) inside the sprite's shape and black outside, and a picture carries its
// colours inside the shape and is white outside (bg | black = bg, bg & white = bg).
// The skin's Sprite() builds both from one shape, so the rule holds by construction.
//
// Where each piece lies is resources/skin_layout.h, the table the windows read the skin
// by: every sprite, chip, tile block and title bar is drawn at the place it gives.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace quelda::skin_art {

struct DrawnSkin {
    Surface image;  // skin::kSkinWidth x skin::kSkinHeight
    // The names of the sprites, chips and blocks, one entry each time one was drawn.
    std::vector<std::string> drawn;
};

/// The built-in skin.
DrawnSkin DrawSkin();

/// 32 x 32 pixels, 0xAARRGGBB, row by row.
using Argb = std::vector<std::uint32_t>;

/// The dropper cursor, its hot spot (the tip) at (0, 15).
Argb DropperCursor();
/// The program icon.
Argb AppIcon();

}  // namespace quelda::skin_art
