// Another program that holds a key: grabs Ctrl + Alt + the key of the keysym given
// (hexadecimal, "70" for p) on the root window, prints "ready" once the server has
// taken the grab (or "refused"), and keeps it until it is killed.
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const unsigned long keysym = std::strtoul(argv[1], nullptr, 16);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!map) return 1;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t keycode = 0;
    for (int k = 0; k < count && !keycode; ++k)
        if (syms[k * map->keysyms_per_keycode] == keysym)
            keycode = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    std::free(map);
    if (!keycode) return 1;
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_grab_key_checked(c, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, keycode,
                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::puts(error ? "refused" : "ready");
    std::fflush(stdout);
    std::free(error);
    while (true) pause();
}
