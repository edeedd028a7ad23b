/*
 * Stateless integer arithmetic on rectangles whose right and bottom edges are exclusive.
 * MonitorFor combines the helpers in two passes. It ranks the monitors by OverlapArea, and only
 * when none overlaps the window does it rank them by DistanceSquared from the window's centre.
 */
#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>

namespace quelda {

std::int64_t OverlapArea(const Rect& a, const Rect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    // Both extents must be positive: rectangles apart on both axes give two negative numbers,
    // whose product would pass for an overlap.
    return w > 0 && h > 0 ? w * h : 0;
}

Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

std::int64_t DistanceSquared(const Rect& r, std::int64_t x, std::int64_t y) {
    // The last column inside is right - 1, so with right = 100 an x of 100 is 1 away, not 0.
    const std::int64_t dx = x < r.left ? r.left - x : (x >= r.right ? x - (r.right - 1) : 0);
    const std::int64_t dy = y < r.top ? r.top - y : (y >= r.bottom ? y - (r.bottom - 1) : 0);
    return dx * dx + dy * dy;
}

int MonitorFor(const std::vector<Rect>& monitors, const Rect& window) {
    int best = -1;
    std::int64_t bestOverlap = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t o = OverlapArea(monitors[i], window);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) return best;
    const std::int64_t cx = (std::int64_t{window.left} + window.right) / 2;
    const std::int64_t cy = (std::int64_t{window.top} + window.bottom) / 2;
    std::int64_t nearest = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t d = DistanceSquared(monitors[i], cx, cy);
        // While best is still -1 the first monitor is taken whatever its distance, so the starting
        // 0 in nearest is never compared.
        if (best < 0 || d < nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace quelda
