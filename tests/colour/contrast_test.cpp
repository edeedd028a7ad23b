/*
 * Tests the contrast measures between two colours, the texts and grades made from them, and the
 * search for a readable colour. Known pairs fix the WCAG ratio and the signed APCA value first,
 * since the grades and the search rest on those. The search tests then feed the found colour back
 * into the ratio and convert both colours to OKLCH to see that the hue has stayed.
 */
#include "colour/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "colour/css_color.h"

namespace quelda {
namespace {

// Lets the tables use the usual 0xRRGGBB order, while a ColorValue has red in the lowest byte. The
// argument must not exceed 24 bits, because red is not masked.
constexpr ColorValue Hex(std::uint32_t rrggbb) {
    return PackRgb(static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 255),
                   static_cast<int>(rrggbb & 255));
}

TEST(ContrastTest, MatchesTheWcagAndApcaReferenceValues) {
    struct Row {
        std::uint32_t text, background;
        double ratio;
        const char* shown;
        const char* grade;
        double lc;
    };
    const Row rows[] = {
        {0x000000, 0xFFFFFF, 21, "21.00", "AAA", 106.04},
        {0xFFFFFF, 0x000000, 21, "21.00", "AAA", -107.88},
        {0x767676, 0xFFFFFF, 4.542, "4.54", "AA", 71.6},
        {0x777777, 0xFFFFFF, 4.478, "4.47", "AA Large", 71.1},
        {0x888888, 0xFFFFFF, 3.54, "3.54", "AA Large", 63.1},
        {0xAAAAAA, 0xFFFFFF, 2.32, "2.32", "Fail", 45.8},
        {0x123456, 0x123456, 1, "1.00", "Fail", 0},
    };
    for (const Row& row : rows) {
        const double ratio = ContrastRatio(Hex(row.text), Hex(row.background));
        EXPECT_NEAR(ratio, row.ratio, 0.005) << row.shown;
        // The ratio does not depend on which colour is the text. The APCA value does: dark text on
        // a light ground is positive in the table, light text on a dark ground negative.
        EXPECT_DOUBLE_EQ(ratio, ContrastRatio(Hex(row.background), Hex(row.text)));
        EXPECT_EQ(RatioText(ratio), row.shown);
        EXPECT_EQ(RatioGrade(ratio), row.grade);
        EXPECT_NEAR(ApcaContrast(Hex(row.text), Hex(row.background)), row.lc, 0.06) << row.shown;
    }
    EXPECT_EQ(ShortContrastText(Hex(0x767676), kWhite), "4.54:1 AA");
    EXPECT_EQ(FullContrastText(0, kWhite),
              "Contrast 21.00:1, normal text AAA, large text AAA, APCA Lc 106.0");
    EXPECT_EQ(FullContrastText(kWhite, 0),
              "Contrast 21.00:1, normal text AAA, large text AAA, APCA Lc -107.9");
    // One ratio gets two grades: 4.47 misses the 4.5 that AA asks of normal text but passes the 3
    // asked of large text.
    EXPECT_EQ(FullContrastText(Hex(0x777777), kWhite),
              "Contrast 4.47:1, normal text Fail, large text AA, APCA Lc 71.1");
}

TEST(ContrastTest, ShowsTheRatioRoundedDownAsTheGradesCompare) {
    // 4.55 * 100 is 454.99999999999994 in binary floating point.
    const struct {
        double ratio;
        const char* shown;
    } rows[] = {{4.5, "4.50"},   {4.55, "4.55"}, {4.499999, "4.49"}, {7, "7.00"},
                {2.999, "2.99"}, {1, "1.00"},    {21, "21.00"},      {0.29, "0.29"}};
    // Cutting off after two decimals keeps text and grade in step: 4.499999 must read 4.49, as it
    // does not reach AA. Yet 4.55 must not drop to 4.54 through the binary error.
    for (const auto& row : rows) EXPECT_EQ(RatioText(row.ratio), row.shown) << row.ratio;
    EXPECT_EQ(RatioGrade(4.5), "AA");
    EXPECT_EQ(RatioGrade(4.4999999), "AA Large");
    EXPECT_EQ(RatioGrade(7), "AAA");
    EXPECT_EQ(RatioGrade(3), "AA Large");
    EXPECT_EQ(RatioGrade(2.99), "Fail");
}

// Pairs too close in lightness must give exactly 0, not a small number, while black on #606060 is
// just far enough apart to count.
TEST(ContrastTest, ApcaClipsLowContrastToZero) {
    EXPECT_EQ(ApcaContrast(Hex(0x777777), Hex(0x787878)), 0);
    EXPECT_EQ(ApcaContrast(Hex(0xF0F0F0), kWhite), 0);  // below the low clip
    EXPECT_EQ(ApcaContrast(0, Hex(0x303030)), 0);       // both below the black soft clamp
    EXPECT_NEAR(ApcaContrast(0, Hex(0x606060)), 22.7, 0.1);
}

TEST(ContrastTest, ReadableColorReachesTheTargetByTheNearestLightness) {
    const struct {
        std::uint32_t color, other;
    } rows[] = {
        {0x777777, 0xFFFFFF}, {0xE14B26, 0xFFFFFF}, {0xE14B26, 0x000000}, {0x3366FF, 0x3366FF},
        {0x808080, 0x808080}, {0xFFFF00, 0xFFFFFF}, {0x0000FF, 0x000000}, {0x00FF00, 0x20FF20},
    };
    for (const auto& row : rows) {
        const ColorValue color = Hex(row.color), other = Hex(row.other);
        const ColorValue readable = ReadableColor(color, other);
        EXPECT_GE(ContrastRatio(readable, other), 4.5) << ColorToHex(color);
        // The hue stays where the colour has one.
        const ColorTriple from = OklabToOklch(SrgbToOklab(
            {(color & 255) / 255.0, ((color >> 8) & 255) / 255.0, ((color >> 16) & 255) / 255.0}));
        const ColorTriple to =
            OklabToOklch(SrgbToOklab({(readable & 255) / 255.0, ((readable >> 8) & 255) / 255.0,
                                      ((readable >> 16) & 255) / 255.0}));
        // A near-grey has no meaningful hue, and a colour pushed to black or white loses its own,
        // so the hue is compared just where both chromas are clear of zero.
        if (from.c1 > 0.05 && to.c1 > 0.05) {
            // Hues lie on a circle: 359 and 1 differ by 358 as numbers but by 2 degrees.
            double dh = std::fabs(from.c2 - to.c2);
            dh = std::min(dh, 360 - dh);
            EXPECT_LT(dh, 10) << ColorToHex(color) << " -> " << ColorToHex(readable);
        }
    }
    // Already readable: unchanged.
    EXPECT_EQ(ReadableColor(Hex(0x767676), kWhite), Hex(0x767676));
    // #777777 on white needs just one step darker.
    EXPECT_EQ(ReadableColor(Hex(0x777777), kWhite), Hex(0x767676));
    // No lightness reaches 21:1 against grey: the better of black and white.
    EXPECT_EQ(ReadableColor(Hex(0x808080), Hex(0x808080), 21), 0);
}

// #777777 is nearest to itself but reaches just 4.47 on white, so #595959 is chosen. A target of
// 21 leaves black alone. The last call passes the first two candidates, and on #808080 white
// reaches about 3.95 and #777777 far less, so there is no result.
TEST(ContrastTest, ReadableColorAmongPicksTheNearestThatReaches) {
    const std::array<ColorValue, 4> candidates = {kWhite, Hex(0x777777), Hex(0x595959), 0};
    EXPECT_EQ(ReadableColorAmong(Hex(0x777777), kWhite, candidates), Hex(0x595959));
    EXPECT_EQ(ReadableColorAmong(Hex(0x777777), kWhite, candidates, 21), 0);
    EXPECT_FALSE(ReadableColorAmong(Hex(0x777777), Hex(0x808080),
                                    std::span<const ColorValue>(candidates.data(), 2)));
}

}  // namespace
}  // namespace quelda
