// The window procedures on the in-memory platform: drags through the move loop,
// docking and the attached pair, the resize loop, and what is passed on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "print.h"
#include "windows/behaviour/behaviour.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeWindow;

/// Stands for the platform's procedure: records what reaches it, answers 42.
class RecordingProc : public WindowProc {
  public:
    struct CallRecord {
        Window* window;
        WindowMessage msg;
        long wParam;
        Rect* rect;
    };
    long Call(Window& window, WindowMessage msg, long wParam, Rect* rect) override {
        calls.push_back({&window, msg, wParam, rect});
        return 42;
    }
    std::vector<CallRecord> calls;
};

FakeWindow* AsFake(const std::unique_ptr<Window>& w) {
    return static_cast<FakeWindow*>(w.get());
}

/// The main window (120 x 80 at 500, 300), one tool window (100 x 150), the HSB
/// window, each with its procedure installed over a recording one.
class Behaviour : public testing::Test {
  protected:
    Behaviour() {
        settings.snapDistance = 10;
        main->Move(500, 300);
        main->Show();
        tool->Move(100, 100);
        hsb->Move(100, 500);

        BehaviourContext ctx;
        ctx.platform = &platform;
        ctx.settings = &settings;
        ctx.drag = &drag;
        ctx.main = main.get();
        ctx.visibleToolWindow = [this]() -> Window* {
            for (Window* w : {hsb.get(), tool.get()}) {
                if (w->Visible()) return w;
            }
            return nullptr;
        };
        main->SetWindowProc(&mainPrev);
        tool->SetWindowProc(&toolPrev);
        hsb->SetWindowProc(&hsbPrev);
        mainProc = std::make_unique<MainWindowProc>(ctx, main->CurrentProc());
        toolProc = std::make_unique<ToolWindowProc>(ctx, tool->CurrentProc());
        hsbProc = std::make_unique<HsbWindowProc>(ctx, hsb->CurrentProc());
        main->SetWindowProc(mainProc.get());
        tool->SetWindowProc(toolProc.get());
        hsb->SetWindowProc(hsbProc.get());
    }

    /// Presses on `w` at `from` (screen), drags by (dx, dy) and releases.
    void Drag(Window& w, Point from, int dx, int dy) {
        platform.cursor = from;
        const Rect partner = &w == main.get() ? PartnerOfMain() : main->Frame();
        BeginDrag(platform, w, partner, drag);
        platform.PointerMove(from.x + dx / 2, from.y + dy / 2, kLeftButton);
        platform.PointerMove(from.x + dx, from.y + dy, kLeftButton);
        platform.PointerRelease();
    }
    Rect PartnerOfMain() const {
        for (Window* w : {hsb.get(), tool.get()}) {
            if (w->Visible()) return w->Frame();
        }
        return {};
    }
    Point TopLeft(const std::unique_ptr<Window>& w) const {
        return {w->Frame().left, w->Frame().top};
    }

    FakePlatform platform;
    Settings settings;
    DragState drag;
    std::unique_ptr<Window> main = platform.CreateWindow("Quelda - Main", 120, 80);
    std::unique_ptr<Window> tool = platform.CreateWindow("Quelda - Sample", 100, 150);
    std::unique_ptr<Window> hsb = platform.CreateWindow("Quelda - HSB", 170, 163);
    RecordingProc mainPrev, toolPrev, hsbPrev;
    std::unique_ptr<MainWindowProc> mainProc;
    std::unique_ptr<ToolWindowProc> toolProc;
    std::unique_ptr<HsbWindowProc> hsbProc;
};

TEST_F(Behaviour, BeginDragFillsTheStateAndStartsTheMoveLoop) {
    tool->Show();
    platform.workArea = {0, 20, 1280, 1000};
    platform.cursor = {150, 110};
    AsFake(tool)->captured = true;
    BeginDrag(platform, *tool, main->Frame(), drag);
    EXPECT_EQ(drag.dragRect, tool->Frame());
    EXPECT_EQ(drag.attachedRect, main->Frame());
    EXPECT_EQ(drag.dragCursor, (Point{150, 110}));
    EXPECT_FALSE(AsFake(tool)->captured);
    EXPECT_EQ(platform.loopWindow, tool.get());
    EXPECT_FALSE(platform.loopIsResize);
    // The drag snaps to the work area (top 20), not to the screen's edge.
    platform.cursor = {150, 25};
    Rect proposal = tool->Frame();
    AsFake(tool)->Send(WindowMessage::Moving, 0, &proposal);
    EXPECT_EQ(proposal.top, 20);
}

TEST_F(Behaviour, ToolDockedNearTheMainWindowCarriedAlongAsOneBlock) {
    tool->Show();
    // Right edge 6 px short of the main window's left, top 5 px below its top.
    Drag(*tool, {150, 150}, 294, 205);
    EXPECT_EQ(TopLeft(tool), (Point{400, 300}));
    EXPECT_EQ(settings.toolAttached, kTrue);
    EXPECT_TRUE(mainPrev.calls.empty() && toolPrev.calls.empty());

    // The main window drags the tool window along, gap-free.
    Drag(*main, {560, 340}, -150, 120);
    EXPECT_EQ(TopLeft(main), (Point{350, 420}));
    EXPECT_EQ(TopLeft(tool), (Point{250, 420}));
    EXPECT_EQ(settings.toolAttached, kTrue);
}

struct BlockRow {
    const char* name;
    int toolLeft;  // the tool window's left, flush with the main window
    int dragX;     // how far the main window is dragged right
    int mainLeftAfter;
};

// The work area ends at 1280. The pair snaps when its rightmost window comes within
// 10 px of that edge, whichever window it is.
const BlockRow kBlockRows[] = {
    {"ToolRightOfMain", 620, 554, 1060},  // tool right 1274 -> 1280
    {"MainRightOfTool", 400, 654, 1160},  // main right 1274 -> 1280
    {"ToolStillFarFromEdge", 620, 549, 1049},
};

class AttachedPair : public Behaviour, public testing::WithParamInterface<BlockRow> {};

TEST_P(AttachedPair, SnapsToTheWorkAreaAsOneBlock) {
    const BlockRow& row = GetParam();
    tool->Move(row.toolLeft, 300);
    tool->Show();
    settings.toolAttached = kTrue;
    Drag(*main, {560, 340}, row.dragX, 0);
    EXPECT_EQ(TopLeft(main), (Point{row.mainLeftAfter, 300}));
    EXPECT_EQ(TopLeft(tool), (Point{row.toolLeft + row.mainLeftAfter - 500, 300}));
}

INSTANTIATE_TEST_SUITE_P(Rows, AttachedPair, testing::ValuesIn(kBlockRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Behaviour, ToolDraggedAwayDetachesThenTheMainWindowSnapsToIt) {
    tool->Move(400, 300);
    tool->Show();
    settings.toolAttached = kTrue;
    Drag(*tool, {450, 350}, -40, 0);
    EXPECT_EQ(TopLeft(tool), (Point{360, 300}));
    EXPECT_EQ(settings.toolAttached, kFalse);

    // Alone now: the main window does not carry it, and lands flush against it.
    Drag(*main, {560, 340}, -34, 3);
    EXPECT_EQ(TopLeft(main), (Point{460, 300}));
    EXPECT_EQ(TopLeft(tool), (Point{360, 300}));
    EXPECT_EQ(settings.toolAttached, kTrue);  // the drag ended flush again
}

// Work area 1280 x 1000, snap 10: whatever the snaps do, the dragged window ends with
// its top 22 px on the work area (top 0..978, at least 22 px of its width inside).
enum class Dragged { MainAlone, Pair, ToolAlone };

struct TitleBarDragRow {
    const char* name;
    Dragged dragged;  // Pair: the main window with the tool window attached
    Point mainAt, toolAt;
    Point by;  // the drag
    Point mainAfter, toolAfter;
};

constexpr Dragged kMain = Dragged::MainAlone, kPair = Dragged::Pair, kTool = Dragged::ToolAlone;

const TitleBarDragRow kTitleBarDragRows[] = {
    // The tool window's title band lies on the bottom edge; snapped below it, the main
    // window would be wholly under the work area.
    {"MainBelowParkedTool", kMain, {500, 300}, {700, 978}, {295, 825}, {800, 978}, {700, 978}},
    // Snapped above the same tool window: ordinary snapping, unchanged.
    {"MainAboveParkedTool", kMain, {500, 300}, {700, 978}, {295, 595}, {800, 898}, {700, 978}},
    {"PairSideBySideDraggedDown", kPair, {500, 300}, {620, 300}, {0, 750}, {500, 978}, {620, 978}},
    // Only the dragged window is held: the tool window below it may hang off.
    {"PairStackedDraggedDown", kPair, {500, 300}, {500, 380}, {0, 700}, {500, 978}, {500, 1058}},
    {"ToolDraggedUpPastTheTop", kTool, {500, 300}, {100, 100}, {0, -150}, {500, 300}, {100, 0}},
    // Snapped above a main window near the top, the tool window would start at -110.
    {"ToolAboveMainNearTheTop", kTool, {500, 40}, {100, 300}, {403, -405}, {500, 40}, {500, 0}},
    {"ToolDraggedOffTheLeftEdge", kTool, {500, 300}, {100, 100}, {-190, 0}, {500, 300}, {-78, 100}},
};

class TitleBarStaysOnTheWorkArea : public Behaviour,
                                   public testing::WithParamInterface<TitleBarDragRow> {};

TEST_P(TitleBarStaysOnTheWorkArea, AfterEverySnap) {
    const TitleBarDragRow& row = GetParam();
    main->Move(row.mainAt.x, row.mainAt.y);
    tool->Move(row.toolAt.x, row.toolAt.y);
    tool->Show();
    settings.toolAttached = row.dragged == kPair ? kTrue : kFalse;
    Window& dragged = row.dragged == kTool ? *tool : *main;
    const Rect start = dragged.Frame();
    Drag(dragged, {start.left + 10, start.top + 10}, row.by.x, row.by.y);
    EXPECT_EQ(TopLeft(main), row.mainAfter);
    EXPECT_EQ(TopLeft(tool), row.toolAfter);
    const Rect f = dragged.Frame();
    EXPECT_TRUE(f.top >= 0 && f.top <= 1000 - 22) << f.top;
    EXPECT_GE(std::min(f.right, 1280) - std::max(f.left, 0), 22);
}

INSTANTIATE_TEST_SUITE_P(Rows, TitleBarStaysOnTheWorkArea, testing::ValuesIn(kTitleBarDragRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Behaviour, SnapZeroFollowsTheCursorAndOnlyExactContactAttaches) {
    settings.snapDistance = 0;
    tool->Show();
    Drag(*tool, {150, 150}, 297, 200);  // 3 px short of the main window
    EXPECT_EQ(TopLeft(tool), (Point{397, 300}));
    EXPECT_EQ(settings.toolAttached, kFalse);
    Drag(*tool, {450, 350}, 3, 0);
    EXPECT_EQ(settings.toolAttached, kTrue);
}

TEST_F(Behaviour, MainWindowWithoutVisibleToolHasNoPartner) {
    // Attached from before, but the tool window is hidden: no block with an all-zero
    // rectangle (which would pin the main window near the origin), no snap to it.
    settings.toolAttached = kTrue;
    Drag(*main, {560, 340}, 5, 5);
    EXPECT_EQ(TopLeft(main), (Point{505, 305}));
    EXPECT_EQ(TopLeft(tool), (Point{100, 100}));  // hidden windows stay put

    // At x = 0 the main window is not "attached" to nothing: BAtt keeps its value.
    settings.toolAttached = kFalse;
    Drag(*main, {560, 340}, -497, -298);
    EXPECT_EQ(TopLeft(main), (Point{0, 0}));  // snapped to the work area corner
    EXPECT_EQ(settings.toolAttached, kFalse);
    settings.toolAttached = kTrue;
    Drag(*main, {60, 40}, 3, 0);
    EXPECT_EQ(settings.toolAttached, kTrue);
}

// Two monitors side by side, the right one shorter: a drag across snaps to the edges
// of the monitor the window is over at each step, so the title band stays on the
// right monitor once the window has crossed.
TEST_F(Behaviour, DragOntoAnotherMonitorSnapsToThatMonitor) {
    platform.workArea = {0, 0, 1280, 1000};
    platform.monitorWorkAreas = {{0, 0, 1280, 1000}, {1280, 0, 2560, 600}};
    struct Row {
        const char* name;
        Point from;
        int dx, dy;
        Point topLeft;
    };
    const Row rows[] = {
        {"near the shared edge, still left: flush with it",
         {560, 340},
         1280 - 120 - 500 - 4,
         0,
         {1280 - 120, 300}},
        {"crossed, near the right monitor's left edge",
         {1220, 340},
         1280 + 6 - 1160,
         0,
         {1280, 300}},
        {"crossed low: the title band comes up onto the right monitor",
         {1340, 340},
         600,
         500,
         {1880, 600 - 22}},
        {"back onto the left, near its bottom", {1940, 610}, -1500, 340, {380, 1000 - 80}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drag(*main, row.from, row.dx, row.dy);
        EXPECT_EQ(TopLeft(main), row.topLeft);
    }
}

TEST_F(Behaviour, MovingIgnoresTheProposedRectangle) {
    tool->Show();
    platform.cursor = {150, 150};
    BeginDrag(platform, *tool, main->Frame(), drag);
    platform.cursor = {170, 160};
    Rect proposal{-999, -999, 5, 5};
    EXPECT_EQ(AsFake(tool)->Send(WindowMessage::Moving, 0, &proposal), 0);
    EXPECT_EQ(proposal, Rect::fromSize(120, 110, 100, 150));
}

TEST_F(Behaviour, HsbResizeLoopStepsTheGraphAndTestsAttachment) {
    hsb->Move(330, 300);  // right edge on the main window's left
    hsb->Show();
    platform.cursor = {500, 463};  // the bottom-right corner
    hsb->StartSystemResize();
    platform.PointerMove(530, 470, kLeftButton);  // proposes 200 x 170
    EXPECT_EQ(hsb->Frame(), Rect::fromSize(330, 300, 170, 163));
    platform.PointerMove(430, 600, kLeftButton);  // proposes 100 x 300
    EXPECT_EQ(hsb->Frame(), Rect::fromSize(330, 300, 110, 103));
    settings.toolAttached = kTrue;
    platform.PointerRelease();
    EXPECT_EQ(settings.toolAttached, kFalse);  // now 60 px short of the main window
    EXPECT_TRUE(hsbPrev.calls.empty());
}

TEST_F(Behaviour, HsbWindowDocksLikeAToolWindow) {
    hsb->Show();
    Drag(*hsb, {150, 550}, 525, -195);  // left 625 and top 305: near the right side
    EXPECT_EQ(TopLeft(hsb), (Point{620, 300}));
    EXPECT_EQ(settings.toolAttached, kTrue);
}

enum class Which { Main, Hsb, Tool };

struct PassRow {
    const char* name;
    Which which;
    WindowMessage msg;
    long wParam;
    bool passedOn;
};

const PassRow kPassRows[] = {
    {"MainSizing", Which::Main, WindowMessage::Sizing, 7, true},
    {"MainActivateAppTranslucencyOff", Which::Main, WindowMessage::ActivateApp, 1, false},
    {"MainMoving", Which::Main, WindowMessage::Moving, 0, false},
    {"MainExitSizeMove", Which::Main, WindowMessage::ExitSizeMove, 0, false},
    {"HsbActivateApp", Which::Hsb, WindowMessage::ActivateApp, 1, true},
    {"HsbSizing", Which::Hsb, WindowMessage::Sizing, 0, false},
    {"HsbMoving", Which::Hsb, WindowMessage::Moving, 0, false},
    {"HsbExitSizeMove", Which::Hsb, WindowMessage::ExitSizeMove, 0, false},
    {"ToolActivateApp", Which::Tool, WindowMessage::ActivateApp, 0, true},
    {"ToolSizing", Which::Tool, WindowMessage::Sizing, -3, true},
    {"ToolMoving", Which::Tool, WindowMessage::Moving, 0, false},
    {"ToolExitSizeMove", Which::Tool, WindowMessage::ExitSizeMove, 0, false},
};

class PassedOn : public Behaviour, public testing::WithParamInterface<PassRow> {};

TEST_P(PassedOn, OnlyUnhandledMessagesReachTheReplacedProcedure) {
    const PassRow& row = GetParam();
    FakeWindow* w = AsFake(row.which == Which::Main ? main : row.which == Which::Hsb ? hsb : tool);
    RecordingProc& prev = row.which == Which::Main  ? mainPrev
                          : row.which == Which::Hsb ? hsbPrev
                                                    : toolPrev;
    w->Show();
    drag.dragRect = w->Frame();
    Rect rect = w->Frame();
    const long result = w->Send(row.msg, row.wParam, &rect);
    if (row.passedOn) {
        EXPECT_EQ(result, 42);
        ASSERT_EQ(prev.calls.size(), 1u);
        EXPECT_EQ(prev.calls[0].window, w);
        EXPECT_EQ(prev.calls[0].msg, row.msg);
        EXPECT_EQ(prev.calls[0].wParam, row.wParam);
        EXPECT_EQ(prev.calls[0].rect, &rect);
        EXPECT_EQ(rect, w->Frame());  // untouched on the way
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(prev.calls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PassedOn, testing::ValuesIn(kPassRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelda
