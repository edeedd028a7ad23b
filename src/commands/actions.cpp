/*
 * Looks up an action's caption.ini key or its built-in display text in one constant table, using
 * the action's number directly as the row index. A compile-time check ties each row's position to
 * its action's number, so the two lookups need no search, only a range test.
 */
#include "commands/actions.h"

namespace quelda {

namespace {

// The action member is there for InNumberOrder to compare; the lookups go by row index alone.
struct ActionNames {
    Action action;
    // caption.ini's KEY key: part of the file format, spelling ("Complememt") included.
    const char* captionKey;
    // The built-in text shown when caption.ini is absent: the corrected English.
    const char* displayName;
};

// In number order: row n is action n.
constexpr ActionNames kActions[kActionCount] = {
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

// Swapping the rows of Undo (23) and OnTop (24) would put number 24 at n = 23 and stop the build.
// A forgotten row is caught too: the array still has kActionCount elements, the last one is
// zero-filled, and its action 0 differs from 26.
constexpr bool InNumberOrder() {
    for (int n = 0; n < kActionCount; ++n)
        if (ActionNumber(kActions[n].action) != n) return false;
    return true;
}
static_assert(InNumberOrder(), "kActions must list the actions by their key.ini number");

}  // namespace

// The range test comes before the indexing, so -1 or 27 gives nullptr instead of a read outside
// the table.
const char* ActionCaptionKey(int number) {
    return number >= 0 && number < kActionCount ? kActions[number].captionKey : nullptr;
}

const char* ActionDisplayName(int number) {
    return number >= 0 && number < kActionCount ? kActions[number].displayName : nullptr;
}

}  // namespace quelda
