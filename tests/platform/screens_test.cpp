#include "platform/screens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelda {
namespace {

// The dummy-driver desktop of the two-monitor tests: LEFT at factor 1 (device
// 0..1279), RIGHT at factor 2 (device 1280..2559, logical 1280..1919), and a third
// screen of factor 2 above the left one: device rows -800..-1, logical -800..-401 (its
// top-left is the same point in both spaces, so the logical rows below it are no
// screen's).
const std::vector<ScreenScale> kScreens{
    {Rect::fromSize(0, 0, 1280, 1024), 1},
    {Rect::fromSize(1280, 0, 640, 512), 2},
    {Rect::fromSize(0, -800, 640, 400), 2},
};

TEST(Screens, DeviceBoundsAndLookup) {
    EXPECT_EQ(DeviceBounds(kScreens[1]), Rect::fromSize(1280, 0, 1280, 1024));
    EXPECT_EQ(DeviceBounds(kScreens[2]), Rect::fromSize(0, -800, 1280, 800));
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
    const std::vector<ScreenScale> two{kScreens[0], kScreens[1]};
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
        EXPECT_EQ(VisibleShares(CentredSquare(row.centre, 25), two), row.shares);
    }
}

}  // namespace
}  // namespace quelda
