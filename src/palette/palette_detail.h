#pragma once
// What the readers and writers of each format share (not part of the library's API).

#include <cstdint>
#include <string>
#include <string_view>

#include "palette/palette.h"

namespace quelda::palette_detail {

/// Collects a read's colours up to kPaletteMaxEntries and counts the rest.
class Collector {
  public:
    explicit Collector(PaletteRead& read) : read_(read) {}
    void Add(std::string_view rawName, ColorValue color);

  private:
    PaletteRead& read_;
};

/// The colour a CSS colour text names (blanks around it ignored); kNoColor when it
/// names none.
ColorValue ColorFromText(std::string_view text);

/// Blanks: space, tab, CR, LF, FF, VT.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
std::string_view Trim(std::string_view s);
/// The content without a UTF-8 byte order mark.
std::string_view WithoutBom(std::string_view s);
/// A failed read with the reason.
PaletteRead Refused(std::string error);
/// "#rrggbb".
std::string HexLower(ColorValue color);
/// Appends code point cp as UTF-8 (cp <= 0x10FFFF, no surrogate).
void AppendUtf8(std::string& out, std::uint32_t cp);

PaletteRead ReadGpl(std::string_view content);
PaletteRead ReadAse(std::string_view content);
PaletteRead ReadCss(std::string_view content);
PaletteRead ReadJson(std::string_view content);
PaletteRead ReadText(std::string_view content);

std::string WriteGpl(const Palette& palette, const PaletteWriteOptions& options);
std::string WriteAse(const Palette& palette);
std::string WriteCss(const Palette& palette);
std::string WriteJson(const Palette& palette);
std::string WriteText(const Palette& palette, const PaletteWriteOptions& options);

}  // namespace quelda::palette_detail
