// The message line costs nothing at rest: its timer runs only while a text scrolls
// or a report is held, and not while every window is hidden; texts are set on the
// label only when they change. (Fake font: 6 pixels a character, 11 fit into 66.)

#include <string>
#include <utility>
#include <vector>

#include "windows/main/main_fixture.h"

namespace quelda::testing {
namespace {

class MessageLineTest : public MainFixture {
  protected:
    void SetUp() override {
        MainFixture::SetUp();
        if (HasFatalFailure()) return;
        Restart({});
    }
    void Restart(const std::vector<std::pair<std::string, std::string>>& settings) {
        app.reset();
        Prepare(settings);
        ASSERT_TRUE(Start());
    }
    bool TimerOn() { return Main().ToolTipTimer().Enabled(); }
    fake::FakeLabel& Line() { return *main->labels.at(0); }
};

constexpr const char* kLong = "ABCDEFGHIJKLM";  // 13 characters, 78 pixels

struct TimerRow {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    const char* text;
    int hold;
    bool onAtOnce;  // right after SetToolTip
    int offAfter;   // ticks after which it is off; -1: still on after 40
};

TEST_F(MessageLineTest, TimerRunsOnlyWhileTheLineHasWork) {
    const TimerRow rows[] = {
        {"a fitting hover text", {}, "HSB", -1, false, 0},
        {"a long hover text scrolls on and on", {}, kLong, -1, true, -1},
        {"a fitting report, held for 10 ticks", {}, "report", 10, true, 10},
        {"a long report scrolls on after its hold", {}, kLong, 10, true, -1},
        {"a fitting text exactly as wide as the line", {}, "ABCDEFGHIJK", -1, false, 0},
        {"interval 0: never, even for a long report", {{"ToolScrl", "0"}}, kLong, 10, false, 0},
    };
    for (const TimerRow& row : rows) {
        SCOPED_TRACE(row.name);
        Restart(row.settings);
        ASSERT_FALSE(TimerOn()) << "the idle text fits";
        Main().SetToolTip(row.text, row.hold);
        EXPECT_EQ(TimerOn(), row.onAtOnce);
        const int ticks = row.offAfter < 0 ? 40 : row.offAfter;
        for (int t = 1; t <= ticks; ++t) {
            platform.TickAll();
            const bool expected = row.offAfter < 0 || t < row.offAfter;
            ASSERT_EQ(TimerOn(), expected) << "tick " << t;
        }
    }
}

TEST_F(MessageLineTest, AHoldEndsOnItsTickThenTheTextStandsStill) {
    Main().SetToolTip("report", 3);
    platform.TickAll(3);
    EXPECT_EQ(Main().HoldTicks(), 0);
    EXPECT_FALSE(TimerOn());
    Main().SetToolTip("HSB", -1);  // no longer held
    EXPECT_EQ(Main().MessageShown(), "HSB");
    Main().SetToolTip(kLong, -1);  // a long text starts it again
    EXPECT_TRUE(TimerOn());
    Main().SetToolTip("Close", -1);  // and a fitting one stops it
    EXPECT_FALSE(TimerOn());
}

TEST_F(MessageLineTest, HiddenWindowsStopTheTimerAndShowingThemResumesIt) {
    Main().SetToolTip(kLong, -1);
    platform.TickAll(3);  // two ticks of rest, then one step (ToolWait 3)
    const std::string shown = Main().MessageShown();
    ASSERT_EQ(shown, "BCDEFGHIJKL");
    app->DoAction(Action::Minimum);
    ASSERT_FALSE(main->Visible());
    platform.TickAll();  // the tick that finds every window hidden stops the timer
    EXPECT_FALSE(TimerOn());
    const std::string parked = Main().MessageShown();
    platform.TickAll(20);
    EXPECT_EQ(Main().MessageShown(), parked);

    ASSERT_FALSE(platform.Trays().empty());
    platform.Trays().front()->Send(kTrayLeftUp);
    ASSERT_TRUE(main->Visible());
    EXPECT_TRUE(TimerOn());
    platform.TickAll();
    EXPECT_EQ(Main().MessageShown(), std::string(kLong).substr(3, 11));  // goes on from there
}

TEST_F(MessageLineTest, AReportHeldWhileTheWindowsAreHiddenLapses) {
    Main().SetToolTip("Copy:\"#FF0000\"", 10);
    app->DoAction(Action::Minimum);
    platform.TickAll();
    EXPECT_FALSE(TimerOn());
    EXPECT_EQ(Main().HoldTicks(), 0);
    platform.Trays().front()->Send(kTrayLeftUp);
    Main().SetToolTip("HSB", -1);
    EXPECT_EQ(Main().MessageText(), "HSB");
    EXPECT_FALSE(TimerOn());
}

TEST_F(MessageLineTest, AVisibleToolWindowKeepsTheTimerRunning) {
    app->DoAction(Action::Sample);
    ASSERT_TRUE(app->ToolVisible(1));
    main->Hide();  // the main window alone hidden: not every window
    Main().SetToolTip(kLong, -1);
    platform.TickAll(5);
    EXPECT_TRUE(TimerOn());
}

struct LabelRow {
    const char* name;
    const char* first;
    const char* second;
    int sets;  // label texts set by the second SetToolTip
};

TEST_F(MessageLineTest, TheLabelIsSetOnlyWithAChangedText) {
    const LabelRow rows[] = {
        {"the same fitting text again", "H:0.5", "H:0.5", 0},
        {"the same long text again", kLong, kLong, 0},
        {"a new fitting text", "H:0.5", "H:0.75", 1},
        {"a new long text: once, already cut to the line", "H:0.5", "NOPQRSTUVWXYZ", 1},
    };
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        Main().SetToolTip(row.first, -1);
        const int before = Line().setCount;
        Main().SetToolTip(row.second, -1);
        EXPECT_EQ(Line().setCount - before, row.sets);
        EXPECT_EQ(Line().text, Main().MessageShown());
        EXPECT_LE(Line().text.size(), 11u);
        Main().SetToolTip("Quelda", -1);
    }
}

TEST_F(MessageLineTest, RestTicksDoNotSetTheLabel) {
    Main().SetToolTip(kLong, -1);  // ToolWait 3: the first character for 3 ticks
    const int before = Line().setCount;
    platform.TickAll(2);
    EXPECT_EQ(Line().setCount, before);
    platform.TickAll();
    EXPECT_EQ(Line().setCount, before + 1);
    EXPECT_EQ(Line().text, "BCDEFGHIJKL");
}

TEST_F(MessageLineTest, UnloadStopsTheTimerForGood) {
    Main().SetToolTip(kLong, -1);
    ASSERT_TRUE(TimerOn());
    Main().Unload();
    EXPECT_FALSE(TimerOn());
    Main().SetToolTip("another long text", 10);
    EXPECT_FALSE(TimerOn());
}

}  // namespace
}  // namespace quelda::testing
