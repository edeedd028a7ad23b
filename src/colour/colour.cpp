#include "colour/colour.h"

#include <chrono>
#include <cmath>
#include <random>

namespace quelda {

namespace {

// 1.5 * 2^52: adding and subtracting it leaves only the integer part, rounded by the
// FPU's default mode (to nearest, ties to even). Exact for |v| <= 2^51.
constexpr double kRoundMagic = 6755399441055744.0;
constexpr double kMagicLimit = 2251799813685248.0;  // 2^51

inline int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Hue position within its sector for the whole-number hues 0..359, and which of the
// two intermediate channels the sector needs. Filled at compile time with the same
// IEEE divisions HsbToRgb would do at run time, so the results are bit-identical:
// sectors 0, 2, 4 use up = 1 - (1 - f) * S, sectors 1, 3, 5 use down = 1 - (1 + f) * S,
// and the table holds (1 - f) or (1 + f) accordingly.
struct HueEntry {
    double factor;  // (1 - f) for a rising channel, (1 + f) for a falling one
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
        for (int h = 0; h < 360; ++h) {
            const double f = SectorPosition(h);
            const bool rising = ((h / 60) % 2) == 0;
            e[h].factor = rising ? (1 - f) : (1 + f);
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

ColorValue HsbToRgb(HsbValue& hsb) {
    const double hr = RoundHalfEven(hsb.H);
    int h;
    if (hr >= 0 && hr < 360) {
        h = static_cast<int>(hr);
    } else {
        // Remainder with the sign of the hue; done in double so that huge hues do not
        // overflow the integer conversion.
        h = static_cast<int>(std::fmod(hr, 360.0));
        // A negative hue is no caller's input; it is taken as the same angle turned
        // forward so that every channel stays in 0..255.
        if (h < 0) h += 360;
    }
    hsb.H = h;

    const double S = hsb.S;
    const double Bv = hsb.B;
    const int V = RoundToInt(Bv * 255);
    if (S == 0) return PackRgb(V, V, V);

    const int m = RoundToInt((1 - S) * Bv * 255);
    const int x = RoundToInt((1 - kHue.e[h].factor * S) * Bv * 255);

    switch (h / 60) {
        case 0: return PackRgb(V, x, m);   // x rises
        case 1: return PackRgb(x, V, m);   // x falls
        case 2: return PackRgb(m, V, x);   // x rises
        case 3: return PackRgb(m, x, V);   // x falls
        case 4: return PackRgb(x, m, V);   // x rises
        default: return PackRgb(V, m, x);  // 5: x falls
    }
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

ColorValue GetRvsCol(ColorValue lngCol) {
    RgbTriple rgb;  // (0, 0, 0): stays so for -1, which therefore reverses to white
    SplitRgb(lngCol, rgb);
    return PackRgb(255 - rgb.R, 255 - rgb.G, 255 - rgb.B);
}

RandomSource& ClockRandomSource() {
    static ClockSource source;
    return source;
}

ColorValue GetRndCol(int index, RandomSource& source) {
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

}  // namespace quelda
