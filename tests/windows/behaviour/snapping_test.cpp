// The pure geometry of dragging: work-area and window snap, the title-bar guard, the
// attachment test and the HSB window's size steps.

#include <gtest/gtest.h>

#include <string>

#include "print.h"
#include "windows/behaviour/behaviour.h"

namespace quelda {
namespace {

constexpr Rect kWorkArea{0, 0, 1280, 1000};
constexpr Point kStart{400, 400};  // cursor at the start of every drag below

/// Where `rect` lands when the cursor is dragged so that its top-left would be at
/// `wanted` before snapping.
template <typename Snap>
Point Land(const Rect& rect, Point wanted, Snap snap) {
    Point cursor{kStart.x + wanted.x - rect.left, kStart.y + wanted.y - rect.top};
    snap(cursor);
    return {rect.left + cursor.x - kStart.x, rect.top + cursor.y - kStart.y};
}

struct WorkAreaRow {
    const char* name;
    Rect rect;
    Point wanted;  // top-left the cursor asks for
    int snap;
    Point expected;
};

const WorkAreaRow kWorkAreaRows[] = {
    {"SnapZeroFollowsExactly", Rect::fromSize(200, 300, 100, 80), {3, 2}, 0, {3, 2}},
    {"LeftAt7SnapsTo0", Rect::fromSize(200, 300, 100, 80), {7, 300}, 10, {0, 300}},
    {"LeftAtSnapDistanceSnaps", Rect::fromSize(200, 300, 100, 80), {10, 300}, 10, {0, 300}},
    {"LeftAt11Stays", Rect::fromSize(200, 300, 100, 80), {11, 300}, 10, {11, 300}},
    {"LeftAtMinus12StaysOffScreen", Rect::fromSize(200, 300, 100, 80), {-12, 300}, 10, {-12, 300}},
    {"LeftAtMinus9PulledBack", Rect::fromSize(200, 300, 100, 80), {-9, 300}, 10, {0, 300}},
    {"RightEdgeSnaps", Rect::fromSize(200, 300, 100, 80), {1175, 300}, 10, {1180, 300}},
    {"TopAndLeftAtOnce", Rect::fromSize(200, 300, 100, 80), {-4, 6}, 10, {0, 0}},
    {"BottomEdgeSnaps", Rect::fromSize(200, 300, 100, 80), {500, 912}, 10, {500, 920}},
    // A window nearly as wide as the work area touches both sides: left wins.
    {"LeftBeforeRight", Rect::fromSize(0, 300, 1275, 80), {3, 300}, 10, {0, 300}},
    {"TopBeforeBottom", Rect::fromSize(200, 0, 100, 996), {200, 2}, 10, {200, 0}},
    // Only one axis near an edge: the other keeps the cursor's offset.
    {"FarAxisUntouched", Rect::fromSize(200, 300, 100, 80), {5, 503}, 10, {0, 503}},
    {"WellInsideUntouched", Rect::fromSize(200, 300, 100, 80), {600, 500}, 10, {600, 500}},
};

class SnapToWorkAreaTable : public testing::TestWithParam<WorkAreaRow> {};

TEST_P(SnapToWorkAreaTable, LandsWhereExpected) {
    const WorkAreaRow& row = GetParam();
    const Point got = Land(row.rect, row.wanted, [&](Point& c) {
        SnapToWorkArea(c, kStart, row.rect, kWorkArea, row.snap);
    });
    EXPECT_EQ(got, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnapToWorkAreaTable, testing::ValuesIn(kWorkAreaRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SnapToWorkArea, WorkAreaNotAtOriginUsesItsOwnEdges) {
    const Rect workArea{40, 30, 1280, 1000};  // a panel on the left and at the top
    const Rect rect = Rect::fromSize(200, 300, 100, 80);
    const Point got =
        Land(rect, {46, 25}, [&](Point& c) { SnapToWorkArea(c, kStart, rect, workArea, 10); });
    EXPECT_EQ(got, (Point{40, 30}));
}

// The other window: 120 x 80 at (500, 300). The dragged window: 100 x 150.
constexpr Rect kOther{500, 300, 620, 380};

struct WindowRow {
    const char* name;
    Rect rect;
    Point wanted;
    int snap;
    Point expected;
};

const Rect kTool = Rect::fromSize(100, 100, 100, 150);

const WindowRow kWindowRows[] = {
    {"SnapZeroFollowsExactly", kTool, {396, 305}, 0, {396, 305}},
    {"LeftOfOtherFlushTopAligned", kTool, {394, 305}, 10, {400, 300}},
    {"RightOfOtherFlushTopAligned", kTool, {625, 292}, 10, {620, 300}},
    {"BelowOtherLeftAligned", kTool, {507, 386}, 10, {500, 380}},
    {"AboveOtherRightAligned", Rect::fromSize(0, 0, 100, 50), {515, 244}, 10, {520, 250}},
    {"BottomEdgesAligned", kTool, {393, 236}, 10, {400, 230}},
    // A narrow window near the other's left edge: "left edges aligned" comes first
    // in the table and wins over "placed to the left".
    {"TableOrderLeftAlignedFirst", Rect::fromSize(0, 0, 8, 150), {495, 305}, 10, {500, 300}},
    // Lying deep over the other window: left where the cursor puts it.
    {"DeepOverlapNoSnap", kTool, {505, 315}, 10, {505, 315}},
    {"FarAwayNoSnap", kTool, {380, 305}, 10, {380, 305}},
    {"DiagonallyBeyondSnapNoSnap", kTool, {625, 391}, 10, {625, 391}},
    // Near on one axis, across the other's extent on the other: only x moves.
    {"SideContactKeepsVerticalOffset", kTool, {626, 250}, 10, {620, 250}},
};

class SnapToWindowTable : public testing::TestWithParam<WindowRow> {};

TEST_P(SnapToWindowTable, LandsWhereExpected) {
    const WindowRow& row = GetParam();
    const Point got = Land(row.rect, row.wanted,
                           [&](Point& c) { SnapToWindow(c, kStart, row.rect, kOther, row.snap); });
    EXPECT_EQ(got, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SnapToWindowTable, testing::ValuesIn(kWindowRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The 100 x 80 window after every snap: its top 22 px within y 0..1000 and at least
// 22 px of its width within x 0..1280.
struct TitleBarRow {
    const char* name;
    Rect rect;
    Point wanted;
    Point expected;
};

const Rect kPlain = Rect::fromSize(200, 300, 100, 80);

const TitleBarRow kTitleBarRows[] = {
    {"WellInsideUntouched", kPlain, {600, 500}, {600, 500}},
    {"PartlyOffLeftKeepsItsPlace", kPlain, {-78, 300}, {-78, 300}},
    {"LeftBeyondTheBandPulledBack", kPlain, {-79, 300}, {-78, 300}},
    {"PartlyOffRightKeepsItsPlace", kPlain, {1258, 300}, {1258, 300}},
    {"RightBeyondTheBandPulledBack", kPlain, {3000, 300}, {1258, 300}},
    {"TopOnTheWorkAreaTop", kPlain, {500, 0}, {500, 0}},
    {"TopAboveTheWorkAreaPulledDown", kPlain, {500, -1}, {500, 0}},
    {"TitleBandOnTheBottomEdgeKeepsItsPlace", kPlain, {500, 978}, {500, 978}},
    {"TitleBandPastTheBottomPulledUp", kPlain, {500, 979}, {500, 978}},
    {"EntirelyBelowPulledUp", kPlain, {500, 1500}, {500, 978}},
    {"OffTwoSidesAtOnce", kPlain, {-500, -500}, {-78, 0}},
    // Narrower than the band: the whole width stays inside.
    {"NarrowWindowLeft", Rect::fromSize(0, 0, 10, 80), {-1, 300}, {0, 300}},
    {"NarrowWindowRight", Rect::fromSize(0, 0, 10, 80), {1271, 300}, {1270, 300}},
};

class KeepTitleBarTable : public testing::TestWithParam<TitleBarRow> {};

TEST_P(KeepTitleBarTable, LandsWhereExpected) {
    const TitleBarRow& row = GetParam();
    const Point got = Land(row.rect, row.wanted, [&](Point& c) {
        KeepTitleBarOnWorkArea(c, kStart, row.rect, kWorkArea);
    });
    EXPECT_EQ(got, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeepTitleBarTable, testing::ValuesIn(kTitleBarRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeepTitleBarOnWorkArea, UsesTheWorkAreaEdgesAndTheTopWinsOnALowWorkArea) {
    const Rect rect = Rect::fromSize(200, 300, 100, 80);
    const Rect panels{40, 30, 1280, 1000};  // panels on the left and at the top
    EXPECT_EQ(
        Land(rect, {-50, 10}, [&](Point& c) { KeepTitleBarOnWorkArea(c, kStart, rect, panels); }),
        (Point{-38, 30}));
    // Only 10 px high: the band cannot fit, the top edge is kept on the work area.
    const Rect low{0, 30, 1280, 40};
    EXPECT_EQ(
        Land(rect, {500, 35}, [&](Point& c) { KeepTitleBarOnWorkArea(c, kStart, rect, low); }),
        (Point{500, 30}));
}

struct AttachRow {
    const char* name;
    Rect tool;
    bool attached;
};

const AttachRow kAttachRows[] = {
    {"FlushLeft", Rect::fromSize(400, 300, 100, 150), true},
    {"FlushRight", Rect::fromSize(620, 300, 100, 150), true},
    {"FlushAbove", Rect::fromSize(500, 150, 100, 150), true},
    {"FlushBelow", Rect::fromSize(500, 380, 100, 150), true},
    // Only the touching coordinates are compared, not the extent along the edge.
    {"EdgeLineFarAlongIt", Rect::fromSize(400, 900, 100, 50), true},
    {"OnePixelGap", Rect::fromSize(399, 300, 100, 150), false},
    {"Overlapping", Rect::fromSize(450, 300, 100, 150), false},
    {"SameLeftEdgeIsNotContact", Rect::fromSize(500, 600, 120, 50), false},
};

class IsAttachedTable : public testing::TestWithParam<AttachRow> {};

TEST_P(IsAttachedTable, Decides) {
    EXPECT_EQ(IsAttached(kOther, GetParam().tool), GetParam().attached);
}

INSTANTIATE_TEST_SUITE_P(Rows, IsAttachedTable, testing::ValuesIn(kAttachRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizingRow {
    const char* name;
    int w, h;
    int expectedW, expectedH;
};

const SizingRow kSizingRows[] = {
    {"Wide200x170", 200, 170, 170, 163},     {"Tall100x300ClampsTo60", 100, 300, 110, 103},
    {"AlreadyAStep", 150, 143, 150, 143},    {"JustBelowNextStep", 189, 300, 170, 163},
    {"NextStepReached", 190, 300, 190, 183}, {"SquareUsesHeight", 250, 250, 250, 243},
    {"Collapsed", 0, 0, 110, 103},           {"NegativeProposal", -30, -40, 110, 103},
};

class HsbSizingTable : public testing::TestWithParam<SizingRow> {};

TEST_P(HsbSizingTable, StepsTheGraph) {
    const SizingRow& row = GetParam();
    const Rect got = HsbSizingRect(Rect::fromSize(37, -5, row.w, row.h));
    EXPECT_EQ(got, Rect::fromSize(37, -5, row.expectedW, row.expectedH));
    // The graph is a multiple of 20 and at least 60; the window is graph + 50 wide.
    const int graph = got.width() - 50;
    EXPECT_EQ(graph % 20, 0);
    EXPECT_GE(graph, 60);
    EXPECT_EQ(got.height(), graph + 43);
}

INSTANTIATE_TEST_SUITE_P(Rows, HsbSizingTable, testing::ValuesIn(kSizingRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelda
