/*
 * Compares the caption keys and display names given to the action codes with a full copy of the
 * table held here. One loop walks codes and rows together, so the order of the rows is part of the
 * check. The other tests cover distinct keys and codes outside the range.
 */
#include "commands/actions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quelda {
namespace {

struct ActionRow {
    Action action;
    const char* captionKey;
    const char* display;
};

// The whole table: caption.ini keys, display names the built-in texts.
const ActionRow kActions[] = {
    {Action::Copy, "enCopy", "Copy"},
    {Action::CopyOuter, "enCopyOuter", "Copy Outer"},
    {Action::CopyInner, "enCopyInner", "Copy Inner"},
    {Action::CopyBoth, "enCopyBoth", "Copy Both"},
    {Action::ComplementCopy1, "enComplememtCopy1", "Complement Copy1"},
    {Action::ComplementCopy2, "enComplememtCopy2", "Complement Copy2"},
    {Action::ComplementCopy3, "enComplememtCopy3", "Complement Copy3"},
    {Action::Hsb, "enHSB", "HSB"},
    {Action::Sample, "enSample", "Sample"},
    {Action::Favorite, "enFavorite", "Favorite"},
    {Action::Others, "enOthers", "Others"},
    {Action::Minimum, "enMinimum", "Minimum"},
    {Action::End, "enEnd", "End"},
    {Action::Options, "enOption", "Option"},
    {Action::MoveFocus, "enMoveFocus", "Move Focus"},
    {Action::Exchange, "enExchange", "Exchange Colors"},
    {Action::WebColor, "enWebCol", "Adjust Web Color"},
    {Action::Reverse, "enReverse", "Reverse"},
    {Action::RandomAll, "enRandomAll", "Random(All)"},
    {Action::RandomPrime, "enRandomPrime", "Random(Prime)"},
    {Action::RandomLighter, "enRandomLighter", "Random(Lighter)"},
    {Action::RandomDarker, "enRandomDarker", "Random(Darker)"},
    {Action::AddFavorite, "enAddFavorite", "Add to Favorite"},
    {Action::Undo, "enUndo", "Undo"},
    {Action::OnTop, "enFront", "Show window on Top"},
    {Action::PasteColor, "enPasteColor", "Paste Color"},
    {Action::ReadableContrast, "enReadableContrast", "Readable Contrast"},
};

TEST(ActionNamesTest, EveryCodeHasItsNames) {
    // Ties the 27 rows to the action count, so a raised count does not build until the table has
    // its row, and the loop cannot run past the array.
    static_assert(sizeof(kActions) / sizeof(kActions[0]) == kActionCount);
    for (int i = 0; i < kActionCount; ++i) {
        const ActionRow& row = kActions[i];
        // Codes are positions: the row at index i must hold the action numbered i, for example Hsb
        // at 7.
        ASSERT_EQ(ActionNumber(row.action), i);
        ASSERT_NE(ActionCaptionKey(i), nullptr) << i;
        ASSERT_NE(ActionDisplayName(i), nullptr) << i;
        EXPECT_STREQ(ActionCaptionKey(i), row.captionKey);
        EXPECT_STREQ(ActionDisplayName(i), row.display);
    }
}

TEST(ActionNamesTest, MemberNamesAreDistinctKeys) {
    std::set<std::string> names;
    for (int i = 0; i < kActionCount; ++i) names.insert(ActionCaptionKey(i));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kActionCount));
}

TEST(ActionNamesTest, CodesOutsideTheTableHaveNoName) {
    // Takes in both neighbours of the valid range 0 to 26. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int, and the values in the list must share
    // one type.
    for (int code : {-1, kActionCount, 1000, -2147483647 - 1}) {
        EXPECT_EQ(ActionCaptionKey(code), nullptr) << code;
        EXPECT_EQ(ActionDisplayName(code), nullptr) << code;
    }
}

}  // namespace
}  // namespace quelda
