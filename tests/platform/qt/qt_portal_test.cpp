#include "platform/qt/qt_portal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quelda {
namespace {

// The portal's channels are doubles in 0..1 from another program: a rounding error of
// at most 1e-6 is clamped, anything else is refused. (The reading of the D-Bus answer
// itself is tested end to end, tests/e2e/test_portal_pick.sh.)
TEST(PortalColor, AcceptsChannelsInRangeAndRefusesTheRest) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        double r, g, b;
        bool picked;
        ColorValue color;  // when picked
    };
    const Row rows[] = {
        {"ends of the range", 0.0, 1.0, 0.0, true, PackRgb(0, 255, 0)},
        {"rounded to the nearest step", 0.5, 18.4 / 255, 85.6 / 255, true, PackRgb(128, 18, 86)},
        {"rounding errors clamped", -1e-6, 1.0 + 1e-6, 1.0000005, true, PackRgb(0, 255, 255)},
        {"just beyond the slack", 0.0, 1.0 + 2e-6, 0.0, false, 0},
        {"just below the slack", 0.0, 0.0, -2e-6, false, 0},
        {"NaN", kNaN, 0.0, 0.0, false, 0},
        {"infinity", 0.0, kInf, 0.0, false, 0},
        {"minus infinity", 0.0, 0.0, -kInf, false, 0},
        {"bytes, not units", 18.0, 52.0, 86.0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DesktopPick pick = PortalColor(row.r, row.g, row.b);
        if (row.picked) {
            EXPECT_EQ(pick.outcome, DesktopPick::Outcome::Picked);
            EXPECT_EQ(pick.color, row.color);
        } else {
            EXPECT_EQ(pick.outcome, DesktopPick::Outcome::Failed);
            EXPECT_NE(pick.error.find("out of range"), std::string::npos) << pick.error;
        }
    }
}

}  // namespace
}  // namespace quelda
