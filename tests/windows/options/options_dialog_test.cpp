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

using namespace optn;
using fake::FakeDialog;
using fake::FakePlatform;
using fake::FakeProgram;

TEST_F(OptionsDialogTest, ControlsAtTheirPlaces) {
    ASSERT_TRUE(Open([&](FakeDialog& d) {
        EXPECT_EQ(d.layout.caption, "Quelda - Option");
        EXPECT_EQ(d.layout.width, 337);
        EXPECT_EQ(d.layout.height, 328);
        EXPECT_EQ(d.layout.tabStrip, Rect::fromSize(8, 8, 321, 257));
        EXPECT_EQ(d.layout.pages, Rect::fromSize(16, 40, 305, 209));
        EXPECT_EQ(d.layout.tabTitles,
                  (std::vector<std::string>{"Copy", "Shortcut Key", "Window(1)", "Window(2)"}));
        EXPECT_EQ(d.owner, main.get());
        EXPECT_EQ(d.Page(), 0);
        EXPECT_FALSE(d.topmost);

        struct Row {
            const char* name;
            int id;
            ControlKind kind;
            int page, parent;
            Rect rect;
            const char* text;
        };
        using K = ControlKind;
        const Row rows[] = {
            {"separator", kSeparator, K::Separator, -1, 0, Rect::fromSize(8, 277, 321, 2), ""},
            {"ok", kCmdOK, K::Button, -1, 0, Rect::fromSize(16, 288, 97, 33), "OK"},
            {"help", kCmdHelp, K::Button, -1, 0, Rect::fromSize(224, 288, 97, 33), "Help"},
            {"third tail", kTxtComCopyTail0 + 2, K::TextBox, 0, 0, Rect::fromSize(216, 98, 81, 18),
             ""},
            {"menu button", kOptHeader0 + 4, K::OptionButton, 0, kFmHeader,
             Rect::fromSize(16, 32, 121, 17), "Menu"},
            {"normal button", kOptHeader0, K::OptionButton, 0, kFmHeader,
             Rect::fromSize(16, 16, 113, 17), "Normal"},
            {"key box", kTxtKey, K::KeyBox, 1, 0, Rect::fromSize(129, 176, 97, 18), ""},
            {"translucency title", kChkTrans, K::CheckBox, 2, 0, Rect::fromSize(16, 88, 249, 17),
             "Transparent when inactive"},
            {"slider", kSldTrans, K::Slider, 2, kFmTrans, Rect::fromSize(8, 24, 273, 33), ""},
            {"snap box", kTxtSnap, K::TextBox, 2, 0, Rect::fromSize(248, 191, 49, 18), ""},
            {"nothing", kOptToolScroll0 + 3, K::OptionButton, 3, kFmToolTipScroll,
             Rect::fromSize(208, 16, 65, 17), "Nothing"},
            {"large", kOptHSB0 + 2, K::OptionButton, 3, kFmHSB, Rect::fromSize(144, 16, 121, 17),
             "Large(140px)"},
        };
        for (const Row& r : rows) {
            const ControlLayout* c = d.Control(r.id);
            ASSERT_NE(c, nullptr) << r.name;
            EXPECT_EQ(c->kind, r.kind) << r.name;
            EXPECT_EQ(c->page, r.page) << r.name;
            EXPECT_EQ(c->parent, r.parent) << r.name;
            EXPECT_EQ(c->rect, r.rect) << r.name;
            EXPECT_EQ(c->text, r.text) << r.name;
        }
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.Control(kOptWayText0 + i)->fixedPitch) << i;
        EXPECT_EQ(d.Control(kLVKey)->columns, (std::vector<std::string>{"Name", "Key"}));
        EXPECT_EQ(d.Control(kLVKey)->columnWidths, (std::vector<int>{96, 133}));
        EXPECT_EQ(d.Control(kSldTrans)->maximum, 100);
        d.Click(kCmdCancel);
    }));
}

TEST_F(OptionsDialogTest, FilledFromTheSettingsInUse) {
    Open([&](FakeDialog& d) {
        EXPECT_EQ(d.Text(kTxtCopyBoth), " ");
        EXPECT_EQ(d.Text(kTxtComCopyTail0 + 1), "\">%RETURN%</TABLE>");
        EXPECT_TRUE(d.Checked(kOptHeader0));
        EXPECT_TRUE(d.Checked(kOptWayText0 + 1));
        EXPECT_EQ(d.Value(kSldTrans), 60);
        EXPECT_TRUE(d.Checked(kChkFade));
        EXPECT_EQ(d.Text(kTxtSnap), "10");
        EXPECT_TRUE(d.Checked(kOptToolScroll0 + 1));
        EXPECT_TRUE(d.Checked(kOptHSB0));
        EXPECT_TRUE(d.Checked(kChkKey));
        EXPECT_EQ(d.Items(kCmbKey).size(), 25u);
        EXPECT_EQ(d.Value(kCmbKey), ActionNumber(Action::Copy));
        EXPECT_EQ(d.Text(kTxtKey), "");
        const auto rows = d.Rows(kLVKey);
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"End", "Alt + F4"}));
        d.CloseBox();
    });
}

TEST_F(OptionsDialogTest, TranslucencyCheckBoxEnablesItsControls) {
    Open([&](FakeDialog& d) {
        const int dependants[] = {kFmTrans, kSldTrans, kChkFade};
        for (int id : dependants) EXPECT_FALSE(d.Enabled(id)) << id;  // boolTrans off
        EXPECT_FALSE(d.Slide(kSldTrans, 10));
        ASSERT_TRUE(d.Click(kChkTrans));
        for (int id : dependants) EXPECT_TRUE(d.Enabled(id)) << id;
        EXPECT_TRUE(d.Slide(kSldTrans, 10));
        d.Click(kChkTrans);
        for (int id : dependants) EXPECT_FALSE(d.Enabled(id)) << id;
        d.Click(kChkTrans);
        d.Click(kCmdOK);
    });
    EXPECT_EQ(host.settings.translucent, kTrue);
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "intTrans"), "25");
}

TEST_F(OptionsDialogTest, TranslucencyUnsupportedDisablesIt) {
    host.settings.translucencySupported = kFalse;
    host.settings.translucent = kTrue;
    Open([&](FakeDialog& d) {
        EXPECT_FALSE(d.Checked(kChkTrans));
        EXPECT_FALSE(d.Enabled(kChkTrans));
        EXPECT_FALSE(d.Click(kChkTrans));
        for (const int id : std::vector<int>{kFmTrans, kSldTrans, kChkFade})
            EXPECT_FALSE(d.Enabled(id)) << id;
        d.Click(kCmdOK);
    });
    EXPECT_EQ(IniGetString(paths.dataIni, kGeneral, "boolTrans"), "0");
}

TEST_F(OptionsDialogTest, CancelAndCloseBoxWriteNothing) {
    const std::pair<const char*, std::function<void(FakeDialog&)>> ways[] = {
        {"cancel", [](FakeDialog& d) { d.Click(kCmdCancel); }},
        {"close box", [](FakeDialog& d) { d.CloseBox(); }},
    };
    const auto data = dir.Read("data.ini");
    const auto keys = dir.Read("key.ini");
    for (const auto& [name, close] : ways) {
        Open([&](FakeDialog& d) {
            d.Type(kTxtSnap, "25");
            d.Click(kChkFront);
            d.Click(kOptHSB0 + 2);
            d.Click(kOptWayText0);
            d.ClickRow(kLVKey, 0);
            d.Click(kCmdDelete);
            close(d);
            EXPECT_FALSE(d.open) << name;
        });
        EXPECT_EQ(dir.Read("data.ini"), data) << name;
        EXPECT_EQ(dir.Read("key.ini"), keys) << name;
        EXPECT_EQ(host.settings.snapDistance, 10) << name;
        EXPECT_EQ(host.shortcutKeys.keys.size(), 8u) << name;
        EXPECT_TRUE(host.onTopCalls.empty()) << name;
        EXPECT_TRUE(host.changeCols.empty()) << name;
    }
}

TEST_F(OptionsDialogTest, OkSavesWhatTheUserDid) {
    Open([&](FakeDialog& d) {
        d.Type(kTxtComCopyHead0, "%TAB%x");
        d.ClickTab(1);
        ASSERT_TRUE(d.ClickRow(kLVKey, 1));
        EXPECT_EQ(d.Value(kCmbKey),
                  ActionNumber(Action::End));  // the row's command and key are taken
        EXPECT_EQ(d.Text(kTxtKey), "Alt + F4");
        d.ClickRow(kLVKey, 2);
        d.PressKey(kTxtKey, 90, kCtrlMask);
        EXPECT_EQ(d.Text(kTxtKey), "Ctrl + Z");
        d.Choose(kCmbKey, ActionNumber(Action::Undo));
        d.Click(kCmdAdd);
        const auto rows = d.Rows(kLVKey);
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[2], (std::vector<std::string>{"Undo", "Ctrl + Z"}));
        d.SelectRow(kLVKey, 8);  // moved without a click
        d.Click(kCmdLift);
        EXPECT_EQ(d.SelectedRow(kLVKey), 7);
        EXPECT_EQ(d.Rows(kLVKey)[7], (std::vector<std::string>{"Undo", "Ctrl + Z"}));
        d.ClickTab(2);
        d.Type(kTxtSnap, "45");
        d.Click(kChkFront);
        d.ClickTab(3);
        d.Click(kOptHSB0 + 3);
        d.Click(kCmdOK);
        EXPECT_FALSE(d.open);
        EXPECT_EQ(d.Text(kTxtSnap), "30");
    });
    auto data = [&](const char* key) { return IniGetString(paths.dataIni, kGeneral, key); };
    auto key = [&](const char* k) { return IniGetString(paths.keyIni, kGeneral, k); };
    EXPECT_EQ(data("strComplement00"), "%TAB%x");
    EXPECT_EQ(host.settings.copyWrappers[0][0], "\tx");
    EXPECT_EQ(data("Snap"), "30");
    EXPECT_EQ(data("boolFront"), "1");
    EXPECT_EQ(data("boolHSBW"), "-1");
    EXPECT_EQ(host.onTopCalls, (std::vector<bool>{true}));
    EXPECT_EQ(key("KeyMax"), "8");
    EXPECT_EQ(key("KeyCode2"), "90");
    EXPECT_EQ(key("Shift2"), "2");
    EXPECT_EQ(key("Action2"), "23");
    EXPECT_EQ(key("Action7"), "23");  // the default Ctrl + Z, lifted above Option
    EXPECT_EQ(key("Action8"), "13");
    EXPECT_TRUE(host.toolTips.empty());  // saved: nothing to report
}

TEST_F(OptionsDialogTest, OnTopWhenBoolFront) {
    host.settings.onTop = kTrue;
    Open([](FakeDialog& d) {
        EXPECT_TRUE(d.topmost);
        d.Click(kCmdCancel);
    });
}

TEST_F(OptionsDialogTest, HelpFollowsTheClickedTab) {
    Open([&](FakeDialog& d) {
        d.PressF1();
        d.Click(kCmdHelp);
        d.ClickTab(1);
        d.PressF1();
        d.ClickTab(3);
        d.Click(kCmdHelp);
        d.ClickTab(2);
        d.PressF1();
        d.ClickTab(0);
        d.PressF1();
        EXPECT_TRUE(d.open);  // help leaves the dialog open
        d.Click(kCmdCancel);
    });
    EXPECT_EQ(host.helpAnchors,
              (std::vector<std::string>{"context-0", "context-0", "context-18", "context-20",
                                        "context-19", "context-14"}));
}

TEST_F(OptionsDialogTest, CaptionIniWithOnlyTheFirstTab) {
    dir.Write("caption.ini", "[OPTION]\r\nTSCopy=Kopieren\r\n");
    Open([&](FakeDialog& d) {
        EXPECT_EQ(d.layout.caption, "Quelda - Option");
        EXPECT_EQ(d.TabTitle(0), "Kopieren");
        for (int page = 1; page < 4; ++page) EXPECT_EQ(d.TabTitle(page), "") << page;
        for (const int id :
             std::vector<int>{kCmdOK, kChkTrans, kOptHeader0, kFmHSB, kLblComCopyM0 + 2, kCmdAdd})
            EXPECT_EQ(d.Text(id), "") << id;
        EXPECT_EQ(d.Control(kLVKey)->columns, (std::vector<std::string>{"", ""}));
        // No KEY section: the command names are empty too.
        EXPECT_EQ(d.Items(kCmbKey), std::vector<std::string>(25));
        EXPECT_EQ(d.Rows(kLVKey)[0], (std::vector<std::string>{"", "Ctrl + C"}));
        d.Click(kCmdCancel);
    });
}

}  // namespace
}  // namespace quelda
