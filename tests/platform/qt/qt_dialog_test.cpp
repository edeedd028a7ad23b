/*
 * Builds a real Qt dialog from a layout description and checks it from two sides: the QWidgets it
 * made, and the calls its handler received, kept as short strings in a log. Program changes go
 * through the Dialog interface and user actions through QTest on the widgets, so the log shows
 * which of the two report. RunModal blocks until the dialog closes, so tests that call it first
 * put their steps, or the closing call, on a timer. The other tests show the widget directly or
 * leave it hidden. A dialog is destroyed before its owner window, and then the pending deletions
 * are run.
 */
#include "platform/qt/qt_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_window.h"
#include "qt_test_env.h"

namespace quelda {
namespace {

// The numbers count up from 1 and appear written out in the expected logs: "click 4" is kCheck,
// "key 7 9 0" comes from kKeys and "click 10" from kList. Inserting an entry in the middle shifts
// those after it and breaks these strings. 0 stays free because the layout uses it as the parent
// of a control that sits in no frame.
enum Id : int {
    kGroup = 1,
    kChoiceA,
    kChoiceB,
    kCheck,
    kLabel,
    kText,
    kKeys,
    kSlider,
    kCombo,
    kList,
    kButton,
    kLine,
    kLoose,
};

// A page of -1 puts the control on the client area, outside the tab pages, and a parent of 0 means
// no frame. The rect is relative to whatever widget ends up holding the control, so the same
// numbers mean different places for different parents.
ControlLayout Make(int id, ControlKind kind, int page, int parent, Rect rect,
                   std::string text = {}) {
    ControlLayout c;
    c.id = id;
    c.kind = kind;
    c.page = page;
    c.parent = parent;
    c.rect = rect;
    c.text = std::move(text);
    return c;
}

// Covers each place a control can live: page 0, page 1, a frame on page 0, and the client area.
// kLoose is an option button outside the frame, there to show that it forms a group apart from A
// and B. Several captions hold "&" or tags on purpose, to catch text being read as markup or as a
// mnemonic.
DialogLayout SmallLayout() {
    DialogLayout layout;
    layout.caption = "Quelda - Test dialog";
    layout.width = 240;
    layout.height = 230;
    layout.tabStrip = Rect::fromSize(8, 8, 224, 170);
    layout.pages = Rect::fromSize(16, 40, 208, 130);
    layout.tabTitles = {"One", "Two"};
    using K = ControlKind;
    auto& c = layout.controls;
    // The option button comes before its frame: the frame is still its parent.
    c.push_back(Make(kChoiceA, K::OptionButton, 0, kGroup, Rect::fromSize(8, 16, 80, 17), "A"));
    c.push_back(Make(kGroup, K::Frame, 0, 0, Rect::fromSize(8, 8, 190, 60), "Group"));
    c.push_back(Make(kChoiceB, K::OptionButton, 0, kGroup, Rect::fromSize(8, 34, 80, 17), "B"));
    c.push_back(Make(kLoose, K::OptionButton, 0, 0, Rect::fromSize(8, 100, 80, 17), "Loose"));
    c.push_back(Make(kCheck, K::CheckBox, 0, 0, Rect::fromSize(8, 76, 120, 17), "Check"));
    c.push_back(Make(kLabel, K::Label, -1, 0, Rect::fromSize(8, 184, 100, 17), "<b>A&B</b>"));
    // back() is the control pushed just before, so this line and the similar ones below must stay
    // directly after their own push_back.
    c.back().align = Align::Right;
    c.push_back(Make(kText, K::TextBox, 1, 0, Rect::fromSize(8, 8, 60, 18)));
    c.push_back(Make(kKeys, K::KeyBox, 1, 0, Rect::fromSize(80, 8, 90, 18)));
    c.push_back(Make(kCombo, K::ComboBox, 1, 0, Rect::fromSize(8, 30, 100, 20)));
    c.push_back(Make(kSlider, K::Slider, 1, 0, Rect::fromSize(110, 30, 90, 24)));
    c.back().maximum = 40;
    c.push_back(Make(kList, K::ReportList, 1, 0, Rect::fromSize(8, 58, 190, 70)));
    c.back().columns = {"Name", "Key"};
    c.back().columnWidths = {70, 90};
    c.push_back(Make(kButton, K::Button, -1, 0, Rect::fromSize(130, 200, 80, 25), "&Go"));
    c.push_back(Make(kLine, K::Separator, -1, 0, Rect::fromSize(8, 182, 224, 2)));
    return layout;
}

// Turns each callback into one string, the event followed by its numbers, so a test can compare
// order, count and arguments in a single EXPECT_EQ.
class Recorder final : public DialogHandler {
  public:
    std::vector<std::string> log;
    std::function<void()> onClose;  // what CloseRequested does besides logging

    void Clicked(int id) override { Add("click", id); }
    void Edited(int id) override { Add("edit", id); }
    void TabChanged(int page) override { Add("tab", page); }
    void KeyCaptured(int id, int code, int shift) override {
        // The order is control id, key code, shift mask: Ctrl+Z in the key box gives "key 7 90 2".
        log.push_back("key " + std::to_string(id) + " " + std::to_string(code) + " " +
                      std::to_string(shift));
    }
    void HelpRequested() override { log.push_back("help"); }
    void CloseRequested() override {
        // Logged before onClose runs, so a request counts even when the handler refuses it. With
        // no onClose set, the request is only logged and nothing closes the dialog.
        log.push_back("close");
        if (onClose) onClose();
    }

  private:
    void Add(const char* what, int n) {
        log.push_back(std::string(what) + " " + std::to_string(n));
    }
};

// Records the owner window's input: nothing may arrive while the dialog is modal.
class OwnerRecorder final : public WindowHandler {
  public:
    int events = 0;
    void MouseDown(int, int, int, int) override { ++events; }
    void KeyDown(int, int) override { ++events; }
};

// The handlers are members declared ahead of the windows, so they outlive them even without
// TearDown, since members are destroyed in reverse order.
class QtDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner = test::Qt().CreateWindow("Quelda - Owner", 60, 40);
        owner->SetHandler(&ownerInput);
        owner->Move(20, 20);
        owner->Show();
        dialog = test::Qt().CreateDialog(SmallLayout(), *owner);
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use a
        // null dialog. TearDown still runs.
        ASSERT_NE(dialog, nullptr);
        dialog->SetHandler(&recorder);
    }
    void TearDown() override {
        dialog.reset();
        owner.reset();
        // Objects given to deleteLater wait for an event loop to delete them. Sending those events
        // by hand keeps leftovers of one test from living on into the next.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An unchecked downcast: it relies on the Qt platform's CreateDialog returning a QtDialog.
    QtDialog& qt() { return static_cast<QtDialog&>(*dialog); }
    template <class W>
    W* get(int id) {
        // qobject_cast gives null for a missing control or one of another class. The check is an
        // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value;
        // the id in the message tells which control it was.
        auto* w = qobject_cast<W*>(qt().control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    // The dialog on the screen and active, as while RunModal runs (without its loop).
    void ShowActive() {
        qt().widget()->show();
        qt().widget()->activateWindow();
        // Keyboard focus only takes effect in the active window, so key tests have to wait for
        // this. The ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt().widget()));
    }
    // Check boxes and option buttons take clicks on their indicator and caption only.
    void ClickButton(int id) {
        QWidget* w = qt().control(id);
        // For a control 17 high this clicks at (5, 8), near the left edge where the indicator is.
        // The centre of a wide check box could lie past its caption and do nothing.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
    void ClickRow(int row) {
        auto* list = get<QTreeWidget>(kList);
        // visualItemRect is in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself, whose header would shift the point.
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    OwnerRecorder ownerInput;
    Recorder recorder;
    std::unique_ptr<Window> owner;
    std::unique_ptr<Dialog> dialog;
};

TEST_F(QtDialogTest, ControlsLieAtTheirRectsInTheirFramePageOrClientArea) {
    QWidget* d = qt().widget();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Quelda - Test dialog"));
    EXPECT_EQ(d->size(), QSize(240, 230));
    // Equal minimum and maximum sizes mean that the user can't resize the dialog.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(qt().page(0)->geometry(), QRect(16, 40, 208, 130));

    // geometry() is relative to the parent widget, so parent and rect are checked together. Choice
    // A at (8, 16) in a frame at (8, 8) lies at (16, 24) on its page, yet its own geometry must
    // still read (8, 16).
    struct Row {
        const char* name;
        int id;
        QWidget* parent;
        QRect rect;
    } rows[] = {
        {"option in its frame", kChoiceA, qt().control(kGroup), {8, 16, 80, 17}},
        {"frame on its page", kGroup, qt().page(0), {8, 8, 190, 60}},
        {"check box on its page", kCheck, qt().page(0), {8, 76, 120, 17}},
        {"text box on page 1", kText, qt().page(1), {8, 8, 60, 18}},
        {"list on page 1", kList, qt().page(1), {8, 58, 190, 70}},
        {"label on the client area", kLabel, d, {8, 184, 100, 17}},
        {"separator on the client area", kLine, d, {8, 182, 224, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = qt().control(row.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), row.parent);
        EXPECT_EQ(w->geometry(), row.rect);
    }

    auto* label = get<QLabel>(kLabel);
    // By default a QLabel guesses the format and would show "<b>A&B</b>" as bold text without the
    // tags.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(dialog->Text(kLabel), "<b>A&B</b>");
    // "&" is a character in captions, not a mnemonic.
    EXPECT_EQ(dialog->Text(kButton), "&Go");
    // Qt would take "&Go" as a button with the shortcut Alt+G. An empty shortcut shows that the
    // "&" was kept from acting, while Text still gives back the caption as the layout had it.
    EXPECT_EQ(get<QPushButton>(kButton)->shortcut(), QKeySequence());
    // Tab titles go through the same "&" handling in QTabBar, so they need their own round trip.
    dialog->SetTabTitle(1, "R&D");
    EXPECT_EQ(dialog->TabTitle(1), "R&D");
    EXPECT_EQ(get<QSlider>(kSlider)->maximum(), 40);
    auto* list = get<QTreeWidget>(kList);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Key"));
    EXPECT_EQ(list->columnWidth(0), 70);
    EXPECT_FALSE(list->rootIsDecorated());
}

TEST_F(QtDialogTest, OptionGroupFollowsItsFrameAndCanBeLeftWithNone) {
    // A goes on, Loose leaves it on, and B then turns it off. Had Loose shared the group, setting
    // B would have cleared Loose too.
    dialog->SetChecked(kChoiceA, true);
    dialog->SetChecked(kLoose, true);  // another group: A stays
    dialog->SetChecked(kChoiceB, true);
    EXPECT_FALSE(dialog->Checked(kChoiceA));
    EXPECT_TRUE(dialog->Checked(kChoiceB));
    EXPECT_TRUE(dialog->Checked(kLoose));

    // An exclusive Qt group doesn't let its checked button simply be unchecked, so this checks
    // that the program can still clear the last choice and that A doesn't come back on in its
    // place.
    dialog->SetChecked(kChoiceB, false);
    EXPECT_FALSE(dialog->Checked(kChoiceA));
    EXPECT_FALSE(dialog->Checked(kChoiceB));

    // The group is exclusive again for the user.
    ShowActive();
    ClickButton(kChoiceA);
    ClickButton(kChoiceB);
    EXPECT_FALSE(dialog->Checked(kChoiceA));
    EXPECT_TRUE(dialog->Checked(kChoiceB));
    // Only the two mouse clicks are here: the SetChecked calls above left no entry, and the button
    // that B switched off reports nothing of its own.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"click 2", "click 3"}));
}

TEST_F(QtDialogTest, KeyBoxCapturesEveryKeyAndNeverEditsItself) {
    // The key box is on page 1, and a widget on a hidden page can't hold the focus.
    dialog->SetPage(1);
    ShowActive();
    auto* box = get<QLineEdit>(kKeys);
    box->setFocus();
    dialog->SetText(kKeys, "Ctrl + C");
    // In the logged column the last number is the mask: 1 for Shift, 2 for Ctrl, 4 for Alt. Alt
    // pressed alone comes in with no modifier and must still log 4.
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* logged;
    } rows[] = {
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", "key 7 9 0"},
        {"shift tab", Qt::Key_Backtab, Qt::ShiftModifier, "", "key 7 9 1"},
        {"alt alone", Qt::Key_Alt, Qt::NoModifier, "", "key 7 18 4"},
        {"ctrl alone", Qt::Key_Control, Qt::NoModifier, "", "key 7 17 2"},
        {"shift alone", Qt::Key_Shift, Qt::NoModifier, "", "key 7 16 1"},
        {"ctrl z", Qt::Key_Z, Qt::ControlModifier, "\x1a", "key 7 90 2"},
        {"a letter", Qt::Key_A, Qt::NoModifier, "a", "key 7 65 0"},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "key 7 8 0"},
        {"F1 is a key here", Qt::Key_F1, Qt::NoModifier, "", "key 7 112 0"},
        {"escape is a key here", Qt::Key_Escape, Qt::NoModifier, "\x1b", "key 7 27 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so the comparison below also proves that a press and its release
        // together give exactly one entry.
        recorder.log.clear();
        // One press and its release as X11 reports them (a modifier's own press does not
        // carry it yet), shortcut override first.
        const QString text = QString::fromLatin1(row.text);
        // QTest::keyClick with a modifier also sends a press of the modifier key itself, which
        // this box would log as a second key. simulateEvent sends just the one event.
        QTest::simulateEvent(box, true, row.key, row.modifiers, text, false);
        QTest::simulateEvent(box, false, row.key, row.modifiers, text, false);
        EXPECT_EQ(recorder.log, std::vector<std::string>{row.logged});
        // Tab and Backtab would normally move the focus on, and a letter or Backspace would change
        // the text of a line edit. Both must stay as they were.
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(dialog->Text(kKeys), "Ctrl + C");
    }
    EXPECT_TRUE(qt().widget()->isVisible());
}

TEST_F(QtDialogTest, ProgramSetsAreSilentWhileTheUsersActionsReport) {
    dialog->SetItems(kCombo, {"Copy", "End", "Undo"});
    EXPECT_EQ(dialog->Value(kCombo), -1);  // a new list has nothing chosen
    dialog->SetRows(kList, {{"Copy", "Ctrl + C"}, {"End", "Alt + F4"}});
    dialog->SetChecked(kCheck, true);
    dialog->SetChecked(kChoiceA, true);
    dialog->SetValue(kSlider, 25);
    dialog->SetValue(kCombo, 2);
    dialog->SetText(kText, "abc");
    dialog->SelectRow(kList, 1);
    // Going to page 1 and back tests silence on a real change, and it leaves page 0 in front,
    // where the check box clicked below is.
    dialog->SetPage(1);
    dialog->SetPage(0);
    EXPECT_EQ(recorder.log, std::vector<std::string>{});
    EXPECT_EQ(dialog->Value(kSlider), 25);
    EXPECT_EQ(dialog->Value(kCombo), 2);
    EXPECT_EQ(dialog->SelectedRow(kList), 1);
    EXPECT_EQ(dialog->Page(), 0);

    ShowActive();
    // The check box was set on above, so this click turns it off.
    ClickButton(kCheck);
    QTest::mouseClick(get<QPushButton>(kButton), Qt::LeftButton);
    QTabBar* tabs = qt().tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_TRUE(qt().page(1)->isVisible());
    EXPECT_FALSE(qt().page(0)->isVisible());
    EXPECT_EQ(dialog->Page(), 1);
    auto* text = get<QLineEdit>(kText);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_X);
    auto* combo = get<QComboBox>(kCombo);
    combo->setFocus();
    // The combo box stands at 2, so Up moves it to 1. From 0 the key would change nothing.
    QTest::keyClick(combo, Qt::Key_Up);
    ClickRow(0);
    // In order: check box 4, button 11, the tab, typing in text box 6, combo box 9, list 10. The
    // click on the tab gives one entry, and the row click gives one although it also moves the
    // selection.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"click 4", "click 11", "tab 1", "edit 6",
                                                      "click 9", "click 10"}));
    EXPECT_FALSE(dialog->Checked(kCheck));
    EXPECT_EQ(dialog->Text(kText), "xabc");  // the caret starts at the beginning
    EXPECT_EQ(dialog->Value(kCombo), 1);
    EXPECT_EQ(dialog->SelectedRow(kList), 0);
}

// Moving through the list with the keys reports once per row reached, as a click on
// that row does; a key that leaves the row where it is reports nothing.
TEST_F(QtDialogTest, KeysThatMoveTheListSelectionReportAsAClick) {
    dialog->SetRows(kList, {{"Copy", "Ctrl + C"}, {"End", "Alt + F4"}, {"Undo", "Ctrl + Z"}});
    dialog->SetPage(1);
    ShowActive();
    ClickRow(0);
    auto* list = get<QTreeWidget>(kList);
    // Each step is a key and the row it must end on. The third Down starts on the last row, 2, and
    // stays there, so it adds nothing. The other four keys move the selection, which with the
    // first click makes five entries.
    const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Down, 1},
                                                        {Qt::Key_Down, 2},
                                                        {Qt::Key_Down, 2},
                                                        {Qt::Key_Home, 0},
                                                        {Qt::Key_End, 2}};
    std::vector<std::string> want = {"click 10"};
    for (const auto& [key, row] : steps) {
        const int before = dialog->SelectedRow(kList);
        QTest::keyClick(list, key);
        EXPECT_EQ(dialog->SelectedRow(kList), row) << key;
        if (row != before) want.push_back("click 10");
    }
    EXPECT_EQ(recorder.log, want);
}

TEST_F(QtDialogTest, ListAndComboBoxHoldWhatTheyWereGiven) {
    // The second row has text that looks like markup and an empty cell; both must come back
    // unchanged, and the empty cell must not be dropped.
    const std::vector<std::vector<std::string>> rows = {{"Copy", "Ctrl + C"}, {"<b>x</b>", ""}};
    dialog->SetRows(kList, rows);
    EXPECT_EQ(dialog->Rows(kList), rows);
    EXPECT_EQ(dialog->SelectedRow(kList), -1);
    dialog->SelectRow(kList, 1);
    dialog->SetRows(kList, {{"Undo", "Ctrl + Z"}});  // clears the selection
    EXPECT_EQ(dialog->SelectedRow(kList), -1);
    dialog->SelectRow(kList, 0);
    dialog->SelectRow(kList, 5);  // no such row: none
    EXPECT_EQ(dialog->SelectedRow(kList), -1);

    dialog->SetItems(kCombo, {"Copy", "End"});
    dialog->SetValue(kCombo, 1);
    EXPECT_EQ(dialog->Text(kCombo), "End");
    dialog->SetValue(kCombo, -1);
    EXPECT_EQ(dialog->Value(kCombo), -1);

    // A control inside a disabled frame keeps its own state.
    dialog->SetEnabled(kGroup, false);
    EXPECT_FALSE(dialog->Enabled(kGroup));
    EXPECT_TRUE(dialog->Enabled(kChoiceA));
    EXPECT_FALSE(qt().control(kChoiceA)->isEnabled());
}

TEST_F(QtDialogTest, RunsModalUntilCloseOnItsOwnersScreen) {
    QWidget* d = qt().widget();
    QWindow* ownerWindow = static_cast<QtWindow&>(*owner).widget()->windowHandle();
    ASSERT_NE(ownerWindow, nullptr);
    // An empty function only logs the request, so the dialog has to stay open until onClose is
    // replaced further down.
    recorder.onClose = [] {};  // the handler refuses to close at first
    bool ran = false;
    // Runs inside RunModal's own event loop, the only time when the dialog is modal and the test
    // can still act. The flag proves that these checks ran at all.
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));

        // The owner gets no input through the window system meanwhile.
        QTest::mouseClick(ownerWindow, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(ownerWindow, Qt::Key_H);

        auto* text = get<QLineEdit>(kText);
        dialog->SetPage(1);
        text->setFocus();
        // F1 gives "help"; this Escape and the close box give one "close" each and are refused.
        // The last Escape gives the third "close" and really ends the loop.
        QTest::keyClick(text, Qt::Key_F1);
        QTest::keyClick(text, Qt::Key_Escape);
        d->close();  // the window's close box
        EXPECT_TRUE(d->isVisible());

        recorder.onClose = [&] { dialog->Close(); };
        QTest::keyClick(text, Qt::Key_Escape);
    });
    QTimer::singleShot(5000, [&] { dialog->Close(); });  // a safety net only
    dialog->RunModal(true);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(ownerInput.events, 0);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"help", "close", "close", "close"}));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = d->frameGeometry().center() - area.center();
    // Halving odd sizes can put each centre a pixel off, so 1 across and 1 down, 2 together, still
    // passes.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

TEST_F(QtDialogTest, CloseFromATimerEndsRunModal) {
    // The timer can only fire once RunModal is running its loop, so Close arrives while the dialog
    // is open.
    QTimer::singleShot(10, [&] { dialog->Close(); });
    dialog->RunModal(false);
    EXPECT_FALSE(qt().widget()->isVisible());
    EXPECT_FALSE(qt().widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(recorder.log, std::vector<std::string>{});  // closing by the program asks nothing
}

// Stands outside the fixture because it needs a layout sized from a measured text, so it also
// resets its windows and runs the pending deletions itself.
TEST(QtDialogFont, NarrowsUntilEveryCaptionFitsItsBox) {
    auto owner = test::Qt().CreateWindow("Quelda - Owner", 60, 40);
    const QString text = QStringLiteral("OuterColor + ");
    QFont font = QApplication::font("QDialog");
    font.setPixelSize(12);
    // The label gets 92 percent of this width: a text 100 pixels wide gets a box of 92 and can't
    // fit until the font is narrowed.
    const int wide = QFontMetrics(font).horizontalAdvance(text);

    DialogLayout layout;
    layout.caption = "Quelda - Font";
    layout.width = 200;
    layout.height = 60;
    layout.controls.push_back(Make(1, ControlKind::Label, -1, 0,
                                   Rect::fromSize(0, 0, wide * 92 / 100, 17), text.toStdString()));
    layout.controls.push_back(
        Make(2, ControlKind::Label, -1, 0, Rect::fromSize(0, 20, 190, 17), "Short"));
    layout.controls.back().fixedPitch = true;
    auto dialog = test::Qt().CreateDialog(layout, *owner);
    auto& qt = static_cast<QtDialog&>(*dialog);
    QTimer::singleShot(0, [&] { dialog->Close(); });
    // The fonts are read only after the dialog has been shown and closed; its widgets stay alive
    // until the reset below.
    dialog->RunModal(false);

    QWidget* label = qt.control(1);
    EXPECT_LT(label->font().stretch(), 100);
    // A lower stretch alone isn't enough: the text, measured with the final font, has to fit the
    // box.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(text), label->width());
    // The fixed-pitch font is the system's own, untouched.
    EXPECT_EQ(qt.control(2)->font().family(),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    dialog.reset();
    owner.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace quelda
