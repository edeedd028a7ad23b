/*
 * Checks the rectangle arithmetic that window placement builds on: intersection, union, overlap
 * area, point tests and the choice of a monitor for a window. Rectangles are half-open, with left
 * and top inside and right and bottom just outside, so touching ones do not meet. The tests are
 * tables of rows, and SCOPED_TRACE names the failing row in the larger ones. MonitorFor takes the
 * greatest overlap first and falls back to the nearest monitor when there is none.
 */
#include "platform/geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace quelda {
namespace {

TEST(RectSets, IntersectAndUnion) {
    struct Row {
        const char* name;
        Rect a, b, both, either;
        bool meet;  // a.intersects(b)
    };
    const Row rows[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}, {0, 0, 20, 10}, true},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}, true},
        {"apart", {0, 0, 4, 4}, {10, 10, 12, 12}, {10, 10, 4, 4}, {0, 0, 12, 12}, false},
        {"edge to edge", {0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}, false},
        {"empty inside another", {2, 2, 2, 8}, {0, 0, 10, 10}, {2, 2, 2, 8}, {0, 0, 10, 10}, false},
        {"negative coordinates",
         {-20, -20, -5, -5},
         {-10, -30, 0, -8},
         {-10, -20, -5, -8},
         {-20, -30, 0, -5},
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Intersect(r.a, r.b), r.both);
        EXPECT_EQ(Union(r.a, r.b), r.either);
        EXPECT_EQ(r.a.intersects(r.b), r.meet);
        EXPECT_EQ(r.b.intersects(r.a), r.meet);
        // Where the two do not meet, the result is an inverted or zero-sized rectangle and is not
        // reset to zeros: "apart" gives {10, 10, 4, 4}.
        EXPECT_EQ(Intersect(r.a, r.b).empty(), !r.meet);
        // The product alone would mislead: for "apart" it is -6 x -6 = 36, while the area must be
        // 0.
        EXPECT_EQ(OverlapArea(r.a, r.b),
                  r.meet ? std::int64_t{r.both.width()} * r.both.height() : 0);
    }
}

TEST(RectPoints, ContainsCornerAndCentre) {
    const Rect r = Rect::fromSize(-4, 10, 5, 4);  // columns -4..0, rows 10..13
    EXPECT_EQ(r, (Rect{-4, 10, 1, 14}));
    EXPECT_EQ(r.topLeft(), (Point{-4, 10}));
    // Odd width: the middle column; even height: the row below the middle.
    EXPECT_EQ(r.centre(), (Point{-2, 12}));
    EXPECT_EQ(r.movedBy(4, -10), Rect::fromSize(0, 0, 5, 4));
    struct Row {
        Point p;
        bool inside;
    };
    // Column 0 and row 13 are the last ones inside; 1 and 14 are already out.
    const Row rows[] = {{{-4, 10}, true}, {{0, 13}, true},   {{1, 13}, false},
                        {{0, 14}, false}, {{-5, 12}, false}, {{-2, 9}, false}};
    for (const Row& row : rows)
        EXPECT_EQ(r.contains(row.p), row.inside) << row.p.x << "," << row.p.y;
    EXPECT_FALSE(Rect{}.contains({0, 0}));
    EXPECT_TRUE(Rect{}.empty());
    EXPECT_TRUE((Rect{5, 5, 6, 4}).empty());
    EXPECT_FALSE(r.empty());
}

TEST(MonitorFor, MostOverlapThenNearest) {
    // Two monitors side by side, the right one taller and lower.
    const std::vector<Rect> two{{0, 0, 1280, 1024}, {1280, 100, 2560, 1300}};
    struct Row {
        const char* name;
        Rect window;
        int monitor;
    };
    // "Mostly left" has 80 of its 120 columns on the left monitor. At 60 to 60 the lower index
    // wins. An empty window overlaps nothing, so distance decides.
    const Row rows[] = {
        {"inside the left", Rect::fromSize(100, 100, 120, 150), 0},
        {"inside the right", Rect::fromSize(2000, 900, 120, 150), 1},
        {"mostly left", Rect::fromSize(1200, 200, 120, 150), 0},
        {"mostly right", Rect::fromSize(1240, 200, 120, 150), 1},
        {"half and half: the first", Rect::fromSize(1220, 200, 120, 150), 0},
        {"beside the right one's top: only the left", Rect::fromSize(1220, 0, 120, 100), 0},
        {"below the left only", Rect::fromSize(100, 1100, 120, 150), 0},
        {"right of everything", Rect::fromSize(3000, 500, 120, 150), 1},
        {"far above the left", Rect::fromSize(INT_MIN / 2, INT_MIN / 2, 120, 150), 0},
        {"empty window in the right", Rect::fromSize(2000, 500, 0, 0), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MonitorFor(two, row.window), row.monitor);
    }
    // Without monitors the result is -1, which a caller must check before using it as an index.
    EXPECT_EQ(MonitorFor({}, Rect::fromSize(0, 0, 10, 10)), -1);
}

}  // namespace
}  // namespace quelda
