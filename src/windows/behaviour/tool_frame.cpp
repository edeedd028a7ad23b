/*
 * Runs a framed tool window whose only control is a close button. Form_Load creates the window and
 * must come before any drawing or mouse handling. The mouse methods then move close_.state between
 * normal, hovered, pressed and pressed-but-away, repainting the button after each change.
 * Dragging, closing, the menu and keys are all handed to the host, so the class never hides the
 * window itself.
 */
#include "windows/behaviour/tool_frame.h"

#include "settings/captions.h"

namespace quelda {

// Positions are plain pixels here, so this overload needs no window size.
void DrawFrameTiles(Surface& back, const Surface& skin, std::span<const FrameTile> tiles) {
    for (const FrameTile& t : tiles) {
        switch (t.repeat) {
            case FrameTile::Once:
                back.bitBlt(t.dx, t.dy, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
            case FrameTile::AlongX:
                for (int x = t.from; x <= t.limit; x += 10)
                    back.bitBlt(x, t.dy, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
            case FrameTile::AlongY:
                for (int y = t.from; y <= t.limit; y += 10)
                    back.bitBlt(t.dx, y, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                break;
        }
    }
}

// The layout is kept by reference and must outlive this object; only the button record is copied,
// because its state changes.
ToolFrameWindow::ToolFrameWindow(Platform& platform, Host& host, const ToolFrameLayout& layout)
    : platform_(platform), host_(host), layout_(layout), close_(layout.close) {}

ToolFrameWindow::~ToolFrameWindow() = default;

void ToolFrameWindow::Form_Load() {
    window_ = platform_.CreateWindow(layout_.caption, layout_.width, layout_.height);
    window_->SetHandler(this);
    toolTexts_ = LoadCaptionTexts(host_.AppDir(), "TOOLTIP", layout_.textKeyPrefix,
                                  layout_.builtInTexts);
    // Must precede DrawWindow, which paints the button from close_.state; a repeated load starts
    // from the layout's state again.
    close_ = layout_.close;
    DrawWindow();
}

// Only detaches the handler; the window object stays owned here.
void ToolFrameWindow::Form_Unload() {
    if (window_) window_->SetHandler(nullptr);
}

Window& ToolFrameWindow::GetWindow() {
    return *window_;
}

void ToolFrameWindow::DrawWindow() {
    DrawFrameTiles(window_->BackImage(), host_.Skin(), layout_.frame);
    DrawClose(-1);
}

void ToolFrameWindow::DrawClose(int state) {
    int s = state == -1 ? close_.state : state;
    if (s < 0 || s > 2) s = 0;
    // The pictures lie side by side: with a width of 12, state 2 is taken 24 pixels right of state
    // 0.
    DrawSprite(window_->BackImage(), host_.Skin(), close_.x, close_.y, close_.width,
               close_.height, layout_.closeMaskX, layout_.closeMaskY,
               layout_.closePictureX + close_.width * s, layout_.closePictureY);
    window_->Refresh();
}

void ToolFrameWindow::MouseDown(int button, int, int x, int y) {
    if (button != kLeftButton) return;
    if (InButton(close_, x, y)) {
        close_.state = 2;
        DrawClose(-1);
        return;
    }
    host_.StartDrag(*window_);
}

void ToolFrameWindow::MouseMove(int, int, int x, int y) {
    const bool over = InButton(close_, x, y);
    // While the button is held, the state only switches between 2 and 3, and neither hover nor
    // tooltip is updated.
    if (close_.state == 2 || close_.state == 3) {
        if (over && close_.state != 2) {
            close_.state = 2;
            DrawClose(-1);
        } else if (!over && close_.state != 3) {
            close_.state = 3;
            DrawClose(0);
        }
        return;
    }
    if (over && close_.state != 1) {
        close_.state = 1;
        DrawClose(-1);
    } else if (!over && close_.state == 1) {
        close_.state = 0;
        DrawClose(-1);
    }
    host_.SetToolTip(toolTexts_[static_cast<std::size_t>(over ? layout_.textClose
                                                               : layout_.textWindow)],
                     -1);
}

void ToolFrameWindow::MouseUp(int button, int, int x, int y) {
    if (button == kRightButton) {
        host_.ShowMenu(layout_.menu);
        return;
    }
    // A release that did not start on the button is ignored.
    if (button != kLeftButton || (close_.state != 2 && close_.state != 3)) return;
    // Reset before the action runs, so the button is not left looking pressed. Releasing away from
    // it cancels the click.
    close_.state = 0;
    DrawClose(-1);
    if (InButton(close_, x, y)) host_.DoAction(layout_.ownAction);
}

void ToolFrameWindow::KeyDown(int keyCode, int shift) {
    host_.ForwardKey(keyCode, shift);
}

void ToolFrameWindow::CloseRequest() {
    host_.DoAction(layout_.ownAction);
}

}  // namespace quelda
