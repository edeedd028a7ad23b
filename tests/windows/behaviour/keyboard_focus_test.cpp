// The keyboard walk on its own: the dotted focus mark on a tiny surface (every pixel
// inside and outside the outline), putting back what it covered, the walk's order and
// wrap, the keys it takes and the ones it leaves, and which keys the shortcut table
// binds.

#include "windows/behaviour/keyboard_focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quelda {
namespace {

constexpr ColorValue kBack = PackRgb(10, 20, 30);
constexpr ColorValue kMark = PackRgb(150, 180, 255);
constexpr ColorValue kDrawn = PackRgb(200, 0, 0);

TEST(FocusMarkTest, DotsEveryOtherEdgePixelClockwiseAndNothingElse) {
    // A 5 x 4 outline at (1, 1) on a 7 x 6 surface: the 14 edge pixels clockwise from
    // the top-left corner, the even ones dotted.
    Surface back(7, 6, kBack);
    const Rect outline = Rect::fromSize(1, 1, 5, 4);
    const FocusMark mark = DrawFocusMark(back, outline, kMark);
    const std::vector<Point> dotted = {{1, 1}, {3, 1}, {5, 1}, {5, 3}, {4, 4}, {2, 4}, {1, 3}};
    EXPECT_EQ(mark.under.size(), dotted.size());
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const bool dot = std::find(dotted.begin(), dotted.end(), Point{x, y}) != dotted.end();
            EXPECT_EQ(back.pixel(x, y), dot ? kMark : kBack) << x << "," << y;
        }

    EraseFocusMark(back, mark);
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) EXPECT_EQ(back.pixel(x, y), kBack) << x << "," << y;
}

TEST(FocusMarkTest, ClipsToTheSurfaceAndKeepsWhatWasDrawnOverIt) {
    Surface back(4, 4, kBack);
    // Half off the surface: only the pixels on it are touched and remembered.
    const FocusMark mark = DrawFocusMark(back, Rect{-1, -1, 3, 3}, kMark);
    for (const auto& [p, was] : mark.under) {
        EXPECT_TRUE(p.x >= 0 && p.y >= 0) << p.x << "," << p.y;
        EXPECT_EQ(was, kBack);
    }
    ASSERT_FALSE(mark.under.empty());
    // The window draws over one dot before the mark goes: its drawing stays.
    const Point over = mark.under.front().first;
    back.setPixel(over.x, over.y, kDrawn);
    EraseFocusMark(back, mark);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(back.pixel(x, y), (Point{x, y} == over) ? kDrawn : kBack) << x << "," << y;
}

TEST(KeyIsBoundTest, OnlyAnEnabledEntryWithTheSameKeyAndModifiers) {
    ShortcutTable table;
    table.keys = {{vk::Tab, 0, 7}, {vk::Space, kCtrlMask, 0}};
    table.lastIndex = 1;
    table.enabled = kTrue;
    EXPECT_TRUE(KeyIsBound(table, vk::Tab, 0));
    EXPECT_FALSE(KeyIsBound(table, vk::Tab, kShiftMask));
    EXPECT_TRUE(KeyIsBound(table, vk::Space, kCtrlMask));
    EXPECT_FALSE(KeyIsBound(table, vk::Space, 0));
    table.lastIndex = 0;  // entries past KeyMax are never read
    EXPECT_FALSE(KeyIsBound(table, vk::Space, kCtrlMask));
    table.enabled = kFalse;
    EXPECT_FALSE(KeyIsBound(table, vk::Tab, 0));
}

// Three items in a row on a 40 x 10 surface; the middle one is not focusable.
class KeyboardFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            AccessibleItem item;
            item.id = 10 + i;
            item.rect = Rect::fromSize(2 + 10 * i, 2, 6, 6);
            item.mark = Grown(item.rect, 1);
            items.push_back(item);
        }
        items[1].focusable = false;
        focus.SetHooks({
            [this] { return items; },
            [this](int id) { log.push_back("activate " + std::to_string(id)); },
            [this](int key, int focused) {
                log.push_back("arrow " + std::to_string(key) + " " + std::to_string(focused));
                return arrowsUsed;
            },
            [this](int id) { log.push_back("moved " + std::to_string(id)); },
            [this]() -> Surface& { return back; },
            [this] { ++refreshes; },
        });
        focus.SetColor(kMark);
    }
    bool Marked(int index) const {
        const Rect m = items[static_cast<std::size_t>(index)].mark;
        return back.pixel(m.left, m.top) == kMark;
    }

    Surface back{40, 10, kBack};
    std::vector<AccessibleItem> items;
    std::vector<std::string> log;
    bool arrowsUsed = true;
    int refreshes = 0;
    KeyboardFocus focus;
};

TEST_F(KeyboardFocusTest, TabWalksTheFocusableItemsInOrderAndWraps) {
    struct Row {
        int key, shift, focused;
    };
    // Tab from nothing marks the first; Shift+Tab from nothing would mark the last.
    const std::vector<Row> walk = {
        {vk::Tab, 0, 10},          {vk::Tab, 0, 12},          {vk::Tab, 0, 13},
        {vk::Tab, 0, 10},          {vk::Tab, kShiftMask, 13}, {vk::Tab, kShiftMask, 12},
        {vk::Tab, kShiftMask, 10},
    };
    for (const Row& row : walk) {
        EXPECT_TRUE(focus.KeyDown(row.key, row.shift));
        EXPECT_EQ(focus.Focused(), row.focused);
        // Exactly the marked item shows the mark.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Marked(i), items[static_cast<std::size_t>(i)].id == row.focused)
                << "item " << i << " after a step to " << row.focused;
    }
    EXPECT_EQ(log.back(), "moved 10");
    EXPECT_GT(refreshes, 0);
    // Ctrl+Tab and Alt+Tab are not the walk's.
    EXPECT_FALSE(focus.KeyDown(vk::Tab, kCtrlMask));
    EXPECT_FALSE(focus.KeyDown(vk::Tab, kAltMask));

    KeyboardFocus fresh({[this] { return items; }, nullptr, nullptr, nullptr,
                         [this]() -> Surface& { return back; }, nullptr});
    fresh.KeyDown(vk::Tab, kShiftMask);
    EXPECT_EQ(fresh.Focused(), 13);
}

TEST_F(KeyboardFocusTest, SpaceAndReturnPressTheMarkedItemArrowsGoToTheWindow) {
    EXPECT_FALSE(focus.KeyDown(vk::Return, 0)) << "nothing marked: nothing to press";
    focus.Set(12);
    log.clear();
    EXPECT_TRUE(focus.KeyDown(vk::Space, 0));
    EXPECT_TRUE(focus.KeyDown(vk::Return, 0));
    EXPECT_FALSE(focus.KeyDown(vk::Return, kShiftMask));
    EXPECT_TRUE(focus.KeyDown(vk::Left, 0));
    arrowsUsed = false;
    EXPECT_FALSE(focus.KeyDown(vk::Down, 0));
    EXPECT_FALSE(focus.KeyDown(vk::Escape, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"activate 12", "activate 12", "arrow 37 12",
                                             "arrow 40 12"}));
}

TEST_F(KeyboardFocusTest, TheMarkFollowsItsItemAndLeavesWithIt) {
    focus.Set(13);
    // The item moves (a knob): the old place is put back, the new one marked.
    items[3].rect = items[3].rect.movedBy(0, 1);
    items[3].mark = Grown(items[3].rect, 1);
    back.setPixel(items[3].mark.left, items[3].mark.top - 1, kDrawn);  // the window drew there
    focus.Repair();
    EXPECT_TRUE(Marked(3)) << "a mark the window drew over is drawn again";
    // The item goes away (a favourite deleted): the mark goes, and nothing is marked.
    items.pop_back();
    focus.Update();
    EXPECT_EQ(focus.Focused(), -1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_TRUE(back.pixel(x, y) == kBack || back.pixel(x, y) == kDrawn) << x << "," << y;
    EXPECT_FALSE(focus.Set(11)) << "not focusable";
}

}  // namespace
}  // namespace quelda
