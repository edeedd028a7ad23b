/*
 * Converts points and rectangles between logical and device pixels across several screens, and
 * splits a capture rectangle into shares per screen. Point conversions first pick a screen through
 * ScreenAt, then scale the offset from that screen's top-left corner, which both spaces share. The
 * public functions pass ScreenAt and Desktop a lambda that selects the logical or the device
 * rectangle, so one search and one union serve both spaces. Nothing is kept between calls; the
 * caller passes the screen list each time.
 */
#include "platform/screens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quelda {

namespace {

int Round(double v) {
    return static_cast<int>(std::lround(v));
}
int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

// Linear search for the smallest squared distance. The comparison is strict, so on a tie the
// earlier screen in the list wins; an empty list leaves -1, which callers must test before
// indexing.
template <typename Bounds>
int ScreenAt(const Screens& screens, Point p, Bounds bounds) {
    int best = -1;
    std::int64_t bestDistance = INT64_MAX;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::int64_t d = DistanceSquared(bounds(screens[i]), p.x, p.y);
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

template <typename Bounds>
Rect Desktop(const Screens& screens, Bounds bounds) {
    if (screens.empty()) return {};
    Rect all = bounds(screens.front());
    for (const Screen& s : screens) all = Union(all, bounds(s));
    return all;
}

// The logical pixel of a device pixel on `s`. With an integer ratio the division is
// exact: an int offset over a ratio of at most a few dozen never rounds onto the next
// integer.
Point ToLogical(const Screen& s, Point device) {
    // Floor rather than a cast, because the offset is negative when the point lies left of or
    // above the nearest screen. With ratio 2 and a corner at 100, device 121 gives 100 +
    // floor(10.5) = 110, and device 99 gives 99.
    const double ratio = s.scale();
    const Point o = s.logical.topLeft();
    return {o.x + Floor((device.x - o.x) / ratio), o.y + Floor((device.y - o.y) / ratio)};
}

}  // namespace

Rect Screen::device() const {
    const double r = scale();
    return Rect::fromSize(logical.left, logical.top, Round(logical.width() * r),
                          Round(logical.height() * r));
}

int SkinFactor(double ratio) {
    if (!(ratio >= 1.0)) return 1;  // also NaN
    // Capped before the cast, since a huge or infinite ratio would not fit an int.
    if (ratio > 64.0) return 64;
    return static_cast<int>(std::floor(ratio + 0.5));
}

int ScreenAtLogical(const Screens& screens, Point logical) {
    return ScreenAt(screens, logical, [](const Screen& s) { return s.logical; });
}

int ScreenAtDevice(const Screens& screens, Point device) {
    return ScreenAt(screens, device, [](const Screen& s) { return s.device(); });
}

// The small addend keeps a product that lands just under a whole number, such as 20.9999999, from
// being floored to the pixel before.
Point LogicalToDevice(const Screens& screens, double x, double y) {
    const int i = ScreenAtLogical(screens, {Floor(x), Floor(y)});
    if (i < 0) return {Floor(x), Floor(y)};
    const Screen& s = screens[static_cast<std::size_t>(i)];
    const double ratio = s.scale();
    const Point o = s.logical.topLeft();
    // Event positions are device pixels divided by the ratio: exact up to rounding.
    return {o.x + Floor((x - o.x) * ratio + 1e-6), o.y + Floor((y - o.y) * ratio + 1e-6)};
}

Point DeviceToLogical(const Screens& screens, Point device) {
    const int i = ScreenAtDevice(screens, device);
    if (i < 0) return device;
    return ToLogical(screens[static_cast<std::size_t>(i)], device);
}

std::optional<Point> DeviceToClient(const Screens& screens, Point device, Point corner) {
    // Without screens both lookups give -1 and match, so the result is then plainly device minus
    // corner.
    if (ScreenAtDevice(screens, device) != ScreenAtLogical(screens, corner)) return std::nullopt;
    const Point logical = DeviceToLogical(screens, device);
    return Point{logical.x - corner.x, logical.y - corner.y};
}

Rect LogicalDesktop(const Screens& screens) {
    return Desktop(screens, [](const Screen& s) { return s.logical; });
}

Rect DeviceDesktop(const Screens& screens) {
    return Desktop(screens, [](const Screen& s) { return s.device(); });
}

Rect CentredSquare(Point device, int side) {
    const int before = side / 2;
    return Rect::fromSize(device.x - before, device.y - before, side, side);
}

std::vector<CapturePart> CaptureParts(const Rect& wanted, const Screens& screens) {
    std::vector<CapturePart> parts;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const double ratio = screens[i].scale();
        const Rect device = screens[i].device();
        const Rect share = Intersect(device, wanted);
        if (share.empty()) continue;
        // Whole logical pixels that cover the share: down at the start, up at the end.
        const int left = Floor((share.left - device.left) / ratio);
        const int top = Floor((share.top - device.top) / ratio);
        const int right = static_cast<int>(std::ceil((share.right - device.left) / ratio));
        const int bottom = static_cast<int>(std::ceil((share.bottom - device.top) / ratio));
        CapturePart part;
        part.screen = static_cast<int>(i);
        // At ratio 1.5, a share from 100 to 200 on a screen starting at 0 grabs logical 66 to 134;
        // the grab begins at device 99, so the source offset is 1.
        part.grab = {left, top, right, bottom};
        part.source = {share.left - device.left - Round(left * ratio),
                       share.top - device.top - Round(top * ratio)};
        part.target = share.movedBy(-wanted.left, -wanted.top);
        parts.push_back(part);
    }
    return parts;
}

Point CentredIn(const Rect& area, int width, int height) {
    // Halves rounded down: an odd pixel left over goes to the right and bottom margins.
    const int left = area.left + std::max(area.width() - width, 0) / 2;
    // The clamp comes before halving: a height of 1200 in an area of 1000 adds 0, not -100.
    const int top = area.top + std::max(area.height() - height, 0) / 2;
    return {left, top};
}

}  // namespace quelda
