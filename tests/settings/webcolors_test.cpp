/*
 * Checks the colour table read from webcolor.ini and the search in it. LoadWebColors takes the
 * codes of [COLOR CODE] by line position and accepts exactly 140 of them; ParseWebColors applies
 * the same rule to lines in memory. FindWebColorIndex gives the first entry equal to a value, and
 * FindWebColorName gives the name stored for that index, read from the file at each call, so it
 * needs both the loaded table and the folder.
 */
#include "settings/webcolors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

// A webcolor.ini with `count` code lines: line i holds the value i unless
// `lines` overrides it.
std::string WebColorIni(int count, const std::vector<std::pair<int, std::string>>& lines = {}) {
    std::string text = "[COLOR CODE]\n";
    for (int i = 0; i < count; ++i) {
        std::string line = "WebCol" + std::to_string(i) + "=" + std::to_string(i);
        for (const auto& [at, replacement] : lines) {
            // Replaces the whole line with its key, and the last override for an index wins. An
            // index of count or more has no effect.
            if (at == i) line = replacement;
        }
        text += line + "\n";
    }
    text += "[COLOR NAME]\n";
    for (int i = 0; i < count; ++i)
        text += "WebColName" + std::to_string(i) + "=Name" + std::to_string(i) + "\n";
    return text;
}

struct LoadRow {
    const char* name;
    // nullopt means that no file is written at all, unlike a file without the section.
    std::optional<std::string> file;
    bool loads;
};

class WebColorLoad : public ::testing::TestWithParam<LoadRow> {};

TEST_P(WebColorLoad, SucceedsOnlyWithExactly140Lines) {
    TempDir dir;
    if (GetParam().file) dir.Write("webcolor.ini", *GetParam().file);
    WebColorTable table;
    // No generated line holds -7, so a table that was touched can be told from one left alone.
    table.fill(-7);
    EXPECT_EQ(LoadWebColors(dir.Dir(), table), GetParam().loads);
    if (GetParam().loads) {
        EXPECT_EQ(table[0], 0);
        EXPECT_EQ(table[139], 139);
    } else {
        EXPECT_EQ(table[0], -7);  // a failed load leaves the table alone
    }
}

// substr(12) cuts off "[COLOR CODE]", which is twelve characters long, to put the lower-case
// header in its place.
INSTANTIATE_TEST_SUITE_P(
    Rows, WebColorLoad,
    ::testing::Values(
        LoadRow{"Exactly140", WebColorIni(140), true}, LoadRow{"Lines139", WebColorIni(139), false},
        LoadRow{"Lines141", WebColorIni(141), false}, LoadRow{"MissingFile", std::nullopt, false},
        LoadRow{"MissingSection", "[COLOR NAME]\nWebColName0=Black\n", false},
        LoadRow{"EmptySection", "[COLOR CODE]\n\n[COLOR NAME]\n", false},
        LoadRow{"SectionNameIgnoresCase", "[color code]" + WebColorIni(140).substr(12), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebColors, LineOrderDecidesAndValueRunsToTheNextEquals) {
    TempDir dir;
    // Keys in the code section are not looked at, so "White" still fills entry 7. "a=12=5" gives
    // the 12 between the two equals signs, and a value without digits gives 0.
    dir.Write("webcolor.ini", WebColorIni(140, {{7, "White=16777215"},
                                                {0, "AnyName = 255"},
                                                {1, "a=12=5"},
                                                {2, "b=  -1  "},
                                                {3, "c=blue"}}));
    WebColorTable table{};
    ASSERT_TRUE(LoadWebColors(dir.Dir(), table));
    EXPECT_EQ(table[7], 16777215);
    EXPECT_EQ(table[0], 255);
    EXPECT_EQ(table[1], 12);
    EXPECT_EQ(table[2], -1);
    EXPECT_EQ(table[3], 0);
    EXPECT_EQ(FindWebColorName(dir.Dir(), table, 16777215), "Name7");
}

TEST(WebColors, NameOfTheFirstEqualEntryReadAtEveryCall) {
    TempDir dir;
    dir.Write("webcolor.ini", WebColorIni(140, {{20, "x=5"}}));  // 5 at index 5 and 20
    WebColorTable table{};
    ASSERT_TRUE(LoadWebColors(dir.Dir(), table));
    EXPECT_EQ(FindWebColorName(dir.Dir(), table, 5), "Name5");
    EXPECT_EQ(FindWebColorName(dir.Dir(), table, 12345678), "");

    std::string edited = WebColorIni(140, {{20, "x=5"}});
    // 17 is the length of the text searched for. Its equals sign keeps the search from stopping at
    // WebColName50.
    edited.replace(edited.find("WebColName5=Name5"), 17, "WebColName5=Renamed");
    dir.Write("webcolor.ini", edited);
    // The table is not loaded again; only the name comes from the changed file.
    EXPECT_EQ(FindWebColorName(dir.Dir(), table, 5), "Renamed");

    edited.replace(edited.find("WebColName5=Renamed"), 19, "");
    dir.Write("webcolor.ini", edited);
    EXPECT_EQ(FindWebColorName(dir.Dir(), table, 5), "");  // missing key: empty, not the next entry
}

TEST(WebColors, ParseLeavesTheTableAsItWasUnless140Lines) {
    WebColorTable table;
    table.fill(5);
    // One line short of the 140 needed; the push_back below completes them.
    const std::vector<std::string> lines(139, "a=1");
    EXPECT_FALSE(ParseWebColors(lines, table));
    EXPECT_EQ(table[0], 5);
    std::vector<std::string> full = lines;
    // Reading starts at the "n", so the value is 0 and the 7 at the end is not picked up.
    full.push_back("no equals 7");  // the whole line is the value
    EXPECT_TRUE(ParseWebColors(full, table));
    EXPECT_EQ(table[0], 1);
    EXPECT_EQ(table[139], 0);
}

TEST(WebColors, IndexOfTheFirstEqualEntry) {
    WebColorTable table{};
    // Gives 1 to 70 twice, at indexes 0 to 69 and again at 70 to 139, so each value has a later
    // twin that must not be returned. 0 and 71 lie just outside and give -1.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<ColorValue>(i % 70) + 1;
    EXPECT_EQ(FindWebColorIndex(table, 1), 0);
    EXPECT_EQ(FindWebColorIndex(table, 70), 69);
    EXPECT_EQ(FindWebColorIndex(table, 0), -1);
    EXPECT_EQ(FindWebColorIndex(table, 71), -1);
}

}  // namespace
}  // namespace quelda
