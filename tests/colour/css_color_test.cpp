/*
 * Tests reading CSS colour codes, the conversions beneath them and the writing of codes. Tables
 * cover what ParseCssColor accepts, what it refuses and with which message, and the flags it sets
 * when alpha is dropped or a colour is brought into gamut. The conversions are then checked
 * against sample values and there and back. The last test joins both directions: it writes colours
 * of the 8-bit cube with CssCode, reads them again with ParseCssColor, and edits the written
 * numbers to prove that none could be shorter.
 */
#include "colour/css_color.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "colour/css_spaces.h"

namespace quelda {
namespace {

// The tables are written as 0xRRGGBB; PackRgb puts red into the lowest byte, as ColorValue has it.
constexpr ColorValue Hex(std::uint32_t rrggbb) {
    return PackRgb(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 255),
                   static_cast<int>(rrggbb & 255));
}

// ---------------------------------------------------------------------------
// Codes read

struct ReadRow {
    const char* text;
    std::uint32_t rrggbb;
    // Set when an alpha was given that is not full: "#f008" sets it, "#f00f" does not.
    bool alphaIgnored = false;
    // Set when the colour lay outside sRGB by more than rounding explains and had to be changed to
    // fit.
    bool gamutMapped = false;
};

TEST(ParseCssColorTest, ReadsEveryForm) {
    // Some rows pin less obvious rules. 127.5 rounds up to 0x80. The grad, turn and rad rows are
    // all 120 degrees, as 133.333 * 0.9 is 120. In hwb(0 60% 60%) white and black exceed 100%
    // together, so they are scaled to a grey of 60 / 120, one half. Values of rgb() beyond 0 to
    // 255 are clamped without setting gamutMapped.
    const ReadRow rows[] = {
        // hex, bare hex, Quelda's own decimal triple, names
        {"#E14B26", 0xE14B26},
        {"#e14b26", 0xE14B26},
        {"  #f00\t", 0xFF0000},
        {"#f008", 0xFF0000, true},
        {"#f00f", 0xFF0000},
        {"#11223344", 0x112233, true},
        {"#112233ff", 0x112233},
        {"E14B26", 0xE14B26},
        {"(225,75,38)", 0xE14B26},
        {"( 0 , 255 , 0 )", 0x00FF00},
        {"RebeccaPurple", 0x663399},
        {"rebeccapurple", 0x663399},
        {"LIGHTGOLDENRODYELLOW", 0xFAFAD2},
        {"grey", 0x808080},
        {"darkslategrey", 0x2F4F4F},
        // rgb(): numbers, percentages, both syntaxes, none, alpha, clamping
        {"rgb(225 75 38)", 0xE14B26},
        {"rgb(225, 75, 38)", 0xE14B26},
        {"RGBA(225,75,38,1)", 0xE14B26},
        {"rgba(225 75 38)", 0xE14B26},
        {"rgb(100% 50% 0%)", 0xFF8000},
        {"rgb(100%, 50%, 0%, 50%)", 0xFF8000, true},
        {"rgb(127.5 0 0)", 0x800000},
        {"rgb(300 -5 none)", 0xFF0000},
        {"rgb(255 0 0/0.5)", 0xFF0000, true},
        {"rgb(255 0 0 / none)", 0xFF0000, true},
        {"rgb(2.55e2 0 0)", 0xFF0000},
        {"rgb(+.5e1 0 0)", 0x050000},
        // hsl() and hwb(): angle units, numbers for percentages in the space syntax
        {"hsl(120 100% 25%)", 0x008000},
        {"hsl(120deg, 100%, 25%)", 0x008000},
        {"hsla(120, 100%, 25%, 0.3)", 0x008000, true},
        {"hsl(120 100 25)", 0x008000},
        {"hsl(133.333grad 100% 25%)", 0x008000},
        {"hsl(0.3333turn 100% 25%)", 0x008000},
        {"hsl(2.0944rad 100% 25%)", 0x008000},
        {"hsl(-240 100% 25%)", 0x008000},
        {"hsl(480 100% 25%)", 0x008000},
        {"hsl(none 0% 50%)", 0x808080},
        {"hwb(120 0% 49.8%)", 0x008000},
        {"hwb(0 60% 60%)", 0x808080},
        // CSS Color 4's own examples
        {"hwb(40deg 30% 20%)", 0xCCA24D},  // 161.5 rounds up
        {"lab(29.2345% 39.3825 20.0664)", 0x7D2329},
        {"lch(29.2345% 44.2 27)", 0x7D2329},
        {"oklab(40.101% 0.1147 0.0453)", 0x7D2329},
        {"oklch(40.101% 0.12332 21.555)", 0x7D2329},
        {"color(srgb 0.4898 0.1373 0.1608)", 0x7D2329},
        {"color(srgb 48.98% 13.73% 16.08%)", 0x7D2329},
        {"lab(52.2345% 40.1645 59.9971)", 0xC65D06},
        {"color(xyz-d65 0.3 0.2 0.1)", 0xCE5451},
        {"color(srgb-linear 1 0 0)", 0xFF0000},
        {"color(srgb-linear 0.21586 0.21586 0.21586)", 0x808080},
        {"color(xyz 0.95047 1 1.08883)", 0xFFFFFF},
        {"color(xyz-d50 0.9642 1 0.8252)", 0xFFFFFF},
        {"color(rec2020 0.5 0.5 0.5)", 0x8B8B8B},
        {"color(a98-rgb 0.5 0.5 0.5)", 0x818181},
        {"color(prophoto-rgb 0.5 0.5 0.5)", 0x929292},
        {"color(display-p3 1 0 0)", 0xFF0B0C, false, true},
        {"color(display-p3 0.9175 0.2003 0.1386)", 0xFF0000},
        // lightness beyond its range, out-of-gamut colours
        {"oklch(120% 0.2 30)", 0xFFFFFF, false, true},
        {"lab(-10 0 0)", 0x000000},
        {"oklch(70% 0.4 30)", 0xFF5843, false, true},
        {"lch(50 200 30)", 0xFF0058, false, true},
        {"oklch(62.8% 0.2577 29.23)", 0xFF0000},
        {"OKLCH(62.8% 64.425% 29.23DEG)", 0xFF0000},
        {"oklch(none none none)", 0x000000},
    };
    for (const ReadRow& row : rows) {
        const ParsedColor parsed = ParseCssColor(row.text);
        ASSERT_TRUE(parsed.ok) << row.text << ": " << parsed.error;
        // Both colours are compared as six hex digits, so that a failure shows readable codes
        // instead of packed decimals. Eight bytes hold the digits and the terminating zero.
        char want[8];
        char got[8];
        std::snprintf(want, sizeof want, "%06X", row.rrggbb);
        std::snprintf(got, sizeof got, "%s", ColorToHex(parsed.color).c_str());
        EXPECT_STREQ(got, want) << row.text;
        EXPECT_EQ(parsed.alphaIgnored, row.alphaIgnored) << row.text;
        EXPECT_EQ(parsed.gamutMapped, row.gamutMapped) << row.text;
    }
}

struct RefusedRow {
    const char* text;
    // Searched for anywhere in the message, so the wording around it may change without breaking
    // the row.
    const char* said;  // a part of the message
};

TEST(ParseCssColorTest, RefusesWithAMessageNamingTheText) {
    // The comma syntax is stricter than the one with spaces: "none" and plain numbers for the
    // percentages of hsl() are refused in it, though rgb(300 -5 none) and hsl(120 100 25) are
    // read. The last row shows that a control character appears as "?" in a message, while other
    // UTF-8 text is kept.
    const RefusedRow rows[] = {
        {"", "No colour code given."},
        {"   ", "No colour code given."},
        {"transparent", "\"transparent\" is not a colour code: it is no colour"},
        {"currentcolor", "\"currentcolor\" is not a colour code."},
        {"#12345", "3, 4, 6 or 8 hex digits"},
        {"#ggg", "\"#ggg\""},
        {"fff", "\"fff\" is not a colour code."},
        {"E14B2G", "\"E14B2G\""},
        {"(256,0,0)", "(r,g,b) takes three whole numbers"},
        {"(1.5,0,0)", "(r,g,b) takes three whole numbers"},
        {"(1,2)", "(r,g,b) takes"},
        {"(1,2,3", "the closing \")\" is missing"},
        {"rgb(1 2)", "rgb() takes three values"},
        {"rgb(1 2 3 4)", "rgb() takes three values"},
        {"rgb(1, 2 3)", "rgb() takes three values"},
        {"rgb(1, 2, none)", "rgb() takes three values"},
        {"rgb(255, 50%, 0)", "rgb() takes three numbers"},
        {"rgb(1 2 3", "the closing \")\" is missing"},
        {"rgb(1 2 3) x", "more after the closing"},
        {"rgb(1px 2 3)", "\"1px\" is no number, percentage or angle"},
        {"rgb(1 2 3 / 4 / 5)", "rgb() takes three values"},
        {"rgb(1. 2 3)", "no number, percentage or angle"},
        {"rgb(1 2 3 4 5 6 7 8 9)", "too many values"},
        {"hsl(120, 100, 25)", "percentages for saturation and lightness"},
        {"hsl(10% 50% 50%)", "hsl() takes a hue"},
        {"hwb(1, 2%, 3%)", "hwb() takes three values"},
        {"lab(50 1)", "lab() takes three values"},
        {"oklch(50% 0.1 10%)", "oklch() takes a lightness, a chroma and a hue"},
        {"color(foo 1 2 3)", "color() knows no colour space \"foo\""},
        {"color(1 2 3)", "color() takes a colour space"},
        {"calc(1)", "calc() is no CSS colour function"},
        {"rgb(calc(1) 2 3)", "the closing"},
        {"rgb(red 2 3)", "\"red\" is no number"},
        {"\xE2\x80\xA6\x01", "\"\xE2\x80\xA6?\""},
    };
    for (const RefusedRow& row : rows) {
        const ParsedColor parsed = ParseCssColor(row.text);
        EXPECT_FALSE(parsed.ok) << row.text;
        EXPECT_NE(parsed.error.find(row.said), std::string::npos)
            << row.text << " said: " << parsed.error;
    }
}

// Messages quote the user's text, so their length must stay bounded whatever was typed. The test
// also fixes the longest input that is read at all.
TEST(ParseCssColorTest, CutsLongTextsInMessagesAndRefusesTooLongOnes) {
    const std::string longCode = "rgb(" + std::string(100, '1') + " 2 3)";
    const ParsedColor parsed = ParseCssColor(longCode);
    ASSERT_FALSE(parsed.ok);
    // The message has to begin with the quoted code, hence position 0 and not just somewhere.
    EXPECT_EQ(parsed.error.find("\"rgb(111"), 0u) << parsed.error;
    EXPECT_NE(parsed.error.find("\xE2\x80\xA6\""), std::string::npos) << parsed.error;
    EXPECT_LT(parsed.error.size(), 160u) << parsed.error;
    // Every part of the text a message names is cut, the function's name too.
    for (const std::string& code :
         {std::string(300, 'h') + "(1 2 3)", "rgb(" + std::string(300, 'x') + ")",
          std::string(300, 'n') + "(1 2)"}) {
        // The three codes put the long text in different places: as an unknown function's name, as
        // an argument, and as a name with too few values.
        const ParsedColor refused = ParseCssColor(code);
        EXPECT_FALSE(refused.ok);
        EXPECT_LT(refused.error.size(), 160u) << refused.error;
    }
    // An ellipsis never splits a character.
    EXPECT_EQ(ShownCode(std::string(39, 'a') + "\xC3\xA9xyz"),
              "\"" + std::string(39, 'a') + "\xE2\x80\xA6\"");

    // This is 4 + 4093 = 4097 bytes, one above the limit. The same code cut to 4096 bytes is read,
    // as trailing blanks do not count against it, so the refusal comes from the length alone.
    const std::string tooLong = "#fff" + std::string(4093, ' ');
    EXPECT_TRUE(ParseCssColor(tooLong.substr(0, 4096)).ok);
    const ParsedColor refused = ParseCssColor(tooLong);
    ASSERT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("longer than 4096 bytes"), std::string::npos) << refused.error;
}

TEST(ParseCssColorTest, KnowsThe148NamedColours) {
    ASSERT_EQ(css::NamedColorCount(), 148);
    for (int i = 0; i < css::NamedColorCount(); ++i) {
        const std::string name(css::NamedColorName(i));
        if (i > 0) {
            // Strictly ascending order also rules out a name that stands twice in the table.
            EXPECT_LT(css::NamedColorName(i - 1), css::NamedColorName(i));  // sorted
        }
        std::string upper = name;
        // Plain arithmetic is enough because the names are made of the letters a to z alone; a
        // digit or hyphen in the table would come out wrong here.
        for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
        const ParsedColor lower = ParseCssColor(name), shouted = ParseCssColor(upper);
        ASSERT_TRUE(lower.ok && shouted.ok) << name;
        EXPECT_EQ(lower.color, shouted.color) << name;
    }
}

// With several notes the one on alpha comes first, joined to the next by one blank. Nothing
// dropped gives an empty text.
TEST(ParseCssColorTest, NotesSayWhatWasDropped) {
    EXPECT_EQ(ParseNotes(ParseCssColor("#fff")), "");
    EXPECT_EQ(ParseNotes(ParseCssColor("#fff8")), "Alpha ignored.");
    EXPECT_EQ(ParseNotes(ParseCssColor("oklch(70% 0.4 30 / 0.5)")),
              "Alpha ignored. Outside sRGB: brought into gamut.");
}

// ---------------------------------------------------------------------------
// Conversions and the gamut mapping

TEST(CssConversionTest, MatchesTheSampleValues) {
    // OKLab of white and of the sRGB primaries, as CSS Color 4 and OKLab's author give them.
    struct Row {
        ColorTriple srgb, oklab;
    };
    const Row rows[] = {
        {{1, 1, 1}, {1, 0, 0}},
        {{1, 0, 0}, {0.627955, 0.224863, 0.125846}},
        {{0, 1, 0}, {0.866440, -0.233888, 0.179498}},
        {{0, 0, 1}, {0.452014, -0.032457, -0.311528}},
    };
    for (const Row& row : rows) {
        const ColorTriple lab = SrgbToOklab(row.srgb);
        // The sample values have six decimals, so they are matched to 2e-6. The way back starts
        // from the computed value, not the rounded sample, and can be held to 1e-9.
        EXPECT_NEAR(lab.c0, row.oklab.c0, 2e-6);
        EXPECT_NEAR(lab.c1, row.oklab.c1, 2e-6);
        EXPECT_NEAR(lab.c2, row.oklab.c2, 2e-6);
        const ColorTriple back = OklabToSrgb(lab);
        EXPECT_NEAR(back.c0, row.srgb.c0, 1e-9);
        EXPECT_NEAR(back.c1, row.srgb.c1, 1e-9);
        EXPECT_NEAR(back.c2, row.srgb.c2, 1e-9);
    }
    // A point on the negative first axis has hue 180 and a positive chroma: the sign goes into the
    // angle.
    const ColorTriple lch = OklabToOklch({0.5, -0.1, 0});
    EXPECT_NEAR(lch.c1, 0.1, 1e-15);
    EXPECT_NEAR(lch.c2, 180, 1e-12);
    // Lab of the D50 white is white; the transfer curve is reflected below 0.
    const ColorTriple white = LabD50ToSrgb({100, 0, 0});
    EXPECT_NEAR(white.c0, 1, 1e-6);
    EXPECT_NEAR(white.c1, 1, 1e-6);
    EXPECT_NEAR(white.c2, 1, 1e-6);
    // Below 0 the curve must mirror itself, so that colours outside the gamut survive a conversion
    // until they are mapped.
    EXPECT_DOUBLE_EQ(css::SrgbToLinear(-0.5), -css::SrgbToLinear(0.5));
    EXPECT_DOUBLE_EQ(css::LinearToSrgb(css::SrgbToLinear(0.3)), 0.3);
}

TEST(CssConversionTest, RoundsHalfUpAndMapsOnlyWhatLiesOutside) {
    // Starts as true so that the first check also proves that the function writes false, not just
    // that it leaves the flag alone.
    bool mapped = true;
    // Channels of 127.5, 0.5 and 254.5 go to 128, 1 and 255. Rounding half to even would give 0
    // and 254 for the last two.
    EXPECT_EQ(SrgbToColorValue({127.5 / 255, 0.5 / 255, 254.5 / 255}, &mapped),
              PackRgb(128, 1, 255));
    EXPECT_FALSE(mapped);
    // 1.001 is 255.255 and -0.001 is -0.255 in channel steps, both less than half a step outside
    // the range.
    EXPECT_EQ(SrgbToColorValue({1.001, -0.001, 0.5}, &mapped), PackRgb(255, 0, 128));
    EXPECT_FALSE(mapped);  // within half a step: rounding's, not a colour outside
    // A NaN channel must come out as 0.
    EXPECT_EQ(SrgbToColorValue({NAN, 0, 0}, &mapped), 0);
    // Far out: chroma comes down at the same OKLCH lightness and hue, and the result
    // is not the plain clip.
    const ColorTriple outside = OklabToSrgb(OklchToOklab({0.7, 0.4, 30}));
    const ColorValue c = SrgbToColorValue(outside, &mapped);
    EXPECT_TRUE(mapped);
    EXPECT_NE(c, PackRgb(255, 0, 0));
    const ColorTriple got = OklabToOklch(
        SrgbToOklab({(c & 255) / 255.0, ((c >> 8) & 255) / 255.0, ((c >> 16) & 255) / 255.0}));
    // The mapped colour is rounded to 8 bits, so lightness and hue come back near their start and
    // not exactly on it.
    EXPECT_NEAR(got.c0, 0.7, 0.02);
    EXPECT_NEAR(got.c2, 30, 2);
}

// ---------------------------------------------------------------------------
// Codes written

TEST(CssCodeTest, WritesEachForm) {
    struct Row {
        std::uint32_t rrggbb;
        // The order must follow CodeForm from value 3 on, because the loop turns the index f into
        // the form f + 3.
        const char* forms[5];  // HexLower, Rgb, Hsl, Hwb, Oklch
    };
    const Row rows[] = {
        {0xE14B26,
         {"#e14b26", "rgb(225 75 38)", "hsl(12 76% 51.6%)", "hwb(12 14.9% 11.8%)",
          "oklch(61.8% 0.193 34.7)"}},
        {0x808080,
         {"#808080", "rgb(128 128 128)", "hsl(0 0% 50%)", "hwb(0 50% 50%)", "oklch(60% 0 0)"}},
        {0x000000, {"#000000", "rgb(0 0 0)", "hsl(0 0% 0%)", "hwb(0 0% 100%)", "oklch(0% 0 0)"}},
        {0xFFFFFF,
         {"#ffffff", "rgb(255 255 255)", "hsl(0 0% 100%)", "hwb(0 100% 0%)", "oklch(100% 0 0)"}},
        {0xFF0000,
         {"#ff0000", "rgb(255 0 0)", "hsl(0 100% 50%)", "hwb(0 0% 0%)",
          "oklch(62.8% 0.2577 29.23)"}},
    };
    for (const Row& row : rows) {
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(CssCode(Hex(row.rrggbb), static_cast<CodeForm>(f + 3)), row.forms[f]);
    }
    EXPECT_EQ(CssCode(kNoColor, CodeForm::Oklch), "");
    EXPECT_EQ(CssCode(Hex(0xE14B26), CodeForm::Hex), "");  // forms 0..2 are CodeText's
    // 8 is one past the last form; an unknown form gives an empty text.
    EXPECT_EQ(CssCode(Hex(0xE14B26), static_cast<CodeForm>(8)), "");
    EXPECT_STREQ(kCodeFormWords[static_cast<int>(CodeForm::Oklch)], "oklch");
}

// The written numbers of a code: their values, decimals and where they stand.
struct WrittenNumber {
    // "51.6" is held as mantissa 516 with one decimal, so that digits can be dropped in whole
    // numbers, without binary rounding.
    std::size_t start = 0, length = 0;
    int decimals = 0;
    long long mantissa = 0;
};

// Finds up to three numbers after the opening bracket and returns how many there were. The entries
// of "out" must be fresh, because the digits are added onto the mantissa already there.
int ReadNumbers(const std::string& code, WrittenNumber (&out)[3]) {
    int n = 0;
    for (std::size_t i = code.find('(') + 1; i < code.size() && n < 3;) {
        if (!(code[i] == '-' || (code[i] >= '0' && code[i] <= '9'))) {
            ++i;
            continue;
        }
        WrittenNumber& w = out[n++];
        w.start = i;
        bool fraction = false;
        for (; i < code.size() && (code[i] == '.' || (code[i] >= '0' && code[i] <= '9')); ++i) {
            if (code[i] == '.') {
                fraction = true;
                continue;
            }
            // For "0.193" the digits build 0, 1, 19, 193, and the three after the point are
            // counted as decimals.
            w.mantissa = w.mantissa * 10 + (code[i] - '0');
            if (fraction) ++w.decimals;
        }
        w.length = i - w.start;
    }
    return n;
}

// Puts another number in the place of w and leaves the rest of the code as it was. The position in
// w must come from the same code string.
std::string WithNumber(const std::string& code, const WrittenNumber& w, long long mantissa,
                       int decimals) {
    std::string number = std::to_string(mantissa);
    if (decimals > 0) {
        // A digit has to stand before the point: mantissa 5 with two decimals is padded to "005"
        // and becomes "0.05".
        const int pad = decimals + 1 - static_cast<int>(number.size());
        if (pad > 0) number.insert(0, static_cast<std::size_t>(pad), '0');
        number.insert(number.size() - decimals, ".");
    }
    return code.substr(0, w.start) + number + code.substr(w.start + w.length);
}

// The whole 8-bit cube in every form: each code reads back as its colour, no number
// has more than four decimals or a trailing zero, and none can lose its last decimal
// (to either neighbour one decimal shorter) and still read back as the colour. An
// unoptimised build (sanitizers, wine) takes every QUELDA_SWEEP_STRIDE-th colour; the
// variable of that name in the environment overrides it.
#ifndef QUELDA_SWEEP_STRIDE
#define QUELDA_SWEEP_STRIDE 1
#endif
TEST(CssCodeTest, EveryColourReadsBackWithTheFewestDecimals) {
    int stride = QUELDA_SWEEP_STRIDE;
    // A text that is no number gives 0 from atoi and so a stride of 1; a stride of 0 would keep
    // the loop below from ending.
    if (const char* s = std::getenv("QUELDA_SWEEP_STRIDE")) stride = std::max(1, std::atoi(s));
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    std::atomic<long long> checked{0}, visited{0};
    std::mutex failuresLock;
    std::vector<std::string> failures;
    constexpr int kBlock = 4096;
    // Threads share the list, so it is locked. It stops at 20 entries to keep the output readable
    // when much goes wrong.
    auto fail = [&](const std::string& what) {
        const std::lock_guard<std::mutex> lock(failuresLock);
        if (failures.size() < 20) failures.push_back(what);
    };
    auto work = [&] {
        // Each fetch_add hands a block of 4096 colours to one thread, so no colour is done twice
        // and fast threads take more blocks. A thread ends when its block starts beyond white.
        for (int block = next.fetch_add(kBlock); block <= kWhite; block = next.fetch_add(kBlock)) {
            long long count = 0, colours = 0;
            // The stride starts anew at every block. With a stride of 7 a block gives 586 colours,
            // slightly more than 4096 / 7, which is why the count at the end is tested as a
            // minimum.
            for (int c = block; c < block + kBlock && c <= kWhite; c += stride) {
                ++colours;
                for (int f = 3; f < kCodeFormCount; ++f) {
                    const std::string code = CssCode(c, static_cast<CodeForm>(f));
                    const ParsedColor parsed = ParseCssColor(code);
                    if (!parsed.ok || parsed.color != c || parsed.gamutMapped) {
                        fail(ColorToHex(c) + " " + code + " reads back as " +
                             ColorToHex(parsed.color));
                        // The code is not counted either, so the total below falls short even if
                        // the list of failures is full.
                        continue;
                    }
                    ++count;
                    // Forms 3 and 4 are the hex and rgb() codes, which have no decimals to
                    // shorten.
                    if (f < 5) continue;
                    WrittenNumber numbers[3];
                    if (ReadNumbers(code, numbers) != 3) {
                        fail(code + ": not three numbers");
                        continue;
                    }
                    for (const WrittenNumber& w : numbers) {
                        // A trailing zero would be a decimal that says nothing, so the mantissa of
                        // a number with decimals must not be divisible by 10.
                        if (w.decimals > 4 || (w.decimals > 0 && w.mantissa % 10 == 0))
                            fail(code + ": a number with too many decimals");
                        if (w.decimals == 0) continue;
                        // The two neighbours with one decimal less: 0.193 has mantissa 193 and is
                        // tried as 0.19 and 0.20. If either still reads back as the same colour,
                        // the code was longer than needed.
                        for (const long long shorter : {w.mantissa / 10, w.mantissa / 10 + 1}) {
                            const std::string other = WithNumber(code, w, shorter, w.decimals - 1);
                            const ParsedColor p = ParseCssColor(other);
                            // A shorter code that reaches the colour just by being brought into
                            // gamut does not count as an equal one.
                            if (p.ok && p.color == c && !p.gamutMapped)
                                fail(code + " could be " + other);
                        }
                    }
                }
            }
            // Added once per block from local counters, so the threads do not contend for the
            // atomics at every colour.
            checked += count;
            visited += colours;
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    // The threads work on this function's locals by reference, so all must be joined before the
    // results are read or the function ends.
    for (std::thread& t : pool) t.join();
    // Failures are reported here, from the test's own thread, after the workers have merely
    // collected them.
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_GE(visited.load(), (kWhite + 1LL) / stride) << "stride " << stride;
    // Five forms, 3 to 7, are written for a colour, so a complete run has five good codes for each
    // one visited.
    EXPECT_EQ(checked.load(), 5 * visited.load());
}

}  // namespace
}  // namespace quelda
