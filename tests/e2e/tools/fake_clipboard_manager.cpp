// A stand-in clipboard manager for the end-to-end tests of the clipboard after exit:
//   quelda_fake_clipboard_manager
// It owns CLIPBOARD_MANAGER and does nothing until a program asks it to save the
// clipboard (a SAVE_TARGETS conversion, as a program does at its end). Then it reads
// the clipboard's text from its owner, answers the request and serves the text as the
// clipboard's new owner. Unlike a real manager it never takes the clipboard over on its
// own, so the text outlives its program only through that exchange. It writes
// "ready" once it owns the selection, "SAVE_TARGETS" for every request and
// "saved <text>" for what it read, each on a line of standard output.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xcb_intern.h"

namespace {

using quelda::testing::Intern;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Answers a selection request: `property` XCB_ATOM_NONE refuses it.
void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& request,
            xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

// The server's time now, from the PropertyNotify of an empty append to one of our
// window's properties (the ICCCM way: selections are never taken at CurrentTime).
xcb_timestamp_t ServerTime(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool mine = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                          reinterpret_cast<xcb_property_notify_event_t*>(e)->window == window;
        const xcb_timestamp_t time =
            mine ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : XCB_CURRENT_TIME;
        std::free(e);
        if (mine) return time;
    }
    return XCB_CURRENT_TIME;
}

bool Owned(xcb_connection_t* c, xcb_atom_t selection, xcb_window_t by) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner == by;
    std::free(owner);
    return owned;
}

}  // namespace

int main() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open display\n");  // the words start_bg retries on
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = screenNumber; n > 0 && it.rem > 1; --n) xcb_screen_next(&it);
    const xcb_screen_t* screen = it.data;

    const xcb_atom_t clipboard = Intern(c, "CLIPBOARD");
    const xcb_atom_t manager = Intern(c, "CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Intern(c, "SAVE_TARGETS");
    const xcb_atom_t targets = Intern(c, "TARGETS");
    const xcb_atom_t utf8 = Intern(c, "UTF8_STRING");
    const xcb_atom_t saved = Intern(c, "QUELDA_TEST_SAVED");

    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    if (!Owned(c, manager, XCB_WINDOW_NONE)) {
        std::fprintf(stderr, "another clipboard manager runs\n");
        return 1;
    }
    xcb_set_selection_owner(c, window, manager, ServerTime(c, window, saved));
    if (!Owned(c, manager, window)) {
        std::fprintf(stderr, "the clipboard manager's selection was not given\n");
        return 1;
    }
    Say("ready");

    std::string text;
    xcb_timestamp_t lastTime = XCB_CURRENT_TIME;  // of the newest event that has one
    bool ownsClipboard = false;
    bool reading = false;
    xcb_selection_request_event_t pending{};  // the SAVE_TARGETS request being served
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        switch (e->response_type & 0x7F) {
            case XCB_SELECTION_REQUEST: {
                const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(e);
                if (request.selection == manager && request.target == saveTargets) {
                    Say("SAVE_TARGETS");
                    if (reading) {
                        Notify(c, request, XCB_ATOM_NONE);  // one at a time
                        break;
                    }
                    pending = request;
                    reading = true;
                    lastTime = request.time != XCB_CURRENT_TIME ? request.time : lastTime;
                    xcb_convert_selection(c, window, clipboard, utf8, saved, lastTime);
                    xcb_flush(c);
                } else if (request.selection == clipboard && ownsClipboard &&
                           (request.target == targets || request.target == utf8)) {
                    const xcb_atom_t property =
                        request.property != XCB_ATOM_NONE ? request.property : request.target;
                    if (request.target == targets) {
                        const xcb_atom_t list[] = {targets, utf8};
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                            XCB_ATOM_ATOM, 32, 2, list);
                    } else {
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                            utf8, 8, static_cast<std::uint32_t>(text.size()),
                                            text.data());
                    }
                    Notify(c, request, property);
                } else {
                    Notify(c, request, XCB_ATOM_NONE);
                }
                break;
            }
            case XCB_SELECTION_NOTIFY: {
                const auto& notify = *reinterpret_cast<xcb_selection_notify_event_t*>(e);
                if (!reading || notify.selection != clipboard) break;
                reading = false;
                bool got = false;
                if (notify.property != XCB_ATOM_NONE) {
                    xcb_get_property_reply_t* reply = xcb_get_property_reply(
                        c,
                        xcb_get_property(c, 1, window, saved, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                         1 << 16),
                        nullptr);
                    if (reply && reply->format == 8) {
                        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
                        got = true;
                    }
                    std::free(reply);
                }
                if (got) {
                    Say("saved " + text);
                    // Answered only once the text is ours: the program may end then.
                    xcb_set_selection_owner(
                        c, window, clipboard,
                        lastTime != XCB_CURRENT_TIME ? lastTime : ServerTime(c, window, saved));
                    ownsClipboard = true;
                }
                Notify(c, pending, got ? pending.property : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
                break;
            }
            case XCB_PROPERTY_NOTIFY:
                lastTime = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
                break;
            case XCB_SELECTION_CLEAR:
                if (reinterpret_cast<xcb_selection_clear_event_t*>(e)->selection == clipboard)
                    ownsClipboard = false;
                break;
            default:
                break;
        }
        std::free(e);
    }
    return 0;
}
