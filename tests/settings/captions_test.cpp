/*
 * Checks which texts Captions hands out with and without a caption.ini, and how CaptionFile
 * follows that file as it changes. Each test writes into its own TempDir, loads from there and
 * asks for texts, passing the built-in ones as defaults. The defaults come back while no file is
 * in use; once one is, a missing key gives "" and not its default. The CaptionFile tests go
 * through CopyItem, whose Current() call takes the look at the file, so a write shows at the next
 * call.
 */
#include "settings/captions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

const std::vector<std::string> kBuiltIn{"Outer Color", "Copy", "Inner Color", "Exchange"};

TEST(Captions, BuiltInTextsWithoutCaptionIni) {
    TempDir dir;
    // A default-constructed Captions has to answer just like one loaded from a folder without the
    // file.
    for (const Captions& c : {Captions::Load(dir.Dir()), Captions()}) {
        EXPECT_FALSE(c.InUse());
        EXPECT_FALSE(c.Ignored());  // nothing there, nothing to report
        EXPECT_EQ(c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn), kBuiltIn);
        EXPECT_EQ(c.Text("MENU", "mnuCopyO", "Copy"), "Copy");
    }
}

TEST(Captions, CaptionIniTextsWithEmptyForMissingKeys) {
    TempDir dir;
    // ToolTextMain2 is missing and ToolTextMain3 is empty; both read as "". The tags in
    // ToolTextMain1 must come through unchanged.
    dir.Write("caption.ini",
              "[TOOLTIP]\nToolTextMain0=Aussen\nToolTextMain1=<b>Kopie</b>\nToolTextMain3=\n"
              "[MENU]\nmnuCopyO=Kopieren\n");
    const Captions c = Captions::Load(dir.Dir());
    EXPECT_TRUE(c.InUse());
    EXPECT_FALSE(c.Ignored());
    EXPECT_EQ(c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn),
              (std::vector<std::string>{"Aussen", "<b>Kopie</b>", "", ""}));
    EXPECT_EQ(c.Text("MENU", "mnuCopyO", "Copy"), "Kopieren");
    EXPECT_EQ(c.Text("MENU", "mnuCopyI", "Copy"), "");
    EXPECT_EQ(c.Texts("KEY", "en", kBuiltIn), std::vector<std::string>(4));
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
    const Captions c = Captions::Load(dir.Dir());
    EXPECT_TRUE(c.InUse());
    EXPECT_FALSE(c.Ignored());
    EXPECT_EQ(c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn), row.tooltips);
    EXPECT_EQ(c.Text("MENU", "mnuCopyO", "Copy"), "");
}

// The last row is in use only because [key] in lower case counts as the known section KEY.
const UsedRow kUsedRows[] = {
    {"OnlyTooltip", "[TOOLTIP]\nToolTextMain0=Aussen\n", {"Aussen", "", "", ""}},
    {"OnlyOptionWithAnEmptyValue", "[OPTION]\nlblSnap=\n", {"", "", "", ""}},
    {"KeyBehindAnUnknownSection", "[OTHER]\na=1\n[key]\nenCopy=Kopieren\n", {"", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CaptionIniUsed, ::testing::ValuesIn(kUsedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// CaptionFile: a look at the file's stamp each time, a read only when it changed.
std::string CopyItem(CaptionFile& file) {
    return file.Current().Text("MENU", "mnuCopyO", "Copy");
}

TEST(CaptionFile, ReadOnlyWhenItChanged) {
    TempDir dir;
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Alt\n");
    // Far from the clock tick of the write, the stamp alone tells.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    CaptionFile file(dir.Dir());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CopyItem(file), "Alt");
    EXPECT_EQ(file.Reads(), 1u);
    // "Neuer" is longer than "Alt", so the stamp differs by its size even if the times were equal.
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Neuer\n");
    EXPECT_EQ(CopyItem(file), "Neuer");
    EXPECT_EQ(file.Reads(), 2u);
}

TEST(CaptionFile, AFileThatAppearsIsRead) {
    TempDir dir;
    // Made before the file exists: an absence seen earlier must not be kept as the answer.
    CaptionFile file(dir.Dir());
    EXPECT_EQ(CopyItem(file), "Copy");
    EXPECT_FALSE(file.Current().InUse());
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Neu\n");
    EXPECT_EQ(CopyItem(file), "Neu");
}

}  // namespace
}  // namespace quelda
