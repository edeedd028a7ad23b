// Stylesheets: the colours of custom properties, then every other colour value of the
// sheet, named by selector and property. Written as one :root block of custom
// properties.

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "palette/palette_detail.h"

namespace quelda::palette_detail {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Blanks collapsed to one space, trimmed: how a selector is named.
std::string Collapsed(std::string_view s) {
    std::string out;
    bool blank = false;
    for (const char c : Trim(s)) {
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Where the string opened at s[i] (a quote) ends: the index after its closing quote,
// or after the line or text where it is left open.
std::size_t SkipString(std::string_view s, std::size_t i) {
    const char quote = s[i];
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == quote || s[i] == '\n') {
            return i + 1;
        }
    }
    return s.size();
}

// The index after the ")" that closes the "(" before s[i], or the end.
std::size_t SkipToClose(std::string_view s, std::size_t i) {
    int depth = 1;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = SkipString(s, i);
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return i + 1;
        ++i;
    }
    return s.size();
}

// The functions that name a colour by themselves.
bool IsColorFunction(std::string_view lowered) {
    constexpr std::string_view kNames[] = {"rgb", "rgba", "hsl",   "hsla",  "hwb",
                                           "lab", "lch",  "oklab", "oklch", "color"};
    for (const std::string_view n : kNames)
        if (lowered == n) return true;
    return false;
}

// Words a colour property takes that name no colour of their own.
bool IsKeywordNotColor(std::string_view word) {
    constexpr std::string_view kWords[] = {"transparent", "currentcolor", "none",   "inherit",
                                           "initial",     "unset",        "revert", "auto"};
    for (const std::string_view w : kWords)
        if (word == w) return true;
    return false;
}

// Properties where a bare word may be a colour name; elsewhere (font-family: Tan,
// animation-name: red) it is not.
bool TakesNamedColors(std::string_view property) {
    if (property.find("color") != std::string_view::npos) return true;
    constexpr std::string_view kPrefixes[] = {
        "background",      "border",        "outline", "box-shadow",
        "text-shadow",     "fill",          "stroke",  "column-rule",
        "text-decoration", "text-emphasis", "caret",   "scrollbar-color",
    };
    for (const std::string_view p : kPrefixes)
        if (property.substr(0, p.size()) == p) return true;
    return false;
}

// A selector longer than this names its colours by its first bytes (a name keeps
// fewer still, kPaletteMaxNameBytes).
constexpr std::size_t kMaxSelectorBytes = 1024;

class CssReader {
  public:
    explicit CssReader(PaletteRead& read) : read_(read) {}

    bool Read(std::string_view content) {
        std::string text;
        if (!WithoutComments(WithoutBom(content), text)) return false;
        return Walk(text);
    }

    void Finish() {
        Collector collect(read_);
        for (const PaletteEntry& e : custom_) collect.Add(e.name, e.color);
        for (const PaletteEntry& e : others_) collect.Add(e.name, e.color);
        read_.leftOut += extra_;
        read_.ok = true;
    }

  private:
    // Comments become one blank; strings are kept as they are.
    bool WithoutComments(std::string_view in, std::string& out) {
        out.reserve(in.size());
        for (std::size_t i = 0; i < in.size();) {
            const char c = in[i];
            if (c == '"' || c == '\'') {
                const std::size_t end = SkipString(in, i);
                out.append(in.substr(i, end - i));
                i = end;
            } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
                const std::size_t end = in.find("*/", i + 2);
                if (end == std::string_view::npos) {
                    std::size_t line = 1;
                    for (std::size_t k = 0; k < i; ++k) line += in[k] == '\n';
                    read_.error = "The comment opened on line " + std::to_string(line) +
                                  " never ends: the stylesheet is cut short or damaged.";
                    return false;
                }
                out += ' ';
                i = end + 2;
            } else {
                out += c;
                ++i;
            }
        }
        return true;
    }

    // The blocks of the sheet: a stack of what each open block is named by.
    bool Walk(std::string_view s) {
        std::vector<std::string> selectors;  // the style rule each open block belongs to
        selectors.emplace_back();
        std::size_t start = 0;
        int parens = 0;
        for (std::size_t i = 0; i < s.size();) {
            const char c = s[i];
            if (c == '"' || c == '\'') {
                i = SkipString(s, i);
                continue;
            }
            if (c == '(') ++parens;
            if (c == ')' && parens > 0) --parens;
            if (c == ';' && parens == 0) {
                Statement(s.substr(start, i - start), selectors.back());
                start = i + 1;
            } else if (c == '{') {
                if (selectors.size() > static_cast<std::size_t>(kPaletteMaxDepth)) {
                    read_.error = "The stylesheet's blocks are nested too deep to be read.";
                    return false;
                }
                const std::string prelude = Collapsed(s.substr(start, i - start));
                selectors.push_back(Nested(selectors.back(), prelude));
                start = i + 1;
                parens = 0;
            } else if (c == '}') {
                Statement(s.substr(start, i - start), selectors.back());
                if (selectors.size() > 1) selectors.pop_back();
                start = i + 1;
                parens = 0;
            }
            ++i;
        }
        Statement(s.substr(start), selectors.back());
        return true;
    }

    // The name of the rules in a block opened by `prelude` inside one named `outer`,
    // at most kMaxSelectorBytes long (each level can repeat the outer name).
    static std::string Nested(const std::string& outer, const std::string& prelude) {
        std::string name = NestedWhole(outer, prelude.substr(0, kMaxSelectorBytes));
        if (name.size() > kMaxSelectorBytes) name.resize(kMaxSelectorBytes);
        return name;
    }

    static std::string NestedWhole(const std::string& outer, const std::string& prelude) {
        // Conditional groups (@media, @supports, @layer, ...) keep the outer name;
        // other at-rules (@font-face, @page) name their own declarations.
        constexpr std::string_view kGroups[] = {"@media",     "@supports", "@layer",
                                                "@container", "@document", "@scope"};
        for (const std::string_view g : kGroups)
            if (Lowered(prelude.substr(0, g.size())) == g) return outer;
        if (outer.empty() || prelude.empty() || prelude[0] == '@') return prelude;
        // A nested style rule: "&" stands for the outer selector.
        if (prelude.find('&') == std::string::npos) return outer + " " + prelude;
        std::string name;
        for (const char c : prelude) {
            if (name.size() > kMaxSelectorBytes) break;
            if (c == '&')
                name += outer;
            else
                name += c;
        }
        return name;
    }

    void Statement(std::string_view text, const std::string& selector) {
        text = Trim(text);
        if (text.empty() || text[0] == '@') return;  // @import, @charset, ...
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view property = Trim(text.substr(0, colon));
        std::string_view value = Trim(text.substr(colon + 1));
        if (property.empty()) return;
        if (const std::size_t bang = value.rfind('!');
            bang != std::string_view::npos && Lowered(Trim(value.substr(bang + 1))) == "important")
            value = Trim(value.substr(0, bang));
        if (property.substr(0, 2) == "--") {
            const ColorValue color = ColorFromText(value);
            if (color != kNoColor) Keep(custom_, std::string(property.substr(2)), color);
            return;
        }
        const std::string lowered = Lowered(property);
        const std::string name = selector.empty() ? lowered : selector + " " + lowered;
        Values(value, name, TakesNamedColors(lowered));
    }

    // Every colour in a property's value, in order.
    void Values(std::string_view v, const std::string& name, bool namedColors) {
        for (std::size_t i = 0; i < v.size();) {
            const char c = v[i];
            if (c == '"' || c == '\'') {
                i = SkipString(v, i);
            } else if (c == '#') {
                std::size_t end = i + 1;
                while (end < v.size() && IsNameChar(v[end])) ++end;
                const std::string_view token = v.substr(i, end - i);
                bool hex = true;
                for (const char h : token.substr(1)) hex = hex && IsHexDigit(h);
                const std::size_t digits = token.size() - 1;
                if (hex && (digits == 3 || digits == 4 || digits == 6 || digits == 8))
                    Found(name, ColorFromText(token));
                i = end;
            } else if (IsNameChar(c) && !(c >= '0' && c <= '9')) {
                std::size_t end = i;
                while (end < v.size() && IsNameChar(v[end])) ++end;
                const std::string word = Lowered(v.substr(i, end - i));
                if (end < v.size() && v[end] == '(') {
                    if (IsColorFunction(word)) {
                        // Function names are case-insensitive: RGBA( reads as rgba(.
                        const std::size_t close = SkipToClose(v, end + 1);
                        Found(name, ColorFromText(word + std::string(v.substr(end, close - end))));
                        i = close;
                    } else if (word == "url") {
                        i = SkipToClose(v, end + 1);
                    } else {
                        i = end + 1;  // gradients, var() fallbacks: their colours count
                    }
                    continue;
                }
                // Colour names are letters only, 3 to 20 of them.
                if (namedColors && word.size() >= 3 && word.size() <= 20 &&
                    word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
                    !IsKeywordNotColor(word))
                    Found(name, ColorFromText(word));
                i = end;
            } else if (c >= '0' && c <= '9') {
                while (i < v.size() && (IsNameChar(v[i]) || v[i] == '.')) ++i;  // 12px, 1e3
            } else {
                ++i;
            }
        }
    }

    void Found(const std::string& name, ColorValue color) {
        if (color != kNoColor) Keep(others_, name, color);
    }

    void Keep(std::vector<PaletteEntry>& list, std::string name, ColorValue color) {
        std::string cleaned = CleanPaletteName(name);
        if (!seen_.insert({cleaned, color}).second) return;
        if (custom_.size() + others_.size() >= kPaletteMaxEntries) {
            ++extra_;
            return;
        }
        list.push_back(PaletteEntry{std::move(cleaned), color});
    }

    PaletteRead& read_;
    std::vector<PaletteEntry> custom_;
    std::vector<PaletteEntry> others_;
    std::set<std::pair<std::string, ColorValue>> seen_;
    std::size_t extra_ = 0;
};

// A custom-property identifier for a name: letters, digits, "-" and "_" kept (and
// characters beyond ASCII), everything else a "-", runs of "-" made one.
std::string Identifier(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const char k = IsNameChar(c) ? c : '-';
        if (k == '-' && !out.empty() && out.back() == '-') continue;
        out += k;
    }
    while (!out.empty() && out.front() == '-') out.erase(0, 1);
    while (!out.empty() && out.back() == '-') out.pop_back();
    if (out.empty()) out = "color";
    return out;
}

}  // namespace

PaletteRead ReadCss(std::string_view content) {
    PaletteRead read;
    CssReader reader(read);
    if (!reader.Read(content)) return read;
    reader.Finish();
    return read;
}

std::string WriteCss(const Palette& palette) {
    std::string out = ":root {\n";
    std::set<std::string> used;
    for (const PaletteEntry& e : palette) {
        const std::string base = Identifier(CleanPaletteName(e.name));
        std::string id = base;
        for (int n = 2; !used.insert(id).second; ++n) id = base + "-" + std::to_string(n);
        out += "    --" + id + ": " + HexLower(e.color) + ";\n";
    }
    out += "}\n";
    return out;
}

}  // namespace quelda::palette_detail
