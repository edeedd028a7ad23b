#pragma once
// Plain value types shared by the core and the platform layer. Screen and client
// coordinates are pixels.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quelda {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// A rectangle with right = left + width and bottom = top + height (exclusive).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    /// No pixel: zero or negative width or height.
    bool empty() const { return right <= left || bottom <= top; }
    Point topLeft() const { return {left, top}; }
    /// The middle pixel; of an even side the one right of or below the middle.
    Point centre() const { return {left + width() / 2, top + height() / 2}; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    /// Whether the two share at least one pixel (never for an empty one).
    bool intersects(const Rect& o) const {
        return std::max(left, o.left) < std::min(right, o.right) &&
               std::max(top, o.top) < std::min(bottom, o.bottom);
    }
    Rect movedBy(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    static Rect fromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The pixels `a` and `b` share (0 when they do not meet); 64-bit, for any int sizes.
std::int64_t OverlapArea(const Rect& a, const Rect& b);
/// The rectangle `a` and `b` share; zero or negative width or height when they do
/// not meet.
Rect Intersect(const Rect& a, const Rect& b);
/// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

/// The monitor a window belongs to: the one it overlaps most (the first of equals);
/// when it overlaps none, the one nearest to its centre. -1 for no monitors.
int MonitorFor(const std::vector<Rect>& monitors, const Rect& window);

/// The squared distance from (x, y) to the nearest pixel of `r` (0 inside); 64-bit, so
/// that any int coordinates are safe.
std::int64_t DistanceSquared(const Rect& r, std::int64_t x, std::int64_t y);

/// Window positions are kept in twips in the data files: 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;

}  // namespace quelda
