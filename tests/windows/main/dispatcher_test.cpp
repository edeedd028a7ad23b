/*
 * Sends action codes through app->DoAction in a started program on the fake platform and checks
 * what they leave behind in the slots, windows, settings, clipboard and message line. A test
 * starts with slot 0 black and focused and slot 1 white, which several expected values rely on.
 * The table tests run their rows in one program, so a row sets or undoes whatever the row before
 * could have changed. Platform counters keep running for the whole test and are therefore compared
 * as differences.
 */
#include "commands/copytext.h"
#include "fakes/fake_dialog.h"
#include "main_fixture.h"
#include "windows/hsb/hsb_window.h"

namespace quelda::testing {
namespace {

class DispatcherTest : public MainFixture {
  protected:
    void SetUp() override {
        MainFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // program would be started on a half-built fixture.
        if (HasFatalFailure()) return;
        Prepare({});
        ASSERT_TRUE(Start());
    }
};

// Each slot's undo colour is what that slot held just before the exchange: slot 0 turns from red
// to blue and remembers red. Red also gives the hue 0 and saturation 1 expected of the HSB window,
// which blue would not.
TEST_F(DispatcherTest, ExchangeSwapsWithOneUndoEntryPerSlot) {
    app->SetSlotColor(0, kRed, true);
    app->SetSlotColor(1, kBlue, true);
    app->DoAction(Action::Exchange);
    EXPECT_EQ(app->Slots().Color(0), kBlue);
    EXPECT_EQ(app->Slots().Color(1), kRed);
    EXPECT_EQ(Main().UndoColor(0), kRed);
    EXPECT_EQ(Main().UndoColor(1), kBlue);
    EXPECT_EQ(Main().MessageText(), "Exchange!");
    EXPECT_EQ(Main().HoldTicks(), 3);
    // The HSB window shows the inner slot's new colour although the outer has the focus.
    EXPECT_EQ(app->Slots().Focus(), 0);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().H, 0.0);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().S, 1.0);
}

TEST_F(DispatcherTest, MoveFocusFlipsAndReports) {
    app->DoAction(Action::MoveFocus);
    EXPECT_EQ(app->Slots().Focus(), 1);
    EXPECT_EQ(Main().MessageText(), "Focus Moved");
    app->DoAction(Action::MoveFocus);
    EXPECT_EQ(app->Slots().Focus(), 0);
}

// focusedAfter is the expected colour of slot 0, which has the focus; trims is how far trimCount
// may rise during the one action.
struct WebColRow {
    const char* name;
    Bool16 webSafe;
    ColorValue focusedAfter;
    int trims;
};

// The adjusted colour has each channel at its nearest multiple of 51: 18 goes to 0, 52 to 51 and
// 86 to 102. Slot 1 holds the same start colour, so a change to the unfocused slot would show.
TEST_F(DispatcherTest, AdjustWebColorOnlyWhenWebSafeIsOff) {
    const WebColRow rows[] = {
        {"webSafe on: nothing, no trim", kTrue, PackRgb(18, 52, 86), 0},
        {"webSafe off: focused slot adjusted", kFalse, PackRgb(0, 51, 102), 1},
    };
    for (const WebColRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Off while the slots are filled, so that both hold the unadjusted colour; the first row
        // leaves the setting on for the second.
        app->GetSettings().webSafe = kFalse;
        app->SetSlotColor(0, PackRgb(18, 52, 86), true);
        app->SetSlotColor(1, PackRgb(18, 52, 86), true);
        app->GetSettings().webSafe = row.webSafe;
        const int trims = platform.trimCount;
        app->DoAction(Action::WebColor);
        EXPECT_EQ(app->Slots().Color(0), row.focusedAfter);
        EXPECT_EQ(app->Slots().Color(1), PackRgb(18, 52, 86));
        EXPECT_EQ(app->GetSettings().webSafe, row.webSafe);
        EXPECT_EQ(platform.trimCount - trims, row.trims);
    }
}

TEST_F(DispatcherTest, FrontTwiceRestoresTopmostAndLeavesDataIni) {
    app->DoAction(Action::Others);
    // Read after the tool window has opened, so that only what the two OnTop actions write could
    // make a difference.
    const std::string before = ReadFile(dataIni);
    app->DoAction(Action::OnTop);
    EXPECT_TRUE(main->topmost);
    EXPECT_TRUE(Tool(ToolKind::Others).topmost);
    EXPECT_FALSE(Tool(ToolKind::Hsb).topmost);  // hidden windows are left alone
    app->DoAction(Action::OnTop);
    EXPECT_FALSE(main->topmost);
    EXPECT_FALSE(Tool(ToolKind::Others).topmost);
    EXPECT_EQ(ReadFile(dataIni), before);
}

// kActionCount is the first value past the table, -1 lies just before it. An unchanged trimCount
// shows that the code was dropped before the trim that a handled action such as WebColor ends in.
TEST_F(DispatcherTest, CodesOutsideTheTableDoNothing) {
    for (int code : {kActionCount, -1, 1000}) {
        const int trims = platform.trimCount;
        app->DoAction(static_cast<Action>(code));
        EXPECT_EQ(platform.trimCount, trims) << code;
    }
    EXPECT_EQ(platform.clipboard.setCount, 0);
    EXPECT_TRUE(main->visible);
    EXPECT_FALSE(app->Ended());
}

struct CopyRow {
    const char* name;
    Action code;
    bool withoutSharp;
    // A std::string, not a literal, because one row is put together at run time with
    // ClipboardLineBreak().
    std::string clipboard;
};

TEST_F(DispatcherTest, CopyActions) {
    app->SetSlotColor(0, kRed, true);
    const CopyRow rows[] = {
        {"copy focused", Action::Copy, false, "#FF0000"},
        {"copy inner", Action::CopyInner, false, "#FFFFFF"},
        {"both without sharp", Action::CopyBoth, true, "FF0000 FFFFFF"},
        {"complement 1", Action::ComplementCopy1, false, "<FONT COLOR=\"#FF0000\"></FONT>"},
        {"complement 3", Action::ComplementCopy3, false,
         std::string("<BODY BGCOLOR=\"#FF0000\">") + ClipboardLineBreak() + "</BODY>"},
    };
    for (const CopyRow& row : rows) {
        // Written for every row, so the row without the sharp sign does not affect those after it.
        app->GetSettings().copyWithoutHash = row.withoutSharp ? kTrue : kFalse;
        app->DoAction(row.code);
        EXPECT_EQ(platform.clipboard.text, row.clipboard) << row.name;
        EXPECT_EQ(Main().HoldTicks(), 10) << row.name;
    }
}

TEST_F(DispatcherTest, ReverseAndRandomGoIntoTheFocusedSlot) {
    app->ChangeFocus(1);
    app->DoAction(Action::Reverse);
    EXPECT_EQ(app->Slots().Color(1), 0);  // white reversed
    // The result is random, so only its upper bound can be checked.
    app->DoAction(Action::RandomDarker);  // darker: no channel above 127
    RgbTriple rgb;
    SplitRgb(app->Slots().Color(1), rgb);
    EXPECT_LE(rgb.R, 127);
    EXPECT_LE(rgb.G, 127);
    EXPECT_LE(rgb.B, 127);
    EXPECT_EQ(app->Slots().Color(0), 0);
}

struct PlaceRow {
    const char* name;
    ToolKind tool;
    Point main;
    Point expected;
};

// To the left, x is the main window's left edge less the tool's width: 300 - 120 = 180. At 120 -
// 120 = 0 the tool already goes to the right edge, 120 + 120 = 240. A top of 900 would end at
// 1032, so it moves up to 1000 - 132 = 868.
TEST_F(DispatcherTest, ToolWindowsOpenBesideTheMainWindow) {
    // Work area 1280 x 1000; the sample window is 120 x 132, the favourite 150 x 165.
    const PlaceRow rows[] = {
        {"room on the left", ToolKind::Sample, {300, 100}, {180, 100}},
        {"left edge exactly the width: right side", ToolKind::Sample, {120, 100}, {240, 100}},
        {"wider than the room: right side", ToolKind::Favorites, {120, 100}, {240, 100}},
        {"bottom past the work area", ToolKind::Sample, {300, 900}, {180, 868}},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        main->Move(row.main.x, row.main.y);
        // Cleared first, so that the check below proves that opening the window sets it.
        app->GetSettings().toolAttached = kFalse;
        // The tool's action is found by counting on from Hsb, so these actions must follow the
        // order of the tool indexes.
        app->DoAction(ActionAfter(Action::Hsb, ToolIndex(row.tool)));
        EXPECT_TRUE(Tool(row.tool).visible);
        EXPECT_EQ(Tool(row.tool).frame.left, row.expected.x);
        EXPECT_EQ(Tool(row.tool).frame.top, row.expected.y);
        EXPECT_EQ(app->GetSettings().toolAttached, kTrue);
        app->DoAction(ActionAfter(Action::Hsb, ToolIndex(row.tool)));  // toggles it closed again
        EXPECT_FALSE(Tool(row.tool).visible);
    }
}

TEST_F(DispatcherTest, OnlyOneToolWindowIsOpen) {
    app->DoAction(Action::Hsb);
    app->DoAction(Action::Sample);
    EXPECT_FALSE(Tool(ToolKind::Hsb).visible);
    EXPECT_TRUE(Tool(ToolKind::Sample).visible);
    EXPECT_EQ(app->VisibleToolWindow(), app->ToolWindow(ToolIndex(ToolKind::Sample)));
}

// Unlike a tool window's own action, which closes an open window, a repeated AddFavorite must not
// toggle it.
TEST_F(DispatcherTest, AddFavoriteOpensTheFavoriteWindowFirst) {
    app->DoAction(Action::AddFavorite);
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);
    app->DoAction(Action::AddFavorite);  // already open: stays open
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);
}

TEST_F(DispatcherTest, OptionOpensTheDialogModallyOverTheMainWindowAndUnloadsItAfter) {
    app->GetSettings().onTop = kTrue;
    // Counts the script's runs: the checks inside it would pass unnoticed if the dialog never
    // opened. Being 1 right after DoAction, it also shows that the action returns only once the
    // dialog has run.
    int runs = 0;
    platform.dialogScript = [&](fake::FakeDialog& d) {
        ++runs;
        EXPECT_EQ(d.layout.caption, "Quelda - Option");
        EXPECT_EQ(d.owner, main);
        EXPECT_TRUE(d.open);
        EXPECT_TRUE(d.topmost) << "boolFront is on";
        EXPECT_TRUE(d.Click(d.FindByText("Cancel")));
        EXPECT_FALSE(d.open);
    };
    app->DoAction(Action::Options);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(platform.dialogsCreated, 1);
    EXPECT_TRUE(platform.Dialogs().empty()) << "loaded afresh at every opening";
}

TEST_F(DispatcherTest, MinimumHidesEverything) {
    app->DoAction(Action::Hsb);
    app->DoAction(Action::Minimum);
    EXPECT_FALSE(main->visible);
    EXPECT_FALSE(Tool(ToolKind::Hsb).visible);
}

}  // namespace
}  // namespace quelda::testing
