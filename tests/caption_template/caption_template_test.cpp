// resources/caption-template.ini is the translator's starting point: copied as
// caption.ini it must change nothing. The whole program runs on the fake platform twice,
// once without caption.ini and once with the template as caption.ini, opening every tool
// window, every menu and every page of the options dialog; what the windows show (the
// menus, the dialog's controls, and every text the windows took from the caption.ini
// value: hover texts and messages) must be the same. A key the code asks for that the
// template lacks would show as an empty text, so the comparison names where, with the
// built-in text. A third run gives every key of the template a text of its own, to see
// that each one shows up somewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_dialog.h"
#include "settings/captions.h"
#include "settings/ini.h"
#include "windows/favorites/favorites_window.h"
#include "windows/hsb/hsb_window.h"
#include "windows/main/main_fixture.h"
#include "windows/options/options_dialog.h"
#include "windows/options/options_model.h"
#include "windows/others/others_window.h"
#include "windows/sample/sample_window.h"

namespace quelda::testing {
namespace {

using Texts = std::map<std::string, std::string>;  // where on screen -> the text shown

constexpr const char* kSections[] = {"TOOLTIP", "MENU", "OPTION", "KEY"};

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

void AddMenu(Texts& out, const std::string& where, const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        if (!items[i].separator) out[at] = items[i].caption;
        AddMenu(out, at, items[i].children);
    }
}

void AddDialog(Texts& out, const fake::FakeDialog& d) {
    for (std::size_t p = 0; p < d.layout.tabTitles.size(); ++p)
        out["dialog/tab" + std::to_string(p)] = d.TabTitle(static_cast<int>(p));
    for (const ControlLayout& c : d.layout.controls) {
        const std::string at = "dialog/" + std::to_string(c.id);
        out[at] = d.Text(c.id);
        const auto items = d.Items(c.id);
        for (std::size_t i = 0; i < items.size(); ++i)
            out[at + "/item" + std::to_string(i)] = items[i];
        const auto rows = d.Rows(c.id);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t k = 0; k < rows[r].size(); ++k)
                out[at + "/row" + std::to_string(r) + "/" + std::to_string(k)] = rows[r][k];
        for (std::size_t k = 0; k < c.columns.size(); ++k)
            out[at + "/column" + std::to_string(k)] = c.columns[k];
    }
}

void AddTexts(Texts& out, const std::string& where, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) out[where + "/" + std::to_string(i)] = texts[i];
}

/// The text the marker run gives a key: unique, and not part of any other key's.
std::string Marker(const std::string& section, const std::string& key) {
    return "{" + section + "/" + key + "}";
}

class CaptionTemplateTest : public MainFixture {
  protected:
    static std::string TemplatePath() {
        return std::string(std::getenv("QUELDA_SOURCE_DIR")) + "/resources/caption-template.ini";
    }

    /// Starts the program, opens every window, menu and options page, and returns what
    /// they show and every text they took from the caption.ini value.
    Texts Run() {
        Texts shown;
        platform.menusShown.clear();
        platform.dialogScript = [&](fake::FakeDialog& d) {
            const int pages = std::max<int>(1, static_cast<int>(d.layout.tabTitles.size()));
            for (int p = 0; p < pages; ++p) d.ClickTab(p);
            AddDialog(shown, d);
            d.Click(ControlId(OptionControl::Cancel));
        };
        Prepare({});
        EXPECT_TRUE(Start());
        for (int n = 0; n < 4; ++n) app->ShowToolWindow(n);
        for (MenuKind kind : {MenuKind::Main, MenuKind::CopyOuter, MenuKind::CopyInner,
                              MenuKind::Sub, MenuKind::Favorite})
            app->ShowMenu(kind);
        app->ShowOptions();
        for (std::size_t m = 0; m < platform.menusShown.size(); ++m)
            AddMenu(shown, "menu" + std::to_string(m), platform.menusShown[m]);
        for (int i = 0; i < 12; ++i) shown["main/" + std::to_string(i)] = Main().ToolText(i);
        shown["main/copy"] = Main().CopyMessage();
        AddTexts(shown, "hsb", app->GetHsbWindow()->ToolTexts());
        AddTexts(shown, "sample", app->GetSampleWindow()->ToolTexts());
        AddTexts(shown, "favorite", app->GetFavoritesWindow()->ToolTexts());
        AddTexts(shown, "others", app->GetOthersWindow()->ToolTexts());
        app->Shutdown();
        app.reset();
        IniClearCache();
        return shown;
    }
};

TEST_F(CaptionTemplateTest, TemplateAsCaptionIniShowsTheBuiltInTexts) {
    const Texts builtIn = Run();
    ASSERT_TRUE(platform.Dialogs().empty());

    fs::copy_file(TemplatePath(), appDir + "caption.ini");
    ASSERT_TRUE(Captions::Load(appDir).InUse());
    const Texts translated = Run();

    // The command names are taken from caption.ini only while one is in use, so the
    // template must name them all.
    std::ostringstream missing;
    for (int code = 0; code < kActionCount; ++code)
        if (IniGetString(TemplatePath(), "KEY", ActionCaptionKey(code)).empty())
            missing << "[KEY] " << ActionCaptionKey(code) << "=" << ActionDisplayName(code) << "\n";
    EXPECT_EQ(missing.str(), "") << "keys missing from caption-template.ini";

    for (const auto& [where, text] : builtIn) {
        const auto it = translated.find(where);
        if (it == translated.end()) {
            ADD_FAILURE() << where << " is not shown with the template";
            continue;
        }
        // An INI value cannot begin or end with a blank (the reader drops them), so the
        // two option labels that do ("OuterColor + ", " + InnerColor") come back
        // without them: texts are compared without their outer blanks. An empty text
        // where the built-in one is not: caption-template.ini lacks its key.
        EXPECT_EQ(Trimmed(it->second), Trimmed(text)) << where;
    }
    EXPECT_EQ(ActionNames(Captions::Load(appDir)), ActionNames(Captions()));
    EXPECT_GT(builtIn.size(), 200u) << "the run opened too little to prove much";
}

TEST_F(CaptionTemplateTest, TemplateHoldsOnlyKeysTheProgramReads) {
    // Every key of the template gets a text of its own.
    std::ostringstream marked;
    std::vector<std::string> markers;
    for (const char* section : kSections) {
        marked << "[" << section << "]\n";
        for (const std::string& line : IniGetSection(TemplatePath(), section)) {
            const std::string key = line.substr(0, line.find('='));
            markers.push_back(Marker(section, key));
            marked << key << "=" << markers.back() << "\n";
        }
    }
    ASSERT_GT(markers.size(), 100u);
    std::ofstream(appDir + "caption.ini", std::ios::binary) << marked.str();
    const Texts shown = Run();
    for (const std::string& marker : markers) {
        bool seen = false;
        for (const auto& [where, text] : shown)
            seen = seen || text.find(marker) != std::string::npos;
        EXPECT_TRUE(seen) << marker << " of caption-template.ini is never shown by the program";
    }
}

}  // namespace
}  // namespace quelda::testing
