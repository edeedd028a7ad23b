// The window manager state of our windows on a real X server. Runs only when the
// test binary is started on X11 (QT_QPA_PLATFORM=xcb with DISPLAY set), with or
// without a window manager; under the default offscreen platform it is skipped.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/qt/qt_window.h"
#include "qt_test_env.h"
#include "xcb_intern.h"

namespace quelda {
namespace {

// Returns once the X server has handled every request `c` sent before (a round trip).
void Settle(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::string AtomName(xcb_connection_t* c, xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    if (!reply) return "?";
    std::string name(xcb_get_atom_name_name(reply),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return name;
}

using quelda::testing::Intern;

// What a window's state looks like to another client: "mapped" or "unmapped", then
// the states we care about in a fixed order.
std::string Observed(xcb_connection_t* c, xcb_window_t wid) {
    std::string out;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, wid), nullptr);
    out = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE ? "mapped" : "unmapped";
    std::free(attributes);
    std::vector<std::string> names;
    const auto cookie =
        xcb_get_property(c, 0, wid, Intern(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
        for (int i = 0; i < n; ++i) names.push_back(AtomName(c, atoms[i]));
        std::free(reply);
    }
    for (const char* s :
         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"}) {
        for (const std::string& name : names) {
            if (name == s) out += std::string(" ") + (s + std::strlen("_NET_WM_STATE_"));
        }
    }
    return out;
}

// A wait's limit for an idle machine, stretched as the end-to-end scripts stretch
// theirs on a busy one (E2E_WAIT_SCALE, 1 to 4).
int Limit(int ms) {
    const char* scale = std::getenv("E2E_WAIT_SCALE");
    const double f = scale ? std::atof(scale) : 1.0;
    return static_cast<int>(ms * std::clamp(f, 1.0, 4.0));
}

struct Step {
    const char* name;
    std::function<void(Window&)> act;
    const char* expected;
};

TEST(QtWindowStateX11, MappedWindowsStayOutOfTheTaskBarAndAreAboveExactlyWhenTopmost) {
    xcb_connection_t* c =
        QGuiApplication::platformName() == QLatin1String("xcb") ? Connection() : nullptr;
    if (!c) GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";

    auto window = test::Qt().CreateWindow("Quelda - State", 40, 30);
    window->Move(200, 150);
    QWidget* widget = dynamic_cast<QtWindow&>(*window).widget();
    const Step steps[] = {
        {"topmost before the first show",
         [](Window& w) {
             w.SetTopmost(true);
             w.Show();
         },
         "mapped SKIP_TASKBAR SKIP_PAGER ABOVE"},
        {"topmost off while shown", [](Window& w) { w.SetTopmost(false); },
         "mapped SKIP_TASKBAR SKIP_PAGER"},
        {"topmost on while shown", [](Window& w) { w.SetTopmost(true); },
         "mapped SKIP_TASKBAR SKIP_PAGER ABOVE"},
        {"hidden and shown again",
         [](Window& w) {
             w.Hide();
             w.Show();
         },
         "mapped SKIP_TASKBAR SKIP_PAGER ABOVE"},
        {"topmost off while hidden",
         [](Window& w) {
             w.Hide();
             w.SetTopmost(false);
             w.Show();
         },
         "mapped SKIP_TASKBAR SKIP_PAGER"},
        {"topmost on, off, on while shown",
         [](Window& w) {
             w.SetTopmost(true);
             w.SetTopmost(false);
             w.SetTopmost(true);
         },
         "mapped SKIP_TASKBAR SKIP_PAGER ABOVE"},
    };
    for (const Step& step : steps) {
        step.act(*window);
        // The window manager answers in its own time; a watchdog ends a wait for a
        // state that never comes (nothing is asserted on time).
        std::string seen;
        const QDeadlineTimer watchdog(Limit(3000));
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Read the id each time: a native window may be made anew.
            seen = Observed(c, static_cast<xcb_window_t>(widget->winId()));
        } while (seen != step.expected && !watchdog.hasExpired());
        EXPECT_EQ(seen, step.expected) << step.name;
    }
}

// The window's pixel at (x, y) as the X server has it, asked on Qt's connection:
// after everything Qt has sent.
std::uint32_t WindowPixel(xcb_connection_t* c, xcb_window_t wid, int x, int y) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, wid, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, ~0u),
        nullptr);
    if (!reply) return 0xDEADu;
    std::uint32_t pixel = 0xDEADu;
    if (xcb_get_image_data_length(reply) >= 4)
        std::memcpy(&pixel, xcb_get_image_data(reply), sizeof pixel);
    std::free(reply);
    return pixel & 0xFFFFFFu;
}

// Paints the top-left 20 x 20 in one colour on every move, as a drag does.
class FillOnMove final : public WindowHandler {
  public:
    explicit FillOnMove(Window& w) : w_(w) {}
    void MouseMove(int, int, int, int) override {
        w_.BackImage().rectangle(0, 0, 20, 20, Pen{kRed}, Brush::Solid(kRed));
        w_.RefreshRect({0, 0, 20, 20});
    }
    static constexpr ColorValue kRed = 0x0000FF;  // 0x00BBGGRR

  private:
    Window& w_;
};

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the event loop until `done` holds or `ms` have passed.
void SpinUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(QtWindowStateX11, WhatAMovePaintsIsOnTheScreenAtOnceAndStaysThroughAnExposure) {
    xcb_connection_t* c =
        QGuiApplication::platformName() == QLatin1String("xcb") ? Connection() : nullptr;
    if (!c) GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";

    auto window = test::Qt().CreateWindow("Quelda - Paint", 40, 30);
    FillOnMove handler(*window);
    window->SetHandler(&handler);
    window->BackImage().rectangle(0, 0, 40, 30, Pen{0x808080}, Brush::Solid(0x808080));
    window->Move(300, 200);
    window->Show();
    QWidget* widget = dynamic_cast<QtWindow&>(*window).widget();
    const auto wid = static_cast<xcb_window_t>(widget->winId());
    const auto pixel = [&](int x, int y) { return WindowPixel(c, wid, x, y); };
    SpinUntil([&] { return pixel(5, 5) == 0x808080u; }, Limit(3000));
    ASSERT_EQ(pixel(5, 5), 0x808080u) << "the window never showed its image";

    // The move's pixels are there when the move has been handled, no event later, and
    // without a paint through Qt.
    PaintCounter counter;
    widget->installEventFilter(&counter);
    const auto move = [&] {
        QMouseEvent e(QEvent::MouseMove, QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    };
    move();
    EXPECT_EQ(pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(pixel(30, 25), 0x808080u);
    EXPECT_EQ(counter.paints, 0);
    // A picture of the window, painted elsewhere, is no paint of Qt's copy of it.
    EXPECT_FALSE(widget->grab().isNull());

    // Covered and uncovered by another window: what shows again is the image now,
    // not an older copy of it.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t cover = xcb_generate_id(other);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const std::uint32_t values[] = {screen->black_pixel, 1};
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    xcb_create_window(other, XCB_COPY_FROM_PARENT, cover, screen->root,
                      static_cast<std::int16_t>(at.x() - 5), static_cast<std::int16_t>(at.y() - 5),
                      60, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(other, cover);
    Settle(other);
    SpinUntil([] { return false; }, 50);
    xcb_unmap_window(other, cover);
    Settle(other);
    SpinUntil([&] { return pixel(5, 5) == 0xFF0000u; }, Limit(3000));
    // A little longer: a late flush of an older copy would come now.
    SpinUntil([] { return false; }, 200);
    EXPECT_EQ(pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(pixel(30, 25), 0x808080u);
    xcb_disconnect(other);

    // A text box over part of the moved area: it stays on top of the image.
    widget->removeEventFilter(&counter);
    auto box = window->CreateTextBox();
    box->SetGeometry(12, 12, 20, 10);
    box->SetColors(0x000000, 0x00FF00);  // black on green
    box->SetVisible(true);
    SpinUntil([&] { return pixel(14, 15) == 0x00FF00u; }, Limit(3000));
    ASSERT_EQ(pixel(14, 15), 0x00FF00u) << "the text box never showed";
    move();
    EXPECT_EQ(pixel(14, 15), 0x00FF00u);
    EXPECT_EQ(pixel(5, 5), 0xFF0000u);
    box.reset();
    window->SetHandler(nullptr);
}

// Fills `r` of `wid` (0x00RRGGBB `pixel`) through `c`, a client of its own, and returns
// when the X server has drawn it.
void FillThrough(xcb_connection_t* c, xcb_window_t wid, xcb_gcontext_t gc, std::uint32_t pixel,
                 const Rect& r) {
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t box{static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                              static_cast<std::uint16_t>(r.width()),
                              static_cast<std::uint16_t>(r.height())};
    xcb_poly_fill_rectangle(c, wid, gc, 1, &box);
    Settle(c);
}

// Counts the X server's damage reports that reach the program.
class DamageCounter final : public QAbstractNativeEventFilter {
  public:
    explicit DamageCounter(xcb_connection_t* c) {
        xcb_query_extension_reply_t* r =
            xcb_query_extension_reply(c, xcb_query_extension(c, 6, "DAMAGE"), nullptr);
        if (r && r->present) notify_ = r->first_event;  // the report is the extension's event 0
        std::free(r);
    }
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if (notify_ >= 0 && (e->response_type & 0x7F) == notify_) ++count;
        return false;
    }
    int count = 0;

  private:
    int notify_ = -1;
};

TEST(QtScreenReadX11, ADragsReadsShowWhatWasDrawnBeforeThemAndReadsAtRestAskTheServer) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !Connection())
        GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";
    QtPlatform& platform = test::Qt();
    // Another client's window of cells 3 x 5 pixels, in four colours by column and row:
    // a read copied from the wrong place shows the wrong cell.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    constexpr int kLeft = 400, kTop = 300, kSide = 90;
    const xcb_window_t wid = xcb_generate_id(other);
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(other, XCB_COPY_FROM_PARENT, wid, screen->root, kLeft, kTop, kSide, kSide, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(other, wid);
    const xcb_gcontext_t gc = xcb_generate_id(other);
    xcb_create_gc(other, gc, wid, 0, nullptr);
    const std::uint32_t cells[] = {0xC81E5Au, 0x14B43Cu, 0x2040F0u, 0xF0E010u};
    const auto cell = [&](int x, int y) { return cells[(x / 3) % 2 + 2 * ((y / 5) % 2)]; };
    SpinUntil([] { return false; }, 50);  // mapped: the fills below stay
    for (int y = 0; y < kSide; y += 5)
        for (int x = 0; x < kSide; x += 3)
            FillThrough(other, wid, gc, cell(x, y), Rect::fromSize(x, y, 3, 5));
    // What the square of 25 x 25 at (left, top) on the screen must show, for `inside`
    // (0x00RRGGBB) over `changed` in the window and the cells elsewhere in it.
    const auto expect = [&](int left, int top, const Rect& changed, std::uint32_t inside) {
        SCOPED_TRACE(::testing::Message() << "square at " << left - kLeft << "," << top - kTop);
        const std::optional<Surface> shot =
            platform.CaptureScreen(Rect::fromSize(left, top, 25, 25));
        ASSERT_TRUE(shot.has_value());
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x) {
                const int wx = left + x - kLeft, wy = top + y - kTop;
                const std::uint32_t want = changed.contains({wx, wy}) ? inside : cell(wx, wy);
                const ColorValue c = shot->pixel(x, y);  // 0x00BBGGRR
                ASSERT_EQ(((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu), want)
                    << "at " << left + x << "," << top + y;
            }
    };
    const Rect none;

    native::SetDragging(true);
    // Reads a few pixels apart with events between them, as a drag's moves come: the
    // first asks for the reports, the next ones read a block around the square and copy
    // from it.
    const int moves[][2] = {{20, 20}, {23, 21}, {27, 28}, {11, 14}, {36, 30}, {20, 20}};
    for (const auto& m : moves) {
        SCOPED_TRACE(::testing::Message() << "move to " << m[0] << "," << m[1]);
        expect(kLeft + m[0], kTop + m[1], none, 0);
        SpinUntil([] { return false; }, Limit(100));
    }
    DamageCounter reports(Connection());
    QCoreApplication::instance()->installNativeEventFilter(&reports);  // before the watch's
    // A drawing the server has done but whose report has not been handled yet: a move
    // a few pixels on is still served from the block (no request on the way) ...
    const Rect changed = Rect::fromSize(30, 30, 6, 6);
    FillThrough(other, wid, gc, 0xFFFFFFu, changed);
    expect(kLeft + 24, kTop + 22, none, 0);
    // ... and once the report is handled, as it is before the next move, it shows.
    SpinUntil([&] { return reports.count > 0; }, Limit(3000));
    expect(kLeft + 24, kTop + 22, changed, 0xFFFFFFu);
    // A move out of the block reads a new one.
    expect(kLeft + 60, kTop + 55, changed, 0xFFFFFFu);

    // A sweep, every read far from the one before: the reports pause, and a drawing
    // shows at once without one ...
    for (const int x : {10, 60, 10}) {
        expect(kLeft + x, kTop, none, 0);
        SpinUntil([] { return false; }, 20);
    }
    // (The server has the pause before the drawing below.)
    Settle(Connection());
    SpinUntil([] { return false; }, 20);
    int seen = reports.count;
    const Rect swept = Rect::fromSize(12, 12, 4, 4);
    FillThrough(other, wid, gc, 0x000000u, swept);
    expect(kLeft + 10, kTop, swept, 0x000000u);
    SpinUntil([] { return false; }, 100);
    EXPECT_EQ(reports.count, seen) << "reported while sweeping";
    // ... and they come back once the moves are small again: a block serves once more.
    for (const int x : {12, 14, 13, 15}) {
        expect(kLeft + x, kTop, swept, 0x000000u);
        SpinUntil([] { return false; }, Limit(100));
    }
    seen = reports.count;
    FillThrough(other, wid, gc, 0xFFFFFFu, swept);
    expect(kLeft + 11, kTop + 1, swept, 0x000000u);
    SpinUntil([&] { return reports.count > seen; }, Limit(3000));
    expect(kLeft + 11, kTop + 1, swept, 0xFFFFFFu);
    native::SetDragging(false);

    // At rest every read asks the server: a drawing in the square the drag read last
    // shows without any event handled, and nothing reports it (once the server has
    // the end of the reports: it may take another client's request first).
    Settle(Connection());
    SpinUntil([] { return false; }, 20);
    seen = reports.count;
    const Rect later = Rect::fromSize(65, 60, 6, 6);
    FillThrough(other, wid, gc, 0xFFFFFFu, later);
    expect(kLeft + 60, kTop + 55, later, 0xFFFFFFu);
    SpinUntil([] { return false; }, 100);
    EXPECT_EQ(reports.count, seen) << "screen drawing reported at rest";
    QCoreApplication::instance()->removeNativeEventFilter(&reports);
    xcb_disconnect(other);
}

TEST(QtCompositingX11, AnEarlyAnswerServesOneTestWithinASecondAndLaterTestsAskAgain) {
    xcb_connection_t* c =
        QGuiApplication::platformName() == QLatin1String("xcb") ? Connection() : nullptr;
    if (!c) GTEST_SKIP() << "needs the xcb platform (QT_QPA_PLATFORM=xcb and an X server)";
    if (native::CompositingActive()) GTEST_SKIP() << "a compositing manager runs here";

    // Another client plays the compositing manager by holding its selection.
    xcb_connection_t* manager = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(manager));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(manager)).data;
    const xcb_window_t owner = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = Intern(manager, "_NET_WM_CM_S0");
    const auto hold = [&](bool held) {
        xcb_set_selection_owner(manager, held ? owner : xcb_window_t{XCB_WINDOW_NONE}, selection,
                                XCB_CURRENT_TIME);
        Settle(manager);
    };

    // Asked before the manager came: the answer describes that moment, once.
    native::AskCompositing();
    Settle(c);  // the question is handled before the manager takes the selection
    hold(true);
    EXPECT_FALSE(native::CompositingActive());
    EXPECT_TRUE(native::CompositingActive());

    // Asked while it runs, taken after it went.
    native::AskCompositing();
    Settle(c);
    hold(false);
    EXPECT_TRUE(native::CompositingActive());
    EXPECT_FALSE(native::CompositingActive());

    // An answer older than a second is not taken: the server is asked again.
    native::AskCompositing();
    Settle(c);
    hold(true);
    QThread::msleep(1100);
    EXPECT_TRUE(native::CompositingActive());

    xcb_disconnect(manager);
}

}  // namespace
}  // namespace quelda
