// The reader of colour codes: every CSS Color 4 form that names an sRGB-displayable
// colour, and Quelda's own "(r,g,b)" and bare "RRGGBB". Hand-written and bounded: the
// text is looked at once, at most kMostBytes of it, with no allocation but the
// message of a failure.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

#include "colour/css_color.h"
#include "colour/css_spaces.h"

namespace quelda {

namespace {

// Compared with the text as it arrives, before blanks are trimmed, so blanks count towards it.
constexpr std::size_t kMostBytes = 4096;
constexpr std::size_t kShownBytes = 40;     // of a text named in a message
// A longer number is refused as unreadable, before it is converted. The bound also lets
// NumberValue assume that plain digits cannot leave the range of a double: 64 digits stay below
// 1e64.
constexpr std::size_t kLongestNumber = 64;  // characters of one number
// The longest valid shape is the comma form with an alpha, "a, b, c, d", which makes 7 tokens;
// color() with its space name, a slash and an alpha makes 6. An eighth token still fits the array
// and is then turned down by Shape.
constexpr int kMostTokens = 8;              // three values, a slash and an alpha, or commas
// Applied to the number as written, before a unit or percentage is worked in: 1e6turn still
// becomes 3.6e8 degrees. It keeps infinities out of the colour arithmetic.
constexpr double kLargest = 1e6;            // numbers beyond are taken as this, keeping sign
constexpr double kPi = 3.14159265358979323846;

// The vertical tab and the non-breaking space are not blanks here, so Trim leaves them in place
// and Tokenize does not skip them.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes from 0x80 up count as name characters, so a word in UTF-8 stays in one piece and a message
// can quote it whole. The digits and '-' count too, which is why Tokenize has to try a number
// before a word.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The value 0..15 of the digit, or -1 for any other character; Hex relies on the negative value to
// spot bad input.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Ignores case for ASCII letters alone and does not depend on the locale. Just `a` is folded, so
// `lowerB` must already be in lower case or it can never match.
bool SameWord(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerB[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A text as a message shows it: cut at a character's start with an ellipsis when
// long, control characters shown as '?'.
std::string Cut(std::string_view text) {
    bool cut = false;
    if (text.size() > kShownBytes) {
        // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte
        // (10xxxxxx), the cut would split a character, so it moves back: with a three-byte
        // character at bytes 39 to 41, end goes from 40 to 39 and the whole character is left out.
        // The index is valid because the text is longer than kShownBytes.
        std::size_t end = kShownBytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    // The 3 extra bytes are for the ellipsis in UTF-8.
    out.reserve(text.size() + 3);
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
    // fall below 0x20 and turn into '?'.
    for (const char c : text) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (cut) out += "\xE2\x80\xA6";  // an ellipsis
    return out;
}

// The same in quotation marks.
std::string Shown(std::string_view text) {
    return '"' + Cut(text) + '"';
}

// Builds the sentence `"text" is not a colour code: reason.`; the full stop is added here, so a
// reason comes without one. An empty reason drops the colon, and an empty text gives a fixed
// sentence whatever the reason. `ok` and `color` keep their defaults, false and kNoColor.
ParsedColor Failure(std::string_view text, std::string_view reason) {
    ParsedColor parsed;
    if (text.empty()) {
        parsed.error = "No colour code given.";
        return parsed;
    }
    parsed.error = Shown(text);
    parsed.error += " is not a colour code";
    if (!reason.empty()) {
        parsed.error += ": ";
        parsed.error += reason;
    }
    parsed.error += '.';
    return parsed;
}

ParsedColor Success(ColorValue color, bool alphaIgnored = false, bool gamutMapped = false) {
    ParsedColor parsed;
    parsed.ok = true;
    parsed.color = color;
    parsed.alphaIgnored = alphaIgnored;
    parsed.gamutMapped = gamutMapped;
    return parsed;
}

// ---------------------------------------------------------------------------
// Tokens of a function's arguments

enum class Kind { Number, Percent, Angle, None, Comma, Slash, Word };

// `text` is a view into the string being parsed, so a token must not outlive that string.
struct Token {
    Kind kind = Kind::Number;
    double value = 0;  // Number, Percent (as written), Angle (in degrees)
    std::string_view text;
};

// Returned by value with the tokens inside. Arguments points into `items`, so the Tokens object
// has to stay alive and in place while its Arguments are in use.
struct Tokens {
    Token items[kMostTokens];
    int count = 0;
    // An empty view means success: each failure stores at least one character here, so callers
    // test bad.empty(). Tokens before the failure remain in `items`, but callers turn to the error
    // first.
    std::string_view bad;  // what could not be read, when the tokenizer failed
    bool tooMany = false;
};

// A CSS number at the start of s: [+-]? (digits [. digits] | . digits) [e [+-] digits].
// Its length, or 0.
std::size_t NumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t intStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    bool digits = i > intStart;
    // A dot belongs to the number only if a digit follows. "1." therefore ends after the 1, and
    // the lone dot is then refused by Tokenize, while "1.5.5" splits into 1.5 and .5, as in CSS.
    if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        digits = true;
    }
    if (!digits) return 0;
    // The exponent is looked at ahead with j and taken only when it has a digit. In "2em" the
    // number stays "2" and "em" is left to be judged as a unit.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The value of a number NumberLength accepted; correctly rounded, so that a writer's
// mantissa / 10^decimals is the very double read back.
double NumberValue(std::string_view s) {
    bool negative = false;
    // std::from_chars takes no leading '+', so the sign is removed here and put back on the
    // result.
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    // from_chars leaves `value` untouched when out of range, so the two cases are told apart by
    // the exponent's sign: 1e-999 becomes 0 and 1e999 becomes kLargest.
    if (ec == std::errc::result_out_of_range) {
        // Only an exponent takes a short number out of range: a negative one to 0.
        const std::size_t e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        value = tiny ? 0 : kLargest;
    }
    value = std::min(value, kLargest);
    return negative ? -value : value;
}

// Splits the arguments without judging their order, which is Shape's work. It stops at the first
// piece it cannot read (`bad`) or at a ninth token (`tooMany`); blanks separate tokens and leave
// no trace. "50% / .5" gives Percent 50, Slash, Number 0.5.
Tokens Tokenize(std::string_view args) {
    Tokens tokens;
    std::size_t i = 0;
    while (i < args.size()) {
        const char c = args[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        // Tested after the blanks are skipped, so trailing blanks behind the eighth token do not
        // count as one more.
        if (tokens.count == kMostTokens) {
            tokens.tooMany = true;
            return tokens;
        }
        // The slot is filled in place but counts only once `count` is raised at the end of the
        // loop; the early returns leave it out.
        Token& t = tokens.items[tokens.count];
        const std::size_t start = i;
        if (c == ',' || c == '/') {
            t.kind = c == ',' ? Kind::Comma : Kind::Slash;
            ++i;
        } else if (const std::size_t n = NumberLength(args.substr(i)); n > 0) {
            const std::string_view number = args.substr(i, n);
            i += n;
            std::size_t unitEnd = i;
            if (unitEnd < args.size() && args[unitEnd] == '%') {
                ++unitEnd;
            } else {
                while (unitEnd < args.size() && IsNameChar(args[unitEnd])) ++unitEnd;
            }
            // A unit must touch its number. Because '-' is a name character, "10-20" reads as 10
            // with the unit "-20" and is refused, whereas "10+20" gives the two numbers 10 and 20.
            const std::string_view unit = args.substr(i, unitEnd - i);
            i = unitEnd;
            if (number.size() > kLongestNumber) {
                tokens.bad = args.substr(start, i - start);
                return tokens;
            }
            const double value = NumberValue(number);
            t.value = value;
            if (unit.empty()) {
                t.kind = Kind::Number;
            } else if (unit == "%") {
                t.kind = Kind::Percent;
            } else {
                // Any unit other than % has to be an angle, and the value is turned into degrees:
                // 200grad gives 180 and 0.5turn gives 180. Units of length such as px end up in
                // `bad`.
                t.kind = Kind::Angle;
                if (SameWord(unit, "deg")) {
                    t.value = value;
                } else if (SameWord(unit, "grad")) {
                    t.value = value * 0.9;
                } else if (SameWord(unit, "rad")) {
                    t.value = value * 180 / kPi;
                } else if (SameWord(unit, "turn")) {
                    t.value = value * 360;
                } else {
                    tokens.bad = args.substr(start, i - start);
                    return tokens;
                }
            }
        } else if (IsNameChar(c) && !IsDigit(c)) {
            while (i < args.size() && IsNameChar(args[i])) ++i;
            // Any word but "none" passes as Kind::Word, since color() needs one for its space
            // name. Elsewhere it is refused later, by the check in ParseCssColor or by Amount and
            // Hue.
            t.kind = SameWord(args.substr(start, i - start), "none") ? Kind::None : Kind::Word;
        } else {
            // One character that starts nothing, shown with what follows it up to a blank.
            ++i;
            while (i < args.size() && !IsBlank(args[i]) && args[i] != ',' && args[i] != '/') ++i;
            tokens.bad = args.substr(start, i - start);
            return tokens;
        }
        t.text = args.substr(start, i - start);
        ++tokens.count;
    }
    return tokens;
}

// ---------------------------------------------------------------------------
// Arguments: three values, optionally an alpha

struct Arguments {
    // Null until Shape has returned true; the functions that read a value rely on that.
    const Token* values[3] = {};
    const Token* alpha = nullptr;  // nullptr when none was given
    bool legacy = false;           // the comma form
};

// The space form "a b c [/ alpha]" or, where allowed, the comma form "a, b, c[, alpha]".
// False when the tokens have neither shape. `leading` tokens before the values (the
// colour space of color()) are skipped.
bool Shape(const Tokens& tokens, bool commasAllowed, int leading, Arguments& out) {
    const Token* t = tokens.items + leading;
    const int n = tokens.count - leading;
    bool anyComma = false;
    // A single comma anywhere commits the text to the comma form, so "1, 2 3" is refused rather
    // than read as a mixture.
    for (int i = 0; i < n; ++i) anyComma = anyComma || t[i].kind == Kind::Comma;
    auto isValue = [](const Token& token) {
        return token.kind != Kind::Comma && token.kind != Kind::Slash;
    };
    if (anyComma) {
        // Three values with two commas make 5 tokens, and an alpha with its comma makes 7. In
        // both, values stand at even places and commas at odd ones, so "1, 2, 3 / 0.5" has 7
        // tokens but fails on the slash at place 5.
        if (!commasAllowed || (n != 5 && n != 7)) return false;
        for (int i = 0; i < n; ++i) {
            const bool wantValue = i % 2 == 0;
            if (wantValue ? !isValue(t[i]) : t[i].kind != Kind::Comma) return false;
            if (wantValue && t[i].kind == Kind::None) return false;  // none is not legacy
        }
        out.values[0] = &t[0];
        out.values[1] = &t[2];
        out.values[2] = &t[4];
        out.alpha = n == 7 ? &t[6] : nullptr;
        out.legacy = true;
        return true;
    }
    if (n != 3 && n != 5) return false;
    for (int i = 0; i < 3; ++i) {
        if (!isValue(t[i])) return false;
    }
    if (n == 5 && (t[3].kind != Kind::Slash || !isValue(t[4]))) return false;
    out.values[0] = &t[0];
    out.values[1] = &t[1];
    out.values[2] = &t[2];
    out.alpha = n == 5 ? &t[4] : nullptr;
    return true;
}

// A value that is a number or a percentage (100% = `percentScale`), or none (0).
bool Amount(const Token& t, double percentScale, double& out) {
    switch (t.kind) {
        case Kind::Number:
            out = t.value;
            return true;
        case Kind::Percent:
            out = t.value / 100 * percentScale;
            return true;
        case Kind::None:
            out = 0;
            return true;
        default:
            return false;
    }
}

// A hue: a number of degrees, an angle, or none (0).
bool Hue(const Token& t, double& out) {
    if (t.kind == Kind::Number || t.kind == Kind::Angle) {
        out = t.value;
        return true;
    }
    if (t.kind == Kind::None) {
        out = 0;
        return true;
    }
    return false;
}

// The alpha, 0..1; true when absent. `ignored` says whether it was other than 1.
bool Alpha(const Arguments& args, bool& ignored) {
    ignored = false;
    if (args.alpha == nullptr) return true;
    double a = 0;
    if (!Amount(*args.alpha, 1, a) || args.alpha->kind == Kind::Word) return false;
    // Clamped first, so 1.5 or 150% counts as fully opaque and gives no note, while `none` counts
    // as 0 and does.
    ignored = std::clamp(a, 0.0, 1.0) != 1;
    return true;
}

// An 8-bit channel from a value on the 0..255 scale: clamped, rounded half up.
int ByteFromScaled(double v) {
    // Written as !(v > 0) so that a NaN also gives 0 and does not reach the cast to int, where it
    // would be undefined.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    const double f = std::floor(v);
    // The fraction is compared with 0.5 instead of flooring v + 0.5: for the double just below 0.5
    // that sum rounds up to 1 and would give the wrong byte. 127.5 gives 128.
    return static_cast<int>(f) + (v - f >= 0.5 ? 1 : 0);
}

// Channels are clamped one by one, without gamut mapping, so rgb(300 0 0) is plain 255,0,0 and
// gamutMapped stays false. The space form may mix numbers and percentages.
ParsedColor Rgb(std::string_view text, const Arguments& a) {
    static constexpr char kUsage[] =
        "rgb() takes three numbers (0 to 255) or percentages, and an alpha after \"/\"";
    int channels[3];
    Kind first = a.values[0]->kind;
    for (int i = 0; i < 3; ++i) {
        const Token& t = *a.values[i];
        double v = 0;
        if (!Amount(t, 255, v)) return Failure(text, kUsage);
        // The comma form takes all numbers or all percentages.
        if (a.legacy && t.kind != first) return Failure(text, kUsage);
        channels[i] = ByteFromScaled(v);
    }
    bool ignored = false;
    if (!Alpha(a, ignored)) return Failure(text, kUsage);
    return Success(PackRgb(channels[0], channels[1], channels[2]), ignored);
}

// A plain number for the second or third value means the same as a percentage: 50 and 50% both
// give 50.
ParsedColor HslOrHwb(std::string_view text, const Arguments& a, bool hwb) {
    const char* usage = hwb ? "hwb() takes a hue, a whiteness and a blackness"
                            : "hsl() takes a hue, a saturation and a lightness";
    double hue = 0, second = 0, third = 0;
    if (!Hue(*a.values[0], hue)) return Failure(text, usage);
    if (!Amount(*a.values[1], 100, second) || !Amount(*a.values[2], 100, third))
        return Failure(text, usage);
    // Here the form can be named as hsl() outright: ParseCssColor lets Shape accept commas for rgb
    // and hsl alone, so hwb() never arrives as legacy.
    if (a.legacy && (a.values[1]->kind != Kind::Percent || a.values[2]->kind != Kind::Percent)) {
        return Failure(text, "hsl() with commas takes percentages for saturation and lightness");
    }
    bool ignored = false;
    if (!Alpha(a, ignored)) return Failure(text, usage);
    bool mapped = false;
    const ColorValue color = hwb ? css::ColorFromHwb(hue, second, third, &mapped)
                                 : css::ColorFromHsl(hue, second, third, &mapped);
    return Success(color, ignored, mapped);
}

// lab(), lch(), oklab(), oklch(): a lightness, then two axes or a chroma and a hue.
ParsedColor LabFamily(std::string_view text, const Arguments& a, bool ok, bool polar) {
    const char* usage = polar ? (ok ? "oklch() takes a lightness, a chroma and a hue"
                                    : "lch() takes a lightness, a chroma and a hue")
                              : (ok ? "oklab() takes a lightness and the axes a and b"
                                    : "lab() takes a lightness and the axes a and b");
    const double lightScale = ok ? 1 : 100;
    // What 100% stands for on the a and b axes or the chroma: 0.4 in oklab() and oklch(), 150 in
    // lch(), 125 in lab(). So lch(50% 50% 30) has lightness 50 and chroma 75.
    const double axisScale = ok ? 0.4 : (polar ? 150 : 125);
    double l = 0, x = 0, y = 0;
    if (!Amount(*a.values[0], lightScale, l) || !Amount(*a.values[1], axisScale, x))
        return Failure(text, usage);
    if (!(polar ? Hue(*a.values[2], y) : Amount(*a.values[2], axisScale, y)))
        return Failure(text, usage);
    bool ignored = false;
    if (!Alpha(a, ignored)) return Failure(text, usage);
    // Clamping the lightness does not count as gamut mapping; `mapped` is set by the conversion
    // below from the clamped colour.
    l = std::clamp(l, 0.0, lightScale);
    bool mapped = false;
    ColorValue color;
    if (ok && polar) {
        color = css::ColorFromOklch(l, x, y, &mapped);
    } else {
        ColorTriple lab{l, x, y};
        // A negative chroma would point to the opposite hue once turned into axes, so it is taken
        // as 0: lch(50 -20 30) is a grey.
        if (polar) lab = css::LchToLab({l, std::max(x, 0.0), y});
        color = SrgbToColorValue(ok ? OklabToSrgb(lab) : LabD50ToSrgb(lab), &mapped);
    }
    return Success(color, ignored, mapped);
}

// Called before ParseCssColor shapes the arguments, because the first token is the space name and
// not a value. An unknown space is reported only after the values have proved readable. Channels
// are not clamped: color(srgb 1.2 0 0) goes on to the gamut mapping in SrgbToColorValue.
ParsedColor ColorFunction(std::string_view text, const Tokens& tokens) {
    static constexpr char kUsage[] =
        "color() takes a colour space and three values, and an alpha after \"/\"";
    if (tokens.count == 0 || tokens.items[0].kind != Kind::Word) return Failure(text, kUsage);
    const std::string_view space = tokens.items[0].text;
    Arguments a;
    if (!Shape(tokens, false, 1, a)) return Failure(text, kUsage);
    ColorTriple v;
    double* channels[3] = {&v.c0, &v.c1, &v.c2};
    for (int i = 0; i < 3; ++i) {
        // A scale of 1 applies in all the spaces, the XYZ ones included: 50% is 0.5.
        if (!Amount(*a.values[i], 1, *channels[i])) return Failure(text, kUsage);
    }
    bool ignored = false;
    if (!Alpha(a, ignored)) return Failure(text, kUsage);
    ColorTriple srgb;
    if (SameWord(space, "srgb")) {
        srgb = v;
    } else if (SameWord(space, "srgb-linear")) {
        srgb = css::LinearToSrgb(v);
    } else {
        // The remaining spaces meet in XYZ with the D65 white and share the last step to sRGB.
        // prophoto-rgb and xyz-d50 are based on D50 and need the white adapted first; without that
        // their greys would come out tinted.
        ColorTriple xyz;
        if (SameWord(space, "display-p3")) {
            xyz = css::DisplayP3ToXyz(v);
        } else if (SameWord(space, "a98-rgb")) {
            xyz = css::A98RgbToXyz(v);
        } else if (SameWord(space, "prophoto-rgb")) {
            xyz = css::XyzD50ToD65(css::ProphotoRgbToXyzD50(v));
        } else if (SameWord(space, "rec2020")) {
            xyz = css::Rec2020ToXyz(v);
        } else if (SameWord(space, "xyz") || SameWord(space, "xyz-d65")) {
            xyz = v;
        } else if (SameWord(space, "xyz-d50")) {
            xyz = css::XyzD50ToD65(v);
        } else {
            std::string reason = "color() knows no colour space ";
            reason += Shown(space);
            return Failure(text, reason);
        }
        srgb = css::LinearToSrgb(css::XyzToLinearSrgb(xyz));
    }
    bool mapped = false;
    const ColorValue color = SrgbToColorValue(srgb, &mapped);
    return Success(color, ignored, mapped);
}

// Quelda's own decimal form "(r,g,b)".
ParsedColor DecimalTriple(std::string_view text, std::string_view inside) {
    static constexpr char kUsage[] = "(r,g,b) takes three whole numbers from 0 to 255";
    const Tokens tokens = Tokenize(inside);
    Arguments a;
    if (!tokens.bad.empty() || tokens.tooMany || !Shape(tokens, true, 0, a) || a.alpha != nullptr) {
        return Failure(text, kUsage);
    }
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const Token& t = *a.values[i];
        if (t.kind != Kind::Number || t.value < 0 || t.value > 255 ||
            t.value != std::floor(t.value)) {
            return Failure(text, kUsage);
        }
        channels[i] = static_cast<int>(t.value);
    }
    return Success(PackRgb(channels[0], channels[1], channels[2]));
}

// `digits` excludes the "#", `text` is the whole code for the message. `bare` means that there was
// no "#": then just 6 digits will do, and a failure gets no reason, since the text may as well be
// a misspelt name.
ParsedColor Hex(std::string_view text, std::string_view digits, bool bare) {
    int d[8];
    for (std::size_t i = 0; i < digits.size() && i < 8; ++i) d[i] = HexDigit(digits[i]);
    // The size is tested first because `d` holds 8 entries; with more digits, d + digits.size()
    // would point past its end. For an empty `digits` all_of is true, and the length test below
    // refuses it.
    const bool allHex =
        digits.size() <= 8 && std::all_of(d, d + digits.size(), [](int x) { return x >= 0; });
    if (!allHex ||
        (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)) {
        return Failure(text, bare ? "" : "a hex code has 3, 4, 6 or 8 hex digits after \"#\"");
    }
    if (bare && digits.size() != 6) return Failure(text, "");
    if (digits.size() <= 4) {
        const bool ignored = digits.size() == 4 && d[3] != 15;
        // A short digit stands for itself doubled, and x * 16 + x is x * 17: #fa0 gives 255, 170,
        // 0.
        return Success(PackRgb(d[0] * 17, d[1] * 17, d[2] * 17), ignored);
    }
    // The alpha is full only as ff; #e14b2680 reads as 225, 75, 38 with the alpha noted as
    // ignored.
    const bool ignored = digits.size() == 8 && (d[6] != 15 || d[7] != 15);
    return Success(PackRgb(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]), ignored);
}

}  // namespace

std::string ShownCode(std::string_view text) {
    return Shown(text);
}

// Decides by the first character: "#" leads to Hex and "(" to DecimalTriple. Otherwise the leading
// name characters are taken: if they are the whole text it is a named colour or bare hex, and if
// "(" follows directly it is a function. A function's arguments run through Tokenize and Shape to
// the reader for its family, which packs the result through Success. Every refusal goes through
// Failure, so the message quotes the trimmed text.
ParsedColor ParseCssColor(std::string_view text) {
    if (text.size() > kMostBytes) {
        // One byte more than is shown, so that Cut sees an overlong text and adds the ellipsis.
        return Failure(text.substr(0, kShownBytes + 1), "it is longer than 4096 bytes");
    }
    text = Trim(text);
    if (text.empty()) return Failure(text, "");
    if (text.front() == '#') return Hex(text, text.substr(1), false);
    if (text.front() == '(') {
        if (text.back() != ')') return Failure(text, "the closing \")\" is missing");
        return DecimalTriple(text, text.substr(1, text.size() - 2));
    }
    std::size_t nameEnd = 0;
    while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
    const std::string_view name = text.substr(0, nameEnd);
    if (nameEnd == text.size()) {
        // Names are tried before bare hex, so a text that is not a name still has the chance to be
        // six hex digits.
        if (const auto named = css::NamedColor(name)) return Success(*named);
        if (SameWord(name, "transparent"))
            return Failure(text, "it is no colour but none at all (fully see-through)");
        return Hex(text, text, true);
    }
    // text[nameEnd] exists, as the case where the name fills the text has returned above. A blank
    // before the parenthesis, as in "rgb (1 2 3)", is refused here.
    if (name.empty() || text[nameEnd] != '(') return Failure(text, "");
    // The first ")" must also be the last character. Nested parentheses, such as calc() inside
    // rgb(), therefore end in the message about more text after it.
    const std::size_t close = text.find(')', nameEnd);
    if (close == std::string_view::npos) return Failure(text, "the closing \")\" is missing");
    if (close + 1 != text.size()) return Failure(text, "there is more after the closing \")\"");
    const Tokens tokens = Tokenize(text.substr(nameEnd + 1, close - nameEnd - 1));
    // Argument errors come before the check of the function's name, so an unknown function with an
    // unreadable value is reported for the value.
    if (!tokens.bad.empty()) {
        std::string reason = Shown(tokens.bad);
        reason += " is no number, percentage or angle";
        return Failure(text, reason);
    }
    if (tokens.tooMany) return Failure(text, "it has too many values");

    if (SameWord(name, "color")) return ColorFunction(text, tokens);
    const bool rgb = SameWord(name, "rgb") || SameWord(name, "rgba");
    const bool hsl = SameWord(name, "hsl") || SameWord(name, "hsla");
    const bool hwb = SameWord(name, "hwb");
    const bool lab = SameWord(name, "lab"), lch = SameWord(name, "lch");
    const bool oklab = SameWord(name, "oklab"), oklch = SameWord(name, "oklch");
    if (!(rgb || hsl || hwb || lab || lch || oklab || oklch)) {
        std::string reason = Cut(name);
        reason += "() is no CSS colour function";
        return Failure(text, reason);
    }
    Arguments a;
    if (!Shape(tokens, rgb || hsl, 0, a)) {
        std::string reason = Cut(name);
        reason += "() takes three values, and an alpha after \"/\"";
        return Failure(text, reason);
    }
    // Names the offending word, as in rgb(red 0 0), where the readers below would give just their
    // usage text. A word as the alpha is not looked at here; Alpha refuses it.
    for (const Token* v : a.values) {
        if (v->kind == Kind::Word) {
            std::string reason = Shown(v->text);
            reason += " is no number, percentage or angle";
            return Failure(text, reason);
        }
    }
    if (rgb) return Rgb(text, a);
    if (hsl || hwb) return HslOrHwb(text, a, hwb);
    return LabFamily(text, a, oklab || oklch, lch || oklch);
}

}  // namespace quelda
