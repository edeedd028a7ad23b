#pragma once
// Which parts of which screens a screen capture reads, and where a window centred on a
// screen goes, in plain numbers (no Qt types), so the arithmetic of several screens and
// of scaled screens can be checked alone.

#include <vector>

#include "platform/geometry.h"

namespace quelda {

/// A screen as the toolkit reports it: its geometry in logical pixels and its device
/// pixel ratio (device pixels per logical pixel, 1 unless scaled). The top-left of
/// the geometry is the screen's top-left in device pixels as well (screens left of
/// or above the primary one have negative coordinates); only the size is scaled.
struct ScreenInfo {
    Rect geometry;
    double ratio = 1.0;
};

/// One screen's share of a capture.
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

/// The screen's rectangle in device pixels.
Rect DeviceRect(const ScreenInfo& screen);

/// The shares of `wanted` (device pixels) on each screen, in the order of the screens;
/// what no screen covers is in no share (the capture leaves it black).
std::vector<CapturePart> CaptureParts(const Rect& wanted, const std::vector<ScreenInfo>& screens);

/// The top-left corner of a window of `width` x `height` (frame included) centred on
/// `area` (a screen's work area). A window larger than the area keeps its top-left
/// corner on the area, so its title and the start of its contents stay visible.
Point CentredIn(const Rect& area, int width, int height);

}  // namespace quelda
