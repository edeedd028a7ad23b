#include "platform/screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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

// The dummy-driver desktop of the two-monitor tests: LEFT at ratio 1 (device
// 0..1279), RIGHT at ratio 2 (device 1280..2559, logical 1280..1919), and a third
// screen of ratio 2 above the left one: device rows -800..-1, logical -800..-401 (its
// top-left is the same point in both spaces, so the logical rows below it are no
// screen's).
const Screens kScreens{
    {Rect::fromSize(0, 0, 1280, 1024), 1.0},
    {Rect::fromSize(1280, 0, 640, 512), 2.0},
    {Rect::fromSize(0, -800, 640, 400), 2.0},
};

TEST(Screens, DeviceBoundsAndLookup) {
    EXPECT_EQ(kScreens[1].device(), Rect::fromSize(1280, 0, 1280, 1024));
    EXPECT_EQ(kScreens[2].device(), Rect::fromSize(0, -800, 1280, 800));
    EXPECT_EQ(LogicalDesktop(kScreens), (Rect{0, -800, 1920, 1024}));
    EXPECT_EQ(DeviceDesktop(kScreens), (Rect{0, -800, 2560, 1024}));
    EXPECT_TRUE(LogicalDesktop({}).empty());
    EXPECT_TRUE(DeviceDesktop({}).empty());
    struct Row {
        const char* name;
        Point p;
        int logical;  // ScreenAtLogical
        int device;   // ScreenAtDevice
    };
    const Row rows[] = {
        {"left, inside both ways", {100, 100}, 0, 0},
        {"last column of the left", {1279, 500}, 0, 0},
        {"first column of the right", {1280, 0}, 1, 1},
        // Logical 2000 is beyond the right screen (it ends at 1919), device 2000 is on it.
        {"device-only point of the right", {2000, 100}, 1, 1},
        {"below the right, nearest", {1500, 700}, 1, 1},
        {"just above the left: logical gap, device top screen", {10, -1}, 0, 2},
        {"far left of everything", {-5000, 10}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ScreenAtLogical(kScreens, row.p), row.logical);
        EXPECT_EQ(ScreenAtDevice(kScreens, row.p), row.device);
    }
    EXPECT_EQ(ScreenAtLogical({}, {0, 0}), -1);
}

TEST(Screens, LogicalAndDeviceBothWays) {
    struct Row {
        const char* name;
        double x, y;   // logical, as a pointer event gives it
        Point device;  // LogicalToDevice
        Point back;    // DeviceToLogical(device)
    };
    const Row rows[] = {
        {"factor 1: the same", 640, 300, {640, 300}, {640, 300}},
        {"right screen origin", 1280, 0, {1280, 0}, {1280, 0}},
        {"right screen, whole logical pixel", 1300, 10, {1320, 20}, {1300, 10}},
        // An odd device pixel is a half logical pixel: the logical integer is lost.
        {"right screen, odd device pixel", 1300.5, 10.5, {1321, 21}, {1300, 10}},
        {"right screen, last device pixel", 1919.5, 511.5, {2559, 1023}, {1919, 511}},
        {"negative screen, odd pixel", 0.5, -799.5, {1, -799}, {0, -800}},
        {"negative screen, bottom row", 0, -400.5, {0, -1}, {0, -401}},
        {"inexact half from a division", 1280 + 641 / 2.0, 0.1 * 3 / 0.3, {1921, 2}, {1600, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LogicalToDevice(kScreens, row.x, row.y), row.device);
        EXPECT_EQ(DeviceToLogical(kScreens, row.device), row.back);
    }
    EXPECT_EQ(LogicalToDevice({}, 3.5, -2.5), (Point{3, -3}));
    EXPECT_EQ(DeviceToLogical({}, {3, -3}), (Point{3, -3}));
}

TEST(Screens, DeviceToClientOnTheWindowsScreen) {
    struct Row {
        const char* name;
        Point device;
        Point corner;                 // the window's logical top-left
        std::optional<Point> client;  // DeviceToClient
    };
    const Row rows[] = {
        {"factor 1 window", {700, 300}, {600, 250}, Point{100, 50}},
        {"ratio 2 window, odd device pixel", {1321, 21}, {1290, 5}, Point{10, 5}},
        {"window left of the pointer's corner", {1280, 0}, {1290, 5}, Point{-10, -5}},
        // The pointer on the right screen, the window on the left one.
        {"pointer on another screen", {1400, 10}, {1000, 0}, std::nullopt},
        {"window on the top screen, pointer on the left", {5, 5}, {0, -800}, std::nullopt},
        // Device row -1 is the top screen's bottom one, logical row -401.
        {"top screen's last device row", {11, -1}, {0, -500}, Point{5, 99}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DeviceToClient(kScreens, row.device, row.corner), row.client);
    }
}

TEST(Screens, SkinFactorRoundsToNearest) {
    struct Row {
        double ratio;
        int factor;
    };
    const Row rows[] = {{1.0, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2}, {2.0, 2}, {2.5, 3},
                        {3.0, 3}, {0.5, 1},  {0.0, 1}, {-2.0, 1}, {NAN, 1}, {1e9, 64}};
    for (const Row& row : rows) EXPECT_EQ(SkinFactor(row.ratio), row.factor) << row.ratio;
}

TEST(Screens, CaptureSquareAtMonitorEdges) {
    // The dropper reads 25 x 25 device pixels centred on the pointer's device pixel.
    EXPECT_EQ(CentredSquare({1321, 21}, 25), Rect::fromSize(1309, 9, 25, 25));
    const Screens two{kScreens[0], kScreens[1]};
    struct Row {
        const char* name;
        Point centre;
        std::vector<Rect> shares;
    };
    const Row rows[] = {
        {"inside the left", {600, 500}, {Rect::fromSize(0, 0, 25, 25)}},
        {"across the seam: 17 left, 8 right",
         {1275, 500},
         {Rect::fromSize(0, 0, 17, 25), Rect::fromSize(17, 0, 8, 25)}},
        {"right edge of the right screen", {2559, 500}, {Rect::fromSize(0, 0, 13, 25)}},
        {"top-left corner of the desktop", {0, 0}, {Rect::fromSize(12, 12, 13, 13)}},
        // The right screen is as high as the left one in device pixels.
        {"bottom of the right", {2000, 1023}, {Rect::fromSize(0, 0, 25, 13)}},
        {"off every screen", {5000, 5000}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Rect> shares;
        for (const CapturePart& part : CaptureParts(CentredSquare(row.centre, 25), two))
            shares.push_back(part.target);
        EXPECT_EQ(shares, row.shares);
    }
}

// The parts a capture reads: one screen, screens side by side, left of and above the
// primary one, scaled screens, and rectangles partly or wholly off every screen.

const Screen kPrimary{{0, 0, 1280, 1024}, 1.0};

struct CaptureRow {
    const char* name;
    Screens screens;
    Rect wanted;  // 25 x 25 device pixels, as the magnifier reads them
    std::vector<CapturePart> parts;
};

const CaptureRow kRows[] = {
    {"OneScreen",
     {kPrimary},
     {100, 200, 125, 225},
     {{0, {100, 200, 125, 225}, {0, 0}, {0, 0, 25, 25}}}},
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
    {"BrokenRatioCountsAsOne",
     {{{0, 0, 1280, 1024}, 0.0}},
     {5, 5, 30, 30},
     {{0, {5, 5, 30, 30}, {0, 0}, {0, 0, 25, 25}}}},
};

class CaptureGeometry : public testing::TestWithParam<CaptureRow> {};

TEST_P(CaptureGeometry, SharesOfEachScreen) {
    const CaptureRow& row = GetParam();
    EXPECT_EQ(CaptureParts(row.wanted, row.screens), row.parts);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaptureGeometry, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureGeometryDevice, ScalesTheSizeAndKeepsTheTopLeft) {
    EXPECT_EQ((Screen{{-1280, -200, -320, 340}, 2.0}).device(), (Rect{-1280, -200, 640, 880}));
    EXPECT_EQ((Screen{{0, 0, 1280, 720}, 1.5}).device(), (Rect{0, 0, 1920, 1080}));
}

// A dialog centred on one screen of several: the screen's own origin counts (a right or
// a negative-x screen), and a dialog larger than the screen keeps its top-left on it.
struct CentreRow {
    const char* name;
    Rect area;
    int width, height;
    Point topLeft;
};

const CentreRow kCentreRows[] = {
    {"PrimaryScreen", {0, 0, 1280, 1024}, 337, 328, {471, 348}},
    {"ScreenRightOfThePrimary", {1280, 0, 2560, 1024}, 337, 328, {1751, 348}},
    {"ScreenLeftOfThePrimary", {-1920, 0, 0, 1080}, 640, 480, {-1280, 300}},
    {"WorkAreaBelowAPanel", {1280, 32, 2560, 1024}, 640, 480, {1600, 288}},
    {"OddPixelGoesRightAndDown", {0, 0, 101, 101}, 50, 50, {25, 25}},
    {"ExactlyTheArea", {1280, 0, 2560, 1024}, 1280, 1024, {1280, 0}},
    {"WiderThanTheAreaKeepsItsLeftEdgeOnIt", {1280, 0, 2560, 1024}, 1500, 328, {1280, 348}},
    {"TallerThanTheAreaKeepsItsTopOnIt", {1280, 100, 2560, 600}, 337, 800, {1751, 100}},
    {"EmptyArea", {1280, 0, 1280, 0}, 337, 328, {1280, 0}},
};

class CentreOnScreen : public testing::TestWithParam<CentreRow> {};

TEST_P(CentreOnScreen, TopLeftCorner) {
    const CentreRow& row = GetParam();
    EXPECT_EQ(CentredIn(row.area, row.width, row.height), row.topLeft);
}

INSTANTIATE_TEST_SUITE_P(Rows, CentreOnScreen, testing::ValuesIn(kCentreRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelda
