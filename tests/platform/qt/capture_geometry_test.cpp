// The screen parts a capture reads: one screen, screens side by side, left of and
// above the primary one, scaled screens, and rectangles partly or wholly off every
// screen.

#include "platform/qt/capture_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quelda {

static void PrintTo(const CapturePart& p, std::ostream* os) {
    auto rect = [os](const Rect& r) {
        *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
    };
    *os << "screen " << p.screen << " grab ";
    rect(p.grab);
    *os << " source (" << p.source.x << "," << p.source.y << ") target ";
    rect(p.target);
}

static bool operator==(const CapturePart& a, const CapturePart& b) {
    return a.screen == b.screen && a.grab == b.grab && a.source == b.source && a.target == b.target;
}

namespace {

const ScreenInfo kPrimary{{0, 0, 1280, 1024}, 1.0};

struct CaptureRow {
    const char* name;
    std::vector<ScreenInfo> screens;
    Rect wanted;  // 25 x 25 device pixels, as the magnifier reads them
    std::vector<CapturePart> parts;
};

const CaptureRow kRows[] = {
    {"OneScreen", {kPrimary}, {100, 200, 125, 225}, {{0, {100, 200, 125, 225}, {0, 0}, {0, 0, 25, 25}}}},
    {"AcrossTwoSideBySide",
     {kPrimary, {{1280, 0, 3200, 1080}, 1.0}},
     {1270, 100, 1295, 125},
     {{0, {1270, 100, 1280, 125}, {0, 0}, {0, 0, 10, 25}},
      {1, {0, 100, 15, 125}, {0, 0}, {10, 0, 25, 25}}}},
    {"ScreenLeftOfThePrimaryAtNegativeX",
     {{{0, 0, 1920, 1080}, 1.0}, {{-1280, 0, 0, 1024}, 1.0}},
     {-10, 50, 15, 75},
     {{0, {0, 50, 15, 75}, {0, 0}, {10, 0, 25, 25}},
      {1, {1270, 50, 1280, 75}, {0, 0}, {0, 0, 10, 25}}}},
    {"ScreenAboveThePrimary",
     {{{0, 0, 1920, 1080}, 1.0}, {{0, -1080, 1920, 0}, 1.0}},
     {100, -5, 125, 20},
     {{0, {100, 0, 125, 20}, {0, 0}, {0, 5, 25, 25}},
      {1, {100, 1075, 125, 1080}, {0, 0}, {0, 0, 25, 5}}}},
    // 960 x 540 logical pixels are 1920 x 1080 device pixels; an odd device start
    // grabs from the logical pixel before it and skips its first device pixel.
    {"TwiceScaledScreen",
     {{{0, 0, 960, 540}, 2.0}},
     {101, 200, 126, 225},
     {{0, {50, 100, 63, 113}, {1, 0}, {0, 0, 25, 25}}}},
    // The scaled screen's top-left stays a device position; only its size is scaled.
    {"TwiceScaledScreenBesideThePrimary",
     {kPrimary, {{1280, 0, 2240, 540}, 2.0}},
     {1300, 10, 1325, 35},
     {{1, {10, 5, 23, 18}, {0, 0}, {0, 0, 25, 25}}}},
    {"OneAndAHalfScaledScreen",
     {{{0, 0, 1280, 720}, 1.5}},
     {10, 10, 35, 35},
     {{0, {6, 6, 24, 24}, {1, 1}, {0, 0, 25, 25}}}},
    {"HalfOutsideEveryScreenLeavesTheRestBlack",
     {kPrimary},
     {1270, 1014, 1295, 1039},
     {{0, {1270, 1014, 1280, 1024}, {0, 0}, {0, 0, 10, 10}}}},
    {"InTheGapBetweenTwoScreens",
     {kPrimary, {{1400, 0, 2680, 1024}, 1.0}},
     {1300, 100, 1325, 125},
     {}},
    {"WhollyOffEveryScreen", {kPrimary}, {-100, -100, -75, -75}, {}},
    {"NoScreens", {}, {0, 0, 25, 25}, {}},
    {"BrokenRatioCountsAsOne", {{{0, 0, 1280, 1024}, 0.0}}, {5, 5, 30, 30}, {{0, {5, 5, 30, 30}, {0, 0}, {0, 0, 25, 25}}}},
};

class CaptureGeometry : public testing::TestWithParam<CaptureRow> {};

TEST_P(CaptureGeometry, SharesOfEachScreen) {
    const CaptureRow& row = GetParam();
    EXPECT_EQ(CaptureParts(row.wanted, row.screens), row.parts);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaptureGeometry, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureGeometryDevice, ScalesTheSizeAndKeepsTheTopLeft) {
    EXPECT_EQ(DeviceRect({{-1280, -200, -320, 340}, 2.0}), (Rect{-1280, -200, 640, 880}));
    EXPECT_EQ(DeviceRect({{0, 0, 1280, 720}, 1.5}), (Rect{0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace quelda
