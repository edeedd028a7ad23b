#include "colour/colour.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

namespace quelda {

namespace {

// 1.5 * 2^52: adding and subtracting it leaves only the integer part, rounded by the
// FPU's default mode (to nearest, ties to even). Exact for |v| <= 2^51.
constexpr double kRoundMagic = 6755399441055744.0;
constexpr double kMagicLimit = 2251799813685248.0;  // 2^51

// The rounded value of v from the low mantissa bits of v + 1.5 * 2^52: the addition
// rounds half to even, exactly like RoundHalfEven, and no integer conversion is needed.
// Exact for |v| < 2^31; a value outside gives a meaningless number but no undefined
// behaviour.
inline std::uint32_t RoundBits(double v) {
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v + kRoundMagic));
}

// Per whole-number hue 0..359: the factor of the intermediate channel and where each
// channel goes. Filled at compile time with the same IEEE divisions the step-by-step
// conversion does at run time, so the results are bit-identical. In sectors 0, 2, 4 the
// intermediate channel rises, up = 1 - (1 - f) * S; in 1, 3, 5 it falls,
// down = 1 - (1 + f) * S; factor holds (1 - f) or (1 + f) accordingly.
struct HueEntry {
    double factor;
    std::uint8_t shiftV;  // bit position (0 red, 8 green, 16 blue) of the largest channel
    std::uint8_t shiftM;  // of the smallest channel
    std::uint8_t shiftX;  // of the intermediate channel
};

constexpr double SectorPosition(int h) {
    const double H = h;
    if ((0 <= H && H < 60) || (300 <= H && H < 360)) {
        double f = H / 60;
        if (f > 1) f = f - 6;
        return f;
    }
    if (60 <= H && H < 180) return H / 60 - 2;
    return H / 60 - 4;
}

struct HueTable {
    HueEntry e[360];
    constexpr HueTable() : e{} {
        // (V, m, x) positions per sector: 0 (V, up, m), 1 (down, V, m), 2 (m, V, up),
        // 3 (m, down, V), 4 (up, m, V), 5 (V, m, down).
        constexpr std::uint8_t kV[6] = {0, 8, 8, 16, 16, 0};
        constexpr std::uint8_t kM[6] = {16, 16, 0, 0, 8, 8};
        constexpr std::uint8_t kX[6] = {8, 0, 16, 8, 0, 16};
        for (int h = 0; h < 360; ++h) {
            const double f = SectorPosition(h);
            const int sector = h / 60;
            const bool rising = (sector % 2) == 0;
            e[h] = HueEntry{rising ? (1 - f) : (1 + f), kV[sector], kM[sector], kX[sector]};
        }
    }
};

constexpr HueTable kHue{};

class ClockSource final : public RandomSource {
  public:
    void reseed() override {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
    }
    float next() override {
        // Some library versions can return the upper bound itself; draw again then.
        float r;
        do {
            r = dist_(engine_);
        } while (!(r < 1.0f));
        return r;
    }

  private:
    std::mt19937 engine_;
    std::uniform_real_distribution<float> dist_{0.0f, 1.0f};
};

}  // namespace

double RoundHalfEven(double v) {
    if (std::fabs(v) < kMagicLimit) {
        // Without -ffast-math the compiler may not fold the two operations away.
        return (v + kRoundMagic) - kRoundMagic;
    }
    return std::nearbyint(v);  // already whole (or NaN/inf) in practice
}

void RgbToHsb(ColorValue color, HsbValue& hsb) {
    const int R = color & 255;
    const int G = (color >> 8) & 255;
    const int B = (color >> 16) & 255;
    const double r = R / 255.0;
    const double g = G / 255.0;
    const double b = B / 255.0;

    double max;
    double min;
    if (r < g) {
        max = g < b ? b : g;
        min = b < r ? b : r;
    } else {
        max = r < b ? b : r;
        min = b < g ? b : g;
    }

    hsb.B = max;
    if (max == min) {
        hsb.H = 0;
        hsb.S = 0;
        return;
    }
    const double delta = max - min;
    hsb.S = delta / max;

    double h6;
    if (max == r) {
        h6 = (g - b) / delta;
    } else if (max == g) {
        h6 = (b - r) / delta + 2;
    } else {
        h6 = (r - g) / delta + 4;
    }
    double h = h6 * 60;
    if (h < 0) h += 360;
    hsb.H = h;
}

// Hues of 359.5 and more, and negative ones: kept out of line so that the common case
// needs no stack frame.
[[gnu::noinline]] static int ReduceHue(double hue) {
    // No angle at all: taken as hue 0 rather than indexing the table with garbage.
    if (!std::isfinite(hue)) return 0;
    // Remainder with the sign of the hue, in double so that huge hues do not overflow
    // an integer conversion.
    int h = static_cast<int>(std::fmod(RoundHalfEven(hue), 360.0));
    // A negative hue is no caller's input; it is taken as the same angle turned forward
    // so that every channel stays in 0..255.
    if (h < 0) h += 360;
    return h;
}

ColorValue HsbToRgb(HsbValue& hsb) {
    // Every hue the windows produce takes the first branch.
    const int h =
        (hsb.H >= 0 && hsb.H < 359.5) ? static_cast<int>(RoundBits(hsb.H)) : ReduceHue(hsb.H);
    hsb.H = h;
    const HueEntry& e = kHue.e[h];

    // No separate grey branch: with S = 0 both m and x come out as round(B * 255)
    // exactly, the grey the grey branch would give.
    const double S = hsb.S;
    const double Bv = hsb.B;
    const std::uint32_t V = RoundBits(Bv * 255);
    const std::uint32_t m = RoundBits((1 - S) * Bv * 255);
    const std::uint32_t x = RoundBits((1 - e.factor * S) * Bv * 255);
    // Each channel is 0..255 for S and B in 0..1; the mask keeps other input from
    // spilling into the neighbouring channel.
    const std::uint32_t packed =
        ((V & 255u) << e.shiftV) | ((m & 255u) << e.shiftM) | ((x & 255u) << e.shiftX);
    return static_cast<ColorValue>(packed);
}

void SplitRgb(ColorValue color, RgbTriple& rgb) {
    if (color == kNoColor) return;
    // Valid colours are simply their three bytes; the mask also keeps the channels of a
    // hand-edited out-of-range value inside 0..255.
    rgb.R = static_cast<std::int16_t>(color & 255);
    rgb.G = static_cast<std::int16_t>((color >> 8) & 255);
    rgb.B = static_cast<std::int16_t>((color >> 16) & 255);
}

std::string ColorToHex(ColorValue color) {
    if (color == kNoColor) return std::string();
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Only the low 24 bits are a colour; anything above comes from a hand-edited file.
    const auto v = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
    std::string out(6, '0');
    const unsigned r = v & 255u;
    const unsigned g = (v >> 8) & 255u;
    const unsigned b = (v >> 16) & 255u;
    out[0] = kDigits[r >> 4];
    out[1] = kDigits[r & 15u];
    out[2] = kDigits[g >> 4];
    out[3] = kDigits[g & 15u];
    out[4] = kDigits[b >> 4];
    out[5] = kDigits[b & 15u];
    return out;
}

ColorValue ReverseColor(ColorValue color) {
    RgbTriple rgb;  // (0, 0, 0): stays so for -1, which therefore reverses to white
    SplitRgb(color, rgb);
    return PackRgb(255 - rgb.R, 255 - rgb.G, 255 - rgb.B);
}

RandomSource& ClockRandomSource() {
    static ClockSource source;
    return source;
}

ColorValue RandomColor(int index, RandomSource& source) {
    source.reseed();
    if (index < kRandomAll || index > kRandomDarker) return 0;
    // The products are taken in double: in single precision r * 128 + 128 rounds up to
    // 256 for the largest draws below 1, which would carry into the next channel.
    switch (index) {
        case kRandomAll: {
            const double r = source.next();
            return static_cast<ColorValue>(std::floor(r * 16777216.0));
        }
        case kRandomPrime: {
            const double r = source.next();
            HsbValue hsb{r * 360.0, 1.0, 1.0};
            return HsbToRgb(hsb);
        }
        case kRandomLighter: {
            const double r1 = source.next();
            const double r2 = source.next();
            const double r3 = source.next();
            return PackRgb(static_cast<int>(std::floor(r1 * 128 + 128)),
                           static_cast<int>(std::floor(r2 * 128 + 128)),
                           static_cast<int>(std::floor(r3 * 128 + 128)));
        }
        default: {  // kRandomDarker
            const double r1 = source.next();
            const double r2 = source.next();
            const double r3 = source.next();
            return PackRgb(static_cast<int>(std::floor(r1 * 113)),
                           static_cast<int>(std::floor(r2 * 113)),
                           static_cast<int>(std::floor(r3 * 113)));
        }
    }
}

ColorValue NearestWebColor(ColorValue color, std::span<const ColorValue> webColors) {
    RgbTriple rgb;
    SplitRgb(color, rgb);
    int best = 255;
    ColorValue chosen = 0;
    auto consider = [&](ColorValue candidate) {
        RgbTriple c;
        SplitRgb(candidate, c);
        const int d = std::abs(rgb.R - c.R) + std::abs(rgb.G - c.G) + std::abs(rgb.B - c.B);
        if (d < best) {  // strictly: ties keep the earlier candidate
            best = d;
            chosen = candidate;
        }
    };
    for (int k = 0; k < 216; ++k)
        consider(PackRgb((k / 36) * 51, ((k / 6) % 6) * 51, (k % 6) * 51));
    for (ColorValue w : webColors) consider(w);
    return chosen;
}

}  // namespace quelda
