/*
 * Tests rounding, the conversions between packed colours and hue, saturation and brightness, the
 * hex text and the reversal of a colour. Tables of worked values come first, run as parameterised
 * tests whose rows name the cases. Sweeps follow over the whole RGB cube and over a grid of hues,
 * where the library's conversion is compared with a plain one written out here. Throughout, a
 * packed colour holds red in its lowest byte, then green, then blue, and HsbToRgb changes the hue
 * of the value it is given.
 */
#include "colour/colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

namespace quelda {
namespace {

// ---------------------------------------------------------------------------
// Rounding

struct RoundRow {
    // Becomes part of the test's name through the generator at the end of the table, so it must be
    // unique there and hold just letters, digits and underscores: "Hue359_5" stands for 359.5.
    const char* name;
    double in;
    double out;
};
// GoogleTest finds this by the argument's type and prints the row by name in its messages, instead
// of dumping the bytes of the struct.
void PrintTo(const RoundRow& row, std::ostream* os) {
    *os << row.name;
}

class RoundHalfEvenTest : public testing::TestWithParam<RoundRow> {};

// Compares exactly, not nearly. Negative zero equals zero here, so -0.5 may round to either.
TEST_P(RoundHalfEvenTest, RoundsToNearestTiesToEven) {
    const RoundRow& row = GetParam();
    EXPECT_EQ(RoundHalfEven(row.in), row.out) << row.name;
}

// Ties go to the even neighbour: 127.5 to 128, but 126.5 to 126. HugeHalf is the last half below 2
// to the power of 52, above which a double has no fraction left; its even neighbour is that power
// itself, and 1e17 must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundHalfEvenTest,
    testing::Values(RoundRow{"HalfUpToEven", 127.5, 128}, RoundRow{"HalfDownToEven", 126.5, 126},
                    RoundRow{"NegativeHalfToZero", -0.5, 0}, RoundRow{"PositiveHalfToZero", 0.5, 0},
                    RoundRow{"NegativeHalfToEven", -1.5, -2},
                    RoundRow{"JustBelowHalf", 2.4999999, 2},
                    RoundRow{"JustAboveHalf", 2.5000001, 3}, RoundRow{"Hue359_5", 359.5, 360},
                    RoundRow{"Hue358_5", 358.5, 358}, RoundRow{"Whole", 42, 42},
                    RoundRow{"Huge", 1e17, 1e17},
                    RoundRow{"HugeHalf", 4503599627370495.5, 4503599627370496}),
    [](const testing::TestParamInfo<RoundRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// RgbToHsb and ColorToHex on the worked values

struct ColourRow {
    const char* name;
    // Red plus 256 times green plus 65536 times blue. Orange is 255 + 128 * 256 = 33023.
    ColorValue color;
    int r, g, b;  // channels as SplitRgb gives them (unused for -1)
    double h, s, v;
    const char* hex;
};
void PrintTo(const ColourRow& row, std::ostream* os) {
    *os << row.name;
}

class WorkedColourTest : public testing::TestWithParam<ColourRow> {};

// The "no colour" row is part of this table too and has to read as white: hue 0, saturation 0,
// brightness 1.
TEST_P(WorkedColourTest, RgbToHsbGivesTheWorkedValue) {
    const ColourRow& row = GetParam();
    HsbValue hsb{-7, -7, -7};  // every field must be written
    RgbToHsb(row.color, hsb);
    EXPECT_DOUBLE_EQ(hsb.H, row.h);
    EXPECT_DOUBLE_EQ(hsb.S, row.s);
    EXPECT_DOUBLE_EQ(hsb.B, row.v);
}

TEST_P(WorkedColourTest, ColorToHexReadsRedGreenBlue) {
    const ColourRow& row = GetParam();
    EXPECT_EQ(ColorToHex(row.color), row.hex);
}

TEST_P(WorkedColourTest, SplitRgbGivesTheChannels) {
    const ColourRow& row = GetParam();
    RgbTriple rgb{-9, -9, -9};
    SplitRgb(row.color, rgb);
    // Such a row has no channels to compare, and packing the untouched values would not give
    // kNoColor back, so the test ends here.
    if (row.color == kNoColor) {
        EXPECT_EQ(rgb.R, -9);  // left as it was
        EXPECT_EQ(rgb.G, -9);
        EXPECT_EQ(rgb.B, -9);
        return;
    }
    EXPECT_EQ(rgb.R, row.r);
    EXPECT_EQ(rgb.G, row.g);
    EXPECT_EQ(rgb.B, row.b);
    EXPECT_EQ(PackRgb(rgb.R, rgb.G, rgb.B), row.color);
}

// Steel shows the arithmetic: channels 51, 102, 153 give saturation (153 - 51) / 153, brightness
// 153 / 255 = 0.6 and, with blue highest, hue 60 * (4 + (51 - 102) / 102) = 210. For magenta the
// red formula gives -60, which must turn into 300.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkedColourTest,
    testing::Values(
        ColourRow{"Red", 255, 255, 0, 0, 0, 1, 1, "FF0000"},
        ColourRow{"Yellow", 65535, 255, 255, 0, 60, 1, 1, "FFFF00"},
        ColourRow{"Green", 65280, 0, 255, 0, 120, 1, 1, "00FF00"},
        ColourRow{"Cyan", 16776960, 0, 255, 255, 180, 1, 1, "00FFFF"},
        ColourRow{"Blue", 16711680, 0, 0, 255, 240, 1, 1, "0000FF"},
        ColourRow{"MagentaWrapsNegativeHue", 16711935, 255, 0, 255, 300, 1, 1, "FF00FF"},
        ColourRow{"Orange", 33023, 255, 128, 0, 30.117647058823529, 1, 1, "FF8000"},
        ColourRow{"Steel", 10053171, 51, 102, 153, 210, 102.0 / 153.0, 0.6, "336699"},
        ColourRow{"GreyKeepsBrightness", 8421504, 128, 128, 128, 0, 0, 128.0 / 255.0, "808080"},
        ColourRow{"Black", 0, 0, 0, 0, 0, 0, 0, "000000"},
        ColourRow{"White", kWhite, 255, 255, 255, 0, 0, 1, "FFFFFF"},
        ColourRow{"NoColourReadsAsWhite", kNoColor, 0, 0, 0, 0, 0, 1, ""}),
    [](const testing::TestParamInfo<ColourRow>& info) { return info.param.name; });

TEST(SplitRgbTest, LeavesTripleUntouchedForNoColour) {
    RgbTriple rgb{12, 34, 56};
    SplitRgb(kNoColor, rgb);
    EXPECT_EQ(rgb.R, 12);
    EXPECT_EQ(rgb.G, 34);
    EXPECT_EQ(rgb.B, 56);
}

TEST(ColorToHexTest, OutOfRangeValuesStillGiveSixDigits) {
    // Hand-edited files can hold anything; the text must stay a six-digit code.
    EXPECT_EQ(ColorToHex(16777216 + 255), "FF0000");
    // Pins just the length; which digits a negative value gives is left open.
    EXPECT_EQ(ColorToHex(-2).size(), 6u);
}

// ---------------------------------------------------------------------------
// HsbToRgb on the worked values

struct HsbRow {
    const char* name;
    double h, s, v;
    // The hue as HsbToRgb leaves it in its argument: rounded to a whole degree, ties to even, and
    // reduced to 0 to 359.
    double hAfter;
    ColorValue result;
};
void PrintTo(const HsbRow& row, std::ostream* os) {
    *os << row.name;
}

class WorkedHsbTest : public testing::TestWithParam<HsbRow> {};

TEST_P(WorkedHsbTest, ConvertsAndWritesBackWholeHue) {
    const HsbRow& row = GetParam();
    HsbValue hsb{row.h, row.s, row.v};
    EXPECT_EQ(HsbToRgb(hsb), row.result);
    EXPECT_EQ(hsb.H, row.hAfter);
    EXPECT_EQ(hsb.S, row.s);  // only the hue is written back
    EXPECT_EQ(hsb.B, row.v);
}

// The hue is rounded before it is reduced: 359.5 goes to 360 and so to 0, while 358.5 stays at
// 358. For 400 the reduced hue 40 gives green 40 / 60 * 255 = 170, and 255 + 170 * 256 = 43775.
// 1e12 + 30 is far beyond an int, so it has to be reduced to 310 while still a double.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkedHsbTest,
    testing::Values(
        HsbRow{"Red", 0, 1, 1, 0, 255}, HsbRow{"OrangeUpIsRoundedHalfToEven", 30, 1, 1, 30, 33023},
        HsbRow{"YellowSectorOneAtItsStart", 60, 1, 1, 60, 65535},
        HsbRow{"Green", 120, 1, 1, 120, 65280}, HsbRow{"Cyan", 180, 1, 1, 180, 16776960},
        HsbRow{"Blue", 240, 1, 1, 240, 16711680},
        HsbRow{"MagentaAtSectorFive", 300, 1, 1, 300, 16711935},
        HsbRow{"Hue359_4RoundsDown", 359.4, 1, 1, 359, 262399},
        HsbRow{"Hue359_6WrapsToZero", 359.6, 1, 1, 0, 255},
        HsbRow{"Hue359_5TieWrapsToZero", 359.5, 1, 1, 0, 255},
        HsbRow{"Hue358_5TieStaysEven", 358.5, 1, 1, 358, PackRgb(255, 0, 8)},
        HsbRow{"Hue400Reduced", 400, 1, 1, 40, 43775},
        HsbRow{"Hue720_5Reduced", 720.5, 1, 1, 0, 255},
        HsbRow{"FractionalHueWrittenBack", 30.4, 1, 1, 30, 33023},
        HsbRow{"GreyBranchRoundsHalfToEven", 0, 0, 0.5, 0, 8421504},
        HsbRow{"GreyBranchIgnoresHue", 200, 0, 0.5, 200, 8421504},
        HsbRow{"TinySaturationIsNotGrey", 200, 0.001, 0.5, 200, PackRgb(127, 127, 128)},
        HsbRow{"HalfSaturation", 90, 0.5, 0.5, 90, 4227168},
        HsbRow{"OrangeFromItsExactHue", 30.117647058823529, 1, 1, 30, 33023},
        HsbRow{"Steel", 210, 102.0 / 153.0, 0.6, 210, 10053171}, HsbRow{"Black", 123, 1, 0, 123, 0},
        // Not produced by any caller; defined so that channels stay in range.
        HsbRow{"NegativeHueTurnsForward", -30, 1, 1, 330, PackRgb(255, 0, 128)},
        HsbRow{"HugeHueReduced", 1e12 + 30, 1, 1, 310, PackRgb(255, 0, 212)},
        HsbRow{"NotANumberHueTakenAsZero", std::numeric_limits<double>::quiet_NaN(), 1, 1, 0, 255},
        HsbRow{"InfiniteHueTakenAsZero", std::numeric_limits<double>::infinity(), 1, 1, 0, 255}),
    [](const testing::TestParamInfo<HsbRow>& info) { return info.param.name; });

// At saturation 0.001 the highest and lowest channel differ by at most 0.255 before rounding, so
// afterwards they may lie one step apart but no more. A wrong sector or sign would show as a
// larger gap.
TEST(HsbToRgbTest, TinySaturationKeepsChannelsWithinOne) {
    for (int h = 0; h < 360; ++h) {
        for (double v : {0.1, 0.5, 1.0}) {
            HsbValue hsb{static_cast<double>(h), 0.001, v};
            RgbTriple rgb;
            SplitRgb(HsbToRgb(hsb), rgb);
            const int hi = std::max({rgb.R, rgb.G, rgb.B});
            const int lo = std::min({rgb.R, rgb.G, rgb.B});
            EXPECT_LE(hi - lo, 1) << "h " << h << " v " << v;
        }
    }
}

// ---------------------------------------------------------------------------
// Reverse

struct ReverseRow {
    const char* name;
    ColorValue in;
    ColorValue out;
};
void PrintTo(const ReverseRow& row, std::ostream* os) {
    *os << row.name;
}

class ReverseTest : public testing::TestWithParam<ReverseRow> {};

// Each channel becomes 255 minus itself: 51, 102, 153 turn into 204, 153, 102, which pack to
// 6724044. "No colour" counts as white before or after, and must come out as white, not as black.
TEST_P(ReverseTest, ReversesEachChannel) {
    EXPECT_EQ(ReverseColor(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, ReverseTest,
                         testing::Values(ReverseRow{"RedToCyan", 255, 16776960},
                                         ReverseRow{"BlackToWhite", 0, kWhite},
                                         ReverseRow{"Steel", 10053171, 6724044},
                                         ReverseRow{"NoColourToWhite", kNoColor, kWhite}),
                         [](const testing::TestParamInfo<ReverseRow>& info) {
                             return info.param.name;
                         });

// ---------------------------------------------------------------------------
// Sweeps of the whole RGB cube

// HsbToRgb written out step by step, the plain way: the library's faster version must
// give exactly the same colour for every input.
ColorValue ReferenceHsbToRgb(HsbValue hsb) {
    // Holds for hues from 0 up that fit in an int, which is what the sweeps below pass in. A
    // negative hue would keep a negative remainder here.
    int h = static_cast<int>(RoundHalfEven(hsb.H)) % 360;
    const double H = h;
    // Grey is taken at exactly zero saturation; the hue then plays no part.
    if (hsb.S == 0) {
        const int c = static_cast<int>(RoundHalfEven(hsb.B * 255));
        return PackRgb(c, c, c);
    }
    const int V = static_cast<int>(RoundHalfEven(hsb.B * 255));
    const int m = static_cast<int>(RoundHalfEven((1 - hsb.S) * hsb.B * 255));
    double f;
    // f is the distance, in sixths of the circle, from the nearest of red (0), green (120) and
    // blue (240), and lies between -1 and 1. Hue 330 gives 5.5, which becomes -0.5, half a sector
    // before red.
    if ((0 <= H && H < 60) || (300 <= H && H < 360)) {
        f = H / 60;
        if (f > 1) f = f - 6;
    } else if (60 <= H && H < 180) {
        f = H / 60 - 2;
    } else {
        f = H / 60 - 4;
    }
    // "up" is the channel that rises through sectors 0, 2 and 4, where f is not negative, and
    // "down" the one that falls through 1, 3 and 5. Both are worked out, but the switch uses just
    // the one of its sector. Hue 30 at full colour: f = 0.5, up = 127.5, rounded to 128.
    const int up = static_cast<int>(RoundHalfEven((1 - (1 - f) * hsb.S) * hsb.B * 255));
    const int down = static_cast<int>(RoundHalfEven((1 - (1 + f) * hsb.S) * hsb.B * 255));
    switch (h / 60) {
        case 0:
            return PackRgb(V, up, m);
        case 1:
            return PackRgb(down, V, m);
        case 2:
            return PackRgb(m, V, up);
        case 3:
            return PackRgb(m, down, V);
        case 4:
            return PackRgb(up, m, V);
        default:
            return PackRgb(V, m, down);
    }
}

// Ends after five failures, so that a broken function does not flood the log with millions of
// messages.
TEST(ColourCubeSweep, ReverseTwiceIsIdentity) {
    int failures = 0;
    for (ColorValue c = 0; c <= kWhite && failures < 5; ++c) {
        if (ReverseColor(ReverseColor(c)) != c) {
            ADD_FAILURE() << "colour " << c;
            ++failures;
        }
    }
}

TEST(ColourCubeSweep, HsbRoundTripStaysWithinTwoPerChannel) {
    int failures = 0;
    for (ColorValue c = 0; c <= kWhite && failures < 5; ++c) {
        HsbValue hsb;
        RgbToHsb(c, hsb);
        // Written as the negation of the good ranges so that a NaN, for which every comparison is
        // false, is caught as well.
        if (!(hsb.H >= 0 && hsb.H < 360 && hsb.S >= 0 && hsb.S <= 1 && hsb.B >= 0 && hsb.B <= 1)) {
            ADD_FAILURE() << "colour " << c << " out of range: " << hsb.H << " " << hsb.S << " "
                          << hsb.B;
            ++failures;
            continue;
        }
        // Kept because HsbToRgb overwrites the hue; the reference must start from the same
        // unrounded value.
        const HsbValue before = hsb;
        const ColorValue back = HsbToRgb(hsb);
        const ColorValue expected = ReferenceHsbToRgb(before);
        const int dr = std::abs((back & 255) - (c & 255));
        const int dg = std::abs(((back >> 8) & 255) - ((c >> 8) & 255));
        const int db = std::abs(((back >> 16) & 255) - ((c >> 16) & 255));
        // Against the reference the result must be equal, against the original colour just close.
        // Rounding the hue to a whole degree moves it by up to half a degree, which shifts the
        // middle channel by up to 0.5 / 60 * 255, about 2.1, before it is rounded itself.
        if (back != expected || dr > 2 || dg > 2 || db > 2) {
            ADD_FAILURE() << "colour " << c << " came back as " << back << ", reference "
                          << expected;
            ++failures;
        }
    }
}

// Half-degree steps hit the ties of the hue rounding, and hues past 360 exercise the reduction.
// The failure count is tested just per hue, so a single hue may still report up to 33 * 33
// mismatches.
TEST(HsbToRgbTest, MatchesStepByStepConversionOnAGrid) {
    int failures = 0;
    for (int hq = 0; hq < 1600 && failures < 5; ++hq) {  // 0 .. 799.5 in half degrees
        for (int si = 0; si <= 32; ++si) {
            for (int bi = 0; bi <= 32; ++bi) {
                // Dividing by 32 is exact in binary, so both conversions start from precisely the
                // same saturation and brightness.
                const HsbValue in{hq * 0.5, si / 32.0, bi / 32.0};
                HsbValue hsb = in;
                const ColorValue got = HsbToRgb(hsb);
                const ColorValue want = ReferenceHsbToRgb(in);
                if (got != want) {
                    ADD_FAILURE() << "(" << in.H << ", " << in.S << ", " << in.B << ") gave " << got
                                  << ", want " << want;
                    ++failures;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quelda
