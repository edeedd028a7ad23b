#pragma once
// The saturation/brightness graph of the HSB window as a free function, so the
// window and the benchmark fill it the same way.

#include "platform/surface.h"

namespace quelda {

/// Fills the g x g square at (left, top) of target with every saturation (left to
/// right, s = j / g) and brightness (top to bottom, b = 1 - i / g) of `hue` (degrees,
/// >= 0, not rounded: each pixel converts its own copy). Saturation 1 and brightness
/// 0 are not drawn: the last column is (g - 1) / g, the bottom row 1 / g.
/// Rows are written directly; the square is clipped to the surface. g <= 0 draws nothing.
void FillSaturationBrightness(Surface& target, int left, int top, int g, double hue);

}  // namespace quelda
