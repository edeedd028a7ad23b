#include "platform/screens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quelda {

namespace {

// Floor division for negative coordinates too.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

template <typename Bounds>
int ScreenAt(const std::vector<ScreenScale>& screens, Point p, Bounds bounds) {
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

int Factor(const ScreenScale& s) {
    return std::max(s.factor, 1);
}

}  // namespace

Rect DeviceBounds(const ScreenScale& screen) {
    const int f = Factor(screen);
    return Rect::fromSize(screen.logical.left, screen.logical.top, screen.logical.width() * f,
                          screen.logical.height() * f);
}

int SkinFactor(double ratio) {
    if (!(ratio >= 1.0)) return 1;  // also NaN
    if (ratio > 64.0) return 64;
    return static_cast<int>(std::floor(ratio + 0.5));
}

int ScreenAtLogical(const std::vector<ScreenScale>& screens, Point logical) {
    return ScreenAt(screens, logical, [](const ScreenScale& s) { return s.logical; });
}

int ScreenAtDevice(const std::vector<ScreenScale>& screens, Point device) {
    return ScreenAt(screens, device, [](const ScreenScale& s) { return DeviceBounds(s); });
}

Point LogicalToDevice(const std::vector<ScreenScale>& screens, double x, double y) {
    const int i = ScreenAtLogical(
        screens, {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))});
    if (i < 0) return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    const ScreenScale& s = screens[static_cast<std::size_t>(i)];
    const int f = Factor(s);
    const Point o{s.logical.left, s.logical.top};
    // Event positions are device pixels divided by the factor: exact up to rounding.
    return {o.x + static_cast<int>(std::floor((x - o.x) * f + 1e-6)),
            o.y + static_cast<int>(std::floor((y - o.y) * f + 1e-6))};
}

Point DeviceToLogical(const std::vector<ScreenScale>& screens, Point device) {
    const int i = ScreenAtDevice(screens, device);
    if (i < 0) return device;
    const ScreenScale& s = screens[static_cast<std::size_t>(i)];
    const int f = Factor(s);
    const Point o{s.logical.left, s.logical.top};
    return {o.x + FloorDiv(device.x - o.x, f), o.y + FloorDiv(device.y - o.y, f)};
}

Rect CentredSquare(Point device, int side) {
    const int before = side / 2;
    return Rect::fromSize(device.x - before, device.y - before, side, side);
}

std::vector<Rect> VisibleShares(const Rect& device, const std::vector<ScreenScale>& screens) {
    std::vector<Rect> shares;
    for (const ScreenScale& s : screens) {
        const Rect cut = Intersect(DeviceBounds(s), device);
        if (!cut.empty()) shares.push_back(cut.movedBy(-device.left, -device.top));
    }
    return shares;
}

}  // namespace quelda
