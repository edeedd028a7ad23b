// X11: the device pixel of every pointer press, release and motion (core and
// XInput 2 events), taken before Qt rounds it to logical pixels.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/qt/native.h"
#include "platform/qt/native_xcb.h"

namespace quelda::native {

using xcb::Connection;

namespace {

// The start of an XInput 2 device event (press, release, motion) as xcb delivers it:
// the wire event with xcb's full_sequence after its first 32 bytes. Positions are
// 16.16 fixed point.
struct XiDeviceEvent {
    std::uint8_t response_type, extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t event_type, deviceid;
    std::uint32_t time, detail, root, event, child, full_sequence;
    std::int32_t root_x, root_y;
};
constexpr std::uint16_t kXiButtonPress = 4, kXiButtonRelease = 5, kXiMotion = 6;

class PointerWatch final : public QAbstractNativeEventFilter {
  public:
    // The extension's opcode is asked for here and read at the first generic event:
    // start-up does not wait for the answer.
    explicit PointerWatch(xcb_connection_t* c)
        : c_(c), xiQuery_(xcb_query_extension(c, 15, "XInputExtension")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7F) {
            case XCB_BUTTON_PRESS:
            case XCB_BUTTON_RELEASE: {
                const auto* b = static_cast<const xcb_button_press_event_t*>(message);
                last = Point{b->root_x, b->root_y};
                break;
            }
            case XCB_MOTION_NOTIFY: {
                const auto* m = static_cast<const xcb_motion_notify_event_t*>(message);
                last = Point{m->root_x, m->root_y};
                break;
            }
            case XCB_GE_GENERIC: {
                const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
                if (XiOpcode() < 0 || g->extension != XiOpcode()) break;
                if (g->event_type != kXiButtonPress && g->event_type != kXiButtonRelease &&
                    g->event_type != kXiMotion) {
                    break;
                }
                const auto* d = static_cast<const XiDeviceEvent*>(message);
                // The pixel holds the position: the integer part, rounded down.
                last = Point{d->root_x >> 16, d->root_y >> 16};
                break;
            }
            default:
                break;
        }
        return false;
    }

    std::optional<Point> last;

  private:
    int XiOpcode() {
        if (c_) {
            if (xcb_query_extension_reply_t* reply =
                    xcb_query_extension_reply(c_, xiQuery_, nullptr)) {
                if (reply->present) xiOpcode_ = reply->major_opcode;
                std::free(reply);
            }
            c_ = nullptr;
        }
        return xiOpcode_;
    }

    xcb_connection_t* c_;  // until the opcode's answer is read
    xcb_query_extension_cookie_t xiQuery_;
    int xiOpcode_ = -1;
};

PointerWatch* gPointerWatch = nullptr;  // lives as long as the application

}  // namespace

void WatchPointer() {
    if (gPointerWatch || !QCoreApplication::instance()) return;
    xcb_connection_t* c = Connection();
    if (!c) return;
    gPointerWatch = new PointerWatch(c);
    QCoreApplication::instance()->installNativeEventFilter(gPointerWatch);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
        delete gPointerWatch;
        gPointerWatch = nullptr;
    });
}

std::optional<Point> LastPointer() {
    return gPointerWatch ? gPointerWatch->last : std::nullopt;
}

}  // namespace quelda::native
