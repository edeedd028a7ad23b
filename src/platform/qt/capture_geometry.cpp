/*
 * Splits a capture among the screens it touches and centres windows. The wanted rectangle is cut
 * against each screen's device rectangle, and the overlap is expressed as logical pixels to grab,
 * an offset inside the grabbed image and a place in the capture. Centring is independent of this
 * and uses no ratio.
 */
#include "platform/qt/capture_geometry.h"

#include <algorithm>
#include <cmath>

namespace quelda {
namespace {

// A ratio of zero or less counts as 1, so CaptureParts can divide by the result.
double Ratio(const ScreenInfo& screen) { return screen.ratio > 0 ? screen.ratio : 1.0; }

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Rect DeviceRect(const ScreenInfo& screen) {
    const double ratio = Ratio(screen);
    const Rect& g = screen.geometry;
    return Rect::fromSize(g.left, g.top, Round(g.width() * ratio), Round(g.height() * ratio));
}

std::vector<CapturePart> CaptureParts(const Rect& wanted, const std::vector<ScreenInfo>& screens) {
    std::vector<CapturePart> parts;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const double ratio = Ratio(screens[i]);
        const Rect device = DeviceRect(screens[i]);
        const Rect share = Intersect(device, wanted);
        if (share.empty()) continue;
        // Whole logical pixels that cover the share: down at the start, up at the end.
        const int left = static_cast<int>(std::floor((share.left - device.left) / ratio));
        const int top = static_cast<int>(std::floor((share.top - device.top) / ratio));
        const int right = static_cast<int>(std::ceil((share.right - device.left) / ratio));
        const int bottom = static_cast<int>(std::ceil((share.bottom - device.top) / ratio));
        CapturePart part;
        // Screens without a share are skipped, so a part's position in the list can differ from
        // this index.
        part.screen = static_cast<int>(i);
        part.grab = {left, top, right, bottom};
        // At ratio 1.5, a share 100 device pixels in gives left 66, which starts at device pixel
        // 99: source 1.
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
    // Height 701 in an area of 1000 leaves 299: 149 above, 150 below.
    const int top = area.top + std::max(area.height() - height, 0) / 2;
    return {left, top};
}

}  // namespace quelda
