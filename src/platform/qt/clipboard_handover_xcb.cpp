// X11: the clipboard manager protocol seen from the program that owns the clipboard.
// The request goes from a window of our own on Qt's connection, at a server time
// (from a property change on that window: the manager reads the clipboard at the
// time of the request, which must not be before the copy). While it waits, the event
// loop runs, so Qt's clipboard serves the manager's requests for the data.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/qt/clipboard_handover.h"

namespace quelda::native {
namespace {

xcb_atom_t Atom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    return Atom(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
}

// Follows the exchange on our window: the property change that gives the time, then
// the manager's answer.
class Exchange final : public QAbstractNativeEventFilter {
  public:
    Exchange(xcb_connection_t* c, xcb_window_t window, xcb_atom_t manager, xcb_atom_t save,
             QEventLoop& loop)
        : c_(c), window_(window), manager_(manager), save_(save), loop_(loop) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (e->window != window_ || asked_) return false;
                asked_ = true;
                xcb_convert_selection(c_, window_, manager_, save_, save_, e->time);
                xcb_flush(c_);
                return true;
            }
            case XCB_SELECTION_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
                if (e->requestor != window_ || e->selection != manager_) return false;
                saved_ = e->property != XCB_ATOM_NONE;
                done_ = true;
                loop_.quit();
                return true;
            }
            default:
                return false;
        }
    }
    bool Done() const { return done_; }
    bool Saved() const { return saved_; }

  private:
    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_atom_t manager_;
    xcb_atom_t save_;
    QEventLoop& loop_;
    bool asked_ = false;
    bool done_ = false;
    bool saved_ = false;
};

}  // namespace

bool SaveClipboardWithManager(int limitMs) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_atom_t manager = Intern(c, "CLIPBOARD_MANAGER");
    const xcb_atom_t save = Intern(c, "SAVE_TARGETS");
    if (manager == XCB_ATOM_NONE || save == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, manager), nullptr);
    const bool managed = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    if (!managed) return false;

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    QEventLoop loop;
    Exchange exchange(c, window, manager, save, loop);
    QCoreApplication::instance()->installNativeEventFilter(&exchange);
    // An empty append changes nothing but reports the server's time.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!exchange.Done()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeNativeEventFilter(&exchange);
    xcb_destroy_window(c, window);
    xcb_flush(c);
    return exchange.Saved();
}

}  // namespace quelda::native
