// The Qt side of the screens: the scale factors the user sets, the model made from
// Qt's screens, and on a real X server the screen capture itself.

#include "platform/qt/qt_screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "qt_test_env.h"

namespace quelda {

namespace {

// Sets an environment variable for the test's length, then puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(QtScreens, UserScaleFactorsBecomeIntegers) {
    test::Qt();  // the application exists: only the variables are looked at here
    const ScopedEnv one("QT_SCALE_FACTOR", "1.5");
    const ScopedEnv each("QT_SCREEN_SCALE_FACTORS", "DP-1=1.25;2.6; 0.5 ;HDMI-2=2;auto");
    UseIntegerScaleFactors();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
    // Names stay, numbers are rounded (never below 1), what is no number is left.
    EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), "DP-1=1;3;1;HDMI-2=2;auto");
}

TEST(QtScreens, ModelFollowsQtsScreens) {
    test::Qt();
    const QList<QScreen*> qt = QGuiApplication::screens();
    const Screens screens = QtScreens();
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(qt.size()));
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QRect g = qt[i]->geometry();
        EXPECT_EQ(screens[static_cast<std::size_t>(i)].logical,
                  Rect::fromSize(g.x(), g.y(), g.width(), g.height()));
        EXPECT_EQ(screens[static_cast<std::size_t>(i)].ratio, qt[i]->devicePixelRatio());
    }
    ASSERT_FALSE(qt.isEmpty());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const Rect primary = Rect::fromSize(work.x(), work.y(), work.width(), work.height());
    EXPECT_EQ(QtPrimaryWorkArea(), primary);
    EXPECT_EQ(QtWorkAreaAt(Rect::fromSize(work.x() + 1, work.y() + 1, 10, 10)), primary);
}

// ---------------------------------------------------------------------------
// The capture itself on a real X server (QT_QPA_PLATFORM=xcb with DISPLAY set; skipped
// under the default offscreen platform): the direct read of the root window gives
// what Qt's screen grab gives, with black beyond the screen's edge.

/// What Qt's own grab gives for `rect` on the primary screen (unscaled), black where
/// the screen ends: the reference for the direct read.
Surface GrabbedByQt(const Rect& rect) {
    Surface out(rect.width(), rect.height(), 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen->geometry();
    const QRect share = QRect(rect.left, rect.top, rect.width(), rect.height()) & g;
    const QImage image =
        screen->grabWindow(0, share.x() - g.x(), share.y() - g.y(), share.width(), share.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < share.height(); ++y)
        for (int x = 0; x < share.width(); ++x)
            out.setPixel(share.x() - rect.left + x, share.y() - rect.top + y,
                         FromPixel(image.pixel(x, y)));
    return out;
}

TEST(QtCaptureX11, DirectReadEqualsQtsGrabAndIsBlackOffTheScreen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";
    QtPlatform& platform = test::Qt();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->devicePixelRatio() != 1.0) GTEST_SKIP() << "an unscaled screen is compared";
    const QRect g = screen->geometry();
    // A window of known pixels in the screen's bottom-right corner: vertical stripes
    // of two colours, 3 pixels wide.
    constexpr int kSide = 40;
    auto window = platform.CreateWindow("Quelda - Capture", kSide, kSide);
    Surface& back = window->BackImage();
    const ColorValue stripes[] = {PackRgb(200, 30, 90), PackRgb(20, 180, 60)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) back.setPixel(x, y, stripes[(x / 3) % 2]);
    const int left = g.right() + 1 - kSide, top = g.bottom() + 1 - kSide;
    window->Move(left, top);
    window->Show();
    window->RepaintNow();
    const QDeadlineTimer watchdog(3000);  // the server maps in its own time
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (GrabbedByQt(Rect::fromSize(left, top, 1, 1)).pixel(0, 0) != stripes[0] &&
             !watchdog.hasExpired());

    struct Row {
        const char* name;
        Rect rect;
    };
    const Row rows[] = {
        {"inside the window", Rect::fromSize(left + 5, top + 5, 25, 25)},
        {"across the right edge", Rect::fromSize(g.right() + 1 - 12, top + 2, 25, 25)},
        {"across the bottom-right corner", Rect::fromSize(g.right() - 11, g.bottom() - 11, 25, 25)},
        {"across the top-left corner", Rect::fromSize(g.left() - 12, g.top() - 12, 25, 25)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<Surface> shot = platform.CaptureScreen(r.rect);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(*shot, GrabbedByQt(r.rect));
        // The direct read alone, so a fallback to Qt's grab cannot hide its faults.
        Surface direct(r.rect.width(), r.rect.height(), 0);
        const QRect share = QRect(r.rect.left, r.rect.top, r.rect.width(), r.rect.height()) & g;
        ASSERT_TRUE(native::ReadScreen(
            {r.rect.left, r.rect.top},
            {Rect::fromSize(share.x(), share.y(), share.width(), share.height())}, direct));
        EXPECT_EQ(direct, *shot);
        for (int y = 0; y < r.rect.height(); ++y)
            for (int x = 0; x < r.rect.width(); ++x) {
                const int sx = r.rect.left + x, sy = r.rect.top + y;
                if (!g.contains(sx, sy)) {
                    ASSERT_EQ(shot->pixel(x, y), 0) << "off the screen: " << sx << "," << sy;
                } else if (sx >= left && sy >= top) {
                    ASSERT_EQ(shot->pixel(x, y), stripes[((sx - left) / 3) % 2]) << sx << "," << sy;
                }
            }
    }
}

}  // namespace
}  // namespace quelda
