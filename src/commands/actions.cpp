#include "commands/actions.h"

namespace quelda {

namespace {

// Indexed by ActionCode. The member names double as caption.ini's KEY keys, so their
// spelling (including "Complememt") is part of the file format; the display names are
// the corrected English texts users see.
constexpr const char* kMemberNames[kActionCount] = {
    "enCopy",
    "enCopyOuter",
    "enCopyInner",
    "enCopyBoth",
    "enComplememtCopy1",
    "enComplememtCopy2",
    "enComplememtCopy3",
    "enHSB",
    "enSample",
    "enFavorite",
    "enOthers",
    "enMinimum",
    "enEnd",
    "enOption",
    "enMoveFocus",
    "enExchange",
    "enWebCol",
    "enReverse",
    "enRandomAll",
    "enRandomPrime",
    "enRandomLighter",
    "enRandomDarker",
    "enAddFavorite",
    "enUndo",
    "enFront",
};

// The built-in texts shown when caption.ini is absent.
constexpr const char* kDisplayNames[kActionCount] = {
    "Copy",
    "Copy Outer",
    "Copy Inner",
    "Copy Both",
    "Complement Copy1",
    "Complement Copy2",
    "Complement Copy3",
    "HSB",
    "Sample",
    "Favorite",
    "Others",
    "Minimum",
    "End",
    "Option",
    "Move Focus",
    "Exchange Colors",
    "Adjust Web Color",
    "Reverse",
    "Random(All)",
    "Random(Prime)",
    "Random(Lighter)",
    "Random(Darker)",
    "Add to Favorite",
    "Undo",
    "Show window on Top",
};

}  // namespace

const char* ActionMemberName(int code) {
    return code >= 0 && code < kActionCount ? kMemberNames[code] : nullptr;
}

const char* ActionDisplayName(int code) {
    return code >= 0 && code < kActionCount ? kDisplayNames[code] : nullptr;
}

}  // namespace quelda
