#include "platform/qt/qt_pick.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/pick_area.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"
#include "platform/screens.h"
#include "platform/surface.h"

namespace quelda {

namespace {

// The full-screen surface: the desktop as it was read, so that it looks as if nothing
// were there, and every click and key of the pick.
class PickSurface final : public QWidget {
  public:
    PickSurface(Platform& platform, const Surface& desktop, Point origin, int side,
                QEventLoop& loop)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                               Qt::WindowStaysOnTopHint | Qt::Tool),
          platform_(platform),
          desktop_(desktop),
          origin_(origin),
          side_(side),
          screens_(platform.DeviceScreens()),
          loop_(loop) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setWindowTitle("Quelda - Pick");
        const QPoint at = QCursor::pos();
        hot_ = LogicalToDevice(QtScreens(), at.x(), at.y());
    }

    std::optional<ColorValue> picked;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QImage image = WrapSurface(desktop_);
        // On a scaled screen the picture is shown at the logical size it covers.
        image.setDevicePixelRatio(devicePixelRatioF());
        painter.drawImage(0, 0, image);
    }
    void mouseMoveEvent(QMouseEvent* e) override { hot_ = EventDevicePoint(*e); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // The hot spot's desktop device pixel (from the event: on a scaled screen
            // a logical position names several), read from the picture of the desktop.
            hot_ = EventDevicePoint(*e);
            Take();
        } else if (e->button() == Qt::RightButton) {
            loop_.quit();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Escape:
                loop_.quit();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                Take();
                return;
            default:
                break;
        }
        const int shift = (e->modifiers() & Qt::ShiftModifier) ? kShiftMask : 0;
        int code = 0;
        if (e->key() == Qt::Key_Left) code = vk::Left;
        if (e->key() == Qt::Key_Right) code = vk::Right;
        if (e->key() == Qt::Key_Up) code = vk::Up;
        if (e->key() == Qt::Key_Down) code = vk::Down;
        const Point step = NudgeForKey(code, shift);
        if (step.x == 0 && step.y == 0) return;
        hot_ = NudgedPointer(hot_, step.x, step.y, screens_);
        platform_.WarpPointer(hot_);
    }

  private:
    void Take() {
        const ColorValue c = AreaMean(desktop_, origin_, hot_, side_, screens_);
        if (c != kNoColor) picked = c;
        loop_.quit();
    }

    Platform& platform_;
    const Surface& desktop_;
    Point origin_;
    int side_;
    std::vector<Rect> screens_;
    Point hot_;  // the device pixel under the hot spot
    QEventLoop& loop_;
};

}  // namespace

DesktopPick PickScreenPixel(Platform& platform, const ArgbImage& cursor, int side) {
    DesktopPick answer;
    answer.outcome = DesktopPick::Outcome::Failed;
    // The whole desktop, every screen, in device pixels (as the capture and the cursor
    // position count them), and in logical pixels for the surface that covers it.
    const Screens screens = QtScreens();
    const Rect deviceRect = DeviceDesktop(screens);
    const Rect logicalRect = LogicalDesktop(screens);
    if (deviceRect.empty() || logicalRect.empty()) {
        answer.error = "no screen to pick from";
        return answer;
    }
    const std::optional<Surface> desktop = platform.CaptureScreen(deviceRect);
    if (!desktop) {
        answer.error = "the screen cannot be read";
        return answer;
    }
    QEventLoop loop;
    PickSurface surface(platform, *desktop, {deviceRect.left, deviceRect.top}, ValidPickSide(side),
                        loop);
    surface.setCursor(CursorFromArgb(cursor, Qt::CrossCursor));
    surface.setGeometry(ToQRect(logicalRect));
    surface.show();
    surface.raise();
    surface.activateWindow();
    // The grabs take only once the surface is on the screen: tried until they hold, so
    // that the keys reach the surface without a window manager's focus.
    QTimer grabber;
    QObject::connect(&grabber, &QTimer::timeout, &surface, [&] {
        QWindow* window = surface.windowHandle();
        if (window && surface.isVisible() && window->setKeyboardGrabEnabled(true) &&
            window->setMouseGrabEnabled(true)) {
            grabber.stop();
        }
    });
    grabber.start(20);
    loop.exec();
    grabber.stop();
    if (QWindow* window = surface.windowHandle()) {
        window->setKeyboardGrabEnabled(false);
        window->setMouseGrabEnabled(false);
    }
    surface.hide();
    answer.outcome =
        surface.picked ? DesktopPick::Outcome::Picked : DesktopPick::Outcome::Cancelled;
    answer.color = surface.picked.value_or(0);
    return answer;
}

}  // namespace quelda
