// The dispatcher alone: each action and the calls it makes on the program, in order,
// with the settings and slots it reads. The program's side of those calls (windows,
// clipboard, files) is tested with the program in tests/windows/main.

#include "commands/dispatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fakes/fake_program.h"

namespace quelda {
namespace {

using Calls = std::vector<std::string>;
using fake::FakeProgram;
using fake::HexColor;

constexpr ColorValue kRed = 0x0000FF;   // the outer slot: PackRgb(255, 0, 0)
constexpr ColorValue kBlue = 0xFF0000;  // the inner slot: PackRgb(0, 0, 255)

/// The random colour of one mode when every draw is the fake's.
std::string Random(int mode) {
    // The expected colour comes from RandomColor itself with the same fixed draws, so these rows
    // check that the action passes on the right mode and slot, not the colour arithmetic.
    fake::SameDrawRandom draws;
    return "SetSlotColor(0," + HexColor(RandomColor(mode, draws)) + ",true)";
}

// One action with the state it starts from and the complete list of calls it must make. The
// defaults stand for focus on the outer slot, a hidden favourites window and both settings off, so
// a row names a later field only when it matters.
struct DispatchRow {
    const char* name;
    Action action;
    Calls calls;
    int focus = 0;
    bool favoriteShown = false;
    Bool16 webSafe = kFalse;
    Bool16 onTop = kFalse;
};

void PrintTo(const DispatchRow& row, std::ostream* os) {
    *os << row.name;
}

// An action that runs ends with TrimWorkingSet; one that does nothing, such as WebColor when the
// setting is already on or a code outside the table, makes no call at all. AddFavorite with its
// window hidden trims twice, because showing the window brings a trim of its own. CopyOuter runs
// with focus on the inner slot and CopyInner with focus on the outer, to show that they ignore the
// focus, while Copy follows it. Reverse turns the red outer slot, #FF0000, into #00FFFF.
const DispatchRow kRows[] = {
    {"Copy", Action::Copy, {"CopyToClipboard(#0000FF)", "TrimWorkingSet"}, 1},
    {"CopyOuter", Action::CopyOuter, {"CopyToClipboard(#FF0000)", "TrimWorkingSet"}, 1},
    {"CopyInner", Action::CopyInner, {"CopyToClipboard(#0000FF)", "TrimWorkingSet"}},
    {"CopyBoth", Action::CopyBoth, {"CopyToClipboard(#FF0000 / #0000FF)", "TrimWorkingSet"}, 1},
    {"ComplementCopy1",
     Action::ComplementCopy1,
     {"CopyToClipboard(<1>#FF0000</1>)", "TrimWorkingSet"}},
    {"ComplementCopy2",
     Action::ComplementCopy2,
     {"CopyToClipboard(<2>#0000FF</2>)", "TrimWorkingSet"},
     1},
    {"ComplementCopy3",
     Action::ComplementCopy3,
     {"CopyToClipboard(<3>#FF0000</3>)", "TrimWorkingSet"}},
    {"HSB", Action::Hsb, {"ShowToolWindow(0)", "TrimWorkingSet"}},
    {"Sample", Action::Sample, {"ShowToolWindow(1)", "TrimWorkingSet"}},
    {"Favorite", Action::Favorite, {"ShowToolWindow(2)", "TrimWorkingSet"}},
    {"Others", Action::Others, {"ShowToolWindow(3)", "TrimWorkingSet"}},
    {"Minimum", Action::Minimum, {"Minimum", "TrimWorkingSet"}},
    {"End", Action::End, {"End", "TrimWorkingSet"}},
    {"Option", Action::Options, {"ShowOptions", "TrimWorkingSet"}},
    {"MoveFocusToInner",
     Action::MoveFocus,
     {"ChangeFocus(1)", "SetToolTip(Focus Moved,3)", "TrimWorkingSet"}},
    {"MoveFocusToOuter",
     Action::MoveFocus,
     {"ChangeFocus(0)", "SetToolTip(Focus Moved,3)", "TrimWorkingSet"},
     1},
    {"Exchange",
     Action::Exchange,
     {"SetSlotColor(0,#0000FF,true)", "SetSlotColor(1,#FF0000,true)", "SetToolTip(Exchange!,3)",
      "TrimWorkingSet"}},
    {"WebColor", Action::WebColor, {"SetSlotColor(1,#0000FF,true)", "TrimWorkingSet"}, 1},
    {"WebColorAlreadyOnDoesNothing", Action::WebColor, {}, 0, false, kTrue},
    {"Reverse", Action::Reverse, {"SetSlotColor(0,#00FFFF,true)", "TrimWorkingSet"}},
    {"RandomAll", Action::RandomAll, {Random(0), "TrimWorkingSet"}},
    {"RandomPrime", Action::RandomPrime, {Random(1), "TrimWorkingSet"}},
    {"RandomLighter", Action::RandomLighter, {Random(2), "TrimWorkingSet"}},
    {"RandomDarker", Action::RandomDarker, {Random(3), "TrimWorkingSet"}},
    {"AddFavoriteOpensTheWindowFirst",
     Action::AddFavorite,
     {"ShowToolWindow(2)", "TrimWorkingSet", "AddFavorite", "TrimWorkingSet"}},
    {"AddFavoriteWindowOpen", Action::AddFavorite, {"AddFavorite", "TrimWorkingSet"}, 0, true},
    {"Undo", Action::Undo, {"UndoColor(1)", "TrimWorkingSet"}, 1},
    {"FrontOn", Action::OnTop, {"SetAllOnTop(true)", "TrimWorkingSet"}},
    {"FrontOff", Action::OnTop, {"SetAllOnTop(false)", "TrimWorkingSet"}, 0, false, kFalse, kTrue},
    {"PastTheTable", static_cast<Action>(kActionCount), {}},
    {"Negative", static_cast<Action>(-1), {}},
};

class Dispatch : public testing::TestWithParam<DispatchRow> {
  protected:
    void SetUp() override {
        program.colourSlots.Set(0, kRed);
        program.colourSlots.Set(1, kBlue);
        program.colourSlots.SetFocus(GetParam().focus);
        // Fixed texts, outer slot first, so the expected calls do not depend on how a colour is
        // formatted.
        program.codeTexts = {"#FF0000", "#0000FF"};
        // Decides whether AddFavorite has to open the window first.
        program.toolVisible[ToolIndex(ToolKind::Favorites)] = GetParam().favoriteShown;
        settings.bothSeparator = " / ";
        // Three different wrappers, so a mix-up between the ComplementCopy actions shows in the
        // copied text.
        settings.copyWrappers = {{{"<1>", "</1>"}, {"<2>", "</2>"}, {"<3>", "</3>"}}};
        settings.webSafe = GetParam().webSafe;
        settings.onTop = GetParam().onTop;
    }

    FakeProgram program;
    // Refers to the fake's own settings, so the test and the program see one state. It must stay
    // declared after program, since members are initialised in the order of their declaration.
    Settings& settings = program.settings;
};

TEST_P(Dispatch, MakesItsCallsInOrder) {
    const DispatchRow& row = GetParam();
    DoAction(program, settings, program.colourSlots, row.action);
    // Compares the whole list, so a missing, extra or misplaced call fails.
    EXPECT_EQ(program.calls, row.calls);
    // Only the front action changes a setting, and it keeps the new state.
    EXPECT_EQ(settings.onTop,
              row.action == Action::OnTop ? ToBool16(row.onTop == kFalse) : row.onTop);
    // Holds for WebColor too, which has to leave the setting as it found it.
    EXPECT_EQ(settings.webSafe, row.webSafe);
}

INSTANTIATE_TEST_SUITE_P(Actions, Dispatch, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The table sees the setting only after the action, when it is back to its old value. This test
// looks at it from inside the colour change: WebColor turns webSafe on, sets the colour so that
// the change is made under that setting, and turns it off again.
TEST(DispatchWebColor, TheOneChangeSeesBoolSafeOn) {
    FakeProgram program;
    std::vector<Bool16> seen;
    program.onSetSlotColor = [&](int, ColorValue, bool) {
        seen.push_back(program.settings.webSafe);
    };
    DoAction(program, program.settings, program.colourSlots, Action::WebColor);
    // A single entry also proves that the colour is set just once.
    EXPECT_EQ(seen, (std::vector<Bool16>{kTrue}));
    EXPECT_EQ(program.settings.webSafe, kFalse);
}

}  // namespace
}  // namespace quelda
