// A skinned window in Qt's accessibility tree, on the offscreen platform: its items
// as children ahead of its real controls, their roles, states and actions, the events
// a refresh sends for what changed, and the message line as an announcing status bar.

#include "platform/qt/qt_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/qt_window.h"
#include "qt_test_env.h"

namespace quelda {
namespace {

// Two items and a code box; records the actions asked of it.
class Source final : public AccessibleSource {
  public:
    Source() {
        AccessibleItem button;
        button.id = 0;
        button.name = "Close";
        button.rect = Rect::fromSize(4, 4, 10, 10);
        AccessibleItem cell;
        cell.id = 1;
        cell.role = AccessibleRole::ListItem;
        cell.name = "AliceBlue";
        cell.description = "#F0F8FF";
        cell.rect = Rect::fromSize(20, 4, 10, 10);
        AccessibleItem box;
        box.id = kControlItemBase;
        box.role = AccessibleRole::Text;
        items = {button, cell, box};
    }
    std::vector<AccessibleItem> AccessibleItems() const override { return items; }
    bool DoAccessibleAction(int id) override {
        log.push_back("press " + std::to_string(id));
        return true;
    }
    bool FocusAccessible(int id) override {
        log.push_back("focus " + std::to_string(id));
        return true;
    }
    std::vector<AccessibleItem> items;
    std::vector<std::string> log;
};

class QtAccessibleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::Qt();
        window = test::Qt().CreateWindow("Quelda - Test", 40, 20);
        window->SetAccessibleSource(&source);
        box = window->CreateTextBox();
        box->SetAccessibleName("Outer Color");
        label = window->CreateLabel();
        window->Show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window->SetAccessibleSource(nullptr);
        label.reset();
        box.reset();
        window.reset();
        QApplication::processEvents();
    }
    QAccessibleInterface* Tree() const {
        return QAccessible::queryAccessibleInterface(static_cast<QtWindow&>(*window).widget());
    }
    Source source;
    std::unique_ptr<Window> window;
    std::unique_ptr<TextBox> box;
    std::unique_ptr<Label> label;
};

TEST_F(QtAccessibleTest, ThePaintedItemsComeFirstThenTheRealControls) {
    QAccessibleInterface* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Window);
    EXPECT_EQ(tree->text(QAccessible::Name), "Quelda - Test");
    ASSERT_EQ(tree->childCount(), 4) << "two painted items, the text box and the label";
    QAccessibleInterface* close = tree->child(0);
    QAccessibleInterface* cell = tree->child(1);
    EXPECT_EQ(close->role(), QAccessible::Button);
    EXPECT_EQ(close->text(QAccessible::Name), "Close");
    EXPECT_EQ(cell->role(), QAccessible::ListItem);
    EXPECT_EQ(cell->text(QAccessible::Description), "#F0F8FF");
    EXPECT_TRUE(cell->state().selectable);
    EXPECT_EQ(tree->indexOfChild(cell), 1);
    EXPECT_EQ(cell->parent(), tree);
    EXPECT_EQ(tree->child(2)->text(QAccessible::Name), "Outer Color") << "the code box itself";
    EXPECT_EQ(tree->indexOfChild(tree->child(2)), 2);
    // Where the cell lies on the screen.
    const QPoint corner = static_cast<QtWindow&>(*window).widget()->mapToGlobal(QPoint(20, 4));
    EXPECT_EQ(cell->rect(), QRect(corner, QSize(10, 10)));
    EXPECT_EQ(tree->childAt(corner.x() + 2, corner.y() + 2), cell);

    // The action runs from the event loop, not inside the request.
    auto* action = close->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(source.log.empty());
    QApplication::processEvents();
    EXPECT_EQ(source.log, (std::vector<std::string>{"press 0"}));
}

// The events themselves need a bridge to assistive technology, which the offscreen
// platform has not (Qt drops them): the end-to-end test listens to them on AT-SPI.
TEST_F(QtAccessibleTest, TheTreeAlwaysTellsTheItemsAsTheyAreNow) {
    QAccessibleInterface* tree = Tree();
    ASSERT_NE(tree, nullptr);
    QAccessibleInterface* cell = tree->child(1);
    source.items[1].name = "AntiqueWhite";
    source.items[1].selected = true;
    source.items[1].focused = true;
    window->Refresh();
    QApplication::processEvents();
    EXPECT_EQ(tree->child(1), cell) << "one interface per item for the window's life";
    EXPECT_EQ(cell->text(QAccessible::Name), "AntiqueWhite");
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(tree->focusChild(), cell);
    // An item that goes away leaves an interface that says so instead of telling lies.
    source.items.erase(source.items.begin() + 1);
    EXPECT_FALSE(cell->isValid());
    EXPECT_EQ(tree->childCount(), 3);
}

TEST_F(QtAccessibleTest, TheMessageLineIsAStatusBarThatReadsTheWholeMessage) {
    QAccessibleInterface* line = Tree()->child(3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::StaticText) << "a plain label until it is the line";
    label->SetText("Copy:\"#00");  // the part the line shows
    label->SetStatusText("Copy:\"#000000\"");
    EXPECT_EQ(line->role(), QAccessible::StatusBar);
    EXPECT_EQ(line->text(QAccessible::Name), "Copy:\"#000000\"");
    ASSERT_NE(line->textInterface(), nullptr);
    EXPECT_EQ(line->textInterface()->text(0, -1), "Copy:\"#000000\"");
    EXPECT_EQ(line->textInterface()->characterCount(), 14);
    label->SetStatusText("");
    EXPECT_EQ(line->text(QAccessible::Name), "");
}

}  // namespace
}  // namespace quelda
