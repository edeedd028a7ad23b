// GIMP palettes (.gpl) and plain text: both line by line.

#include <cstdio>
#include <string>
#include <string_view>

#include "palette/palette_detail.h"

namespace quelda::palette_detail {

namespace {

// Walks content line by line; LF or CR LF ends a line.
class Lines {
  public:
    explicit Lines(std::string_view content) : rest_(content) {}
    // Returns false only after the last line has been handed out. Content that ends in LF yields
    // one more, empty line, and empty content yields a single empty line, so the readers skip
    // blank lines themselves. `line` is a view into the content, not a copy.
    bool Next(std::string_view& line) {
        if (done_) return false;
        const std::size_t nl = rest_.find('\n');
        line = rest_.substr(0, nl);
        if (nl == std::string_view::npos) {
            done_ = true;
        } else {
            rest_.remove_prefix(nl + 1);
        }
        // The LF is already cut off here, so a CR LF line still ends in its CR. A CR elsewhere in
        // the line stays.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }
    // Counts from 1 for the line Next gave last; 0 before the first call.
    std::size_t Number() const { return number_; }

  private:
    std::string_view rest_;
    bool done_ = false;
    std::size_t number_ = 0;
};

std::string LineText(std::size_t n) {
    return "Line " + std::to_string(n) + ": ";
}

// One channel of a row: 1..3 decimal digits, 0..255. Moves `s` past it.
bool TakeChannel(std::string_view& s, int& value) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    std::size_t digits = 0;
    value = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
        if (digits == 3) return false;  // no channel has four digits
        value = value * 10 + (s[digits] - '0');
        ++digits;
    }
    if (digits == 0 || value > 255) return false;
    // The digits must end at a blank or at the end of the row: "12a" is refused, not read as 12
    // with a name "a".
    if (digits < s.size() && s[digits] != ' ' && s[digits] != '\t') return false;
    s.remove_prefix(digits);
    return true;
}

}  // namespace

PaletteRead ReadGpl(std::string_view content) {
    Lines lines(WithoutBom(content));
    std::string_view line;
    if (!lines.Next(line) || Trim(line) != "GIMP Palette")
        return Refused("The file is no GIMP palette: its first line is not \"GIMP Palette\".");
    PaletteRead read;
    // Writes into `read` as the rows come in. A bad row returns a fresh result from Refused
    // instead, which drops the colours gathered before it.
    Collector collect(read);
    while (lines.Next(line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        if (text.substr(0, 5) == "Name:" || text.substr(0, 8) == "Columns:") continue;
        std::string_view rest = text;
        int r = 0, g = 0, b = 0;
        if (!TakeChannel(rest, r) || !TakeChannel(rest, g) || !TakeChannel(rest, b))
            return Refused(LineText(lines.Number()) +
                           "a colour row needs three numbers from 0 to 255, then its name.");
        // `rest` still starts with the blanks before the name; Add cleans and trims it. A row
        // without a name gets an empty one.
        collect.Add(rest, PackRgb(r, g, b));
    }
    read.ok = true;
    return read;
}

std::string WriteGpl(const Palette& palette, const PaletteWriteOptions& options) {
    // Cleaning turns line breaks in the title into blanks, so it cannot spill into a row of its
    // own.
    std::string out =
        "GIMP Palette\nName: " + CleanPaletteName(options.title) + "\nColumns: 0\n#\n";
    for (const PaletteEntry& e : palette) {
        // Three columns of three characters and two blanks take 11, plus the closing NUL. Red is
        // the lowest byte: 0x0080FF gives "255 128   0".
        char row[16];
        std::snprintf(row, sizeof row, "%3d %3d %3d", e.color & 255, (e.color >> 8) & 255,
                      (e.color >> 16) & 255);
        out += row;
        out += '\t';
        out += CleanPaletteName(e.name);
        out += '\n';
    }
    return out;
}

PaletteRead ReadText(std::string_view content) {
    Lines lines(WithoutBom(content));
    PaletteRead read;
    Collector collect(read);
    std::string_view line;
    while (lines.Next(line)) {
        if (Trim(line).empty()) continue;
        const std::size_t tab = line.find('\t');
        // The line is split at its first tab before trimming, so a line that begins with a tab has
        // an empty code and is refused. Without a tab the whole line is the code.
        const std::string_view code = Trim(line.substr(0, tab));
        const std::string_view name =
            tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        const ColorValue color = ColorFromText(code);
        if (color == kNoColor) {
            const std::string shown(code.substr(0, 40));
            return Refused(LineText(lines.Number()) + "\"" + shown + "\" is not a colour.");
        }
        collect.Add(name, color);
    }
    read.ok = true;
    return read;
}

std::string WriteText(const Palette& palette, const PaletteWriteOptions& options) {
    std::string out;
    for (const PaletteEntry& e : palette) {
        std::string code = options.textCode ? options.textCode(e.color) : std::string();
        // With no textCode set, or an empty answer from it, the row falls back to the hex code, so
        // a row never starts without one.
        if (code.empty()) code = HexLower(e.color);
        out += code;
        const std::string name = CleanPaletteName(e.name);
        if (!name.empty()) {
            out += '\t';
            out += name;
        }
        out += '\n';
    }
    return out;
}

}  // namespace quelda::palette_detail
