/*
 * Checks the way from a locale setting to a menu text. One variable is picked out of three, its
 * value is split into candidate names, the candidates are looked up as files in two folders, and a
 * CaptionFile then serves texts from a translation. The first two stages are tables of plain
 * strings, while the later ones work on real files in a TempDir. One caption test changes the
 * folder under a living CaptionFile, so it asks for the captions again after each write.
 */
#include "settings/translations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/captions.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

TEST(Translations, MessagesLocaleTakesTheFirstVariableSetAndNotEmpty) {
    struct Row {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* chosen;
    };
    // An empty value is passed over, while a non-empty one ends the search even when no
    // translation can come of it: in the fourth row C beats de_DE.UTF-8.
    const Row rows[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8"},
        {"", "de_DE.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"},
        {"", "", "ja_JP.UTF-8", "ja_JP.UTF-8"},
        {"C", "", "de_DE.UTF-8", "C"},  // LC_ALL=C means English, whatever LANG says
        {"", "", "", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MessagesLocale(r.lcAll, r.lcMessages, r.lang), r.chosen)
            << r.lcAll << "|" << r.lcMessages << "|" << r.lang;
}

TEST(Translations, LocaleNamesGiveLanguageAndCountryThenLanguage) {
    struct Row {
        const char* locale;
        std::vector<std::string> names;
    };
    // Encoding and modifier are dropped and the case is put right before the names are formed, the
    // most specific first: DE_de.utf8 gives de_DE, then de. Values that name no language give an
    // empty list, so /etc/passwd does not turn into a file name.
    const Row rows[] = {
        {"de_DE.UTF-8", {"de_DE", "de"}},
        {"de_AT.UTF-8@euro", {"de_AT", "de"}},
        {"de_DE@euro", {"de_DE", "de"}},
        {"pt_BR.UTF-8", {"pt_BR", "pt"}},
        {"zh_CN.GB18030", {"zh_CN", "zh"}},
        {"ja", {"ja"}},
        {"fr.UTF-8", {"fr"}},
        {"DE_de.utf8", {"de_DE", "de"}},
        {"ast_ES.UTF-8", {"ast_ES", "ast"}},
        {"de-DE", {"de_DE", "de"}},       // Windows names
        {"zh-Hans-CN", {"zh_CN", "zh"}},  // with a script between
        {"sr-Latn", {"sr"}},
        {"C", {}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
        {"12_34", {}},
        {"/etc/passwd", {}},
    };
    for (const Row& r : rows) EXPECT_EQ(TranslationNames(r.locale), r.names) << r.locale;
}

// A folder with the shipped layout: captions/<name>.ini for some languages.
class TranslationFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(supplied.File("captions"));
        std::filesystem::create_directories(data.File("captions"));
        // There is no pt.ini or zh.ini, so that a country without its own file shows whether the
        // search borrows a neighbour's. The data folder gets captions/ but no files; a test that
        // wants one there writes it.
        for (const char* name : {"de", "fr", "pt_BR", "ja", "zh_CN"})
            supplied.Write(std::string("captions/") + name + ".ini", "[MENU]\nmnuEnd=x\n");
    }
    TempDir supplied;
    TempDir data;
};

TEST_F(TranslationFolder, LocaleChoosesTheFileOfItsCountryThenOfItsLanguage) {
    DataFolders folders;
    folders.data = data.Dir();
    folders.supplied = supplied.Dir();
    struct Row {
        const char* locale;
        const char* file;  // under captions/, "" for English
    };
    // pt_PT tries pt_PT.ini and pt.ini, finds neither and ends in English, although pt_BR.ini lies
    // there; de_CH gets de.ini by its second name.
    const Row rows[] = {
        {"de_DE.UTF-8", "de.ini"},
        {"de_CH.UTF-8", "de.ini"},
        {"fr_CA.UTF-8", "fr.ini"},
        {"pt_BR.UTF-8", "pt_BR.ini"},
        {"pt_PT.UTF-8", ""},
        {"ja_JP.eucJP", "ja.ini"},
        {"zh_CN.UTF-8", "zh_CN.ini"},
        {"zh_TW.UTF-8", ""},
        {"es_ES.UTF-8", ""},
        {"xx_YY.UTF-8", ""},
        {"en_US.UTF-8", ""},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const Row& r : rows) {
        const std::string expected =
            *r.file ? supplied.Dir() + kCaptionTranslationFolder + r.file : std::string();
        EXPECT_EQ(CaptionTranslationPath(folders, r.locale), expected) << r.locale;
    }
}

TEST_F(TranslationFolder, ATranslationInTheDataFolderComesFirst) {
    // de.ini now lies in both folders, so the order of the folders alone decides the answer.
    data.Write("captions/de.ini", "[MENU]\nmnuEnd=y\n");
    DataFolders folders;
    folders.data = data.Dir();
    folders.supplied = supplied.Dir();
    EXPECT_EQ(CaptionTranslationPath(folders, "de_DE"), data.Dir() + "captions/de.ini");
    // A portable folder has no supplied folder: its own captions/ is the one.
    EXPECT_EQ(CaptionTranslationPath(PortableFolders(supplied.Dir()), "fr_FR"),
              supplied.Dir() + "captions/fr.ini");
}

TEST(TranslationCaptions, TheUsersCaptionIniWinsEntirely) {
    TempDir dir;
    dir.Write("de.ini", "[MENU]\nmnuEnd=Beenden\nmnuClose=Schließen\n");
    const std::string translation = dir.Dir() + "de.ini";
    CaptionFile file(dir.Dir(), translation);

    // No caption.ini: the translation, and English for what it does not translate.
    Captions c = file.Current();
    EXPECT_TRUE(c.InUse());
    EXPECT_TRUE(c.Translation());
    EXPECT_FALSE(c.Ignored());
    EXPECT_EQ(c.Text("MENU", "mnuEnd", "End"), "Beenden");
    EXPECT_EQ(c.Text("MENU", "mnuAdd", "Add"), "Add");
    EXPECT_EQ(c.Texts("MENU", "mnuClose", {"Close"}), std::vector<std::string>{"Close"});

    // The user's own caption.ini: every text from it, a missing key empty.
    dir.Write("caption.ini", "[MENU]\nmnuEnd=Stop\n");
    c = file.Current();
    EXPECT_FALSE(c.Translation());
    EXPECT_EQ(c.Text("MENU", "mnuEnd", "End"), "Stop");
    // The translation does have mnuClose, but a caption.ini in use is not filled up from it, nor
    // from the English default.
    EXPECT_EQ(c.Text("MENU", "mnuClose", "Close"), "");

    // One of no use (no known section): the translation again, and the user is told.
    dir.Write("caption.ini", "[OTHER]\nmnuEnd=Stop\n");
    c = file.Current();
    EXPECT_TRUE(c.Translation());
    EXPECT_TRUE(c.Ignored());
    EXPECT_EQ(c.Text("MENU", "mnuEnd", "End"), "Beenden");
}

TEST(TranslationCaptions, AMissingOrUselessTranslationLeavesEnglish) {
    TempDir dir;
    // Three rounds: no file, an empty one, and one whose section is unknown. The cast gives
    // nullptr the type of the other elements, without which the braced list has no common type to
    // deduce.
    for (const char* content : {static_cast<const char*>(nullptr), "", "[NONE]\na=b\n"}) {
        if (content != nullptr) dir.Write("de.ini", content);
        CaptionFile file(dir.Dir(), dir.Dir() + "de.ini");
        const Captions& c = file.Current();
        EXPECT_FALSE(c.InUse());
        EXPECT_FALSE(c.Ignored());  // not the user's file to fix
        EXPECT_EQ(c.Text("MENU", "mnuEnd", "End"), "End");
    }
}

}  // namespace
}  // namespace quelda
