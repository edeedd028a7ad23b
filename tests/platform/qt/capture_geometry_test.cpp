// The screen parts a capture reads: one screen, screens side by side, left of and
// above the primary one, scaled screens, and rectangles partly or wholly off every
// screen; where a window centred on a screen goes; and on a real X server the capture
// itself.

#include "platform/qt/capture_geometry.h"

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

static void PrintTo(const CapturePart& p, std::ostream* os) {
    auto rect = [os](const Rect& r) {
        *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
    };
    *os << "screen " << p.screen << " grab ";
    rect(p.grab);
    *os << " source (" << p.source.x << "," << p.source.y << ") target ";
    rect(p.target);
}

static bool operator==(const CapturePart& a, const CapturePart& b) {
    return a.screen == b.screen && a.grab == b.grab && a.source == b.source && a.target == b.target;
}

namespace {

const ScreenInfo kPrimary{{0, 0, 1280, 1024}, 1.0};

struct CaptureRow {
    const char* name;
    std::vector<ScreenInfo> screens;
    Rect wanted;  // 25 x 25 device pixels, as the magnifier reads them
    std::vector<CapturePart> parts;
};

const CaptureRow kRows[] = {
    {"OneScreen", {kPrimary}, {100, 200, 125, 225}, {{0, {100, 200, 125, 225}, {0, 0}, {0, 0, 25, 25}}}},
    {"AcrossTwoSideBySide",
     {kPrimary, {{1280, 0, 3200, 1080}, 1.0}},
     {1270, 100, 1295, 125},
     {{0, {1270, 100, 1280, 125}, {0, 0}, {0, 0, 10, 25}},
      {1, {0, 100, 15, 125}, {0, 0}, {10, 0, 25, 25}}}},
    {"ScreenLeftOfThePrimaryAtNegativeX",
     {{{0, 0, 1920, 1080}, 1.0}, {{-1280, 0, 0, 1024}, 1.0}},
     {-10, 50, 15, 75},
     {{0, {0, 50, 15, 75}, {0, 0}, {10, 0, 25, 25}},
      {1, {1270, 50, 1280, 75}, {0, 0}, {0, 0, 10, 25}}}},
    {"ScreenAboveThePrimary",
     {{{0, 0, 1920, 1080}, 1.0}, {{0, -1080, 1920, 0}, 1.0}},
     {100, -5, 125, 20},
     {{0, {100, 0, 125, 20}, {0, 0}, {0, 5, 25, 25}},
      {1, {100, 1075, 125, 1080}, {0, 0}, {0, 0, 25, 5}}}},
    // 960 x 540 logical pixels are 1920 x 1080 device pixels; an odd device start
    // grabs from the logical pixel before it and skips its first device pixel.
    {"TwiceScaledScreen",
     {{{0, 0, 960, 540}, 2.0}},
     {101, 200, 126, 225},
     {{0, {50, 100, 63, 113}, {1, 0}, {0, 0, 25, 25}}}},
    // The scaled screen's top-left stays a device position; only its size is scaled.
    {"TwiceScaledScreenBesideThePrimary",
     {kPrimary, {{1280, 0, 2240, 540}, 2.0}},
     {1300, 10, 1325, 35},
     {{1, {10, 5, 23, 18}, {0, 0}, {0, 0, 25, 25}}}},
    {"OneAndAHalfScaledScreen",
     {{{0, 0, 1280, 720}, 1.5}},
     {10, 10, 35, 35},
     {{0, {6, 6, 24, 24}, {1, 1}, {0, 0, 25, 25}}}},
    {"HalfOutsideEveryScreenLeavesTheRestBlack",
     {kPrimary},
     {1270, 1014, 1295, 1039},
     {{0, {1270, 1014, 1280, 1024}, {0, 0}, {0, 0, 10, 10}}}},
    {"InTheGapBetweenTwoScreens",
     {kPrimary, {{1400, 0, 2680, 1024}, 1.0}},
     {1300, 100, 1325, 125},
     {}},
    {"WhollyOffEveryScreen", {kPrimary}, {-100, -100, -75, -75}, {}},
    {"NoScreens", {}, {0, 0, 25, 25}, {}},
    {"BrokenRatioCountsAsOne", {{{0, 0, 1280, 1024}, 0.0}}, {5, 5, 30, 30}, {{0, {5, 5, 30, 30}, {0, 0}, {0, 0, 25, 25}}}},
};

class CaptureGeometry : public testing::TestWithParam<CaptureRow> {};

TEST_P(CaptureGeometry, SharesOfEachScreen) {
    const CaptureRow& row = GetParam();
    EXPECT_EQ(CaptureParts(row.wanted, row.screens), row.parts);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaptureGeometry, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureGeometryDevice, ScalesTheSizeAndKeepsTheTopLeft) {
    EXPECT_EQ(DeviceRect({{-1280, -200, -320, 340}, 2.0}), (Rect{-1280, -200, 640, 880}));
    EXPECT_EQ(DeviceRect({{0, 0, 1280, 720}, 1.5}), (Rect{0, 0, 1920, 1080}));
}

// A dialog centred on one screen of several: the screen's own origin counts (a right or
// a negative-x screen), and a dialog larger than the screen keeps its top-left on it.
struct CentreRow {
    const char* name;
    Rect area;
    int width, height;
    Point topLeft;
};

const CentreRow kCentreRows[] = {
    {"PrimaryScreen", {0, 0, 1280, 1024}, 337, 328, {471, 348}},
    {"ScreenRightOfThePrimary", {1280, 0, 2560, 1024}, 337, 328, {1751, 348}},
    {"ScreenLeftOfThePrimary", {-1920, 0, 0, 1080}, 640, 480, {-1280, 300}},
    {"WorkAreaBelowAPanel", {1280, 32, 2560, 1024}, 640, 480, {1600, 288}},
    {"OddPixelGoesRightAndDown", {0, 0, 101, 101}, 50, 50, {25, 25}},
    {"ExactlyTheArea", {1280, 0, 2560, 1024}, 1280, 1024, {1280, 0}},
    {"WiderThanTheAreaKeepsItsLeftEdgeOnIt", {1280, 0, 2560, 1024}, 1500, 328, {1280, 348}},
    {"TallerThanTheAreaKeepsItsTopOnIt", {1280, 100, 2560, 600}, 337, 800, {1751, 100}},
    {"EmptyArea", {1280, 0, 1280, 0}, 337, 328, {1280, 0}},
};

class CentreOnScreen : public testing::TestWithParam<CentreRow> {};

TEST_P(CentreOnScreen, TopLeftCorner) {
    const CentreRow& row = GetParam();
    EXPECT_EQ(CentredIn(row.area, row.width, row.height), row.topLeft);
}

INSTANTIATE_TEST_SUITE_P(Rows, CentreOnScreen, testing::ValuesIn(kCentreRows),
                         [](const auto& info) { return std::string(info.param.name); });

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
