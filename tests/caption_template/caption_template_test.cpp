// resources/caption-template.ini is the translator's starting point: copied as
// caption.ini it must change nothing. The whole program runs on the fake platform twice,
// once without caption.ini and once with the template as caption.ini, opening every tool
// window, every menu and every page of the options dialog; what the windows show (the
// menus, the dialog's controls, and every text the windows asked the caption loader for:
// hover texts and messages) must be the same. A key the code asks for that the template
// lacks would show as an empty text, so the comparison names it with its built-in text.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_dialog.h"
#include "settings/captions.h"
#include "settings/ini.h"
#include "windows/main/main_fixture.h"
#include "windows/options/frmoptn.h"
#include "windows/options/options_model.h"

namespace {

/// One text a window asked for: section and key, the built-in text and what it got.
struct Lookup {
    std::string section;
    std::string key;
    std::string builtIn;
    std::string result;
};

std::vector<Lookup>& Lookups() {
    static std::vector<Lookup> lookups;
    return lookups;
}

}  // namespace

// The loaders' symbol names, as the linker sees them (CMakeLists.txt wraps them).
#define QUELDA_TEXT_SYMBOL                                                                  \
    "_ZN6quelda15LoadCaptionTextERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_" \
    "S7_S7_"
#define QUELDA_TEXTS_SYMBOL                                                                  \
    "_ZN6quelda16LoadCaptionTextsERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_" \
    "S7_RKSt6vectorIS5_SaIS5_EE"

using Text = std::string;
using TextList = std::vector<std::string>;

// The real loaders (__real_) and the recording stand-ins the linker puts in their place
// (__wrap_).
Text RealLoadCaptionText(const Text&, const Text&, const Text&,
                         const Text&) __asm__("__real_" QUELDA_TEXT_SYMBOL);
TextList RealLoadCaptionTexts(const Text&, const Text&, const Text&,
                              const TextList&) __asm__("__real_" QUELDA_TEXTS_SYMBOL);
Text WrapLoadCaptionText(const Text&, const Text&, const Text&,
                         const Text&) __asm__("__wrap_" QUELDA_TEXT_SYMBOL);
TextList WrapLoadCaptionTexts(const Text&, const Text&, const Text&,
                              const TextList&) __asm__("__wrap_" QUELDA_TEXTS_SYMBOL);

std::string WrapLoadCaptionText(const std::string& dir, const std::string& section,
                                const std::string& key, const std::string& builtIn) {
    std::string result = RealLoadCaptionText(dir, section, key, builtIn);
    Lookups().push_back({section, key, builtIn, result});
    return result;
}

std::vector<std::string> WrapLoadCaptionTexts(const std::string& dir, const std::string& section,
                                              const std::string& prefix,
                                              const std::vector<std::string>& builtIn) {
    std::vector<std::string> result = RealLoadCaptionTexts(dir, section, prefix, builtIn);
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        Lookups().push_back({section, prefix + std::to_string(i), builtIn[i],
                             i < result.size() ? result[i] : "<missing>"});
    }
    return result;
}

namespace quelda::testing {
namespace {

using Texts = std::map<std::string, std::string>;  // where on screen -> the text shown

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
    }
}

class CaptionTemplateTest : public MainFixture {
  protected:
    static std::string TemplatePath() {
        return std::string(std::getenv("QUELDA_SOURCE_DIR")) + "/resources/caption-template.ini";
    }

    /// Starts the program, opens every window, menu and options page, and returns what
    /// they show; the caption lookups of the run are left in Lookups().
    Texts Run() {
        Lookups().clear();
        Texts shown;
        platform.dialogScript = [&](fake::FakeDialog& d) {
            const int pages = std::max<int>(1, static_cast<int>(d.layout.tabTitles.size()));
            for (int p = 0; p < pages; ++p) d.ClickTab(p);
            AddDialog(shown, d);
            d.Click(optn::kCmdCancel);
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
        for (const Lookup& l : Lookups()) shown["[" + l.section + "] " + l.key] = l.result;
        app->Shutdown();
        app.reset();
        IniClearCache();
        return shown;
    }
};

TEST_F(CaptionTemplateTest, TemplateAsCaptionIniShowsTheBuiltInTexts) {
    const Texts builtIn = Run();
    const std::vector<Lookup> builtInLookups = Lookups();
    ASSERT_FALSE(builtInLookups.empty());
    ASSERT_TRUE(platform.Dialogs().empty());
    platform.menusShown.clear();

    fs::copy_file(TemplatePath(), appDir + "caption.ini");
    ASSERT_TRUE(CaptionIniExists(appDir));
    const Texts translated = Run();

    // What the template lacks, as lines to add to it. The menus and the command names
    // are looked up only while a caption.ini is in use, so this run names them all.
    std::ostringstream missing;
    for (const Lookup& l : Lookups())
        if (l.result.empty() && !l.builtIn.empty())
            missing << "[" << l.section << "] " << l.key << "=" << l.builtIn << "\n";
    for (int code = 0; code < kActionCount; ++code)
        if (IniGetString(TemplatePath(), "KEY", ActionMemberName(code)).empty())
            missing << "[KEY] " << ActionMemberName(code) << "=" << ActionDisplayName(code) << "\n";
    EXPECT_EQ(missing.str(), "") << "keys missing from caption-template.ini";

    for (const auto& [where, text] : builtIn) {
        const auto it = translated.find(where);
        if (it == translated.end()) {
            ADD_FAILURE() << where << " is not shown with the template";
            continue;
        }
        // An INI value cannot begin or end with a blank (the reader drops them), so the
        // two option labels that do ("OuterColor + ", " + InnerColor") come back
        // without them: texts are compared without their outer blanks.
        EXPECT_EQ(Trimmed(it->second), Trimmed(text)) << where;
    }
    EXPECT_EQ(LoadActionNames(appDir), LoadActionNames("/nonexistent-quelda-test-dir/"));
    EXPECT_GT(builtIn.size(), 200u) << "the run opened too little to prove much";
}

TEST_F(CaptionTemplateTest, TemplateHoldsOnlyKeysTheProgramReads) {
    fs::copy_file(TemplatePath(), appDir + "caption.ini");
    Run();
    std::set<std::pair<std::string, std::string>> read;
    for (const Lookup& l : Lookups()) read.emplace(l.section, l.key);
    for (const char* section : {"TOOLTIP", "MENU", "OPTION", "KEY"}) {
        for (const std::string& line : IniGetSection(TemplatePath(), section)) {
            const std::string key = line.substr(0, line.find('='));
            EXPECT_TRUE(read.count({section, key}))
                << "[" << section << "] " << key << " is never read by the program";
        }
    }
}

}  // namespace
}  // namespace quelda::testing
