#include "platform/qt/qt_screens.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/qt/native.h"
#include "platform/qt/qt_image.h"

namespace quelda {

namespace {

// A scale factor as the skin can show it: rounded to the nearest integer. `value` is
// a number, or name=number for QT_SCREEN_SCALE_FACTORS; what is no number stays.
QByteArray RoundedFactor(const QByteArray& value) {
    const int eq = value.lastIndexOf('=');
    bool ok = false;
    const double factor = value.mid(eq + 1).trimmed().toDouble(&ok);
    if (!ok) return value;
    return value.left(eq + 1) + QByteArray::number(SkinFactor(factor));
}

}  // namespace

void UseIntegerScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", RoundedFactor(qgetenv("QT_SCALE_FACTOR")));
    }
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        const QByteArray value = qgetenv("QT_SCREEN_SCALE_FACTORS");
        QList<QByteArray> parts = value.split(';');
        for (QByteArray& part : parts) part = RoundedFactor(part);
        qputenv("QT_SCREEN_SCALE_FACTORS", parts.join(';'));
    }
}

Screens QtScreens() {
    Screens screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({FromQRect(screen->geometry()), screen->devicePixelRatio()});
    return screens;
}

std::vector<Rect> QtWorkAreas() {
    std::vector<Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(FromQRect(screen->availableGeometry()));
    return areas;
}

Rect QtPrimaryWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->availableGeometry()) : Rect{};
}

Rect QtWorkAreaAt(const Rect& window) {
    const std::vector<Rect> areas = QtWorkAreas();
    const int i = MonitorFor(areas, window);
    return i < 0 ? QtPrimaryWorkArea() : areas[static_cast<std::size_t>(i)];
}

Point DevicePointAt(const QPointF& global) {
    return LogicalToDevice(QtScreens(), global.x(), global.y());
}

Point EventDevicePoint(const QMouseEvent& e) {
    const std::optional<Point> native = native::LastPointer();
    return native ? *native : DevicePointAt(e.globalPosition());
}

QPoint ScreenTopLeft(const QWidget& window) {
    if (const std::optional<Point> p = native::ScreenPosition(window)) {
        const Point at = DeviceToLogical(QtScreens(), *p);
        return {at.x, at.y};
    }
    return window.geometry().topLeft();
}

void CentreOnOwnersScreen(QWidget& window, const QWidget* owner) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (owner) {
        // The screen chosen as the program chooses a work area: most overlap with the
        // owner's frame, not Qt's idea of the owner's screen (its centre point).
        const QWidget& top = *owner->window();
        const int i = MonitorFor(QtWorkAreas(), FromQRect(QRect(ScreenTopLeft(top), top.size())));
        if (i >= 0) screen = screens[i];
    }
    if (!screen) return;
    // An X11 window manager tells the frame only once the window is mapped; until then
    // the client area is what is centred.
    window.winId();  // the native window, for its frame margins
    const QMargins frame =
        window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QSize outer = window.size().grownBy(frame);
    const Point p =
        CentredIn(FromQRect(screen->availableGeometry()), outer.width(), outer.height());
    // move() places the frame's top-left corner (the client's while the frame is unknown).
    window.move(p.x, p.y);
}

std::optional<Surface> CaptureDesktop(const Rect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return std::nullopt;
    Surface out(std::max(rect.width(), 0), std::max(rect.height(), 0), 0);
    if (out.empty()) return out;
    const std::vector<CapturePart> parts = CaptureParts(rect, QtScreens());
    // The window system's own read first: one request, no pixmap or conversion (a
    // dropper move captures at pointer speed). The shares are desktop device pixels.
    std::vector<Rect> shares;
    for (const CapturePart& part : parts)
        shares.push_back(part.target.movedBy(rect.left, rect.top));
    if (native::ReadScreen(rect.topLeft(), shares, out)) return out;
    // Else Qt's grab of each screen's part.
    bool read = false;
    for (const CapturePart& part : parts) {
        // grabWindow takes logical coordinates relative to the screen and returns
        // device pixels.
        const QPixmap pixmap = screens[part.screen]->grabWindow(
            0, part.grab.left, part.grab.top, part.grab.width(), part.grab.height());
        if (pixmap.isNull()) continue;
        read = true;
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        const int w = std::min(part.target.width(), image.width() - part.source.x);
        const int h = std::min(part.target.height(), image.height() - part.source.y);
        for (int y = 0; y < h; ++y) {
            const auto* from =
                reinterpret_cast<const std::uint32_t*>(image.constScanLine(part.source.y + y));
            std::memcpy(out.row(part.target.top + y) + part.target.left, from + part.source.x,
                        static_cast<std::size_t>(std::max(w, 0)) * 4);
        }
    }
    // Screens that were there but could not be read at all: no capture.
    if (!parts.empty() && !read) return std::nullopt;
    return out;
}

}  // namespace quelda
