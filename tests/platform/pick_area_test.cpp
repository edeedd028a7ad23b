// The dropper's arithmetic: the mean of an area of device pixels (rounding, screen
// edges, gaps between screens) and the keyboard nudges that stay on the screens.

#include "platform/pick_area.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace quelda {
namespace {

// A 5 x 5 shot whose pixel (x, y) is f(x, y), at device (100, 200).
template <class F>
Surface Shot(F f) {
    Surface s(5, 5, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) s.row(y)[x] = ToPixel(f(x, y));
    return s;
}

TEST(AreaMean, TableOfAreas) {
    const Point origin{100, 200};
    const Point centre{102, 202};
    const std::vector<Rect> wide{Rect{0, 0, 4000, 4000}};
    struct Row {
        const char* name;
        Surface shot;
        int side;
        std::vector<Rect> screens;
        ColorValue want;
    };
    const Row rows[] = {
        {"one pixel is the centre", Shot([](int x, int y) { return PackRgb(x, y, 7); }), 1, wide,
         PackRgb(2, 2, 7)},
        {"uniform 3 x 3", Shot([](int, int) { return PackRgb(10, 20, 30); }), 3, wide,
         PackRgb(10, 20, 30)},
        {"uniform 5 x 5", Shot([](int, int) { return PackRgb(255, 0, 128); }), 5, wide,
         PackRgb(255, 0, 128)},
        // 5 black and 4 white of 9: 4 x 255 / 9 = 113.33 -> 113.
        {"checkerboard 3 x 3", Shot([](int x, int y) { return (x + y) % 2 ? kWhite : 0; }), 3, wide,
         PackRgb(113, 113, 113)},
        // 13 black and 12 white of 25: 12 x 255 / 25 = 122.4 -> 122.
        {"checkerboard 5 x 5", Shot([](int x, int y) { return (x + y) % 2 ? kWhite : 0; }), 5, wide,
         PackRgb(122, 122, 122)},
        // Red: one 1 of 9 is 0.11 -> 0; green: five 1s of 9 are 0.56 -> 1. An exact half
        // needs an even count of pixels: the cut area below.
        {"rounding below and above a half", Shot([](int x, int y) {
             return PackRgb(x == 2 && y == 2 ? 1 : 0, (x + y) % 2 ? 0 : 1, 0);
         }),
         3, wide, PackRgb(0, 1, 0)},
        // The screen ends right of x = 102: the 2 x 3 pixels that exist, half 100, half
        // 101 in green: 100.5 rounds half up to 101 (half to even would give 100).
        {"cut at a right screen edge, half up",
         Shot([](int x, int) { return PackRgb(0, x == 1 ? 100 : 101, 0); }),
         3,
         {Rect{0, 0, 103, 4000}},
         PackRgb(0, 101, 0)},
        // The top-left corner of the screen at (102, 202): only the 2 x 2 pixels there.
        {"cut at a corner",
         Shot([](int x, int y) { return x >= 2 && y >= 2 ? PackRgb(9, 9, 9) : 0; }),
         5,
         {Rect{102, 202, 4000, 4000}},
         PackRgb(9, 9, 9)},
        // Two screens with a gap of one column at x = 103 between them.
        {"a gap between screens counts for nothing",
         Shot([](int x, int) { return x == 3 ? kWhite : PackRgb(50, 50, 50); }),
         3,
         {Rect{0, 0, 103, 4000}, Rect{104, 0, 4000, 4000}},
         PackRgb(50, 50, 50)},
        {"no screen lists every pixel",
         Shot([](int, int) { return PackRgb(1, 2, 3); }),
         5,
         {},
         PackRgb(1, 2, 3)},
        {"a side that is not offered is one pixel",
         Shot([](int x, int) { return PackRgb(x, 0, 0); }), 4, wide, PackRgb(2, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(AreaMean(r.shot, origin, centre, r.side, r.screens), r.want);
    }
    // Nothing on a screen, or nothing of the area in the shot: no colour.
    EXPECT_EQ(AreaMean(rows[1].shot, origin, centre, 3, {Rect{0, 0, 50, 50}}), kNoColor);
    EXPECT_EQ(AreaMean(rows[1].shot, origin, {10, 10}, 3, wide), kNoColor);
}

// Every channel of every 3 x 3 mean of a uniform area is the value itself, and a mean
// lies between the least and the greatest of its pixels.
TEST(AreaMean, UniformAreasAndBounds) {
    for (int v = 0; v < 256; v += 5) {
        const Surface s = Shot([v](int, int) { return PackRgb(v, 255 - v, v / 2); });
        ASSERT_EQ(AreaMean(s, {0, 0}, {2, 2}, 5, {}), PackRgb(v, 255 - v, v / 2)) << v;
    }
    const Surface ramp = Shot([](int x, int y) { return PackRgb(10 * x + y, 0, 0); });
    for (const int side : kPickSides) {
        const ColorValue m = AreaMean(ramp, {0, 0}, {2, 2}, side, {});
        const int half = side / 2;
        EXPECT_GE(m & 0xFF, 10 * (2 - half) + (2 - half)) << side;
        EXPECT_LE(m & 0xFF, 10 * (2 + half) + (2 + half)) << side;
    }
}

TEST(NudgedPointer, StaysOnTheScreens) {
    const std::vector<Rect> one{Rect{0, 0, 1280, 1024}};
    const std::vector<Rect> two{Rect{0, 0, 1280, 1024}, Rect{1280, 0, 2560, 1024}};
    struct Row {
        const char* name;
        Point from;
        int dx, dy;
        std::vector<Rect> screens;
        Point want;
    };
    const Row rows[] = {
        {"one right", {500, 400}, 1, 0, one, {501, 400}},
        {"ten up", {500, 400}, 0, -10, one, {500, 390}},
        {"left edge stops", {0, 400}, -1, 0, one, {0, 400}},
        {"ten near the bottom edge stop at it", {500, 1020}, 0, 10, one, {500, 1023}},
        {"right edge stops", {1279, 5}, 1, 0, one, {1279, 5}},
        {"onto the next screen", {1279, 5}, 1, 0, two, {1280, 5}},
        {"the second screen's right edge", {2555, 5}, 10, 0, two, {2559, 5}},
        {"no screens: anywhere", {-5, -5}, -1, 0, {}, {-6, -5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(NudgedPointer(r.from, r.dx, r.dy, r.screens), r.want);
    }
}

TEST(NudgeForKey, ArrowsAndShift) {
    EXPECT_EQ(NudgeForKey(vk::Right, 0), (Point{1, 0}));
    EXPECT_EQ(NudgeForKey(vk::Left, kShiftMask), (Point{-10, 0}));
    EXPECT_EQ(NudgeForKey(vk::Up, kCtrlMask), (Point{0, -1}));
    EXPECT_EQ(NudgeForKey(vk::Down, kShiftMask | kAltMask), (Point{0, 10}));
    EXPECT_EQ(NudgeForKey(vk::Return, 0), (Point{0, 0}));
}

}  // namespace
}  // namespace quelda
