#pragma once
// Logical and device pixels of several screens, in plain numbers. The program's
// windows, pointer events and work areas count logical pixels; a screen of factor 2
// shows each logical pixel as 2 x 2 device pixels, and screen reads count device
// pixels. A screen's top-left corner is the same point in both spaces (screens left
// of or above the primary one have negative coordinates); only the sizes are scaled.

#include <vector>

#include "platform/geometry.h"

namespace quelda {

/// One screen: its rectangle in logical pixels and its integer factor (device pixels
/// per logical pixel, at least 1).
struct ScreenScale {
    Rect logical;
    int factor = 1;
};

/// The screen's rectangle in device pixels.
Rect DeviceBounds(const ScreenScale& screen);

/// A fractional device pixel ratio as the skin uses it: rounded to the nearest
/// integer (halves up), never below 1.
int SkinFactor(double ratio);

/// The screen that holds a logical point, else the nearest one; -1 for no screens.
int ScreenAtLogical(const std::vector<ScreenScale>& screens, Point logical);
/// The screen that holds a device point, else the nearest one; -1 for no screens.
int ScreenAtDevice(const std::vector<ScreenScale>& screens, Point device);

/// The device pixel at a logical position, which may fall between logical pixels (a
/// pointer event on a factor 2 screen reports 10.5 for device pixel 21). Without
/// screens, the position itself.
Point LogicalToDevice(const std::vector<ScreenScale>& screens, double x, double y);
/// The logical pixel that shows a device pixel.
Point DeviceToLogical(const std::vector<ScreenScale>& screens, Point device);

/// The `side` x `side` device rectangle centred on a device pixel (for an even side
/// the pixel is the one right and below the middle).
Rect CentredSquare(Point device, int side);

/// The parts of a device rectangle that some screen shows, in the order of the
/// screens, each relative to the rectangle's top-left; the rest reads as black.
std::vector<Rect> VisibleShares(const Rect& device, const std::vector<ScreenScale>& screens);

}  // namespace quelda
