#pragma once
// The one-shot pick of a screen pixel (quelda --pick, quelda --dropper): the screen is
// read once, then shown unchanged on a full-screen surface under the dropper cursor; a
// left click, Enter or Space takes the pixel under the cursor's hot spot (or the mean
// of the area around it), the arrow keys move the pointer by one device pixel (ten
// with Shift), Escape or a right click cancels. No window of the program is opened.
// This header names no Qt type.

#include "colour/colour.h"
#include "platform/platform.h"

namespace quelda {

/// Runs the pick in its own event loop and returns its colour (Picked), a cancel, or a
/// failure with its reason (no screen, an unreadable screen). `side` is the square of
/// device pixels averaged (1, 3 or 5). Needs the QApplication; `platform` reads the
/// screen and moves the pointer.
DesktopPick PickScreenPixel(Platform& platform, const ArgbImage& cursor, int side);

}  // namespace quelda
