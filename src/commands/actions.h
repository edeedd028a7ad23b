#pragma once
#include <cstdint>

namespace quelda {

/// The 25 commands. The member names are also caption.ini's KEY keys.
enum ActionCode : std::int32_t {
    enCopy = 0,
    enCopyOuter = 1,
    enCopyInner = 2,
    enCopyBoth = 3,
    enComplememtCopy1 = 4,
    enComplememtCopy2 = 5,
    enComplememtCopy3 = 6,
    enHSB = 7,
    enSample = 8,
    enFavorite = 9,
    enOthers = 10,
    enMinimum = 11,
    enEnd = 12,
    enOption = 13,
    enMoveFocus = 14,
    enExchange = 15,
    enWebCol = 16,
    enReverse = 17,
    enRandomAll = 18,
    enRandomPrime = 19,
    enRandomLighter = 20,
    enRandomDarker = 21,
    enAddFavorite = 22,
    enUndo = 23,
    enFront = 24,
};
constexpr int kActionCount = 25;

/// The action n places after `first` in a run of related actions (the complement
/// copies, the tool windows, the random modes). The caller keeps n inside the run.
constexpr ActionCode ActionAfter(ActionCode first, int n) {
    return static_cast<ActionCode>(first + n);
}

/// "enCopy" .. "enFront"; nullptr outside 0..24.
const char* ActionMemberName(int code);
/// "Copy" .. "Show window on Top"; nullptr outside 0..24.
const char* ActionDisplayName(int code);

}  // namespace quelda
