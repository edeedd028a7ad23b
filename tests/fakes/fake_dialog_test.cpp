// The fake dialog stands in for the user in the options dialog's tests, so its
// grouping, input rules and handler order are tested here on their own.

#include "fakes/fake_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"

namespace quelda::fake {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Control ids of the test dialog.
enum : int {
    // An enumerator without a value follows the one before it, so kChoiceA1 is 11 and kChoiceA2 is
    // 12. HandlerSeesTheStateAlreadyChangedInOrder spells the numbers out in its expected log, so
    // renumbering a control means changing those strings too.
    kFrameA = 10,
    kChoiceA1,
    kChoiceA2,
    kFrameB = 20,
    kChoiceB1,
    kChoiceB2,
    kLoose1 = 31,
    kLoose2,           // page 0, no frame
    kLoosePage1 = 41,  // page 1, no frame
    kCheck = 50,
    kOk = 60,
    kText = 70,
    kKey = 80,
    kList = 90,
    kCombo = 100,
    kSlider = 110,
    kLabel = 120,
};

// Page 0 holds two framed pairs of option buttons and a loose pair, and page 1 holds one more
// loose button, so both grouping rules (by frame, and by page without a frame) can be told apart.
// The order of the add calls matters: OptionGroupTest collects the checked buttons in this order.
DialogLayout TestTraits() {
    DialogLayout layout;
    layout.caption = "Options";
    layout.width = 300;
    layout.height = 200;
    layout.tabTitles = {"General", "Keys"};
    // The returned pointer points into layout.controls, and the next add may move the vector's
    // storage. Use it before adding another control.
    auto add = [&layout](int id, ControlKind kind, int page, int parent, std::string text) {
        ControlLayout c;
        c.id = id;
        c.kind = kind;
        c.page = page;
        c.parent = parent;
        c.text = std::move(text);
        layout.controls.push_back(c);
        return &layout.controls.back();
    };
    add(kFrameA, ControlKind::Frame, 0, 0, "Frame A");
    add(kChoiceA1, ControlKind::OptionButton, 0, kFrameA, "A1");
    add(kChoiceA2, ControlKind::OptionButton, 0, kFrameA, "A2");
    add(kFrameB, ControlKind::Frame, 0, 0, "Frame B");
    add(kChoiceB1, ControlKind::OptionButton, 0, kFrameB, "B1");
    add(kChoiceB2, ControlKind::OptionButton, 0, kFrameB, "B2");
    add(kLoose1, ControlKind::OptionButton, 0, 0, "L1");
    add(kLoose2, ControlKind::OptionButton, 0, 0, "L2");
    add(kLoosePage1, ControlKind::OptionButton, 1, 0, "P1");
    add(kCheck, ControlKind::CheckBox, 0, 0, "Check");
    add(kOk, ControlKind::Button, -1, 0, "OK");
    // The text box lies in frame A so that disabling a frame can be tried on something other than
    // an option button.
    add(kText, ControlKind::TextBox, 0, kFrameA, "start");
    add(kKey, ControlKind::KeyBox, 1, 0, "");
    add(kList, ControlKind::ReportList, 1, 0, "");
    add(kCombo, ControlKind::ComboBox, 0, 0, "");
    // The range is filled in here, before kLabel is added, because that add may invalidate the
    // pointer.
    ControlLayout* slider = add(kSlider, ControlKind::Slider, 0, 0, "");
    // A minimum other than 0 lets a test tell "starts at its minimum" from a value that was merely
    // zero-initialized.
    slider->minimum = 10;
    slider->maximum = 200;
    add(kLabel, ControlKind::Label, 0, 0, "Label");
    return layout;
}

/// Every piece of control state as one string, to show that an input changed nothing.
std::string StateOf(const FakeDialog& d) {
    // Covers the shown page and each control's text, check mark, value and selected row. The
    // enabled flag is left out, so DisabledInputTest can compare the string taken before
    // SetEnabled with the one taken after it.
    std::string out = "page " + std::to_string(d.Page());
    for (const ControlLayout& c : d.layout.controls) {
        out += " | " + std::to_string(c.id) + ":" + d.Text(c.id) + "," +
               std::to_string(d.Checked(c.id)) + "," + std::to_string(d.Value(c.id)) + "," +
               std::to_string(d.SelectedRow(c.id));
    }
    return out;
}

/// Logs each handler call with the state it sees at that moment; answers a key on
/// the key box by showing the key code in it, and OK by closing.
struct LoggingHandler : DialogHandler {
    // The dialog keeps a plain pointer to this object, so a test must not drive the dialog after
    // its handler has gone out of scope.
    explicit LoggingHandler(FakeDialog& d) : dialog(d) { d.SetHandler(this); }
    FakeDialog& dialog;
    std::vector<std::string> log;
    void Clicked(int id) override {
        std::string seen = "clicked " + std::to_string(id);
        // The extra fields are read from the dialog during the call. They prove that the driving
        // method changed the state before it called the handler.
        if (id == kCheck) seen += " checked=" + std::to_string(dialog.Checked(id));
        // Logs the other button of the group, to show that it is already unchecked when the click
        // on A2 is reported.
        if (id == kChoiceA2) seen += " A1=" + std::to_string(dialog.Checked(kChoiceA1));
        if (id == kList) seen += " row=" + std::to_string(dialog.SelectedRow(id));
        if (id == kCombo) seen += " value=" + std::to_string(dialog.Value(id));
        // Only OK closes the dialog. The modal tests rely on this: a script that clicks kOk ends
        // the run, one that clicks something else leaves it open.
        if (id == kOk) dialog.Close();
        log.push_back(seen);
    }
    void Edited(int id) override {
        log.push_back("edited " + std::to_string(id) + " " + dialog.Text(id));
    }
    void TabChanged(int page) override {
        log.push_back("tab " + std::to_string(page) + " page=" + std::to_string(dialog.Page()));
    }
    void KeyCaptured(int id, int key, int shift) override {
        // The text is logged before SetText below replaces it, so the log shows what PressKey
        // itself left in the box.
        log.push_back("key " + std::to_string(id) + " " + std::to_string(key) + " " +
                      std::to_string(shift) + " text='" + dialog.Text(id) + "'");
        dialog.SetText(id, std::to_string(key));
    }
    void HelpRequested() override { log.push_back("help"); }
    void CloseRequested() override { log.push_back("close box"); }
};

class FakeDialogTest : public ::testing::Test {
  protected:
    // Two rows and three entries set the limits used below: row 1 and entry 2 are the last valid
    // ones, row 2 and entry 3 are just outside.
    void SetUp() override {
        dialog.SetRows(kList, {{"a", "1"}, {"b", "2"}});
        dialog.SetItems(kCombo, {"x", "y", "z"});
    }
    // Made directly, without an owner or a platform, so these tests exercise the dialog alone.
    FakeDialog dialog{TestTraits()};
};

// Start values are read from an untouched dialog, because SetUp has already filled the list and
// the combo box of the fixture's one.
TEST_F(FakeDialogTest, StartsFromTheLayoutAndKeepsValuesInRange) {
    FakeDialog fresh(TestTraits());
    EXPECT_EQ(fresh.Text(kChoiceA1), "A1");
    EXPECT_EQ(fresh.TabTitle(1), "Keys");
    EXPECT_EQ(fresh.Page(), 0);
    EXPECT_EQ(fresh.Value(kCombo), -1);
    EXPECT_EQ(fresh.Value(kSlider), 10);  // its minimum
    EXPECT_EQ(fresh.SelectedRow(kList), -1);
    EXPECT_TRUE(fresh.Enabled(kOk));
    EXPECT_FALSE(fresh.Checked(kCheck));

    dialog.SetValue(kSlider, 999);
    EXPECT_EQ(dialog.Value(kSlider), 200);
    dialog.SetValue(kSlider, -5);
    EXPECT_EQ(dialog.Value(kSlider), 10);
    dialog.SetValue(kCombo, 2);
    EXPECT_EQ(dialog.Value(kCombo), 2);
    // Three entries have the indexes 0 to 2, so 3 is the first one outside and turns the valid
    // choice 2 into -1.
    dialog.SetValue(kCombo, 3);
    EXPECT_EQ(dialog.Value(kCombo), -1);
    // A valid choice is made first, so the -1 below can only come from SetItems.
    dialog.SetValue(kCombo, 1);
    dialog.SetItems(kCombo, {"only"});
    EXPECT_EQ(dialog.Value(kCombo), -1) << "new entries clear the choice";
    dialog.SelectRow(kList, 1);
    EXPECT_EQ(dialog.SelectedRow(kList), 1);
    dialog.SelectRow(kList, 2);
    EXPECT_EQ(dialog.SelectedRow(kList), -1);
    // Row 0 also exists in the new one-row list, so the -1 below shows that SetRows drops the
    // selection itself and does not just check its range.
    dialog.SelectRow(kList, 0);
    dialog.SetRows(kList, {{"c", "3"}});
    EXPECT_EQ(dialog.SelectedRow(kList), -1) << "new rows clear the selection";

    dialog.SetTabTitle(0, "Main");
    EXPECT_EQ(dialog.TabTitle(0), "Main");
    dialog.SetText(kLabel, "Renamed");
    EXPECT_EQ(dialog.FindByText("Renamed"), kLabel);
    EXPECT_EQ(dialog.FindByText("Label"), 0) << "the current text counts, not the DialogLayout's";
    ASSERT_NE(dialog.Control(kSlider), nullptr);
    EXPECT_EQ(dialog.Control(kSlider)->maximum, 200);
    EXPECT_EQ(dialog.Control(999), nullptr);
}

// ---------------------------------------------------------------------------
// Option button groups

enum class Op { Check, Uncheck, Click };
// Check and Uncheck go through SetChecked, the program's way in; Click goes through the driving
// method, the user's way in. Both must follow the same grouping.
struct Step {
    Op op;
    int id;
};
// The steps run in order on a new dialog. List `checked` in layout order, not in the order of the
// steps, because the test compares the vectors element by element.
struct GroupCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> checked;  // the option buttons checked afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the bytes of the struct. It must stay in the namespace of GroupCase.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(OptionGroupTest, GroupIsTheParentFrame) {
    FakeDialog d(TestTraits());
    for (const Step& step : GetParam().steps) {
        switch (step.op) {
            case Op::Check:
                d.SetChecked(step.id, true);
                break;
            case Op::Uncheck:
                d.SetChecked(step.id, false);
                break;
            case Op::Click:
                // The click has to report true even when the button is already checked, as in
                // ClickingTheCheckedOneKeepsIt.
                EXPECT_TRUE(d.Click(step.id));
                break;
        }
    }
    // Looks at every option button of the layout, so a button left checked in another group fails
    // the case as well.
    std::vector<int> checked;
    for (const ControlLayout& c : d.layout.controls) {
        if (c.kind == ControlKind::OptionButton && d.Checked(c.id)) {
            checked.push_back(c.id);
        }
    }
    EXPECT_EQ(checked, GetParam().checked);
}

// The last case checks L1, P1 and L2 in turn: L2 unchecks L1, which shares page 0, while P1 on
// page 1 stays, which leaves 32 and 41. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    FakeDialog, OptionGroupTest,
    ::testing::Values(
        GroupCase{"CheckingOneUnchecksItsFrameMate",
                  {{Op::Check, kChoiceA1}, {Op::Check, kChoiceA2}},
                  {kChoiceA2}},
        GroupCase{"ClickingOneUnchecksItsFrameMate",
                  {{Op::Check, kChoiceA1}, {Op::Click, kChoiceA2}},
                  {kChoiceA2}},
        GroupCase{"ClickingTheCheckedOneKeepsIt",
                  {{Op::Click, kChoiceA1}, {Op::Click, kChoiceA1}},
                  {kChoiceA1}},
        GroupCase{"FramesAreSeparateGroups",
                  {{Op::Check, kChoiceA1}, {Op::Check, kChoiceB2}, {Op::Check, kLoose1}},
                  {kChoiceA1, kChoiceB2, kLoose1}},
        GroupCase{"UncheckingTheCheckedOneLeavesNone",
                  {{Op::Check, kChoiceA1}, {Op::Uncheck, kChoiceA1}},
                  {}},
        GroupCase{"UncheckingAnUncheckedOneKeepsTheOther",
                  {{Op::Check, kChoiceA1}, {Op::Uncheck, kChoiceA2}},
                  {kChoiceA1}},
        GroupCase{"WithoutFrameThePageIsTheGroup",
                  {{Op::Check, kLoose1}, {Op::Check, kLoosePage1}, {Op::Check, kLoose2}},
                  {kLoose2, kLoosePage1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Input

struct DisabledCase {
    // `disable` need not be the control that `act` drives: in the frame cases it is kFrameA, while
    // the input goes to a control inside it. `act` passes on the driving method's answer.
    const char* name;
    int disable;  // the control (or frame) disabled
    std::function<bool(FakeDialog&)> act;
};
void PrintTo(const DisabledCase& c, std::ostream* os) {
    *os << c.name;
}

class DisabledInputTest : public ::testing::TestWithParam<DisabledCase> {};

// The same action runs twice. The second run, with the control enabled, proves that the first was
// refused because of the flag and not because the action could not work at all.
TEST_P(DisabledInputTest, IgnoresInputAndTakesItOnceEnabled) {
    FakeDialog d(TestTraits());
    // Without rows and entries, ClickRow and Choose with index 1 would be refused as out of range,
    // whatever the enabled flag says.
    d.SetRows(kList, {{"a"}, {"b"}});
    d.SetItems(kCombo, {"x", "y"});
    // The KeyBox case needs this handler for its last check: PressKey leaves the text alone, and
    // only the handler's SetText makes the state differ.
    LoggingHandler handler(d);
    const std::string before = StateOf(d);

    d.SetEnabled(GetParam().disable, false);
    EXPECT_FALSE(GetParam().act(d));
    EXPECT_EQ(StateOf(d), before);
    EXPECT_THAT(handler.log, IsEmpty());

    d.SetEnabled(GetParam().disable, true);
    EXPECT_TRUE(GetParam().act(d));
    EXPECT_NE(StateOf(d), before) << "the row's input must change something once enabled";
}

// Each action must lead to a state other than the starting one. The slider, for example, goes from
// its minimum 10 to 50, which lies within 10..200 and so is not clamped back.
INSTANTIATE_TEST_SUITE_P(
    FakeDialog, DisabledInputTest,
    ::testing::Values(
        DisabledCase{"CheckBox", kCheck, [](FakeDialog& d) { return d.Click(kCheck); }},
        DisabledCase{"OptionButton", kChoiceB1, [](FakeDialog& d) { return d.Click(kChoiceB1); }},
        DisabledCase{"OptionButtonInDisabledFrame", kFrameA,
                     [](FakeDialog& d) { return d.Click(kChoiceA1); }},
        DisabledCase{"TextBoxInDisabledFrame", kFrameA,
                     [](FakeDialog& d) { return d.Type(kText, "typed"); }},
        DisabledCase{"TextBox", kText, [](FakeDialog& d) { return d.Type(kText, "typed"); }},
        DisabledCase{"KeyBox", kKey, [](FakeDialog& d) { return d.PressKey(kKey, vk::F4); }},
        DisabledCase{"ReportList", kList, [](FakeDialog& d) { return d.ClickRow(kList, 1); }},
        DisabledCase{"ComboBox", kCombo, [](FakeDialog& d) { return d.Choose(kCombo, 1); }},
        DisabledCase{"Slider", kSlider, [](FakeDialog& d) { return d.Slide(kSlider, 50); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs in two halves: the setters must leave the log empty, then each driving method must add one
// entry that already shows the new state.
TEST_F(FakeDialogTest, HandlerSeesTheStateAlreadyChangedInOrder) {
    LoggingHandler handler(dialog);
    dialog.SetChecked(kCheck, true);
    dialog.SetText(kText, "set");
    dialog.SetValue(kCombo, 0);
    dialog.SetPage(1);
    EXPECT_THAT(handler.log, IsEmpty()) << "setters are the program's, not the user's";

    // Back to page 0, so that ClickTab(1) further down has a page to change.
    dialog.SetPage(0);
    dialog.SetChecked(kChoiceA1, true);
    // The box was checked by the setter above, so this click unchecks it and the log reads
    // checked=0.
    EXPECT_TRUE(dialog.Click(kCheck));
    EXPECT_TRUE(dialog.Click(kChoiceA2));
    // The list belongs to page 1 while page 0 is shown. Input is taken all the same, because
    // driving does not depend on the visible page.
    EXPECT_TRUE(dialog.ClickRow(kList, 1));
    EXPECT_TRUE(dialog.Choose(kCombo, 2));
    EXPECT_TRUE(dialog.Type(kText, "abc"));
    EXPECT_TRUE(dialog.PressKey(kKey, vk::F4, kShiftMask));
    EXPECT_TRUE(dialog.ClickTab(1));
    dialog.PressF1();
    dialog.CloseBox();
    // Here 12 is kChoiceA2, 115 is the code of vk::F4 and the 1 after it is kShiftMask. The key
    // box text is still empty at that moment, because the handler logs before it writes.
    EXPECT_THAT(handler.log,
                ElementsAre("clicked 50 checked=0", "clicked 12 A1=0", "clicked 90 row=1",
                            "clicked 100 value=2", "edited 70 abc", "key 80 115 1 text=''",
                            "tab 1 page=1", "help", "close box"));
    EXPECT_EQ(dialog.Text(kKey), "115") << "a key box shows what the handler sets";
}

// The dialog is fully enabled here, so each refusal comes from the control's kind or from the
// index. Rows and tab pages both end at 1, which makes 2 the first index outside.
TEST_F(FakeDialogTest, InputOfTheWrongKindOrOutOfRangeIsRefused) {
    LoggingHandler handler(dialog);
    const std::string before = StateOf(dialog);
    EXPECT_FALSE(dialog.Click(kLabel));
    EXPECT_FALSE(dialog.Click(kList));
    EXPECT_FALSE(dialog.Type(kKey, "typed")) << "key boxes are read-only";
    EXPECT_FALSE(dialog.PressKey(kText, vk::F4));
    EXPECT_FALSE(dialog.ClickRow(kList, 2));
    EXPECT_FALSE(dialog.Choose(kCombo, -1));
    EXPECT_FALSE(dialog.ClickTab(2));
    EXPECT_EQ(StateOf(dialog), before);
    EXPECT_THAT(handler.log, IsEmpty());
}

// In a debug build EXPECT_DEBUG_DEATH runs the statement in a child process and expects it to die
// with this message. With NDEBUG it simply runs the statement, so the inner expectations on the
// fallback answers count only there.
TEST_F(FakeDialogTest, UnknownIdsAssertInDebugAndAreIgnoredOtherwise) {
    EXPECT_DEBUG_DEATH(dialog.SetText(999, "x"), "unknown control id");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(dialog.Text(999), ""), "unknown control id");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(dialog.Value(999), -1), "unknown control id");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(dialog.Click(999)), "unknown control id");
}

// ---------------------------------------------------------------------------
// Modal runs and the platform's records

struct ModalCase {
    // `leftOpen` and `closeCount` are the values expected after the first run only; the second run
    // in the test is the same for all cases.
    const char* name;
    std::function<void(FakeDialog&)> script;  // empty: none
    bool leftOpen;
    int closeCount;
};
void PrintTo(const ModalCase& c, std::ostream* os) {
    *os << c.name;
}

class ModalRunTest : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalRunTest, RunsTheScriptWhileOpenAndReturnsEitherWay) {
    FakePlatform platform;
    auto window = platform.CreateWindow("Quelda", 10, 10);
    bool sawOpen = false;
    // An empty script must not be wrapped: the wrapper would call an empty std::function, which
    // throws. Without a wrapper sawOpen stays false, as expected below.
    if (GetParam().script) {
        platform.dialogScript = [&sawOpen, script = GetParam().script](FakeDialog& d) {
            sawOpen = d.open;
            script(d);
        };
    }
    // CreateDialog copies dialogScript into the dialog, so the script has to be installed before
    // this line.
    auto made = platform.CreateDialog(TestTraits(), *window);
    auto& d = static_cast<FakeDialog&>(*made);
    // Must be in place before RunModal, since a script's click on kOk closes the dialog only
    // through this handler.
    LoggingHandler handler(d);
    EXPECT_FALSE(d.open);

    d.RunModal(true);
    EXPECT_EQ(d.modalRuns, 1);
    EXPECT_TRUE(d.topmost);
    EXPECT_EQ(d.owner, window.get());
    EXPECT_EQ(sawOpen, static_cast<bool>(GetParam().script));
    EXPECT_EQ(d.leftOpen, GetParam().leftOpen);
    EXPECT_EQ(d.open, GetParam().leftOpen);
    EXPECT_EQ(d.closeCount, GetParam().closeCount);

    // A second run starts afresh.
    d.script = [](FakeDialog& again) { again.Click(kOk); };
    // The new script is set on the dialog itself. For the cases that were left open, this run also
    // shows that leftOpen goes back to false once a run ends with a Close.
    d.RunModal(false);
    EXPECT_EQ(d.modalRuns, 2);
    EXPECT_FALSE(d.topmost);
    EXPECT_FALSE(d.leftOpen);
    EXPECT_FALSE(d.open);
}

INSTANTIATE_TEST_SUITE_P(FakeDialog, ModalRunTest,
                         ::testing::Values(ModalCase{"NoScriptLeavesItOpen", {}, true, 0},
                                           ModalCase{"ScriptClosesThroughTheHandler",
                                                     [](FakeDialog& d) { d.Click(kOk); }, false, 1},
                                           ModalCase{"ScriptThatOnlyActsLeavesItOpen",
                                                     [](FakeDialog& d) {
                                                         // The handler logs both the click and the close box
                                                         // but closes on neither, so the run ends with the
                                                         // dialog open and a closeCount of 0.
                                                         d.Click(kCheck);
                                                         d.CloseBox();
                                                     },
                                                     true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the platform's list through creation and destruction, then destroys platform, owner and
// dialog in the order that leaves the dialog with stale links.
TEST(FakePlatformDialogs, RecordsLiveDialogsAndForgetsDestroyedOnes) {
    auto platform = std::make_unique<FakePlatform>();
    auto window = platform->CreateWindow("Quelda", 10, 10);
    DialogLayout other = TestTraits();
    other.caption = "Other";
    auto first = platform->CreateDialog(TestTraits(), *window);
    auto second = platform->CreateDialog(other, *window);
    ASSERT_NE(first, nullptr);
    EXPECT_THAT(platform->Dialogs(), ElementsAre(first.get(), second.get()));
    EXPECT_EQ(platform->FindDialog("Other"), second.get());
    EXPECT_EQ(platform->Dialogs()[0]->layout.caption, "Options");

    first.reset();
    EXPECT_THAT(platform->Dialogs(), ElementsAre(second.get()));
    EXPECT_EQ(platform->FindDialog("Options"), nullptr);
    // Counts creations, so destroying the first dialog does not lower it.
    EXPECT_EQ(platform->dialogsCreated, 2);

    // A dialog that outlives the platform (and its owner) must not reach back.
    platform.reset();
    // The platform has already told the window and the dialog that it is gone. The window goes
    // before the dialog, whose owner pointer is then dangling but only stored.
    window.reset();
    second.reset();
}

}  // namespace
}  // namespace quelda::fake
