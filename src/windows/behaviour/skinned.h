#pragma once
// What every skinned window shares: the hot areas' record, the two-pass sprite
// copy from the skin and the frame pieces tiled from it.

#include <cstdint>
#include <span>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "resources/skin_layout.h"

namespace quelda {

/// A hot area of a skinned window: client pixels and its state (0 normal,
/// 1 pointed at, 2 pressed, 3 pressed with the pointer away; a few areas keep
/// another value there, such as the Others window's random mode).
struct ButtonRect {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t state = 0;
    Rect rect() const { return Rect::fromSize(x, y, width, height); }
};

/// Writes each value into the record; an argument of -1 leaves its field unchanged.
void SetButtonRect(ButtonRect& rect, int x, int y, int width, int height, int state);

/// Whether (x, y) lies inside the area.
inline bool InButton(const ButtonRect& r, int x, int y) {
    return r.rect().contains({x, y});
}

/// A sprite of the skin at (x, y), w x h: first its mask ORed (white where the sprite
/// is), then its picture ANDed, so the background shows around the sprite's shape.
void DrawSprite(Surface& back, const Surface& skin, int x, int y, int w, int h, int maskX,
                int maskY, int pictureX, int pictureY);

/// Copies frame pieces in order (later pieces cover earlier ones) into a window of
/// width x height client pixels.
void DrawFrameTiles(Surface& back, const Surface& skin, std::span<const skin::FrameTile> tiles,
                    int width, int height);

/// A skin sprite at (x, y) in state s; a state without a picture looks like state 0.
void DrawSkinSprite(Surface& back, const Surface& skin, const skin::Sprite& sprite, int x, int y,
                    int state);

}  // namespace quelda
