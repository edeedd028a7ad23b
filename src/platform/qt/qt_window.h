#pragma once
// Top-level windows on Qt widgets (internal to the Qt layer); their text boxes and
// labels are in qt_controls.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace quelda {

class WindowWidget;
class QtWindow;
class AccessibleReport;

/// The accessibility report of the window whose widget `widget` is, or nullptr when it
/// is no window's (qt_accessible's factory tells the skinned windows apart by it).
AccessibleReport* AccessibleReportOf(QWidget* widget);

/// What every window shares with the platform that made it.
struct QtShared {
    QFont font;
    /// The picture of CursorShape::Custom; its QCursor is made at its first use, since
    /// a window shows it only once the dropper is picked up, not at start-up.
    std::optional<ArgbImage> customCursorImage;
    std::optional<QCursor> customCursor;
    WindowProc* defaultProc = nullptr;
    std::vector<QtWindow*> windows;  // alive, in creation order
    /// The desktop device pixel of the pointer event being handled by a window.
    std::optional<Point> devicePointer;
    // The same event's position in logical screen pixels: what CursorPos answers
    // while the event is handled, without asking the X server.
    std::optional<Point> eventPointer;
    /// Work that need not hold back the first picture on the screen (the tray icon's
    /// talk with the tray host): it runs once a window has painted (AfterFirstPaint).
    std::vector<std::function<void()>> afterFirstPaint;
    bool painted = false;
};

/// CursorShape::Custom's cursor, made from customCursorImage at its first use (the
/// arrow while there is no picture).
const QCursor& CustomCursor(QtShared& shared);
/// Runs `work` now if a window has painted already, else right after the first paint.
void AfterFirstPaint(QtShared& shared, std::function<void()> work);
/// Runs what waits for the first paint now, painted or not (nothing will paint).
void RunAfterFirstPaint(QtShared& shared);

/// Text the program drew into a back image (FontService::DrawText), kept so that a
/// scaled screen shows it drawn at the device resolution rather than enlarged. Valid
/// while the back image still holds `after` there; `before` is what was under it.
struct TextRun {
    Rect rect;  // back-image pixels, inside the image
    QPoint baseline;
    QString text;
    QColor color;
    Surface before;
    Surface after;
};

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
    void Minimize() override;
    Rect Frame() const override;
    void Move(int x, int y) override;
    void Resize(int w, int h) override;
    void SetTopmost(bool topmost) override;
    bool SetAlpha(int alpha) override;
    void MakeOpaque() override;
    void Activate() override;
    Surface& BackImage() override { return back_; }
    void Refresh() override;
    void RefreshRect(const Rect& rect) override;
    void RepaintNow() override;
    void SetCapture(bool capture) override;
    void SetCursor(CursorShape shape) override;
    CursorShape Cursor() const override { return cursor_; }
    void StartSystemMove() override;
    void StartSystemResize() override;
    void SetFocus() override;
    std::unique_ptr<TextBox> CreateTextBox() override;
    std::unique_ptr<Label> CreateLabel() override;
    void SetAccessibleSource(AccessibleSource* source) override;

    WindowHandler* handler() const { return handler_; }
    /// Keeps a text run drawn into the back image; runs it covers go.
    void AddTextRun(TextRun run);
    /// Whether the window is shown enlarged now (its screen's factor above 1): only
    /// then are text runs kept for drawing again at the device resolution.
    bool Enlarged() const;
    /// The widget (for tests and the tray icon); owned by this window.
    QWidget* widget() const;

  private:
    friend class WindowWidget;
    friend AccessibleReport* AccessibleReportOf(QWidget* widget);
    enum class Loop { None, Move, Size };

    void BeginLoop(Loop kind);
    /// One step of the move or resize loop to the pointer at `cursor` (screen).
    void StepLoop(Point cursor);
    void EndLoop();
    void UpdateGrab();
    /// Puts the logical rectangle of the back image on the screen at once, past Qt's
    /// copy of the window (which stays as it was until painted again); false where
    /// that cannot be done (the caller repaints through Qt then).
    bool PutOnScreen(const QRect& logical);
    QCursor CurrentQCursor() const;
    /// Draws the runs that `region` touches over the enlarged image at the device
    /// resolution, and forgets those the program has drawn over since.
    void PaintTextRuns(QPainter& painter, const QRegion& region, int factor);
    /// After a refresh: the accessibility tree hears of the changes once the handler
    /// that drew has returned (one report for all its refreshes).
    void ScheduleAccessibleReport();

    QtShared& shared_;
    std::string caption_;
    QPointer<WindowWidget> widget_;
    Surface back_;
    std::vector<TextRun> textRuns_;
    WindowHandler* handler_ = nullptr;
    WindowProc* proc_ = nullptr;
    CursorShape cursor_ = CursorShape::Default;
    bool topmost_ = false;  // X11 keeps it here, elsewhere Qt's flag follows it
    bool capture_ = false;
    bool grabbed_ = false;
    Loop loop_ = Loop::None;
    bool inMove_ = false;   // a pointer move is being handled: RefreshRect collects
    QRegion moveDirty_;     // logical pixels to paint once the move's handler returns
    QRegion onScreenOnly_;  // put on the screen, not yet in Qt's copy of the window
    // Qt's client position when the screen position was last learnt, and that screen
    // position: Frame() asks the window system again only once Qt's changes, so that
    // the dropper, which reads Frame() on every pointer move, makes no round trip.
    mutable std::optional<std::pair<QPoint, QPoint>> place_;
    Rect loopFrame_;
    Point loopCursor_;
    std::unique_ptr<AccessibleReport> access_;
    bool reportPending_ = false;
    // Expires with the window: handlers and procedures may destroy it while called.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quelda
