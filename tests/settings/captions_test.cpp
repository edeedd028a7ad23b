#include "settings/captions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

const std::vector<std::string> kBuiltIn{"Outer Color", "Copy", "Inner Color", "Exchange"};

TEST(Captions, BuiltInTextsWithoutCaptionIni) {
    TempDir dir;
    EXPECT_FALSE(CaptionIniExists(dir.Dir()));
    EXPECT_FALSE(CaptionIniIgnored(dir.Dir()));  // nothing there, nothing to report
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "TOOLTIP", "ToolTextMain", kBuiltIn), kBuiltIn);
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyO", "Copy"), "Copy");
}

TEST(Captions, CaptionIniTextsWithEmptyForMissingKeys) {
    TempDir dir;
    dir.Write("caption.ini",
              "[TOOLTIP]\nToolTextMain0=Aussen\nToolTextMain1=<b>Kopie</b>\nToolTextMain3=\n"
              "[MENU]\nmnuCopyO=Kopieren\n");
    EXPECT_TRUE(CaptionIniExists(dir.Dir()));
    EXPECT_FALSE(CaptionIniIgnored(dir.Dir()));
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "TOOLTIP", "ToolTextMain", kBuiltIn),
              (std::vector<std::string>{"Aussen", "<b>Kopie</b>", "", ""}));
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyO", "Copy"), "Kopieren");
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyI", "Copy"), "");
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "KEY", "en", kBuiltIn), std::vector<std::string>(4));
}

// One known section is enough; every other section then gives "" for its keys.
struct UsedRow {
    const char* name;
    const char* content;
    std::vector<std::string> tooltips;  // ToolTextMain0..3
};

class CaptionIniUsed : public ::testing::TestWithParam<UsedRow> {};

TEST_P(CaptionIniUsed, ItsTextsReplaceTheBuiltInOnes) {
    const UsedRow& row = GetParam();
    TempDir dir;
    dir.Write("caption.ini", row.content);
    EXPECT_TRUE(CaptionIniExists(dir.Dir()));
    EXPECT_FALSE(CaptionIniIgnored(dir.Dir()));
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "TOOLTIP", "ToolTextMain", kBuiltIn), row.tooltips);
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyO", "Copy"), "");
}

const UsedRow kUsedRows[] = {
    {"OnlyTooltip", "[TOOLTIP]\nToolTextMain0=Aussen\n", {"Aussen", "", "", ""}},
    {"OnlyOptionWithAnEmptyValue", "[OPTION]\nlblSnap=\n", {"", "", "", ""}},
    {"KeyBehindAnUnknownSection", "[OTHER]\na=1\n[key]\nenCopy=Kopieren\n", {"", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CaptionIniUsed, ::testing::ValuesIn(kUsedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelda
