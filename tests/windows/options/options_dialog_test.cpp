// The options dialog's view on the fake dialog: the controls and their places, the
// filled values, the translucency switch, Cancel, OK through the controls and help.

#include "windows/options/options_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/settings.h"
#include "settings/temp_dir.h"
#include "windows/options/options_dialog_fixture.h"

namespace quelda {
namespace {

using C = OptionControl;
using fake::FakeDialog;
using fake::FakePlatform;
using fake::FakeProgram;

TEST_F(OptionsDialogTest, ControlsAtTheirPlaces) {
    // Open returns false when the dialog did not come up. Without the outer ASSERT the checks in
    // the script could be skipped and the test would still pass. An ASSERT inside the script
    // leaves the script only.
    ASSERT_TRUE(Open([&](FakeDialog& d) {
        EXPECT_EQ(d.layout.caption, "Quelda - Option");
        EXPECT_EQ(d.layout.width, 337);
        EXPECT_EQ(d.layout.height, 328);
        // The arguments are left, top, width and height: the strip ends at 8 + 321 = 329 and
        // leaves a margin of 8 in the width of 337.
        EXPECT_EQ(d.layout.tabStrip, Rect::fromSize(8, 8, 321, 257));
        EXPECT_EQ(d.layout.pages, Rect::fromSize(16, 40, 305, 209));
        EXPECT_EQ(d.layout.tabTitles, (std::vector<std::string>{"Copy", "Shortcut Key", "Window(1)",
                                                                "Window(2)", "Pick"}));
        EXPECT_EQ(d.owner, main.get());
        EXPECT_EQ(d.Page(), 0);
        EXPECT_FALSE(d.topmost);

        // One control to look up by id; name appears in failure messages alone.
        struct Row {
            const char* name;
            int id;
            ControlKind kind;
            // Page -1 is a control of the dialog itself, seen on all tabs. Parent 0 means no
            // frame, otherwise it is the id of the frame, and the place counts from that frame:
            // the buttons of two frames on page 3 both have top 16.
            int page, parent;
            Rect rect;
            const char* text;
        };
        using K = ControlKind;
        // A sample with at least one control from each page and from outside the pages. The second
        // argument of ControlId picks one of a group and counts from 0, so HsbSizeOptions 2 is the
        // third size button.
        const Row rows[] = {
            {"separator", ControlId(C::Separator), K::Separator, -1, 0,
             Rect::fromSize(8, 277, 321, 2), ""},
            {"ok", ControlId(C::Ok), K::Button, -1, 0, Rect::fromSize(16, 288, 97, 33), "OK"},
            {"help", ControlId(C::Help), K::Button, -1, 0, Rect::fromSize(224, 288, 97, 33),
             "Help"},
            {"third tail", ControlId(C::ComplementTailBoxes, 2), K::TextBox, 0, 0,
             Rect::fromSize(216, 98, 81, 18), ""},
            {"menu button", ControlId(C::HeaderOptions, 4), K::OptionButton, 0,
             ControlId(C::HeaderFrame), Rect::fromSize(16, 32, 121, 17), "Menu"},
            {"normal button", ControlId(C::HeaderOptions), K::OptionButton, 0,
             ControlId(C::HeaderFrame), Rect::fromSize(16, 16, 113, 17), "Normal"},
            {"key box", ControlId(C::KeyBox), K::KeyBox, 1, 0, Rect::fromSize(129, 176, 97, 18),
             ""},
            {"translucency title", ControlId(C::TranslucentCheck), K::CheckBox, 2, 0,
             Rect::fromSize(16, 88, 249, 17), "Transparent when inactive"},
            {"slider", ControlId(C::TranslucencySlider), K::Slider, 2,
             ControlId(C::TranslucentFrame), Rect::fromSize(8, 24, 273, 33), ""},
            {"snap box", ControlId(C::SnapDistanceBox), K::TextBox, 2, 0,
             Rect::fromSize(248, 191, 49, 18), ""},
            {"nothing", ControlId(C::TipScrollOptions, 3), K::OptionButton, 3,
             ControlId(C::TipScrollFrame), Rect::fromSize(208, 16, 65, 17), "Nothing"},
            {"large", ControlId(C::HsbSizeOptions, 2), K::OptionButton, 3,
             ControlId(C::HsbSizeFrame), Rect::fromSize(144, 16, 121, 17), "Large(140px)"},
            {"5 x 5 mean", ControlId(C::PickSizeOptions, 2), K::OptionButton, 4,
             ControlId(C::PickSizeFrame), Rect::fromSize(16, 48, 257, 17), "Mean of 5 x 5 pixels"},
            {"global key box", ControlId(C::PickKeyBox), K::KeyBox, 4, 0,
             Rect::fromSize(200, 96, 97, 18), ""},
        };
        for (const Row& r : rows) {
            const ControlLayout* c = d.Control(r.id);
            // Control gives null for an id that is not in the dialog, so this has to stop the
            // script before the fields are read.
            ASSERT_NE(c, nullptr) << r.name;
            EXPECT_EQ(c->kind, r.kind) << r.name;
            EXPECT_EQ(c->page, r.page) << r.name;
            EXPECT_EQ(c->parent, r.parent) << r.name;
            EXPECT_EQ(c->rect, r.rect) << r.name;
            EXPECT_EQ(c->text, r.text) << r.name;
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(d.Control(ControlId(C::CodeFormatOptions, i))->fixedPitch) << i;
        EXPECT_EQ(d.Control(ControlId(C::KeyList))->columns,
                  (std::vector<std::string>{"Name", "Key"}));
        EXPECT_EQ(d.Control(ControlId(C::KeyList))->columnWidths, (std::vector<int>{96, 133}));
        // The slider runs to 100, while data.ini holds the value on another scale; see the test of
        // the translucency check box.
        EXPECT_EQ(d.Control(ControlId(C::TranslucencySlider))->maximum, 100);
        d.Click(ControlId(C::Cancel));
    }));
}

TEST_F(OptionsDialogTest, FilledFromTheSettingsInUse) {
    Open([&](FakeDialog& d) {
        // The expected values are the defaults that the fixture writes to data.ini and key.ini and
        // reads back before the dialog opens.
        EXPECT_EQ(d.Text(ControlId(C::CopyBothBox)), " ");
        // The box shows the placeholder %RETURN% and not the line break it stands for, so the text
        // can be edited on one line.
        EXPECT_EQ(d.Text(ControlId(C::ComplementTailBoxes, 1)), "\">%RETURN%</TABLE>");
        EXPECT_TRUE(d.Checked(ControlId(C::HeaderOptions)));
        EXPECT_TRUE(d.Checked(ControlId(C::CodeFormatOptions, 1)));
        EXPECT_EQ(d.Value(ControlId(C::TranslucencySlider)), 60);
        EXPECT_TRUE(d.Checked(ControlId(C::FadeCheck)));
        EXPECT_EQ(d.Text(ControlId(C::SnapDistanceBox)), "10");
        EXPECT_TRUE(d.Checked(ControlId(C::TipScrollOptions, 1)));
        EXPECT_TRUE(d.Checked(ControlId(C::HsbSizeOptions)));
        EXPECT_TRUE(d.Checked(ControlId(C::KeysCheck)));
        // One entry for each action, in the order of their numbers; the chosen index is the action
        // number itself.
        EXPECT_EQ(d.Items(ControlId(C::ActionCombo)).size(),
                  static_cast<std::size_t>(kActionCount));
        EXPECT_EQ(d.Value(ControlId(C::ActionCombo)), ActionNumber(Action::Copy));
        // Empty until a row of the list is clicked or a key is pressed in the box.
        EXPECT_EQ(d.Text(ControlId(C::KeyBox)), "");
        const auto rows = d.Rows(ControlId(C::KeyList));
        // The rows are indexed next, so a shorter list must end the script here.
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"End", "Alt + F4"}));
        d.CloseBox();
    });
}

// The CSS forms' row belongs to the group of the old forms: one button of the eight is
// selected, and OK stores its form and shows it in both code boxes at once.
TEST_F(OptionsDialogTest, TheCssFormsAreOneGroupWithTheOldForms) {
    // Form 7 is a CSS form. The CSS buttons follow the three old ones, so button i stands for form
    // 3 + i: oklch, button 4, is 7 and hsl, button 2, is 5.
    host.settings.mainCodeForm = 7;
    Open([&](FakeDialog& d) {
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Checked(ControlId(C::CodeFormatOptions, i)));
        EXPECT_TRUE(d.Checked(ControlId(C::CssFormatOptions, 4)));  // oklch
        // The shared parent makes the two rows one group, in which choosing a button clears the
        // others.
        EXPECT_EQ(d.Control(ControlId(C::CssFormatOptions, 4))->parent,
                  ControlId(C::CodeFormatFrame));
        EXPECT_EQ(d.Text(ControlId(C::CssFormatOptions, 2)), "hsl");
        d.Click(ControlId(C::CssFormatOptions, 2));
        EXPECT_FALSE(d.Checked(ControlId(C::CssFormatOptions, 4)));
        d.Click(ControlId(C::Ok));
    });
    // hsl is button 2 of the CSS row, so 3 + 2 = 5 is stored, in the settings in use and in the
    // file.
    EXPECT_EQ(host.settings.mainCodeForm, 5);
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "WayMainText"), "5");
    ASSERT_EQ(host.changeCols.size(), 2u);  // both boxes take the new form
    // The contrast switch was not touched: no line for it.
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, kContrastReadoutKey), "");
}

TEST_F(OptionsDialogTest, TranslucencyCheckBoxEnablesItsControls) {
    Open([&](FakeDialog& d) {
        // The frame, the slider and the fade box depend on the check box together; a control added
        // to the frame belongs in this list.
        const int dependants[] = {ControlId(C::TranslucentFrame), ControlId(C::TranslucencySlider),
                                  ControlId(C::FadeCheck)};
        for (int id : dependants) EXPECT_FALSE(d.Enabled(id)) << id;  // boolTrans off
        // A disabled slider refuses the move and the fake returns false.
        EXPECT_FALSE(d.Slide(ControlId(C::TranslucencySlider), 10));
        ASSERT_TRUE(d.Click(ControlId(C::TranslucentCheck)));
        for (int id : dependants) EXPECT_TRUE(d.Enabled(id)) << id;
        EXPECT_TRUE(d.Slide(ControlId(C::TranslucencySlider), 10));
        // Off and on again must not lose the slider's position of 10, which OK stores below.
        d.Click(ControlId(C::TranslucentCheck));
        for (int id : dependants) EXPECT_FALSE(d.Enabled(id)) << id;
        d.Click(ControlId(C::TranslucentCheck));
        d.Click(ControlId(C::Ok));
    });
    EXPECT_EQ(host.settings.translucent, kTrue);
    // The file does not hold the slider's position: 10 of 100 is written as 25.
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "intTrans"), "25");
}

TEST_F(OptionsDialogTest, TranslucencyUnsupportedDisablesIt) {
    // The fixture's SetUp turned support on, so it is turned off here, before the dialog reads it.
    host.settings.translucencySupported = kFalse;
    // On in the settings, to show that missing support wins: the box is neither checked nor
    // enabled.
    host.settings.translucent = kTrue;
    Open([&](FakeDialog& d) {
        EXPECT_FALSE(d.Checked(ControlId(C::TranslucentCheck)));
        EXPECT_FALSE(d.Enabled(ControlId(C::TranslucentCheck)));
        EXPECT_FALSE(d.Click(ControlId(C::TranslucentCheck)));
        for (const int id :
             std::vector<int>{ControlId(C::TranslucentFrame), ControlId(C::TranslucencySlider),
                              ControlId(C::FadeCheck)})
            EXPECT_FALSE(d.Enabled(id)) << id;
        d.Click(ControlId(C::Ok));
    });
    // OK goes by the check box as shown, so translucency is off in the file though it was on in
    // the settings when the dialog opened.
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "boolTrans"), "0");
}

TEST_F(OptionsDialogTest, CancelAndCloseBoxWriteNothing) {
    // Both ways go through the same edits and checks. The second round can start from the same
    // state because the first must have changed nothing.
    const std::pair<const char*, std::function<void(FakeDialog&)>> ways[] = {
        {"cancel", [](FakeDialog& d) { d.Click(ControlId(C::Cancel)); }},
        {"close box", [](FakeDialog& d) { d.CloseBox(); }},
    };
    // Taken once before both rounds, so a write in either of them shows as a difference.
    const auto data = dir.Read("data.ini");
    const auto keys = dir.Read("key.ini");
    for (const auto& [name, close] : ways) {
        Open([&](FakeDialog& d) {
            // Edits on several pages: a text, a check box, two option buttons and a deleted key
            // row. All of them live in the dialog until OK.
            d.Type(ControlId(C::SnapDistanceBox), "25");
            d.Click(ControlId(C::OnTopCheck));
            d.Click(ControlId(C::HsbSizeOptions, 2));
            d.Click(ControlId(C::CodeFormatOptions));
            d.ClickRow(ControlId(C::KeyList), 0);
            d.Click(ControlId(C::DeleteButton));
            close(d);
            EXPECT_FALSE(d.open) << name;
        });
        EXPECT_EQ(dir.Read("data.ini"), data) << name;
        EXPECT_EQ(dir.Read("key.ini"), keys) << name;
        EXPECT_EQ(host.settings.snapDistance, 10) << name;
        // The row deleted in the dialog is still among the eight keys in use.
        EXPECT_EQ(host.shortcutKeys.keys.size(), 8u) << name;
        // The on-top state and the code boxes of the main window are not touched either, as these
        // lists record the requests to change them.
        EXPECT_TRUE(host.onTopCalls.empty()) << name;
        EXPECT_TRUE(host.changeCols.empty()) << name;
    }
}

TEST_F(OptionsDialogTest, OkSavesWhatTheUserDid) {
    Open([&](FakeDialog& d) {
        d.Type(ControlId(C::ComplementHeadBoxes), "%TAB%x");
        d.ClickTab(1);
        // Clicking a row loads its command and key into the boxes, ready to be edited.
        ASSERT_TRUE(d.ClickRow(ControlId(C::KeyList), 1));
        EXPECT_EQ(d.Value(ControlId(C::ActionCombo)),
                  ActionNumber(Action::End));  // the row's command and key are taken
        EXPECT_EQ(d.Text(ControlId(C::KeyBox)), "Alt + F4");
        d.ClickRow(ControlId(C::KeyList), 2);
        // The key box takes the key pressed with its modifiers: 90 is the key code of Z.
        d.PressKey(ControlId(C::KeyBox), 90, kCtrlMask);
        EXPECT_EQ(d.Text(ControlId(C::KeyBox)), "Ctrl + Z");
        d.Choose(ControlId(C::ActionCombo), ActionNumber(Action::Undo));
        // Add puts the new entry in at the selected row, 2, and moves the rows from there down by
        // one, so eight rows become nine. The default Ctrl + Z goes from row 7 to row 8; the same
        // key may be listed twice.
        d.Click(ControlId(C::AddButton));
        const auto rows = d.Rows(ControlId(C::KeyList));
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[2], (std::vector<std::string>{"Undo", "Ctrl + Z"}));
        // Selects without loading the row into the boxes, which shows that the move goes by the
        // selection and not by a click.
        d.SelectRow(ControlId(C::KeyList), 8);  // moved without a click
        // Row 8 changes places with row 7, and the selection goes with the moved row.
        d.Click(ControlId(C::MoveUpButton));
        EXPECT_EQ(d.SelectedRow(ControlId(C::KeyList)), 7);
        EXPECT_EQ(d.Rows(ControlId(C::KeyList))[7], (std::vector<std::string>{"Undo", "Ctrl + Z"}));
        d.ClickTab(2);
        // Above the limit: OK brings 45 down to 30, in the box as well as in the file.
        d.Type(ControlId(C::SnapDistanceBox), "45");
        d.Click(ControlId(C::OnTopCheck));
        d.ClickTab(3);
        d.Click(ControlId(C::HsbSizeOptions, 3));
        d.Click(ControlId(C::Ok));
        EXPECT_FALSE(d.open);
        EXPECT_EQ(d.Text(ControlId(C::SnapDistanceBox)), "30");
    });
    auto data = [&](const char* key) { return IniGetString(paths.dataIni, kGeneral, key); };
    auto key = [&](const char* k) { return IniGetString(paths.keyIni, kGeneral, k); };
    // The file keeps the placeholder %TAB%, while the settings in use get the real tab character.
    EXPECT_EQ(data("strComplement00"), "%TAB%x");
    EXPECT_EQ(host.settings.copyWrappers[0][0], "\tx");
    EXPECT_EQ(data("Snap"), "30");
    EXPECT_EQ(data("boolFront"), "1");
    // The fourth size button is stored as -1 and not as its index, 3.
    EXPECT_EQ(data("boolHSBW"), "-1");
    EXPECT_EQ(host.onTopCalls, (std::vector<bool>{true}));
    // KeyMax is the highest index and not the count: nine rows are numbered 0 to 8.
    EXPECT_EQ(key("KeyMax"), "8");
    // The three values of row 2 are the entry added above: the key code, the modifier mask with 2
    // for Ctrl, and the action number of Undo.
    EXPECT_EQ(key("KeyCode2"), "90");
    EXPECT_EQ(key("Shift2"), "2");
    EXPECT_EQ(key("Action2"), "23");
    EXPECT_EQ(key("Action7"), "23");  // the default Ctrl + Z, lifted above Option
    // Option was at row 7 after the insertion and is now last, below the lifted Undo.
    EXPECT_EQ(key("Action8"), "13");
    EXPECT_TRUE(host.toolTips.empty());  // saved: nothing to report
}

TEST_F(OptionsDialogTest, OnTopWhenBoolFront) {
    host.settings.onTop = kTrue;
    Open([](FakeDialog& d) {
        // The dialog has to be topmost when the main window is, or it could open behind it.
        EXPECT_TRUE(d.topmost);
        d.Click(ControlId(C::Cancel));
    });
}

TEST_F(OptionsDialogTest, HelpFollowsTheClickedTab) {
    Open([&](FakeDialog& d) {
        // No tab has been clicked yet, so F1 and the Help button both ask for context-0. Once a
        // tab has been clicked its own topic counts, and the first tab then gives context-14, as
        // the last F1 shows.
        d.PressF1();
        d.Click(ControlId(C::Help));
        d.ClickTab(1);
        d.PressF1();
        d.ClickTab(3);
        d.Click(ControlId(C::Help));
        d.ClickTab(2);
        d.PressF1();
        d.ClickTab(0);
        d.PressF1();
        EXPECT_TRUE(d.open);  // help leaves the dialog open
        d.Click(ControlId(C::Cancel));
    });
    // In the order of the script: twice before any click, then tabs 1, 3, 2 and 0.
    EXPECT_EQ(host.helpAnchors,
              (std::vector<std::string>{"context-0", "context-0", "context-18", "context-20",
                                        "context-19", "context-14"}));
}

TEST_F(OptionsDialogTest, CaptionIniWithOnlyTheFirstTab) {
    // The file exists but holds one key. A caption file so replaces all the texts, and those it
    // lacks are empty instead of designed.
    dir.Write("caption.ini", "[OPTION]\r\nTSCopy=Kopieren\r\n");
    Open([&](FakeDialog& d) {
        // The title of the dialog does not come from caption.ini and stays as it is.
        EXPECT_EQ(d.layout.caption, "Quelda - Option");
        EXPECT_EQ(d.TabTitle(0), "Kopieren");
        for (int page = 1; page < 4; ++page) EXPECT_EQ(d.TabTitle(page), "") << page;
        for (const int id :
             std::vector<int>{ControlId(C::Ok), ControlId(C::TranslucentCheck),
                              ControlId(C::HeaderOptions), ControlId(C::HsbSizeFrame),
                              ControlId(C::ComplementMiddleLabels, 2), ControlId(C::AddButton)})
            EXPECT_EQ(d.Text(id), "") << id;
        EXPECT_EQ(d.Control(ControlId(C::KeyList))->columns, (std::vector<std::string>{"", ""}));
        // No KEY section: the command names are empty too.
        EXPECT_EQ(d.Items(ControlId(C::ActionCombo)), std::vector<std::string>(kActionCount));
        // The command name is empty, but the key's text is not taken from caption.ini, so the row
        // can still be told by its key.
        EXPECT_EQ(d.Rows(ControlId(C::KeyList))[0], (std::vector<std::string>{"", "Ctrl + C"}));
        d.Click(ControlId(C::Cancel));
    });
}

}  // namespace
}  // namespace quelda

namespace quelda {
namespace {

using C = OptionControl;
using fake::FakeDialog;

// The Pick page shows the area and the global key in use; OK stores a new area and
// key and nothing else of the page; the help topic follows the page.
TEST_F(OptionsDialogTest, DropperPageShowsAndStoresTheAreaAndTheGlobalKey) {
    ASSERT_TRUE(Open([&](FakeDialog& d) {
        EXPECT_TRUE(d.Checked(ControlId(C::PickSizeOptions, 0)));
        EXPECT_FALSE(d.Checked(ControlId(C::PickKeyCheck)));
        // Compared through KeyName, as the box shows a text while the settings hold a key code,
        // 80, and a modifier mask, 6.
        EXPECT_EQ(d.Text(ControlId(C::PickKeyBox)), KeyName(80, 6));
        // The tab has to be clicked for F1 to give the topic of this page.
        d.ClickTab(4);
        d.PressF1();
        d.Click(ControlId(C::Ok));
    }));
    EXPECT_EQ(host.helpAnchors.back(), "context-21");
    // Nothing changed: none of the dropper's keys is written.
    for (const DropperIniKey& k : kDropperIniKeys)
        EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, k.key), "") << k.key;

    // A second dialog on the same settings, this time with a changed area.
    ASSERT_TRUE(Open([&](FakeDialog& d) {
        d.Click(ControlId(C::PickSizeOptions, 2));
        // Ctrl without another key is not a usable shortcut, so the box keeps the key it had.
        d.PressKey(ControlId(C::PickKeyBox), vk::Control, kCtrlMask);  // a modifier alone
        EXPECT_EQ(d.Text(ControlId(C::PickKeyBox)), KeyName(80, 6));
        d.Click(ControlId(C::Ok));
    }));
    // The third button is the 5 x 5 area, and the settings hold the side length and not the
    // button's index.
    EXPECT_EQ(host.settings.dropper.side, 5);
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "intPickSize"), "5");
    // The key was not changed, so it still has no line in the file, although the area beside it
    // was written.
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "PickKeyCode"), "");
}

}  // namespace
}  // namespace quelda
