// The Others window on the fake platform: the screen picker and its magnifier,
// click picking, the Reverse / Randomize / mode buttons, messages, menu and keys.

#include "windows/others/others_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "resources/builtin.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeProgram;
using fake::FakeWindow;

enum { kCloseArea = 0, kReverseArea = 3, kRandomizeArea = 4, kModeArea = 5 };

// Button pictures of the test skin: one solid colour per area and state.
ColorValue Picture(int area, int state) {
    return PackRgb(30 * area, 10 * state, 230);
}

Surface OthersTestSkin() {
    Surface skin = fake::PositionSkin();
    fake::PaintSkin(skin, 290, 177, 20, 12, kWhite);
    fake::PaintSkin(skin, 350, 195, 50, 15, kWhite);
    fake::PaintSkin(skin, 332, 210, 44, 15, kWhite);
    fake::PaintSkin(skin, 200, 240, 50, 15, kWhite);
    for (int s = 0; s < 3; ++s) {
        fake::PaintSkin(skin, 230 + 20 * s, 177, 20, 12, Picture(kCloseArea, s));
        fake::PaintSkin(skin, 200 + 50 * s, 195, 50, 15, Picture(kReverseArea, s));
        fake::PaintSkin(skin, 200 + 44 * s, 210, 44, 15, Picture(kRandomizeArea, s));
    }
    for (int m = 0; m < 4; ++m)
        fake::PaintSkin(skin, 200 + 50 * m, 225, 50, 15, Picture(kModeArea, m));
    return skin;
}

// A screen where every pixel differs and none is black.
ColorValue ScreenPixel(int x, int y) {
    return PackRgb(x % 256, y % 256, 128 + (x / 256) * 8 + y / 256);
}

constexpr int kLeft = 300, kTop = 200;  // where the window stands on the screen

class OthersWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int y = 0; y < platform.screen.height(); ++y) {
            std::uint32_t* row = platform.screen.row(y);
            for (int x = 0; x < platform.screen.width(); ++x) row[x] = ToPixel(ScreenPixel(x, y));
        }
        host.skin = &skin;
        host.colourSlots.SetFocus(1);
        others.Load();
        win = platform.Find("Quelda - Option");
        ASSERT_NE(win, nullptr);
        win->Move(kLeft, kTop);
        win->Show();
    }
    ColorValue Px(int x, int y) const { return win->back.pixel(x, y); }
    /// The background tile as the swatch restore lays it (tiles at y = 60 and 70).
    ColorValue Tile(int x, int y) const { return skin.pixel(210 + x % 10, 175 + y % 10); }
    /// The background tile as the whole window and the dropper restore lay it (from y = 22).
    ColorValue Background(int x, int y) const {
        return skin.pixel(210 + x % 10, 175 + (y - 22) % 10);
    }

    void Press(int x, int y) { others.MouseDown(kLeftButton, 0, x, y); }
    void Hover(int x, int y) { others.MouseMove(0, 0, x, y); }
    void Drag(int x, int y) { others.MouseMove(kLeftButton, 0, x, y); }
    void Release(int x, int y) { others.MouseUp(kLeftButton, 0, x, y); }
    /// The pointer moves to a screen point while the dropper is held.
    void DragOnScreen(int sx, int sy) {
        platform.cursor = {sx, sy};
        Drag(sx - kLeft, sy - kTop);
    }
    bool SwatchIs(ColorValue c) const {
        for (int y = 62; y < 78; ++y)
            for (int x = 13; x < 45; ++x)
                if (Px(x, y) != c) return false;
        return true;
    }
    bool SwatchCleared() const {
        for (int y = 60; y < 80; ++y)
            for (int x = 10; x < 50; ++x)
                if (Px(x, y) != Tile(x, y)) return false;
        return true;
    }

    Surface skin = OthersTestSkin();
    FakePlatform platform;
    FakeProgram host;
    OthersWindow others{platform, host, host.settings, host.colourSlots};
    FakeWindow* win = nullptr;
};

TEST_F(OthersWindowTest, LoadsHiddenWithAWhiteMagnifier) {
    FakePlatform p;
    FakeProgram h;
    h.skin = &skin;
    OthersWindow w(p, h, h.settings, h.colourSlots);
    w.Load();
    FakeWindow* fw = p.Find("Quelda - Option");
    ASSERT_NE(fw, nullptr);
    EXPECT_FALSE(fw->visible);
    EXPECT_EQ(fw->frame.width(), 114);
    EXPECT_EQ(fw->frame.height(), 138);
    EXPECT_EQ(fw->handler, &w);
    fw->Show();  // drawn at its first show
    for (int y = 28; y < 78; ++y)
        for (int x = 54; x < 104; ++x) ASSERT_EQ(fw->back.pixel(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(fw->back.pixel(95, 15), Picture(kCloseArea, 0));
    EXPECT_EQ(fw->back.pixel(30, 95), Picture(kReverseArea, 0));
    EXPECT_EQ(fw->back.pixel(30, 120), Picture(kRandomizeArea, 0));
    EXPECT_EQ(fw->back.pixel(80, 120), Picture(kModeArea, 0));
}

// The last tile of each frame loop, where no later piece or button covers it.
TEST_F(OthersWindowTest, FrameLoopsReachTheirLastTile) {
    struct Row {
        const char* name;
        int x, y;
        int skinX, skinY;
    };
    const Row rows[] = {
        {"background, last column", 102, 85, 212, 178},
        {"top edge", 102, 5, 212, 170},
        {"left edge", 5, 125, 205, 180},
        {"right edge", 108, 125, 224, 180},
        {"bottom edge", 102, 133, 212, 190},
        {"title bar middle", 76, 15, 246, 170},
        {"strip under the title bar", 95, 25, 15, 194},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Px(r.x, r.y), skin.pixel(r.skinX, r.skinY));
    }
}

TEST_F(OthersWindowTest, DropperIsTheCursorPictureAndLiftsOffWhilePressed) {
    const ArgbImage& dropper = DropperCursor();
    const Surface before = win->back;
    int opaque = 0;
    for (int y = 0; y < dropper.height; ++y) {
        for (int x = 0; x < dropper.width; ++x) {
            const std::uint32_t argb =
                dropper.pixels[static_cast<std::size_t>(y * dropper.width + x)];
            const ColorValue expected =
                (argb >> 24) >= 128 ? FromPixel(argb) : Background(22 + x, 34 + y);
            opaque += (argb >> 24) >= 128;
            ASSERT_EQ(Px(22 + x, 34 + y), expected) << x << "," << y;
        }
    }
    EXPECT_GT(opaque, 0);
    Press(30, 40);
    for (int y = 32; y < 52; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(Px(x, y), Background(x, y)) << x << "," << y;
    Release(30, 40);
    for (int y = 32; y < 52; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(Px(x, y), before.pixel(x, y)) << x << "," << y;
}

TEST_F(OthersWindowTest, MagnifierShowsTheScreenAroundThePointerInTwoByTwoBlocks) {
    struct Row {
        const char* name;
        int sx, sy;
    };
    const Row rows[] = {
        {"middle of the screen", 500, 400},
        {"top-left screen edge", 3, 5},
        {"bottom-right screen edge", 1278, 1022},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.changeCols.clear();
        Press(30, 40);
        EXPECT_EQ(win->cursor, CursorShape::Custom);
        EXPECT_TRUE(win->captured);
        DragOnScreen(r.sx, r.sy);
        for (int v = 0; v < 50; ++v) {
            for (int u = 0; u < 50; ++u) {
                const int x = r.sx - 12 + u / 2, y = r.sy - 12 + v / 2;
                const bool onScreen = x >= 0 && y >= 0 && x < 1280 && y < 1024;
                ASSERT_EQ(Px(54 + u, 28 + v), onScreen ? ScreenPixel(x, y) : 0) << u << "," << v;
            }
        }
        const ColorValue centre = ScreenPixel(r.sx, r.sy);
        EXPECT_EQ(Px(79, 53), centre);
        EXPECT_TRUE(SwatchIs(centre));
        platform.cursor = {10, 10};
        Release(-290, -190);  // released far outside the window
        ASSERT_EQ(host.changeCols.size(), 1u);
        EXPECT_EQ(host.changeCols[0], (FakeProgram::ChangeColCall{1, centre, true}));
        EXPECT_TRUE(SwatchCleared());
        EXPECT_EQ(win->cursor, CursorShape::Default);
        EXPECT_FALSE(win->captured);
    }
}

// At factor 2 the window and its events are logical, the screen read is device pixels:
// the magnifier shows the 25 x 25 device pixels around the one under the hot spot,
// which may be an odd one that no logical coordinate names.
TEST_F(OthersWindowTest, AtScaleTwoTheMagnifierShowsDevicePixels) {
    platform.scale = 2;
    platform.screen = Surface(2560, 2048, 0);
    for (int y = 0; y < platform.screen.height(); ++y) {
        std::uint32_t* row = platform.screen.row(y);
        for (int x = 0; x < platform.screen.width(); ++x) row[x] = ToPixel(ScreenPixel(x, y));
    }
    struct Row {
        const char* name;
        int dx, dy;  // device pixel under the hot spot
    };
    const Row rows[] = {
        {"odd device pixel", 1001, 801},    {"even device pixel", 1000, 800},
        {"odd column, even row", 1777, 40}, {"bottom-right device edge", 2559, 2047},
        {"top-left device edge", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.changeCols.clear();
        Press(30, 40);
        platform.PointerMoveDevice(r.dx, r.dy, kLeftButton);
        for (int v = 0; v < 50; ++v) {
            for (int u = 0; u < 50; ++u) {
                const int x = r.dx - 12 + u / 2, y = r.dy - 12 + v / 2;
                const bool onScreen = x >= 0 && y >= 0 && x < 2560 && y < 2048;
                ASSERT_EQ(Px(54 + u, 28 + v), onScreen ? ScreenPixel(x, y) : 0) << u << "," << v;
            }
        }
        const ColorValue centre = ScreenPixel(r.dx, r.dy);
        EXPECT_TRUE(SwatchIs(centre));
        platform.PointerRelease();
        ASSERT_EQ(host.changeCols.size(), 1u);
        EXPECT_EQ(host.changeCols[0], (FakeProgram::ChangeColCall{1, centre, true}));
    }
    // A logical move at factor 2 reads around the device pixel at the logical pixel's
    // top-left.
    host.changeCols.clear();
    Press(30, 40);
    platform.PointerMove(640, 333, kLeftButton);
    platform.PointerRelease();
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, ScreenPixel(1280, 666));
}

TEST_F(OthersWindowTest, CaptureFollowsMovesDeliveredThroughThePointerCapture) {
    Press(30, 40);
    platform.PointerMove(20, 20, kLeftButton);  // outside the window: reaches it only captured
    EXPECT_EQ(Px(79, 53), ScreenPixel(20, 20));
    platform.PointerRelease();
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, ScreenPixel(20, 20));
}

TEST_F(OthersWindowTest, DropperWithoutACaptureOrWithAnUnreadableScreenKeepsTheMagnifier) {
    Press(30, 40);
    Release(30, 40);
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, kWhite) << "nothing captured yet";

    Press(30, 40);
    DragOnScreen(600, 300);
    const Surface captured = win->back;
    platform.captureWorks = false;
    DragOnScreen(900, 700);
    for (int y = 28; y < 78; ++y)
        for (int x = 54; x < 104; ++x) ASSERT_EQ(Px(x, y), captured.pixel(x, y));
    EXPECT_TRUE(SwatchIs(ScreenPixel(600, 300)));
    Release(600, 100);
    ASSERT_EQ(host.changeCols.size(), 2u);
    EXPECT_EQ(host.changeCols[1], (FakeProgram::ChangeColCall{1, ScreenPixel(600, 300), true}));
}

// Made by a function: GCC 12 at -O3 takes the string of a nested brace-initialised
// DesktopPick in a table for uninitialised (-Wmaybe-uninitialized).
DesktopPick Answer(DesktopPick::Outcome outcome, ColorValue color = 0, const char* error = "") {
    DesktopPick answer;
    answer.outcome = outcome;
    answer.color = color;
    answer.error = error;
    return answer;
}

// Where the screen cannot be read the dropper's release asks the desktop's picker: a
// colour goes to the focused slot and fills the magnifier, a cancel or a failure
// leaves the slot alone and says so.
TEST_F(OthersWindowTest, UnreadableScreenAsksTheDesktopsPicker) {
    const ColorValue kPicked = PackRgb(18, 52, 86);
    struct Row {
        const char* name;
        bool wayland;  // else: an X server whose every capture gives nothing
        DesktopPick answer;
        std::size_t changes;
        std::string message;
    };
    const Row rows[] = {
        {"wayland, picked", true, Answer(DesktopPick::Outcome::Picked, kPicked), 1, ""},
        {"x capture gives nothing, picked", false, Answer(DesktopPick::Outcome::Picked, kPicked), 1,
         ""},
        {"cancelled", true, Answer(DesktopPick::Outcome::Cancelled), 0, "The pick was cancelled"},
        {"failed", true, Answer(DesktopPick::Outcome::Failed, 0, "no portal"), 0, "no portal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.changeCols.clear();
        host.toolTips.clear();
        platform.waylandSession = row.wayland;
        // In a Wayland session the X capture would answer (with what XWayland shows)
        // but is not asked: the session alone decides.
        platform.captureWorks = row.wayland;
        Press(30, 40);
        DragOnScreen(600, 300);
        if (row.wayland) {
            EXPECT_NE(Px(79, 53), ScreenPixel(600, 300)) << "the screen was read";
        }
        Release(600, 300);
        ASSERT_EQ(platform.desktopPicks.size(), 1u);
        EXPECT_TRUE(host.changeCols.empty()) << "nothing before the answer";
        platform.AnswerDesktopPick(row.answer);
        ASSERT_EQ(host.changeCols.size(), row.changes);
        if (row.changes == 1) {
            EXPECT_EQ(host.changeCols[0], (FakeProgram::ChangeColCall{1, kPicked, true}));
            EXPECT_EQ(Px(54, 28), kPicked);
            EXPECT_EQ(Px(103, 77), kPicked);
        } else {
            EXPECT_EQ(host.LastToolTip(), row.message);
        }
    }
    // A window unloaded before the answer ignores it.
    Press(30, 40);
    Release(30, 40);
    ASSERT_EQ(platform.desktopPicks.size(), 1u);
    others.Unload();
    host.changeCols.clear();
    platform.AnswerDesktopPick({DesktopPick::Outcome::Picked, kPicked, ""});
    EXPECT_TRUE(host.changeCols.empty());
}

TEST_F(OthersWindowTest, ClickPickingTakesThePixelUnderThePointerOnlyInsideTheMagnifier) {
    Press(30, 40);
    DragOnScreen(500, 400);
    Release(30, 40);
    host.changeCols.clear();
    struct Row {
        const char* name;
        int moveX, moveY, releaseX, releaseY;
        bool takes;
    };
    const Row rows[] = {
        {"released on the magnifier's first pixel", 54, 28, 54, 28, true},
        {"released on its last pixel", 103, 77, 103, 77, true},
        {"moved over it, released just right of it", 60, 30, 104, 30, false},
        {"released outside the window", 60, 30, 200, -50, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.changeCols.clear();
        Press(70, 50);
        EXPECT_EQ(win->cursor, CursorShape::Custom);
        Drag(r.moveX, r.moveY);
        EXPECT_TRUE(SwatchIs(Px(r.moveX, r.moveY)));
        Drag(r.releaseX, r.releaseY);
        Release(r.releaseX, r.releaseY);
        EXPECT_TRUE(SwatchCleared());
        EXPECT_EQ(win->cursor, CursorShape::Default);
        if (r.takes) {
            ASSERT_EQ(host.changeCols.size(), 1u);
            EXPECT_EQ(host.changeCols[0],
                      (FakeProgram::ChangeColCall{1, Px(r.releaseX, r.releaseY), true}));
        } else {
            EXPECT_TRUE(host.changeCols.empty());
        }
    }
    // Each magnifier pixel is exactly one screen pixel of the last capture.
    Press(54 + 2 * 12 + 1, 28 + 2 * 12 + 1);
    Release(54 + 2 * 12 + 1, 28 + 2 * 12 + 1);
    EXPECT_EQ(host.changeCols.back().color, ScreenPixel(500, 400));
}

TEST_F(OthersWindowTest, ModeButtonCyclesAndRandomizeUsesTheModeShown) {
    Hover(80, 120);
    EXPECT_EQ(host.LastToolTip(), "All mode");
    struct Mode {
        const char* text;
        Action randomize;
    };
    // Indexed by the mode: each press moves one on, the fourth back to All.
    const Mode modes[] = {
        {"All mode", Action::RandomAll},
        {"Prime mode", Action::RandomPrime},
        {"Lighter mode", Action::RandomLighter},
        {"Darker mode", Action::RandomDarker},
    };
    for (int press = 1; press <= 4; ++press) {
        const int mode = press % 4;
        SCOPED_TRACE(modes[mode].text);
        const std::size_t tips = host.toolTips.size();
        Press(80, 120);
        Release(80, 120);
        EXPECT_EQ(Px(80, 120), Picture(kModeArea, mode)) << "drawn at once";
        EXPECT_EQ(host.toolTips.size(), tips) << "the message waits for a move";
        Hover(80, 121);
        EXPECT_EQ(host.LastToolTip(), modes[mode].text);

        Press(30, 120);
        Release(30, 120);
        EXPECT_EQ(host.actions.back(), modes[mode].randomize);
    }
    EXPECT_TRUE(host.changeCols.empty());
}

TEST_F(OthersWindowTest, ButtonsRunTheirActionOnlyWhenReleasedOnThem) {
    struct Row {
        const char* name;
        int area, x, y;
        Action action;
    };
    const Row rows[] = {
        {"Reverse", kReverseArea, 30, 95, Action::Reverse},
        {"Randomize", kRandomizeArea, 30, 120, Action::RandomAll},
        {"close", kCloseArea, 95, 15, Action::Others},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.actions.clear();
        Press(r.x, r.y);
        EXPECT_EQ(Px(r.x, r.y), Picture(r.area, 2));
        Drag(r.x, 60);
        EXPECT_EQ(Px(r.x, r.y), Picture(r.area, 0)) << "pointer away: drawn normal";
        Release(r.x, 60);
        EXPECT_TRUE(host.actions.empty());
        EXPECT_EQ(Px(r.x, r.y), Picture(r.area, 0));

        Press(r.x, r.y);
        Drag(r.x, 60);
        Drag(r.x + 1, r.y);
        EXPECT_EQ(Px(r.x, r.y), Picture(r.area, 2)) << "back on it: pressed again";
        Release(r.x + 1, r.y);
        EXPECT_EQ(host.actions, std::vector<Action>{r.action});
        EXPECT_EQ(Px(r.x, r.y), Picture(r.area, 0));
    }
}

TEST_F(OthersWindowTest, HoverNamesTheAreaAndLightsButtons) {
    struct Row {
        const char* name;
        int x, y;
        const char* text;
    };
    const Row rows[] = {
        {"close", 95, 15, "Close"},
        {"dropper", 30, 40, "Drag&Drop to pick out"},
        {"magnifier", 70, 50, "Click to pick out"},
        {"Reverse", 30, 95, "Reverse"},
        {"Randomize", 30, 120, "Randomize"},
        {"mode", 80, 120, "All mode"},
        {"background", 5, 80, "Others"},
        {"background again", 6, 80, "Others"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::size_t before = host.toolTips.size();
        Hover(r.x, r.y);
        ASSERT_EQ(host.toolTips.size(), before + 1) << "a message on every move";
        EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{r.text, -1}));
    }
    Hover(30, 95);
    EXPECT_EQ(Px(30, 95), Picture(kReverseArea, 1));
    Hover(5, 80);
    EXPECT_EQ(Px(30, 95), Picture(kReverseArea, 0));
}

// With caption.ini every text comes from its TOOLTIP keys; a missing key is empty.
TEST(OthersWindowTexts, ComeFromCaptionIniWhenItExists) {
    const testing::TempDir dir;
    dir.Write("caption.ini",
              "[TOOLTIP]\r\nToolTextOthr1=Pipette\r\nToolTextOthr6=Primaries\r\n"
              "ToolTextOthr9=Elsewhere\r\n");
    FakePlatform p;
    FakeProgram h;
    h.appDir = dir.Dir();
    OthersWindow w(p, h, h.settings, h.colourSlots);
    w.Load();
    struct Row {
        const char* name;
        int x, y;
        const char* text;
    };
    const Row rows[] = {
        {"dropper", 30, 40, "Pipette"},
        {"background", 5, 80, "Elsewhere"},
        {"close: no key", 95, 15, ""},
        {"mode button in mode 0: no key", 80, 120, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w.MouseMove(0, 0, r.x, r.y);
        EXPECT_EQ(h.LastToolTip(), r.text);
    }
    w.MouseDown(kLeftButton, 0, 80, 120);
    w.MouseUp(kLeftButton, 0, 80, 120);
    w.MouseMove(0, 0, 81, 120);
    EXPECT_EQ(h.LastToolTip(), "Primaries") << "mode 1 reads key 6";
}

// What the program module takes from the window: the procedure it installs after the
// load (moving and docking only: the window has a fixed size) and the help topic of F1.
TEST_F(OthersWindowTest, ProcedureKeepsTheSizeAndHelpOpensAtTheOthersTopic) {
    EXPECT_STREQ(others.HelpTopic(), "others");
    const std::unique_ptr<ChainedWindowProc> proc = others.CreateProc(BehaviourContext{}, nullptr);
    ASSERT_NE(proc, nullptr);
    Rect proposed = Rect::fromSize(300, 200, 200, 170);
    proc->Call(*win, WindowMessage::Sizing, 0, &proposed);
    EXPECT_EQ(proposed, Rect::fromSize(300, 200, 200, 170));
}

TEST_F(OthersWindowTest, RightClickMenuKeysCloseRequestAndMove) {
    const Surface before = win->back;
    others.MouseDown(kRightButton, 0, 30, 95);
    others.MouseUp(kRightButton, 0, 30, 95);
    EXPECT_EQ(host.menus, std::vector<MenuKind>{MenuKind::Sub});
    EXPECT_TRUE(win->back == before) << "a right click changes nothing";
    EXPECT_TRUE(host.actions.empty());

    others.KeyDown('R', kCtrlMask);
    EXPECT_EQ(host.forwardedKeys, (std::vector<std::pair<int, int>>{{'R', kCtrlMask}}));
    others.CloseRequest();
    EXPECT_EQ(host.actions, std::vector<Action>{Action::Others});
    Press(5, 80);
    EXPECT_EQ(host.drags, std::vector<Window*>{win});
}

// A dropper move takes the pointer from the event (client pixels plus the window's
// place), not from a pointer query, and sends only the changed pixels to the screen:
// the bounding box of the changed magnifier pixels and the swatch when its colour
// changed, never the whole window.
TEST_F(OthersWindowTest, DropperMoveUsesTheEventPointAndRefreshesOnlyWhatChanged) {
    struct Row {
        const char* name;
        int x, y;            // event point, client pixels
        bool swatchChanges;  // the colour under the pointer is new
    };
    const Row rows[] = {
        {"first capture", 200, 200, true},          {"the same point again", 200, 200, false},
        {"one pixel right", 201, 200, true},        {"over the window itself", 60, 40, true},
        {"partly off the screen", -298, 100, true},
    };
    const Rect magnifier = Rect::fromSize(54, 28, 50, 50);
    const Rect swatch{13, 62, 45, 78};
    Press(30, 40);
    platform.cursor = {5, 5};  // a stale pointer position: must not be read
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Surface before = win->back;
        const int fullRefreshes = win->refreshCount;
        win->refreshedRects.clear();
        Drag(r.x, r.y);
        const int sx = kLeft + r.x, sy = kTop + r.y;
        EXPECT_EQ(win->refreshCount, fullRefreshes) << "no whole-window refresh";
        // The bounding box of what changed, inside the magnifier.
        Rect box{magnifier.right, magnifier.bottom, magnifier.left, magnifier.top};
        for (int y = magnifier.top; y < magnifier.bottom; ++y)
            for (int x = magnifier.left; x < magnifier.right; ++x) {
                if (before.pixel(x, y) == Px(x, y)) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        std::vector<Rect> expected;
        if (box.right > box.left) expected.push_back(box);
        if (r.swatchChanges) expected.push_back(swatch);
        EXPECT_EQ(win->refreshedRects, expected);
        // Nothing changed outside the magnifier and the swatch.
        for (int y = 0; y < 138; ++y) {
            for (int x = 0; x < 114; ++x) {
                if (magnifier.contains({x, y}) || swatch.contains({x, y})) continue;
                ASSERT_EQ(Px(x, y), before.pixel(x, y)) << x << "," << y;
            }
        }
        if (r.x == 60) continue;  // the window's own picture: checked by its change alone
        for (int v = 0; v < 50; ++v)
            for (int u = 0; u < 50; ++u) {
                const int x = sx - 12 + u / 2, y = sy - 12 + v / 2;
                const bool onScreen = x >= 0 && y >= 0 && x < 1280 && y < 1024;
                ASSERT_EQ(Px(54 + u, 28 + v), onScreen ? ScreenPixel(x, y) : 0) << u << "," << v;
            }
        EXPECT_TRUE(SwatchIs(ScreenPixel(sx, sy)));
    }
    Release(0, 0);
}

// ---------------------------------------------------------------------------
// The keyboard and assistive technology

TEST_F(OthersWindowTest, TheModeButtonIsNamedAfterItsModeAndTheButtonsRunTheirCommands) {
    const auto name = [this](int id) {
        const std::vector<AccessibleItem> items = others.AccessibleItems();
        const AccessibleItem* item = FindItem(items, id);
        return item ? item->name : std::string("<none>");
    };
    std::vector<int> order;
    for (const AccessibleItem& item : others.AccessibleItems()) order.push_back(item.id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(name(1), "Drag&Drop to pick out");
    EXPECT_EQ(name(5), "All mode");
    // Tab to the mode button (the fifth) and press it twice: Lighter mode; the
    // Randomize button then draws a lighter colour.
    for (int i = 0; i < 5; ++i) others.KeyDown(vk::Tab, 0);
    ASSERT_EQ(others.Focus().Focused(), 5);
    others.KeyDown(vk::Return, 0);
    others.KeyDown(vk::Space, 0);
    EXPECT_EQ(name(5), "Lighter mode");
    EXPECT_TRUE(others.DoAccessibleAction(4));
    EXPECT_TRUE(others.DoAccessibleAction(3));
    EXPECT_EQ(host.actions, (std::vector<Action>{Action::RandomLighter, Action::Reverse}));
}

}  // namespace
}  // namespace quelda
