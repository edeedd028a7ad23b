#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/qt/native.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_screens.h"

namespace quelda {

const QCursor& CustomCursor(QtShared& shared) {
    if (!shared.customCursor) {
        shared.customCursor = shared.customCursorImage
                                  ? CursorFromArgb(*shared.customCursorImage, Qt::ArrowCursor)
                                  : QCursor(Qt::ArrowCursor);
    }
    return *shared.customCursor;
}

void AfterFirstPaint(QtShared& shared, std::function<void()> work) {
    if (shared.painted && shared.afterFirstPaint.empty()) {
        work();
        return;
    }
    shared.afterFirstPaint.push_back(std::move(work));
}

void RunAfterFirstPaint(QtShared& shared) {
    shared.painted = true;
    // A piece of work may queue more; each runs once.
    while (!shared.afterFirstPaint.empty()) {
        auto work = std::move(shared.afterFirstPaint);
        shared.afterFirstPaint.clear();
        for (auto& w : work) w();
    }
}

namespace {

Point CursorNow() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

// A pointer event's screen position in whole logical pixels, as QCursor::pos() would
// give it after a round trip to the X server.
Point EventPoint(const QMouseEvent& e) {
    const QPointF g = e.globalPosition();
    return {static_cast<int>(std::floor(g.x())), static_cast<int>(std::floor(g.y()))};
}

int ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return kLeftButton;
        case Qt::RightButton:
            return kRightButton;
        case Qt::MiddleButton:
            return kMiddleButton;
        default:
            return 0;
    }
}

int ButtonMask(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= kLeftButton;
    if (buttons & Qt::RightButton) mask |= kRightButton;
    if (buttons & Qt::MiddleButton) mask |= kMiddleButton;
    return mask;
}

class DefaultWindowProc final : public WindowProc {
  public:
    long Call(Window&, WindowMessage, long, Rect*) override { return 0; }
};

DefaultWindowProc gDefaultProc;

}  // namespace

// The top-level widget: shows the back image, turns Qt events into handler calls.
// It may outlive its QtWindow by one event (deleteLater), hence the owner checks.
class WindowWidget final : public QWidget {
  public:
    explicit WindowWidget(QtWindow* owner)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

    QtWindow* owner_;

  protected:
    void paintEvent(QPaintEvent* e) override {
        if (!owner_) return;
        if (!owner_->shared_.painted) {
            owner_->shared_.painted = true;
            // After this paint has gone to the screen.
            // The application as the context: this window may go before the next
            // pass of the loop, the shared state only after the loop has ended.
            QTimer::singleShot(0, qApp,
                               [&shared = owner_->shared_] { RunAfterFirstPaint(shared); });
        }
        const Surface& back = owner_->back_;
        QPainter painter(this);
        // The back image counts logical pixels; a screen of factor f shows each as an
        // f x f block. Only what was asked for: a dropper move repaints two small
        // rectangles.
        const int factor = SkinFactor(devicePixelRatioF());
        if (factor == 1) {
            const QImage image = WrapSurface(back);
            if (image.isNull()) return;
            for (const QRect& r : e->region()) painter.drawImage(r.topLeft(), image, r);
            return;
        }
        for (const QRect& r : e->region()) {
            const QImage part = EnlargedPart(back, r.x(), r.y(), r.width(), r.height(), factor);
            if (part.isNull()) continue;
            painter.drawImage(QPoint(std::max(r.x(), 0), std::max(r.y(), 0)), part);
        }
        owner_->PaintTextRuns(painter, e->region(), factor);
    }

    void showEvent(QShowEvent*) override {
        // The native window may be new (a flag change recreates it).
        if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
    }

    void hideEvent(QHideEvent*) override { announced_ = false; }

    bool eventFilter(QObject* watched, QEvent* e) override {
        // Exposed means mapped and managed: the window manager now takes the request
        // (it drops the state of a window it unmaps, and ignores unmanaged windows).
        // Only the first exposure after each show: later ones are repaints.
        if (e->type() == QEvent::Expose && watched == windowHandle()) {
            const bool exposed = windowHandle()->isExposed();
            // Qt shows an exposed part from its copy of the window: what was put on
            // the screen past that copy goes into it first.
            // (Not forgotten at other paints: a grab or render paints elsewhere.)
            if (exposed && owner_ && !owner_->onScreenOnly_.isEmpty())
                repaint(std::exchange(owner_->onScreenOnly_, QRegion()));
            if (exposed && !announced_ && owner_) {
                native::AnnounceWindowState(*this, owner_->topmost_);
                // A program that shows a window while none of its own is active (its
                // start, or back from the tray) takes the keyboard with it; a tool
                // window opened beside the active main window leaves the focus there.
                if (!QApplication::activeWindow() && native::ActivatesOnMap()) activateWindow();
            }
            announced_ = exposed;
        }
        // On another monitor the same logical image is shown at that monitor's factor.
        if (e->type() == QEvent::ScreenChangeInternal && watched == windowHandle()) update();
        return false;
    }

    void mousePressEvent(QMouseEvent* e) override {
        const PointerScope pointer(owner_, e);
        const int button = ButtonCode(e->button());
        if (!owner_ || !button || owner_->loop_ != QtWindow::Loop::None) return;
        const Point p = ClientPoint(e);
        if (WindowHandler* h = owner_->handler_) h->MouseDown(button, Mask(e), p.x, p.y);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt sends press, release, double-click, release: the double-click stands for
        // the second press.
        if (!owner_ || !ButtonCode(e->button()) || owner_->loop_ != QtWindow::Loop::None) return;
        if (WindowHandler* h = owner_->handler_) h->DblClick();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!owner_) return;
        const PointerScope pointer(owner_, e);
        if (owner_->loop_ != QtWindow::Loop::None) {
            owner_->StepLoop(EventPoint(*e));
            return;
        }
        const Point p = ClientPoint(e);
        WindowHandler* h = owner_->handler_;
        if (!h) return;
        // What the move changed is painted before the next event, not after a trip
        // through the event queue: a drag answers at the X server's pace.
        const std::weak_ptr<int> alive = owner_->alive_;
        owner_->inMove_ = true;
        h->MouseMove(ButtonMask(e->buttons()), Mask(e), p.x, p.y);
        if (alive.expired() || !owner_) return;
        owner_->inMove_ = false;
        if (!owner_->moveDirty_.isEmpty()) {
            // One rectangle around all that changed: a region of separate pieces (the
            // magnifier's changed part and the swatch beside it make nine) costs a
            // drawing and an X request each, more than the few pixels between them.
            const QRect dirty = std::exchange(owner_->moveDirty_, QRegion()).boundingRect();
            if (!owner_->PutOnScreen(dirty)) repaint(dirty);
            native::Flush();
        }
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        const PointerScope pointer(owner_, e);
        const int button = ButtonCode(e->button());
        if (!owner_ || !button) return;
        if (owner_->loop_ != QtWindow::Loop::None) {
            if (button == kLeftButton) owner_->EndLoop();
            return;
        }
        const Point p = ClientPoint(e);
        if (WindowHandler* h = owner_->handler_) h->MouseUp(button, Mask(e), p.x, p.y);
    }

    void keyPressEvent(QKeyEvent* e) override {
        const int code = VirtualKeyFromQt(e->key(), e->modifiers());
        if (!owner_ || !code) return;
        if (WindowHandler* h = owner_->handler_)
            h->KeyDown(code, ShiftMaskFromQt(e->key(), e->modifiers()));
    }

    // Tab and Shift+Tab are keys like any other: the program walks its painted areas
    // with them, and they must not move the keyboard between the window's text boxes.
    bool focusNextPrevChild(bool) override { return false; }

    void closeEvent(QCloseEvent* e) override {
        // The program decides what a close request means (the main window ends the
        // program through its own sequence).
        e->ignore();
        if (owner_ && owner_->handler_) owner_->handler_->CloseRequest();
    }

  private:
    bool announced_ = false;  // the window state was asked for since the last show

    static int Mask(const QMouseEvent* e) { return ShiftMaskFromQt(e->modifiers()); }
    // The logical pixel under the pointer. The toolkit rounds a device position to the
    // nearest logical pixel; a hit test wants the one that shows the event's device
    // pixel, known from the window system when the pointer is on the window's own
    // screen.
    Point ClientPoint(const QMouseEvent* e) const {
        const Point rounded{static_cast<int>(std::floor(e->position().x())),
                            static_cast<int>(std::floor(e->position().y()))};
        const std::optional<Point> native = native::LastPointer();
        if (!native) return rounded;
        // The window's corner as this event places it (both positions come from the
        // same X event), not geometry(): under a window manager that has just
        // reparented the window Qt's geometry can be relative to the frame, and every
        // point would land off the window.
        const QPoint corner = (e->globalPosition() - e->position()).toPoint();
        return DeviceToClient(QtScreens(), *native, {corner.x(), corner.y()}).value_or(rounded);
    }
    // The device pixel of the pointer event being handled, for the handler's
    // DevicePointer; forgotten once it returns.
    class PointerScope {
      public:
        PointerScope(const QtWindow* owner, const QMouseEvent* e)
            : shared_(owner ? &owner->shared_ : nullptr) {
            if (!shared_) return;
            // The window system's own device position where it gives one: the
            // toolkit's is rounded to a logical pixel, and for a pointer on another
            // screen than the window's it is counted at the window's factor.
            shared_->devicePointer = EventDevicePoint(*e);
            shared_->eventPointer = EventPoint(*e);
        }
        ~PointerScope() {
            if (!shared_) return;
            shared_->devicePointer.reset();
            shared_->eventPointer.reset();
        }
        PointerScope(const PointerScope&) = delete;
        PointerScope& operator=(const PointerScope&) = delete;

      private:
        QtShared* shared_;
    };
};

// ---------------------------------------------------------------------------

QtWindow::QtWindow(QtShared& shared, const std::string& caption, int width, int height)
    : shared_(shared),
      caption_(caption),
      widget_(new WindowWidget(this)),
      back_(std::max(width, 0), std::max(height, 0), kWhite),
      proc_(shared.defaultProc ? shared.defaultProc : &gDefaultProc) {
    widget_->setWindowTitle(QString::fromStdString(caption));
    widget_->setFixedSize(std::max(width, 1), std::max(height, 1));
    // Text boxes and labels are born with the program's font: setting it on each one
    // afterwards would resolve and propagate it again, box by box, at start-up.
    widget_->setFont(shared_.font);
    access_ = std::make_unique<AccessibleReport>(widget_);
    shared_.windows.push_back(this);
}

QtWindow::~QtWindow() {
    alive_.reset();
    access_.reset();  // its item interfaces go with it
    if (widget_) {
        if (grabbed_) {
            widget_->releaseMouse();
            native::SetDragging(false);
        }
        widget_->owner_ = nullptr;
        widget_->hide();
        widget_->deleteLater();  // we may be inside one of its own events
    }
    std::erase(shared_.windows, this);
}

QWidget* QtWindow::widget() const {
    return widget_;
}

WindowProc* QtWindow::SetWindowProc(WindowProc* proc) {
    WindowProc* previous = proc_;
    proc_ = proc ? proc : (shared_.defaultProc ? shared_.defaultProc : &gDefaultProc);
    return previous;
}

void QtWindow::Show() {
    if (!widget_) return;
    if (widget_->isMinimized()) {
        // Back from the task bar: unmapped, the window takes its own type and state
        // again (out of the task bar), then it is mapped as a normal window.
        widget_->hide();
        native::SetListedInTaskbar(*widget_, false);
        widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    } else if (widget_->isVisible()) {
        return;
    }
    if (handler_) handler_->Showing();
    native::PrepareWindowState(*widget_, topmost_);
    widget_->show();
}

void QtWindow::Hide() {
    if (loop_ != Loop::None) EndLoop();
    // The X server lets go of the grab of a window no longer shown: the drag is over,
    // and no screen is watched for it.
    if (grabbed_) native::SetDragging(false);
    if (widget_) widget_->hide();
}

bool QtWindow::Visible() const {
    return widget_ && widget_->isVisible() && !widget_->isMinimized();
}

namespace {

// Runs `onRestored` once a window minimised to the task bar is shown by someone else
// (the task bar, the window manager), then goes.
class RestoreWatch final : public QObject {
  public:
    RestoreWatch(QWidget& window, std::function<void()> onRestored)
        : QObject(&window), window_(window), onRestored_(std::move(onRestored)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &window_ && e->type() == QEvent::WindowStateChange &&
            !window_.isMinimized()) {
            window_.removeEventFilter(this);
            // After the window system's own handling of the change.
            QTimer::singleShot(0, &window_, onRestored_);
            deleteLater();
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<void()> onRestored_;
};

}  // namespace

void QtWindow::Minimize() {
    if (!widget_ || widget_->isMinimized()) return;
    if (loop_ != Loop::None) EndLoop();
    if (grabbed_) native::SetDragging(false);
    // A skip-taskbar utility window would be minimised out of every list, with no way
    // back: it is unmapped, listed like a normal window, and mapped iconic.
    widget_->hide();
    native::SetListedInTaskbar(*widget_, true);
    widget_->showMinimized();
    // Brought back from the task bar by its click: out of the task bar again, as
    // Show() does (which also ends the watch, leaving nothing listed to fix).
    new RestoreWatch(*widget_, [this, widget = widget_] {
        // The window object may be gone while its widget waits for deletion.
        if (!widget || widget->owner_ != this || !native::ListedInTaskbar(*widget)) return;
        // Mapped now, so the window manager is asked for the state.
        native::SetListedInTaskbar(*widget, false);
        native::AnnounceWindowState(*widget, topmost_);
    });
}

Rect QtWindow::Frame() const {
    if (!widget_) return {};
    const QPoint qt = widget_->geometry().topLeft();
    if (!place_ || place_->first != qt) place_.emplace(qt, ScreenTopLeft(*widget_));
    const QPoint at = place_->second;
    return Rect::fromSize(at.x(), at.y(), back_.width(), back_.height());
}

void QtWindow::Move(int x, int y) {
    if (!widget_) return;
    widget_->move(x, y);
    // Where the window goes, before the window system has done it: asking now would
    // give the place it leaves.
    place_.emplace(widget_->geometry().topLeft(), QPoint(x, y));
}

void QtWindow::Resize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w != back_.width() || h != back_.height()) {
        Surface resized(w, h, kWhite);
        resized.bitBlt(0, 0, std::min(w, back_.width()), std::min(h, back_.height()), back_, 0, 0,
                       RasterOp::Copy);
        back_ = std::move(resized);
        std::erase_if(textRuns_, [&](const TextRun& run) {
            return run.rect.right > w || run.rect.bottom > h;
        });
        if (widget_) widget_->setFixedSize(std::max(w, 1), std::max(h, 1));
    }
    if (handler_) handler_->Resized();
}

void QtWindow::SetTopmost(bool topmost) {
    if (!widget_ || topmost_ == topmost) return;
    topmost_ = topmost;
    if (native::KeepsTopmost()) {
        // A hidden window gets the state when it is shown (Show, then the exposure).
        if (widget_->isVisible()) native::AnnounceWindowState(*widget_, topmost);
        return;
    }
    // Changing a window flag hides the widget; it comes back where it was.
    const bool visible = widget_->isVisible();
    const QPoint position = widget_->pos();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    widget_->move(position);
    if (visible) Show();
}

bool QtWindow::SetAlpha(int alpha) {
    if (widget_) widget_->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
    return native::CompositingActive();
}

void QtWindow::MakeOpaque() {
    if (widget_) widget_->setWindowOpacity(1.0);
}

void QtWindow::Activate() {
    if (!widget_) return;
    if (widget_->isMinimized()) Show();
    widget_->raise();
    widget_->activateWindow();
}

void QtWindow::Refresh() {
    if (widget_) widget_->update();
    ScheduleAccessibleReport();
}

void QtWindow::SetAccessibleSource(AccessibleSource* source) {
    if (access_) access_->SetSource(source);
}

void QtWindow::ScheduleAccessibleReport() {
    if (reportPending_ || !access_ || access_->Source() == nullptr || !access_->WasAsked()) return;
    reportPending_ = true;
    const std::weak_ptr<int> alive = alive_;
    QTimer::singleShot(0, widget_, [this, alive] {
        if (alive.expired()) return;
        reportPending_ = false;
        access_->Report();
    });
}

AccessibleReport* AccessibleReportOf(QWidget* widget) {
    auto* w = dynamic_cast<WindowWidget*>(widget);
    return w && w->owner_ ? w->owner_->access_.get() : nullptr;
}

void QtWindow::RefreshRect(const Rect& rect) {
    if (!widget_ || rect.empty()) return;
    const QRect logical(rect.left, rect.top, rect.width(), rect.height());
    if (inMove_)
        moveDirty_ += logical;
    else
        widget_->update(logical);
    ScheduleAccessibleReport();
}

bool QtWindow::PutOnScreen(const QRect& logical) {
    if (!widget_ || !widget_->isVisible()) return false;
    const QRect r = logical & QRect(0, 0, back_.width(), back_.height());
    if (r.isEmpty()) return true;
    // A child control (a text box, a label) draws itself over the image there.
    for (const QObject* object : widget_->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child && child->isVisible() && child->geometry().intersects(r)) return false;
    }
    // Only whole device pixels per logical pixel, and no text drawn at the device
    // resolution there: elsewhere Qt's painting does what the screen needs.
    const double ratio = widget_->devicePixelRatioF();
    const int factor = SkinFactor(ratio);
    if (ratio != factor) return false;
    bool put = false;
    if (factor == 1) {
        put = native::PutPixels(*widget_, back_.row(r.y()) + r.x(), back_.width(), r.width(),
                                r.height(), {r.x(), r.y()});
    } else {
        for (const TextRun& run : textRuns_)
            if (r.intersects(ToQRect(run.rect))) return false;
        const QImage part = EnlargedPart(back_, r.x(), r.y(), r.width(), r.height(), factor);
        if (part.isNull()) return false;
        put = native::PutPixels(*widget_, reinterpret_cast<const std::uint32_t*>(part.constBits()),
                                static_cast<int>(part.bytesPerLine() / 4), part.width(),
                                part.height(), {r.x() * factor, r.y() * factor});
    }
    if (!put) return false;
    onScreenOnly_ += r;
    // A drag puts the same few places again and again; a long one elsewhere would make
    // a region of many pieces.
    if (onScreenOnly_.rectCount() > 8) onScreenOnly_ = onScreenOnly_.boundingRect();
    return true;
}

void QtWindow::RepaintNow() {
    if (!widget_) return;
    widget_->repaint();
    native::Flush();
}

namespace {

bool Holds(const Surface& image, const Rect& r, const Surface& pixels) {
    for (int y = 0; y < r.height(); ++y) {
        if (!std::equal(pixels.row(y), pixels.row(y) + r.width(), image.row(r.top + y) + r.left))
            return false;
    }
    return true;
}

// A list of names redrawn many times keeps no more than this per window.
constexpr std::size_t kMaxTextRuns = 512;

}  // namespace

bool QtWindow::Enlarged() const {
    return widget_ && SkinFactor(widget_->devicePixelRatioF()) > 1;
}

void QtWindow::AddTextRun(TextRun run) {
    std::erase_if(textRuns_, [&](const TextRun& old) { return old.rect.intersects(run.rect); });
    if (textRuns_.size() >= kMaxTextRuns) textRuns_.erase(textRuns_.begin());
    textRuns_.push_back(std::move(run));
}

void QtWindow::PaintTextRuns(QPainter& painter, const QRegion& region, int factor) {
    // Drawn over since: the enlarged image shows what is there now.
    std::erase_if(textRuns_, [&](const TextRun& run) {
        const QRect box = ToQRect(run.rect);
        return region.intersects(box) && !Holds(back_, run.rect, run.after);
    });
    for (const TextRun& run : textRuns_) {
        const QRect box = ToQRect(run.rect);
        if (!region.intersects(box)) continue;
        painter.save();
        painter.setClipRegion(region);
        painter.drawImage(box.topLeft(),
                          EnlargedPart(run.before, 0, 0, box.width(), box.height(), factor));
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(shared_.font);
        painter.setPen(run.color);
        painter.drawText(run.baseline, run.text);
        painter.restore();
    }
}

QCursor QtWindow::CurrentQCursor() const {
    switch (cursor_) {
        case CursorShape::Busy:
            return QCursor(Qt::WaitCursor);
        case CursorShape::SizeNWSE:
            return QCursor(Qt::SizeFDiagCursor);
        case CursorShape::Custom:
            return CustomCursor(shared_);
        case CursorShape::Default:
            break;
    }
    return QCursor(Qt::ArrowCursor);
}

void QtWindow::UpdateGrab() {
    if (!widget_) return;
    const bool want = capture_ || loop_ != Loop::None;
    if (want) {
        // Re-grabbing also puts the current cursor on the grab.
        widget_->grabMouse(CurrentQCursor());
        grabbed_ = true;
        native::SetDragging(capture_);
    } else if (grabbed_) {
        widget_->releaseMouse();
        grabbed_ = false;
        native::SetDragging(false);
    }
}

void QtWindow::SetCapture(bool capture) {
    capture_ = capture;
    UpdateGrab();
}

void QtWindow::SetCursor(CursorShape shape) {
    cursor_ = shape;
    if (!widget_) return;
    if (shape == CursorShape::Default) {
        widget_->unsetCursor();
    } else {
        widget_->setCursor(CurrentQCursor());
    }
    if (grabbed_) UpdateGrab();
}

void QtWindow::StartSystemMove() {
    BeginLoop(Loop::Move);
}
void QtWindow::StartSystemResize() {
    BeginLoop(Loop::Size);
}

void QtWindow::BeginLoop(Loop kind) {
    if (!widget_ || loop_ != Loop::None) return;
    loop_ = kind;
    loopFrame_ = Frame();
    // Where the press that starts the loop was, as the program saw it (CursorPos).
    loopCursor_ = shared_.eventPointer ? *shared_.eventPointer : CursorNow();
    UpdateGrab();
}

void QtWindow::StepLoop(Point cursor) {
    const int dx = cursor.x - loopCursor_.x;
    const int dy = cursor.y - loopCursor_.y;
    const std::weak_ptr<int> alive = alive_;
    if (loop_ == Loop::Move) {
        Rect proposal = loopFrame_.movedBy(dx, dy);
        proc_->Call(*this, WindowMessage::Moving, 0, &proposal);
        if (alive.expired()) return;
        Move(proposal.left, proposal.top);
    } else if (loop_ == Loop::Size) {
        Rect proposal = loopFrame_;
        proposal.right += dx;
        proposal.bottom += dy;
        proc_->Call(*this, WindowMessage::Sizing, 0, &proposal);
        if (alive.expired()) return;
        const Rect now = Frame();
        if (proposal.left != now.left || proposal.top != now.top) Move(proposal.left, proposal.top);
        // A window keeps at least one pixel each way, as window systems require.
        Resize(std::max(proposal.width(), 1), std::max(proposal.height(), 1));
    }
}

void QtWindow::EndLoop() {
    if (loop_ == Loop::None) return;
    loop_ = Loop::None;
    UpdateGrab();
    proc_->Call(*this, WindowMessage::ExitSizeMove, 0, nullptr);
}

void QtWindow::SetFocus() {
    if (!widget_) return;
    widget_->activateWindow();
    widget_->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<TextBox> QtWindow::CreateTextBox() {
    return CreateQtTextBox(widget_);
}

std::unique_ptr<Label> QtWindow::CreateLabel() {
    return CreateQtLabel(widget_);
}

}  // namespace quelda
