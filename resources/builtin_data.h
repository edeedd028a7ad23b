#pragma once
// The pictures drawn by tools/skingen, compiled in from the generated builtin_data.cpp.

#include <cstdint>

namespace quelda::builtin_data {

inline constexpr int kSkinWidth = 400;
inline constexpr int kSkinHeight = 306;
inline constexpr int kImageSide = 32;

/// The skin, rows top to bottom, three bytes per pixel: red, green, blue.
extern const std::uint8_t kSkinRgb[kSkinWidth * kSkinHeight * 3];
/// The dropper cursor and the program icon, 0xAARRGGBB, rows top to bottom.
extern const std::uint32_t kDropperArgb[kImageSide * kImageSide];
extern const std::uint32_t kIconArgb[kImageSide * kImageSide];

}  // namespace quelda::builtin_data
