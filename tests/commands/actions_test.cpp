/*
 * Checks that the action codes, their caption.ini keys and their built-in display texts agree with
 * the table spelled out here. The first test walks the table by index and compares both lookup
 * functions with it, the second collects the member names in a set to find a repeated key, and the
 * third expects a null pointer from both lookups for codes outside the range.
 */
#include "commands/actions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quelda {
namespace {

struct ActionRow {
    int code;
    const char* member;
    const char* display;
};

// The whole table: member names are caption.ini keys, display names the built-in texts.
const ActionRow kActions[] = {
    {enCopy, "enCopy", "Copy"},
    {enCopyOuter, "enCopyOuter", "Copy Outer"},
    {enCopyInner, "enCopyInner", "Copy Inner"},
    {enCopyBoth, "enCopyBoth", "Copy Both"},
    {enComplememtCopy1, "enComplememtCopy1", "Complement Copy1"},
    {enComplememtCopy2, "enComplememtCopy2", "Complement Copy2"},
    {enComplememtCopy3, "enComplememtCopy3", "Complement Copy3"},
    {enHSB, "enHSB", "HSB"},
    {enSample, "enSample", "Sample"},
    {enFavorite, "enFavorite", "Favorite"},
    {enOthers, "enOthers", "Others"},
    {enMinimum, "enMinimum", "Minimum"},
    {enEnd, "enEnd", "End"},
    {enOption, "enOption", "Option"},
    {enMoveFocus, "enMoveFocus", "Move Focus"},
    {enExchange, "enExchange", "Exchange Colors"},
    {enWebCol, "enWebCol", "Adjust Web Color"},
    {enReverse, "enReverse", "Reverse"},
    {enRandomAll, "enRandomAll", "Random(All)"},
    {enRandomPrime, "enRandomPrime", "Random(Prime)"},
    {enRandomLighter, "enRandomLighter", "Random(Lighter)"},
    {enRandomDarker, "enRandomDarker", "Random(Darker)"},
    {enAddFavorite, "enAddFavorite", "Add to Favorite"},
    {enUndo, "enUndo", "Undo"},
    {enFront, "enFront", "Show window on Top"},
};

TEST(ActionNamesTest, EveryCodeHasItsNames) {
    // A code added without a row stops the build here, so the loop below cannot read past the
    // table.
    static_assert(sizeof(kActions) / sizeof(kActions[0]) == kActionCount);
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& row = kActions[i];
        // A row must stand at the index equal to its code, because the names are looked up by i.
        ASSERT_EQ(row.code, i);
        ASSERT_NE(ActionMemberName(i), nullptr) << i;
        ASSERT_NE(ActionDisplayName(i), nullptr) << i;
        EXPECT_STREQ(ActionMemberName(i), row.member);
        EXPECT_STREQ(ActionDisplayName(i), row.display);
    }
}

TEST(ActionNamesTest, MemberNamesAreDistinctKeys) {
    std::set<std::string> names;
    for (int i = 0; i < kActionCount; ++i) names.insert(ActionMemberName(i));
    // The set stores a repeated name once, so two equal keys among the 25 would leave 24.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kActionCount));
}

TEST(ActionNamesTest, CodesOutsideTheTableHaveNoName) {
    // The last value is the smallest 32-bit int, written as a subtraction because 2147483648 does
    // not fit an int.
    for (int code : {-1, kActionCount, 1000, -2147483647 - 1}) {
        EXPECT_EQ(ActionMemberName(code), nullptr) << code;
        EXPECT_EQ(ActionDisplayName(code), nullptr) << code;
    }
}

}  // namespace
}  // namespace quelda
