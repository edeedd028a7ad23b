// X11: the pointer put on a device pixel (the dropper's keyboard nudges) and the
// global pick key, a passive grab of one key on the root window.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/native.h"
#include "platform/qt/native_xcb.h"

namespace quelda::native {

using xcb::Connection;
using xcb::RootWindow;

namespace {

// The X keysym of a Windows virtual-key code, 0 for a code without one here.
std::uint32_t KeysymOf(int vkCode) {
    if (vkCode >= 'A' && vkCode <= 'Z') return static_cast<std::uint32_t>(vkCode - 'A' + 'a');
    if (vkCode >= '0' && vkCode <= '9') return static_cast<std::uint32_t>(vkCode);
    if (vkCode >= vk::F1 && vkCode <= vk::F1 + 23)
        return 0xffbeu + static_cast<std::uint32_t>(vkCode - vk::F1);  // XK_F1..
    if (vkCode >= vk::Numpad0 && vkCode <= vk::Numpad0 + 9)
        return 0xffb0u + static_cast<std::uint32_t>(vkCode - vk::Numpad0);  // XK_KP_0..
    struct Pair {
        int vk;
        std::uint32_t keysym;
    };
    static constexpr Pair kPairs[] = {
        {vk::Back, 0xff08},
        {vk::Tab, 0xff09},
        {vk::Return, 0xff0d},
        {vk::Pause, 0xff13},
        {vk::Escape, 0xff1b},
        {vk::Space, 0x20},
        {vk::Prior, 0xff55},
        {vk::Next, 0xff56},
        {vk::End, 0xff57},
        {vk::Home, 0xff50},
        {vk::Left, 0xff51},
        {vk::Up, 0xff52},
        {vk::Right, 0xff53},
        {vk::Down, 0xff54},
        {44, 0xff61},  // Print
        {vk::Insert, 0xff63},
        {vk::Delete, 0xffff},
        {vk::Multiply, 0xffaa},
        {vk::Add, 0xffab},
        {vk::Subtract, 0xffad},
        {vk::Decimal, 0xffae},
        {vk::Divide, 0xffaf},
        {186, ';'},
        {187, '='},
        {188, ','},
        {189, '-'},
        {190, '.'},
        {191, '/'},
        {192, '`'},
        {219, '['},
        {220, '\\'},
        {221, ']'},
        {222, '\''},
    };
    for (const Pair& p : kPairs)
        if (p.vk == vkCode) return p.keysym;
    return 0;
}

// The first key code whose keys carry `keysym`, 0 for none.
xcb_keycode_t KeycodeOf(xcb_connection_t* c, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int per = map->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int i = 0; i < per && i < 2; ++i)  // the plain and the shifted symbol
            if (syms[k * per + i] == keysym) found = static_cast<xcb_keycode_t>(first + k);
    std::free(map);
    return found;
}

std::uint16_t ModifiersOf(int shift) {
    std::uint16_t m = 0;
    if (shift & kShiftMask) m |= XCB_MOD_MASK_SHIFT;
    if (shift & kCtrlMask) m |= XCB_MOD_MASK_CONTROL;
    if (shift & kAltMask) m |= XCB_MOD_MASK_1;
    return m;
}

// Caps Lock and Num Lock (Mod2 on every common layout) change nothing of the key.
constexpr std::uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                           XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t kKeyModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

class KeyWatch final : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || keycode == 0) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) != XCB_KEY_PRESS) return false;
        const auto* k = static_cast<const xcb_key_press_event_t*>(message);
        if (k->event != root || k->detail != keycode || (k->state & kKeyModifiers) != modifiers)
            return false;
        // From the event loop: the pick it starts runs a loop of its own.
        if (pressed) {
            void (*run)(void*) = pressed;
            void* with = context;
            QTimer::singleShot(0, QCoreApplication::instance(), [run, with] { run(with); });
        }
        return true;
    }

    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_keycode_t keycode = 0;
    std::uint16_t modifiers = 0;
    void (*pressed)(void*) = nullptr;
    void* context = nullptr;
};

KeyWatch* gKeyWatch = nullptr;  // lives as long as the application

void Ungrab(xcb_connection_t* c) {
    if (!gKeyWatch || gKeyWatch->keycode == 0) return;
    for (const std::uint16_t lock : kLockVariants)
        xcb_ungrab_key(c, gKeyWatch->keycode, gKeyWatch->root,
                       static_cast<std::uint16_t>(gKeyWatch->modifiers | lock));
    xcb_flush(c);
    gKeyWatch->keycode = 0;
}

}  // namespace

bool WarpPointer(Point device) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    const xcb_window_t root = RootWindow(c);
    if (root == XCB_WINDOW_NONE) return false;
    xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(device.x),
                     static_cast<std::int16_t>(device.y));
    xcb_flush(c);
    return true;
}

KeyGrab GrabGlobalKey(int keyCode, int shift, void (*pressed)(void*), void* context) {
    xcb_connection_t* c = Connection();
    if (!c || !QCoreApplication::instance()) return KeyGrab::Unsupported;
    const xcb_window_t root = RootWindow(c);
    if (root == XCB_WINDOW_NONE) return KeyGrab::Unsupported;
    if (!gKeyWatch) {
        gKeyWatch = new KeyWatch;
        QCoreApplication::instance()->installNativeEventFilter(gKeyWatch);
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            delete gKeyWatch;
            gKeyWatch = nullptr;
        });
    }
    Ungrab(c);
    const std::uint32_t keysym = KeysymOf(keyCode);
    const xcb_keycode_t keycode = keysym != 0 ? KeycodeOf(c, keysym) : 0;
    if (keycode == 0) return KeyGrab::NoSuchKey;
    const std::uint16_t modifiers = ModifiersOf(shift);
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint16_t lock : kLockVariants)
        cookies.push_back(xcb_grab_key_checked(c, 0, root,
                                               static_cast<std::uint16_t>(modifiers | lock),
                                               keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool taken = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        // BadAccess: another client grabbed the key; any other error leaves it as
        // unusable all the same.
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            std::free(error);
            taken = true;
        }
    }
    gKeyWatch->root = root;
    gKeyWatch->keycode = keycode;
    gKeyWatch->modifiers = modifiers;
    if (taken) {
        // Another client holds the key with one of the variants at least: none is kept,
        // so the key never works only half the time.
        Ungrab(c);
        return KeyGrab::Taken;
    }
    gKeyWatch->pressed = pressed;
    gKeyWatch->context = context;
    return KeyGrab::Grabbed;
}

void UngrabGlobalKey() {
    if (xcb_connection_t* c = Connection()) Ungrab(c);
}

}  // namespace quelda::native
