/*
 * Runs the application against a fake platform and checks the main window from outside: pointer,
 * key, tray and timer events go in, and button states, message text, back-surface pixels,
 * clipboard, menus and window frames are compared with expected values. The fixture writes the
 * settings and starts the application before each test body, so a test begins with black in slot
 * 0, white in slot 1 and the focus on slot 0. Table-driven tests often keep one application across
 * their rows, which makes row order and the clean-up at the end of a loop matter. Others drop it
 * and start again so that a changed file or setting is read. Timer behaviour is advanced by hand,
 * one tick at a time.
 */
#include "colour/contrast.h"
#include "commands/copytext.h"
#include "main_fixture.h"
#include "resources/builtin.h"
#include "windows/hsb/hsb_window.h"

namespace quelda::testing {
namespace {

// Derived fixtures fill settings_ and then call this SetUp, because the settings are written and
// the application started in here; filling them afterwards would have no effect on the running
// application.
class MainWindowTest : public MainFixture {
  protected:
    void SetUp() override {
        MainFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure is
        // checked here before start-up goes on.
        if (HasFatalFailure()) return;
        Prepare(settings_);
        ASSERT_TRUE(Start());
    }
    /// Settings written before start-up (the defaults otherwise).
    std::vector<std::pair<std::string, std::string>> settings_;
};

// ---------------------------------------------------------------------------
// Hit tests and button states

struct HitRow {
    const char* name;
    Point p;
    // Index of the button expected under the point, or -1 where none is hit.
    int button;
};

// Two rules meet here. The close and minimum buttons count just one half of their square, split
// along the diagonal. The swatches overlap, so the inner one must win: (60, 40) lies within the
// outer swatch too, yet gives 3 and not 2.
TEST_F(MainWindowTest, HitTestOrderAndTriangles) {
    const HitRow rows[] = {
        {"close, upper-right half", {117, 21}, 0},
        {"close square, lower-left half", {99, 21}, -1},
        {"close, far corner edge included", {118, 22}, 0},
        {"minimum, lower-left half", {3, 147}, 1},
        {"minimum square, upper-right half", {21, 129}, -1},
        {"inner swatch inside the outer", {60, 40}, 3},
        {"outer swatch", {40, 24}, 2},
        {"outer copy button", {30, 95}, 4},
        {"inner copy button", {30, 115}, 5},
        {"HSB button", {5, 20}, 7},
        {"others button", {5, 99}, 10},
        {"message line is never hit", {80, 140}, -1},
        {"tray message coordinate", {514, 0}, -1},
    };
    for (const HitRow& row : rows)
        EXPECT_EQ(Main().HitTest(row.p.x, row.p.y), row.button) << row.name;
}

TEST_F(MainWindowTest, PressInTheCloseSquaresLowerHalfStartsAWindowDrag) {
    // The point is inside the close button's square but outside its triangle, so the press falls
    // through to the window itself and begins a drag.
    Main().MouseDown(kLeftButton, 0, 99, 21);
    EXPECT_EQ(platform.loopWindow, main);
    EXPECT_EQ(app->Drag().dragRect, main->frame);
    // No tool window is open, so the drag has no partner and the attached rectangle stays empty.
    EXPECT_EQ(app->Drag().attachedRect, Rect{});
    EXPECT_FALSE(app->Ended());
}

TEST_F(MainWindowTest, DragOfTheMainHasTheVisibleToolWindowAsPartner) {
    app->DoAction(Action::Others);
    // (60, 5) lies on no button. Many tests below use it as the neutral spot for dragging, for
    // leaving a button and for the main menu.
    Main().MouseDown(kLeftButton, 0, 60, 5);
    EXPECT_EQ(app->Drag().attachedRect, Tool(ToolKind::Others).frame);
}

struct PressRow {
    const char* name;
    std::vector<Point> moves;  // pointer moves between press and release
    Point release;
    // Runs parallel to moves: states[i] is checked after moves[i], so both lists need the same
    // length.
    std::vector<int> states;  // close button state after each move
    bool ends;
};

// Button states as seen here: 0 at rest, 1 under the pointer, 2 pressed with the pointer on it, 3
// pressed with the pointer moved off. A release in state 3 returns the button to 0 and runs
// nothing; coming back to state 2 before the release ends the application.
TEST_F(MainWindowTest, CloseButtonRunsOnlyWhenReleasedOverIt) {
    const PressRow rows[] = {
        {"released off it", {{60, 5}}, {60, 5}, {3}, false},
        {"moved off and back", {{60, 5}, {117, 10}}, {117, 10}, {3, 2}, true},
    };
    for (const PressRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A row that does not end the application leaves it running for the next one; a restart is
        // needed just after a row that closed it.
        if (!app || app->Ended()) {
            Prepare({});
            ASSERT_TRUE(Start());
        }
        Main().MouseDown(kLeftButton, 0, 117, 10);
        EXPECT_EQ(Main().Button(0).state, 2);
        // Pressed picture: the mask is white over the triangle, so the picture shows.
        EXPECT_EQ(main->back.pixel(117, 3), BuiltinSkin().pixel(120 + 40 + 19, 1));
        for (std::size_t i = 0; i < row.moves.size(); ++i) {
            Main().MouseMove(kLeftButton, 0, row.moves[i].x, row.moves[i].y);
            EXPECT_EQ(Main().Button(0).state, row.states[i]);
        }
        Main().MouseUp(kLeftButton, 0, row.release.x, row.release.y);
        EXPECT_EQ(app->Ended(), row.ends);
        if (!row.ends) {
            EXPECT_EQ(Main().Button(0).state, 0);
            // The resting picture lies 40 pixels left of the pressed one in the skin: column 120 +
            // 19 = 139 here, against 120 + 40 + 19 = 179 while pressed.
            EXPECT_EQ(main->back.pixel(117, 3), BuiltinSkin().pixel(120 + 19, 1));
        }
    }
}

TEST_F(MainWindowTest, HoverStatesAndTexts) {
    Main().MouseMove(0, 0, 5, 20);
    EXPECT_EQ(Main().Button(7).state, 1);
    EXPECT_EQ(Main().MessageText(), "HSB");
    EXPECT_EQ(main->back.pixel(5, 20), BuiltinSkin().pixel(120 + 20 + 5, 40 + 4));
    Main().MouseMove(0, 0, 60, 5);
    EXPECT_EQ(Main().Button(7).state, 0);
    // Slot 1 is white and slot 0 black at start, hence the arguments. Away from the buttons the
    // line shows the short contrast text, over a swatch the full one.
    EXPECT_EQ(Main().MessageText(), ShortContrastText(kWhite, 0));  // the idle text
    Main().MouseMove(0, 0, 60, 40);
    EXPECT_EQ(Main().Button(3).state, 1);
    EXPECT_EQ(Main().MessageText(), FullContrastText(kWhite, 0));
}

TEST_F(MainWindowTest, ToolButtonLeftWhileItsWindowIsOpenKeepsTheOpenPicture) {
    Click(5, 20);  // opens the HSB window
    ASSERT_TRUE(Tool(ToolKind::Hsb).visible);
    Main().MouseMove(0, 0, 5, 20);
    Main().MouseMove(0, 0, 60, 5);
    // State and picture part ways here: the state drops to 0 as usual, but the pixel is still the
    // one the hover test finds for state 1, because the button also shows that its window is open.
    EXPECT_EQ(Main().Button(7).state, 0);
    EXPECT_EQ(main->back.pixel(5, 20), BuiltinSkin().pixel(120 + 20 + 5, 40 + 4));
}

// ---------------------------------------------------------------------------
// Focus, code boxes, copy buttons, menus

TEST_F(MainWindowTest, SwatchClicksFocusTheirSlotAndFramesFollow) {
    Click(60, 40);
    EXPECT_EQ(app->Slots().Focus(), 1);
    // The focused slot's copy button and code box are framed in the first colour, those of the
    // other slot in the second.
    const ColorValue sel = PackRgb(255, 127, 0), plain = PackRgb(150, 180, 255);
    // Frames lie one pixel outside what they surround: the code box starts at (41, 110), so its
    // frame starts at (40, 109).
    EXPECT_EQ(main->back.pixel(27, 109), sel);   // frame around copy button 5
    EXPECT_EQ(main->back.pixel(40, 109), sel);   // frame around CodeText(1)
    EXPECT_EQ(main->back.pixel(27, 90), plain);  // slot 0
    EXPECT_EQ(main->back.pixel(40, 90), plain);
    // The bottom edges y + h, and the box's right edge 41 + 70.
    EXPECT_EQ(main->back.pixel(27, 122), sel);
    // The bottom right corner follows from the box's size: 41 + 70 = 111 and 110 + 12 = 122. For
    // slot 0 the box starts at y 91, which gives 91 + 12 = 103 below.
    EXPECT_EQ(main->back.pixel(111, 122), sel);
    EXPECT_EQ(main->back.pixel(111, 103), plain);
    // Moving the slot focus takes the keyboard focus along to that slot's code box.
    EXPECT_TRUE(Main().CodeBox(1).HasFocus());
    Click(40, 24);
    EXPECT_EQ(app->Slots().Focus(), 0);
}

TEST_F(MainWindowTest, CodeBoxClickFocusesAndSelectsAll) {
    auto& box = static_cast<fake::FakeTextBox&>(Main().CodeBox(1));
    box.Click();
    EXPECT_EQ(app->Slots().Focus(), 1);
    EXPECT_EQ(box.selStart, 0);
    // The whole of "#FFFFFF", seven characters.
    EXPECT_EQ(box.selLength, 7);
    EXPECT_TRUE(box.readOnly);
    EXPECT_EQ(box.geometry, Rect::fromSize(41, 110, 70, 12));
    // A selection the box already has is left as it is.
    box.LoseFocus();
    box.SetSelection(1, 3);
    box.Click();
    EXPECT_EQ(box.selStart, 1);
    EXPECT_EQ(box.selLength, 3);
}

TEST_F(MainWindowTest, CodeBoxKeysGoToTheShortcutTable) {
    auto& box = static_cast<fake::FakeTextBox&>(Main().CodeBox(0));
    box.PressKey(67, kCtrlMask);  // Ctrl + C: Copy
    EXPECT_EQ(platform.clipboard.text, "#000000");
    EXPECT_EQ(Main().MessageText(), "Copy:\"#000000\"");
    app->ShortcutKeys().enabled = kFalse;
    // Cleared so that the text of the first copy cannot be mistaken for a result of the second key
    // press.
    platform.clipboard.text.clear();
    box.PressKey(67, kCtrlMask);
    EXPECT_EQ(platform.clipboard.text, "");
}

TEST_F(MainWindowTest, F1OpensTheHelpAtTheFocusedWindowsTopic) {
    Main().KeyDown(vk::F1, 0);
    app->DoAction(Action::Hsb);
    Tool(ToolKind::Hsb).handler->KeyDown(vk::F1, 0);
    // The main window's own keys stay with the main topic while a tool window is open.
    Main().KeyDown(vk::F1, 0);
    static_cast<fake::FakeTextBox&>(Main().CodeBox(1)).PressKey(vk::F1, 0);
    // With Shift held this is another key combination, so it adds no entry: six presses in this
    // test, five help calls expected.
    Main().KeyDown(vk::F1, kShiftMask);
    app->DoAction(Action::Others);
    Tool(ToolKind::Others).handler->KeyDown(vk::F1, 0);
    const std::string help = appDir + "quelda.html";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {help, "main"}, {help, "hsb"}, {help, "main"}, {help, "main"}, {help, "others"}};
    EXPECT_EQ(platform.helpShown, expected);
}

TEST_F(MainWindowTest, ShortcutsRunOnWhileTheMainWindowIsHidden) {
    // M bound twice: Minimum hides everything, then Move Focus still runs.
    ShortcutTable& keys = app->ShortcutKeys();
    // An entry holds the key code, the modifier mask and the action number. Both entries match the
    // same press and are run in table order.
    keys.keys.push_back({77, 0, 11});
    keys.keys.push_back({77, 0, 14});
    // The table keeps the index of its last entry apart from the vector, so it has to be brought
    // up to date after the two additions.
    keys.lastIndex = static_cast<std::int16_t>(keys.keys.size() - 1);
    app->DoAction(Action::Hsb);
    // The key arrives at the tool window, which the first action hides together with the main
    // window; the second action must still run after that.
    Tool(ToolKind::Hsb).handler->KeyDown(77, 0);
    EXPECT_FALSE(main->visible);
    EXPECT_FALSE(Tool(ToolKind::Hsb).visible);
    EXPECT_EQ(app->Slots().Focus(), 1);
    // The back surface is repainted although the window is hidden, so the frame already sits on
    // slot 1 when the window comes back.
    EXPECT_EQ(main->back.pixel(27, 109), Main().SelectionFrameColor());
    EXPECT_FALSE(Main().CodeBox(1).HasFocus());  // a hidden window takes no keyboard
    EXPECT_EQ(Main().MessageText(), "Focus Moved");
}

struct CopyButtonRow {
    const char* name;
    // Written to the data file as text, under the WayHeader key; it selects what a click on a copy
    // button does.
    const char* wayHeader;
    Point click;
    int focus;
    std::string clipboard;  // "" when nothing is copied
    std::string menuItem;   // a caption of the menu shown, "" for none
};

// Each row clicks a copy button under another WayHeader value. The click moves the focus to the
// button's slot whether it copies, opens a menu or, as with "9", does neither.
TEST_F(MainWindowTest, CopyButtonsFollowWayHeader) {
    const CopyButtonRow rows[] = {
        {"plain copy of the inner slot", "0", {30, 115}, 1, "#FFFFFF", ""},
        {"complement copy 2 of the outer slot",
         "2",
         {30, 95},
         0,
         std::string("<TABLE BGCOLOR=\"#000000\">") + ClipboardLineBreak() + "</TABLE>",
         ""},
        {"menu of the inner slot", "4", {30, 115}, 1, "", "Normal Copy"},
        {"unknown way does nothing", "9", {30, 95}, 0, "", ""},
    };
    for (const CopyButtonRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The running application goes first, then the key is written, then the new one reads it
        // during start-up.
        app.reset();
        IniPutString(dataIni, kGeneral, "WayHeader", row.wayHeader);
        ASSERT_TRUE(Start());
        // The fake platform outlives the restart, so what earlier rows copied or opened has to be
        // cleared.
        platform.clipboard = {};
        platform.menusShown.clear();
        Click(row.click.x, row.click.y);
        EXPECT_EQ(app->Slots().Focus(), row.focus);
        EXPECT_EQ(platform.clipboard.text, row.clipboard);
        if (row.menuItem.empty()) {
            EXPECT_TRUE(platform.menusShown.empty());
        } else {
            // A fatal check, since the next line indexes the list.
            ASSERT_EQ(platform.menusShown.size(), 1u);
            EXPECT_NE(fake::FindMenuItem(platform.menusShown[0], row.menuItem), nullptr);
        }
    }
}

TEST_F(MainWindowTest, RightReleaseOpensTheSlotMenuWithoutMovingTheFocus) {
    // The release alone opens the menu; no right press is sent before it. (40, 24) is on the outer
    // swatch and gives that slot's menu, while the neutral spot gives the main one.
    Main().MouseUp(kRightButton, 0, 40, 24);
    Main().MouseUp(kRightButton, 0, 60, 5);
    ASSERT_EQ(platform.menusShown.size(), 2u);
    EXPECT_EQ(fake::FindMenuItem(platform.menusShown[0], "Copy Both"),
              nullptr);  // Copy Outer alone
    EXPECT_NE(fake::FindMenuItem(platform.menusShown[0], "Complement Copy1"), nullptr);
    EXPECT_NE(fake::FindMenuItem(platform.menusShown[1], "Copy Both"), nullptr);  // the main menu
    EXPECT_EQ(app->Slots().Focus(), 0);
}

// The tray icon and a second start bring back the main window and the tool window
// Minimum hid with it, where it was; a Minimum with no tool window open brings back
// the main window alone.
TEST_F(MainWindowTest, TrayReleasesAndASecondStartBringBackWhatMinimumHid) {
    app->DoAction(Action::Favorite);
    const Rect favoriteAt = Tool(ToolKind::Favorites).frame;
    app->DoAction(Action::Minimum);
    ASSERT_FALSE(main->visible);
    ASSERT_FALSE(Tool(ToolKind::Favorites).visible);
    fake::FakeTray& tray = *platform.Trays()[0];
    tray.Send(kTrayLeftUp);
    EXPECT_TRUE(main->visible);
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);
    EXPECT_EQ(Tool(ToolKind::Favorites).frame, favoriteAt);
    // The count runs on through the test: one activation for this restore, two after the next.
    EXPECT_EQ(main->activateCount, 1);
    EXPECT_TRUE(platform.menusShown.empty());

    app->DoAction(Action::Minimum);
    // The right button restores the windows just as the left one does and then opens a menu as
    // well.
    tray.Send(kTrayRightUp);
    EXPECT_TRUE(main->visible);
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);
    EXPECT_EQ(main->activateCount, 2);
    ASSERT_EQ(platform.menusShown.size(), 1u);
    EXPECT_NE(fake::FindMenuItem(platform.menusShown[0], "Version..."), nullptr);

    app->DoAction(Action::Minimum);
    app->ShowRunningWindow();
    EXPECT_TRUE(main->visible);
    EXPECT_TRUE(Tool(ToolKind::Favorites).visible);

    // The action toggles, and the window is visible at this point, so this closes it before
    // Minimum can note it as hidden.
    app->DoAction(Action::Favorite);  // closed: nothing to bring back
    app->DoAction(Action::Minimum);
    tray.Send(kTrayLeftUp);
    EXPECT_TRUE(main->visible);
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(Tool(n).visible) << n;
}

struct TrayRestoreRow {
    const char* name;
    Point hiddenAt;  // where the hidden window was left
    Point shownAt;   // where it comes back on the 800 x 600 work area
};

// Each axis is fitted on its own. In the second row x = 300 stays because the window fits there,
// while y = 590 is pulled up to 600 - h; negative coordinates become 0.
TEST_F(MainWindowTest, TrayRestoreBringsAWindowLeftOffTheScreenBackInside) {
    const int w = main->frame.width(), h = main->frame.height();
    const TrayRestoreRow rows[] = {
        {"beyond the right and bottom edges", {1100, 900}, {800 - w, 600 - h}},
        {"partly past the bottom edge", {300, 590}, {300, 600 - h}},
        {"negative coordinates", {-300, -50}, {0, 0}},
        {"inside stays where it was", {100, 200}, {100, 200}},
    };
    fake::FakeTray& tray = *platform.Trays()[0];
    for (const TrayRestoreRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row ends with the window visible again, which is what lets the next Minimum hide
        // it.
        app->DoAction(Action::Minimum);
        ASSERT_FALSE(main->visible);
        platform.workArea = {0, 0, 800, 600};  // the screen became smaller meanwhile
        main->Move(row.hiddenAt.x, row.hiddenAt.y);
        tray.Send(kTrayLeftUp);
        EXPECT_TRUE(main->visible);
        EXPECT_EQ(main->frame, Rect::fromSize(row.shownAt.x, row.shownAt.y, w, h));
    }
}

// The screen became smaller while everything was hidden: the main window comes back
// inside it, an attached tool window with it, a detached one where it was.
TEST_F(MainWindowTest, TrayRestoreMovesOnlyAnAttachedToolWindowAlong) {
    const int w = main->frame.width(), h = main->frame.height();
    fake::FakeTray& tray = *platform.Trays()[0];
    for (const bool attached : {true, false}) {
        SCOPED_TRACE(attached ? "attached" : "detached");
        app->DoAction(Action::Hsb);
        app->GetSettings().toolAttached = attached ? kTrue : kFalse;
        app->DoAction(Action::Minimum);
        platform.workArea = {0, 0, 800, 600};
        main->Move(1100, 900);
        // Placed against the main window's right edge, so that the expected positions follow from
        // w alone.
        Tool(ToolKind::Hsb).Move(1100 + w, 900);
        tray.Send(kTrayLeftUp);
        EXPECT_EQ(main->frame.left, 800 - w);
        EXPECT_EQ(Tool(ToolKind::Hsb).frame.left, attached ? 800 : 1100 + w);
        EXPECT_EQ(Tool(ToolKind::Hsb).frame.top, attached ? 600 - h : 900);
        EXPECT_TRUE(Tool(ToolKind::Hsb).visible);
        // Toggles the window closed again, so that the action at the top of the next round opens
        // it.
        app->DoAction(Action::Hsb);
    }
}

// A close request means different things by window: a tool window is hidden and the application
// runs on, while the main window ends it.
TEST_F(MainWindowTest, CloseRequestsEndOrToggle) {
    app->DoAction(Action::Sample);
    Tool(ToolKind::Sample).handler->CloseRequest();
    EXPECT_FALSE(Tool(ToolKind::Sample).visible);
    main->handler->CloseRequest();
    EXPECT_TRUE(app->Ended());
}

// ---------------------------------------------------------------------------
// Slots

TEST_F(MainWindowTest, UndoTogglesAndStartsFromBlack) {
    app->ChangeFocus(1);
    app->DoAction(Action::Undo);  // the stored white was never changed: undo gives black
    EXPECT_EQ(app->Slots().Color(1), 0);
    // Undo exchanges the current and the stored colour, so a second call returns to white and a
    // third to black.
    app->DoAction(Action::Undo);
    EXPECT_EQ(app->Slots().Color(1), kWhite);
    app->DoAction(Action::Undo);
    EXPECT_EQ(app->Slots().Color(1), 0);
}

TEST_F(MainWindowTest, SameColourAgainOnlyRefreshesAStaleText) {
    app->SetSlotColor(0, kRed, true);
    // Changing the setting does not rewrite the text by itself. Setting the same colour again
    // does, without storing red as the colour to go back to.
    app->GetSettings().mainCodeForm = 0;
    app->SetSlotColor(0, kRed, true);
    EXPECT_EQ(Main().CodeText(0), "(255,0,0)");
    EXPECT_EQ(Main().UndoColor(0), 0);    // still the black from before red
    app->GetSettings().mainCodeForm = 8;  // beyond the CSS forms 3..7: no form
    app->SetSlotColor(0, kBlue, true);
    EXPECT_EQ(Main().CodeText(0), "");
}

struct WebSafeRow {
    const char* name;
    ColorValue in;
    ColorValue out;
};

// Distance is the sum of the absolute channel differences. (18, 52, 86) to (0, 51, 102) is 18 + 1
// + 16 = 35. In the first tie the cube colour is 24 + 7 + 10 away and deeppink 24 + 13 + 4, both
// 41; in the second the two names are 4 + 14 + 7 and 3 + 6 + 16 away, both 25. Ties therefore
// depend on the order in which candidates are tried.
TEST_F(MainWindowTest, WebSafeAdjustmentPicksTheNearestCandidate) {
    app->GetSettings().webSafe = kTrue;
    const WebSafeRow rows[] = {
        {"off the cube", PackRgb(18, 52, 86), PackRgb(0, 51, 102)},
        {"a cube colour stays", PackRgb(51, 102, 153), PackRgb(51, 102, 153)},
        {"a named colour stays", PackRgb(255, 165, 0), PackRgb(255, 165, 0)},  // orange
        // 41 from the cube's (255, 0, 153) and from deeppink (255, 20, 147): the cube wins.
        {"tie: cube before names", PackRgb(231, 7, 143), PackRgb(255, 0, 153)},
        // 25 from lightslategray (index 73) and slategray (125): the lower index wins.
        {"tie: lower name index", PackRgb(115, 122, 160), PackRgb(119, 136, 153)},
    };
    for (const WebSafeRow& row : rows) {
        app->SetSlotColor(0, row.in, true);
        EXPECT_EQ(app->Slots().Color(0), row.out) << row.name;
    }
    // Undo passes the restored colour through the adjustment too.
    app->GetSettings().webSafe = kFalse;
    // The adjustment is off here so that the raw colour is stored; setting red then makes it the
    // undo colour. Switched on again, the adjustment turns it into (0, 51, 102) on its way back.
    app->SetSlotColor(0, PackRgb(18, 52, 86), true);
    app->SetSlotColor(0, kRed, true);
    app->GetSettings().webSafe = kTrue;
    app->UndoColor(0);
    EXPECT_EQ(app->Slots().Color(0), PackRgb(0, 51, 102));
}

TEST_F(MainWindowTest, ChangedSlotIsRepaintedAndTheHsbWindowFollows) {
    app->SetSlotColor(1, kBlue, true);
    const ButtonRect& inner = Main().Button(3);
    EXPECT_EQ(main->back.pixel(inner.x + 12, inner.y + 12), kBlue);
    // The outer swatch is outlined in the inner slot's colour, so changing slot 1 also recolours
    // this top edge.
    EXPECT_EQ(main->back.pixel(inner.x + 12, Main().Button(2).y), kBlue);  // outer outline
    EXPECT_EQ(main->back.pixel(30, 115), kBlue);                           // copy button 5
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().H, 240.0);
    // With false as the last argument the slot is still painted, but the HSB window keeps blue's
    // hue of 240 instead of taking red's 0.
    app->SetSlotColor(0, kRed, false);
    EXPECT_EQ(main->back.pixel(42, 60), kRed);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().H, 240.0);
}

struct SlotDrawRow {
    const char* name;
    int slot;
    ColorValue color;
};

TEST_F(MainWindowTest, SlotDrawingUsesTheCornerEllipsesAndOutlineColours) {
    const SlotDrawRow rows[] = {
        {"outer: filled, 6 x 6 corners", 0, kRed},
        {"inner: outer outline only, 6 x 5 corners", 1, kBlue},
    };
    for (const SlotDrawRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected picture starts as a copy of the surface before the change, and just the
        // shapes that should change are drawn onto it. The final comparison covers the whole
        // surface, so a stray pixel elsewhere fails too.
        Surface expected = main->back;
        app->SetSlotColor(row.slot, row.color, true);
        // Read after the change, so one of the two is the row's new colour. The second row runs on
        // the red that the first one left in the outer slot.
        const ColorValue outer = app->Slots().Color(0), inner = app->Slots().Color(1);
        // A new outer colour fills the whole outer swatch and so covers the inner one, which must
        // be drawn again after it. A new inner colour changes no more than the outer outline; the
        // hollow brush leaves the fill as it is.
        if (row.slot == 0)
            expected.roundRect(39, 23, 102, 73, 6, 6, Pen{inner}, Brush::Solid(outer));
        else
            expected.roundRect(39, 23, 102, 73, 6, 5, Pen{inner}, Brush::Hollow());
        expected.roundRect(58, 36, 83, 61, 2, 2, Pen{inner}, Brush::Solid(inner));
        const ColorValue fill = row.slot == 0 ? outer : inner;
        // Top edge of the slot's copy button, 12 pixels high like the code box beside it.
        const int top = row.slot == 0 ? 91 : 110;
        expected.rectangle(28, top, 40, top + 12, Pen{fill}, Brush::Solid(fill));
        EXPECT_TRUE(main->back == expected);
    }
}

// ---------------------------------------------------------------------------
// Message line (fake font: 6 pixels a character, so 11 fit into 66)

TEST_F(MainWindowTest, HeldReportsBeatHoverTexts) {
    // The second argument is the number of ticks the text is held; -1 marks a hover text, which is
    // dropped while a report is held. Nine ticks leave one to go, so each attempt in the loop
    // fails.
    Main().SetToolTip("report", 10);
    for (int t = 0; t < 9; ++t) {
        platform.TickAll();
        Main().SetToolTip("HSB", -1);
        ASSERT_EQ(Main().MessageText(), "report") << "tick " << t + 1;
    }
    Main().SetToolTip("Exchange!", 3);  // a report replaces a held one at once
    EXPECT_EQ(Main().MessageText(), "Exchange!");
    platform.TickAll(2);
    Main().SetToolTip("HSB", -1);
    EXPECT_EQ(Main().MessageText(), "Exchange!");
    // The third tick uses up the hold of 3, and the next hover text gets through.
    platform.TickAll();
    Main().SetToolTip("HSB", -1);
    EXPECT_EQ(Main().MessageText(), "HSB");
}

struct CaptionIniRow {
    const char* name;
    // Puts something at the caption.ini path before start-up. The lambdas in the table capture
    // nothing, which lets them convert to this plain function pointer.
    void (*arrange)(const std::string& path);
    const char* firstText;  // the message line right after start-up
};

TEST_F(MainWindowTest, CaptionIniThatIsNotUsedIsReportedOnceOverBuiltInTexts) {
    // The rows keep pointers into this string, so it must stay alive and unchanged as long as they
    // are used.
    const std::string report =
        "caption.ini was not used: it cannot be read or holds no known section";
    const CaptionIniRow rows[] = {
        {"a folder named caption.ini", [](const std::string& p) { fs::create_directory(p); },
         report.c_str()},
        {"only an unknown section",
         [](const std::string& p) { std::ofstream(p) << "[OTHER]\nToolTextMain7=x\n"; },
         report.c_str()},
        {"a usable caption.ini is not reported",
         [](const std::string& p) { std::ofstream(p) << "[TOOLTIP]\nToolTextMain11=Q\n"; }, "Q"},
    };
    for (const CaptionIniRow& row : rows) {
        SCOPED_TRACE(row.name);
        app.reset();
        // Removes what the previous row left, be it a folder or a file, because the next row
        // creates its own entry under the same name.
        fs::remove_all(appDir + "caption.ini");
        row.arrange(appDir + "caption.ini");
        // With the contrast readout off the idle text comes from the captions, so the line shows
        // at once which ones are in use: "Q" from the usable file, "Quelda" from the built-in
        // texts.
        Prepare({{kContrastReadoutKey, "0"}});  // the idle text is ToolTextMain11
        ASSERT_TRUE(Start());
        EXPECT_EQ(Main().MessageText(), row.firstText);
        // Compares contents, not pointers, since one side is a std::string. The rest of the loop
        // concerns the reported rows.
        if (row.firstText != report) continue;
        // Held for 10 ticks over hover texts, which are the built-in ones.
        for (int t = 0; t < 9; ++t) {
            platform.TickAll();
            Main().MouseMove(0, 0, 5, 20);
            ASSERT_EQ(Main().MessageText(), report) << "tick " << t + 1;
        }
        // The tenth tick ends the hold, and the hover text then shows the built-in caption.
        platform.TickAll();
        Main().MouseMove(0, 0, 5, 20);
        EXPECT_EQ(Main().MessageText(), "HSB");
        Main().MouseUp(kRightButton, 0, 60, 5);
        ASSERT_FALSE(platform.menusShown.empty());
        EXPECT_NE(fake::FindMenuItem(platform.menusShown.back(), "Copy Both"), nullptr);
        // Once: opening a tool window reads caption.ini again but reports nothing.
        app->DoAction(Action::Sample);
        platform.TickAll(30);
        Main().MouseMove(0, 0, 60, 5);
        EXPECT_EQ(Main().MessageText(), "Quelda");
    }
}

TEST_F(MainWindowTest, LongTextRestsScrollsEmptiesAndStartsOver) {
    const std::string text = "ABCDEFGHIJKLM";  // 13 characters, 78 pixels; ToolWait 3
    // The 11 characters visible when the text starts at the given character, counted from 1. From
    // 4 on fewer remain, at 13 just "M", and anything beyond 13 stands for an empty line.
    auto from = [&](int first) { return first > 13 ? std::string() : text.substr(first - 1, 11); };
    Main().SetToolTip(text, -1);
    EXPECT_EQ(Main().MessageShown(), from(1));
    // Expected first character after each tick: 1 for ticks 1 and 2, then 2 to 13 for ticks 3 to
    // 14, empty for ticks 15 and 16, 1 again for ticks 17 to 20, and 2 at tick 21. The rest after
    // a full pass is thus longer than the one at the beginning.
    std::vector<int> firsts = {1, 1};
    for (int i = 2; i <= 13; ++i) firsts.push_back(i);
    firsts.insert(firsts.end(), {99, 99, 1, 1, 1, 1, 2});
    for (std::size_t t = 0; t < firsts.size(); ++t) {
        platform.TickAll();
        EXPECT_EQ(Main().MessageShown(), from(firsts[t])) << "tick " << t + 1;
    }
    // The same text again does not restart it.
    Main().SetToolTip(text, -1);
    EXPECT_EQ(Main().MessageShown(), from(2));
}

TEST_F(MainWindowTest, FittingTextStandsStill) {
    // Eleven characters of 6 pixels make exactly 66, the full width, which still counts as
    // fitting.
    Main().SetToolTip("ABCDEFGHIJK", -1);
    platform.TickAll(20);
    EXPECT_EQ(Main().MessageShown(), "ABCDEFGHIJK");
}

class NoScrollTest : public MainWindowTest {
  protected:
    void SetUp() override {
        settings_ = {{"ToolScrl", "0"}};
        MainWindowTest::SetUp();
    }
};

// Holds are counted down by the same timer that scrolls. At interval 0 no tick arrives, so the
// text stays cut at 11 characters and the report is never released to hover texts; another report
// can still replace it.
TEST_F(NoScrollTest, TimerNeverRunsSoNothingScrollsAndHoldsStay) {
    EXPECT_EQ(Main().ToolTipTimer().Interval(), 0);
    Main().SetToolTip("ABCDEFGHIJKLMNOP", 10);
    platform.TickAll(50);
    EXPECT_EQ(Main().MessageShown(), "ABCDEFGHIJK");
    Main().SetToolTip("HSB", -1);
    EXPECT_EQ(Main().MessageText(), "ABCDEFGHIJKLMNOP");
    Main().SetToolTip("Focus Moved", 3);
    EXPECT_EQ(Main().MessageText(), "Focus Moved");
}

class NoWaitTest : public MainWindowTest {
  protected:
    void SetUp() override {
        settings_ = {{"ToolWait", "0"}};
        MainWindowTest::SetUp();
    }
};

// With no rest configured the first scroll step is taken while the text is being set, before any
// tick, so the line opens at the second character.
TEST_F(NoWaitTest, WithoutRestTheFirstCharacterIsSkippedAtOnce) {
    Main().SetToolTip("ABCDEFGHIJKLM", -1);
    EXPECT_EQ(Main().MessageShown(), "BCDEFGHIJKL");
}

}  // namespace
}  // namespace quelda::testing

namespace quelda::testing {
namespace {

struct ToolFrameRow {
    const char* name;
    ToolKind tool;
    // A point on the close button, in the tool window's own coordinates.
    Point close;
    bool favoriteMenu;  // the favourites menu (with Rename) rather than the tool windows' one
};

TEST_F(MainWindowTest, SampleAndFavoriteFramesCloseMoveAndOpenTheirMenus) {
    const ToolFrameRow rows[] = {
        {"sample", ToolKind::Sample, {100, 15}, false},
        {"favorite", ToolKind::Favorites, {130, 15}, true},
    };
    for (const ToolFrameRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The action is derived from the tool's index, counted from Hsb, so actions and tool kinds
        // have to be in the same order.
        app->DoAction(ActionAfter(Action::Hsb, ToolIndex(row.tool)));
        fake::FakeWindow& w = Tool(row.tool);
        WindowHandler& h = *w.handler;
        h.MouseDown(kLeftButton, 0, row.close.x, row.close.y);
        h.MouseMove(kLeftButton, 0, 5, 60);
        // The press began on the close button but ends elsewhere, so it must not close the window,
        // as with the main window's own button.
        h.MouseUp(kLeftButton, 0, 5, 60);
        EXPECT_TRUE(w.visible) << "released off the close button";

        h.MouseMove(0, 0, 5, 60);
        // Tool windows have their hover texts shown in the main window's message line.
        EXPECT_EQ(Main().MessageText(), row.tool == ToolKind::Sample ? "Sample" : "Favorite");
        h.MouseDown(kLeftButton, 0, 5, 60);
        EXPECT_EQ(platform.loopWindow, &w);
        // Seen from a tool window the partner of the drag is the main window, the reverse of
        // dragging the main one.
        EXPECT_EQ(app->Drag().attachedRect, main->frame);
        // Ends the drag begun by the press above, before the menu and close checks send further
        // events.
        platform.PointerRelease();

        platform.menusShown.clear();
        h.MouseUp(kRightButton, 0, 5, 60);
        ASSERT_EQ(platform.menusShown.size(), 1u);
        EXPECT_NE(fake::FindMenuItem(platform.menusShown[0], "Close"), nullptr);
        EXPECT_EQ(fake::FindMenuItem(platform.menusShown[0], "Rename") != nullptr,
                  row.favoriteMenu);

        // Press and release both on the button: this closes the window, and the next row starts
        // with it out of the way.
        h.MouseDown(kLeftButton, 0, row.close.x, row.close.y);
        h.MouseUp(kLeftButton, 0, row.close.x, row.close.y);
        EXPECT_FALSE(w.visible);
    }
}

}  // namespace
}  // namespace quelda::testing
