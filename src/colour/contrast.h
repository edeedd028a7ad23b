#pragma once
// The contrast of two colours: the WCAG 2.x ratio and the APCA lightness contrast,
// and the search for the nearest readable colour. Pure functions.

#include <optional>
#include <span>
#include <string>

#include "colour/colour.h"

namespace quelda {

/// Relative luminance (0..1) with the 0.04045 linearisation threshold.
double RelativeLuminance(ColorValue color);

/// WCAG 2.x contrast ratio (1..21) of two colours, in either order.
double ContrastRatio(ColorValue text, ColorValue background);

/// The ratio rounded down to two decimals as text: 4.499 -> "4.49".
std::string RatioText(double ratio);

/// The grade of a ratio for normal text: "AAA" (>= 7), "AA" (>= 4.5), "AA Large"
/// (>= 3, large text only), "Fail".
std::string RatioGrade(double ratio);

/// APCA-W3 0.0.98G-4g lightness contrast Lc of text on background, signed
/// (positive: dark text on light), about -108..106.
double ApcaContrast(ColorValue text, ColorValue background);

/// The short read-out, e.g. "4.52:1 AA".
std::string ShortContrastText(ColorValue text, ColorValue background);

/// The full read-out, one line: "Contrast 4.54:1, normal text AA, large text AAA,
/// APCA Lc 71.6" (large text: AAA >= 4.5, AA >= 3, else Fail; Lc to one decimal).
std::string FullContrastText(ColorValue text, ColorValue background);

/// The nearest colour to `color` (smallest OKLCH difference, hue kept, lightness
/// moved first, chroma only where lightness alone cannot) whose ratio against `other`
/// reaches `target`, checked on the 8-bit colour found. `color` itself when it
/// already does; black or white, whichever has the higher ratio, when no lightness
/// reaches it (never for 4.5, which one of the two always reaches).
ColorValue ReadableColor(ColorValue color, ColorValue other, double target = 4.5);

/// The same among candidates (the web-safe colours and webcolor.ini's): the one
/// nearest in OKLCH to `color` that reaches `target`; nullopt when none does.
std::optional<ColorValue> ReadableColorAmong(ColorValue color, ColorValue other,
                                             std::span<const ColorValue> candidates,
                                             double target = 4.5);

}  // namespace quelda
