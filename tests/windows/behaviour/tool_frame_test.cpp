// The framed tool window shell that the sample and favourite windows start from:
// frame tiles, the close button's states, moving, the menu and keys.

#include "windows/behaviour/tool_frame.h"

#include <gtest/gtest.h>

#include <array>

#include "fakes/fake_platform.h"
#include "windows/host_fake.h"

namespace quelda {
namespace {

// The first entry repeats a 10 x 10 piece of skin (0, 0) along x up to and including x = 40, so it
// paints x 0 to 49 and leaves 50 to 59 of the 60-pixel window alone. The second is drawn once at
// (0, 10) from skin (20, 0), so window pixel (5, 15) shows skin pixel (25, 5).
constexpr std::array<FrameTile, 2> kTiles = {{
    {0, 0, 10, 10, 0, 0, FrameTile::AlongX, 0, 40},  // x = 0, 10, ..., 40: the last one counts
    {0, 10, 10, 10, 20, 0, FrameTile::Once, 0, 0},
}};

// The close button covers x 30 to 49 and y 20 to 31, so the tests use (35, 25) as a point on it
// and (5, 5) or (5, 30) as points off it. The sprite positions (100, 0) and (120, 0) must match
// what SetUp paints.
const ToolFrameLayout kLayout{
    "Quelda - Test", 60, 40, kTiles, ButtonRect{30, 20, 20, 12, 0}, 100, 0, 120, 0,
    42,              MenuKind::Sub,  "ToolTextTest", {"Close", "Test window"}, 0, 1,
};

class ToolFrameTest : public ::testing::Test {
protected:
    // The skin has to be painted and handed to the host before Form_Load, because the tests read
    // the drawn window straight after it.
    void SetUp() override {
        skin = fake::PositionSkin();
        // Close sprite: a white mask and three pictures of their own colours.
        fake::PaintSkin(skin, 100, 0, 20, 12, kWhite);
        for (int s = 0; s < 3; ++s) fake::PaintSkin(skin, 120 + 20 * s, 0, 20, 12, kPicture[s]);
        host.skin = &skin;
        frame.Form_Load();
        win = platform.Find("Quelda - Test");
        ASSERT_NE(win, nullptr);
    }
    // The pictures are flat colours, so one pixel inside the button tells which state is drawn.
    ColorValue CloseLooks() const { return win->back.pixel(35, 25); }

    static constexpr std::array<ColorValue, 3> kPicture = {0x0000FF, 0x00FF00, 0xFF0000};
    fake::FakePlatform platform;
    fake::FakeHost host;
    Surface skin;
    ToolFrameWindow frame{platform, host, kLayout};
    fake::FakeWindow* win = nullptr;
};

TEST_F(ToolFrameTest, FrameTilesReachTheirLastPositionAndLaterPiecesCoverEarlierOnes) {
    EXPECT_EQ(win->back.pixel(45, 5), skin.pixel(5, 5)) << "tile at x = 40";
    EXPECT_EQ(win->back.pixel(55, 5), kWhite) << "nothing beyond the limit";
    EXPECT_EQ(win->back.pixel(5, 15), skin.pixel(25, 5));
    EXPECT_EQ(CloseLooks(), kPicture[0]);
}

TEST_F(ToolFrameTest, CloseRunsItsActionOnlyWhenReleasedOverIt) {
    struct Row {
        const char* name;
        Point release;
        bool runs;
    };
    for (const Row& row : {Row{"released over it", {35, 25}, true},
                           Row{"released away from it", {5, 5}, false}}) {
        SCOPED_TRACE(row.name);
        host.actions.clear();
        frame.MouseDown(kLeftButton, 0, 35, 25);
        EXPECT_EQ(CloseLooks(), kPicture[2]);
        // The pointer leaves first in both rows, so the first row also shows that coming back
        // before the release still runs the action.
        frame.MouseMove(kLeftButton, 0, 5, 5);
        EXPECT_EQ(CloseLooks(), kPicture[0]) << "pressed, pointer away: looks released";
        frame.MouseMove(kLeftButton, 0, row.release.x, row.release.y);
        frame.MouseUp(kLeftButton, 0, row.release.x, row.release.y);
        EXPECT_EQ(host.actions, row.runs ? std::vector<int>{42} : std::vector<int>{});
        EXPECT_TRUE(host.drags.empty()) << "a press on the close button never moves the window";
    }
}

TEST_F(ToolFrameTest, HoverLightsTheCloseButtonAndNamesWhatIsUnderThePointer) {
    frame.MouseMove(0, 0, 35, 25);
    EXPECT_EQ(CloseLooks(), kPicture[1]);
    EXPECT_EQ(host.LastToolTip(), "Close");
    frame.MouseMove(0, 0, 5, 30);
    EXPECT_EQ(CloseLooks(), kPicture[0]);
    EXPECT_EQ(host.LastToolTip(), "Test window");
}

TEST_F(ToolFrameTest, BodyPressMovesRightReleaseOpensTheMenuKeysAreForwarded) {
    frame.MouseDown(kLeftButton, 0, 5, 30);
    ASSERT_EQ(host.drags.size(), 1u);
    EXPECT_EQ(host.drags[0], win);
    frame.MouseUp(kRightButton, 0, 35, 25);
    EXPECT_EQ(host.menus, std::vector<MenuKind>{MenuKind::Sub});
    frame.KeyDown(72, 0);
    EXPECT_EQ(host.keys, (std::vector<std::pair<int, int>>{{72, 0}}));
    // The list holds a single 42 here, which also proves that the right release over the close
    // button ran no action.
    frame.CloseRequest();
    EXPECT_EQ(host.actions, std::vector<int>{42});
}

}  // namespace
}  // namespace quelda
