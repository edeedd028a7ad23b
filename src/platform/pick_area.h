#pragma once
// The dropper's arithmetic in device pixels, apart from any window: the mean colour of
// a square area around the picked pixel, and a keyboard nudge of the pointer that
// stays on the screens. Screens are given as device rectangles; an empty list means
// the whole plane exists (nothing is cut).

#include <vector>

#include "colour/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace quelda {

/// The sides the dropper averages over: one pixel, 3 x 3 or 5 x 5 device pixels.
constexpr int kPickSides[] = {1, 3, 5};
/// `side` when it is one of kPickSides, else 1.
int ValidPickSide(int side);

/// The mean of the side x side device pixels centred on `centre`, read from `shot`,
/// whose pixel (0, 0) is the device pixel `shotOrigin`. Only pixels inside the shot and
/// on a screen count (at a screen's edge the area is cut to what exists); each channel
/// is the mean of its 8-bit values rounded half up. kNoColor when no pixel counts.
ColorValue AreaMean(const Surface& shot, Point shotOrigin, Point centre, int side,
                    const std::vector<Rect>& screens);

/// The device pixel `from` moved by (dx, dy), held on the screen it is on: a nudge
/// that would leave that screen for no screen stops at its edge, one onto a
/// neighbouring screen goes there.
Point NudgedPointer(Point from, int dx, int dy, const std::vector<Rect>& screens);

/// The nudge an arrow key asks for: one device pixel, ten with Shift (kShiftMask);
/// (0, 0) for any other key.
Point NudgeForKey(int keyCode, int shift);

}  // namespace quelda
