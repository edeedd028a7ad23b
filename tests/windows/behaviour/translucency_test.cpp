// Translucency while inactive: the fade sequences, the final step, and what happens
// without platform support.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "windows/behaviour/behaviour.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeWindow;
using Alphas = std::vector<int>;

struct FadeRow {
    const char* name;
    bool fade;
    int translucentAlpha;
    bool activating;
    Alphas steps;  // what FadeSteps gives
    Alphas shown;  // every alpha a window gets, the final step included (255 = opaque)
};

const FadeRow kFadeRows[] = {
    {"DefaultFadeIn", true, 153, true, {153, 179, 205, 231}, {153, 179, 205, 231, 255}},
    {"DefaultFadeOut", true, 153, false, {255, 229, 203, 177}, {255, 229, 203, 177, 153}},
    {"InvisibleFadeOut", true, 0, false, {255, 191, 127, 63}, {255, 191, 127, 63, 0}},
    {"InvisibleFadeIn", true, 0, true, {0, 64, 128, 192}, {0, 64, 128, 192, 255}},
    {"HalfRoundsUpToEven", true, 249, true, {249, 251, 253, 255}, {249, 251, 253, 255, 255}},
    {"HalfRoundsDownToEven",
     true,
     245,
     true,
     {245, 247, 249, 251, 253, 255},
     {245, 247, 249, 251, 253, 255, 255}},
    {"NegativeHalfToEven",
     true,
     245,
     false,
     {255, 253, 251, 249, 247, 245},
     {255, 253, 251, 249, 247, 245, 245}},
    {"NoFadeFrom250", true, 250, false, {}, {250}},
    {"FadeOffIn", false, 153, true, {}, {255}},
    {"FadeOffOut", false, 153, false, {}, {153}},
    // Hand-edited data.ini: alphas outside 0..255 are clamped first.
    {"BelowZeroClamped", true, -40, false, {255, 191, 127, 63}, {255, 191, 127, 63, 0}},
    {"AboveOpaqueClamped", true, 900, false, {}, {255}},
    {"MinimumOfShortClamped", true, -32768, true, {0, 64, 128, 192}, {0, 64, 128, 192, 255}},
};

/// The main window and one tool window on the fake platform, with the procedures'
/// context wired to them; translucency on with the default inactive alpha.
struct Scene {
    Scene() {
        settings.translucent = kTrue;
        settings.fade = kTrue;
        settings.translucentAlpha = 153;
        main->Show();
        ctx.platform = &platform;
        ctx.settings = &settings;
        ctx.drag = &drag;
        ctx.main = main.get();
        ctx.visibleToolWindow = [this]() -> Window* {
            return tool->Visible() ? tool.get() : nullptr;
        };
    }
    FakeWindow& Main() { return static_cast<FakeWindow&>(*main); }
    FakeWindow& Tool() { return static_cast<FakeWindow&>(*tool); }

    FakePlatform platform;
    Settings settings;
    DragState drag;
    std::unique_ptr<Window> main = platform.CreateWindow("Quelda - Main", 120, 80);
    std::unique_ptr<Window> tool = platform.CreateWindow("Quelda - Sample", 100, 150);
    BehaviourContext ctx;
};

class FadeTable : public testing::TestWithParam<FadeRow>, public Scene {
  protected:
    FadeTable() {
        settings.fade = GetParam().fade ? kTrue : kFalse;
        settings.translucentAlpha = Narrow16(GetParam().translucentAlpha);
        tool->Show();
    }
};

TEST_P(FadeTable, StepsAndWhatTheWindowsShow) {
    const FadeRow& row = GetParam();
    EXPECT_EQ(FadeSteps(row.activating, row.translucentAlpha, row.fade), row.steps);

    MainWindowProc proc(ctx, main->CurrentProc());
    main->SetWindowProc(&proc);
    EXPECT_EQ(Main().Send(WindowMessage::ActivateApp, row.activating ? 1 : 0), 0);

    // The message returns after the first step; every later step, and the final one,
    // comes on its own 40 ms tick, one repaint each. Nothing sleeps.
    const std::size_t atOnce = row.steps.empty() ? row.shown.size() : 1;
    for (std::size_t n = atOnce; n <= row.shown.size(); ++n) {
        SCOPED_TRACE("after " + std::to_string(n) + " alphas");
        const Alphas prefix(row.shown.begin(), row.shown.begin() + static_cast<long>(n));
        EXPECT_EQ(Main().alphaHistory, prefix);
        EXPECT_EQ(Tool().alphaHistory, prefix);
        EXPECT_EQ(Main().repaintNowCount, static_cast<int>(n));
        EXPECT_EQ(Tool().repaintNowCount, static_cast<int>(n));
        if (n == row.shown.size()) break;
        ASSERT_NE(proc.Fade().StepTimer(), nullptr);
        auto& timer = static_cast<fake::FakeTimer&>(*proc.Fade().StepTimer());
        EXPECT_EQ(timer.Interval(), 40);
        ASSERT_TRUE(timer.Tick());
    }
    EXPECT_FALSE(proc.Fade().Running());
    platform.TickAll(3);  // the timer is off: nothing more
    EXPECT_EQ(Main().alphaHistory, row.shown);
    EXPECT_TRUE(platform.sleeps.empty());
    // Activation ends opaque, not merely at alpha 255.
    EXPECT_EQ(Main().alpha.has_value(), !row.activating);
}

INSTANTIATE_TEST_SUITE_P(Rows, FadeTable, testing::ValuesIn(kFadeRows),
                         [](const auto& info) { return std::string(info.param.name); });

class Translucency : public testing::Test, public Scene {
  protected:
    /// An activation change, with its fade run out tick by tick.
    void Change(long wParam) {
        fader.ActivateApp(wParam);
        RunOut();
    }
    void RunOut() {
        for (int guard = 0; fader.Running() && guard < 300; ++guard) platform.TickAll();
        ASSERT_FALSE(fader.Running());
    }
    Fader fader{ctx};
};

TEST_F(Translucency, OnlyTheMainWindowChangesWithoutAVisibleToolWindow) {
    Change(0);
    EXPECT_EQ(Main().alphaHistory, (Alphas{255, 229, 203, 177, 153}));
    EXPECT_TRUE(Tool().alphaHistory.empty());
    EXPECT_EQ(Tool().repaintNowCount, 0);
}

TEST_F(Translucency, NothingChangesWhenOffOrForOtherWParams) {
    tool->Show();
    Change(5);
    settings.translucent = kFalse;
    Change(0);
    Change(1);
    EXPECT_TRUE(Main().alphaHistory.empty());
    EXPECT_TRUE(Tool().alphaHistory.empty());
    EXPECT_TRUE(platform.sleeps.empty());
    EXPECT_EQ(Main().repaintNowCount, 0);
    EXPECT_EQ(fader.StepTimer(), nullptr);  // no fade, no timer
}

TEST_F(Translucency, OnlyTheLowWordOfWParamCounts) {
    Change(0x10000);  // low word 0: deactivation
    EXPECT_EQ(Main().alphaHistory.back(), 153);
}

TEST_F(Translucency, UnsupportedPlatformLeavesTheWindowsOpaque) {
    platform.translucency = false;
    EXPECT_FALSE(SetWindowAlpha(*main, 100));
    EXPECT_FALSE(Main().alpha.has_value());
    EXPECT_FALSE(TestTranslucency(platform, *main));
    tool->Show();
    Change(0);  // carries on, every window stays opaque
    EXPECT_FALSE(Main().alpha.has_value());
    EXPECT_FALSE(Tool().alpha.has_value());
}

/// Records the pointer moves the main window gets.
struct MoveCounter : WindowHandler {
    void MouseMove(int, int, int, int) override { ++moves; }
    int moves = 0;
};

TEST_F(Translucency, InputIsHandledBetweenTheSteps) {
    MoveCounter counter;
    main->SetHandler(&counter);
    main->Move(100, 100);
    fader.ActivateApp(0);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(fader.Running());
        platform.PointerMove(110 + step, 120);
        EXPECT_EQ(counter.moves, step);
        EXPECT_EQ(Main().alphaHistory.size(), static_cast<std::size_t>(step));
        platform.TickAll();
    }
    EXPECT_FALSE(fader.Running());
    EXPECT_EQ(Main().alphaHistory, (Alphas{255, 229, 203, 177, 153}));
    main->SetHandler(nullptr);
}

struct TakeOverRow {
    const char* name;
    long first;    // wParam of the change that starts the fade
    int ticks;     // ticks of it before the second change
    long second;   // wParam of the change during the fade
    Alphas shown;  // every alpha the main window gets, from the first change on
    bool opaque;   // the end state
};

TEST_F(Translucency, AChangeDuringAFadeTakesOverFromTheAlphaReached) {
    const TakeOverRow rows[] = {
        {"in after two steps of out", 0, 2, 1, {255, 229, 203, 205, 231, 255}, true},
        {"out after one step of in", 1, 1, 0, {153, 179, 177, 153}, false},
        {"in just before out's final step",
         0,
         3,
         1,
         {255, 229, 203, 177, 179, 205, 231, 255},
         true},
        {"the same change again goes on unchanged", 0, 1, 0, {255, 229, 203, 177, 153}, false},
    };
    for (const TakeOverRow& row : rows) {
        SCOPED_TRACE(row.name);
        tool->Show();
        Main().alphaHistory.clear();
        Tool().alphaHistory.clear();
        fader.ActivateApp(row.first);
        platform.TickAll(row.ticks);
        ASSERT_TRUE(fader.Running());
        fader.ActivateApp(row.second);
        RunOut();
        EXPECT_EQ(Main().alphaHistory, row.shown);
        EXPECT_EQ(Tool().alphaHistory, row.shown);
        EXPECT_EQ(Main().alpha.has_value(), !row.opaque);
        EXPECT_EQ(Tool().alpha.has_value(), !row.opaque);
    }
}

TEST_F(Translucency, AToolWindowShownDuringAFadeEndsLikeTheMainWindow) {
    fader.ActivateApp(0);
    platform.TickAll(2);
    tool->Show();
    RunOut();
    EXPECT_EQ(Tool().alphaHistory, (Alphas{177, 153}));
    EXPECT_EQ(Tool().alpha, 153);
}

TEST_F(Translucency, StartUpTestShowsNoChange) {
    EXPECT_TRUE(TestTranslucency(platform, *main));
    EXPECT_FALSE(Main().alpha.has_value());  // opaque again afterwards
    ASSERT_FALSE(Main().alphaHistory.empty());
    EXPECT_EQ(Main().alphaHistory.front(), 255);
}

}  // namespace
}  // namespace quelda
