/*
 * Feeds RandomColor from random sources under the test's control and checks the colours that come
 * out. The table test plays scripted draws and compares the colour, the draws taken and the
 * reseeds. The property tests push many draws from a fixed seed through the same function, split
 * the colours into channels and check their ranges. The clock-based source gives unforeseeable
 * values, so its test checks bounds alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "colour/colour.h"

namespace quelda {
namespace {

// Hands out a fixed sequence of draws and counts what RandomColor asks for.
class SequenceSource : public RandomSource {
  public:
    explicit SequenceSource(std::vector<float> draws) : draws_(std::move(draws)) {}
    void reseed() override { ++reseeds; }
    // A draw beyond the scripted list makes at() throw, so a mode that asks for too many numbers
    // fails its test.
    float next() override { return draws_.at(drawn++); }

    int reseeds = 0;
    std::size_t drawn = 0;

  private:
    std::vector<float> draws_;
};

// A reproducible uniform source for the property checks.
class SeededSource : public RandomSource {
  public:
    // Must not restart the engine: RandomColor reseeds on each call, so a restart here would
    // repeat the same draws in each round of the loops below.
    void reseed() override {}
    float next() override {
        float r;
        do {
            // Some standard libraries let this float distribution round up to its upper bound, so
            // a 1.0 is thrown away and drawn again.
            r = dist_(engine_);
        } while (!(r < 1.0f));
        return r;
    }

  private:
    std::mt19937 engine_{12345};
    std::uniform_real_distribution<float> dist_{0.0f, 1.0f};
};

// Equals 1 - 2^-24, and probes for scaling that would carry a channel or hue past its end.
const float kLargestBelowOne = std::nextafter(1.0f, 0.0f);

struct RandomRow {
    const char* name;
    int mode;
    std::vector<float> draws;
    ColorValue result;
};
void PrintTo(const RandomRow& row, std::ostream* os) {
    *os << row.name;
}

class RandomColorTest : public testing::TestWithParam<RandomRow> {};

TEST_P(RandomColorTest, MapsDrawsToChannels) {
    const RandomRow& row = GetParam();
    SequenceSource source(row.draws);
    EXPECT_EQ(RandomColor(row.mode, source), row.result);
    EXPECT_EQ(source.drawn, row.draws.size()) << "every draw used, no more";
    // One reseed is expected even from the modes that draw nothing.
    EXPECT_EQ(source.reseeds, 1);
}

// Red is the low byte, so 16776960 (0xFFFF00) is green plus blue: the cyan at 0.5 * 360 = 180
// degrees. The draw-order rows use three different draws to show which feeds which channel; for
// lighter, 0 gives red 128, 0.5 gives green 192 and the top draw blue 255.
INSTANTIATE_TEST_SUITE_P(
    Table, RandomColorTest,
    testing::Values(RandomRow{"AllZero", kRandomAll, {0.0f}, 0},
                    RandomRow{"AllHalf", kRandomAll, {0.5f}, 8388608},
                    RandomRow{"AllTopIsWhite", kRandomAll, {kLargestBelowOne}, kWhite},
                    RandomRow{"PrimeHalfIsCyan", kRandomPrime, {0.5f}, 16776960},
                    RandomRow{"PrimeZeroIsRed", kRandomPrime, {0.0f}, 255},
                    RandomRow{"PrimeTopWrapsToRed", kRandomPrime, {kLargestBelowOne}, 255},
                    // 359.5 degrees and more round to 360 and so to hue 0.
                    RandomRow{
                        "PrimeTieAt359_5WrapsToRed", kRandomPrime, {359.5f / 360.0f + 1e-6f}, 255},
                    RandomRow{"LighterDrawOrderIsRgb",
                              kRandomLighter,
                              {0.0f, 0.5f, kLargestBelowOne},
                              PackRgb(128, 192, 255)},
                    RandomRow{"LighterTopStaysInChannel",
                              kRandomLighter,
                              {kLargestBelowOne, kLargestBelowOne, kLargestBelowOne},
                              kWhite},
                    RandomRow{"DarkerDrawOrderIsRgb",
                              kRandomDarker,
                              {kLargestBelowOne, 0.0f, 0.5f},
                              PackRgb(112, 0, 56)},
                    RandomRow{"ModeFiveIsBlackWithoutDrawing", 5, {}, 0},
                    RandomRow{"NegativeModeIsBlack", -1, {}, 0}),
    [](const testing::TestParamInfo<RandomRow>& info) { return info.param.name; });

struct Channels {
    int r, g, b;
};
Channels Split(ColorValue c) {
    return {c & 255, (c >> 8) & 255, (c >> 16) & 255};
}

// The loop yields 60000 channel values per mode, spread over at most 128 levels, so the end value
// itself can be expected to turn up and equality can be asked for.
TEST(RandomColorProperties, LighterAndDarkerStayInTheirRanges) {
    SeededSource source;
    int lighterMin = 255, darkerMax = 0;
    for (int i = 0; i < 20000; ++i) {
        const Channels l = Split(RandomColor(kRandomLighter, source));
        lighterMin = std::min({lighterMin, l.r, l.g, l.b});
        const Channels d = Split(RandomColor(kRandomDarker, source));
        darkerMax = std::max({darkerMax, d.r, d.g, d.b});
    }
    EXPECT_EQ(lighterMin, 128);  // reached, never passed
    EXPECT_EQ(darkerMax, 112);
}

TEST(RandomColorProperties, PrimeHasOneFullAndOneEmptyChannel) {
    SeededSource source;
    for (int i = 0; i < 20000; ++i) {
        const Channels c = Split(RandomColor(kRandomPrime, source));
        ASSERT_EQ(std::max({c.r, c.g, c.b}), 255) << i;
        ASSERT_EQ(std::min({c.r, c.g, c.b}), 0) << i;
    }
}

TEST(RandomColorProperties, AllStaysAColour) {
    SeededSource source;
    for (int i = 0; i < 20000; ++i) {
        const ColorValue c = RandomColor(kRandomAll, source);
        ASSERT_GE(c, 0);
        ASSERT_LE(c, kWhite);
    }
}

TEST(ClockRandomSourceTest, DrawsStayBelowOne) {
    RandomSource& source = ClockRandomSource();
    source.reseed();
    for (int i = 0; i < 100000; ++i) {
        const float r = source.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
    const ColorValue c = RandomColor(kRandomAll);  // the default source
    EXPECT_GE(c, 0);
    EXPECT_LE(c, kWhite);
}

}  // namespace
}  // namespace quelda
