#pragma once
// What the X11 files (native_xcb_window.cpp, native_xcb_screen.cpp,
// native_xcb_pointer.cpp) share: Qt's xcb connection, our screen's root window and
// whether its pixels are ours as they are. Private to src/platform/qt.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quelda::native::xcb {

inline xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen number of DISPLAY (":0.1" gives 1); Qt opens the default screen.
inline int ScreenNumber() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const char* colon = std::strrchr(display, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::atoi(dot + 1) : 0;
}

inline xcb_window_t RootWindow(xcb_connection_t* c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = ScreenNumber(); n > 0 && it.rem > 1; --n) xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether the root window's pixels come as 0x00RRGGBB words in this machine's byte
// order (24 or 32 bits deep, 32 bits a pixel, true colour): then an image of the root
// copies straight into a Surface.
inline bool RootIsXrgb32(xcb_connection_t* c, xcb_window_t root) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const std::uint32_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* screen = it.data;
        if (screen->root != root) continue;
        if (screen->root_depth != 24 && screen->root_depth != 32) return false;
        bool bits32 = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
            if (f.data->depth == screen->root_depth) bits32 = f.data->bits_per_pixel == 32;
        }
        if (!bits32) return false;
        for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != screen->root_visual) continue;
                return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u &&
                       v.data->blue_mask == 0xFFu;
            }
        }
        return false;
    }
    return false;
}

}  // namespace quelda::native::xcb
