// The caption translations in resources/captions/ against the caption template: each one
// names every key of the template and no other, keeps each text's placeholders and "&"
// characters, and is UTF-8 that the reader takes whole. Then the whole program on the
// fake platform, started with a translation, shows it in its menus, hover texts and
// options dialog, and a caption.ini of the user's own still wins.

#include "settings/translations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_dialog.h"
#include "settings/captions.h"
#include "settings/ini.h"
#include "windows/main/main_fixture.h"
#include "windows/options/options_dialog.h"
#include "windows/options/options_model.h"

namespace quelda::testing {
namespace {

// Both sides of every comparison go through these sections. A header in a translation that is not
// among them, matched by exact case, is reported as unknown.
constexpr const char* kSections[] = {"TOOLTIP", "MENU", "OPTION", "KEY"};
// The languages Quelda ships, as resources/CMakeLists.txt installs them.
const std::vector<std::string> kLanguages = {"de", "es", "fr", "ja", "pt_BR", "zh_CN"};

// QUELDA_SOURCE_DIR has to be set in the environment before the tests run, because a std::string
// cannot be built from the null pointer that std::getenv gives for a missing variable.
std::string Source(const std::string& relative) {
    return std::string(std::getenv("QUELDA_SOURCE_DIR")) + "/resources/" + relative;
}
std::string TemplatePath() {
    return Source("caption-template.ini");
}
std::string TranslationPath(const std::string& language) {
    return Source(kCaptionTranslationFolder + language + ".ini");
}
// Binary mode keeps the bytes as they stand in the file, so the UTF-8 check sees the real content
// and a carriage return stays at the end of a line. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// section -> (key, value) in file order
using Keys = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// Collects the lines that IniGetSection gives for the known sections. A section without lines gets
// no entry in the map, so callers must ask count() before at(). With otherSections given, the raw
// file is scanned a second time for headers outside kSections.
Keys ReadKeys(const std::string& path, std::vector<std::string>* otherSections = nullptr) {
    Keys keys;
    for (const char* section : kSections)
        for (const std::string& line : IniGetSection(path, section)) {
            // The split is at the first "=", so a text may hold more of them: "A=b=c" gives key
            // "A" and text "b=c". Without any "=", find gives npos and npos + 1 wraps to 0, which
            // makes the whole line both key and text.
            const std::size_t eq = line.find('=');
            keys[section].emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    if (otherSections) {
        // Sections the program does not read: their keys would be lost on the user.
        const std::regex header(R"(^\s*\[([^\]]*)\]\s*$)");
        std::istringstream text(ReadAll(path));
        for (std::string line; std::getline(text, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, header)) continue;
            const std::string name = m[1];
            if (std::none_of(std::begin(kSections), std::end(kSections),
                             [&](const char* s) { return name == s; }))
                otherSections->push_back(name);
        }
    }
    return keys;
}

// The result is sorted, so a translation may put its placeholders in another order than the
// English text. Repeats are kept: a placeholder that stands twice in the template has to stand
// twice in the translation.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex token("%[A-Z]+%");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Length of the sequence by its lead byte, 0 for a byte that cannot lead one: the
        // continuation bytes 0x80 to 0xBF, 0xC0 and 0xC1, which would be overlong, and everything
        // from 0xF5 up.
        const std::size_t n = c < 0x80                 ? 1
                              : c >= 0xC2 && c <= 0xDF ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // For a single byte at the very end the index falls back to that byte itself, which keeps
        // the access in range. The value matters just for the leads tested below, whose second
        // byte was already found to exist.
        const auto c1 = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        // The second byte has a narrower range after four leads: below 0xA0 after 0xE0 and below
        // 0x90 after 0xF0 the form is overlong, above 0x9F after 0xED it is a surrogate, and above
        // 0x8F after 0xF4 it lies beyond U+10FFFF.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 > 0x8F))
            return false;
        i += n;
    }
    return true;
}

// A directory is listed in no fixed order, hence the sort, and kLanguages has to stay in the same
// byte order. The stem drops the extension, so a stray file of any type makes the lists differ.
TEST(CaptionTranslations, TheSixLanguagesShip) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(Source("captions")))
        found.push_back(entry.path().stem().string());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, kLanguages) << "every file of resources/captions/ is installed and tested";
}

TEST(CaptionTranslations, EveryFileHasEveryKeyOfTheTemplateAndNoOther) {
    const Keys english = ReadKeys(TemplatePath());
    // Guards against a template that was not read: two empty sets of keys would agree with each
    // other. at() throws when MENU is missing, which fails the test as well.
    ASSERT_GT(english.at("MENU").size(), 10u);
    for (const std::string& language : kLanguages) {
        const std::string file = "captions/" + language + ".ini";
        std::vector<std::string> otherSections;
        const Keys translated = ReadKeys(TranslationPath(language), &otherSections);
        std::ostringstream missing, unknown;
        for (const char* section : kSections) {
            // A section missing from the file counts as an empty list, so its keys are all
            // reported as missing. The conditional yields a temporary list, whose life the
            // reference extends to the end of the loop body.
            const auto& mine =
                translated.count(section) ? translated.at(section) : Keys::mapped_type();
            const auto& theirs = english.count(section) ? english.at(section) : Keys::mapped_type();
            const auto has = [](const Keys::mapped_type& list, const std::string& key) {
                return std::any_of(list.begin(), list.end(),
                                   [&](const auto& kv) { return kv.first == key; });
            };
            for (const auto& [key, text] : theirs)
                if (!has(mine, key))
                    missing << "[" << section << "] " << key << "=" << text << "\n";
            for (const auto& [key, text] : mine)
                if (!has(theirs, key)) unknown << "[" << section << "] " << key << "\n";
        }
        // A section the program does not read is listed by its header alone, since ReadKeys does
        // not collect the keys in it.
        for (const std::string& s : otherSections) unknown << "[" << s << "]\n";
        // The list is the work to do: the English texts of every key to translate.
        if (!missing.str().empty())
            ADD_FAILURE() << file << " lacks these keys of caption-template.ini:\n"
                          << missing.str();
        if (!unknown.str().empty())
            ADD_FAILURE() << file << " has keys caption-template.ini does not:\n" << unknown.str();
    }
}

// Compares each translated text with the English text of the same section and key. The "where"
// string names language, section and key, so that a failure points to one line of one file.
TEST(CaptionTranslations, EveryTextKeepsItsPlaceholdersAndAmpersands) {
    const Keys english = ReadKeys(TemplatePath());
    for (const std::string& language : kLanguages) {
        const std::string path = TranslationPath(language);
        EXPECT_TRUE(IsUtf8(ReadAll(path))) << language << ": not UTF-8";
        const Keys translated = ReadKeys(path);
        for (const auto& [section, list] : translated) {
            for (const auto& [key, text] : list) {
                const auto& theirs =
                    english.count(section) ? english.at(section) : Keys::mapped_type();
                const auto it = std::find_if(theirs.begin(), theirs.end(),
                                             [&](const auto& kv) { return kv.first == key; });
                if (it == theirs.end()) continue;  // reported as unknown above
                const std::string where = language + " [" + section + "] " + key;
                EXPECT_EQ(Placeholders(text), Placeholders(it->second)) << where;
                // Just the number of "&" is compared, not the place, so a translation may set it
                // before another letter than the English text does.
                EXPECT_EQ(std::count(text.begin(), text.end(), '&'),
                          std::count(it->second.begin(), it->second.end(), '&'))
                    << where;
                // Empty where the program shows nothing, and only there.
                EXPECT_EQ(text.empty(), it->second.empty()) << where;
                // The reader cuts a value at 255 bytes; a translation must not need that.
                EXPECT_EQ(IniCut255(text), text) << where;
            }
        }
    }
}

// Runs the program from start to shutdown, once per call of Run, and gathers the texts it shows so
// that two runs can be compared list by list.
class TranslatedProgram : public MainFixture {
  protected:
    struct Shown {
        std::vector<std::string> mainMenu;  // the main menu's items, submenus flattened
        std::vector<std::string> hover;     // the main window's hover texts
        std::vector<std::string> dialog;    // every label, button and frame of the options
    };

    // Walks the menu depth first: the caption of a submenu comes right before those of its
    // children. Separators carry no caption into the list.
    static void Flatten(const std::vector<MenuItem>& items, std::vector<std::string>& out) {
        for (const MenuItem& item : items) {
            if (!item.separator) out.push_back(item.caption);
            Flatten(item.children, out);
        }
    }

    // An empty translation means a start without one. What the run shows then depends on whether a
    // caption.ini lies in appDir, which the tests put there or remove before the call.
    Shown Run(const std::string& translation) {
        Shown shown;
        // A test calls Run several times on the same platform, so the menus of the previous run
        // must go: front() below has to be the main menu of this run.
        platform.menusShown.clear();
        // Captures the local "shown" by reference, so the script may run just while this call of
        // Run is active. The next call sets its own script before it opens the dialog.
        platform.dialogScript = [&](fake::FakeDialog& d) {
            // A control that has a text in the layout but shows none is still recorded, as an
            // empty entry. That keeps the lists of two runs aligned and lets a lost caption be
            // seen.
            for (const ControlLayout& c : d.layout.controls)
                if (!c.text.empty() || !d.Text(c.id).empty()) shown.dialog.push_back(d.Text(c.id));
            for (std::size_t p = 0; p < d.layout.tabTitles.size(); ++p)
                shown.dialog.push_back(d.TabTitle(static_cast<int>(p)));
            d.Click(ControlId(OptionControl::Cancel));
        };
        Prepare({});
        DataFolders folders = PortableFolders(appDir);
        folders.captionTranslation = translation;
        // An ASSERT macro cannot stand here, because it returns without a value and Run returns a
        // Shown.
        EXPECT_TRUE(Start(folders));
        app->ShowMenu(MenuKind::Main);
        app->ShowOptions();
        if (!platform.menusShown.empty()) Flatten(platform.menusShown.front(), shown.mainMenu);
        // The tool texts take indices 0 to 11 and the copy message follows at 12; the tests read
        // hover by these indices.
        for (int i = 0; i < 12; ++i) shown.hover.push_back(Main().ToolText(i));
        shown.hover.push_back(Main().CopyMessage());
        app->Shutdown();
        app.reset();
        // Tests add and remove caption.ini between runs, so nothing read from an ini file may be
        // carried over into the next start.
        IniClearCache();
        return shown;
    }
};

TEST_F(TranslatedProgram, AStartWithATranslationShowsItEverywhere) {
    const Shown english = Run("");
    for (const std::string& language : kLanguages) {
        const std::string path = TranslationPath(language);
        const Shown shown = Run(path);
        // The same file as the user's own caption.ini, where a key it lacked would show
        // as an empty text: the translation shows exactly its own texts.
        fs::copy_file(path, appDir + "caption.ini");
        const Shown asCaptionIni = Run("");
        // Has to go before the next language runs, or that run would find this caption.ini, which
        // wins over the translation.
        fs::remove(appDir + "caption.ini");
        EXPECT_EQ(shown.mainMenu, asCaptionIni.mainMenu) << language;
        EXPECT_EQ(shown.hover, asCaptionIni.hover) << language;
        EXPECT_EQ(shown.dialog, asCaptionIni.dialog) << language;
        // Without this, two runs that both fell back to English would pass the comparisons above.
        EXPECT_NE(shown.mainMenu, english.mainMenu) << language;
        EXPECT_NE(shown.dialog, english.dialog) << language;
        // Must stop the test when the sizes differ, because the loop below indexes both lists with
        // one counter.
        ASSERT_EQ(shown.dialog.size(), english.dialog.size()) << language;
        for (std::size_t i = 0; i < shown.dialog.size(); ++i)
            EXPECT_EQ(shown.dialog[i].empty(), english.dialog[i].empty())
                << language << " dialog text " << i << " (" << english.dialog[i] << ")";
    }
    const Shown german = Run(TranslationPath("de"));
    ASSERT_FALSE(german.mainMenu.empty());
    EXPECT_EQ(german.mainMenu.front(), "Außenfarbe kopieren");
    EXPECT_EQ(german.hover[4], "Außenfarbe kopieren");
    // The message is still a pattern at this point: %COPYTEXT% has not been replaced by a copied
    // text.
    EXPECT_EQ(german.hover[12], "Kopiert: „%COPYTEXT%“");
}

// The template itself serves as the user's file, so English texts must show although the German
// translation was handed to the program.
TEST_F(TranslatedProgram, TheUsersCaptionIniWinsOverTheTranslation) {
    fs::copy_file(TemplatePath(), appDir + "caption.ini");
    const Shown shown = Run(TranslationPath("de"));
    EXPECT_EQ(shown.mainMenu.front(), "Copy Outer");
    EXPECT_EQ(shown.hover[0], "Close");
}

}  // namespace
}  // namespace quelda::testing
