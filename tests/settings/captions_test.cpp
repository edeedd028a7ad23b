#include "settings/captions.h"

#include <gtest/gtest.h>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

const std::vector<std::string> kBuiltIn{"Outer Color", "Copy", "Inner Color", "Exchange"};

TEST(Captions, BuiltInTextsWithoutCaptionIni) {
    TempDir dir;
    EXPECT_FALSE(CaptionIniExists(dir.Dir()));
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "TOOLTIP", "ToolTextMain", kBuiltIn), kBuiltIn);
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyO", "Copy"), "Copy");
}

TEST(Captions, CaptionIniTextsWithEmptyForMissingKeys) {
    TempDir dir;
    dir.Write("caption.ini",
              "[TOOLTIP]\nToolTextMain0=Aussen\nToolTextMain1=<b>Kopie</b>\nToolTextMain3=\n"
              "[MENU]\nmnuCopyO=Kopieren\n");
    EXPECT_TRUE(CaptionIniExists(dir.Dir()));
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "TOOLTIP", "ToolTextMain", kBuiltIn),
              (std::vector<std::string>{"Aussen", "<b>Kopie</b>", "", ""}));
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyO", "Copy"), "Kopieren");
    EXPECT_EQ(LoadCaptionText(dir.Dir(), "MENU", "mnuCopyI", "Copy"), "");
    EXPECT_EQ(LoadCaptionTexts(dir.Dir(), "KEY", "en", kBuiltIn), std::vector<std::string>(4));
}

}  // namespace
}  // namespace quelda
