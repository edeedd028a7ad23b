// The palette readers and writers on files shaped as the editors and stylesheets have
// them, damaged files, round trips and the bounds.

#include "palette/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

using Entries = std::vector<PaletteEntry>;

// The tests name colours by channel, 0 to 255, and PackRgb makes the one number that the readers
// return and the writers take.
PaletteEntry E(std::string name, int r, int g, int b) {
    return PaletteEntry{std::move(name), PackRgb(r, g, b)};
}

// Unpacks what PackRgb packed: red sits in the lowest byte, green in the next, blue in the third.
// E("x", 225, 75, 38) shows as #e14b26. The buffer holds exactly the # sign, six digits and the
// closing zero; the masks keep each channel to two digits, so nothing is cut.
std::string Hex(ColorValue c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c & 255, (c >> 8) & 255, (c >> 16) & 255);
    return text;
}

// Readable failures: "name=#rrggbb" per entry.
std::vector<std::string> Shown(const Entries& entries) {
    // Order and repeats are kept, so comparing two of these lists also checks the sequence of the
    // entries and not just which colours are there.
    std::vector<std::string> out;
    for (const PaletteEntry& e : entries) out.push_back(e.name + "=" + Hex(e.color));
    return out;
}

// --- .ase bytes, built as Photoshop and Illustrator write them ----------------------

void U16(std::string& out, unsigned v) {
    // Numbers in an .ase file are big-endian, so the high byte goes first whatever the machine's
    // own order. Bits above the sixteenth are dropped: 0x0102 is written as 01 02.
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
// The high half goes first, which keeps the four bytes big-endian: 1000 becomes 00 00 03 E8.
void U32(std::string& out, std::uint32_t v) {
    U16(out, v >> 16);
    U16(out, v & 0xFFFF);
}
// Copies the bit pattern and not the value, so that 1.0 is written as 3F 80 00 00 and a NaN
// reaches the file as a NaN, which the AseNaN row relies on. The copy through memcpy avoids
// reading a float through an integer pointer.
void F32(std::string& out, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    U32(out, bits);
}
// A name is a count, its UTF-16 units and a closing zero, and the count includes that zero. "Red"
// gives the count 4 and takes 2 + 6 + 2 = 10 bytes. Characters outside the basic plane, such as
// the emoji, count as two units. Units are written unchecked, so a test can put half a surrogate
// pair in a name.
std::string Utf16Name(const std::u16string& name) {
    std::string out;
    U16(out, static_cast<unsigned>(name.size() + 1));
    for (const char16_t u : name) U16(out, u);
    U16(out, 0);
    return out;
}
// The length covers the payload alone, without the six bytes of type and length before it. A
// reader steps from block to block by this number, so the rows for damaged files work by making it
// disagree with the bytes that follow.
std::string Block(unsigned type, const std::string& payload) {
    std::string out;
    U16(out, type);
    U32(out, static_cast<std::uint32_t>(payload.size()));
    return out + payload;
}
// A colour block: name, model, values, then a two-byte field. The model must be exactly four
// characters, padded with a space where needed ("RGB ", "LAB "), because it carries no length. The
// number of values has to suit the model: three for RGB and LAB, four for CMYK, one for Gray.
// "Red" in RGB has a payload of 10 + 4 + 12 + 2 = 28 bytes and makes a block of 34.
std::string Swatch(const std::u16string& name, const char* model, std::vector<float> values) {
    std::string payload = Utf16Name(name) + model;
    for (const float v : values) F32(payload, v);
    U16(payload, 2);
    return Block(0x0001, payload);
}
// The file header takes 12 bytes: the signature, two version numbers and the block count. The
// count is a parameter of its own so that a test can promise more blocks than it supplies.
std::string Ase(const std::vector<std::string>& blocks, std::uint32_t count) {
    std::string out = "ASEF";
    U16(out, 1);
    U16(out, 0);
    U32(out, count);
    for (const std::string& b : blocks) out += b;
    return out;
}
// The honest form: the count is the number of blocks given. Group start and end blocks count as
// well as swatches.
std::string Ase(const std::vector<std::string>& blocks) {
    return Ase(blocks, static_cast<std::uint32_t>(blocks.size()));
}

// ---------------------------------------------------------------------------
// Damaged and hostile files: refused with a reason, nothing kept

struct DamagedRow {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must differ from row to row.
    const char* label;
    PaletteFormat format;
    // A std::string and not a C string, because .ase content is full of zero bytes that would end
    // a C string early.
    std::string content;
    const char* says;  // a part of the message
};

// The brackets balance, so the text is well-formed JSON and its depth is the one reason to refuse
// it. A reader that recursed without a bound could run out of stack here.
std::string Deep(int n) {
    return std::string(static_cast<std::size_t>(n), '[') +
           std::string(static_cast<std::size_t>(n), ']');
}

std::vector<DamagedRow> DamagedRows() {
    const std::string one = Swatch(u"Red", "RGB ", {1, 0, 0});
    // A block that claims 1000 bytes of payload and has 28. The substr(6) drops the true type and
    // length of the good block, and the lines above it put the false ones in their place.
    std::string lengthPastEnd;
    U16(lengthPastEnd, 0x0001);
    U32(lengthPastEnd, 1000);
    lengthPastEnd += one.substr(6);
    // A high surrogate must be followed by a low one, and here a plain z follows. The z also ends
    // the hex escape, since it is not a hex digit.
    const std::string badSurrogate =
        Block(0x0001, Utf16Name(u"a\xD800z") + "RGB " + std::string(12, '\0') + "\x00\x02");
    // The opposite case: a low surrogate with no high one before it. The 14 zero bytes are the
    // three floats and the two-byte field, so the block is whole and the name alone is at fault.
    const std::string lowFirst =
        Block(0x0001, Utf16Name(u"\xDC00") + "RGB " + std::string(14, '\0'));
    // Line numbers in the messages count from 1 and include the header, so the third line of
    // GplTwoNumbers is the row with two numbers. AseTruncatedBlock keeps the 12 header bytes and
    // 20 of the block's 34: its name and model are there, its values are gone. AseMissingBlocks
    // ends cleanly after one block although the header promises three.
    return {
        {"AseTruncatedBlock", PaletteFormat::Ase, Ase({one}).substr(0, 12 + 20), "past the end"},
        {"AseMissingBlocks", PaletteFormat::Ase, Ase({one}, 3), "cut short"},
        {"AseBlockLengthPastEnd", PaletteFormat::Ase, Ase({lengthPastEnd}), "past the end"},
        {"AseBadSurrogate", PaletteFormat::Ase, Ase({badSurrogate}), "UTF-16"},
        {"AseLoneLowSurrogate", PaletteFormat::Ase, Ase({lowFirst}), "UTF-16"},
        {"AseNotAse", PaletteFormat::Ase, "GIMP Palette\n", "header"},
        {"AseNaN", PaletteFormat::Ase, Ase({Swatch(u"x", "RGB ", {NAN, 0, 0})}), "not a number"},
        {"AseUnknownModel", PaletteFormat::Ase, Ase({Swatch(u"x", "HSV ", {0, 0, 0})}), "model"},
        {"GplTwoNumbers", PaletteFormat::Gpl, "GIMP Palette\nName: x\n255 0\tRed\n", "Line 3"},
        {"GplChannelOver255", PaletteFormat::Gpl, "GIMP Palette\n256 0 0 x\n", "Line 2"},
        {"GplNoHeader", PaletteFormat::Gpl, "Name: x\n1 2 3 x\n", "GIMP Palette"},
        {"CssCommentNeverEnds", PaletteFormat::Css, ":root { --a: #fff; }\n\n/* the end", "line 3"},
        {"CssNestedTooDeep", PaletteFormat::Css, std::string(100000, '{'), "too deep"},
        {"JsonNested100000Deep", PaletteFormat::Json, Deep(100000), "too deep"},
        {"JsonTruncated", PaletteFormat::Json, R"([{"name": "a", "hex": "#fff")", "ends"},
        {"JsonHalfSurrogate", PaletteFormat::Json, R"([{"name": "\ud83c", "hex": "#fff"}])",
         "surrogate"},
        {"JsonTrailingText", PaletteFormat::Json, R"([] [])", "after the end"},
        {"TextNotAColour", PaletteFormat::Text, "#e14b26\nnot a colour\n", "Line 2"},
    };
}

class Damaged : public ::testing::TestWithParam<DamagedRow> {};

// The format is given and not sniffed, so a row tests its reader alone, even where the content
// looks like another format.
TEST_P(Damaged, IsRefusedWithItsReasonAndNothingKept) {
    const DamagedRow& row = GetParam();
    const PaletteRead read = ReadPalette(row.content, row.format);
    EXPECT_FALSE(read.ok);
    // Several rows hold a good colour before the damage, such as #e14b26 in TextNotAColour. A
    // reader has to drop what it has already gathered when it fails later.
    EXPECT_TRUE(read.entries.empty());
    // Looks for a part of the message only, so its wording may change around that part. An empty
    // message fails too.
    EXPECT_NE(read.error.find(row.says), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(Palette, Damaged, ::testing::ValuesIn(DamagedRows()),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Round trips: what a writer writes reads back as the same names and colours

const Entries kSample = {
    E("Brick", 225, 75, 38),
    E("Café au lait ☕", 166, 123, 91),
    E("", 0, 0, 0),
    E("emoji 🎨 and \"quotes\" \\ back", 255, 255, 255),
    E("Brick", 1, 2, 3),  // a second name the same
    E("tab\tand	line\nbreak", 10, 20, 30),
};

class RoundTrip : public ::testing::TestWithParam<PaletteFormat> {};

// Each format must survive the whole loop: written, recognised from its content alone, and read
// back with the same order, names and colours. The sample holds an empty name, a repeated one,
// quotes, a backslash, a tab and a line break, which are the characters that could break a
// format's own syntax.
TEST_P(RoundTrip, ExportThenImportGivesTheSameNamesAndColours) {
    const PaletteFormat format = GetParam();
    const std::string file = WritePalette(kSample, format);
    EXPECT_EQ(SniffFormat(file), format);
    const PaletteRead read = ReadPalette(file, format);
    ASSERT_TRUE(read.ok) << read.error;
    Entries expected;
    // Names come back cleaned and not as given: a raw line break could not stay inside a row of a
    // line-based format such as Gpl or Text.
    for (const PaletteEntry& e : kSample) expected.push_back({CleanPaletteName(e.name), e.color});
    if (format == PaletteFormat::Css) {
        // The names become custom-property identifiers, a repeated one numbered.
        const std::vector<std::string> ids = {"Brick",   "Café-au-lait-☕",
                                              "color",   "emoji-🎨-and-quotes-back",
                                              "Brick-2", "tab-and-line-break"};
        // The identifiers match kSample by position, so a new sample entry needs its identifier at
        // the same place. They show the rules: an empty name becomes color, a run of characters
        // that cannot stay becomes one hyphen, letters outside ASCII and emoji are kept, and the
        // second Brick gets -2.
        for (std::size_t i = 0; i < ids.size(); ++i) expected[i].name = ids[i];
    }
    EXPECT_EQ(Shown(read.entries), Shown(expected));
}

INSTANTIATE_TEST_SUITE_P(Palette, RoundTrip,
                         ::testing::Values(PaletteFormat::Gpl, PaletteFormat::Ase,
                                           PaletteFormat::Css, PaletteFormat::Json,
                                           PaletteFormat::Text),
                         [](const auto& info) {
                             // The extension serves as the test's name, where a dot is not
                             // allowed, so it has to come without one.
                             return std::string(PaletteExtension(info.param));
                         });

// Pins the exact text, which a round trip cannot do: a writer and a reader that were wrong in the
// same way would still agree with each other.
TEST(PaletteWrite, FilesHaveTheShapesTheEditorsRead) {
    const Entries two = {E("Brick", 225, 75, 38), E("", 0, 0, 255)};
    // Each channel is padded to three places. A row without a name keeps its tab here, while the
    // Text format below leaves the tab out.
    EXPECT_EQ(WritePalette(two, PaletteFormat::Gpl),
              "GIMP Palette\nName: Quelda\nColumns: 0\n#\n225  75  38\tBrick\n  0   0 255\t\n");
    EXPECT_EQ(WritePalette(two, PaletteFormat::Css),
              ":root {\n    --Brick: #e14b26;\n    --color: #0000ff;\n}\n");
    EXPECT_EQ(WritePalette(two, PaletteFormat::Json),
              "[\n  { \"name\": \"Brick\", \"hex\": \"#e14b26\" },\n"
              "  { \"name\": \"\", \"hex\": \"#0000ff\" }\n]\n");
    // The callback replaces only the colour code; the writer still adds the tab, the name and the
    // line end itself.
    PaletteWriteOptions decimal;
    decimal.textCode = [](ColorValue c) {
        return "(" + std::to_string(c & 255) + "," + std::to_string((c >> 8) & 255) + "," +
               std::to_string((c >> 16) & 255) + ")";
    };
    EXPECT_EQ(WritePalette(two, PaletteFormat::Text, decimal), "(225,75,38)\tBrick\n(0,0,255)\n");
    EXPECT_EQ(WritePalette(two, PaletteFormat::Text), "#e14b26\tBrick\n#0000ff\n");
    // Compared with bytes built by the helpers above, so the header, the count, the block length
    // and the floats must all match. Red 255 is stored as 1.0.
    const std::string ase = WritePalette({E("Hi", 255, 0, 0)}, PaletteFormat::Ase);
    EXPECT_EQ(ase, Ase({Swatch(u"Hi", "RGB ", {1, 0, 0})}));
}

// ---------------------------------------------------------------------------
// Files as the editors write them

struct ShapeRow {
    // Used as the test's name under the same limits as the label of a DamagedRow.
    const char* label;
    PaletteFormat format;
    std::string content;
    Entries expected;
};

std::vector<ShapeRow> ShapeRows() {
    return {
        // GIMP: "%3d %3d %3d\t%s", Columns: 0, a comment line.
        {"GimpRowsWithTabs",
         PaletteFormat::Gpl,
         "GIMP Palette\nName: Tango\nColumns: 0\n#\n252 233  79\tButter 1\n  0   0   0\tBlack\n",
         {E("Butter 1", 252, 233, 79), E("Black", 0, 0, 0)}},
        // Inkscape's and Krita's: spaces, no Name line, trailing blanks, an unnamed row.
        {"RowsWithSpaces",
         PaletteFormat::Gpl,
         "GIMP Palette\nColumns: 8\n# Krita\n255 0 0 Red  \n 0 128 0   Dark green\n1 2 3\n\n",
         {E("Red", 255, 0, 0), E("Dark green", 0, 128, 0), E("", 1, 2, 3)}},
        {"GplCrlfAndBom",
         PaletteFormat::Gpl,
         "\xEF\xBB\xBFGIMP Palette\r\nName: Web\r\nColumns: 0\r\n#\r\n255\t255\t255\tWhite\r\n",
         {E("White", 255, 255, 255)}},
        {"GplUtf8Names",
         PaletteFormat::Gpl,
         "GIMP Palette\n10 20 30\tÉté 🎨\n",
         {E("Été 🎨", 10, 20, 30)}},
        {"TextCrlfBomAndBlankLines",
         PaletteFormat::Text,
         "\xEF\xBB\xBF#112233\r\n\r\n#445566\tTwo\r\n  #778899  \r\n",
         {E("", 0x11, 0x22, 0x33), E("Two", 0x44, 0x55, 0x66), E("", 0x77, 0x88, 0x99)}},
        {"JsonWithBom",
         PaletteFormat::Json,
         "\xEF\xBB\xBF[{\"name\":\"A\",\"hex\":\"#0a0b0c\"}]",
         {E("A", 10, 11, 12)}},
        {"JsonEscapes",
         PaletteFormat::Json,
         R"([{"name": "\u00e9\ud83c\udfa8\"q\"\n", "hex": "#010203"}])",
         {E("é🎨\"q\"", 1, 2, 3)}},
        // Illustrator: a group around the swatches, flattened in order.
        {"AseGroupsFlattened",
         PaletteFormat::Ase,
         Ase({Swatch(u"Before", "RGB ", {0, 0, 1}), Block(0xC001, Utf16Name(u"Group")),
              Swatch(u"Inside 🎨", "RGB ", {225 / 255.f, 75 / 255.f, 38 / 255.f}), Block(0xC002, ""),
              Swatch(u"After", "Gray", {1})}),
         {E("Before", 0, 0, 255), E("Inside 🎨", 225, 75, 38), E("After", 255, 255, 255)}},
        {"AseCmyk",
         PaletteFormat::Ase,
         Ase({Swatch(u"Cyan", "CMYK", {1, 0, 0, 0}), Swatch(u"Black", "CMYK", {0, 0, 0, 1})}),
         {E("Cyan", 0, 255, 255), E("Black", 0, 0, 0)}},
    };
}

class EditorShapes : public ::testing::TestWithParam<ShapeRow> {};

TEST_P(EditorShapes, ReadAsTheEditorMeantThem) {
    const ShapeRow& row = GetParam();
    // Content must be recognised despite a byte order mark, CRLF line ends or a missing Name line,
    // as a file without a known extension depends on this.
    EXPECT_EQ(SniffFormat(row.content), row.format);
    const PaletteRead read = ReadPalette(row.content, row.format);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Shown(read.entries), Shown(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Palette, EditorShapes, ::testing::ValuesIn(ShapeRows()),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Colour forms beyond hex: every code goes through the CSS colour parser

TEST(PaletteCss, CustomPropertiesFirstThenEveryOtherColourBySelectorAndProperty) {
    const std::string sheet = R"x(@charset "utf-8";
@import url("theme.css");
:root {
  --brand: #e14b26;
  --brand-dark: rgb(120 40 20);
  --accent: oklch(62.8% 0.2577 29.23);
  --gap: 4px;
  --link: var(--brand);
}
/* { not a block } */
@media (prefers-color-scheme: dark) {
  :root { --brand: #ff6a40 !important; }
}
body { color: #222; font-family: "Tan", Tan, serif; background: linear-gradient(red, hsl(120 100% 25%)); }
a:hover,
a:focus { color: var(--missing, #c00); border: 1px solid RGBA(0, 0, 255, .5); }
.card { box-shadow: 0 1px 2px #00000033; & .title { color: navy; } }
.logo { background: url(#fff) no-repeat, url("x;y{z}.png"); animation-name: red; }
#main { color: #222; outline-color: #222; }
body { color: #222; }
)x";
    // The sheet mixes colours with look-alikes that must give nothing: the font called Tan, the
    // url(#fff), the animation named red, the braces inside a comment and inside a quoted address.
    // A length such as 4px, and a var() without a fallback, are passed over without an error.
    const PaletteRead read = ReadPalette(sheet, PaletteFormat::Css);
    ASSERT_TRUE(read.ok) << read.error;
    // Brand appears twice because its two colours differ, while the second body rule repeats both
    // name and colour and is dropped. The same #222222 under another selector or property stays. A
    // gradient gives one entry for each of its colours, var(--missing, #c00) gives its fallback,
    // and alpha is ignored, so #00000033 reads as black. The nested rule's name is joined with its
    // parent's to .card .title.
    EXPECT_EQ(Shown(read.entries), (std::vector<std::string>{
                                       "brand=#e14b26",
                                       "brand-dark=#782814",
                                       "accent=#ff0000",
                                       "brand=#ff6a40",
                                       "body color=#222222",
                                       "body background=#ff0000",
                                       "body background=#008000",
                                       "a:hover, a:focus color=#cc0000",
                                       "a:hover, a:focus border=#0000ff",
                                       ".card box-shadow=#000000",
                                       ".card .title color=#000080",
                                       "#main color=#222222",
                                       "#main outline-color=#222222",
                                   }));
}

// The codes contain spaces, so it is the tab that separates code from name. Three spellings must
// land on the same bytes as the hex form: for hsl(12 76% 51.6%) the channels come to about 225.4,
// 75.3 and 37.8, which round to 225, 75 and 38. The alpha byte 80 of the last line is dropped.
TEST(PaletteText, EveryCssFormReadsAndAnUnknownOneIsNamed) {
    const std::string text =
        "rgb(225 75 38)\tRgb\nhsl(12 76% 51.6%)\tHsl\noklch(62.8% 0.2577 29.23)\tRed\n"
        "Tomato\tNamed\n(225,75,38)\tDecimal\ne14b26\tBare\n#e14b2680\tAlpha\n";
    const PaletteRead read = ReadPalette(text, PaletteFormat::Text);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Shown(read.entries), (std::vector<std::string>{
                                       "Rgb=#e14b26", "Hsl=#e14b26", "Red=#ff0000", "Named=#ff6347",
                                       "Decimal=#e14b26", "Bare=#e14b26", "Alpha=#e14b26"}));
}

TEST(PaletteJson, DesignTokensByPathWithValueObjectsAndAliases) {
    // The x in the raw string's delimiter is needed: the text contains a closing parenthesis
    // followed by a quote, after rgb(20 20 20, which would end a plain raw string.
    const std::string tokens = R"x({
  "color": {
    "$type": "color",
    "base": {
      "red": { "$value": "#ff0000", "$description": "the #00ff00 in a text is none" },
      "blue": { "$value": { "colorSpace": "srgb", "components": [0, 0, 1], "hex": "#0000ff" } }
    },
    "brand": { "primary": { "value": "{color.base.red}" }, "ink": { "value": "rgb(20 20 20)" } },
    "later": { "$value": "{color.nothing}" }
  },
  "size": { "small": { "$value": "4px" }, "flag": true, "n": -1.5e3, "none": null }
})x";
    const PaletteRead read = ReadPalette(tokens, PaletteFormat::Json);
    ASSERT_TRUE(read.ok) << read.error;
    // An entry is named by its path joined with dots. Both $value and value are accepted, an
    // object gives its colour, and the alias in brand.primary takes the colour of color.base.red.
    // The alias to color.nothing leads nowhere and is left out without failing the file, as are
    // the size, the flag, the number and the null.
    EXPECT_EQ(Shown(read.entries),
              (std::vector<std::string>{"color.base.red=#ff0000", "color.base.blue=#0000ff",
                                        "color.brand.primary=#ff0000", "color.brand.ink=#141414"}));
}

// L is stored as a fraction, 0.5429 for 54.29, while a and b are stored at full scale.
TEST(PaletteAse, LabEntriesGoThroughTheD50Path) {
    // L 53.24, a 80.09, b 67.20 in D65 is sRGB red; in D50 red is L 54.29 a 80.80 b 69.89.
    const PaletteRead read =
        ReadPalette(Ase({Swatch(u"Red", "LAB ", {0.5429f, 80.80f, 69.89f})}), PaletteFormat::Ase);
    ASSERT_TRUE(read.ok) << read.error;
    // Stops the test here if the list is empty, since the next line indexes into it.
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(Hex(read.entries[0].color), "#ff0000");
}

// ---------------------------------------------------------------------------
// Formats, bounds and names

TEST(PaletteFormats, FromTheExtensionElseFromTheContent) {
    // Case does not matter and only the last extension of the file name counts: t.tokens.json is
    // Json, x.gpl.bak is nothing. A dot in a directory name, or one that begins the file name,
    // does not start an extension.
    const std::vector<std::pair<const char*, std::optional<PaletteFormat>>> extensions = {
        {"a/b.gpl", PaletteFormat::Gpl},   {"X.ASE", PaletteFormat::Ase},
        {"site.css", PaletteFormat::Css},  {"t.tokens.json", PaletteFormat::Json},
        {"t.tokens", PaletteFormat::Json}, {"list.txt", PaletteFormat::Text},
        {"noext", std::nullopt},           {".css", std::nullopt},
        {"dir.gpl/file", std::nullopt},    {"x.gpl.bak", std::nullopt},
    };
    for (const auto& [path, format] : extensions)
        EXPECT_EQ(FormatFromExtension(path), format) << path;
    // Leading blanks and line breaks are skipped before the content is judged.
    EXPECT_EQ(SniffFormat("  \n GIMP Palette\n"), PaletteFormat::Gpl);
    EXPECT_EQ(SniffFormat(" {\"a\": 1}"), PaletteFormat::Json);
    EXPECT_EQ(SniffFormat("a { color: red }"), PaletteFormat::Css);
    EXPECT_EQ(SniffFormat("#fff\n#000\n"), PaletteFormat::Text);
}

TEST(PaletteBounds, ColoursPastTheLimitAreCountedNotKept) {
    std::string gpl = "GIMP Palette\n";
    // The rows are all the same, so this also shows that the Gpl reader keeps repeated colours and
    // does not merge them.
    for (std::size_t i = 0; i < kPaletteMaxEntries + 7; ++i) gpl += "1 2 3\n";
    const PaletteRead read = ReadPalette(gpl, PaletteFormat::Gpl);
    // Too many colours is not an error: the read succeeds, keeps the first part and reports the
    // other 7 in leftOut.
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.entries.size(), kPaletteMaxEntries);
    EXPECT_EQ(read.leftOut, 7u);
}

TEST(PaletteBounds, NamesAreCleanedAndCutAtACharacter) {
    // The literal is split because \x01c would be read as the single escape 0x1C. The tab and the
    // control character each become a space, and the blanks at both ends go.
    EXPECT_EQ(CleanPaletteName("  a\tb\x01"
                               "c\r\n "),
              "a b c");
    // Each byte that is not valid UTF-8 becomes U+FFFD, three bytes long. C3 opens a two-byte
    // character, but a space follows it, so it is replaced on its own.
    EXPECT_EQ(CleanPaletteName("bad \xFF\xC3 utf8"), "bad \xEF\xBF\xBD\xEF\xBF\xBD utf8");
    const std::string cut = CleanPaletteName(std::string(254, 'x') + "é");
    EXPECT_EQ(cut, std::string(254, 'x'));  // é would end past byte 255
    // Every bad byte grows to three, and the limit applies to the result: 255 bytes are exactly 85
    // replacement characters.
    EXPECT_EQ(CleanPaletteName(std::string(10000, '\xFF')).size(), 255u);
}

TEST(PaletteFile, AFileOver16MiBOrNoFileIsRefusedUnread) {
    testing::TempDir dir;
    const std::string big = dir.File("big.gpl");
    // The unnamed stream closes at the end of this statement, so the header is on disk before the
    // file is resized.
    std::ofstream(big) << "GIMP Palette\n";
    // Grows the file to one byte over the limit without writing the data out. The header is a good
    // one, which leaves the size as the reason for refusal.
    std::filesystem::resize_file(big, kPaletteMaxFileBytes + 1);
    EXPECT_NE(ReadPaletteFile(big).error.find("16 MiB"), std::string::npos);
    EXPECT_FALSE(ReadPaletteFile(dir.File("missing.gpl")).ok);
    // A directory exists and has a path like a file's, but must fail as an ordinary refusal too.
    EXPECT_FALSE(ReadPaletteFile(dir.Dir()).ok);
    // Without an extension the content decides.
    const std::string plain = dir.File("colours");
    std::ofstream(plain) << "GIMP Palette\n1 2 3\tx\n";
    const PaletteRead read = ReadPaletteFile(plain);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(Shown(read.entries), std::vector<std::string>{"x=#010203"});
}

}  // namespace
}  // namespace quelda
