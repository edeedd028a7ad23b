#pragma once
// Palettes in and out: the files of image editors (.gpl, .ase), stylesheets, JSON
// (a list of {name, hex} objects, or design tokens) and plain text, read into and
// written from one ordered list of named colours. Every colour code read goes
// through ParseCssColor. Standard library only; nothing here throws.
//
// Every reader is bounded for files from anywhere: at most kPaletteMaxFileBytes of
// input, kPaletteMaxEntries colours kept (the rest only counted), names cut to
// kPaletteMaxNameBytes, JSON and CSS blocks nested at most kPaletteMaxDepth deep.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"

namespace quelda {

/// 16 MiB, as for the INI files.
inline constexpr std::size_t kPaletteMaxFileBytes = std::size_t{16} << 20;
/// Colours a read keeps; those past it are counted in PaletteRead::leftOut.
inline constexpr std::size_t kPaletteMaxEntries = 100000;
/// Bytes of UTF-8 a name keeps (cut at a character boundary).
inline constexpr std::size_t kPaletteMaxNameBytes = 255;
/// Nesting of JSON arrays and objects, and of CSS blocks.
inline constexpr int kPaletteMaxDepth = 256;

struct PaletteEntry {
    std::string name;      // UTF-8, one line, no control characters; may be ""
    ColorValue color = 0;  // 0..16777215

    bool operator==(const PaletteEntry&) const = default;
};

/// The colours in file order.
using Palette = std::vector<PaletteEntry>;

enum class PaletteFormat { Gpl, Ase, Css, Json, Text };

/// The extension of each format as written ("gpl", "ase", "css", "json", "txt").
const char* PaletteExtension(PaletteFormat format);

/// The format a file name's extension names (case-insensitive; "tokens" and
/// ".tokens.json" are JSON); nullopt when it names none.
std::optional<PaletteFormat> FormatFromExtension(std::string_view path);

/// The format the content looks like: "GIMP Palette" or "ASEF" at the start, JSON
/// when it opens with "{" or "[" (after a BOM and blanks), CSS when it holds a
/// declaration block, plain text otherwise.
PaletteFormat SniffFormat(std::string_view content);

/// What a read made of a file.
struct PaletteRead {
    bool ok = false;
    Palette entries;
    std::size_t leftOut = 0;  // colours beyond kPaletteMaxEntries, not kept
    std::string error;        // when !ok: a sentence for the user
};

/// Reads content in the given format. A damaged file gives !ok with the reason
/// (and no entries); a file that holds no colour at all is ok with no entries.
PaletteRead ReadPalette(std::string_view content, PaletteFormat format);

/// Reads the file at path: the format from its extension, else from its content. A
/// missing file, one that is no regular file, or one larger than
/// kPaletteMaxFileBytes is refused without being read whole.
PaletteRead ReadPaletteFile(const std::string& path);

/// How the writers spell what the formats leave open.
struct PaletteWriteOptions {
    std::string title = "Quelda";  // the .gpl "Name:" line
    /// The code of a colour in plain text; "#rrggbb" when empty or when it gives "".
    std::function<std::string(ColorValue)> textCode;
};

/// The file text of a palette. Plain text: one code per line, a tab and the name
/// after it when there is one. CSS: ":root { --name: #rrggbb; ... }" with the names
/// made into custom-property identifiers, duplicates numbered. JSON: an array of
/// {"name": ..., "hex": "#rrggbb"}. .gpl: GIMP's layout. .ase: version 1.0, one RGB
/// entry per colour. Every writer's output reads back as the same names and colours
/// (CSS: the identifiers it made).
std::string WritePalette(const Palette& palette, PaletteFormat format,
                         const PaletteWriteOptions& options = {});

/// A name as the palette keeps it: invalid UTF-8 replaced by U+FFFD, control
/// characters by blanks, blanks around it dropped, cut to kPaletteMaxNameBytes.
std::string CleanPaletteName(std::string_view raw);

}  // namespace quelda
