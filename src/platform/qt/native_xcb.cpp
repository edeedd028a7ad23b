// X11: the extended window-manager hints (EWMH) for task bar and pager, and the
// compositing manager's selection. Under another Qt platform plug-in (offscreen,
// native Wayland) the hints are skipped and translucency is taken as available.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/native.h"

namespace quelda::native {
namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The screen number of DISPLAY (":0.1" gives 1); Qt opens the default screen.
int ScreenNumber() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const char* colon = std::strrchr(display, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::atoi(dot + 1) : 0;
}

xcb_window_t RootWindow(xcb_connection_t* c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = ScreenNumber(); n > 0 && it.rem > 1; --n) xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

}  // namespace

void PrepareSkipTaskbar(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto wid = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // Keep the states already set (Qt sets "above" for topmost windows itself).
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, wid, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t atom : wanted) {
        bool present = false;
        for (xcb_atom_t a : atoms) present = present || a == atom;
        if (!present && atom != XCB_ATOM_NONE) atoms.push_back(atom);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

void AnnounceSkipTaskbar(QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const xcb_window_t root = RootWindow(c);
    if (root == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = Atom(c, "_NET_WM_STATE");
    event.data.data32[0] = 1;  // _NET_WM_STATE_ADD
    event.data.data32[1] = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    event.data.data32[2] = Atom(c, "_NET_WM_STATE_SKIP_PAGER");
    event.data.data32[3] = 1;  // source: a normal application
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

bool CompositingActive() {
    xcb_connection_t* c = Connection();
    if (!c) return true;
    const std::string name = "_NET_WM_CM_S" + std::to_string(ScreenNumber());
    const xcb_atom_t selection = Atom(c, name.c_str());
    if (selection == XCB_ATOM_NONE) return false;
    const auto cookie = xcb_get_selection_owner(c, selection);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(c, cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

void Flush() {
    if (xcb_connection_t* c = Connection()) xcb_flush(c);
}

}  // namespace quelda::native
