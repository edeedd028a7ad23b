/*
 * Checks rectangle arithmetic and the choice of a monitor for a window against tables of
 * hand-worked cases. Rows are plain data run through one loop, and the row's name goes into any
 * failure message, so a new case needs only a new row.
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
    };
    const Row rows[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 2, 20, 8}, {5, 2, 10, 8}, {0, 0, 20, 10}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"apart", {0, 0, 4, 4}, {10, 10, 12, 12}, {10, 10, 4, 4}, {0, 0, 12, 12}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Intersect(r.a, r.b), r.both) << r.name;
        EXPECT_EQ(Union(r.a, r.b), r.either) << r.name;
        // Both sides are tested because rectangles that lie apart intersect to an inverted one:
        // {10, 10, 4, 4} is -6 by -6, whose bare product would be an area of 36 instead of 0.
        EXPECT_EQ(OverlapArea(r.a, r.b), r.both.width() > 0 && r.both.height() > 0
                                             ? std::int64_t{r.both.width()} * r.both.height()
                                             : 0)
            << r.name;
    }
}

TEST(MonitorFor, MostOverlapThenNearest) {
    // Two monitors side by side, the right one taller and lower.
    const std::vector<Rect> two{{0, 0, 1280, 1024}, {1280, 100, 2560, 1300}};
    struct Row {
        const char* name;
        Rect window;
        int monitor;
    };
    // The monitors meet at x = 1280. A window 120 wide at 1240 has 40 columns left and 80 right,
    // so 1 wins; at 1220 it has 60 on each side, and the tie goes to the lower index.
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
    // With no monitors there is no nearest one to fall back on, so the answer is -1.
    EXPECT_EQ(MonitorFor({}, Rect::fromSize(0, 0, 10, 10)), -1);
}

}  // namespace
}  // namespace quelda
