// WCAG 2.x contrast ratio, APCA-W3 0.0.98G-4g lightness contrast, and the search for
// the nearest colour that reaches a ratio.
#include "colour/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour/css_color.h"

namespace quelda {

namespace {

double Channel(ColorValue color, int shift) {
    return ((color >> shift) & 255) / 255.0;
}

// Near black the curve is a straight line: an 8-bit channel of 10 (0.0392) is divided, one of 11
// (0.0431) takes the power.
double WcagLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// APCA's screen luminance: a plain 2.4 power per channel, its own coefficients.
double ApcaLuminance(ColorValue color) {
    // There is no straight piece near black here; softClamp in ApcaContrast lifts the darkest
    // values instead.
    constexpr double kTrc = 2.4;
    return 0.2126729 * std::pow(Channel(color, 0), kTrc) +
           0.7151522 * std::pow(Channel(color, 8), kTrc) +
           0.0721750 * std::pow(Channel(color, 16), kTrc);
}

// The grade of a ratio for large text.
const char* LargeGrade(double ratio) {
    return ratio >= 4.5 ? "AAA" : ratio >= 3 ? "AA" : "Fail";
}

ColorTriple OklabOf(ColorValue color) {
    return SrgbToOklab({Channel(color, 0), Channel(color, 8), Channel(color, 16)});
}

// Measured on the rectangular axes, so hues of 359 and 1 degree come out close without any
// wrap-around handling.
double Distance(ColorTriple a, ColorTriple b) {
    const double dl = a.c0 - b.c0, da = a.c1 - b.c1, db = a.c2 - b.c2;
    return std::sqrt(dl * dl + da * da + db * db);
}

}  // namespace

double RelativeLuminance(ColorValue color) {
    return 0.2126 * WcagLinear(Channel(color, 0)) + 0.7152 * WcagLinear(Channel(color, 8)) +
           0.0722 * WcagLinear(Channel(color, 16));
}

double ContrastRatio(ColorValue text, ColorValue background) {
    double a = RelativeLuminance(text), b = RelativeLuminance(background);
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    if (a < b) std::swap(a, b);
    return (a + 0.05) / (b + 0.05);
}

std::string RatioText(double ratio) {
    // Rounded down by the same comparison the grades make: "4.50" exactly when the
    // ratio is at least the double 4.5, whatever ratio * 100 rounds to.
    if (!(ratio > 0)) ratio = 0;
    // The cap keeps the conversion to int in range, even for infinity.
    ratio = std::min(ratio, 100.0);
    // A first guess that the two loops correct: 4.35 * 100 comes out just below 435 and floors to
    // 434, and the second loop raises it because 435 / 100.0 is not above 4.35.
    int hundredths = static_cast<int>(std::floor(ratio * 100));
    while (hundredths > 0 && hundredths / 100.0 > ratio) --hundredths;
    while ((hundredths + 1) / 100.0 <= ratio) ++hundredths;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

std::string RatioGrade(double ratio) {
    return ratio >= 7 ? "AAA" : ratio >= 4.5 ? "AA" : ratio >= 3 ? "AA Large" : "Fail";
}

double ApcaContrast(ColorValue text, ColorValue background) {
    constexpr double kNormBg = 0.56, kNormText = 0.57, kRevText = 0.62, kRevBg = 0.65;
    constexpr double kBlackThreshold = 0.022, kBlackClamp = 1.414;
    constexpr double kScale = 1.14, kOffset = 0.027, kLowClip = 0.1, kDeltaYMin = 0.0005;
    auto softClamp = [](double y) {
        // Very dark values are lifted smoothly: black goes from 0 to about 0.0045, a value at the
        // threshold stays.
        return y > kBlackThreshold ? y : y + std::pow(kBlackThreshold - y, kBlackClamp);
    };
    const double textY = softClamp(ApcaLuminance(text));
    const double backY = softClamp(ApcaLuminance(background));
    if (std::fabs(backY - textY) < kDeltaYMin) return 0;
    double lc = 0;
    if (backY > textY) {  // dark text on a light background
        const double sapc = (std::pow(backY, kNormBg) - std::pow(textY, kNormText)) * kScale;
        // The smallest result other than 0 is 0.1 - 0.027, so Lc jumps from 0 to about 7.3; the
        // other branch mirrors this with the sign turned.
        lc = sapc < kLowClip ? 0 : sapc - kOffset;
    } else {  // light text on a dark background
        const double sapc = (std::pow(backY, kRevBg) - std::pow(textY, kRevText)) * kScale;
        lc = sapc > -kLowClip ? 0 : sapc + kOffset;
    }
    return lc * 100;
}

std::string ShortContrastText(ColorValue text, ColorValue background) {
    const double ratio = ContrastRatio(text, background);
    return RatioText(ratio) + ":1 " + RatioGrade(ratio);
}

std::string FullContrastText(ColorValue text, ColorValue background) {
    const double ratio = ContrastRatio(text, background);
    // No "AA Large" here, as large text has its own grade: 3.5 gives Fail for normal and AA for
    // large.
    const std::string normal = ratio >= 7 ? "AAA" : ratio >= 4.5 ? "AA" : "Fail";
    double lc = std::round(ApcaContrast(text, background) * 10) / 10;
    if (lc == 0) lc = 0;  // no "-0.0"
    char apca[32];
    std::snprintf(apca, sizeof apca, "%.1f", lc);
    return "Contrast " + RatioText(ratio) + ":1, normal text " + normal + ", large text " +
           LargeGrade(ratio) + ", APCA Lc " + apca;
}

ColorValue ReadableColor(ColorValue color, ColorValue other, double target) {
    // Comes before any ratio is taken, so kNoColor goes back as it came.
    if (color < 0 || color > kWhite) return color;
    if (ContrastRatio(color, other) >= target) return color;
    const int r = color & 255, g = (color >> 8) & 255, b = (color >> 16) & 255;
    if (r == g && g == b) {
        // A grey stays grey: the nearest grey level up or down that reaches.
        for (int step = 1; step <= 255; ++step) {
            // The darker level is tried first and so wins when both reach at the same step.
            for (const int level : {r - step, r + step}) {
                if (level < 0 || level > 255) continue;
                const ColorValue grey = PackRgb(level, level, level);
                if (ContrastRatio(grey, other) >= target) return grey;
            }
        }
        return ContrastRatio(0, other) >= ContrastRatio(kWhite, other) ? 0 : kWhite;
    }
    const ColorTriple start = OklabToOklch(OklabOf(color));
    // Lightness moves, hue and chroma stay; where the lightness leaves sRGB the gamut
    // mapping takes the chroma down as far as it must.
    auto at = [&](double lightness) {
        const ColorTriple lab = OklchToOklab({lightness, start.c1, start.c2});
        // Ratios are taken on this 8-bit result, so rounding cannot push the returned colour below
        // the target.
        return SrgbToColorValue(OklabToSrgb(lab));
    };
    const ColorTriple origin = OklabOf(color);
    ColorValue best = kNoColor;
    double bestDistance = 0;
    ColorValue fallback = kNoColor;
    double fallbackRatio = 0;
    for (const double end : {1.0, 0.0}) {
        const ColorValue far = at(end);
        const double farRatio = ContrastRatio(far, other);
        if (farRatio > fallbackRatio) {
            fallback = far;
            fallbackRatio = farRatio;
        }
        // This direction is given up, but its end has already been recorded for the fallback.
        if (farRatio < target) continue;
        // The nearest lightness that reaches: the end reaches, the start does not.
        double low = start.c0, high = end;
        ColorValue found = far;
        // high keeps reaching the target and low does not; 40 halvings narrow the gap to under
        // 1e-12, far below an 8-bit step.
        for (int step = 0; step < 40; ++step) {
            const double mid = (low + high) / 2;
            const ColorValue c = at(mid);
            if (ContrastRatio(c, other) >= target) {
                high = mid;
                found = c;
            } else {
                low = mid;
            }
        }
        const double distance = Distance(OklabOf(found), origin);
        if (best == kNoColor || distance < bestDistance) {
            best = found;
            bestDistance = distance;
        }
    }
    // fallback is set by now, since a ratio is at least 1 and beats the starting 0.
    return best != kNoColor ? best : fallback;
}

std::optional<ColorValue> ReadableColorAmong(ColorValue color, ColorValue other,
                                             std::span<const ColorValue> candidates,
                                             double target) {
    const ColorTriple origin = OklabOf(color);
    std::optional<ColorValue> best;
    double bestDistance = 0;
    for (const ColorValue c : candidates) {
        // A candidate that is no colour is skipped; an empty list gives nullopt.
        if (c < 0 || c > kWhite || ContrastRatio(c, other) < target) continue;
        const double distance = Distance(OklabOf(c), origin);
        if (!best || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace quelda
