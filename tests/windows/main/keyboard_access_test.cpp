// The main window for the keyboard and for assistive technology, on the whole program:
// the order Tab walks, Space and Return pressing what is marked (from the window and
// from a code box), the shortcut table going first, the focus mark in the skin's frame
// colour, and the items a screen reader is given, the message line among them.

#include <algorithm>

#include "main_fixture.h"
#include "resources/skin_layout.h"
#include "settings/shortcuts.h"

namespace quelda::testing {
namespace {

class MainKeyboardTest : public MainFixture {
  protected:
    void SetUp() override {
        MainFixture::SetUp();
        if (HasFatalFailure()) return;
        Prepare({});
        ASSERT_TRUE(Start());
    }
    void Key(int keyCode, int shift = 0) { Main().KeyDown(keyCode, shift); }
    int Marked() const { return app->GetMainWindow()->Focus().Focused(); }
    ColorValue Px(int x, int y) const { return main->back.pixel(x, y); }
};

TEST_F(MainKeyboardTest, TabWalksSwatchesCopyButtonsCodeBoxesToolButtonsThenMinimumAndClose) {
    // Outer and inner swatch, each slot's copy button and code box, the four tool
    // buttons, Minimum, Close; then round again. The message line is never marked.
    const std::vector<int> order = {2, 3, 4, 100, 5, 101, 7, 8, 9, 10, 1, 0, 2};
    for (const int want : order) {
        Key(vk::Tab);
        EXPECT_EQ(Marked(), want);
    }
    Key(vk::Tab, kShiftMask);
    EXPECT_EQ(Marked(), 0) << "Shift+Tab goes back";
    // A code box that is marked has the keyboard itself; its selected text marks it.
    while (Marked() != 101) Key(vk::Tab);
    EXPECT_TRUE(Main().CodeBox(1).HasFocus());
}

TEST_F(MainKeyboardTest, SpaceAndReturnPressTheMarkedAreaAsAClickDoes) {
    ASSERT_EQ(app->Slots().Focus(), 0);
    Key(vk::Tab);
    Key(vk::Tab);  // the inner swatch
    Key(vk::Space);
    EXPECT_EQ(app->Slots().Focus(), 1) << "the inner slot takes the focus";
    Key(vk::Tab);
    Key(vk::Tab);
    Key(vk::Tab);  // the inner copy button
    ASSERT_EQ(Marked(), 5);
    // From the code box that holds the keyboard, as a real key press comes.
    auto& box = static_cast<fake::FakeTextBox&>(Main().CodeBox(0));
    EXPECT_TRUE(box.PressKey(vk::Return)) << "the box does not see the walk's key";
    EXPECT_EQ(platform.clipboard.text, "#FFFFFF");
    // The HSB button opens its window, and a second press closes it.
    while (Marked() != 7) Key(vk::Tab);
    Key(vk::Return);
    EXPECT_TRUE(app->ToolVisible(ToolIndex(ToolKind::Hsb)));
    Key(vk::Space);
    EXPECT_FALSE(app->ToolVisible(ToolIndex(ToolKind::Hsb)));
}

TEST_F(MainKeyboardTest, AKeyTheShortcutTableBindsRunsItsCommandAndDoesNotWalk) {
    // Tab bound to the HSB window, Space to the Sample window (key.ini's action numbers).
    ShortcutTable& keys = app->ShortcutKeys();
    keys.keys = {{vk::Tab, 0, 7}, {vk::Space, 0, 8}};
    keys.lastIndex = 1;
    keys.enabled = kTrue;
    Key(vk::Tab);
    EXPECT_EQ(Marked(), -1);
    EXPECT_TRUE(app->ToolVisible(ToolIndex(ToolKind::Hsb)));
    Key(vk::Tab, kShiftMask);  // nobody bound Shift+Tab
    EXPECT_EQ(Marked(), 0);
    Key(vk::Space);
    EXPECT_TRUE(app->ToolVisible(ToolIndex(ToolKind::Sample)));
    EXPECT_TRUE(app->ToolVisible(ToolIndex(ToolKind::Hsb)) == false);
    EXPECT_FALSE(app->Ended()) << "the marked Close was not pressed";
    // With shortcut keys off nothing is bound: the keys walk again.
    keys.enabled = kFalse;
    Key(vk::Tab);
    EXPECT_EQ(Marked(), 2);
}

TEST_F(MainKeyboardTest, TheMarkIsDottedInTheFrameColourAroundTheAreaAndGoesWithIt) {
    const ColorValue frame = Main().FrameColor();
    const Surface before = main->back;
    Key(vk::Tab);  // the outer swatch, 39..101 x 23..72
    const Rect outline{38, 22, 103, 74};
    int dots = 0;
    for (int y = 0; y < MainWindow::kHeight; ++y)
        for (int x = 0; x < MainWindow::kWidth; ++x) {
            const bool edge =
                outline.contains({x, y}) && (x == outline.left || x == outline.right - 1 ||
                                             y == outline.top || y == outline.bottom - 1);
            if (!edge) {
                ASSERT_EQ(Px(x, y), before.pixel(x, y)) << x << "," << y;
            } else if (Px(x, y) != before.pixel(x, y)) {
                ASSERT_EQ(Px(x, y), frame) << x << "," << y;
                ++dots;
            }
        }
    EXPECT_EQ(Px(38, 22), frame);
    EXPECT_GT(dots, 50);
    // The next Tab takes the mark to the inner swatch, and the outer swatch's ring is
    // as it was.
    Key(vk::Tab);
    for (int x = outline.left; x < outline.right; ++x)
        EXPECT_EQ(Px(x, outline.top), before.pixel(x, outline.top)) << x;
    EXPECT_EQ(Px(57, 35), frame);
    // That mark lies on the outer swatch, which a new outer colour paints over: the
    // mark is drawn again at once.
    app->SetSlotColor(0, kBlue, true);
    EXPECT_EQ(Px(57, 35), frame);
    EXPECT_EQ(Px(58, 35), kBlue);
}

TEST_F(MainKeyboardTest, TheItemsNameTheAreasByTheirHoverTextsAndTheMessageLineWhole) {
    std::vector<AccessibleItem> items = Main().AccessibleItems();
    const auto item = [&items](int id) {
        const AccessibleItem* found = FindItem(items, id);
        EXPECT_NE(found, nullptr) << id;
        return found ? *found : AccessibleItem{};
    };
    EXPECT_EQ(item(2).name, "Outer Color");
    EXPECT_EQ(item(2).role, AccessibleRole::ToggleButton);
    EXPECT_TRUE(item(2).checked);
    EXPECT_FALSE(item(3).checked);
    EXPECT_EQ(item(2).description.rfind("#000000, ", 0), 0u) << item(2).description;
    EXPECT_NE(item(2).description.find("21.00:1"), std::string::npos) << item(2).description;
    EXPECT_EQ(item(4).name, "Copy Outer Color");
    EXPECT_EQ(item(100).role, AccessibleRole::Text);
    EXPECT_EQ(item(100).value, "#000000");
    EXPECT_EQ(item(102).role, AccessibleRole::StatusLine);
    EXPECT_FALSE(item(102).focusable);

    // The copy button's action is its click: the code on the clipboard, the report on
    // the message line, and the status line given the whole report, not its scrolled
    // part.
    EXPECT_TRUE(Main().DoAccessibleAction(4));
    EXPECT_EQ(platform.clipboard.text, "#000000");
    ASSERT_FALSE(main->labels.empty());
    const fake::FakeLabel& line = *main->labels.front();
    ASSERT_FALSE(line.statusTexts.empty());
    EXPECT_EQ(line.statusTexts.back(), "Copy:\"#000000\"");
    EXPECT_NE(line.text, line.statusTexts.back()) << "the report is wider than the line";
    const std::size_t said = line.statusTexts.size();
    Main().ToolTipTimerTick();  // scrolling shows another part, and says nothing new
    EXPECT_EQ(line.statusTexts.size(), said);
    items = Main().AccessibleItems();
    EXPECT_EQ(item(102).name, "Copy:\"#000000\"");
    EXPECT_FALSE(Main().DoAccessibleAction(102)) << "the message line has no action";
}

}  // namespace
}  // namespace quelda::testing
