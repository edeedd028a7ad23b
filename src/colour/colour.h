#pragma once
// Colour values and their conversions. Pure functions: no state, no allocation,
// no text work except ColorToHex.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace quelda {

/// A packed colour R + 256*G + 65536*B, each channel 0..255, so 0..16777215.
/// -1 means "no colour" (for example a pixel read outside a surface).
using ColorValue = std::int32_t;

constexpr ColorValue kNoColor = -1;
constexpr ColorValue kWhite = 16777215;

constexpr ColorValue PackRgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

struct RgbTriple {
    std::int16_t R = 0;  // 0..255
    std::int16_t G = 0;  // 0..255
    std::int16_t B = 0;  // 0..255
};

struct HsbValue {
    double H = 0;  // degrees, 0 <= H < 360 when produced by RgbToHsb
    double S = 0;  // 0..1
    double B = 0;  // 0..1, the largest channel / 255
};

/// Nearest integer, an exact half going to the even neighbour (127.5 -> 128, 126.5 -> 126).
double RoundHalfEven(double v);

/// Writes all three fields of hsb. -1 reads as white (0, 0, 1). The hue is not rounded.
void RgbToHsb(ColorValue color, HsbValue& hsb);

/// Converts hsb to a packed colour. Rounds the hue to a whole degree (half to even),
/// reduces it modulo 360 and stores that whole number back into hsb.H.
/// Callers pass H >= 0 and S, B in 0..1 (a negative hue counts as the same angle turned
/// forward: -30 as 330; a hue that is no number at all as 0). No allocation.
ColorValue HsbToRgb(HsbValue& hsb);

/// Splits color into its channels; leaves rgb untouched for -1.
void SplitRgb(ColorValue color, RgbTriple& rgb);

/// Six upper-case hexadecimal digits RRGGBB ("FF0000" for 255); "" for -1.
std::string ColorToHex(ColorValue color);

/// The reversed colour: each channel c becomes 255 - c. -1 gives white.
ColorValue ReverseColor(ColorValue color);

/// The colour nearest to `color` among the 216 web-safe colours (each channel a
/// multiple of 51) followed by `webColors`, by the sum of the three channel
/// differences; of equally near candidates the first wins, and a candidate must be
/// nearer than 255 to be taken at all (else black).
ColorValue NearestWebColor(ColorValue color, std::span<const ColorValue> webColors);

/// Random modes of the Others window's mode button.
enum RandomMode : std::int16_t {
    kRandomAll = 0,
    kRandomPrime = 1,
    kRandomLighter = 2,
    kRandomDarker = 3
};

/// A source of uniformly distributed single-precision numbers 0 <= r < 1.
/// `reseed` is called once at the start of every RandomColor call.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float next() = 0;
};

/// The default source: reseeded from the clock at every call.
RandomSource& ClockRandomSource();

/// A random colour in one of the four modes; any other mode gives 0 (black) without drawing.
ColorValue RandomColor(int index, RandomSource& source = ClockRandomSource());

}  // namespace quelda
