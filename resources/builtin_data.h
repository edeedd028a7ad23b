#pragma once
// The pictures drawn by tools/skingen, compiled in from the generated builtin_data.cpp.

#include <cstddef>
#include <cstdint>

namespace quelda::builtin_data {

inline constexpr int kSkinWidth = 400;
inline constexpr int kSkinHeight = 306;
inline constexpr int kImageSide = 32;

/// The skin's colours, 0xRRGGBB, at most 256.
extern const std::uint32_t kSkinPalette[];
extern const std::size_t kSkinPaletteSize;
/// The skin's pixels, rows top to bottom, as runs of one colour: byte pairs of the run's
/// length less one (1 to 256 pixels) and its palette index. Runs go on across rows.
extern const std::uint8_t kSkinRuns[];
extern const std::size_t kSkinRunBytes;
/// The dropper cursor and the program icon, 0xAARRGGBB, rows top to bottom.
extern const std::uint32_t kDropperArgb[kImageSide * kImageSide];
extern const std::uint32_t kIconArgb[kImageSide * kImageSide];

}  // namespace quelda::builtin_data
