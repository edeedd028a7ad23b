#pragma once
// The one-shot pick of a screen pixel (quelda --pick): the screen is read once, then
// shown unchanged on a full-screen surface under the dropper cursor; a left click takes
// the pixel under the cursor's hot spot, Escape or a right click cancels. No window of
// the program is opened. This header names no Qt type.

#include <optional>

#include "colour/colour.h"
#include "platform/platform.h"

namespace quelda {

/// Runs the pick in its own event loop and returns the colour, or nothing when it was
/// cancelled or the screen could not be read (said on the error stream). Needs the
/// QApplication; `platform` reads the screen.
std::optional<ColorValue> PickScreenPixel(Platform& platform, const ArgbImage& cursor);

}  // namespace quelda
