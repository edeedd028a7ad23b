#pragma once
// Window behaviour: the window procedures that steer the move and resize loops
// (snapping to the work area and to the partner window, the attached tool window
// moving with the main window, the attachment test, the HSB window's size steps),
// translucency when inactive with fades, and the drag state they share.

#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "settings/settings.h"

namespace quelda {

/// Filled by the mouse-down handler that starts a drag; read during that drag.
/// Screen pixels.
struct DragState {
    Rect dragRect;      // the dragged window at the start
    Rect attachedRect;  // the partner window at the start, or all 0
    Point dragCursor;   // the cursor at the start
};

/// Fills the drag state (work area, self's and the partner's rectangles, the
/// cursor) and starts the move loop of `self`.
void BeginDrag(Platform& platform, Window& self, const Rect& partner, DragState& drag);

/// Changes only `cursor`: turns the offset cursor - start into the offset that puts
/// `rect` in its snapped place. Snap 0 leaves it unchanged.
void SnapToWorkArea(Point& cursor, Point start, const Rect& rect, const Rect& workArea, int snap);
void SnapToWindow(Point& cursor, Point start, const Rect& rect, const Rect& other, int snap);

/// Height of the band at the top of every window that holds its title bar (the tool
/// windows' title bar runs over y 0..22, the main window's over its top 15 pixels),
/// and the width of it that has to stay reachable. Pixels.
inline constexpr int kTitleBand = 22;

/// Runs after the snaps of a drag, whatever `Snap` is; changes only `cursor`. Moves
/// the offset the least so that `rect` moved by it keeps its top kTitleBand pixels on
/// the work area: top within workArea.top .. workArea.bottom - kTitleBand, and at
/// least kTitleBand pixels of its width (all of it when narrower) within
/// workArea.left .. workArea.right. A place that already does so is left alone, so
/// a window may still hang partly off the screen, but never out of reach.
void KeepTitleBarOnWorkArea(Point& cursor, Point start, const Rect& rect, const Rect& workArea);

/// True when one edge of `tool` lies on the opposite edge of `main`.
bool IsAttached(const Rect& main, const Rect& tool);

/// The HSB window's size step: the graph side a multiple of 20, at least 60; the
/// window (g + 50) x (g + 43) with the proposed left and top kept.
Rect HsbSizingRect(const Rect& proposed);

/// Everything the procedures need to see of the program.
struct BehaviourContext {
    Platform* platform = nullptr;
    Settings* settings = nullptr;
    DragState* drag = nullptr;
    Window* main = nullptr;
    /// The first visible of the HSB, sample, favourite and others windows, or nullptr.
    std::function<Window*()> visibleToolWindow;
};

/// A procedure in a window's chain: what it does not handle goes on to the procedure
/// it replaced, with the same arguments, and that one's result is returned.
class ChainedWindowProc : public WindowProc {
  public:
    ChainedWindowProc(BehaviourContext ctx, WindowProc* previous);
    /// The procedure to put back when the window unloads.
    WindowProc* Previous() const { return previous_; }

  protected:
    long PassOn(Window& window, WindowMessage msg, long wParam, Rect* rect) const;
    BehaviourContext ctx_;

  private:
    WindowProc* previous_;
};

/// Translucency of the inactive program, changed on activation messages. A fade runs
/// from a timer, one alpha step every kFadeStepMs, so that input is handled between
/// the steps; the final step follows one interval after the last one.
class Fader {
  public:
    static constexpr int kFadeStepMs = 40;

    explicit Fader(const BehaviourContext& ctx) : ctx_(ctx) {}
    Fader(const Fader&) = delete;
    Fader& operator=(const Fader&) = delete;

    /// The application became active (wParam low word 1) or inactive (0): with
    /// translucent on, the main window and the visible tool window fade to opaque or to
    /// translucentAlpha. Other wParam values and translucent off change nothing. A change while a
    /// fade runs takes over from the alpha reached, in the same rhythm: it goes on
    /// with the steps of its own fade that lie beyond that alpha.
    void ActivateApp(long wParam);
    bool Running() const { return !steps_.empty() || finishPending_; }
    /// The timer of the steps; created by the first fade. For tests.
    Timer* StepTimer() const { return timer_.get(); }

  private:
    void ShowStep(int alpha);
    void Finish();
    void Tick();
    /// The windows a step changes: the main window, the tool window visible when the
    /// fade began, and one shown since.
    std::vector<Window*> Targets() const;

    const BehaviourContext& ctx_;
    std::unique_ptr<Timer> timer_;
    std::vector<int> steps_;  // still to show, in order
    bool finishPending_ = false;
    bool activating_ = false;
    int trans_ = 255;         // translucentAlpha clamped, as the last activation change read it
    int current_ = 255;       // the alpha shown last
    Window* tool_ = nullptr;  // visible when the fade began
};

/// The main window's procedure: Moving (alone or as the attached pair),
/// ExitSizeMove (attachment test) and ActivateApp (translucency, never passed on).
class MainWindowProc final : public ChainedWindowProc {
  public:
    using ChainedWindowProc::ChainedWindowProc;
    long Call(Window& window, WindowMessage msg, long wParam, Rect* rect) override;
    const Fader& Fade() const { return fader_; }

  private:
    Fader fader_{ctx_};
};

/// The procedure of the sample, favourite and others windows: Moving, ExitSizeMove.
class ToolWindowProc : public ChainedWindowProc {
  public:
    using ChainedWindowProc::ChainedWindowProc;
    long Call(Window& window, WindowMessage msg, long wParam, Rect* rect) override;
};

/// The HSB window's procedure: Sizing (size steps), then what every tool window does.
class HsbWindowProc final : public ToolWindowProc {
  public:
    using ToolWindowProc::ToolWindowProc;
    long Call(Window& window, WindowMessage msg, long wParam, Rect* rect) override;
};

/// Constant alpha for a window; false when the platform cannot (the window is then
/// left opaque).
bool SetWindowAlpha(Window& window, int alpha);
void MakeWindowOpaque(Window& window);
/// Run once at start-up with the main window: whether translucency works here.
bool TestTranslucency(Platform& platform, Window& main);

/// The alphas a fade shows before its final step (activation: from translucentAlpha up;
/// deactivation: from 255 down). Empty when there is no fade (fade off or
/// translucentAlpha >= 250). translucentAlpha is clamped to 0..255 first.
std::vector<int> FadeSteps(bool activating, int translucentAlpha, bool fade);

}  // namespace quelda
