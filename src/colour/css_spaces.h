#pragma once
// Inside the CSS colour code: the colour spaces' conversions to and from sRGB, and the
// step from each function's numbers to an 8-bit colour that the parser and the writers
// share, so that a writer's check of a number is the very reading the parser makes of
// its text. Not for use outside src/colour and its tests.

#include <optional>
#include <string_view>

#include "colour/css_color.h"

namespace quelda::css {

// sRGB transfer curve, extended to negative values by reflection (as CSS does for
// out-of-gamut values): encoded 0..1 <-> linear light 0..1.
double SrgbToLinear(double v);
double LinearToSrgb(double v);
ColorTriple SrgbToLinear(ColorTriple srgb);
ColorTriple LinearToSrgb(ColorTriple linear);

// Linear-light sRGB <-> CIE XYZ with the D65 white.
ColorTriple LinearSrgbToXyz(ColorTriple rgb);
ColorTriple XyzToLinearSrgb(ColorTriple xyz);

// Bradford chromatic adaptation between the D50 and D65 whites.
ColorTriple XyzD50ToD65(ColorTriple xyz);
ColorTriple XyzD65ToD50(ColorTriple xyz);

// CIE Lab (D50, L 0..100) <-> XYZ D50; Lab <-> LCH (hue in degrees 0..360).
ColorTriple LabToXyzD50(ColorTriple lab);
ColorTriple XyzD50ToLab(ColorTriple xyz);
ColorTriple LabToLch(ColorTriple lab);
ColorTriple LchToLab(ColorTriple lch);

// OKLab (L 0..1) <-> XYZ D65.
ColorTriple XyzToOklab(ColorTriple xyz);
ColorTriple OklabToXyz(ColorTriple oklab);

// The predefined RGB spaces of color(): encoded values (0..1 in gamut) to XYZ, D65 for
// every space but prophoto-rgb, whose XYZ has the D50 white.
ColorTriple DisplayP3ToXyz(ColorTriple rgb);
ColorTriple A98RgbToXyz(ColorTriple rgb);
ColorTriple ProphotoRgbToXyzD50(ColorTriple rgb);
ColorTriple Rec2020ToXyz(ColorTriple rgb);

// CSS's own cylinder forms of sRGB: hue in degrees, the others in percent (0..100).
ColorTriple HslToSrgb(double hue, double saturation, double lightness);
ColorTriple HwbToSrgb(double hue, double whiteness, double blackness);
ColorTriple SrgbToHsl(ColorTriple srgb);  // hue 0 for a grey
ColorTriple SrgbToHwb(ColorTriple srgb);  // hue 0 for a grey

// One encoded channel (0..1) to 0..255: value * 255 rounded half up, clamped. Every
// 8-bit result of this code goes through it.
int ChannelToByte(double v);

// The step from a function's numbers (in the units named above; the parser has
// already turned percentages and angle units into them) to an 8-bit colour, with
// `mapped` set when the colour lay outside sRGB.
ColorValue ColorFromHsl(double hue, double saturation, double lightness, bool* mapped);
ColorValue ColorFromHwb(double hue, double whiteness, double blackness, bool* mapped);
ColorValue ColorFromOklch(double lightness, double chroma, double hue, bool* mapped);

// The named colour (any letter case; the 148 CSS names), or nothing.
std::optional<ColorValue> NamedColor(std::string_view name);
// How many names NamedColor knows, and the i-th of them (lower case), for tests.
int NamedColorCount();
std::string_view NamedColorName(int index);

}  // namespace quelda::css
