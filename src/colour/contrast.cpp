// Placeholder implementation: the WCAG ratio only, replaced by the full contrast code.
#include "colour/contrast.h"

#include <cmath>
#include <cstdio>

namespace quelda {

double RelativeLuminance(ColorValue color) {
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(color & 255) + 0.7152 * lin((color >> 8) & 255) +
           0.0722 * lin((color >> 16) & 255);
}

double ContrastRatio(ColorValue text, ColorValue background) {
    double a = RelativeLuminance(text), b = RelativeLuminance(background);
    if (a < b) std::swap(a, b);
    return (a + 0.05) / (b + 0.05);
}

std::string RatioText(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::floor(ratio * 100) / 100);
    return text;
}

std::string RatioGrade(double ratio) {
    return ratio >= 7 ? "AAA" : ratio >= 4.5 ? "AA" : ratio >= 3 ? "AA Large" : "Fail";
}

double ApcaContrast(ColorValue, ColorValue) {
    return 0;
}

std::string ShortContrastText(ColorValue text, ColorValue background) {
    const double ratio = ContrastRatio(text, background);
    return RatioText(ratio) + ":1 " + RatioGrade(ratio);
}

std::string FullContrastText(ColorValue text, ColorValue background) {
    return ShortContrastText(text, background);
}

ColorValue ReadableColor(ColorValue color, ColorValue, double) {
    return color;
}

std::optional<ColorValue> ReadableColorAmong(ColorValue, ColorValue, std::span<const ColorValue>,
                                             double) {
    return std::nullopt;
}

}  // namespace quelda
