// The fake platform drives whole-window tests, so its loops and event routing are
// tested here on their own.

#include "fakes/fake_platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelda::fake {
namespace {

using ::testing::ElementsAre;

// Red differs from the white of new window pixels and the black CaptureScreen gives outside the
// screen, so a kept or copied pixel cannot be mistaken for a filled one.
constexpr ColorValue kRed = PackRgb(255, 0, 0);

/// Records window events as short strings ("move 1 0 3,4").
struct RecordingHandler : WindowHandler {
    std::vector<std::string> events;
    // The numbers are buttons, shift state, then the point in client coordinates: screen point
    // (20, 30) over a window at (10, 10) is logged as ending in "10,20".
    void MouseMove(int b, int s, int x, int y) override {
        events.push_back("move " + std::to_string(b) + " " + std::to_string(s) + " " +
                         std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(int b, int s, int x, int y) override {
        events.push_back("up " + std::to_string(b) + " " + std::to_string(s) + " " +
                         std::to_string(x) + "," + std::to_string(y));
    }
    void Resized() override { events.push_back("resized"); }
    void TrayMessage(int m) override { events.push_back("tray " + std::to_string(m)); }
};

/// A procedure that records what it sees, may rewrite proposals, and passes every
/// message on to the procedure it replaced.
struct RecordingProc : WindowProc {
    // Not owned. Set it to what SetWindowProc returned when this procedure was installed; while it
    // is null the chain ends here and Call answers 0.
    WindowProc* previous = nullptr;
    std::vector<std::string> seen;
    // Each rectangle as it arrived, stored before snapLeftTo changes it, so tests can tell the
    // proposal from the applied result.
    std::vector<Rect> proposals;
    int snapLeftTo = -1;  // >= 0: Moving proposals get this left edge
    // The order is record, rewrite, forward: the older procedure therefore gets the snapped
    // rectangle, and the sender reads the final one back through the same pointer.
    long Call(Window& w, WindowMessage msg, long wParam, Rect* rect) override {
        switch (msg) {
            case WindowMessage::ActivateApp:
                seen.push_back("activate " + std::to_string(wParam));
                break;
            case WindowMessage::Moving:
                seen.push_back("moving");
                break;
            case WindowMessage::Sizing:
                seen.push_back("sizing");
                break;
            case WindowMessage::ExitSizeMove:
                seen.push_back("exit");
                break;
        }
        // Messages without a rectangle, such as ActivateApp, come with a null pointer and leave no
        // proposal.
        if (rect) {
            proposals.push_back(*rect);
            // Shifts the whole rectangle, so its size stays: with snapLeftTo 0 a left edge of 110
            // moves by -110 and the width of 40 is kept.
            if (msg == WindowMessage::Moving && snapLeftTo >= 0) {
                *rect = rect->movedBy(snapLeftTo - rect->left, 0);
            }
        }
        return previous ? previous->Call(w, msg, wParam, rect) : 0;
    }
};

struct RecordingBox : TextBoxHandler {
    // A reference, so several boxes can write to one list and a test can check the order of events
    // across them. The list must outlive the handler.
    std::vector<std::string>& log;
    std::string name;
    bool swallow = false;
    RecordingBox(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    void Click() override { log.push_back(name + " click"); }
    void GotFocus() override { log.push_back(name + " got"); }
    void LostFocus() override { log.push_back(name + " lost"); }
    // The key is logged before the answer is given, so a swallowed key shows up in the log too.
    // The shift state is not recorded.
    bool KeyDown(int key, int) override {
        log.push_back(name + " key " + std::to_string(key));
        return swallow;
    }
};

class FakePlatformTest : public ::testing::Test {
  protected:
    // Builds a window at the frame's size, moves it into place and then shows it if asked. No
    // handler is installed yet, so this set-up leaves no events in a test's log. The reference
    // stays valid when owned_ grows, because only the owning pointers are moved, not the windows.
    FakeWindow& Make(const std::string& caption, Rect frame, bool visible = true) {
        owned_.push_back(platform.CreateWindow(caption, frame.width(), frame.height()));
        auto& w = static_cast<FakeWindow&>(*owned_.back());
        w.Move(frame.left, frame.top);
        if (visible) {
            w.Show();
        }
        return w;
    }
    // Declared before owned_: members are destroyed in reverse order, so the windows go first and
    // can still leave the platform's list.
    FakePlatform platform;
    std::vector<std::unique_ptr<Window>> owned_;
};

// ---------------------------------------------------------------------------
// Windows

TEST_F(FakePlatformTest, NewWindowIsHiddenWhiteAndRegisteredUntilDestroyed) {
    // Created without Make, which would move and show it, and held in a local so that the test
    // decides when it dies.
    auto window = platform.CreateWindow("Quelda - HSB", 4, 3);
    auto& w = static_cast<FakeWindow&>(*window);
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Frame(), Rect::fromSize(0, 0, 4, 3));
    EXPECT_EQ(w.BackImage(), Surface(4, 3, kWhite));
    EXPECT_EQ(platform.Find("Quelda - HSB"), &w);
    window.reset();
    // w dangles after the reset, so the remaining checks ask only the platform.
    EXPECT_EQ(platform.Find("Quelda - HSB"), nullptr);
    EXPECT_TRUE(platform.Windows().empty());
}

TEST_F(FakePlatformTest, ResizeKeepsOverlapPaintsNewPixelsWhiteAndReports) {
    FakeWindow& w = Make("w", Rect::fromSize(10, 20, 3, 2));
    RecordingHandler h;
    w.SetHandler(&h);
    w.BackImage().fill(kRed);
    // From 3 x 2 to 4 x 1: columns 0 to 2 of row 0 stay red, column 3 is new and white, and row 1
    // is dropped.
    w.Resize(4, 1);
    EXPECT_EQ(w.Frame(), Rect::fromSize(10, 20, 4, 1));
    Surface expected(4, 1, kRed);
    expected.setPixel(3, 0, kWhite);
    EXPECT_EQ(w.BackImage(), expected);
    w.Move(-5, 7);
    EXPECT_EQ(w.Frame(), Rect::fromSize(-5, 7, 4, 1));
    // Still a single entry: the Move to a negative position changed the frame but reported no
    // resize.
    EXPECT_THAT(h.events, ElementsAre("resized"));
}

TEST_F(FakePlatformTest, AlphaNeedsTranslucencyAndOpaqueIsRecorded) {
    FakeWindow& w = Make("w", Rect::fromSize(0, 0, 2, 2));
    EXPECT_TRUE(w.SetAlpha(200));
    EXPECT_EQ(w.alpha, 200);
    w.MakeOpaque();
    EXPECT_EQ(w.alpha, std::nullopt);
    platform.translucency = false;
    // A refused SetAlpha leaves alpha unset and adds nothing to the history, which is why 100 is
    // missing from the list below.
    EXPECT_FALSE(w.SetAlpha(100));
    EXPECT_EQ(w.alpha, std::nullopt);
    EXPECT_THAT(w.alphaHistory, ElementsAre(200, 255));
}

TEST_F(FakePlatformTest, ProcedureChainSeesMessagesNewestFirst) {
    FakeWindow& w = Make("w", Rect::fromSize(0, 0, 2, 2));
    WindowProc* platformDefault = w.CurrentProc();
    RecordingProc first, second;
    first.previous = w.SetWindowProc(&first);
    second.previous = w.SetWindowProc(&second);
    EXPECT_EQ(first.previous, platformDefault);
    EXPECT_EQ(second.previous, &first);
    // The message enters at `second`, the procedure installed last; `first` sees it only because
    // `second` passes it on to its previous one.
    platform.ActivateApp(false);
    EXPECT_THAT(second.seen, ElementsAre("activate 0"));
    EXPECT_THAT(first.seen, ElementsAre("activate 0"));
    // Restoring in reverse order gets back to the platform's own procedure.
    EXPECT_EQ(w.SetWindowProc(second.previous), &second);
    EXPECT_EQ(w.SetWindowProc(first.previous), &first);
    EXPECT_EQ(w.CurrentProc(), platformDefault);
}

// ---------------------------------------------------------------------------
// Move and resize loops

TEST_F(FakePlatformTest, MoveLoopProposesStartRectMovedByPointerAndAppliesTheAnswer) {
    FakeWindow& w = Make("w", Rect::fromSize(100, 50, 40, 30));
    RecordingProc proc;
    proc.previous = w.SetWindowProc(&proc);
    // Set directly, so no event is sent. StartSystemMove takes this point as the origin for all
    // later pointer offsets and must therefore come after it.
    platform.cursor = {110, 60};
    w.StartSystemMove();
    // The offset from (110, 60) is (5, -2), so the start corner (100, 50) becomes (105, 48).
    platform.PointerMove(115, 58);
    EXPECT_EQ(w.Frame(), Rect::fromSize(105, 48, 40, 30));
    proc.snapLeftTo = 0;  // the procedure snaps to the screen edge
    // The offset counts from the start point, not from the last move: (10, 10) proposes (110, 60),
    // and the snap turns that into (0, 60).
    platform.PointerMove(120, 70);
    EXPECT_EQ(w.Frame(), Rect::fromSize(0, 60, 40, 30));
    platform.PointerRelease();
    EXPECT_EQ(platform.loopWindow, nullptr);
    EXPECT_THAT(proc.seen, ElementsAre("moving", "moving", "exit"));
    // Proposals come from the start rectangle, never from the last applied one.
    EXPECT_THAT(proc.proposals,
                ElementsAre(Rect::fromSize(105, 48, 40, 30), Rect::fromSize(110, 60, 40, 30)));
    platform.PointerMove(0, 0);
    EXPECT_EQ(w.Frame(), Rect::fromSize(0, 60, 40, 30)) << "the loop has ended";
}

TEST_F(FakePlatformTest, ResizeLoopGrowsRightAndBottom) {
    FakeWindow& w = Make("w", Rect::fromSize(10, 10, 20, 20));
    RecordingHandler h;
    w.SetHandler(&h);
    RecordingProc proc;
    proc.previous = w.SetWindowProc(&proc);
    platform.cursor = {30, 30};
    w.StartSystemResize();
    // The offset (5, -5) is added to the right and bottom edges, both 30 at the start, giving 35
    // and 25. Left and top stay at 10, so the size becomes 25 x 15.
    platform.PointerMove(35, 25);
    EXPECT_EQ(w.Frame(), (Rect{10, 10, 35, 25}));
    EXPECT_EQ(w.BackImage().width(), 25);
    EXPECT_EQ(w.BackImage().height(), 15);
    platform.PointerRelease();
    EXPECT_THAT(proc.seen, ElementsAre("sizing", "exit"));
    // One size change gives one event; ending the loop adds no second one.
    EXPECT_THAT(h.events, ElementsAre("resized"));
}

// ---------------------------------------------------------------------------
// Pointer routing

TEST_F(FakePlatformTest, PointerGoesToCaptureElseTopmostElseNewestVisibleWindow) {
    FakeWindow& older = Make("older", Rect::fromSize(0, 0, 50, 50));
    FakeWindow& newer = Make("newer", Rect::fromSize(10, 10, 50, 50));
    // Newest of the three and covering every point tried without capture, so it would take those
    // events if visibility were not checked.
    FakeWindow& hidden = Make("hidden", Rect::fromSize(0, 0, 100, 100), false);
    RecordingHandler ho, hn, hh;
    older.SetHandler(&ho);
    newer.SetHandler(&hn);
    hidden.SetHandler(&hh);

    // The point lies in both visible windows. The newer one wins, and its corner (10, 10) is
    // subtracted to give (10, 20).
    platform.PointerMove(20, 30, kLeftButton, kShiftMask);
    EXPECT_THAT(hn.events, ElementsAre("move 1 1 10,20"));
    older.SetTopmost(true);
    platform.PointerMove(20, 30);
    EXPECT_THAT(ho.events, ElementsAre("move 0 0 20,30"));
    // Inside `older` alone, since `newer` starts at (10, 10). This is the second event counted for
    // `older` below.
    platform.PointerMove(5, 5);
    platform.PointerMove(80, 80);  // over nothing visible
    EXPECT_EQ(ho.events.size(), 2u);
    EXPECT_EQ(hn.events.size(), 1u);

    newer.SetCapture(true);
    // Capture delivers points outside the window too, and client coordinates may go negative: -7 -
    // 10 is -17 and 200 - 10 is 190.
    platform.PointerMove(-7, 200, kLeftButton);
    // A release carries no position, so it is reported at the place of the last pointer move.
    platform.PointerRelease(kLeftButton);
    EXPECT_THAT(hn.events, ElementsAre("move 1 1 10,20", "move 1 0 -17,190", "up 1 0 -17,190"));
    EXPECT_TRUE(hh.events.empty());
}

// At scale 2 a device move reaches the window at the logical pixel that shows it, and
// DevicePointer names the device pixel only for that logical pixel's event.
TEST_F(FakePlatformTest, DeviceMovesAtScaleTwo) {
    FakeWindow& w = Make("w", Rect::fromSize(100, 50, 120, 150));
    RecordingHandler h;
    w.SetHandler(&h);
    platform.scale = 2;
    // Halving and rounding down gives logical (120, 60); less the window corner (100, 50) that is
    // (20, 10).
    platform.PointerMoveDevice(241, 121, kLeftButton);
    EXPECT_THAT(h.events, ElementsAre("move 1 0 20,10"));
    EXPECT_EQ(platform.cursor, (Point{120, 60}));
    struct Row {
        const char* name;
        Point logical;
        Point device;
    };
    // The exact device pixel is kept only for logical (120, 60). Its neighbour (121, 60) is just
    // multiplied by the scale, which gives (242, 120).
    const Row rows[] = {
        {"the event's own pixel: the odd device pixel", {120, 60}, {241, 121}},
        {"another logical pixel: its top-left device pixel", {121, 60}, {242, 120}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(platform.DevicePointer(r.logical), r.device);
    }
    w.SetCapture(true);
    // Division must round down, not towards zero: -3 / 2 has to be -2, where plain integer
    // division gives -1. Less 100 that makes -102, and 2 - 50 makes -48.
    platform.PointerMoveDevice(-3, 5, kLeftButton);  // left of the screen, captured
    EXPECT_EQ(h.events.back(), "move 1 0 -102,-48");
    // Returns the stored odd pixel; multiplying by the scale would give (-4, 4) instead.
    EXPECT_EQ(platform.DevicePointer({-2, 2}), (Point{-3, 5}));
    platform.PointerMove(30, 40);  // a logical move forgets the device pixel
    EXPECT_EQ(platform.DevicePointer({30, 40}), (Point{60, 80}));
}

// ---------------------------------------------------------------------------
// Timers

TEST_F(FakePlatformTest, TickAllFiresRunningTimersAndSurvivesTimersChangingDuringATick) {
    int a = 0, b = 0, late = 0;
    // Both pointers are declared before `ta`, whose callback refers to them, so they outlive that
    // timer.
    std::unique_ptr<Timer> tb;
    std::unique_ptr<Timer> created;
    auto ta = platform.CreateTimer([&] {
        ++a;
        // `ta` was created first and ticks first, so `tb` is gone before its turn and b stays 0.
        // In later rounds the reset does nothing.
        tb.reset();  // destroys a timer that has not ticked yet in this round
        if (!created) {
            created = platform.CreateTimer([&] { ++late; });
            created->SetInterval(10);
        }
    });
    tb = platform.CreateTimer([&] { ++b; });
    ta->SetInterval(300);
    tb->SetInterval(150);
    auto stopped = platform.CreateTimer([&] { ADD_FAILURE() << "interval 0 never fires"; });
    auto disabled = platform.CreateTimer([&] { ADD_FAILURE() << "disabled never fires"; });
    disabled->SetInterval(100);
    disabled->SetEnabled(false);

    platform.TickAll(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    // Created in round 1, it fires in rounds 2 and 3.
    EXPECT_EQ(late, 2) << "a timer created in a round first ticks in the next";
    // `ta`, `stopped`, `disabled` and `created` remain; `tb` has left the list.
    EXPECT_EQ(platform.Timers().size(), 4u);
}

TEST_F(FakePlatformTest, TimerMayDestroyItselfInItsTick) {
    int ticks = 0;
    std::unique_ptr<Timer> t;
    // The reset destroys the timer whose callback is running, so the count goes up first and the
    // callback touches nothing afterwards. FakeTimer must likewise not use its own members once
    // the callback returns.
    t = platform.CreateTimer([&] {
        ++ticks;
        t.reset();
    });
    t->SetInterval(40);
    platform.TickAll(2);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(platform.Timers().empty());
}

// ---------------------------------------------------------------------------
// Text boxes and focus

TEST_F(FakePlatformTest, FocusMovesBetweenBoxesAndWindowsWithEvents) {
    FakeWindow& main = Make("main", Rect::fromSize(0, 0, 50, 50));
    FakeWindow& tool = Make("tool", Rect::fromSize(60, 0, 50, 50));
    std::vector<std::string> log;
    RecordingBox ha(log, "a"), hb(log, "b");
    auto a = main.CreateTextBox();
    auto b = tool.CreateTextBox();
    a->SetHandler(&ha);
    b->SetHandler(&hb);

    EXPECT_TRUE(a->SetFocus());
    // Focus is shared by all windows: taking it in `tool` removes it from the box in `main`, and
    // the loss is reported before the gain.
    EXPECT_TRUE(b->SetFocus());
    EXPECT_FALSE(a->HasFocus());
    EXPECT_TRUE(b->HasFocus());
    // Hiding the window takes the focus from its box and reports "b lost"; the refused SetFocus
    // after it logs nothing.
    tool.Hide();
    EXPECT_FALSE(b->HasFocus());
    EXPECT_FALSE(b->SetFocus()) << "a hidden window's box cannot take the focus";
    // A click takes the focus first, hence "a got" before "a click".
    static_cast<FakeTextBox&>(*a).Click();
    main.SetFocus();
    EXPECT_TRUE(main.focused);
    EXPECT_FALSE(a->HasFocus());
    EXPECT_THAT(log,
                ElementsAre("a got", "a lost", "b got", "b lost", "a got", "a click", "a lost"));
}

TEST_F(FakePlatformTest, TypingAppendsOrReplacesTheSelection) {
    FakeWindow& w = Make("w", Rect::fromSize(0, 0, 50, 50));
    auto box = w.CreateTextBox();
    auto& fb = static_cast<FakeTextBox&>(*box);
    // Selection offsets count characters, not bytes: in the last row the "t" is character 1 but
    // byte 2. A length past the end is cut there, so 1 and 99 on "abc" replace "bc". With no
    // selection the text goes to the end even though selStart is 0.
    struct Row {
        const char* name;
        const char* before;
        int selStart, selLength;
        const char* typed;
        const char* after;
    } rows[] = {
        {"append", "Red", 0, 0, "dish", "Reddish"},
        {"replace all", "#FF0000", 0, 7, "#00FF00", "#00FF00"},
        {"replace middle", "abcdef", 2, 2, "X", "abXef"},
        {"selection past the end", "abc", 1, 99, "Z", "aZ"},
        {"multi-byte text", "\xC3\xA9t\xC3\xA9", 1, 1, "T", "\xC3\xA9T\xC3\xA9"},
    };
    for (const Row& r : rows) {
        fb.SetText(r.before);
        fb.SetSelection(r.selStart, r.selLength);
        fb.Type(r.typed);
        EXPECT_EQ(fb.Text(), r.after) << r.name;
        EXPECT_EQ(fb.SelectionLength(), 0) << r.name;
    }
    fb.SetReadOnly(true);
    fb.Type("x");
    EXPECT_EQ(fb.Text(), "\xC3\xA9T\xC3\xA9") << "read-only boxes ignore typing";
}

TEST_F(FakePlatformTest, PressKeyReportsWhetherTheHandlerSwallowedIt) {
    FakeWindow& w = Make("w", Rect::fromSize(0, 0, 50, 50));
    std::vector<std::string> log;
    RecordingBox h(log, "box");
    auto box = w.CreateTextBox();
    auto& fb = static_cast<FakeTextBox&>(*box);
    EXPECT_FALSE(fb.PressKey(vk::Return)) << "no handler";
    fb.SetHandler(&h);
    EXPECT_FALSE(fb.PressKey(vk::Return));
    h.swallow = true;
    EXPECT_TRUE(fb.PressKey(vk::Delete, kCtrlMask));
    // Two entries for three presses: the first came before a handler was set. The swallowed key is
    // listed as well.
    EXPECT_THAT(log, ElementsAre("box key 13", "box key 46"));
}

TEST_F(FakePlatformTest, ControlsMayOutliveOrPrecedeTheirWindow) {
    std::unique_ptr<TextBox> survivor;
    std::unique_ptr<Label> label;
    {
        auto window = platform.CreateWindow("w", 10, 10);
        window->Show();
        survivor = window->CreateTextBox();
        label = window->CreateLabel();
        auto early = window->CreateTextBox();
        auto& fw = static_cast<FakeWindow&>(*window);
        EXPECT_EQ(fw.textBoxes.size(), 2u);
        early.reset();
        EXPECT_EQ(fw.textBoxes.size(), 1u);
        EXPECT_EQ(fw.labels.size(), 1u);
    }
    // The window is already destroyed, so the box must refuse without reaching for its owner.
    EXPECT_FALSE(survivor->SetFocus());
    // Nothing to compare here: the destructors must simply not touch the freed window's lists.
    survivor.reset();
    label.reset();
}

// Not a fixture test, because the platform has to die in the inner block while the objects it made
// live on.
TEST(FakePlatformLifetime, WindowsTimersAndTraysMayOutliveThePlatform) {
    std::unique_ptr<Window> window;
    std::unique_ptr<Timer> timer;
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<TextBox> box;
    {
        FakePlatform platform;
        window = platform.CreateWindow("w", 3, 3);
        timer = platform.CreateTimer([] {});
        tray = platform.CreateTrayIcon(*window);
        box = window->CreateTextBox();
    }
    // The window goes before its box, so the box's destructor meets both a missing window and a
    // missing platform.
    window.reset();
    box.reset();
    timer.reset();
    tray.reset();
}

// ---------------------------------------------------------------------------
// Services

TEST_F(FakePlatformTest, CaptureScreenCopiesWithBlackOutside) {
    platform.screen = Surface(4, 4, kRed);
    // Covers x 2 to 4 and y -1 to 1 of a 4 x 4 screen. Row 0 of the shot (y = -1) and column 2 (x
    // = 4) lie outside, which leaves a red 2 x 2 block at (0, 1).
    const auto shot = platform.CaptureScreen(Rect::fromSize(2, -1, 3, 3));
    ASSERT_TRUE(shot.has_value());
    Surface expected(3, 3, 0);
    expected.setPixel(0, 1, kRed);
    expected.setPixel(1, 1, kRed);
    expected.setPixel(0, 2, kRed);
    expected.setPixel(1, 2, kRed);
    EXPECT_EQ(*shot, expected);
    platform.captureWorks = false;
    EXPECT_EQ(platform.CaptureScreen(Rect::fromSize(0, 0, 1, 1)), std::nullopt);
}

TEST_F(FakePlatformTest, FontMeasuresCodePointsAndDrawsBlocks) {
    EXPECT_EQ(platform.Font().TextWidth(""), 0);
    EXPECT_EQ(platform.Font().TextWidth("#FF"), 18);
    // Five bytes but four code points, so 4 * 6 = 24.
    EXPECT_EQ(platform.Font().TextWidth("gr\xC3\xBCn"), 24);
    Surface s(20, 12);
    platform.Font().DrawText(s, 1, 0, "a b", kRed);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The first letter starts at 1 + 0 + 1 = 2 and is 4 wide and 8 high. The space paints
            // nothing but still advances 6 pixels.
            const bool first = x >= 2 && x < 6 && y >= 2 && y < 10;
            const bool third = x >= 14 && x < 18 && y >= 2 && y < 10;  // at 1 + 2 * 6 + 1
            EXPECT_EQ(s.pixel(x, y), first || third ? kRed : kWhite) << x << "," << y;
        }
    }
}

TEST_F(FakePlatformTest, MenusBoxesHelpBitmapsAndTray) {
    const std::vector<MenuItem> menu = {
        {1, "Copy", false, {}},
        {0, "", true, {}},
        {0, "Window", false, {{7, "HSB", false, {}}, {0, "More", false, {{9, "Deep", false, {}}}}}},
    };
    // With no menuChooser the answer is 0, yet the menu is recorded; that is why menusShown holds
    // two after the next call.
    EXPECT_EQ(platform.PopupMenu(menu), 0);
    // The item sits two submenus down, so the search has to go through the whole tree. Its result
    // is used without a null check, so the caption must exist in the menu.
    platform.menuChooser = [](const std::vector<MenuItem>& items) {
        return FindMenuItem(items, "Deep")->id;
    };
    EXPECT_EQ(platform.PopupMenu(menu), 9);
    EXPECT_EQ(platform.menusShown.size(), 2u);
    EXPECT_EQ(FindMenuItem(menu, "HSB")->id, 7);
    EXPECT_EQ(FindMenuItem(menu, "Missing"), nullptr);

    platform.MessageBox("Error:Failed web color initialization", "Quelda - Error",
                        MessageIcon::Stop);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::Stop);

    // The path is only a key of the map; no file is read, and an absent key gives nullopt.
    platform.bitmaps["/skin/img.bmp"] = Surface(2, 2, kRed);
    EXPECT_EQ(platform.LoadBitmap("/skin/img.bmp"), Surface(2, 2, kRed));
    EXPECT_EQ(platform.LoadBitmap("/skin/other.bmp"), std::nullopt);
    EXPECT_FALSE(platform.FileExists("/no/such/quelda/file"));

    FakeWindow& w = Make("main", Rect::fromSize(0, 0, 5, 5));
    RecordingHandler h;
    w.SetHandler(&h);
    auto tray = platform.CreateTrayIcon(w);
    ASSERT_EQ(platform.Trays().size(), 1u);
    platform.Trays()[0]->Send(kTrayRightUp);
    // The tray passes the message number on unchanged to its owner window's handler.
    EXPECT_THAT(h.events, ElementsAre("tray 517"));
    tray.reset();
    EXPECT_TRUE(platform.Trays().empty());
}

}  // namespace
}  // namespace quelda::fake
