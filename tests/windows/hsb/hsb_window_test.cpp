// The HSB window on the fake platform: layout, graph, knobs, dragging with guide
// lines, messages, resizing and the stored width.

#include "windows/hsb/hsb_window.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeProgram;
using fake::FakeWindow;

// Knob and close-button pictures of the test skin: one solid colour per knob and
// state, blue above 200 so they never equal a position-coded skin pixel.
ColorValue KnobColour(int knob, int state) {
    return PackRgb(40 + 60 * knob, 20 * state, 210 + knob);
}

Surface HsbTestSkin() {
    Surface skin = fake::PositionSkin();
    for (int knob = 0; knob < 3; ++knob) {
        const int x = 30 + 28 * knob;  // pictures 30, 58, 86; masks 51, 79, 107
        for (int s = 0; s < 3; ++s)
            fake::PaintSkin(skin, x + 7 * s, 174, 7, 7, KnobColour(knob, s));
        fake::PaintSkin(skin, x + 21, 174, 7, 7, kWhite);
    }
    fake::PaintSkin(skin, 90, 162, 20, 12, kWhite);  // close mask
    for (int s = 0; s < 3; ++s)
        fake::PaintSkin(skin, 30 + 20 * s, 162, 20, 12, PackRgb(1, 2, 220 + s));
    return skin;
}

bool IsKnobColour(ColorValue c) {
    return (c >> 16) >= 210 && (c >> 16) <= 212;
}

ColorValue Inverse(ColorValue c) {
    return c ^ 0xFFFFFF;
}

ColorValue Hsb(double h, double s, double b) {
    HsbValue v{h, s, b};
    return HsbToRgb(v);
}

constexpr ColorValue kSteelBlue = 10053171;  // (51, 102, 153): H 210, S 2/3, B 0.6

class HsbWindowTest : public ::testing::Test {
  protected:
    void Load(int width = 110, ColorValue slot = kSteelBlue) {
        host.skin = &skin;
        host.settings.hsbWidth = width;
        host.colourSlots.Set(0, slot);
        Create();
        hsb->Load();
        win = platform.Find("Quelda - HSB");
        ASSERT_NE(win, nullptr);
        win->Show();
    }
    /// The window takes its size from the settings as they are when it is constructed.
    void Create() {
        hsb = std::make_unique<HsbWindow>(platform, host, host.settings, host.colourSlots);
    }
    int g() const { return win->frame.width() - 50; }
    ColorValue Px(int x, int y) const { return win->back.pixel(x, y); }

    void Press(int x, int y) { hsb->MouseDown(kLeftButton, 0, x, y); }
    void Drag(int x, int y) { hsb->MouseMove(kLeftButton, 0, x, y); }
    void Hover(int x, int y) { hsb->MouseMove(0, 0, x, y); }
    void Release(int x, int y) { hsb->MouseUp(kLeftButton, 0, x, y); }

    Surface skin = HsbTestSkin();
    FakePlatform platform;
    FakeProgram host;
    std::unique_ptr<HsbWindow> hsb;
    FakeWindow* win = nullptr;
};

TEST_F(HsbWindowTest, LoadsHiddenAtTheStoredWidthWithTheFocusedColour) {
    host.skin = &skin;
    host.colourSlots.Set(1, 255);
    host.colourSlots.SetFocus(1);
    Create();
    hsb->Load();
    FakeWindow* w = platform.Find("Quelda - HSB");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->visible);
    EXPECT_EQ(w->frame.width(), 110);
    EXPECT_EQ(w->frame.height(), 103);
    EXPECT_EQ(w->handler, hsb.get());
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().H, 0);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().S, 1);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, 1);
    // Drawn when it is first shown, from the colour it was given while hidden.
    EXPECT_EQ(w->back.pixel(80, 28), kWhite);
    host.colourSlots.Set(1, 0x00FFFF);  // yellow: hue 60
    hsb->ShowColour(host.colourSlots.Color(1));
    const int events = platform.processEventsCount;
    w->Show();
    // Drawn inside Show: no events are let in, which could show another tool window.
    EXPECT_EQ(platform.processEventsCount, events);
    EXPECT_EQ(w->cursor, CursorShape::Default);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().H, 60);
    EXPECT_EQ(w->back.pixel(69, 28), PackRgb(255, 255, 4));  // the graph's nearly pure hue
    // Bar (80, 28) 15 x 60, red at the top and back towards red at the bottom.
    EXPECT_EQ(w->back.pixel(80, 28), 255);
    EXPECT_EQ(w->back.pixel(94, 58), Hsb(180, 1, 1));
    EXPECT_EQ(w->back.pixel(80, 87), Hsb(354, 1, 1));
    EXPECT_EQ(w->back.pixel(10, 28), kWhite);  // graph (10, 28)
}

TEST_F(HsbWindowTest, StoredWidthIsKeptWithinAGraphOf60To2000) {
    struct Row {
        const char* name;
        int stored;
        int width;
    };
    const Row rows[] = {
        {"missing key", 0, 110},    {"negative", -40, 110}, {"graph of 59", 109, 110},
        {"default", 110, 110},      {"odd size", 123, 123}, {"large", 190, 190},
        {"huge", 2000000000, 2050},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakePlatform p;
        FakeProgram h;
        h.skin = &skin;
        h.settings.hsbWidth = r.stored;
        HsbWindow w(p, h, h.settings, h.colourSlots);
        w.Load();
        EXPECT_EQ(w.GetWindow().Frame().width(), r.width);
        EXPECT_EQ(w.GetWindow().Frame().height(), r.width - 7);
    }
}

// The last tile of each frame loop, where no later piece covers it: a loop that stops
// one tile early leaves the white of a new back image there.
TEST_F(HsbWindowTest, FrameLoopsReachTheirLastTile) {
    struct Row {
        const char* name;
        int fromRight;  // the probe's x is W - fromRight
        int y;          // negative: H + y
        int skinX, skinY;
    };
    const Row rows[] = {
        {"top edge", 15, 5, 15, 155},
        {"title bar middle", 40, 15, 50, 155},
        {"row under the title bar", 19, 24, 11, 162},
        {"row above the bottom edge", 19, -13, 11, 167},
        {"bottom edge", 19, -5, 11, 175},
        {"saturation strip", 45, -3, 15, 177},
    };
    for (int width : {110, 150}) {
        FakePlatform p;
        FakeProgram h;
        h.skin = &skin;
        h.settings.hsbWidth = width;
        HsbWindow w(p, h, h.settings, h.colourSlots);
        w.Load();
        w.GetWindow().Show();
        const int H = width - 7;
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + " at width " + std::to_string(width));
            const int y = r.y < 0 ? H + r.y : r.y;
            EXPECT_EQ(w.GetWindow().BackImage().pixel(width - r.fromRight, y),
                      skin.pixel(r.skinX, r.skinY));
        }
    }
}

TEST_F(HsbWindowTest, GraphCornersAndTheRowsItLeavesOut) {
    Load(110, kSteelBlue);
    struct Row {
        const char* name;
        int x, y;
        ColorValue expected;
    };
    const Row rows[] = {
        {"top-left is white", 10, 28, kWhite},
        {"top-right is the nearly pure hue", 69, 28, PackRgb(4, 130, 255)},
        {"bottom-left has brightness 1/g", 10, 87, PackRgb(4, 4, 4)},
        {"bottom-right", 69, 87, PackRgb(0, 2, 4)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Px(r.x, r.y), r.expected);
    }
    // Nothing of the graph is written outside its square.
    EXPECT_EQ(Px(70, 40), host.Skin().pixel(10, 160)) << "first column right of the graph";
    EXPECT_EQ(Px(40, 88), host.Skin().pixel(10, 165)) << "first row below the graph";
}

TEST_F(HsbWindowTest, GraphIsRecomputedOnlyForANewHue) {
    Load();
    const int before = platform.processEventsCount;
    hsb->ShowColour(PackRgb(102, 153, 204));  // the same hue 210, other S and B
    EXPECT_EQ(platform.processEventsCount, before);
    EXPECT_EQ(Px(69, 28), PackRgb(4, 130, 255));

    const int cursorSets = win->cursorSetCount;
    hsb->ShowColour(255);  // hue 0
    EXPECT_EQ(platform.processEventsCount, before + 1);
    EXPECT_EQ(Px(69, 28), PackRgb(255, 4, 4));
    EXPECT_EQ(win->cursorSetCount, cursorSets + 2);  // busy, then back
    EXPECT_EQ(win->cursor, CursorShape::Default);
}

TEST_F(HsbWindowTest, KnobsSitWhereTheColourSays) {
    Load();
    struct Row {
        const char* name;
        ColorValue colour;
        int hueY, satX, briY;
    };
    const Row rows[] = {
        {"grey: hue at the top, no saturation", PackRgb(128, 128, 128), 25, 7, 55},
        {"pure red: full saturation and brightness", 255, 25, 67, 25},
        {"blue", PackRgb(0, 0, 255), 65, 67, 25},
        {"black: brightness 0 at the bottom", 0, 25, 7, 85},
        {"saturation 5/8: x 44.5 goes to the even 44", PackRgb(8, 3, 3), 25, 44, 83},
        {"hue 45: y 32.5 goes to the even 32", PackRgb(4, 3, 0), 32, 67, 84},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hsb->ShowColour(r.colour);
        EXPECT_EQ(Px(95 + 3, r.hueY + 3), KnobColour(0, 0));
        EXPECT_EQ(Px(r.satX + 3, 88 + 3), KnobColour(1, 0));
        EXPECT_EQ(Px(70 + 3, r.briY + 3), KnobColour(2, 0));
    }
}

TEST_F(HsbWindowTest, KnobsSurviveTheRedrawOfTheOtherStrip) {
    struct Row {
        const char* name;
        ColorValue colour;
        int hoverX, hoverY;  // the strip whose redraw covers the other knob
        int checkX, checkY;  // a pixel of the other knob inside that strip
        ColorValue knob;
    };
    const Row rows[] = {
        {"saturation knob at S=1 under a brightness strip redraw", 255, 73, 50, 72, 91,
         KnobColour(1, 0)},
        {"brightness knob at B=0 under a saturation strip redraw", 0, 40, 91, 73, 88,
         KnobColour(2, 0)},
    };
    Load();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hsb->ShowColour(r.colour);
        Hover(5, 5);
        Hover(r.hoverX, r.hoverY);
        EXPECT_EQ(Px(r.checkX, r.checkY), r.knob);
    }
}

TEST_F(HsbWindowTest, HoverLightsTheKnobsAndNamesTheArea) {
    Load();
    struct Row {
        const char* name;
        int x, y;
        const char* text;
        CursorShape cursor;
    };
    const Row rows[] = {
        {"close button", 90, 14, "Close", CursorShape::Default},
        {"hue bar", 85, 50, "Hue", CursorShape::Default},
        {"hue knob strip", 100, 50, "Hue", CursorShape::Default},
        {"graph", 40, 50, "S&B", CursorShape::Default},
        {"saturation strip", 40, 91, "Saturation", CursorShape::Default},
        {"brightness strip", 73, 50, "Brightness", CursorShape::Default},
        {"window body", 5, 5, "HSB", CursorShape::Default},
        {"resizing corner", 105, 98, "Resizing", CursorShape::SizeNWSE},
        {"back on the body", 5, 5, "HSB", CursorShape::Default},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Hover(r.x, r.y);
        ASSERT_FALSE(host.toolTips.empty());
        EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{r.text, -1}));
        EXPECT_EQ(win->cursor, r.cursor);
    }
    // Pointing at the graph lights both of its knobs; leaving it puts them back.
    Hover(40, 50);
    EXPECT_EQ(Px(47 + 3, 91), KnobColour(1, 1));
    EXPECT_EQ(Px(73, 49 + 3), KnobColour(2, 1));
    Hover(5, 5);
    EXPECT_EQ(Px(47 + 3, 91), KnobColour(1, 0));
    EXPECT_EQ(Px(73, 49 + 3), KnobColour(2, 0));
}

TEST_F(HsbWindowTest, HueBarEndsAndClamping) {
    struct Row {
        const char* name;
        int x, pressY, dragY, releaseY;
        double pressHue, dragHue, finalHue;
        const char* message;
    };
    const Row rows[] = {
        {"top row", 85, 28, 28, 28, 0, 0, 0, "H:0"},
        {"bottom row", 85, 87, 87, 87, 354, 354, 354, "H:354"},
        {"middle of the knob strip", 100, 58, 58, 58, 180, 180, 180, "H:180"},
        {"dragged above the bar", 85, 50, 5, 5, 132, 0, 0, "H:0"},
        {"dragged below the bar", 85, 50, 200, 200, 132, 354, 354, "H:354"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakePlatform p;
        FakeProgram h;
        h.skin = &skin;
        h.colourSlots.Set(0, kSteelBlue);
        HsbWindow w(p, h, h.settings, h.colourSlots);
        w.Load();
        w.GetWindow().Show();
        w.MouseDown(kLeftButton, 0, r.x, r.pressY);
        EXPECT_DOUBLE_EQ(w.CurrentHsb().H, r.pressHue);
        w.MouseMove(kLeftButton, 0, r.x, r.dragY);
        EXPECT_DOUBLE_EQ(w.CurrentHsb().H, r.dragHue);
        EXPECT_EQ(h.LastToolTip(), r.message);
        EXPECT_TRUE(h.changeCols.empty()) << "the slot changes only at the release";
        w.MouseUp(kLeftButton, 0, r.x, r.releaseY);
        EXPECT_DOUBLE_EQ(w.CurrentHsb().H, r.finalHue);
        ASSERT_EQ(h.changeCols.size(), 1u);
        EXPECT_EQ(h.changeCols[0],
                  (FakeProgram::ChangeColCall{0, Hsb(r.finalHue, 2.0 / 3, 0.6), false}));
        // The graph shows the new hue after the release.
        EXPECT_EQ(w.GetWindow().BackImage().pixel(69, 28), Hsb(r.finalHue, 59.0 / 60, 1));
    }
}

TEST_F(HsbWindowTest, GraphEdgeRowsAndPickingBrightnessZero) {
    Load();
    Press(40, 28);  // the graph's top row belongs to nothing: the window moves
    ASSERT_EQ(host.drags.size(), 1u);
    EXPECT_EQ(host.drags[0], win);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().S, 2.0 / 3);
    Release(40, 28);
    EXPECT_TRUE(host.changeCols.empty());

    Press(40, 88);  // the row just below the graph picks brightness 0
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, 0);
    Release(40, 88);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, 0);
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, 0);
    EXPECT_EQ(host.drags.size(), 1u);
}

// A graph of 1250 pixels puts a pixel exactly on 417 / 1250 = 0.3336.
TEST_F(HsbWindowTest, ReleaseCutsToThreeDecimals) {
    Load(1300);
    ASSERT_EQ(g(), 1250);
    struct Row {
        const char* name;
        int pressDx, pressD;  // from the graph's left and bottom edges
        int dragDx, dragD;
        double pressValue, dragValue, releaseValue;
    };
    const Row rows[] = {
        {"0.3336", 417, 417, 417, 417, 0.334, 0.3336, 0.333},
        {"beyond the top-right edge", 1249, 1249, 1500, 1400, 0.999, 1, 1},
        {"beyond the bottom-left edge", 0, 0, -30, -30, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Press(10 + r.pressDx, 1278 - r.pressD);
        EXPECT_DOUBLE_EQ(hsb->CurrentHsb().S, r.pressValue);
        EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, r.pressValue);
        Drag(10 + r.dragDx, 1278 - r.dragD);
        EXPECT_DOUBLE_EQ(hsb->CurrentHsb().S, r.dragValue);
        EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, r.dragValue);
        Release(10 + r.dragDx, 1278 - r.dragD);
        EXPECT_DOUBLE_EQ(hsb->CurrentHsb().S, r.releaseValue);
        EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, r.releaseValue);
        EXPECT_EQ(host.changeCols.back().color, Hsb(210, r.releaseValue, r.releaseValue));
    }
}

TEST_F(HsbWindowTest, DragMessagesShowTwoDecimals) {
    Load();
    struct Row {
        const char* name;
        int pressX, pressY, dragX, dragY;
        const char* message;
    };
    const Row rows[] = {
        {"graph", 40, 50, 40, 73, "(0.5,0.25)"},
        {"graph, beyond its top-right corner", 40, 50, 200, 0, "(1,1)"},
        {"graph, beyond its bottom-left corner", 40, 50, 0, 200, "(0,0)"},
        {"saturation strip", 40, 91, 40, 91, "S:0.5"},
        {"brightness strip", 73, 50, 73, 73, "B:0.25"},
        {"hue bar", 85, 40, 85, 58, "H:180"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Press(r.pressX, r.pressY);
        Drag(r.dragX, r.dragY);
        EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{r.message, -1}));
        Release(r.dragX, r.dragY);
    }
}

// Number texts with a decimal comma for LC_NUMERIC: the system's German locale, or else
// one built with localedef into a private folder read through LOCPATH (no root, and
// nothing changes outside the folder). False when neither works (no glibc, no localedef
// or no locale sources).
bool UseGermanNumbers() {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return true;
#if defined(__GLIBC__)
    std::error_code error;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path(error) / "quelda-test-locales";
    std::filesystem::create_directories(dir, error);
    const char* before = std::getenv("LOCPATH");
    const std::string kept = before != nullptr ? before : "";
    // Built once, by the first run (glibc remembers a locale it failed to load, so the
    // files must be there before the first look).
    const std::filesystem::path locale = dir / "de_DE.UTF-8";
    if (!std::filesystem::exists(locale / "LC_NUMERIC", error)) {
        // Its status is 1 for mere warnings; whether the locale loads is what counts.
        const std::string build =
            "localedef -i de_DE -f UTF-8 '" + locale.string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(build.c_str());
    }
    setenv("LOCPATH", dir.c_str(), 1);
    const bool ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // The loaded locale stays; later lookups see the caller's path again.
    if (before != nullptr)
        setenv("LOCPATH", kept.c_str(), 1);
    else
        unsetenv("LOCPATH");
    return ok;
#else
    return false;
#endif
}

TEST_F(HsbWindowTest, DragMessagesUseTheLocaleDecimalSeparator) {
    if (!UseGermanNumbers()) GTEST_SKIP() << "no German locale, and none could be built";
    Load();
    Press(40, 73);
    Drag(40, 73);
    const std::string message = host.LastToolTip();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(message, "(0,5,0,25)");
}

TEST_F(HsbWindowTest, GuideLinesShowStartAndPointerAndVanishAfterAClick) {
    Load();
    const Surface before = win->back;
    Press(40, 50);
    // Start value S 2/3, B 0.6: lines at x 50 and y 52. Pointer: S 0.5, B 0.633: x 40, y 50.
    EXPECT_EQ(Px(40, 35), Inverse(before.pixel(40, 35)));
    EXPECT_EQ(Px(50, 35), Inverse(before.pixel(50, 35)));
    EXPECT_EQ(Px(20, 50), Inverse(before.pixel(20, 50)));
    EXPECT_EQ(Px(20, 52), Inverse(before.pixel(20, 52)));
    EXPECT_EQ(Px(40, 50), before.pixel(40, 50)) << "crossing lines cancel";
    EXPECT_EQ(Px(20, 40), before.pixel(20, 40));
    Release(40, 50);
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, Hsb(210, hsb->CurrentHsb().S, hsb->CurrentHsb().B));

    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (Px(x, y) == before.pixel(x, y)) continue;
            ++differing;
            EXPECT_TRUE(IsKnobColour(Px(x, y)) || IsKnobColour(before.pixel(x, y)))
                << "stray pixel at " << x << "," << y;
        }
    }
    EXPECT_GT(differing, 0) << "the knobs moved";
}

TEST_F(HsbWindowTest, DragLeavesNoLinesOnGraphOrBar) {
    Load();
    const Surface before = win->back;
    auto sameRegion = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Px(x, y) != before.pixel(x, y)) return false;
        return true;
    };
    Press(40, 50);
    Drag(45, 60);
    EXPECT_EQ(Px(45, 35), Inverse(before.pixel(45, 35))) << "line at the pointer, x 45";
    EXPECT_EQ(Px(40, 35), before.pixel(40, 35)) << "the line left the press position";
    Drag(30, 40);
    Drag(120, -20);  // beyond the top-right: S 1 (x 70), B 1 (y 28)
    Drag(30, 40);
    Release(30, 40);
    EXPECT_TRUE(sameRegion(10, 28, 70, 88)) << "graph";
    EXPECT_TRUE(sameRegion(80, 28, 95, 88)) << "hue bar";

    Press(85, 40);
    Drag(85, 70);
    EXPECT_EQ(Px(85, 70), Inverse(before.pixel(85, 70))) << "pointer line";
    EXPECT_EQ(Px(85, 63), Inverse(before.pixel(85, 63))) << "start line at hue 210";
    EXPECT_EQ(Px(20, 28), before.pixel(20, 28)) << "no graph recompute while dragging the hue";
    Release(85, 70);
    EXPECT_TRUE(sameRegion(80, 28, 95, 88)) << "hue bar";
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().H, 252);
    EXPECT_EQ(Px(69, 28), Hsb(252, 59.0 / 60, 1));
}

// A strip drag along the strip (the value stays) must not toggle the guide lines:
// after the release the graph shows no line at all.
TEST_F(HsbWindowTest, StripDragsLeaveNoLinesOnTheGraph) {
    struct Row {
        const char* name;
        int pressX, pressY;
        int alongX, alongY;  // the same value, another pixel of the strip
        int otherX, otherY;  // another value
        int lineX, lineY;    // a graph pixel on the guide line of that value
    };
    const Row rows[] = {
        {"saturation strip", 40, 89, 40, 93, 30, 91, 30, 60},
        {"brightness strip", 72, 50, 75, 50, 73, 40, 20, 40},
    };
    Load();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Surface before = win->back;
        Press(r.pressX, r.pressY);
        Drag(r.alongX, r.alongY);
        Drag(r.otherX, r.otherY);
        EXPECT_EQ(Px(r.lineX, r.lineY), Inverse(before.pixel(r.lineX, r.lineY)));
        Drag(r.alongX, r.alongY);
        Release(r.alongX, r.alongY);
        int differing = 0;
        for (int y = 28; y < 88; ++y)
            for (int x = 10; x < 70; ++x) differing += Px(x, y) != before.pixel(x, y);
        EXPECT_EQ(differing, 0) << "graph pixels left inverted";
        ASSERT_FALSE(host.changeCols.empty());
    }
}

TEST_F(HsbWindowTest, ResizedWindowUsesTheNewGraph) {
    Load();
    win->Resize(170, 163);  // what the resize loop's size step gives for 200 x 170
    ASSERT_EQ(g(), 120);
    EXPECT_EQ(Px(129, 28), Hsb(210, 119.0 / 120, 1));
    EXPECT_EQ(Px(140, 147), Hsb(357, 1, 1));
    Press(140, 147);
    Release(140, 147);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().H, 357);
    Press(150, 12);
    Release(150, 12);
    EXPECT_EQ(host.actions, std::vector<Action>{Action::Hsb});
}

TEST_F(HsbWindowTest, ResizingCornerStartsTheResizeLoopAndNothingElse) {
    Load();
    const HsbValue cur = hsb->CurrentHsb();
    Press(105, 98);
    EXPECT_EQ(platform.loopWindow, win);
    EXPECT_TRUE(platform.loopIsResize);
    EXPECT_TRUE(host.drags.empty());
    EXPECT_TRUE(host.changeCols.empty());
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().S, cur.S);
    EXPECT_DOUBLE_EQ(hsb->CurrentHsb().B, cur.B);
}

TEST_F(HsbWindowTest, CloseMenuKeysAndMove) {
    Load();
    Press(90, 14);
    Drag(5, 5);
    EXPECT_EQ(Px(92, 14), PackRgb(1, 2, 220)) << "pressed away: drawn normal";
    Release(5, 5);
    EXPECT_TRUE(host.actions.empty()) << "released off the close button";
    Press(90, 14);
    EXPECT_EQ(Px(92, 14), PackRgb(1, 2, 222));
    Release(90, 14);
    EXPECT_EQ(host.actions, std::vector<Action>{Action::Hsb});

    hsb->CloseRequest();
    EXPECT_EQ(host.actions, (std::vector<Action>{Action::Hsb, Action::Hsb}));
    hsb->MouseUp(kRightButton, 0, 40, 50);
    EXPECT_EQ(host.menus, std::vector<MenuKind>{MenuKind::Sub});
    EXPECT_TRUE(host.changeCols.empty());
    hsb->KeyDown('C', kCtrlMask);
    EXPECT_EQ(host.forwardedKeys, (std::vector<std::pair<int, int>>{{'C', kCtrlMask}}));
    Press(5, 60);
    EXPECT_EQ(host.drags, std::vector<Window*>{win});
}

// What the program module takes from the window: the procedure it installs after the
// load (with the size steps of the resize loop) and the help topic of F1.
TEST_F(HsbWindowTest, ProcedureStepsTheSizeAndHelpOpensAtTheHsbTopic) {
    Load();
    EXPECT_STREQ(hsb->HelpTopic(), "hsb");
    WindowProc* const previous = win->CurrentProc();
    const std::unique_ptr<ChainedWindowProc> proc = hsb->CreateProc(BehaviourContext{}, previous);
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(proc->Previous(), previous);
    Rect proposed = Rect::fromSize(300, 200, 200, 170);
    proc->Call(*win, WindowMessage::Sizing, 0, &proposed);
    EXPECT_EQ(proposed, Rect::fromSize(300, 200, 170, 163)) << "a graph of 120";
}

TEST_F(HsbWindowTest, UnloadStoresTheWidthOnlyWithFormerSize) {
    const testing::TempDir dir;
    host.appDir = dir.Dir();
    const std::string dataIni = dir.File("data.ini");
    struct Row {
        const char* name;
        Bool16 atLoad, atUnload;
        int width;   // the size the user gave the window
        int stored;  // HSBW in data.ini after the unload
    };
    // The rows run in order on one data.ini.
    const Row rows[] = {
        {"fixed size", kFalse, kFalse, 150, 0},
        {"former size", kTrue, kTrue, 150, 150},
        {"fixed size chosen in the options during the run", kTrue, kFalse, 130, 150},
        {"former size chosen during the run", kFalse, kTrue, 170, 170},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakePlatform p;
        host.settings.hsbKeepsSize = r.atLoad;
        host.skin = &skin;
        HsbWindow w(p, host, host.settings, host.colourSlots);
        w.Load();
        w.GetWindow().Show();
        w.GetWindow().Resize(r.width, r.width - 7);
        host.settings.hsbKeepsSize = r.atUnload;
        w.Unload();
        EXPECT_EQ(IniGetInt(dataIni, "GENERAL", "HSBW"), r.stored);
    }
}

// With caption.ini every text comes from its TOOLTIP keys; a missing key is empty.
TEST_F(HsbWindowTest, TextsComeFromCaptionIniWhenItExists) {
    const testing::TempDir dir;
    dir.Write("caption.ini",
              "[TOOLTIP]\r\nToolTextHSB0=<b>Shut</b>\r\nToolTextHSB2=Graph\r\n"
              "ToolTextHSB6=Elsewhere\r\n");
    host.appDir = dir.Dir();
    Load();
    struct Row {
        const char* name;
        int x, y;
        const char* text;
    };
    const Row rows[] = {
        {"close button, taken as it stands", 90, 14, "<b>Shut</b>"},
        {"graph", 40, 50, "Graph"},
        {"window body", 5, 5, "Elsewhere"},
        {"hue bar: no key", 85, 50, ""},
        {"resizing corner: no key", 105, 98, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Hover(r.x, r.y);
        EXPECT_EQ(host.LastToolTip(), r.text);
    }
}

// ---------------------------------------------------------------------------
// Drags repaint at pointer speed: per move only the guide lines and knobs that moved
// are drawn and refreshed, and the picture is the one a direct drag gives.

/// Whether every pixel that differs between `before` and `after` lies in a rectangle.
bool Covered(const Surface& before, const Surface& after, const std::vector<Rect>& rects) {
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            bool in = false;
            for (const Rect& r : rects) in = in || r.contains({x, y});
            if (!in) return false;
        }
    return true;
}

/// A shown HSB window of width 110 on its own fake platform, showing steel blue.
struct HsbOnFake {
    explicit HsbOnFake(const Surface& skin) {
        host.skin = &skin;
        host.settings.hsbWidth = 110;
        host.colourSlots.Set(0, kSteelBlue);
        hsb.Load();
        win = platform.Find("Quelda - HSB");
        if (win) win->Show();
    }
    FakePlatform platform;
    FakeProgram host;
    HsbWindow hsb{platform, host, host.settings, host.colourSlots};
    FakeWindow* win = nullptr;
};

TEST(HsbWindowDrag, MovesRefreshOnlyTheirLinesAndKnobsAndEndAsADirectDrag) {
    struct Row {
        const char* name;
        Point press;
        std::vector<Point> moves;
    };
    const Row rows[] = {
        {"graph", {30, 48}, {{31, 48}, {45, 60}, {12, 30}, {69, 87}, {-40, 200}, {50, 50}}},
        {"hue bar", {85, 40}, {{85, 41}, {85, 70}, {85, 29}, {85, 300}, {85, 55}}},
        {"saturation strip", {30, 92}, {{40, 92}, {69, 92}, {5, 92}, {33, 92}}},
    };
    const Surface skin = HsbTestSkin();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HsbOnFake dragged(skin);
        ASSERT_NE(dragged.win, nullptr);
        FakeWindow& win = *dragged.win;
        const int g = win.frame.width() - 50;
        dragged.hsb.MouseDown(kLeftButton, 0, r.press.x, r.press.y);
        for (const Point& m : r.moves) {
            SCOPED_TRACE(::testing::Message() << "move to " << m.x << "," << m.y);
            const Surface before = win.back;
            const int fullRefreshes = win.refreshCount;
            win.refreshedRects.clear();
            dragged.hsb.MouseMove(kLeftButton, 0, m.x, m.y);
            EXPECT_EQ(win.refreshCount, fullRefreshes) << "no whole-window refresh";
            EXPECT_TRUE(Covered(before, win.back, win.refreshedRects));
            // At most two lines per component and an old and a new place per knob.
            long area = 0;
            for (const Rect& q : win.refreshedRects) area += long{q.width()} * q.height();
            EXPECT_LE(area, 4L * (g + 15) + 8L * 49);
        }
        // The same press and one move to the last point: the same picture.
        HsbOnFake direct(skin);
        ASSERT_NE(direct.win, nullptr);
        direct.hsb.MouseDown(kLeftButton, 0, r.press.x, r.press.y);
        direct.hsb.MouseMove(kLeftButton, 0, r.moves.back().x, r.moves.back().y);
        for (int y = 0; y < win.back.height(); ++y)
            for (int x = 0; x < win.back.width(); ++x)
                ASSERT_EQ(win.back.pixel(x, y), direct.win->back.pixel(x, y)) << x << "," << y;
    }
}

// ---------------------------------------------------------------------------
// The keyboard and assistive technology

TEST_F(HsbWindowTest, TheSlidersTellTheirValuesAndPressingOneTakesTheColourShown) {
    Load();
    std::vector<int> order;
    for (const AccessibleItem& item : hsb->AccessibleItems()) order.push_back(item.id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5, 0})) << "hue, graph, S, B, then Close";
    const std::vector<AccessibleItem> items = hsb->AccessibleItems();
    const AccessibleItem& hue = *FindItem(items, 1);
    EXPECT_EQ(hue.role, AccessibleRole::Slider);
    EXPECT_EQ(hue.name, "Hue");
    EXPECT_DOUBLE_EQ(hue.current, hsb->CurrentHsb().H);
    EXPECT_EQ(hue.maximum, 360);
    EXPECT_DOUBLE_EQ(FindItem(items, 5)->current, hsb->CurrentHsb().B);

    // Tab to the saturation strip and press it: a click at the knob, which puts the
    // window's colour (to the pixel) into the focused slot.
    for (int i = 0; i < 3; ++i) hsb->KeyDown(vk::Tab, 0);
    ASSERT_EQ(hsb->Focus().Focused(), 4);
    hsb->KeyDown(vk::Space, 0);
    ASSERT_EQ(host.changeCols.size(), 1u);
    RgbTriple got, want;
    SplitRgb(host.changeCols[0].color, got);
    SplitRgb(kSteelBlue, want);
    EXPECT_LE(std::abs(got.R - want.R) + std::abs(got.G - want.G) + std::abs(got.B - want.B), 12)
        << fake::HexColor(host.changeCols[0].color);
    EXPECT_FALSE(win->captured) << "the click gave the pointer back";
}

}  // namespace
}  // namespace quelda
