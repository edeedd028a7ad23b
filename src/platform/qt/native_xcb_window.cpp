// X11: the extended window-manager hints (EWMH) for task bar, pager and stay on top,
// the compositing manager's selection, and where a mapped window lies on the root.
// Under another Qt platform plug-in (offscreen, native Wayland) the hints are skipped
// and translucency is taken as available.
#include <xcb/xcb.h>

#include <QByteArray>
#include <QVariant>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/qt/native_xcb.h"

namespace quelda::native {

using xcb::Connection;
using xcb::RootWindow;
using xcb::ScreenNumber;

namespace {

// The atoms used here. They are asked for together at the first need, or earlier by
// AskForAtoms so that the first need finds the answers waiting, and kept: an atom
// stays the same for the display's life.
enum AtomIndex : int {
    kNetWmState,
    kSkipTaskbar,
    kSkipPager,
    kAbove,
    kWindowType,
    kWindowTypeNormal,
    kCmSelection,  // _NET_WM_CM_Sn of our screen
    kAtomCount
};

class AtomTable {
  public:
    void Ask(xcb_connection_t* c) {
        if (c == c_) return;
        c_ = c;
        answered_ = false;
        const std::string cm = "_NET_WM_CM_S" + std::to_string(ScreenNumber());
        const char* const names[kAtomCount] = {"_NET_WM_STATE",
                                               "_NET_WM_STATE_SKIP_TASKBAR",
                                               "_NET_WM_STATE_SKIP_PAGER",
                                               "_NET_WM_STATE_ABOVE",
                                               "_NET_WM_WINDOW_TYPE",
                                               "_NET_WM_WINDOW_TYPE_NORMAL",
                                               cm.c_str()};
        for (int i = 0; i < kAtomCount; ++i) {
            cookies_[i] =
                xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        }
        xcb_flush(c);
    }

    // XCB_ATOM_NONE if the server did not answer.
    xcb_atom_t Get(xcb_connection_t* c, AtomIndex i) {
        Ask(c);
        if (!answered_) {
            answered_ = true;
            for (int n = 0; n < kAtomCount; ++n) {
                xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies_[n], nullptr);
                atoms_[n] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
                std::free(reply);
            }
        }
        return atoms_[i];
    }

  private:
    xcb_connection_t* c_ = nullptr;
    bool answered_ = false;
    xcb_intern_atom_cookie_t cookies_[kAtomCount]{};
    xcb_atom_t atoms_[kAtomCount]{};
};

AtomTable gAtoms;

// The atoms of the window state.
struct StateAtoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
    xcb_atom_t above = XCB_ATOM_NONE;

    explicit StateAtoms(xcb_connection_t* c)
        : state(gAtoms.Get(c, kNetWmState)),
          skipTaskbar(gAtoms.Get(c, kSkipTaskbar)),
          skipPager(gAtoms.Get(c, kSkipPager)),
          above(gAtoms.Get(c, kAbove)) {}
    bool complete() const {
        return state != XCB_ATOM_NONE && skipTaskbar != XCB_ATOM_NONE &&
               skipPager != XCB_ATOM_NONE && above != XCB_ATOM_NONE;
    }
};

// A window manager is running when someone holds the substructure redirect of the
// root window (EWMH or not).
bool WindowManagerRunning(xcb_connection_t* c, xcb_window_t root) {
    const auto cookie = xcb_get_window_attributes(c, root);
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, cookie, nullptr);
    const bool running =
        reply && (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    std::free(reply);
    return running;
}

// Rewrites the _NET_WM_STATE property: the states set by others stay (a window
// manager's, Qt's), ours are set or cleared as wanted.
// A window's property that holds a list of atoms (at most 64); empty if it has none.
std::vector<xcb_atom_t> AtomList(xcb_connection_t* c, xcb_window_t wid, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, wid, property, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return atoms;
}

// A window just created has no state yet: nothing to read (`fresh`).
void WriteState(xcb_connection_t* c, xcb_window_t wid, const StateAtoms& a, bool topmost,
                bool fresh = false) {
    std::vector<xcb_atom_t> atoms;
    if (!fresh) atoms = AtomList(c, wid, a.state);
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

bool KeepsTopmost() {
    return Connection() != nullptr;
}

void AskForAtoms() {
    if (xcb_connection_t* c = Connection()) gAtoms.Ask(c);
}

void PrepareWindowState(QWidget& window, bool topmost) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    // Qt writes a window's state when it shows it, never at its creation.
    const bool fresh = !window.testAttribute(Qt::WA_WState_Created);
    const auto wid = static_cast<xcb_window_t>(window.winId());
    const StateAtoms atoms(c);
    if (!atoms.complete()) return;
    WriteState(c, wid, atoms, topmost, fresh);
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

namespace {

// The question of an AskCompositing not yet taken by CompositingActive.
struct CompositingQuestion {
    xcb_connection_t* c = nullptr;
    xcb_get_selection_owner_cookie_t cookie{};
    std::chrono::steady_clock::time_point asked;
};
std::optional<CompositingQuestion> gCompositingQuestion;

// Older answers may no longer hold: a compositing manager may have come or gone.
constexpr std::chrono::seconds kCompositingAnswerLife{1};

// Who owns the compositing manager's selection; nullopt without the atom.
std::optional<xcb_get_selection_owner_cookie_t> AskSelectionOwner(xcb_connection_t* c) {
    const xcb_atom_t selection = gAtoms.Get(c, kCmSelection);
    if (selection == XCB_ATOM_NONE) return std::nullopt;
    return xcb_get_selection_owner(c, selection);
}

}  // namespace

void AskCompositing() {
    xcb_connection_t* c = Connection();
    if (!c) return;
    if (gCompositingQuestion && gCompositingQuestion->c == c)
        xcb_discard_reply(c, gCompositingQuestion->cookie.sequence);
    gCompositingQuestion.reset();
    if (const auto cookie = AskSelectionOwner(c)) {
        gCompositingQuestion = CompositingQuestion{c, *cookie, std::chrono::steady_clock::now()};
        xcb_flush(c);
    }
}

bool CompositingActive() {
    xcb_connection_t* c = Connection();
    if (!c) return true;
    std::optional<xcb_get_selection_owner_cookie_t> cookie;
    if (gCompositingQuestion) {
        const CompositingQuestion asked = *gCompositingQuestion;
        gCompositingQuestion.reset();
        if (asked.c == c &&
            std::chrono::steady_clock::now() - asked.asked < kCompositingAnswerLife) {
            cookie = asked.cookie;
        } else if (asked.c == c) {
            xcb_discard_reply(c, asked.cookie.sequence);
        }
    }
    if (!cookie) cookie = AskSelectionOwner(c);
    if (!cookie) return false;
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(c, *cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

void Flush() {
    if (xcb_connection_t* c = Connection()) xcb_flush(c);
}

// The window type Qt gave the window, kept on the widget while it is listed.
constexpr char kSavedTypeProperty[] = "quelda_saved_window_type";

void SetListedInTaskbar(QWidget& window, bool listed) {
    xcb_connection_t* c = Connection();
    if (!c) return;
    const auto wid = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t type = gAtoms.Get(c, kWindowType);
    if (type == XCB_ATOM_NONE) return;
    if (listed) {
        if (!window.property(kSavedTypeProperty).isValid()) {
            const std::vector<xcb_atom_t> saved = AtomList(c, wid, type);
            window.setProperty(
                kSavedTypeProperty,
                QByteArray(reinterpret_cast<const char*>(saved.data()),
                           static_cast<qsizetype>(saved.size() * sizeof(xcb_atom_t))));
        }
        const xcb_atom_t normal = gAtoms.Get(c, kWindowTypeNormal);
        if (normal != XCB_ATOM_NONE) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, type, XCB_ATOM_ATOM, 32, 1, &normal);
        }
        const StateAtoms atoms(c);
        if (atoms.complete()) {
            std::vector<xcb_atom_t> states = AtomList(c, wid, atoms.state);
            std::erase_if(states, [&](xcb_atom_t atom) {
                return atom == atoms.skipTaskbar || atom == atoms.skipPager;
            });
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, atoms.state, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(states.size()), states.data());
        }
    } else {
        const QVariant saved = window.property(kSavedTypeProperty);
        if (!saved.isValid()) return;
        const QByteArray bytes = saved.toByteArray();
        if (bytes.isEmpty()) {
            xcb_delete_property(c, wid, type);
        } else {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, type, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(bytes.size() / 4), bytes.constData());
        }
        window.setProperty(kSavedTypeProperty, QVariant());
    }
    xcb_flush(c);
}

bool ListedInTaskbar(const QWidget& window) {
    return window.property(kSavedTypeProperty).isValid();
}

std::optional<Point> ScreenPosition(const QWidget& window) {
    xcb_connection_t* c = Connection();
    if (!c || !window.isVisible() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto wid = static_cast<xcb_window_t>(window.winId());
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, wid, RootWindow(c), 0, 0), nullptr);
    if (!r) return std::nullopt;
    const Point p{r->dst_x, r->dst_y};
    std::free(r);
    return p;
}

}  // namespace quelda::native
