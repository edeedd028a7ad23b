#pragma once
// The desktop's screens in plain numbers (no toolkit types), so that the arithmetic
// of several screens and of scaled screens can be checked alone. The program's
// windows, pointer events and work areas count logical pixels; a screen of ratio 2
// shows each logical pixel as 2 x 2 device pixels, and screen reads count device
// pixels. A screen's top-left corner is the same point in both spaces (screens left
// of or above the primary one have negative coordinates); only the sizes are scaled.
// The program runs with integer ratios (QtPlatform rounds them), where every device
// pixel belongs to exactly one logical pixel; the toolkit's own screen grab also
// copes with a fractional one (CaptureParts).

#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace quelda {

/// One screen as the toolkit reports it.
struct Screen {
    Rect logical;
    /// Device pixels per logical pixel (1 unless scaled); zero, negative or NaN count
    /// as 1.
    double ratio = 1.0;

    /// The ratio as it is used: `ratio`, or 1 where that is no ratio.
    double scale() const { return ratio > 0 ? ratio : 1.0; }
    /// The screen's rectangle in device pixels: the same top-left, the size times the
    /// ratio rounded to the nearest pixel.
    Rect device() const;
};

using Screens = std::vector<Screen>;

/// A fractional device pixel ratio as the skin uses it: rounded to the nearest
/// integer (halves up), never below 1.
int SkinFactor(double ratio);

/// The screen that holds a logical point, else the nearest one; -1 for no screens.
int ScreenAtLogical(const Screens& screens, Point logical);
/// The screen that holds a device point, else the nearest one; -1 for no screens.
int ScreenAtDevice(const Screens& screens, Point device);

/// The device pixel at a logical position, which may fall between logical pixels (a
/// pointer event on a ratio 2 screen reports 10.5 for device pixel 21). Without
/// screens, the position itself.
Point LogicalToDevice(const Screens& screens, double x, double y);
/// The logical pixel that shows a device pixel. Without screens, the pixel itself.
Point DeviceToLogical(const Screens& screens, Point device);
/// The logical pixel that shows `device`, counted from the logical point `corner` (a
/// window's top-left), when both are on the same screen; nullopt when they are not
/// (the pointer is on another screen than the window, whose own position is then
/// the better guess).
std::optional<Point> DeviceToClient(const Screens& screens, Point device, Point corner);

/// The smallest rectangle holding every screen, in logical and in device pixels;
/// empty without screens.
Rect LogicalDesktop(const Screens& screens);
Rect DeviceDesktop(const Screens& screens);

/// The `side` x `side` device rectangle centred on a device pixel (for an even side
/// the pixel is the one right and below the middle).
Rect CentredSquare(Point device, int side);

/// One screen's share of a screen capture.
struct CapturePart {
    int screen = 0;  // index into the screens given
    /// The logical rectangle to grab, relative to the screen's top-left; it covers the
    /// share and, on a fractionally scaled screen, up to a pixel more.
    Rect grab;
    /// The device pixel of the grabbed image where the share begins.
    Point source;
    /// The share in device pixels of the capture, (0, 0) being the wanted rectangle's
    /// top-left.
    Rect target;
};

/// The shares of `wanted` (device pixels) on each screen, in the order of the screens;
/// what no screen covers is in no share (the capture leaves it black).
std::vector<CapturePart> CaptureParts(const Rect& wanted, const Screens& screens);

/// The top-left corner of a window of `width` x `height` (frame included) centred on
/// `area` (a screen's work area). A window larger than the area keeps its top-left
/// corner on the area, so its title and the start of its contents stay visible.
Point CentredIn(const Rect& area, int width, int height);

}  // namespace quelda
