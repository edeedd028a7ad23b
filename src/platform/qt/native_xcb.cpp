// X11: the extended window-manager hints (EWMH) for task bar, pager and stay on top,
// and the compositing manager's selection. Under another Qt platform plug-in (offscreen,
// native Wayland) the hints are skipped and translucency is taken as available.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstdint>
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

// The atoms of the window state, asked for in one round trip.
struct StateAtoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
    xcb_atom_t above = XCB_ATOM_NONE;

    explicit StateAtoms(xcb_connection_t* c) {
        const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                     "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE"};
        xcb_atom_t* const targets[] = {&state, &skipTaskbar, &skipPager, &above};
        xcb_intern_atom_cookie_t cookies[4];
        for (int i = 0; i < 4; ++i) {
            cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        }
        for (int i = 0; i < 4; ++i) {
            if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr)) {
                *targets[i] = reply->atom;
                std::free(reply);
            }
        }
    }
    bool complete() const {
        return state != XCB_ATOM_NONE && skipTaskbar != XCB_ATOM_NONE && skipPager != XCB_ATOM_NONE &&
               above != XCB_ATOM_NONE;
    }
};

// A window manager is running when someone holds the substructure redirect of the
// root window (EWMH or not).
bool WindowManagerRunning(xcb_connection_t* c, xcb_window_t root) {
    const auto cookie = xcb_get_window_attributes(c, root);
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, cookie, nullptr);
    const bool running = reply && (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    std::free(reply);
    return running;
}

// Rewrites the _NET_WM_STATE property: the states set by others stay (a window
// manager's, Qt's), ours are set or cleared as wanted.
void WriteState(xcb_connection_t* c, xcb_window_t wid, const StateAtoms& a, bool topmost) {
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, wid, a.state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    std::erase_if(atoms, [&](xcb_atom_t atom) {
        return atom == a.skipTaskbar || atom == a.skipPager || atom == a.above;
    });
    atoms.push_back(a.skipTaskbar);
    atoms.push_back(a.skipPager);
    if (topmost) atoms.push_back(a.above);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, a.state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

// A _NET_WM_STATE request to the window manager: action 0 remove, 1 add.
void SendState(xcb_connection_t* c, xcb_window_t root, xcb_window_t wid, xcb_atom_t state,
               std::uint32_t action, xcb_atom_t first, xcb_atom_t second) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = wid;
    event.type = state;
    event.data.data32[0] = action;
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // source: a normal application
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace

bool KeepsTopmost() { return Connection() != nullptr; }

void PrepareWindowState(QWidget& window, bool topmost) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto wid = static_cast<xcb_window_t>(window.winId());
    const StateAtoms atoms(c);
    if (!atoms.complete()) return;
    WriteState(c, wid, atoms, topmost);
    xcb_flush(c);
}

void AnnounceWindowState(QWidget& window, bool topmost) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const xcb_window_t root = RootWindow(c);
    if (root == XCB_WINDOW_NONE) return;
    const auto wid = static_cast<xcb_window_t>(window.winId());
    const StateAtoms atoms(c);
    if (!atoms.complete()) return;
    if (WindowManagerRunning(c, root)) {
        // The manager owns the state of a mapped window and drops it on unmap.
        SendState(c, root, wid, atoms.state, 1, atoms.skipTaskbar, atoms.skipPager);
        SendState(c, root, wid, atoms.state, topmost ? 1 : 0, atoms.above, XCB_ATOM_NONE);
    } else {
        // Nobody stacks by layers: the property only records the state, a raise does it.
        WriteState(c, wid, atoms, topmost);
        if (topmost) {
            const std::uint32_t mode = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c, wid, XCB_CONFIG_WINDOW_STACK_MODE, &mode);
        }
    }
    xcb_flush(c);
}

bool ActivatesOnMap() {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    const xcb_window_t root = RootWindow(c);
    return root != XCB_WINDOW_NONE && WindowManagerRunning(c, root);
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
