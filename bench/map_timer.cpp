// quelda_map_timer: milliseconds from a cause to the MapNotify of a window with a given
// title, read from the X server's own events (no polling of the window list; the wait
// sleeps on the connection).
//
//   quelda_map_timer exec TITLE PROGRAM [ARGS...]  from fork+exec of PROGRAM
//   quelda_map_timer key TITLE KEYSYM               from a synthetic press and release
//                                                    of KEYSYM (hex, e.g. ffc1 = F4)
//
// Prints the milliseconds on stdout; for exec also the child's pid and the CPU time its
// threads had used by then (ms, from /proc/PID/task/*/schedstat). Exits 1 after 10 s
// without the window. Windows are found as children of the root window (no window
// manager reparents them on the private Xvfb of the benchmarks).

#include <dirent.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string Title(xcb_connection_t* c, xcb_window_t w) {
    const char* name = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    std::string title;
    const xcb_atom_t netName = atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    for (xcb_atom_t property : {netName, xcb_atom_t{XCB_ATOM_WM_NAME}}) {
        if (property == XCB_ATOM_NONE) continue;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (r != nullptr) {
            title.assign(static_cast<const char*>(xcb_get_property_value(r)),
                         static_cast<std::size_t>(xcb_get_property_value_length(r)));
            std::free(r);
        }
        if (!title.empty()) break;
    }
    std::free(atom);
    return title;
}

xcb_keycode_t KeycodeOf(xcb_connection_t* c, xcb_keysym_t sym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    xcb_keycode_t found = 0;
    if (map != nullptr) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int k = 0; k < count && found == 0; ++k)
            for (int j = 0; j < map->keysyms_per_keycode; ++j)
                if (syms[k * map->keysyms_per_keycode + j] == sym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
        std::free(map);
    }
    return found;
}

// The CPU time of every thread of `pid` so far, in ms (-1 if unreadable).
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (in >> onCpu) ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (std::strcmp(argv[1], "exec") != 0 && std::strcmp(argv[1], "key") != 0)) {
        std::fprintf(stderr, "usage: %s exec TITLE PROGRAM [ARGS...] | key TITLE KEYSYM\n",
                     argv[0]);
        return 2;
    }
    const std::string title = argv[2];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    pid_t child = 0;
    Clock::time_point start;
    if (std::strcmp(argv[1], "exec") == 0) {
        start = Clock::now();
        child = fork();
        if (child == 0) {
            execv(argv[3], argv + 3);
            _exit(127);
        }
    } else {
        const auto sym = static_cast<xcb_keysym_t>(std::strtoul(argv[3], nullptr, 16));
        const xcb_keycode_t code = KeycodeOf(c, sym);
        if (code == 0) return 2;
        start = Clock::now();
        xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

    const Clock::time_point limit = start + std::chrono::seconds(10);
    pollfd server{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < limit) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (e == nullptr) {
            if (xcb_connection_has_error(c)) return 1;
            // Sleeps until the server sends something (no busy wait that would take a
            // core from the program being timed).
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
            ::poll(&server, 1, static_cast<int>(std::max<long long>(1, left.count())));
            continue;
        }
        const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
        const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
        std::free(e);
        if (!mapped) continue;
        const Clock::time_point at = Clock::now();
        const double cpu = child != 0 ? CpuMs(child) : 0;
        if (Title(c, w) != title) continue;
        const double ms = std::chrono::duration<double, std::milli>(at - start).count();
        if (child != 0)
            std::printf("%.2f %d %.2f\n", ms, static_cast<int>(child), cpu);
        else
            std::printf("%.2f\n", ms);
        xcb_disconnect(c);
        return 0;
    }
    xcb_disconnect(c);
    return 1;
}
