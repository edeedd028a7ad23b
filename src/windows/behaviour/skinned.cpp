#include "windows/behaviour/skinned.h"

namespace quelda {

void SetButtonRect(ButtonRect& r, int x, int y, int width, int height, int state) {
    if (x != -1) r.x = static_cast<std::int16_t>(x);
    if (y != -1) r.y = static_cast<std::int16_t>(y);
    if (width != -1) r.width = static_cast<std::int16_t>(width);
    if (height != -1) r.height = static_cast<std::int16_t>(height);
    if (state != -1) r.state = static_cast<std::int16_t>(state);
}

void DrawSprite(Surface& back, const Surface& skin, int x, int y, int w, int h, int maskX,
                int maskY, int pictureX, int pictureY) {
    back.bitBlt(x, y, w, h, skin, maskX, maskY, RasterOp::Or);
    back.bitBlt(x, y, w, h, skin, pictureX, pictureY, RasterOp::And);
}

}  // namespace quelda
