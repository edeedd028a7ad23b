/*
 * Draws pieces of the skin into a window's back image and updates hot-area records. DrawSkinSprite
 * picks the picture for a state and hands it to DrawSprite, while DrawFrameTiles first turns
 * size-dependent positions into pixels. Nothing here refreshes a window; that is left to the
 * callers.
 */
#include "windows/behaviour/skinned.h"

namespace quelda {

// Since -1 means "keep", a field cannot be set to -1 through this function.
void SetButtonRect(ButtonRect& r, int x, int y, int width, int height, int state) {
    if (x != -1) r.x = static_cast<std::int16_t>(x);
    if (y != -1) r.y = static_cast<std::int16_t>(y);
    if (width != -1) r.width = static_cast<std::int16_t>(width);
    if (height != -1) r.height = static_cast<std::int16_t>(height);
    if (state != -1) r.state = static_cast<std::int16_t>(state);
}

void DrawSprite(Surface& back, const Surface& skin, int x, int y, int w, int h, int maskX,
                int maskY, int pictureX, int pictureY) {
    // The OR turns the sprite's shape all ones, so the AND then leaves exactly the picture there.
    // Outside the shape the mask must be black and the picture white, or the background changes.
    back.bitBlt(x, y, w, h, skin, maskX, maskY, RasterOp::Or);
    back.bitBlt(x, y, w, h, skin, pictureX, pictureY, RasterOp::And);
}

void DrawFrameTiles(Surface& back, const Surface& skin, std::span<const skin::FrameTile> tiles,
                    int width, int height) {
    using skin::FrameTile;
    for (const FrameTile& t : tiles) {
        const int dx = t.dx.Resolve(width);
        const int dy = t.dy.Resolve(height);
        switch (t.repeat) {
            case FrameTile::Once:
                back.bitBlt(dx, dy, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
            case FrameTile::AlongX:
                // The limit bounds where a tile starts, not where it ends: from 10 with limit 30
                // copies at 10, 20 and 30, the last reaching to 30 + w. A limit below the start
                // copies nothing.
                for (int x = t.from.Resolve(width); x <= t.limit.Resolve(width); x += 10)
                    back.bitBlt(x, dy, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
            case FrameTile::AlongY:
                for (int y = t.from.Resolve(height); y <= t.limit.Resolve(height); y += 10)
                    back.bitBlt(dx, y, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
            case FrameTile::AlongXY:
                for (int x = t.from.Resolve(width); x <= t.limit.Resolve(width); x += 10)
                    for (int y = t.from2.Resolve(height); y <= t.limit2.Resolve(height); y += 10)
                        back.bitBlt(x, y, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
        }
    }
}

void DrawSkinSprite(Surface& back, const Surface& skin, const skin::Sprite& sprite, int x, int y,
                    int state) {
    // With three pictures, state 3 falls back to picture 0.
    const int s = state >= 0 && state < sprite.count ? state : 0;
    const skin::Box picture = sprite.Picture(s);
    DrawSprite(back, skin, x, y, sprite.w, sprite.h, sprite.maskX, sprite.maskY, picture.x,
               picture.y);
}

}  // namespace quelda
