// The hot areas every skinned window keeps: the button state machine with the draws it
// asks for, what the flags leave out, the hit order, the half-open hit test, hit boxes
// and the hover texts.

#include "windows/behaviour/hot_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quelda {
namespace {

// Five areas of 10 x 10 in a row, 20 apart.
enum Area { kButtonA, kButtonB, kStatic, kPressOnly, kUndrawn, kAreaCount };
// The position in the array is the area's index, so the entries must keep the order of the enum.
// The last two each leave one part out: kPressOnly cannot be pointed at, and kUndrawn asks for no
// draw.
constexpr unsigned kFlags[kAreaCount] = {kAreaButton, kAreaButton, kAreaStatic,
                                         kAreaPress | kAreaDrawn, kAreaHover | kAreaPress};

using Draw = std::pair<int, int>;  // (area, state the area is drawn in)

// Away and Over both go to TrackPressed, as false and true; Set writes a state directly, without a
// pointer event.
enum class Op { Hover, Press, Away, Over, Release, Set };

// One call on the machine and everything it should leave behind.
struct Step {
    const char* name;
    Op op;
    int area;  // -1 with Hover: no area under the pointer
    // One state per area, in enum order: 0 idle, 1 pointed at, 2 pressed with the pointer over it,
    // 3 pressed with the pointer away. The vectors are compared whole, so a row needs kAreaCount
    // entries.
    std::vector<int> states;
    // Stays on the area through states 2 and 3, and is -1 when nothing is pressed.
    int pressed;
    int hovered;
    // Order counts, and an extra draw fails the step as much as a missing one. State 3 does not
    // appear here, because a button held with the pointer away is drawn as 0.
    std::vector<Draw> draws;
    // The default lets rows other than Set leave it out.
    int value = 0;  // the state Set writes
};

class HotAreasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Area i covers x from 20 * i up to but not including 20 * i + 10, which leaves a gap of
        // 10 pixels before the next one.
        for (int i = 0; i < kAreaCount; ++i)
            areas.Define(i, ButtonRect{static_cast<std::int16_t>(20 * i), 0, 10, 10, 0}, kFlags[i]);
        // The state a window would draw: its own when asked for -1, read at the call.
        areas.SetDraw([this](int area, int state) {
            // With -1 the recorded state is whatever the machine holds during the callback, so a
            // draw asked for before the state is updated would show the old value. For a press
            // moved away the state is 3 but the expected draw is 0, so there the 0 has to be
            // passed outright.
            draws.emplace_back(area, state == -1 ? areas.State(area) : state);
        });
    }

    // The steps share one machine and nothing is reset between them, so each row starts from the
    // states the row before it left. Inserting or removing a row can change what the later ones
    // should expect.
    void Run(const std::vector<Step>& script) {
        for (const Step& step : script) {
            SCOPED_TRACE(step.name);
            // Only the draws start afresh, so each step is checked against the draws of its own
            // call.
            draws.clear();
            switch (step.op) {
                case Op::Hover:
                    areas.Hover(step.area);
                    break;
                case Op::Press:
                    areas.Press(step.area);
                    break;
                case Op::Away:
                    areas.TrackPressed(step.area, false);
                    break;
                case Op::Over:
                    areas.TrackPressed(step.area, true);
                    break;
                case Op::Release:
                    areas.Release(step.area);
                    break;
                case Op::Set:
                    areas.SetState(step.area, step.value);
                    break;
            }
            std::vector<int> states;
            // Every area is read, not just the one the step names, so a stray change to a
            // neighbour is caught.
            for (int i = 0; i < kAreaCount; ++i) states.push_back(areas.State(i));
            EXPECT_EQ(states, step.states);
            EXPECT_EQ(areas.Pressed(), step.pressed);
            EXPECT_EQ(areas.Hovered(), step.hovered);
            EXPECT_EQ(draws, step.draws);
        }
    }

    HotAreas areas{kAreaCount};
    std::vector<Draw> draws;
};

// Draws follow changes of state, not calls: a repeated Hover, Away or Over asks for none. Moving
// straight from one button to the next draws the old one idle before the new one lit. Releasing
// while away draws 0 again although 0 was the last picture, since the state still goes from 3 to
// 0. A press from hover replaces state 1 by 2, which is why Hovered falls back to -1.
TEST_F(HotAreasTest, AButtonGoesThroughItsStatesAndIsDrawnInEach) {
    Run({
        {"pointed at", Op::Hover, kButtonA, {1, 0, 0, 0, 0}, -1, kButtonA, {{kButtonA, 1}}},
        {"still pointed at: nothing to draw",
         Op::Hover,
         kButtonA,
         {1, 0, 0, 0, 0},
         -1,
         kButtonA,
         {}},
        {"straight onto the next",
         Op::Hover,
         kButtonB,
         {0, 1, 0, 0, 0},
         -1,
         kButtonB,
         {{kButtonA, 0}, {kButtonB, 1}}},
        {"left for no area", Op::Hover, -1, {0, 0, 0, 0, 0}, -1, -1, {{kButtonB, 0}}},
        {"pressed", Op::Press, kButtonA, {2, 0, 0, 0, 0}, kButtonA, -1, {{kButtonA, 2}}},
        {"pointer away: drawn released",
         Op::Away,
         kButtonA,
         {3, 0, 0, 0, 0},
         kButtonA,
         -1,
         {{kButtonA, 0}}},
        {"still away", Op::Away, kButtonA, {3, 0, 0, 0, 0}, kButtonA, -1, {}},
        {"back over it", Op::Over, kButtonA, {2, 0, 0, 0, 0}, kButtonA, -1, {{kButtonA, 2}}},
        {"still over it", Op::Over, kButtonA, {2, 0, 0, 0, 0}, kButtonA, -1, {}},
        {"away again", Op::Away, kButtonA, {3, 0, 0, 0, 0}, kButtonA, -1, {{kButtonA, 0}}},
        {"released away", Op::Release, kButtonA, {0, 0, 0, 0, 0}, -1, -1, {{kButtonA, 0}}},
        {"pointed at, pressed",
         Op::Hover,
         kButtonB,
         {0, 1, 0, 0, 0},
         -1,
         kButtonB,
         {{kButtonB, 1}}},
        {"press from hover", Op::Press, kButtonB, {0, 2, 0, 0, 0}, kButtonB, -1, {{kButtonB, 2}}},
        {"released over it", Op::Release, kButtonB, {0, 0, 0, 0, 0}, -1, -1, {{kButtonB, 0}}},
    });
}

// The static, press-only and undrawn parts each end with all states at 0, so the next part starts
// from a clear machine.
TEST_F(HotAreasTest, FlagsLimitWhatAnAreaTakesPartIn) {
    Run({
        // A static area's state is free for other uses (the others window's random mode):
        // no value there makes it pressed or pointed at, and no move changes it.
        {"static holds 2", Op::Set, kStatic, {0, 0, 2, 0, 0}, -1, -1, {}, 2},
        {"static holds 1", Op::Set, kStatic, {0, 0, 1, 0, 0}, -1, -1, {}, 1},
        {"moved off the static area", Op::Hover, -1, {0, 0, 1, 0, 0}, -1, -1, {}},
        {"static area under the pointer", Op::Hover, kStatic, {0, 0, 1, 0, 0}, -1, -1, {}},
        {"moved on to a button",
         Op::Hover,
         kButtonA,
         {1, 0, 1, 0, 0},
         -1,
         kButtonA,
         {{kButtonA, 1}}},
        {"static holds 0", Op::Set, kStatic, {1, 0, 0, 0, 0}, -1, kButtonA, {}, 0},
        {"a press leaves the static value", Op::Press, kStatic, {1, 0, 0, 0, 0}, -1, kButtonA, {}},
        {"and back onto it", Op::Hover, kStatic, {0, 0, 0, 0, 0}, -1, -1, {{kButtonA, 0}}},
        // Press only: never pointed at, but pressed, tracked and released.
        {"press-only under the pointer", Op::Hover, kPressOnly, {0, 0, 0, 0, 0}, -1, -1, {}},
        {"press-only pressed",
         Op::Press,
         kPressOnly,
         {0, 0, 0, 2, 0},
         kPressOnly,
         -1,
         {{kPressOnly, 2}}},
        {"press-only away",
         Op::Away,
         kPressOnly,
         {0, 0, 0, 3, 0},
         kPressOnly,
         -1,
         {{kPressOnly, 0}}},
        {"press-only released",
         Op::Release,
         kPressOnly,
         {0, 0, 0, 0, 0},
         -1,
         -1,
         {{kPressOnly, 0}}},
        // Not drawn: every state as a button's, and not one draw.
        {"undrawn pointed at", Op::Hover, kUndrawn, {0, 0, 0, 0, 1}, -1, kUndrawn, {}},
        {"undrawn pressed", Op::Press, kUndrawn, {0, 0, 0, 0, 2}, kUndrawn, -1, {}},
        {"undrawn away", Op::Away, kUndrawn, {0, 0, 0, 0, 3}, kUndrawn, -1, {}},
        {"undrawn back", Op::Over, kUndrawn, {0, 0, 0, 0, 2}, kUndrawn, -1, {}},
        {"undrawn released", Op::Release, kUndrawn, {0, 0, 0, 0, 0}, -1, -1, {}},
        {"undrawn pointed at again", Op::Hover, kUndrawn, {0, 0, 0, 0, 1}, -1, kUndrawn, {}},
        {"undrawn left", Op::Hover, -1, {0, 0, 0, 0, 0}, -1, -1, {}},
    });
}

// After the move both buttons cover 5 to 9 on each axis, so (7, 7) lies in both and the order
// decides, while (12, 12) lies in kButtonB alone.
TEST_F(HotAreasTest, HitTestIsHalfOpenAndFollowsTheOrder) {
    // Area 1 is moved over area 0 at (5, 5)-(15, 15); area 3 is left out of the order.
    areas.Define(kButtonB, ButtonRect{5, 5, 10, 10, 0}, kAreaButton);
    struct Row {
        const char* name;
        std::vector<int> order;
        Point p;
        int hit;
    };
    // Being hit does not depend on the flags: kStatic, on x 40 to 49, is found although it can be
    // neither pointed at nor pressed. (65, 5) lies in kPressOnly, which the shorter order omits.
    const Row rows[] = {
        {"top-left pixel", {0, 1, 2, 3, 4}, {40, 0}, kStatic},
        {"bottom-right pixel", {0, 1, 2, 3, 4}, {49, 9}, kStatic},
        {"x + width is outside", {0, 1, 2, 3, 4}, {50, 5}, -1},
        {"y + height is outside", {0, 1, 2, 3, 4}, {45, 10}, -1},
        {"left of it", {0, 1, 2, 3, 4}, {39, 5}, -1},
        {"above it", {0, 1, 2, 3, 4}, {45, -1}, -1},
        {"overlap: the first in the order wins", {0, 1, 2, 3, 4}, {7, 7}, kButtonA},
        {"overlap, order reversed", {4, 3, 2, 1, 0}, {7, 7}, kButtonB},
        {"only one of the two overlapping", {1, 0}, {12, 12}, kButtonB},
        {"left out of the order", {0, 1, 2, 4}, {65, 5}, -1},
        {"left out, the others still hit", {0, 1, 2, 4}, {85, 5}, kUndrawn},
        {"empty order", {}, {7, 7}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets its whole order, so no row depends on the one before it.
        areas.SetOrder(row.order);
        EXPECT_EQ(areas.HitTest(row.p.x, row.p.y), row.hit);
    }
}

TEST_F(HotAreasTest, AreasLeftOutOfTheOrderAreNeitherPressedNorPointedAt) {
    areas.SetState(kButtonA, 1);
    areas.SetState(kButtonB, 2);
    // The three areas left in the order all hold 0, so the 1 and 2 on the buttons must not be
    // reported.
    areas.SetOrder({kStatic, kPressOnly, kUndrawn});
    EXPECT_EQ(areas.Hovered(), -1);
    EXPECT_EQ(areas.Pressed(), -1);
    // No state is written again here: the values outlast the time out of the order and count once
    // the areas are back in it.
    areas.SetOrder({kButtonB, kButtonA});
    EXPECT_EQ(areas.Hovered(), kButtonA);
    EXPECT_EQ(areas.Pressed(), kButtonB);
}

TEST_F(HotAreasTest, AHitBoxReplacesTheRectangleUntilTheAreaIsDefinedAgain) {
    // Area 0's picture stays at (0, 0) 10 x 10; it is hit on (100, 50)-(120, 60).
    areas.SetHitBox(kButtonA, Rect::fromSize(100, 50, 20, 10));
    struct Row {
        const char* name;
        Point p;
        int hit;
    };
    const Row boxed[] = {
        {"inside the rectangle only", {5, 5}, -1},     {"box top-left", {100, 50}, kButtonA},
        {"box bottom-right", {119, 59}, kButtonA},     {"box right edge is outside", {120, 55}, -1},
        {"box bottom edge is outside", {110, 60}, -1},
    };
    // No order is set in this test, so the areas must be hit in the order the object starts with.
    for (const Row& row : boxed) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(areas.HitTest(row.p.x, row.p.y), row.hit);
    }
    EXPECT_EQ(areas[kButtonA].x, 0) << "the box leaves the picture's place alone";
    // The rectangle is the same as in SetUp, so the changed hits below can only come from the box
    // being dropped.
    areas.Define(kButtonA, ButtonRect{0, 0, 10, 10, 0}, kAreaButton);
    EXPECT_EQ(areas.HitTest(5, 5), kButtonA);
    EXPECT_EQ(areas.HitTest(110, 55), -1);
}

TEST(HotAreasTextTest, EachAreaHasItsTextAndNoAreaTheElsewhereText) {
    HotAreas areas(3);
    struct Row {
        const char* name;
        // Index into the list of texts, not an area; -1 stands for no such text.
        int elsewhere;
        int area;
        std::string text;
    };
    const Row rows[] = {
        {"an area", 3, 1, "one"},
        {"no area", 3, -1, "elsewhere"},
        {"an area beyond the texts", 3, 7, ""},
        {"no elsewhere text", -1, -1, ""},
        {"elsewhere beyond the texts", 9, -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Three areas have texts 0 to 2, and index 3 is the extra one for no area. Area 7 gets an
        // empty text even while index 3 is set, so the elsewhere text answers -1 and is no
        // fallback for an index out of range.
        areas.SetTexts({"zero", "one", "two", "elsewhere"}, row.elsewhere);
        EXPECT_EQ(areas.Text(row.area), row.text);
    }
}

}  // namespace
}  // namespace quelda
