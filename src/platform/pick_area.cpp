/*
 * Averages a small square of captured pixels into one colour, and turns arrow keys into pointer
 * moves that end on a screen. Both halves use the same test of a point against the screen
 * rectangles. NudgeForKey yields an offset in the form NudgedPointer takes as dx and dy. No state
 * is kept between calls.
 */
#include "platform/pick_area.h"

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"

namespace quelda {

namespace {

bool OnScreen(Point p, const std::vector<Rect>& screens) {
    if (screens.empty()) return true;
    return std::any_of(screens.begin(), screens.end(),
                       [p](const Rect& s) { return s.contains(p); });
}

}  // namespace

int ValidPickSide(int side) {
    for (const int s : kPickSides)
        if (s == side) return s;
    return 1;
}

ColorValue AreaMean(const Surface& shot, Point shotOrigin, Point centre, int side,
                    const std::vector<Rect>& screens) {
    // The valid sides are odd, so the square is symmetric: side 5 gives half 2, offsets -2 to 2.
    const int half = ValidPickSide(side) / 2;
    // At most 25 pixels of 255 add up to 6375 per channel, so 32 bits also hold the doubled sum
    // below.
    std::uint32_t sum[3] = {0, 0, 0};
    std::uint32_t count = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y) {
        const int sy = y - shotOrigin.y;
        if (sy < 0 || sy >= shot.height()) continue;
        const std::uint32_t* row = shot.row(sy);
        for (int x = centre.x - half; x <= centre.x + half; ++x) {
            const int sx = x - shotOrigin.x;
            if (sx < 0 || sx >= shot.width() || !OnScreen({x, y}, screens)) continue;
            const std::uint32_t p = row[sx];
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
            ++count;
        }
    }
    if (count == 0) return kNoColor;
    // Half up in integers: floor(sum / count + 1/2) = floor((2 sum + count) / (2 count)).
    const auto mean = [count](std::uint32_t s) {
        // Sum 5 over 2 pixels: (10 + 2) / 4 = 3, so 2.5 rounds up.
        return static_cast<int>((2 * s + count) / (2 * count));
    };
    return PackRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
}

Point NudgedPointer(Point from, int dx, int dy, const std::vector<Rect>& screens) {
    const Point to{from.x + dx, from.y + dy};
    if (OnScreen(to, screens)) return to;
    // Held on the screen it is on (or the nearest one, for a pointer off every screen).
    const Rect* home = nullptr;
    // Negative means no candidate yet; a distance of 0 is a real result, for the screen holding
    // the pointer.
    long long best = -1;
    for (const Rect& s : screens) {
        // An empty rectangle would give std::clamp a lower bound above its upper one.
        if (s.empty()) continue;
        const long long ox =
            from.x < s.left ? s.left - from.x : std::max(0, from.x - (s.right - 1));
        const long long oy = from.y < s.top ? s.top - from.y : std::max(0, from.y - (s.bottom - 1));
        const long long d = ox * ox + oy * oy;
        if (best < 0 || d < best) {
            best = d;
            home = &s;
        }
    }
    if (!home) return to;
    // right and bottom are exclusive: on a screen 0 to 1920 wide, x 1915 nudged by 10 stops at
    // 1919.
    return {std::clamp(to.x, home->left, home->right - 1),
            std::clamp(to.y, home->top, home->bottom - 1)};
}

Point NudgeForKey(int keyCode, int shift) {
    const int step = (shift & kShiftMask) != 0 ? 10 : 1;
    switch (keyCode) {
        case vk::Left:
            return {-step, 0};
        case vk::Right:
            return {step, 0};
        case vk::Up:
            return {0, -step};
        case vk::Down:
            return {0, step};
        default:
            return {0, 0};
    }
}

}  // namespace quelda
