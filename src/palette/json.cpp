// JSON palettes: an array of {"name": ..., "hex": ...} objects, and design-token files
// whose tokens hold a colour in "$value" or "value" (named by their path, "a.b.c";
// a "{a.b}" alias takes the colour of a token read before it). Read in one pass
// without building a tree, so memory stays with the colours found.

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "palette/palette_detail.h"

namespace quelda::palette_detail {

namespace {

// Strings kept for names, keys and colour codes; longer ones are cut (a name keeps
// fewer bytes still, a colour code longer than this is no colour).
constexpr std::size_t kMaxKeptString = 4096;
// Paths longer than this name their tokens by their first bytes.
constexpr std::size_t kMaxPathBytes = 1024;
// The paths kept for aliases, in all.
constexpr std::size_t kMaxTokenBytes = std::size_t{4} << 20;

// What a parsed value leaves behind for the object that holds it. Numbers, literals and arrays
// stay Other, and ParseObject then ignores them.
struct Value {
    enum class Kind { Other, String, Object };
    Kind kind = Kind::Other;
    std::string text;             // a string's text (cut to kMaxKeptString)
    ColorValue color = kNoColor;  // an object used as a token value: its "hex"
};

// Recursive descent over s_ with one shared cursor, at_: each Parse method starts at its value's
// first character and, on success, leaves at_ just past its last. A false return means error_ is
// set and must be passed straight up. Colours go to the collector when their object closes, so
// those of nested objects come before that of the object around them. One reader serves one Read,
// since at_ and error_ are not reset.
class JsonReader {
  public:
    JsonReader(std::string_view s, Collector& collect) : s_(s), collect_(collect) {}

    // The top value has an empty path, so its members' paths start with their own key. Blanks may
    // follow it, but nothing else may.
    bool Read(std::string& error) {
        Value top;
        if (!ParseValue(top, std::string(), 0, false)) {
            error = error_;
            return false;
        }
        Blanks();
        if (at_ != s_.size()) {
            error = Damaged("text after the end of the JSON value");
            return false;
        }
        return true;
    }

  private:
    std::string Damaged(const char* what) const {
        return "The JSON file is damaged at byte " + std::to_string(at_ + 1) + ": " + what + ".";
    }
    // Keeps the first message only and returns false, so that callers can write `return
    // Fail(...)`. The position comes from at_ at the time of the call, counted from 1.
    bool Fail(const char* what) {
        if (error_.empty()) error_ = Damaged(what);
        return false;
    }
    void Blanks() {
        while (at_ < s_.size() &&
               (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
            ++at_;
    }

    // `depth` is the number of objects and arrays already open, and `tokenValue` is true only for
    // the value of a "$value" or "value" member. That flag reaches ParseObject alone: strings are
    // judged by the caller, and arrays drop it.
    bool ParseValue(Value& out, const std::string& path, int depth, bool tokenValue) {
        Blanks();
        if (at_ >= s_.size()) return Fail("the file ends inside a value");
        const char c = s_[at_];
        if (c == '{' || c == '[') {
            // This check bounds the recursion, and with it the stack: kPaletteMaxDepth containers
            // may be open at once, and one more ends the read.
            if (depth >= kPaletteMaxDepth) {
                error_ = "The JSON file is nested too deep to be read (over " +
                         std::to_string(kPaletteMaxDepth) + " levels).";
                return false;
            }
            return c == '{' ? ParseObject(out, path, depth + 1, tokenValue)
                            : ParseArray(path, depth + 1);
        }
        if (c == '"') {
            out.kind = Value::Kind::String;
            return ParseString(out.text);
        }
        // Numbers and the literals: checked for their characters only.
        const std::size_t start = at_;
        while (at_ < s_.size() && ((s_[at_] >= '0' && s_[at_] <= '9') || s_[at_] == '-' ||
                                   s_[at_] == '+' || s_[at_] == '.' || s_[at_] == 'e' ||
                                   s_[at_] == 'E' || (s_[at_] >= 'a' && s_[at_] <= 'z')))
            ++at_;
        const std::string_view word = s_.substr(start, at_ - start);
        // Reached for any character that starts no value, such as the "]" after a trailing comma
        // in "[1,]", which is therefore refused.
        if (word.empty()) return Fail("no value where one belongs");
        const char first = word[0];
        if (first >= 'a' && first <= 'z' && word != "true" && word != "false" && word != "null")
            return Fail("an unknown word");
        return true;
    }

    // Elements get the array's own path, without an index, so unnamed colours in one array share a
    // name. In a top-level array that path is empty, which leaves such entries nameless.
    bool ParseArray(const std::string& path, int depth) {
        ++at_;  // [
        Blanks();
        if (at_ < s_.size() && s_[at_] == ']') {
            ++at_;
            return true;
        }
        while (true) {
            Value element;
            if (!ParseValue(element, path, depth, false)) return false;
            Blanks();
            if (at_ >= s_.size()) return Fail("the file ends inside an array");
            if (s_[at_] == ']') {
                ++at_;
                return true;
            }
            if (s_[at_] != ',') return Fail("a \",\" or \"]\" was expected");
            ++at_;
        }
    }

    // Reads all members first and picks the colour at the closing brace, because members may come
    // in any order and a later one can outrank an earlier one. An object without a colour is no
    // error: it may just be a group whose members were handled on the way.
    bool ParseObject(Value& out, const std::string& path, int depth, bool tokenValue) {
        ++at_;  // {
        out.kind = Value::Kind::Object;
        std::string name;
        bool named = false;
        // The index is the order of preference used below. A repeated key overwrites its slot, and
        // "$value" and "value" share one, so the later string wins.
        std::string code[3];  // "$value"/"value", "hex", "color"/"colour"
        ColorValue valueColor = kNoColor;
        Blanks();
        if (at_ < s_.size() && s_[at_] == '}') {
            ++at_;
            return true;
        }
        while (true) {
            Blanks();
            std::string key;
            if (at_ >= s_.size() || s_[at_] != '"') return Fail("a member name was expected");
            if (!ParseString(key)) return false;
            Blanks();
            if (at_ >= s_.size() || s_[at_] != ':') return Fail("a \":\" was expected");
            ++at_;
            const bool isValue = key == "$value" || key == "value";
            // Key "b" inside path "a" gives "a.b". The path is built for each member, strings
            // included, but only objects with a colour make use of it.
            std::string childPath = path.empty() ? key : path + "." + key;
            if (childPath.size() > kMaxPathBytes) childPath.resize(kMaxPathBytes);
            Value v;
            if (!ParseValue(v, childPath, depth, isValue)) return false;
            if (v.kind == Value::Kind::String) {
                if (key == "name") {
                    name = v.text;
                    named = true;
                } else if (isValue) {
                    code[0] = v.text;
                } else if (key == "hex") {
                    code[1] = v.text;
                } else if (key == "color" || key == "colour") {
                    code[2] = v.text;
                }
            } else if (v.kind == Value::Kind::Object && isValue) {
                // The inner object has not added itself to the palette; its colour arrives here
                // and is added once, under this object's name or path.
                valueColor = v.color;
            }
            Blanks();
            if (at_ >= s_.size()) return Fail("the file ends inside an object");
            if (s_[at_] == '}') {
                ++at_;
                break;
            }
            if (s_[at_] != ',') return Fail("a \",\" or \"}\" was expected");
            ++at_;
        }
        ColorValue color = valueColor;
        // Takes the first slot that reads as a colour, and only if no object value gave one. With
        // "value": "16px" and "hex": "#ff0000", slot 0 yields kNoColor and slot 1 gives red.
        for (int k = 0; k < 3 && color == kNoColor; ++k) color = Code(code[k]);
        if (tokenValue) {
            // {"colorSpace": ..., "components": ..., "hex": ...}: the token's colour.
            out.color = color;
            // Returns before the collector is touched, as the enclosing object adds the colour.
            // Adding it here too would list the token twice.
            return true;
        }
        if (color == kNoColor) return true;
        // Kept for aliases while they take little memory: a long path repeated over
        // many tokens could otherwise hold far more than the file itself.
        if (!path.empty() && tokenBytes_ + path.size() <= kMaxTokenBytes &&
            tokens_.emplace(path, color).second)
            tokenBytes_ += path.size();
        // The colour is added even when its path was not kept for aliases. A "name" member wins
        // over the path, even if it is an empty string.
        collect_.Add(named ? name : path, color);
        return true;
    }

    // A colour code, or a "{path}" alias of a token read before.
    ColorValue Code(const std::string& text) {
        // "{a.b}" looks up "a.b", while "{}" is too short to be an alias. An alias to a token that
        // comes later, or that was not kept, finds nothing and counts as no colour, so the caller
        // goes on to its next slot.
        if (text.size() > 2 && text.front() == '{' && text.back() == '}') {
            const auto found = tokens_.find(text.substr(1, text.size() - 2));
            return found == tokens_.end() ? kNoColor : found->second;
        }
        return ColorFromText(text);
    }

    int Hex(char c) const {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Hex4(std::uint32_t& u) {
        // at_ never passes s_.size(), so this unsigned subtraction cannot wrap.
        if (s_.size() - at_ < 4) return Fail("a \\u escape is cut short");
        u = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = Hex(s_[at_ + static_cast<std::size_t>(k)]);
            if (h < 0) return Fail("a \\u escape holds no hexadecimal number");
            // Each digit shifts the earlier ones up by four bits: "0041" runs through 0, 0, 4 and
            // ends at 0x41, the letter A. at_ moves only once all four digits are good, so an
            // error names the start of the number.
            u = u << 4 | static_cast<std::uint32_t>(h);
        }
        at_ += 4;
        return true;
    }

    // A string at s_[at_] == '"', kept up to kMaxKeptString bytes.
    bool ParseString(std::string& out) {
        ++at_;
        out.clear();
        // Cuts what is stored, not what is read: the loop below goes on to the closing quote, so
        // the parser stays in step and still checks the rest of a long string. The cut may fall
        // inside a UTF-8 sequence; CleanPaletteName mends that for names.
        const auto keep = [&out](std::string_view piece) {
            if (out.size() < kMaxKeptString)
                out.append(piece.substr(0, kMaxKeptString - out.size()));
        };
        while (true) {
            if (at_ >= s_.size()) return Fail("a string never ends");
            const char c = s_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character in a string");
            if (c != '\\') {
                // Bytes from 0x80 up are copied unchecked, one at a time; malformed UTF-8 is dealt
                // with when the name is cleaned.
                keep(s_.substr(at_, 1));
                ++at_;
                continue;
            }
            if (++at_ >= s_.size()) return Fail("a string never ends");
            const char e = s_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    keep(std::string_view(&e, 1));
                    break;
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    keep(" ");  // a name keeps no control character
                    break;
                case 'u': {
                    std::uint32_t u = 0;
                    if (!Hex4(u)) return false;
                    if (u >= 0xD800 && u <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (s_.substr(at_, 2) != "\\u") return Fail("half a surrogate pair");
                        at_ += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("half a surrogate pair");
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    } else if (u >= 0xDC00 && u <= 0xDFFF) {
                        return Fail("half a surrogate pair");
                    }
                    std::string utf8;
                    AppendUtf8(utf8, u);
                    keep(utf8);
                    break;
                }
                default:
                    return Fail("an unknown escape in a string");
            }
        }
    }

    std::string_view s_;
    Collector& collect_;
    std::size_t at_ = 0;
    std::string error_;
    // Holds resolved colours, so an alias of an alias costs one lookup. When a path comes twice,
    // emplace keeps the first colour for aliases, though both go into the palette.
    std::map<std::string, ColorValue> tokens_;  // the tokens read so far, by path
    std::size_t tokenBytes_ = 0;                // the paths' bytes in tokens_
};

// Escapes just what JSON demands: quotes, backslashes and bytes below 0x20. Other bytes pass as
// they are, so `s` must already be valid UTF-8, as CleanPaletteName returns it.
void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

PaletteRead ReadJson(std::string_view content) {
    PaletteRead read;
    Collector collect(read);
    JsonReader reader(WithoutBom(content), collect);
    // Entries found before an error are still in `read` here; ReadPalette clears them.
    if (!reader.Read(read.error)) return read;
    read.ok = true;
    return read;
}

std::string WriteJson(const Palette& palette) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out += "  { \"name\": ";
        AppendJsonString(out, CleanPaletteName(palette[i].name));
        out += ", \"hex\": \"" + HexLower(palette[i].color) + "\" }";
        // JSON allows no comma after the last element. An empty palette skips the loop and gives
        // "[", a line break and "]".
        out += i + 1 < palette.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

}  // namespace quelda::palette_detail
