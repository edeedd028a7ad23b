#pragma once
#include <cstdint>

namespace quelda {

/// The 27 commands. The numbers are stored in key.ini (the action of each shortcut
/// key) and never change; caption.ini names each command by its own KEY key
/// (ActionCaptionKey, actions.cpp).
enum class Action : std::int32_t {
    Copy = 0,
    CopyOuter = 1,
    CopyInner = 2,
    CopyBoth = 3,
    ComplementCopy1 = 4,
    ComplementCopy2 = 5,
    ComplementCopy3 = 6,
    Hsb = 7,
    Sample = 8,
    Favorite = 9,
    Others = 10,
    Minimum = 11,
    End = 12,
    Options = 13,
    MoveFocus = 14,
    Exchange = 15,
    WebColor = 16,
    Reverse = 17,
    RandomAll = 18,
    RandomPrime = 19,
    RandomLighter = 20,
    RandomDarker = 21,
    AddFavorite = 22,
    Undo = 23,
    OnTop = 24,
    PasteColor = 25,        // the clipboard's colour code into the focused slot
    ReadableContrast = 26,  // the focused colour made readable against the other slot
};
constexpr int kActionCount = 27;

/// The action's number, as key.ini stores it (0..26).
constexpr int ActionNumber(Action action) {
    return static_cast<int>(action);
}

/// The action n places after `first` in a run of related actions (the complement
/// copies, the tool windows, the random modes). The caller keeps n inside the run.
constexpr Action ActionAfter(Action first, int n) {
    return static_cast<Action>(ActionNumber(first) + n);
}

/// How many places `action` lies after `first`: the inverse of ActionAfter.
constexpr int ActionOffset(Action action, Action first) {
    return ActionNumber(action) - ActionNumber(first);
}

/// caption.ini's KEY key of action number `number` ("enCopy" .. "enReadableContrast");
/// nullptr outside 0..26.
const char* ActionCaptionKey(int number);
/// "Copy" .. "Readable Contrast"; nullptr outside 0..26.
const char* ActionDisplayName(int number);

}  // namespace quelda
