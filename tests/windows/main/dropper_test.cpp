// The dropper with the whole program on the fake platform: Escape in the middle of a
// drag leaves every slot state alone; quelda --dropper's pick goes into the focused
// slot and onto the clipboard as the slot's copy button would put it; the opt-in
// global pick key.

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_dialog.h"
#include "windows/hsb/hsb_window.h"
#include "windows/main/main_fixture.h"
#include "windows/options/options_dialog.h"

namespace quelda::testing {
namespace {

class DropperTest : public MainFixture {
  protected:
    DesktopPick Picked(ColorValue c) {
        DesktopPick a;
        a.outcome = DesktopPick::Outcome::Picked;
        a.color = c;
        return a;
    }
    DesktopPick Cancelled() {
        DesktopPick a;
        a.outcome = DesktopPick::Outcome::Cancelled;
        return a;
    }
};

// A drag ended with Escape: the focused slot, its undo colour and the HSB window are
// as before the press, also after the button's release.
TEST_F(DropperTest, EscapeMidDragKeepsTheSlotItsUndoAndTheHsbWindow) {
    Prepare({{"OuterColor", std::to_string(kRed)}, {"Focus", "0"}});
    ASSERT_TRUE(Start());
    platform.RunFirstPaint();
    app->SetSlotColor(0, kBlue, true);  // undo: red
    app->DoAction(Action::Hsb);
    const HsbValue hsb = app->GetHsbWindow()->CurrentHsb();
    app->DoAction(Action::Others);
    fake::FakeWindow& others = Tool(ToolKind::Others);
    platform.screen.fillRect(0, 0, 1280, 1024, PackRgb(0, 200, 0));
    const Rect f = others.frame;
    platform.PointerMove(f.left + 30, f.top + 40);
    others.handler->MouseDown(kLeftButton, 0, 30, 40);
    platform.PointerMove(600, 700, kLeftButton);
    others.handler->KeyDown(vk::Left, 0);
    others.handler->KeyDown(vk::Escape, 0);
    platform.PointerMove(610, 700, kLeftButton);
    platform.PointerRelease();
    EXPECT_EQ(app->Slots().Color(0), kBlue);
    EXPECT_EQ(app->Slots().Undo(0), kRed);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().H, hsb.H);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().S, hsb.S);
    EXPECT_EQ(app->GetHsbWindow()->CurrentHsb().B, hsb.B);
    EXPECT_EQ(Main().MessageText(), "The pick was cancelled");
}

// The pick of quelda --dropper asks for the chosen area; its colour goes to the focused
// slot (web-safe adjustment and undo as for every colour) and is copied as the copy
// button does: plainly, or with the extended copy chosen for the button.
TEST_F(DropperTest, APickGoesIntoTheFocusedSlotAndOntoTheClipboard) {
    struct Row {
        const char* name;
        const char* wayHeader;
        const char* focus;
        std::string clipboard;
    };
    const Row rows[] = {
        {"plain copy, inner slot", "0", "1", "#3366CC"},
        {"extended copy 1, outer slot", "1", "0", "<FONT COLOR=\"#3366CC\"></FONT>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Prepare({{"WayHeader", r.wayHeader}, {"Focus", r.focus}, {"intPickSize", "5"}});
        ASSERT_TRUE(Start());
        const int slot = r.focus[0] - '0';
        const ColorValue before = app->Slots().Color(slot);
        app->StartDropper();
        ASSERT_EQ(platform.screenPicks.size(), 1u);
        EXPECT_EQ(platform.screenPicks[0].side, 5);
        app->StartDropper();  // one pick at a time
        EXPECT_EQ(platform.screenPicks.size(), 1u);
        platform.AnswerScreenPick(Picked(PackRgb(0x33, 0x66, 0xCC)));
        EXPECT_EQ(app->Slots().Color(slot), PackRgb(0x33, 0x66, 0xCC));
        EXPECT_EQ(app->Slots().Undo(slot), before);
        EXPECT_EQ(platform.clipboard.text, r.clipboard);
        EXPECT_NE(Main().MessageText().find("#3366CC"), std::string::npos) << Main().MessageText();
    }
    // Cancelled: nothing changes, and the message line says so.
    platform.clipboard.text.clear();
    const ColorValue outer = app->Slots().Color(0);
    app->StartDropper();
    platform.AnswerScreenPick(Cancelled());
    EXPECT_EQ(app->Slots().Color(0), outer);
    EXPECT_EQ(platform.clipboard.text, "");
    EXPECT_EQ(Main().MessageText(), "The pick was cancelled");
    // The desktop's picker (no readable screen) gives one pixel: the message says so.
    platform.waylandSession = true;
    app->StartDropper();
    platform.AnswerScreenPick(Picked(PackRgb(1, 2, 3)));
    EXPECT_EQ(app->Slots().Color(0), PackRgb(1, 2, 3));
    EXPECT_EQ(Main().MessageText(),
              "The desktop's colour picker gives one pixel: the area is not averaged");
}

// The global key is off by default and never asked for then; switched on in data.ini it
// is grabbed at the start and starts a pick; one that another program holds is said in
// a message box naming it, and the options' OK asks for a new key at once.
TEST_F(DropperTest, TheGlobalPickKeyIsOptInAndATakenKeyIsSaid) {
    Prepare({});
    ASSERT_TRUE(Start());
    EXPECT_EQ(platform.globalKeyCalls, 0);
    app.reset();

    Prepare({{"boolPickKey", "-1"}, {"PickKeyCode", "112"}, {"PickShift", "2"}});  // Ctrl+F1
    ASSERT_TRUE(Start());
    ASSERT_TRUE(platform.globalKey.has_value());
    EXPECT_EQ(*platform.globalKey, (std::pair<int, int>{112, 2}));
    EXPECT_TRUE(platform.messageBoxes.empty());
    platform.PressGlobalKey();
    EXPECT_EQ(platform.screenPicks.size(), 1u);
    platform.AnswerScreenPick(Cancelled());
    app.reset();

    platform.takenKeys = {{80, 6}};
    Prepare({{"boolPickKey", "-1"}, {"PickKeyCode", "80"}, {"PickShift", "6"}});
    ASSERT_TRUE(Start());
    EXPECT_FALSE(platform.globalKey.has_value());
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_NE(platform.messageBoxes[0].text.find("held by another program"), std::string::npos);
    EXPECT_NE(platform.messageBoxes[0].text.find(KeyName(80, 6)), std::string::npos)
        << platform.messageBoxes[0].text;

    // A new key chosen on the Pick page is grabbed when OK closes the dialog; Cancel
    // asks nothing again.
    platform.dialogScript = [](fake::FakeDialog& d) {
        d.PressKey(ControlId(OptionControl::PickKeyBox), 16, kShiftMask);  // Shift alone: no key
        d.PressKey(ControlId(OptionControl::PickKeyBox), 123, kAltMask);   // Alt + F12
        d.Click(ControlId(OptionControl::Ok));
    };
    app->DoAction(Action::Options);
    ASSERT_TRUE(platform.globalKey.has_value());
    EXPECT_EQ(*platform.globalKey, (std::pair<int, int>{123, kAltMask}));
    EXPECT_EQ(Stored("PickKeyCode"), "123");
    EXPECT_EQ(Stored("PickShift"), "4");
    const int calls = platform.globalKeyCalls;
    platform.dialogScript = [](fake::FakeDialog& d) { d.Click(ControlId(OptionControl::Cancel)); };
    app->DoAction(Action::Options);
    EXPECT_EQ(platform.globalKeyCalls, calls);
    // Switched off: let go.
    platform.dialogScript = [](fake::FakeDialog& d) {
        d.Click(ControlId(OptionControl::PickKeyCheck));
        d.Click(ControlId(OptionControl::Ok));
    };
    app->DoAction(Action::Options);
    EXPECT_FALSE(platform.globalKey.has_value());
    EXPECT_EQ(Stored("boolPickKey"), "0");
}

}  // namespace
}  // namespace quelda::testing
