/*
 * Checks the text conversions behind the strings in data.ini with two tables of rows. One runs
 * ReplaceAll on plain strings; the other runs ExpandPlaceholders and EncodePlaceholders as each
 * other's inverse, so a PlaceholderRow must hold in both directions. StoredDefault takes the
 * stored side of the first seven rows from kDataIniFields, which ties them to the defaults of a
 * new file. Two further tests call a single direction.
 */
#include "settings/placeholders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "settings/settings.h"

namespace quelda {
namespace {

// ---------------------------------------------------------------------------

struct ReplaceRow {
    const char* name;
    const char* text;
    const char* search;
    const char* replacement;
    const char* result;
};
// googletest finds this overload by the argument's namespace and names the row in a failure
// message.
void PrintTo(const ReplaceRow& row, std::ostream* os) {
    *os << row.name;
}

class ReplaceAllTest : public testing::TestWithParam<ReplaceRow> {};

// A match is used up from the left and the scan goes on behind it: "aaa" with "aa" turned into "b"
// gives "ba", as the last letter alone is no match.
TEST_P(ReplaceAllTest, ReplacesLeftToRight) {
    const ReplaceRow& row = GetParam();
    EXPECT_EQ(ReplaceAll(row.text, row.search, row.replacement), row.result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllTest,
    testing::Values(ReplaceRow{"Every", "a-b-c", "-", "+", "a+b+c"},
                    ReplaceRow{"InsertedTextNotSearchedAgain", "aaa", "a", "aa", "aaaaaa"},
                    ReplaceRow{"ReplacementContainsSearch", "%X%", "%X%", "%X%%X%", "%X%%X%"},
                    ReplaceRow{"NonOverlapping", "aaa", "aa", "b", "ba"},
                    ReplaceRow{"ExactCase", "%space%%SPACE%", "%SPACE%", " ", "%space% "},
                    ReplaceRow{"EmptyReplacementDeletes", "#FF#00", "#", "", "FF00"},
                    ReplaceRow{"EmptySearchLeavesText", "abc", "", "x", "abc"},
                    ReplaceRow{"NoMatch", "abc", "d", "x", "abc"},
                    ReplaceRow{"EmptyText", "", "a", "x", ""},
                    ReplaceRow{"WholeText", "abc", "abc", "", ""}),
    [](const testing::TestParamInfo<ReplaceRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------

// The text a new data.ini stores under key.
std::string StoredDefault(const char* key) {
    for (const DataIniField& row : kDataIniFields) {
        if (std::strcmp(row.key, key) == 0) return row.defaultText;
    }
    // A misspelt key yields text without a placeholder, so its row fails in the comparison.
    return "<no such key>";
}

struct PlaceholderRow {
    const char* name;
    // Owned strings, because StoredDefault returns by value and a pointer into its result would
    // dangle.
    std::string stored;
    std::string expanded;
};
void PrintTo(const PlaceholderRow& row, std::ostream* os) {
    *os << row.name;
}

class PlaceholderTest : public testing::TestWithParam<PlaceholderRow> {};

TEST_P(PlaceholderTest, ExpandsStoredForm) {
    EXPECT_EQ(ExpandPlaceholders(GetParam().stored), GetParam().expanded);
}

// This holds only for rows whose stored form spells out each blank, tab and CR LF; a raw blank in
// stored would come back as %SPACE%.
TEST_P(PlaceholderTest, EncodingGivesStoredFormBack) {
    EXPECT_EQ(EncodePlaceholders(GetParam().expanded), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaceholderTest,
    testing::Values(PlaceholderRow{"Head1", StoredDefault("strComplement00"), "<FONT COLOR=\""},
                    PlaceholderRow{"Tail1", StoredDefault("strComplement01"), "\"></FONT>"},
                    PlaceholderRow{"Head2", StoredDefault("strComplement10"), "<TABLE BGCOLOR=\""},
                    PlaceholderRow{"Tail2", StoredDefault("strComplement11"), "\">\r\n</TABLE>"},
                    PlaceholderRow{"Head3", StoredDefault("strComplement20"), "<BODY BGCOLOR=\""},
                    PlaceholderRow{"Tail3", StoredDefault("strComplement21"), "\">\r\n</BODY>"},
                    PlaceholderRow{"Both", StoredDefault("strBoth"), " "},
                    PlaceholderRow{"AllThree", "a%SPACE%b%TAB%c%RETURN%d", "a b\tc\r\nd"},
                    PlaceholderRow{"Repeated", "%SPACE%%SPACE%", "  "},
                    PlaceholderRow{"OtherCaseUnchanged", "%space%%Tab%", "%space%%Tab%"},
                    // %SPACE% goes first, so the %TAB% that overlaps it is never seen.
                    PlaceholderRow{"SpaceBeforeTab", "%TAB%SPACE%", "%TAB "},
                    PlaceholderRow{"StrayPercent", "%%SPACE%%", "% %"},
                    PlaceholderRow{"Empty", "", ""}),
    [](const testing::TestParamInfo<PlaceholderRow>& info) { return info.param.name; });

TEST(ExpandPlaceholdersTest, OtherLetterCaseAndPartialNamesStay) {
    EXPECT_EQ(ExpandPlaceholders("%space%%Tab%%return%"), "%space%%Tab%%return%");
    // The first match uses up the middle percent sign, so what is left, "SPACE%", is no
    // placeholder.
    EXPECT_EQ(ExpandPlaceholders("%SPACE%SPACE%"), " SPACE%");
    EXPECT_EQ(ExpandPlaceholders("%RETURN"), "%RETURN");
}

// The blank after TABLE stays as it is, where EncodePlaceholders would write %SPACE%.
TEST(EncodeTabsAndBreaksTest, KeepsBlanksAndShowsTabsAndBreaks) {
    EXPECT_EQ(EncodeTabsAndBreaks("<TABLE BGCOLOR=\"\">\r\n</TABLE>\t"),
              "<TABLE BGCOLOR=\"\">%RETURN%</TABLE>%TAB%");
    // A bare line feed is no CR LF pair.
    EXPECT_EQ(EncodeTabsAndBreaks("a\nb\rc"), "a\nb\rc");
}

}  // namespace
}  // namespace quelda
