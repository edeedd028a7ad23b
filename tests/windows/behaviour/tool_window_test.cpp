// The tool-window base that the HSB, sample, favourite and others windows build on,
// through a tiny window of its own: frame pieces placed from either edge, the close
// button's states and action, hover texts, moving, the menu and keys.

#include "windows/behaviour/tool_window.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"

namespace quelda {
namespace {

using skin::At;
using skin::End;
using skin::FrameTile;

// A 60 x 40 window. The first piece repeats at x = 0, 10, ..., End(20) = 40 (the last
// one counts); the second lands on End(50), End(40) = (10, 0), over the first piece's
// second copy.
constexpr std::array<FrameTile, 2> kTiles = {{
    {At(0), At(0), 10, 10, 0, 0, FrameTile::AlongX, At(0), End(20)},
    {End(50), End(40), 10, 10, 20, 0},
}};

// Mask at (100, 0), pictures at (120 + 20 s, 0).
constexpr skin::Sprite kClose{"test close", 20, 12, 100, 0, 120, 0, 20, 0, 3};
// Covers x 30 to 49 and y 20 to 31, so (35, 25) is on the button while (5, 5) and (5, 30) are off
// it. Width and height match kClose, and moving it means changing those points in the tests too.
constexpr ButtonRect kCloseRect{30, 20, 20, 12, 0};
// One action stands for both ways of closing: the tests expect it after a click on the button and
// after CloseRequest.
constexpr Action kOwnAction = Action::Favorite;

class TestWindow : public ToolWindow {
  public:
    // The 60 and 40 are the size End counts back from: End(20) is x = 40 across, End(40) is y = 0
    // down. A new size shifts the frame pieces and the pixels tested below.
    TestWindow(Platform& platform, fake::FakeProgram& host)
        : ToolWindow(platform, host, host.settings, host.colourSlots,
                     {"Quelda - Test",
                      60,
                      40,
                      kOwnAction,
                      MenuKind::Sub,
                      "test",
                      "ToolTextTest",
                      {"Close", "Test window"},
                      1,
                      1}) {}

  protected:
    void InitButtons() override { areas_.Define(kCloseArea, kCloseRect, kAreaButton); }
    void DrawWindow() override {
        DrawFrame(kTiles);
        DrawArea(kCloseArea, -1);
    }
    void DrawArea(int area, int state) override { DrawAreaSprite(area, kClose, state); }
};

// Members are built in order of declaration, so platform and host must stay above window, which
// takes references to both.
class ToolWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skin is painted and handed to host before Load, so the window has its pictures from
        // the first drawing on. A failed assertion here keeps the test body from running with a
        // null win.
        skin = fake::PositionSkin();
        // Close sprite: a white mask and three pictures of their own colours.
        fake::PaintSkin(skin, kClose.maskX, kClose.maskY, kClose.w, kClose.h, kWhite);
        for (int s = 0; s < 3; ++s) {
            const skin::Box p = kClose.Picture(s);
            fake::PaintSkin(skin, p.x, p.y, p.w, p.h, kPicture[static_cast<std::size_t>(s)]);
        }
        host.skin = &skin;
        window.Load();
        win = platform.Find("Quelda - Test");
        ASSERT_NE(win, nullptr);
        win->Show();
    }
    // Samples 5 px right of and 5 px below the button's corner at (30, 20); the colour found tells
    // which picture was drawn.
    ColorValue CloseLooks() const { return win->back.pixel(35, 25); }

    // Indexed by picture number: 0 at rest, 1 under the pointer, 2 pressed. The colours must
    // differ, or the tests could not tell the states apart.
    static constexpr std::array<ColorValue, 3> kPicture = {0x0000FF, 0x00FF00, 0xFF0000};
    fake::FakePlatform platform;
    fake::FakeProgram host;
    Surface skin;
    TestWindow window{platform, host};
    fake::FakeWindow* win = nullptr;
};

// Copies start at x = 0, 10, 20, 30 and 40, each 10 wide. Window pixel (15, 5) is offset (5, 5) in
// the second piece, whose source starts at (20, 0), hence skin pixel (25, 5).
TEST_F(ToolWindowTest, FramePiecesReachTheirLastPositionFromEitherEdgeAndLaterOnesCover) {
    EXPECT_EQ(win->back.pixel(5, 5), skin.pixel(5, 5)) << "first copy at x = 0";
    EXPECT_EQ(win->back.pixel(45, 5), skin.pixel(5, 5)) << "last copy at End(20) = 40";
    EXPECT_EQ(win->back.pixel(55, 5), kWhite) << "nothing beyond the limit";
    EXPECT_EQ(win->back.pixel(15, 5), skin.pixel(25, 5))
        << "the second piece at (End(50), End(40)) = (10, 0) covers the first";
    EXPECT_EQ(win->back.pixel(25, 5), skin.pixel(5, 5)) << "and only its own 10 x 10";
    EXPECT_EQ(CloseLooks(), kPicture[0]);
}

TEST_F(ToolWindowTest, CloseRunsItsActionOnlyWhenReleasedOverIt) {
    struct Row {
        const char* name;
        Point release;
        bool runs;
    };
    for (const Row& row :
         {Row{"released over it", {35, 25}, true}, Row{"released away from it", {5, 5}, false}}) {
        SCOPED_TRACE(row.name);
        // Both rows use the same window and host, so the first row's action must go before the
        // second is judged.
        host.actions.clear();
        window.MouseDown(kLeftButton, 0, 35, 25);
        EXPECT_EQ(CloseLooks(), kPicture[2]);
        EXPECT_TRUE(win->captured) << "a pressed button follows the pointer out of the window";
        window.MouseMove(kLeftButton, 0, 5, 5);
        EXPECT_EQ(CloseLooks(), kPicture[0]) << "pressed, pointer away: looks released";
        window.MouseMove(kLeftButton, 0, row.release.x, row.release.y);
        window.MouseUp(kLeftButton, 0, row.release.x, row.release.y);
        EXPECT_EQ(host.actions, row.runs ? std::vector<Action>{kOwnAction} : std::vector<Action>{});
        // Holds for the release over the button as well: picture 0 is expected there, not the
        // hover picture 1.
        EXPECT_EQ(CloseLooks(), kPicture[0]) << "released";
        EXPECT_FALSE(win->captured);
        EXPECT_EQ(window.Areas().Pressed(), -1);
        EXPECT_TRUE(host.drags.empty()) << "a press on the close button never moves the window";
    }
}

TEST_F(ToolWindowTest, HoverLightsTheCloseButtonAndNamesWhatIsUnderThePointer) {
    window.MouseMove(0, 0, 35, 25);
    EXPECT_EQ(CloseLooks(), kPicture[1]);
    EXPECT_EQ(host.LastToolTip(), "Close");
    window.MouseMove(0, 0, 5, 30);
    EXPECT_EQ(CloseLooks(), kPicture[0]);
    EXPECT_EQ(host.LastToolTip(), "Test window") << "the elsewhere text";
}

TEST_F(ToolWindowTest, BodyPressMovesRightReleaseOpensTheMenuKeysAreForwarded) {
    window.MouseDown(kLeftButton, 0, 5, 30);
    ASSERT_EQ(host.drags.size(), 1u);
    EXPECT_EQ(host.drags[0], win);
    EXPECT_FALSE(win->captured);
    // No right press comes first: the release alone opens the menu, of the kind given to the
    // constructor.
    window.MouseUp(kRightButton, 0, 35, 25);
    EXPECT_EQ(host.menus, std::vector<MenuKind>{MenuKind::Sub});
    EXPECT_TRUE(host.actions.empty())
        << "a right release over the close button only opens the menu";
    window.KeyDown(72, 0);
    EXPECT_EQ(host.forwardedKeys, (std::vector<std::pair<int, int>>{{72, 0}}));
    window.CloseRequest();
    EXPECT_EQ(host.actions, std::vector<Action>{kOwnAction});
}

}  // namespace
}  // namespace quelda
