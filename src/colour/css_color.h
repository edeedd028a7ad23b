#pragma once
// CSS colour forms in and out: the conversions of CSS Color 4 (sRGB, linear light,
// XYZ D65/D50, OKLab/OKLCH, Lab/LCH, the predefined RGB spaces), its gamut mapping
// into sRGB, one parser for every form that names a colour, and the writers of the
// modern forms. Pure functions, standard library only.

#include <cstdint>
#include <string>
#include <string_view>

#include "colour/colour.h"

namespace quelda {

/// The code forms of WayMainText. 0..2 are the old ones (written by CodeText);
/// 3..7 are written by CssCode. Stored as their numbers; never renumber.
enum class CodeForm : int {
    Decimal = 0,   // (225,75,38)
    Hex = 1,       // #E14B26
    Name = 2,      // the web colour name, else form 1
    HexLower = 3,  // #e14b26
    Rgb = 4,       // rgb(225 75 38)
    Hsl = 5,       // hsl(12 76% 51.6%)
    Hwb = 6,       // hwb(12 14.9% 11.8%)
    Oklch = 7,     // oklch(61.8% 0.193 34.7)
};
constexpr int kCodeFormCount = 8;

/// The command-line word of each form ("dec", "hex", "name", "hex-lower", "rgb",
/// "hsl", "hwb", "oklch"), indexed by the form's number.
extern const char* const kCodeFormWords[kCodeFormCount];

/// Forms 3..7 of a colour; "" for kNoColor and for any other form. Each number has
/// the fewest decimals (at most 4) that read back, by CSS rules rounded to 8 bits,
/// as the same colour (and inside sRGB, so that no gamut mapping is needed to read
/// it), and none can lose its last decimal without reading back as another colour;
/// greys write hue 0 (and chroma 0); trailing zeros are dropped.
std::string CssCode(ColorValue color, CodeForm form);

/// A colour in floating point, in some space; channels as that space defines them.
struct ColorTriple {
    double c0 = 0, c1 = 0, c2 = 0;
};

/// sRGB (0..1 per channel, may be outside) <-> OKLab / OKLCH (L 0..1, hue degrees).
ColorTriple SrgbToOklab(ColorTriple srgb);
ColorTriple OklabToSrgb(ColorTriple oklab);
ColorTriple OklabToOklch(ColorTriple oklab);
ColorTriple OklchToOklab(ColorTriple oklch);

/// CIE Lab with the D50 white (L 0..100) to sRGB through XYZ D50 -> D65 (Bradford).
ColorTriple LabD50ToSrgb(ColorTriple lab);

/// An sRGB triple (0..1, possibly out of gamut) into an 8-bit colour: the CSS Color 4
/// gamut mapping (OKLCH chroma reduction, deltaEOK bound 0.02, then clipping) when any
/// channel lies outside 0..1, each channel then value * 255 rounded half up (127.5 ->
/// 128) and clamped to 0..255; a channel that is no number reads as 0.
/// `mapped` (when given) says whether the colour lay outside sRGB by more than half an
/// 8-bit step (less than that, mapping and plain rounding give the same colour).
ColorValue SrgbToColorValue(ColorTriple srgb, bool* mapped = nullptr);

/// What the parser made of a text.
struct ParsedColor {
    bool ok = false;
    ColorValue color = kNoColor;
    bool alphaIgnored = false;  // an alpha other than 1 was given and dropped
    bool gamutMapped = false;   // the colour lay outside sRGB and was brought in
    std::string error;          // when !ok: a sentence naming the text, for the user
};

/// Reads every CSS Color 4 form that names an sRGB-displayable colour: hex with
/// 3, 4, 6 or 8 digits, rgb()/rgba(), hsl()/hsla() (comma and space syntax),
/// hwb(), lab(), lch(), oklab(), oklch(), color() with srgb, srgb-linear, display-p3,
/// a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50, xyz-d65; `none`; angle units; the
/// 148 CSS named colours (any case); and Quelda's own "(r,g,b)" and bare "RRGGBB".
/// Blanks around the text are ignored; names and units in any letter case. Values
/// outside a function's range are clamped as CSS does (rgb() channels to 0..255,
/// lightness to its range); numbers beyond +-1e6 are taken as +-1e6. A longer text
/// than 4096 bytes is refused without being looked at.
ParsedColor ParseCssColor(std::string_view text);

/// A code as the messages name it: in quotation marks, cut after 40 bytes (at a
/// character's start) with an ellipsis, control characters shown as '?'.
std::string ShownCode(std::string_view text);

/// The message for a parse that succeeded with notes ("" when there are none), e.g.
/// "Alpha ignored." / "Outside sRGB: brought into gamut."
std::string ParseNotes(const ParsedColor& parsed);

}  // namespace quelda
