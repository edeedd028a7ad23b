#pragma once
// Top-level windows, text boxes and labels on Qt widgets (internal to the Qt layer).

#include <QCursor>
#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quelda {

class WindowWidget;
class QtWindow;

/// What every window shares with the platform that made it.
struct QtShared {
    QFont font;
    QCursor customCursor{Qt::ArrowCursor};
    WindowProc* defaultProc = nullptr;
    std::vector<QtWindow*> windows;  // alive, in creation order
};

/// Device pixels per Qt (logical) pixel of the primary screen; 1 unless high-DPI
/// scaling was asked for.
double DevicePixelRatio();

class QtWindow final : public Window {
public:
    QtWindow(QtShared& shared, const std::string& caption, int width, int height);
    ~QtWindow() override;

    void SetHandler(WindowHandler* handler) override { handler_ = handler; }
    WindowProc* SetWindowProc(WindowProc* proc) override;
    WindowProc* CurrentProc() const override { return proc_; }
    std::string Caption() const override { return caption_; }
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    Rect Frame() const override;
    void Move(int x, int y) override;
    void Resize(int w, int h) override;
    void SetTopmost(bool topmost) override;
    bool SetAlpha(int alpha) override;
    void MakeOpaque() override;
    void Activate() override;
    Surface& BackImage() override { return back_; }
    void Refresh() override;
    void RepaintNow() override;
    void SetCapture(bool capture) override;
    void SetCursor(CursorShape shape) override;
    CursorShape Cursor() const override { return cursor_; }
    void StartSystemMove() override;
    void StartSystemResize() override;
    void SetFocus() override;
    std::unique_ptr<TextBox> CreateTextBox() override;
    std::unique_ptr<Label> CreateLabel() override;

    WindowHandler* handler() const { return handler_; }
    /// The widget (for tests and the tray icon); owned by this window.
    QWidget* widget() const;

private:
    friend class WindowWidget;
    enum class Loop { None, Move, Size };

    void BeginLoop(Loop kind);
    void StepLoop();
    void EndLoop();
    void UpdateGrab();
    QCursor CurrentQCursor() const;

    QtShared& shared_;
    std::string caption_;
    QPointer<WindowWidget> widget_;
    Surface back_;
    WindowHandler* handler_ = nullptr;
    WindowProc* proc_ = nullptr;
    CursorShape cursor_ = CursorShape::Default;
    bool topmost_ = false;  // X11 keeps it here, elsewhere Qt's flag follows it
    bool capture_ = false;
    bool grabbed_ = false;
    Loop loop_ = Loop::None;
    Rect loopFrame_;
    Point loopCursor_;
    // Expires with the window: handlers and procedures may destroy it while called.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quelda
