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
#include <cstdio>

#include "platform/qt/qt_image.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/qt_window.h"
#include "platform/surface.h"

namespace quelda {

namespace {

// The full-screen surface: the desktop as it was read, so that it looks as if nothing
// were there, and every click and key of the pick.
class PickSurface final : public QWidget {
  public:
    PickSurface(const Surface& desktop, Point origin, QEventLoop& loop)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                               Qt::WindowStaysOnTopHint | Qt::Tool),
          desktop_(desktop),
          origin_(origin),
          loop_(loop) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowTitle("Quelda - Pick");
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
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // The hot spot's desktop device pixel (from the event: on a scaled screen
            // a logical position names several), read from the picture of the desktop.
            const Point hot = EventDevicePoint(*e);
            const int x = hot.x - origin_.x;
            const int y = hot.y - origin_.y;
            if (x >= 0 && y >= 0 && x < desktop_.width() && y < desktop_.height())
                picked = FromPixel(desktop_.row(y)[x]);
            loop_.quit();
        } else if (e->button() == Qt::RightButton) {
            loop_.quit();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) loop_.quit();
    }

  private:
    const Surface& desktop_;
    Point origin_;
    QEventLoop& loop_;
};

}  // namespace

std::optional<ColorValue> PickScreenPixel(Platform& platform, const ArgbImage& cursor) {
    // The whole desktop, every screen, in device pixels (as the capture and the cursor
    // position count them), and in logical pixels for the surface that covers it.
    const Screens screens = QtScreens();
    const Rect deviceRect = DeviceDesktop(screens);
    const Rect logicalRect = LogicalDesktop(screens);
    if (deviceRect.empty() || logicalRect.empty()) {
        std::fputs("quelda: no screen to pick from\n", stderr);
        return std::nullopt;
    }
    const std::optional<Surface> desktop = platform.CaptureScreen(deviceRect);
    if (!desktop) {
        std::fputs("quelda: the screen cannot be read\n", stderr);
        return std::nullopt;
    }
    QEventLoop loop;
    PickSurface surface(*desktop, {deviceRect.left, deviceRect.top}, loop);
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
    return surface.picked;
}

}  // namespace quelda
