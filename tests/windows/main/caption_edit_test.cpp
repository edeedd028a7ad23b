// caption.ini edited while the program runs: each text shows the file as it was when
// that text was built. The main window and the menus build theirs at start-up, the
// tool windows at their load after the first picture, the options dialog at every
// opening.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/fake_dialog.h"
#include "windows/hsb/hsb_window.h"
#include "windows/main/main_fixture.h"
#include "windows/options/options_dialog.h"

namespace quelda::testing {
namespace {

class CaptionIniEdited : public MainFixture {
  protected:
    void WriteCaptionIni(const std::string& text) {
        std::ofstream(appDir + "caption.ini", std::ios::binary | std::ios::trunc) << text;
    }
    /// The first tab's title and the first command name of the options dialog, opened
    /// now.
    std::string OptionsTexts() {
        std::string texts;
        platform.dialogScript = [&](fake::FakeDialog& d) {
            texts = d.TabTitle(0) + "|" + d.Items(ControlId(OptionControl::ActionCombo)).at(0);
            d.Click(ControlId(OptionControl::Cancel));
        };
        app->ShowOptions();
        return texts;
    }
    std::string EndItem() {
        app->ShowMenu(MenuKind::Main);
        return platform.menusShown.back().back().caption;
    }
};

TEST_F(CaptionIniEdited, EachTextShowsTheFileAsItWasWhenItWasBuilt) {
    Prepare({});
    platform.holdFirstPaint = true;
    ASSERT_TRUE(Start());
    WriteCaptionIni(
        "[TOOLTIP]\nToolTextHSB0=Zu\nToolTextMain0=Weg\n[MENU]\nmnuEnd=Ende\n"
        "[OPTION]\nTSCopy=Kopieren\n[KEY]\nenCopy=Kopie\n");
    platform.RunFirstPaint();  // the tool windows load now
    EXPECT_EQ(app->GetHsbWindow()->ToolText(0), "Zu");
    EXPECT_EQ(Main().ToolText(0), "Close");  // built at start-up, without the file
    EXPECT_EQ(EndItem(), "End");
    EXPECT_EQ(OptionsTexts(), "Kopieren|Kopie");

    WriteCaptionIni("[OPTION]\nTSCopy=Zweitens\n");  // another size
    EXPECT_EQ(OptionsTexts(), "Zweitens|");
    WriteCaptionIni("[OPTION]\nTSCopy=Drittens\n");  // the same size, at once
    EXPECT_EQ(OptionsTexts(), "Drittens|");
    std::filesystem::remove(appDir + "caption.ini");
    EXPECT_EQ(OptionsTexts(), "Copy|Copy");
    std::filesystem::create_directory(appDir + "caption.ini");  // there, but of no use
    EXPECT_EQ(OptionsTexts(), "Copy|Copy");
    std::filesystem::remove(appDir + "caption.ini");
    WriteCaptionIni("[OPTION]\nTSCopy=Wieder\n");
    EXPECT_EQ(OptionsTexts(), "Wieder|");

    // Nothing of it reaches what was built before.
    EXPECT_EQ(EndItem(), "End");
    EXPECT_EQ(app->GetHsbWindow()->ToolText(0), "Zu");
    EXPECT_EQ(Main().ToolText(0), "Close");
}

}  // namespace
}  // namespace quelda::testing
