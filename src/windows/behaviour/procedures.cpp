// The window procedures of the main window and the tool windows: they steer the
// platform's move and resize loops and pass every other message on unchanged.

#include <algorithm>
#include <utility>

#include "windows/behaviour/behaviour.h"

namespace quelda {

namespace {

Window* VisibleTool(const BehaviourContext& ctx) {
    return ctx.visibleToolWindow ? ctx.visibleToolWindow() : nullptr;
}

/// The work area of the monitor the dragged rectangle is over at this pointer
/// position, so that a drag onto another monitor snaps to that monitor's edges.
Rect WorkAreaNow(const BehaviourContext& ctx, const Rect& dragged, Point cursor) {
    const DragState& d = *ctx.drag;
    return ctx.platform->WorkAreaAt(
        dragged.movedBy(cursor.x - d.dragCursor.x, cursor.y - d.dragCursor.y));
}

/// A tool window dragged on its own: work area first, then the main window, so the
/// window snap wins where both apply; last the title-bar guard, which beats both (a
/// main window parked low would otherwise pull the tool window below the screen).
/// Writes the new place into *rect.
void MoveToolWindow(const BehaviourContext& ctx, Rect* rect) {
    const DragState& d = *ctx.drag;
    const int snap = ctx.settings->snapDistance;
    Point cursor = ctx.platform->CursorPos();
    const Rect work = WorkAreaNow(ctx, d.dragRect, cursor);
    SnapToWorkArea(cursor, d.dragCursor, d.dragRect, work, snap);
    SnapToWindow(cursor, d.dragCursor, d.dragRect, d.attachedRect, snap);
    KeepTitleBarOnWorkArea(cursor, d.dragCursor, d.dragRect, work);
    // The place follows from the cursor alone, never from the platform's proposal.
    if (rect) *rect = d.dragRect.movedBy(cursor.x - d.dragCursor.x, cursor.y - d.dragCursor.y);
}

/// The end of a tool window's drag or resize: attached when flush against the main
/// window.
void TestToolAttachment(const BehaviourContext& ctx, const Window& tool) {
    const bool attached = IsAttached(ctx.main->Frame(), tool.Frame());
    ctx.settings->toolAttached = attached ? kTrue : kFalse;
}

}  // namespace

void BeginDrag(Platform& platform, Window& self, const Rect& partner, DragState& drag) {
    drag.dragRect = self.Frame();
    drag.attachedRect = partner;
    drag.dragCursor = platform.CursorPos();
    self.SetCapture(false);
    self.StartSystemMove();
}

// ---------------------------------------------------------------------------

ChainedWindowProc::ChainedWindowProc(BehaviourContext ctx, WindowProc* previous)
    : ctx_(std::move(ctx)), previous_(previous) {}

long ChainedWindowProc::PassOn(Window& window, WindowMessage msg, long wParam, Rect* rect) const {
    return previous_ ? previous_->Call(window, msg, wParam, rect) : 0;
}

// ---------------------------------------------------------------------------

long MainWindowProc::Call(Window& window, WindowMessage msg, long wParam, Rect* rect) {
    switch (msg) {
        case WindowMessage::Moving: {
            const DragState& d = *ctx_.drag;
            const int snap = ctx_.settings->snapDistance;
            const bool attached = ctx_.settings->toolAttached != kFalse;
            // Without a visible tool window there is no partner at all: the drag state
            // then holds an all-zero rectangle that must not take part in snapping.
            Window* tool = VisibleTool(ctx_);
            Point cursor = ctx_.platform->CursorPos();
            const Rect work = WorkAreaNow(ctx_, d.dragRect, cursor);
            if (tool && attached) {
                // The pair moves as one block; no snapping between the two.
                SnapToWorkArea(cursor, d.dragCursor, Union(d.dragRect, d.attachedRect), work, snap);
            } else {
                SnapToWorkArea(cursor, d.dragCursor, d.dragRect, work, snap);
                if (tool) SnapToWindow(cursor, d.dragCursor, d.dragRect, d.attachedRect, snap);
            }
            // Alone or carrying the pair, the main window itself keeps its title band on
            // the work area; an attached tool window may hang beyond the edge with it.
            KeepTitleBarOnWorkArea(cursor, d.dragCursor, d.dragRect, work);
            const int dx = cursor.x - d.dragCursor.x;
            const int dy = cursor.y - d.dragCursor.y;
            if (rect) *rect = d.dragRect.movedBy(dx, dy);
            if (tool && attached) tool->Move(d.attachedRect.left + dx, d.attachedRect.top + dy);
            return 0;
        }
        case WindowMessage::ExitSizeMove: {
            // With no tool window visible the attachment keeps its value: comparing with
            // nothing would call a main window at x = 0 "attached".
            if (Window* tool = VisibleTool(ctx_)) {
                ctx_.settings->toolAttached =
                    IsAttached(window.Frame(), tool->Frame()) ? kTrue : kFalse;
            }
            return 0;
        }
        case WindowMessage::ActivateApp:
            fader_.ActivateApp(wParam);
            return 0;  // never passed on, whatever the settings
        default:
            break;
    }
    return PassOn(window, msg, wParam, rect);
}

// ---------------------------------------------------------------------------

long ToolWindowProc::Call(Window& window, WindowMessage msg, long wParam, Rect* rect) {
    switch (msg) {
        case WindowMessage::Moving:
            MoveToolWindow(ctx_, rect);
            return 0;
        case WindowMessage::ExitSizeMove:
            // The end of a drag, and for the HSB window also of a resize.
            TestToolAttachment(ctx_, window);
            return 0;
        default:
            break;
    }
    return PassOn(window, msg, wParam, rect);
}

// ---------------------------------------------------------------------------

long HsbWindowProc::Call(Window& window, WindowMessage msg, long wParam, Rect* rect) {
    if (msg == WindowMessage::Sizing) {
        if (rect) *rect = HsbSizingRect(*rect);
        return 0;
    }
    return ToolWindowProc::Call(window, msg, wParam, rect);
}

}  // namespace quelda
