// X11: the root window's pixels. Direct reads (a connection of their own, one round
// trip for all screens) with a cache of the block around a drag's last read that the
// DAMAGE extension keeps honest, and direct puts into our windows in the root's
// format. Under another Qt platform plug-in both go through Qt.
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/qt/native.h"
#include "platform/qt/native_xcb.h"

namespace quelda::native {

using xcb::Connection;
using xcb::RootIsXrgb32;
using xcb::RootWindow;

namespace {

// What PutPixels needs of a connection: a graphics context for windows like the
// root, and which of our windows are (Qt gives a window without an alpha channel the
// root's visual; one with another visual or on another screen is left to Qt).
struct PutTarget {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_visualid_t rootVisual = 0;
    bool rootFits = false;
    xcb_gcontext_t gc = XCB_NONE;
    std::vector<std::pair<xcb_window_t, bool>> windows;  // window, whether it fits

    // Whether `wid` takes our pixels as they are; asks the X server once a window.
    bool Fits(xcb_connection_t* conn, xcb_window_t wid) {
        if (c != conn) {
            *this = PutTarget{};
            c = conn;
            root = RootWindow(c);
            std::uint8_t depth = 0;
            for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
                 xcb_screen_next(&it)) {
                if (it.data->root != root) continue;
                depth = it.data->root_depth;
                rootVisual = it.data->root_visual;
            }
            // 24 bits deep: the fourth byte of our words is not looked at.
            rootFits = root != XCB_WINDOW_NONE && depth == 24 && RootIsXrgb32(c, root);
        }
        if (!rootFits) return false;
        for (const auto& [known, fits] : windows)
            if (known == wid) return fits;
        // Both questions first: one round trip.
        const auto geometry = xcb_get_geometry(c, wid);
        const auto attributes = xcb_get_window_attributes(c, wid);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, geometry, nullptr);
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, attributes, nullptr);
        const bool fits = g && a && g->root == root && g->depth == 24 && a->visual == rootVisual;
        std::free(g);
        std::free(a);
        // Windows come and go (a flag change makes a new one): a few are kept.
        if (windows.size() >= 16) windows.erase(windows.begin());
        windows.emplace_back(wid, fits);
        if (fits && gc == XCB_NONE) {
            gc = xcb_generate_id(c);
            xcb_create_gc(c, gc, wid, 0, nullptr);
        }
        return fits;
    }
};

}  // namespace

bool PutPixels(QWidget& window, const std::uint32_t* pixels, int stride, int width, int height,
               Point at) {
    if (width <= 0 || height <= 0 || !window.testAttribute(Qt::WA_WState_Created)) return false;
    xcb_connection_t* const c = Connection();
    const auto wid = static_cast<xcb_window_t>(window.internalWinId());
    if (!c || wid == XCB_WINDOW_NONE) return false;
    static PutTarget target;
    if (!target.Fits(c, wid)) return false;
    // Bands of whole rows, each within the server's largest request (in 4-byte
    // units; the request's header takes 6 of them, and 7 as a big request).
    const std::uint64_t maxWords = xcb_get_maximum_request_length(c);
    const std::uint64_t rowWords = static_cast<std::uint64_t>(width);
    if (maxWords <= 7 + rowWords) return false;
    const int band = static_cast<int>(
        std::min<std::uint64_t>((maxWords - 7) / rowWords, static_cast<std::uint64_t>(height)));
    static std::vector<std::uint32_t> rows;  // the band's rows end to end
    for (int y = 0; y < height; y += band) {
        const int h = std::min(band, height - y);
        const std::uint32_t* first =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        const std::uint32_t* data = first;
        if (stride != width && h > 1) {
            rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(h));
            for (int r = 0; r < h; ++r) {
                std::memcpy(
                    rows.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width),
                    first + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride),
                    static_cast<std::size_t>(width) * 4);
            }
            data = rows.data();
        }
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, wid, target.gc,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(h),
                      static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y + y), 0, 24,
                      static_cast<std::uint32_t>(static_cast<std::size_t>(width) *
                                                 static_cast<std::size_t>(h) * 4),
                      reinterpret_cast<const std::uint8_t*>(data));
    }
    return true;
}

namespace {

// The same X screen: the same server build, root window, size and visual.
bool SameScreen(xcb_connection_t* a, xcb_connection_t* b) {
    const xcb_setup_t* sa = xcb_get_setup(a);
    const xcb_setup_t* sb = xcb_get_setup(b);
    const xcb_window_t root = RootWindow(a);
    if (root == XCB_WINDOW_NONE || root != RootWindow(b) ||
        sa->release_number != sb->release_number) {
        return false;
    }
    auto screenOf = [root](const xcb_setup_t* setup) -> const xcb_screen_t* {
        for (auto it = xcb_setup_roots_iterator(setup); it.rem > 0; xcb_screen_next(&it))
            if (it.data->root == root) return it.data;
        return nullptr;
    };
    const xcb_screen_t* x = screenOf(sa);
    const xcb_screen_t* y = screenOf(sb);
    return x && y && x->width_in_pixels == y->width_in_pixels &&
           x->height_in_pixels == y->height_in_pixels && x->root_visual == y->root_visual;
}

// The reads go through a connection of their own. On Qt's, Qt's event thread reads
// the socket, so every reply is passed from that thread to this one: two thread
// switches per dropper move. Opened at the first read, to the display DISPLAY names
// (as the screen number is), and used only when it shows the same screen as Qt's;
// otherwise Qt's serves.
xcb_connection_t* ReadConnection(xcb_connection_t* qt) {
    static xcb_connection_t* forQt = nullptr;
    static xcb_connection_t* own = nullptr;
    if (forQt != qt) {
        forQt = qt;
        if (own) xcb_disconnect(own);
        own = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(own) || !SameScreen(own, qt)) {
            xcb_disconnect(own);
            own = nullptr;
        }
    } else if (own && xcb_connection_has_error(own)) {
        // Broken since (the server went away or dropped it): Qt's serves from now on.
        xcb_disconnect(own);
        own = nullptr;
    }
    return own ? own : qt;
}

}  // namespace

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

Rect Grown(const Rect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The smallest rectangle holding every one of `shares` (not empty).
Rect Bounds(const std::vector<Rect>& shares) {
    Rect b = shares.front();
    for (const Rect& r : shares) b = Union(b, r);
    return b;
}

// Asks for the root's pixels in `r` (screen pixels).
xcb_get_image_cookie_t AskRootImage(xcb_connection_t* c, xcb_window_t root, const Rect& r) {
    return xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(r.left),
                         static_cast<std::int16_t>(r.top), static_cast<std::uint16_t>(r.width()),
                         static_cast<std::uint16_t>(r.height()), ~0u);
}

// Copies the reply to AskRootImage(`r`), opaque, row y (0 at r.top) to `rowAt(y)`;
// false, copying nothing, when the reply is shorter than `r`.
template <typename RowAt>
bool CopyRootImage(const xcb_get_image_reply_t& reply, const Rect& r, RowAt rowAt) {
    const auto w = static_cast<std::size_t>(r.width());
    if (static_cast<std::size_t>(xcb_get_image_data_length(&reply)) / 4 <
        w * static_cast<std::size_t>(r.height())) {
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(&reply));
    for (int y = 0; y < r.height(); ++y) {
        const std::uint32_t* from = data + static_cast<std::size_t>(y) * w;
        std::uint32_t* to = rowAt(y);
        for (std::size_t x = 0; x < w; ++x) to[x] = from[x] | 0xFF000000u;
    }
    return true;
}

// The DAMAGE extension (version 1.1), spoken through xcb directly: three requests and
// one event need no library of their own, which every start-up would pay to load.
xcb_extension_t gDamageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0, kDamageCreate = 1, kDamageDestroy = 2;
constexpr std::uint8_t kDamageNotify = 0;         // the extension's first event
constexpr std::uint8_t kReportRawRectangles = 0;  // one report per drawing
// The requests after their 4-byte header (opcodes and length, which xcb fills in).
struct DamageQueryVersionRequest {
    std::uint8_t major, minor;
    std::uint16_t length;
    std::uint32_t clientMajor, clientMinor;
};
struct DamageCreateRequest {
    std::uint8_t major, minor;
    std::uint16_t length;
    std::uint32_t damage, drawable;
    std::uint8_t level, pad[3];
};
struct DamageDestroyRequest {
    std::uint8_t major, minor;
    std::uint16_t length;
    std::uint32_t damage;
};
struct DamageNotifyEvent {
    std::uint8_t responseType, level;
    std::uint16_t sequence;
    std::uint32_t drawable, damage, timestamp;
    xcb_rectangle_t area, geometry;  // area in the drawable's coordinates
};
static_assert(sizeof(DamageCreateRequest) == 16 && sizeof(DamageNotifyEvent) == 32);

// Sends `request` (a whole number of 4-byte words); returns its sequence number.
template <typename Request>
unsigned SendDamageRequest(xcb_connection_t* c, std::uint8_t opcode, bool isVoid, int flags,
                           Request& request) {
    static_assert(sizeof(Request) % 4 == 0);
    const xcb_protocol_request_t what{1, &gDamageExtension, opcode, std::uint8_t{isVoid}};
    iovec parts[3];  // xcb's own use: the two before the request
    parts[2] = {&request, sizeof request};
    return xcb_send_request(c, flags, parts + 2, &what);
}

// The screen around a drag's last read, kept between its moves: a dropper that moves
// a few pixels reads most of the same square again. The X server reports every
// drawing on the root or any window on it (DAMAGE, raw rectangles) on Qt's own
// connection, in the same stream as the pointer events, so by the time a move is
// handled every drawing done before it has been reported and the block it touched
// is dropped. A read is served from the block only while nothing was drawn in it
// since it was read; otherwise it asks the server, as outside a drag. The reports
// are asked for at a drag's first read and stop at its end: at rest there are none.
// They are not free (the program's own drawing comes back as one report a move), so
// while the drag sweeps, every read too far from the last for its block, they pause.
class ScreenWatch final : public QAbstractNativeEventFilter {
  public:
    // Pixels of the root beyond the asked square on each side: a dropper's moves
    // within them need no request (a 25 x 25 square: 57 x 57, 13 KiB a read).
    static constexpr int kMargin = 16;
    // Reads in a row too far from the one before (a sweep) that pause the reports, and
    // reads in a row within the margin that bring them back.
    static constexpr int kSweep = 3;
    static constexpr int kSettle = 2;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (notify_ < 0 || type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) != notify_) return false;
        const auto* d = static_cast<const DamageNotifyEvent*>(message);
        if (d->damage == damage_ && fresh_ &&
            OverlapArea(block_,
                        Rect::fromSize(d->area.x, d->area.y, d->area.width, d->area.height)) > 0) {
            fresh_ = false;
        }
        return true;  // Qt asks for no damage reports: these are ours, also a past drag's
    }

    // Whether the reports pay for a drag's read of `wanted`; pauses and resumes them.
    bool Worthwhile(xcb_connection_t* qt, const Rect& wanted) {
        const bool near = last_.width() > 0 && Inside(wanted, Grown(last_, kMargin));
        last_ = wanted;
        near_ = near ? near_ + 1 : 0;
        far_ = near ? 0 : far_ + 1;
        if (!paused_ && far_ >= kSweep) {
            Stop(qt);
            paused_ = true;
        } else if (paused_ && near_ >= kSettle) {
            paused_ = false;
        }
        return !paused_;
    }

    // Whether reads can be served (Serve): during a drag, from its first read on (the
    // reports on Qt's connection `qt`, for `root`), once the server has the report
    // request. The answer to a question sent after it says so; it is not waited for.
    bool Ready(xcb_connection_t* qt, xcb_window_t root) {
        if (unavailable_ || off_) return false;
        if (damage_ == 0) {
            Start(qt, root);
            return false;
        }
        if (!live_) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            if (!xcb_poll_for_reply(qt, sync_.sequence, &reply, &error)) return false;
            std::free(reply);
            std::free(error);
            syncPending_ = false;
            // Answered after the create: its error, if any, is in.
            if (xcb_generic_error_t* failed = xcb_request_check(qt, create_)) {
                std::free(failed);
                createPending_ = false;
                damage_ = 0;  // never made
                Stop(qt);
                unavailable_ = true;
                return false;
            }
            createPending_ = false;
            live_ = true;
        }
        return true;
    }

    // Copies `shares` (their bounds `wanted`) from the block into `out`, reading a new
    // block through `c` when they are not all in a block that is still as read. False
    // when the read failed.
    bool Serve(xcb_connection_t* qt, xcb_connection_t* c, xcb_window_t root, Point origin,
               const std::vector<Rect>& shares, const Rect& wanted, Surface& out) {
        if (!fresh_ || !Inside(wanted, block_)) {
            if (rootSize_.width() == 0) {
                // The root's size now (a screen change since the connection was
                // opened has changed it); asked at the drag's start.
                xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(qt, geometry_, nullptr);
                geometryPending_ = false;
                if (!g) {
                    off_ = true;  // reads ask the server until the drag ends
                    return false;
                }
                rootSize_ = Rect::fromSize(0, 0, g->width, g->height);
                std::free(g);
            }
            const Rect grown = Intersect(Grown(wanted, kMargin), rootSize_);
            if (!Inside(wanted, grown)) return false;
            fresh_ = false;
            xcb_get_image_reply_t* reply =
                xcb_get_image_reply(c, AskRootImage(c, root, grown), nullptr);
            if (!reply) {
                off_ = true;  // off the root (it shrank), or gone: ask the server until the end
                return false;
            }
            const auto w = static_cast<std::size_t>(grown.width());
            pixels_.resize(w * static_cast<std::size_t>(grown.height()));
            fresh_ = CopyRootImage(*reply, grown, [&](int y) {
                return pixels_.data() + static_cast<std::size_t>(y) * w;
            });
            if (fresh_) block_ = grown;
            std::free(reply);
            if (!fresh_) return false;
        }
        const auto w = static_cast<std::size_t>(block_.width());
        for (const Rect& r : shares) {
            for (int y = r.top; y < r.bottom; ++y) {
                const std::uint32_t* from = pixels_.data() +
                                            static_cast<std::size_t>(y - block_.top) * w +
                                            (r.left - block_.left);
                std::memcpy(out.row(y - origin.y) + (r.left - origin.x), from,
                            static_cast<std::size_t>(r.width()) * 4);
            }
        }
        return true;
    }

    // The drag is over: no more reports, nothing kept.
    void End(xcb_connection_t* qt) {
        Stop(qt);
        last_ = {};
        near_ = far_ = 0;
        paused_ = false;
    }

  private:
    // No more reports and no block, until the next Ready.
    void Stop(xcb_connection_t* qt) {
        if (createPending_) {
            // A drag shorter than the answer: whether the object was made at all.
            if (xcb_generic_error_t* failed = xcb_request_check(qt, create_)) {
                std::free(failed);
                damage_ = 0;
            }
            createPending_ = false;
        }
        if (damage_ != 0) {
            DamageDestroyRequest destroy{0, 0, 0, damage_};
            SendDamageRequest(qt, kDamageDestroy, true, 0, destroy);
            damage_ = 0;
            xcb_flush(qt);  // the reports stop now, not at Qt's next request
        }
        if (syncPending_) xcb_discard_reply(qt, sync_.sequence);
        if (geometryPending_) xcb_discard_reply(qt, geometry_.sequence);
        syncPending_ = createPending_ = geometryPending_ = false;
        live_ = fresh_ = off_ = false;
        rootSize_ = {};
        pixels_.clear();
        pixels_.shrink_to_fit();
    }

    void Start(xcb_connection_t* qt, xcb_window_t root) {
        if (notify_ < 0) {
            const xcb_query_extension_reply_t* ext = xcb_get_extension_data(qt, &gDamageExtension);
            if (!ext || !ext->present) {
                unavailable_ = true;
                return;
            }
            notify_ = ext->first_event + kDamageNotify;
            // Once a connection, before its first damage request; the server answers
            // in order, so nothing waits for it.
            DamageQueryVersionRequest version{0, 0, 0, 1, 1};
            xcb_discard_reply(qt, SendDamageRequest(qt, kDamageQueryVersion, false, 0, version));
        }
        damage_ = xcb_generate_id(qt);
        DamageCreateRequest create{0, 0, 0, damage_, root, kReportRawRectangles, {}};
        create_ = {SendDamageRequest(qt, kDamageCreate, true, XCB_REQUEST_CHECKED, create)};
        sync_ = xcb_get_input_focus(qt);
        createPending_ = syncPending_ = true;
        geometry_ = xcb_get_geometry(qt, root);
        geometryPending_ = true;
        xcb_flush(qt);
    }

    int notify_ = -1;           // the damage report's event type, once known
    bool unavailable_ = false;  // no DAMAGE on this server, or it refused the request
    std::uint32_t damage_ = 0;  // the damage object's id, 0 for none
    xcb_void_cookie_t create_{};
    xcb_get_input_focus_cookie_t sync_{};
    xcb_get_geometry_cookie_t geometry_{};
    bool createPending_ = false, syncPending_ = false, geometryPending_ = false;
    bool off_ = false;    // this drag reads without the block (a root size or block read failed)
    bool live_ = false;   // the server has the report request
    bool fresh_ = false;  // block_ holds what is on the screen there
    Rect block_;
    Rect rootSize_;
    std::vector<std::uint32_t> pixels_;  // block_'s pixels, rows end to end, opaque
    Rect last_;                          // the drag's last read
    int near_ = 0, far_ = 0;             // reads in a row within / beyond the margin of the last
    bool paused_ = false;                // sweeping: no reports
};

ScreenWatch* gScreenWatch = nullptr;  // lives as long as the application
bool gDragging = false;

ScreenWatch* Watch() {
    if (!gScreenWatch && QCoreApplication::instance()) {
        gScreenWatch = new ScreenWatch;
        QCoreApplication::instance()->installNativeEventFilter(gScreenWatch);
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            delete gScreenWatch;
            gScreenWatch = nullptr;
        });
    }
    return gScreenWatch;
}

}  // namespace

void SetDragging(bool dragging) {
    if (dragging == gDragging) return;
    gDragging = dragging;
    if (!dragging && gScreenWatch) {
        if (xcb_connection_t* qt = Connection()) gScreenWatch->End(qt);
    }
}

bool ReadScreen(Point origin, const std::vector<Rect>& shares, Surface& out) {
    xcb_connection_t* const qt = Connection();
    if (!qt) return false;
    xcb_connection_t* const c = ReadConnection(qt);
    // The root and its pixel format stay for the connection's life.
    static xcb_connection_t* known = nullptr;
    static xcb_window_t root = XCB_WINDOW_NONE;
    static bool usable = false;
    if (known != c) {
        known = c;
        root = RootWindow(c);
        usable = root != XCB_WINDOW_NONE && RootIsXrgb32(c, root);
    }
    if (!usable) return false;
    if (shares.empty()) return true;
    if (gDragging) {
        ScreenWatch* watch = Watch();
        const Rect wanted = Bounds(shares);
        if (watch && watch->Worthwhile(qt, wanted) && watch->Ready(qt, root) &&
            watch->Serve(qt, c, root, origin, shares, wanted, out))
            return true;
    }
    // Every request first, then the replies: one round trip for all screens.
    std::vector<xcb_get_image_cookie_t> cookies;
    cookies.reserve(shares.size());
    for (const Rect& r : shares) cookies.push_back(AskRootImage(c, root, r));
    bool ok = true;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookies[i], nullptr);
        if (!reply) {
            ok = false;  // off the root (a screen list out of date), or gone
            continue;
        }
        const Rect& r = shares[i];
        ok = ok && CopyRootImage(*reply, r, [&](int y) {
                 return out.row(r.top - origin.y + y) + (r.left - origin.x);
             });
        std::free(reply);
    }
    return ok;
}

}  // namespace quelda::native
