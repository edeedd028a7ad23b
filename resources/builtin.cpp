#include "builtin.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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

std::optional<Surface>& DecodedSkin() {
    static std::optional<Surface> skin;
    return skin;
}

Surface DecodeSkin() {
    using namespace builtin_data;
    const std::size_t size = std::size_t{kSkinWidth} * kSkinHeight;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(size);
    // The generator wrote exactly width x height pixels in valid indices; the bounds
    // are checked anyway, so that a faulty generator gives a wrong picture (black
    // where pixels are missing) rather than a write past the image.
    for (std::size_t i = 0; i + 1 < kSkinRunBytes; i += 2) {
        const std::size_t n = std::size_t{kSkinRuns[i]} + 1;
        const std::size_t c = kSkinRuns[i + 1];
        const std::uint32_t argb = 0xFF000000u | (c < kSkinPaletteSize ? kSkinPalette[c] : 0);
        if (size - pixels.size() < n) break;
        pixels.insert(pixels.end(), n, argb);
    }
    pixels.resize(size, 0xFF000000u);
    return Surface::FromPixels(kSkinWidth, kSkinHeight, std::move(pixels));
}

}  // namespace

const Surface& BuiltinSkin() {
    std::optional<Surface>& skin = DecodedSkin();
    if (!skin) skin = DecodeSkin();
    return *skin;
}

void ReleaseBuiltinSkin() {
    DecodedSkin().reset();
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
