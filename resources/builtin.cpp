#include "builtin.h"

#include <cstddef>

#include "builtin_data.h"

namespace quelda {
namespace {

ArgbImage MakeImage(const std::uint32_t* pixels, int hotX, int hotY) {
    constexpr int side = builtin_data::kImageSide;
    ArgbImage img;
    img.width = side;
    img.height = side;
    img.hotX = hotX;
    img.hotY = hotY;
    img.pixels.assign(pixels, pixels + side * side);
    return img;
}

}  // namespace

const Surface& BuiltinSkin() {
    static const Surface skin = [] {
        using namespace builtin_data;
        Surface s(kSkinWidth, kSkinHeight);
        const std::uint8_t* p = kSkinRgb;
        for (int y = 0; y < kSkinHeight; ++y) {
            std::uint32_t* row = s.row(y);
            for (int x = 0; x < kSkinWidth; ++x, p += 3)
                row[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
                         std::uint32_t{p[2]};
        }
        return s;
    }();
    return skin;
}

const ArgbImage& DropperCursor() {
    // The tip of the pipette, at the left middle of the picture, picks the colour.
    static const ArgbImage cursor = MakeImage(builtin_data::kDropperArgb, 0, 15);
    return cursor;
}

const ArgbImage& AppIcon() {
    static const ArgbImage icon = MakeImage(builtin_data::kIconArgb, 0, 0);
    return icon;
}

}  // namespace quelda
