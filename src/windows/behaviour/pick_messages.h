#pragma once
// The message line's reports of a screen pick, the same from the Others window's
// dropper and from a pick started from outside (--dropper, the global key).

namespace quelda {

constexpr const char* kPickCancelledText = "The pick was cancelled";
constexpr const char* kPickFailedText = "The pick failed";
/// A portal pick answers one colour: the 3 x 3 or 5 x 5 mean cannot be taken.
constexpr const char* kOnePixelPickText =
    "The desktop's colour picker gives one pixel: the area is not averaged";

}  // namespace quelda
