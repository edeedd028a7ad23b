#pragma once
// The desktop's screens as Qt and the window system report them (internal to the Qt
// layer): the core's model of them (platform/screens.h) made from QScreen, where a
// pointer event or a window is in device and logical pixels, the work areas, the
// placing of a window on its owner's screen, and the read of the screen's pixels.

#include <QPoint>
#include <optional>
#include <vector>

#include "platform/screens.h"
#include "platform/surface.h"

class QMouseEvent;
class QPointF;
class QWidget;

namespace quelda {

/// Integer device pixel ratios everywhere, so that a skin pixel is a whole block of
/// device pixels: Qt rounds the screens' own factors, and the factors the user set
/// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) are rounded the same way (SkinFactor).
/// To be called before the QApplication is made, which reads them.
void UseIntegerScaleFactors();

/// The screens as Qt reports them, in its order.
Screens QtScreens();
/// Each screen's work area (its available geometry), in the same order.
std::vector<Rect> QtWorkAreas();
/// The primary screen's work area; empty without screens.
Rect QtPrimaryWorkArea();
/// The work area of the screen a window (logical pixels) overlaps most, else of the
/// one nearest to it (MonitorFor); the primary one's without screens.
Rect QtWorkAreaAt(const Rect& window);

/// The desktop device pixel at a logical global position of a pointer event (Qt
/// reports 10.5 for device pixel 21 of a ratio 2 screen).
Point DevicePointAt(const QPointF& global);
/// The device pixel of a pointer event: the window system's own position where it
/// gives one (exact, whatever screen the pointer is on), else DevicePointAt.
Point EventDevicePoint(const QMouseEvent& e);
/// Where a top-level window's client area lies on the desktop, in logical pixels:
/// asked of the window system while the window is shown (one round trip), since Qt's
/// geometry of a window that a window manager has reparented can stay relative to the
/// frame (0, 0) until the window is moved; Qt's geometry where there is no answer.
QPoint ScreenTopLeft(const QWidget& window);

/// Moves the top-level `window` (not shown yet, or shown) to the centre of the work area
/// of the screen `owner` overlaps most (the primary screen without an owner), frame
/// and all, and fully on that screen as far as its size allows. Dialogs and the help
/// window open where the program's window is, on a desktop of several screens too.
void CentreOnOwnersScreen(QWidget& window, const QWidget* owner);

/// The desktop's device pixels in `rect`, black where no screen shows; nullopt without
/// screens, or when no screen that `rect` meets could be read. The window system's own
/// read where it has one, else Qt's grab of each screen's share.
std::optional<Surface> CaptureDesktop(const Rect& rect);

}  // namespace quelda
