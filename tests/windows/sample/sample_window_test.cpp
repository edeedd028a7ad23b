// The sample window on the fake platform with the real web colour table: the list
// and its selection, the repeating scroll buttons, the jump strip and its knob, the
// double-click, the hover texts and the close button.

#include "windows/sample/sample_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"
#include "settings/webcolors.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeProgram;
using fake::FakeTimer;
using fake::FakeWindow;

// Drives one SampleWindow through mouse, key, timer and accessibility calls and compares the
// outcome with pixels in the fake window's back buffer, the list's topIndex and selectedIndex, and
// the calls recorded by the fake host. SetUp fills the host before the window is built; Load then
// builds a window from the host's current state, so a test that changes a setting must call Load
// again. Table-driven tests either reload per row or let the rows build on one another, and in the
// latter the row order matters. Expected positions come from the same integer arithmetic
// throughout: five cells, 140 colours and a strip of 100 columns.
constexpr int kW = 120;
constexpr int kH = 132;

// The order feeds Picture, where the value is multiplied by 40 to keep the sprites' colours apart.
enum Sprite { kCloseSprite, kStartSprite, kEndSprite, kKnobSprite };

// Sprite pictures of the test skin: one solid colour per sprite and state.
ColorValue Picture(Sprite sprite, int state) {
    // The red part identifies both sprite and state: the pressed knob is 40 * 3 + 10 * 2 = 140.
    // States must stay below 4, since state 4 of one sprite would equal state 0 of the next.
    return PackRgb(40 * sprite + 10 * state, 200, 230);
}

// These three must differ from one another, because CellShows tells outline, band and selected
// outline apart by colour alone.
constexpr ColorValue kListBack = PackRgb(11, 22, 33);
constexpr ColorValue kFrame = PackRgb(44, 55, 66);
constexpr ColorValue kSelFrame = PackRgb(77, 88, 99);

// The mask is painted white over the sprite's full size, and one mask serves the pictures of all
// its states. The tests rely on the whole rectangle then showing: the knob is checked as a solid 7
// by 7 block.
void PaintSprite(Surface& skin, const skin::Sprite& s, Sprite which) {
    fake::PaintSkin(skin, s.maskX, s.maskY, s.w, s.h, kWhite);
    for (int state = 0; state < s.count; ++state) {
        const skin::Box p = s.Picture(state);
        fake::PaintSkin(skin, p.x, p.y, p.w, p.h, Picture(which, state));
    }
}

void PaintChip(Surface& skin, const skin::Chip& chip, ColorValue c) {
    fake::PaintSkin(skin, chip.x, chip.y, 5, 5, c);
}

// Pixels not painted over here keep what PositionSkin gave them. BandWithKnobAt and the focus mark
// test read their expected colours back from this surface, so they need no constants of their own.
Surface SampleTestSkin() {
    Surface skin = fake::PositionSkin();
    PaintSprite(skin, skin::kSampleClose, kCloseSprite);
    PaintSprite(skin, skin::kSampleScrollStart, kStartSprite);
    PaintSprite(skin, skin::kSampleScrollEnd, kEndSprite);
    PaintSprite(skin, skin::kSampleKnob, kKnobSprite);
    PaintChip(skin, skin::kSampleListBack, kListBack);
    PaintChip(skin, skin::kSampleFrame, kFrame);
    PaintChip(skin, skin::kSampleSelFrame, kSelFrame);
    return skin;
}

// Binary mode keeps the line ends as they are in the file, so the copy written to the temporary
// directory matches the source. A file that cannot be opened yields an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Points on the window, client pixels.
constexpr Point kOnClose{105, 15};
constexpr Point kOnStart{105, 60};  // scroll toward the start, right side
constexpr Point kOnEnd{15, 60};     // scroll toward the end, left side
// Left of the cells and of both scroll buttons, so a press here hits no control.
constexpr Point kOnFrame{5, 60};
// Beyond the window in both directions: x is negative and y exceeds the height of 132. Such points
// reach the window while a button is held.
constexpr Point kOutside{-50, 300};
// Within rows 102 to 111, where the strip is drawn; the area that takes presses reaches further
// down, to row 121.
constexpr int kStripY = 105;

/// A point inside cell c (1..5, cell 1 rightmost).
Point OnCell(int c) {
    // Cells are 16 wide and counted from the right, with cell 1 starting at x 84. Cell 3 starts at
    // 84 - 32 = 52, so its point is x 60; cell 5 gives x 28.
    return {84 - 16 * (c - 1) + 8, 60};
}

class SampleWindowTest : public ::testing::Test {
  protected:
    // The order matters: webcolor.ini must be in the temporary directory and appDir set before
    // LoadWebColors reads it, and skin, focus and settings must be in place before Load builds the
    // window from the host.
    void SetUp() override {
        const char* src = std::getenv("QUELDA_SOURCE_DIR");
        ASSERT_NE(src, nullptr) << "QUELDA_SOURCE_DIR not set";
        webColorIni = ReadFile(std::string(src) + "/resources/webcolor.ini");
        dir.Write("webcolor.ini", webColorIni);
        host.appDir = dir.Dir();
        ASSERT_TRUE(LoadWebColors(host.appDir, host.webColors));
        host.skin = &skin;
        // Tests that take a colour expect 1 as the first value of the recorded call, in line with
        // this focus.
        host.colourSlots.SetFocus(1);
        host.settings.sampleScrollInterval = 150;
        host.settings.sampleCodeForm = 2;
        Load();
    }
    // The cache is not a member of the fixture, so without this a webcolor.ini read in one test
    // could still be served in the next.
    void TearDown() override { IniClearCache(); }

    /// A fresh window, loaded with the host's settings as they are now, and shown
    /// (it is drawn at its first show).
    void Load(bool show = true) {
        // Destroys the old window before the new one is built. With the assignment alone, the new
        // window would be constructed while the old one still existed, both under the same title
        // and on the same platform.
        sample.reset();
        sample = std::make_unique<SampleWindow>(platform, host, host.settings, host.colourSlots);
        sample->Load();
        win = platform.Find("Quelda - Sample");
        ASSERT_NE(win, nullptr);
        if (show) win->Show();
    }

    void Press(Point p, int button = kLeftButton) { sample->MouseDown(button, 0, p.x, p.y); }
    // The first argument of MouseMove is the set of held buttons, not a button that changed: Drag
    // reports the left one as held, Hover passes 0.
    void Drag(Point p) { sample->MouseMove(kLeftButton, 0, p.x, p.y); }
    void Hover(Point p) { sample->MouseMove(0, 0, p.x, p.y); }
    void Release(Point p, int button = kLeftButton) { sample->MouseUp(button, 0, p.x, p.y); }
    void Click(Point p, int button = kLeftButton) {
        Press(p, button);
        Release(p, button);
    }

    int Top() const { return sample->List().topIndex; }
    // The cast holds because the window got its timer from FakePlatform; it gives access to the
    // enabled flag and the interval.
    const FakeTimer& Timer() const { return static_cast<const FakeTimer&>(sample->ScrollTimer()); }
    ColorValue Px(int x, int y) const { return win->back.pixel(x, y); }
    ColorValue Web(int i) const { return host.webColors[static_cast<std::size_t>(i)]; }

    /// Every pixel of cell c: the outline, a one-pixel band of the list background,
    /// then the swatch.
    ::testing::AssertionResult CellShows(int c, ColorValue outline, ColorValue swatch) const {
        const int x0 = 84 - 16 * (c - 1), y0 = 27, w = 16, h = 70;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Distance to the nearest edge of the cell: 0 on the outline, 1 in the band, 2 or
                // more in the swatch. A cell of 16 by 70 therefore has a swatch of 12 by 66.
                const int ring = std::min({x - x0, y - y0, x0 + w - 1 - x, y0 + h - 1 - y});
                const ColorValue want = ring == 0 ? outline : ring == 1 ? kListBack : swatch;
                if (Px(x, y) != want)
                    return ::testing::AssertionFailure()
                           << "cell " << c << " pixel " << x << "," << y << " is " << Px(x, y)
                           << ", want " << want;
            }
        }
        return ::testing::AssertionSuccess();
    }
    /// The five cells show colours top..top+4 from the right; the selected one (if in
    /// view) is outlined in the selection colour.
    ::testing::AssertionResult ListShows(int top, int selected) const {
        // Cell c shows colour top + c - 1, so with top 135 cell 5 shows 139, the last of the 140.
        // A selected value outside top..top+4, such as -1, means that no cell has the selection
        // outline.
        for (int c = 1; c <= 5; ++c) {
            const int color = top + c - 1;
            auto r = CellShows(c, color == selected ? kSelFrame : kFrame, Web(color));
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    /// The band under the strip as DrawKnob lays it, with the knob picture at knobX.
    ::testing::AssertionResult BandWithKnobAt(int knobX, int state) const {
        for (int y = 112; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const bool knob = x >= knobX && x < knobX + 7 && y < 119;
                // The background is a 10 pixel left piece, a 10 pixel middle piece repeated ten
                // times and a 10 pixel right piece, taken from skin columns 0 to 29. For example x
                // 57 reads column 17 and x 112 reads column 22.
                const int sx = x < 10 ? x : x < 110 ? 10 + x % 10 : 20 + x - 110;
                const ColorValue want =
                    knob ? Picture(kKnobSprite, state) : skin.pixel(sx, 191 + y - 112);
                if (Px(x, y) != want)
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is " << Px(x, y) << ", want " << want;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Members are destroyed in reverse order, so the sample window goes before the host, platform
    // and skin it was given references or pointers to. Keep it declared after them.
    testing::TempDir dir;
    std::string webColorIni;
    Surface skin = SampleTestSkin();
    FakePlatform platform;
    FakeProgram host;
    std::unique_ptr<SampleWindow> sample;
    // Not owned here. It points to the window Find returned for the current sample, and Load
    // renews it after each rebuild.
    FakeWindow* win = nullptr;
};

TEST_F(SampleWindowTest, LoadsWithTheFirstColourSelectedAndTheKnobAt104) {
    // Loaded but not shown, so that the test can see the window stay hidden until Show, which also
    // draws it.
    Load(/*show=*/false);
    EXPECT_FALSE(win->visible);
    win->Show();
    EXPECT_EQ(win->frame.width(), kW);
    EXPECT_EQ(win->frame.height(), kH);
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(sample->List().selectedIndex, 0);
    EXPECT_TRUE(ListShows(0, 0));
    for (int y = 112; y < 119; ++y)
        for (int x = 104; x < 111; ++x)
            ASSERT_EQ(Px(x, y), Picture(kKnobSprite, 0)) << x << "," << y;
    EXPECT_NE(Px(103, 115), Picture(kKnobSprite, 0));
    EXPECT_NE(Px(111, 115), Picture(kKnobSprite, 0));
    EXPECT_EQ(Px(100, 15), Picture(kCloseSprite, 0));
    EXPECT_EQ(Px(105, 60), Picture(kStartSprite, 0));
    EXPECT_EQ(Px(15, 60), Picture(kEndSprite, 0));
    // The strip: colour i * 140 / 100 in column 109 - i, rows 102..111 only.
    for (int i = 0; i < 100; ++i) {
        // Position i counts from the right end at x 109. With 100 columns for 140 colours the
        // integer division skips some: column 109 shows colour 0, column 108 colour 1, and column
        // 10 (i = 99) colour 138, so 139 has no column.
        const int x = 109 - i;
        for (int y = 102; y < 112; ++y) ASSERT_EQ(Px(x, y), Web(i * 140 / 100)) << x << "," << y;
        ASSERT_NE(Px(x, 101), Web(i * 140 / 100)) << x;
    }
    EXPECT_FALSE(Timer().enabled);
    EXPECT_EQ(Timer().interval, 150);
}

TEST_F(SampleWindowTest, ScrollButtonsStepAtOnceRepeatWhileHeldAndStopAtTheEnds) {
    struct Row {
        const char* name;
        Point button;
        int afterPress;
        int ticks;
        int afterTicks;
        int knobX;
        Sprite sprite;
    };
    // The press itself makes one step and each tick one more, hence 1 + 4 = 5. The list ends at
    // 140 - 5 = 135, however many ticks follow. The knob sits at 106 - (top + 2) * 100 / 140: 105
    // for top 0, 101 for top 5, 9 for top 135. The first row expects 105 although nothing
    // scrolled, because the 104 of a fresh window lasts only until the knob is placed by this
    // formula. The last row must leave the list at its end for the check after the loop.
    const Row rows[] = {
        {"toward the start at the start stays", kOnStart, 0, 3, 0, 105, kStartSprite},
        {"toward the end, a few steps", kOnEnd, 1, 4, 5, 106 - 7 * 100 / 140, kEndSprite},
        {"toward the end stops at 135", kOnEnd, 1, 200, 135, 9, kEndSprite},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Load();
        Press(r.button);
        EXPECT_EQ(Top(), r.afterPress);
        EXPECT_EQ(Px(r.button.x, r.button.y), Picture(r.sprite, 2));
        EXPECT_TRUE(Timer().enabled);
        platform.TickAll(r.ticks);
        EXPECT_EQ(Top(), r.afterTicks);
        EXPECT_TRUE(Timer().enabled) << "held: the timer runs even where nothing moves";
        EXPECT_TRUE(ListShows(r.afterTicks, 0));
        // The knob follows the scrolling but keeps its normal picture, since the scroll button is
        // what is held.
        EXPECT_TRUE(BandWithKnobAt(r.knobX, 0));
        Release(r.button);
        EXPECT_FALSE(Timer().enabled);
        EXPECT_EQ(Px(r.button.x, r.button.y), Picture(r.sprite, 0));
        platform.TickAll(3);
        EXPECT_EQ(Top(), r.afterTicks);
        EXPECT_TRUE(host.actions.empty());
    }
    // At the end the last cell shows the last colour.
    EXPECT_TRUE(CellShows(5, kFrame, Web(139)));
}

TEST_F(SampleWindowTest, AHeldScrollButtonKeepsScrollingOffItAndStopsOnReleaseAnywhere) {
    struct Row {
        const char* name;
        Point release;
    };
    for (const Row& r :
         {Row{"released over the button", kOnEnd}, Row{"released over a cell", OnCell(3)},
          Row{"released outside the window", kOutside}}) {
        SCOPED_TRACE(r.name);
        Load();
        Press(kOnEnd);
        Drag(OnCell(3));
        EXPECT_EQ(Px(kOnEnd.x, kOnEnd.y), Picture(kEndSprite, 0)) << "pointer away: looks up";
        // State 3 means still held with the pointer elsewhere. It is drawn with picture 0, so the
        // pixel alone cannot tell it from a released button; the area's state must be checked as
        // well.
        EXPECT_EQ(sample->Areas()[SampleWindow::kScrollEnd].state, 3);
        Drag(kOutside);
        platform.TickAll(2);
        // One step from the press plus two ticks; dragging over a cell and out of the window adds
        // and stops nothing.
        EXPECT_EQ(Top(), 3);
        Release(r.release);
        EXPECT_FALSE(Timer().enabled);
        EXPECT_EQ(sample->Areas()[SampleWindow::kScrollEnd].state, 0);
        platform.TickAll(2);
        EXPECT_EQ(Top(), 3);
        // A hold that began on the button must not turn into a window move when the pointer leaves
        // it.
        EXPECT_TRUE(host.drags.empty());
    }
}

TEST_F(SampleWindowTest, ScrollIntervalFromDataIniIsClampedToWhatTheTimerTakes) {
    struct Row {
        const char* name;
        int scrollInterval;
        int interval;
        int topAfterTicks;  // a press, then 3 ticks
    };
    // Where the timer runs, the press and three ticks give 1 + 3 = 4. With interval 0 the ticks do
    // nothing and only the step of the press remains. TickAll counts ticks, not elapsed time, so
    // 65535 reaches 4 just as 150 does.
    const Row rows[] = {
        {"the default", 150, 150, 4},
        {"0: one step per press", 0, 0, 1},
        {"negative: as 0", -200, 0, 1},
        {"above 65535: the longest", 1000000, 65535, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.settings.sampleScrollInterval = r.scrollInterval;
        Load();
        EXPECT_EQ(Timer().interval, r.interval);
        Press(kOnEnd);
        platform.TickAll(3);
        EXPECT_EQ(Top(), r.topAfterTicks);
        Release(kOnEnd);
    }
    // Applies to the window left by the last row, showing that the interval can change without a
    // reload.
    sample->SetScrollInterval(80);
    EXPECT_EQ(Timer().interval, 80);
}

TEST_F(SampleWindowTest, TheStripJumpsSoThePressedColourSitsInTheMiddleCell) {
    struct Row {
        const char* name;
        Point press;
        bool onStrip;
        int top;
        int knobX;
    };
    // At x 60 the position is 109 - 60 = 49 and the colour 49 * 140 / 100 = 68, which lands in the
    // middle cell with top 68 - 2 = 66; the knob goes to 106 - 48 = 58. At the ends top is clamped
    // to 0..135, so x 10, colour 138, gives 135 instead of 136, and the knob is placed for colour
    // 137 in the middle cell.
    const Row rows[] = {
        {"right end, x 109: colour 0, clamped", {109, kStripY}, true, 0, 105},
        {"x 60: position 49, colour 68", {60, kStripY}, true, 66, 106 - 68 * 100 / 140},
        {"left end, x 10: colour 138, clamped", {10, kStripY}, true, 135, 9},
        {"bottom row of the hit box, y 121", {60, 121}, true, 66, 106 - 68 * 100 / 140},
        {"top row, y 102", {60, 102}, true, 66, 106 - 68 * 100 / 140},
        {"below it, y 122: moves the window", {60, 122}, false, 0, 104},
        {"right of it, x 110: moves the window", {110, kStripY}, false, 0, 104},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Load();
        host.drags.clear();
        Press(r.press);
        EXPECT_EQ(Top(), r.top);
        EXPECT_EQ(sample->Areas()[SampleWindow::kKnob].x, r.knobX);
        // A press off the strip is handed to the host as a window drag; one on the strip must not
        // be.
        EXPECT_EQ(host.drags.size(), r.onStrip ? 0u : 1u);
        if (!r.onStrip) continue;
        EXPECT_TRUE(BandWithKnobAt(r.knobX, 2));
        EXPECT_TRUE(ListShows(r.top, 0));
        Release(r.press);
        EXPECT_EQ(Top(), r.top);
        EXPECT_TRUE(BandWithKnobAt(r.knobX, 0));
    }
}

TEST_F(SampleWindowTest, DraggingTheKnobClampsAtTheStripEndsAndNamesTheColourUnderIt) {
    struct Row {
        const char* name;
        Point to;
        int top;
        std::string text;
    };
    // Only x counts once the knob is held, and it is clamped to the strip. The hover text names
    // the colour at the strip position, which near the ends is not the middle cell's: at the far
    // left it is 138, while the middle cell shows 137. The three rows share one press, and the
    // last one sets the position checked after the release.
    const Row rows[] = {
        {"far left of the strip", {-40, 300}, 135, "Yellow"},    // position 99, colour 138
        {"far right of the strip", {300, -20}, 0, "AliceBlue"},  // position 0, colour 0
        {"over the middle, above the strip", {60, 40}, 66, "LightGreen"},  // colour 68
    };
    Press({60, kStripY});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Drag(r.to);
        EXPECT_EQ(Top(), r.top);
        EXPECT_TRUE(ListShows(r.top, 0));
        ASSERT_FALSE(host.toolTips.empty());
        EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{r.text, -1}));
        EXPECT_EQ(sample->Areas()[SampleWindow::kKnob].state, 2) << "the knob stays pressed";
    }
    // Released away from the strip: the list stays where the drag left it.
    Release(kOnFrame);
    // The release point has x 5, which as a drag would clamp to position 99 and scroll to 135.
    // Staying at 66 shows that a release does not move the list.
    EXPECT_EQ(Top(), 66);
    EXPECT_TRUE(BandWithKnobAt(106 - 68 * 100 / 140, 0));
}

TEST_F(SampleWindowTest, TheSelectionFollowsItsColourAndLeavesViewWhenScrolledPast) {
    Click(OnCell(2));
    EXPECT_EQ(sample->List().selectedIndex, 1);
    EXPECT_TRUE(ListShows(0, 1));
    Press(kOnEnd);  // topIndex 1: colour 1 in cell 1
    EXPECT_TRUE(ListShows(1, 1));
    platform.TickAll(1);  // topIndex 2: colour 1 out of view
    // No cell may have the selection outline now, yet selectedIndex keeps colour 1, so scrolling
    // back brings the outline into view again.
    EXPECT_TRUE(ListShows(2, -1));
    EXPECT_EQ(sample->List().selectedIndex, 1);
    Release(kOnEnd);
    Click(kOnStart);
    EXPECT_TRUE(ListShows(1, 1));
}

TEST_F(SampleWindowTest, ADoubleClickTakesAColourOnlyWhenItsFirstPressWasOnACell) {
    struct Row {
        const char* name;
        Point first;
        int button;
        bool takes;
    };
    const Row rows[] = {
        {"left press on cell 3", OnCell(3), kLeftButton, true},
        {"left press on a scroll button", kOnStart, kLeftButton, false},
        {"left press on the strip", {60, kStripY}, kLeftButton, false},
        {"left press on the frame", kOnFrame, kLeftButton, false},
        {"right press on a cell", OnCell(3), kRightButton, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Load();
        host.changeCols.clear();
        host.menus.clear();
        // Without this click first, the rows that expect no colour would pass even if a later
        // press elsewhere failed to disarm the double-click.
        Click(OnCell(2));  // a colour is selected and the double-click armed
        Click(r.first, r.button);
        // The calls follow the order of a real double-click: press, release, double-click,
        // release. The click before supplied the first two.
        sample->DblClick();
        Release(r.first, r.button);
        if (r.takes)
            EXPECT_EQ(host.changeCols,
                      (std::vector<FakeProgram::ChangeColCall>{{1, Web(2), true}}));
        else
            EXPECT_TRUE(host.changeCols.empty());
        if (r.button == kRightButton) {
            ASSERT_FALSE(host.menus.empty());
            // The right button is released twice in this sequence, so more than one menu may be
            // recorded; the first is the one checked.
            EXPECT_EQ(host.menus.front(), MenuKind::Sub) << "the right release opens the menu";
        } else {
            EXPECT_TRUE(host.menus.empty());
        }
    }
}

TEST_F(SampleWindowTest, HoveringACellNamesItsColourInTheSampleCodeForm) {
    struct Row {
        const char* name;
        int way;
        bool nameInFile;
        std::string text;
    };
    const Row rows[] = {
        {"0: decimal", 0, true, "(255, 255, 255)"},
        {"1: hexadecimal", 1, true, "#FFFFFF"},
        {"2: the web name", 2, true, "White"},
        {"2: no name in webcolor.ini", 2, false, "#FFFFFF"},
        {"another value: empty", 3, true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string ini = webColorIni;
        // Removes the 19 characters of that entry and leaves an empty line, so colour 136 has a
        // value but no name and the text falls back to hexadecimal.
        if (!r.nameInFile) ini.replace(ini.find("WebColName136=White"), 19, "");
        // Drops the cached contents, so that the window reads names from the file rewritten on the
        // next line.
        IniClearCache();
        dir.Write("webcolor.ini", ini);
        host.settings.sampleCodeForm = static_cast<std::int16_t>(r.way);
        Load();
        Click({10, kStripY});  // topIndex 135: white (136) in cell 2
        // The click on the strip may leave texts of its own, and the comparison below expects
        // exactly one.
        host.toolTips.clear();
        const Surface before = win->back;
        Hover(OnCell(2));
        EXPECT_EQ(host.toolTips, (std::vector<FakeProgram::ToolTip>{{r.text, -1}}));
        EXPECT_EQ(win->back, before) << "a pointed-at cell is not redrawn";
    }
}

TEST_F(SampleWindowTest, HoveringButtonsLightsThemAndShowsTheirTexts) {
    struct Row {
        const char* name;
        Point at;
        std::string text;
        Point pixel;
        ColorValue lit;
    };
    // The strip is pointed at x 30 but the lit pixel is looked for on the knob near x 105, since
    // strip and knob light as one control. The frame row has nothing to light; kNoColor makes the
    // loop skip its pixel checks.
    const Row rows[] = {
        {"close", kOnClose, "Close", {100, 15}, Picture(kCloseSprite, 1)},
        {"scroll toward the start", kOnStart, "Scroll", kOnStart, Picture(kStartSprite, 1)},
        {"scroll toward the end", kOnEnd, "Scroll", kOnEnd, Picture(kEndSprite, 1)},
        {"the strip lights the knob", {30, kStripY}, "Jump", {105, 115}, Picture(kKnobSprite, 1)},
        {"the frame", kOnFrame, "Sample", {0, 0}, kNoColor},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Hover(r.at);
        EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{r.text, -1}));
        if (r.lit == kNoColor) continue;
        EXPECT_EQ(Px(r.pixel.x, r.pixel.y), r.lit);
        Hover(kOnFrame);
        EXPECT_NE(Px(r.pixel.x, r.pixel.y), r.lit) << "back to normal";
    }
}

TEST_F(SampleWindowTest, TheCloseButtonHidesTheWindowOnlyWhenReleasedOverIt) {
    struct Row {
        const char* name;
        Point release;
        std::vector<Action> actions;
    };
    // Closing is seen as one Action::Sample recorded by the host. Both rows first drag off the
    // button, so the second also shows that coming back before the release still counts.
    const Row rows[] = {
        {"released away from it", OnCell(1), {}},
        {"released over it", kOnClose, {Action::Sample}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host.actions.clear();
        Press(kOnClose);
        EXPECT_EQ(Px(100, 15), Picture(kCloseSprite, 2));
        Drag(OnCell(1));
        EXPECT_EQ(Px(100, 15), Picture(kCloseSprite, 0));
        Drag(r.release);
        Release(r.release);
        EXPECT_EQ(Px(100, 15), Picture(kCloseSprite, 0));
        EXPECT_EQ(host.actions, r.actions);
        EXPECT_TRUE(host.drags.empty());
        EXPECT_EQ(sample->List().selectedIndex, 0) << "a release over a cell selects nothing";
    }
}

TEST_F(SampleWindowTest, UnloadStopsAHeldScroll) {
    Press(kOnEnd);
    ASSERT_TRUE(Timer().enabled);
    sample->Unload();
    EXPECT_FALSE(Timer().enabled);
    platform.TickAll(2);
    // The one step came from the press; the ticks after Unload must add nothing.
    EXPECT_EQ(Top(), 1);
}

// The keyboard and assistive technology.

TEST_F(SampleWindowTest, ArrowsMoveTheSelectionScrollItIntoViewAndReturnTakesIt) {
    struct Row {
        int key;
        int selected, top;
    };
    // Left and Down go toward colour 139 (to the left), Right and Up back; the list
    // scrolls only as far as the selection needs, and stops at both ends.
    const std::vector<Row> rows = {
        {vk::Right, 0, 0}, {vk::Left, 1, 0}, {vk::Down, 2, 0}, {vk::Left, 3, 0},
        {vk::Left, 4, 0},  {vk::Left, 5, 1}, {vk::Up, 4, 1},   {vk::Right, 3, 1},
    };
    for (const Row& row : rows) {
        sample->KeyDown(row.key, 0);
        EXPECT_EQ(sample->List().selectedIndex, row.selected) << "key " << row.key;
        EXPECT_EQ(Top(), row.top) << "key " << row.key;
        // Outlines and swatches as the list shows them (the band holds the mark).
        for (int c = 1; c <= 5; ++c) {
            const int x0 = 84 - 16 * (c - 1);
            const int color = row.top + c - 1;
            // One corner pixel of the outline and one from the middle of the swatch are enough
            // here; CellShows would fail on the selected cell, whose band holds the focus mark.
            EXPECT_EQ(Px(x0, 27), color == row.selected ? kSelFrame : kFrame) << c;
            EXPECT_EQ(Px(x0 + 8, 60), Web(color)) << c;
        }
        // The focus mark sits on the selected cell, in the band inside its outline.
        EXPECT_EQ(sample->Focus().Focused(), row.selected - row.top + 1);
    }
    EXPECT_TRUE(host.changeCols.empty()) << "moving the selection takes nothing";
    sample->KeyDown(vk::Return, 0);
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0], (FakeProgram::ChangeColCall{1, Web(3), true}));
    EXPECT_TRUE(host.calls.empty() || host.calls.back().find("ForwardKey") == std::string::npos)
        << "a walk key is not passed on";
}

TEST_F(SampleWindowTest, AFocusedCellShowsTheMarkInItsBandAndTheCellsAreNamedAfterTheirColours) {
    sample->KeyDown(vk::Tab, 0);  // the scroll button on the right
    sample->KeyDown(vk::Tab, 0);  // cell 1
    ASSERT_EQ(sample->Focus().Focused(), 1);
    // The band inside cell 1's outline: every other pixel in the frame colour of the
    // skin, the outline and the swatch untouched.
    const ColorValue mark = skin.pixel(skin::kMainFrame.SampleX(), skin::kMainFrame.SampleY());
    EXPECT_EQ(Px(85, 28), mark);
    EXPECT_EQ(Px(86, 28), kListBack);
    EXPECT_EQ(Px(84, 27), kSelFrame);
    EXPECT_EQ(Px(90, 60), Web(0));
    const std::vector<AccessibleItem> items = sample->AccessibleItems();
    const AccessibleItem* cell = FindItem(items, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role, AccessibleRole::ListItem);
    EXPECT_EQ(cell->name, "AliceBlue");
    EXPECT_TRUE(cell->selected);
    EXPECT_TRUE(cell->focused);
    EXPECT_NE(cell->description.find(":1"), std::string::npos) << cell->description;
    // The walk: the scroll buttons around the cells, the strip, then the close button.
    std::vector<int> order;
    for (const AccessibleItem& item : items) order.push_back(item.id);
    // These are area ids in walking order, not positions, which is why the first Tab lands on 6
    // and the second on 1.
    EXPECT_EQ(order, (std::vector<int>{6, 1, 2, 3, 4, 5, 7, 8, 0}));
    // The cell's action takes its colour as a double-click does.
    EXPECT_TRUE(sample->DoAccessibleAction(3));
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, Web(2));
}

TEST_F(SampleWindowTest, AKeyBoundInTheShortcutTableRunsItsCommandInsteadOfWalking) {
    // A single entry for Left without shift, so lastIndex is 0, the index of the last entry.
    host.shortcutKeys.keys = {{vk::Left, 0, 8}};
    host.shortcutKeys.lastIndex = 0;
    host.shortcutKeys.enabled = kTrue;
    sample->KeyDown(vk::Left, 0);
    EXPECT_EQ(sample->List().selectedIndex, 0);
    // 37 is the key code of Left and 0 the shift state. The key goes to the host and the selection
    // stays, while the unbound Down below still walks.
    EXPECT_EQ(host.calls.back(), "ForwardKey(37,0)");
    sample->KeyDown(vk::Down, 0);  // nobody bound it
    EXPECT_EQ(sample->List().selectedIndex, 1);
}

}  // namespace
}  // namespace quelda
