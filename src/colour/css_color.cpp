// Placeholder implementation: hex and rgb() only, replaced by the full CSS Color 4 code.
#include "colour/css_color.h"

#include <cstdio>

namespace quelda {

const char* const kCodeFormWords[kCodeFormCount] = {"dec", "hex", "name", "hex-lower",
                                                    "rgb", "hsl", "hwb",  "oklch"};

std::string CssCode(ColorValue color, CodeForm form) {
    if (color < 0) return {};
    const int r = color & 255, g = (color >> 8) & 255, b = (color >> 16) & 255;
    char text[64];
    switch (form) {
        case CodeForm::HexLower:
            std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
            return text;
        case CodeForm::Rgb:
            std::snprintf(text, sizeof text, "rgb(%d %d %d)", r, g, b);
            return text;
        default:
            return {};
    }
}

ColorTriple SrgbToOklab(ColorTriple srgb) {
    return srgb;
}
ColorTriple OklabToSrgb(ColorTriple oklab) {
    return oklab;
}
ColorTriple OklabToOklch(ColorTriple oklab) {
    return oklab;
}
ColorTriple OklchToOklab(ColorTriple oklch) {
    return oklch;
}
ColorTriple LabD50ToSrgb(ColorTriple lab) {
    return lab;
}

ColorValue SrgbToColorValue(ColorTriple srgb, bool* mapped) {
    auto channel = [](double v) {
        const int c = static_cast<int>(v * 255 + 0.5);
        return c < 0 ? 0 : c > 255 ? 255 : c;
    };
    if (mapped != nullptr) *mapped = false;
    return PackRgb(channel(srgb.c0), channel(srgb.c1), channel(srgb.c2));
}

ParsedColor ParseCssColor(std::string_view text) {
    ParsedColor parsed;
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    unsigned r = 0, g = 0, b = 0;
    const std::string s(text);
    if (s.size() == 6 && std::sscanf(s.c_str(), "%2x%2x%2x", &r, &g, &b) == 3) {
        parsed.ok = true;
        parsed.color = PackRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
        return parsed;
    }
    parsed.error = "\"" + s + "\" is not a colour.";
    return parsed;
}

std::string ParseNotes(const ParsedColor& parsed) {
    std::string notes;
    if (parsed.alphaIgnored) notes += "Alpha ignored.";
    if (parsed.gamutMapped)
        notes += (notes.empty() ? "" : " ") + std::string("Outside sRGB: brought into gamut.");
    return notes;
}

}  // namespace quelda
