/*
 * Picks a palette format, hands the content to that format's reader or writer, and holds the
 * helpers they share for colours, names and text. Reading from disk goes from a size check through
 * the whole file's bytes to a format, taken from the extension or else from the content, and then
 * to ReadPalette. The readers pass their finds to Collector::Add, which cleans names and caps the
 * number of entries. A failed read comes back with a message and no entries. Colours keep red in
 * the lowest byte and blue in the third.
 */
#include "palette/palette.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "colour/css_color.h"
#include "palette/palette_detail.h"
#include "settings/file_io.h"

namespace quelda {

namespace palette_detail {

// Past kPaletteMaxEntries the colours are only counted in leftOut; the read goes on and can still
// succeed, so a caller can tell how many were dropped.
void Collector::Add(std::string_view rawName, ColorValue color) {
    if (read_.entries.size() >= kPaletteMaxEntries) {
        ++read_.leftOut;
        return;
    }
    read_.entries.push_back(PaletteEntry{CleanPaletteName(rawName), color});
}

ColorValue ColorFromText(std::string_view text) {
    text = Trim(text);
    // The parser looks at 4096 bytes at most; nothing longer is one colour.
    if (text.empty() || text.size() > 4096) return kNoColor;
    // kNoColor stands for each kind of failure, so callers need one comparison. The range check
    // keeps out parser results that are no plain 0..kWhite colour.
    const ParsedColor parsed = ParseCssColor(text);
    if (!parsed.ok || parsed.color < 0 || parsed.color > kWhite) return kNoColor;
    return parsed.color;
}

// Returns a view into the same bytes, so the result lives no longer than what `s` points to.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view WithoutBom(std::string_view s) {
    // On content shorter than three bytes substr just gives what there is, so the comparison fails
    // without reading past the end.
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

PaletteRead Refused(std::string error) {
    PaletteRead read;
    read.error = std::move(error);
    return read;
}

std::string HexLower(ColorValue color) {
    // "#rrggbb" is seven characters, and the closing NUL fills the eighth. 0x0080FF gives
    // "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 255, (color >> 8) & 255,
                  (color >> 16) & 255);
    return text;
}

// Expects a code point up to 0x10FFFF that is no surrogate; it checks neither. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace palette_detail

using namespace palette_detail;

namespace {

// The length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII, and lead
    // bytes above 0xF4 would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses what the lead byte alone does not show: overlong forms, surrogates and values that
    // are too large. E0 80 AF decodes to 0x2F, which is below 0x800 and so gets 0.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only `s`, and only ASCII letters, so `tail` must be given in lower case.
bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (Lower(s[s.size() - tail.size() + i]) != tail[i]) return false;
    return true;
}

}  // namespace

// Gives valid UTF-8 of at most kPaletteMaxNameBytes bytes, trimmed and without control characters.
// The writers rely on this: a name can hold no tab or line break that would split a row.
std::string CleanPaletteName(std::string_view raw) {
    std::string out;
    out.reserve(std::min(raw.size(), kPaletteMaxNameBytes + 4));
    // Enough input for a full name even when every byte becomes a 3-byte U+FFFD.
    for (std::size_t i = 0; i < raw.size() && out.size() <= kPaletteMaxNameBytes + 4;) {
        const std::size_t len = Utf8Length(raw, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a good character right after a broken one is still
            // found.
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(raw[i]);
        if (len == 1 && (c < 0x20 || c == 0x7F)) {
            out += ' ';
        } else if (len == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0) {
            out += ' ';  // C1 controls (U+0080..U+009F)
        } else {
            out.append(raw.substr(i, len));
        }
        i += len;
    }
    std::string_view kept = Trim(out);
    if (kept.size() > kPaletteMaxNameBytes) {
        // kept[cut] is the first byte to be dropped. If it is a continuation byte, the cut lies
        // inside a character and moves back to that character's lead byte, dropping it whole. The
        // cut can leave a blank at the end, hence the second Trim.
        std::size_t cut = kPaletteMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
        kept = Trim(kept.substr(0, cut));
    }
    return std::string(kept);
}

const char* PaletteExtension(PaletteFormat format) {
    switch (format) {
        case PaletteFormat::Gpl:
            return "gpl";
        case PaletteFormat::Ase:
            return "ase";
        case PaletteFormat::Css:
            return "css";
        case PaletteFormat::Json:
            return "json";
        case PaletteFormat::Text:
            return "txt";
    }
    return "txt";
}

std::optional<PaletteFormat> FormatFromExtension(std::string_view path) {
    // Only the file name counts, so a dot in a folder name has no effect. Both kinds of slash are
    // accepted.
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    constexpr std::pair<const char*, PaletteFormat> kExtensions[] = {
        {".gpl", PaletteFormat::Gpl},     {".ase", PaletteFormat::Ase},
        {".css", PaletteFormat::Css},     {".json", PaletteFormat::Json},
        {".tokens", PaletteFormat::Json}, {".txt", PaletteFormat::Text},
    };
    // The case of the extension does not matter: "A.GPL" is read as Gpl.
    for (const auto& [tail, format] : kExtensions) {
        // ".css" alone is a hidden file's name, not an extension.
        const std::string_view t = tail;
        if (path.size() > t.size() && EndsWith(path, t)) return format;
    }
    return std::nullopt;
}

// The order of the tests matters. JSON must be tried before CSS, as a JSON object also has a "{"
// with a ":" after it. The ASE mark is looked for in the raw bytes, before any trimming. Whatever
// matches nothing is taken as plain text, so this always gives a format.
PaletteFormat SniffFormat(std::string_view content) {
    if (content.substr(0, 4) == "ASEF") return PaletteFormat::Ase;
    const std::string_view text = Trim(WithoutBom(content));
    if (text.substr(0, 12) == "GIMP Palette") return PaletteFormat::Gpl;
    if (!text.empty() && (text.front() == '{' || text.front() == '[')) return PaletteFormat::Json;
    // A declaration block: a "{" with a ":" after it. Plain text has neither.
    const std::size_t open = text.find('{');
    if (open != std::string_view::npos && text.find(':', open) != std::string_view::npos)
        return PaletteFormat::Css;
    return PaletteFormat::Text;
}

PaletteRead ReadPalette(std::string_view content, PaletteFormat format) {
    if (content.size() > kPaletteMaxFileBytes) return Refused("The file is larger than 16 MiB.");
    PaletteRead read;
    switch (format) {
        case PaletteFormat::Gpl:
            read = ReadGpl(content);
            break;
        case PaletteFormat::Ase:
            read = ReadAse(content);
            break;
        case PaletteFormat::Css:
            read = ReadCss(content);
            break;
        case PaletteFormat::Json:
            read = ReadJson(content);
            break;
        case PaletteFormat::Text:
            read = ReadText(content);
            break;
    }
    // A reader may fail halfway with entries already collected. Clearing them here means a caller
    // never gets part of a palette along with an error.
    if (!read.ok) {
        read.entries.clear();
        read.leftOut = 0;
    }
    return read;
}

PaletteRead ReadPaletteFile(const std::string& path) {
    fileio::Stamp stamp;
    switch (fileio::Stat(path, stamp)) {
        case fileio::State::Missing:
            return Refused("There is no file " + path + ".");
        case fileio::State::Unreadable:
            return Refused(path + " cannot be read.");
        case fileio::State::Present:
            break;
    }
    // Refuses a large file by its size before any of it is loaded into memory.
    if (stamp.size > kPaletteMaxFileBytes) return Refused(path + " is larger than 16 MiB.");
    std::string content;
    if (fileio::ReadWhole(path, content, stamp) != fileio::State::Present)
        return Refused(path + " cannot be read.");
    // It may have grown between the look and the read.
    if (content.size() > kPaletteMaxFileBytes) return Refused(path + " is larger than 16 MiB.");
    // A known extension wins over the content. The content decides only when FormatFromExtension
    // finds none.
    const PaletteFormat format = FormatFromExtension(path).value_or(SniffFormat(content));
    return ReadPalette(content, format);
}

// `options` matters to two formats only: GPL takes the title from it and plain text the textCode.
std::string WritePalette(const Palette& palette, PaletteFormat format,
                         const PaletteWriteOptions& options) {
    switch (format) {
        case PaletteFormat::Gpl:
            return WriteGpl(palette, options);
        case PaletteFormat::Ase:
            return WriteAse(palette);
        case PaletteFormat::Css:
            return WriteCss(palette);
        case PaletteFormat::Json:
            return WriteJson(palette);
        case PaletteFormat::Text:
            return WriteText(palette, options);
    }
    return {};
}

}  // namespace quelda
