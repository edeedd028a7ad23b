// The window manager state of our windows on a real X server. Runs only when the
// test binary is started on X11 (QT_QPA_PLATFORM=xcb with DISPLAY set), with or
// without a window manager; under the default offscreen platform it is skipped.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_window.h"
#include "qt_test_env.h"
#include "xcb_intern.h"

namespace quelda {
namespace {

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
        const QDeadlineTimer watchdog(3000);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Read the id each time: a native window may be made anew.
            seen = Observed(c, static_cast<xcb_window_t>(widget->winId()));
        } while (seen != step.expected && !watchdog.hasExpired());
        EXPECT_EQ(seen, step.expected) << step.name;
    }
}

}  // namespace
}  // namespace quelda
