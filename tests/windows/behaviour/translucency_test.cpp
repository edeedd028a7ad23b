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
    int intTrans;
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
        settings.boolTrans = kTrue;
        settings.boolFade = kTrue;
        settings.intTrans = 153;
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
        settings.boolFade = GetParam().fade ? kTrue : kFalse;
        settings.intTrans = Narrow16(GetParam().intTrans);
        tool->Show();
    }
};

TEST_P(FadeTable, StepsAndWhatTheWindowsShow) {
    const FadeRow& row = GetParam();
    EXPECT_EQ(FadeSteps(row.activating, row.intTrans, row.fade), row.steps);

    MainWindowProc proc(ctx, main->CurrentProc());
    main->SetWindowProc(&proc);
    EXPECT_EQ(Main().Send(WindowMessage::ActivateApp, row.activating ? 1 : 0), 0);

    EXPECT_EQ(Main().alphaHistory, row.shown);
    EXPECT_EQ(Tool().alphaHistory, row.shown);
    // One repaint per step and one for the final step; a 40 ms pause per step.
    EXPECT_EQ(Main().repaintNowCount, static_cast<int>(row.shown.size()));
    EXPECT_EQ(Tool().repaintNowCount, static_cast<int>(row.shown.size()));
    EXPECT_EQ(platform.sleeps, std::vector<int>(row.steps.size(), 40));
    // Activation ends opaque, not merely at alpha 255.
    EXPECT_EQ(Main().alpha.has_value(), !row.activating);
}

INSTANTIATE_TEST_SUITE_P(Rows, FadeTable, testing::ValuesIn(kFadeRows),
                         [](const auto& info) { return std::string(info.param.name); });

class Translucency : public testing::Test, public Scene {};

TEST_F(Translucency, OnlyTheMainWindowChangesWithoutAVisibleToolWindow) {
    HandleActivateApp(ctx, 0);
    EXPECT_EQ(Main().alphaHistory, (Alphas{255, 229, 203, 177, 153}));
    EXPECT_TRUE(Tool().alphaHistory.empty());
    EXPECT_EQ(Tool().repaintNowCount, 0);
}

TEST_F(Translucency, NothingChangesWhenOffOrForOtherWParams) {
    tool->Show();
    HandleActivateApp(ctx, 5);
    settings.boolTrans = kFalse;
    HandleActivateApp(ctx, 0);
    HandleActivateApp(ctx, 1);
    EXPECT_TRUE(Main().alphaHistory.empty());
    EXPECT_TRUE(Tool().alphaHistory.empty());
    EXPECT_TRUE(platform.sleeps.empty());
    EXPECT_EQ(Main().repaintNowCount, 0);
}

TEST_F(Translucency, OnlyTheLowWordOfWParamCounts) {
    HandleActivateApp(ctx, 0x10000);  // low word 0: deactivation
    EXPECT_EQ(Main().alphaHistory.back(), 153);
}

TEST_F(Translucency, UnsupportedPlatformLeavesTheWindowsOpaque) {
    platform.translucency = false;
    EXPECT_FALSE(SetWindowAlpha(*main, 100));
    EXPECT_FALSE(Main().alpha.has_value());
    EXPECT_FALSE(TestTranslucency(platform, *main));
    tool->Show();
    HandleActivateApp(ctx, 0);  // carries on, every window stays opaque
    EXPECT_FALSE(Main().alpha.has_value());
    EXPECT_FALSE(Tool().alpha.has_value());
}

TEST_F(Translucency, StartUpTestShowsNoChange) {
    EXPECT_TRUE(TestTranslucency(platform, *main));
    EXPECT_FALSE(Main().alpha.has_value());  // opaque again afterwards
    ASSERT_FALSE(Main().alphaHistory.empty());
    EXPECT_EQ(Main().alphaHistory.front(), 255);
}

}  // namespace
}  // namespace quelda
