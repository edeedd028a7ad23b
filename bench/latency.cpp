// From a pointer move to the changed pixels on the screen, measured from outside: an
// XTest pointer move is sent, then a small rectangle of the screen is read until it
// changes. Prints the median and the 90th percentile in milliseconds, then the number
// of moves that changed nothing within a second. With QUELDA_LATENCY_SAMPLES set, every
// move's milliseconds are also appended to that file, one per line.
//
//   quelda_latency floor <moves>
//       A minimal X client at (700, 300) that fills a rectangle in a colour taken
//       from the pointer position on every motion: the floor of what X allows.
//   quelda_latency drag <press x> <press y> <watch x> <watch y> <watch w> <watch h>
//                       <ax> <ay> <bx> <by> <moves>
//       Presses the left button at the press point, then moves between A and B with
//       the button held, waiting each time for the watched rectangle to change;
//       releases at the end. A striped window at (700, 600) gives the dropper
//       something to see. All coordinates are screen pixels.
//   quelda_latency nudge <press x> <press y> <watch x> <watch y> <watch w> <watch h>
//                        <ax> <ay> key|move <moves>
//       The same drag to A, then with the button held either the Right and Left arrow
//       keys in turn (key: the dropper's nudge by one pixel) or pointer moves of one
//       pixel right and back (move: the same change by the mouse), waiting each time
//       for the watched rectangle to change. Put A on the last pixel of a stripe.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
    int x, y, w, h;
};

xcb_window_t Root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The watched pixels of the screen, one round trip.
std::vector<std::uint8_t> Read(xcb_connection_t* c, const Watch& r) {
    const auto cookie =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(c), static_cast<std::int16_t>(r.x),
                      static_cast<std::int16_t>(r.y), static_cast<std::uint16_t>(r.w),
                      static_cast<std::uint16_t>(r.h), ~0u);
    std::vector<std::uint8_t> px;
    if (xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr)) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        px.assign(data, data + xcb_get_image_data_length(reply));
        std::free(reply);
    }
    return px;
}

void Motion(xcb_connection_t* c, int x, int y) {
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(c),
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
}

void Button(xcb_connection_t* c, bool down) {
    xcb_test_fake_input(c, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
}

void Sync(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Sends an input (`send`), then the milliseconds until the watched pixels change; -1
// after a second without a change.
template <typename Send>
double InputAndWait(xcb_connection_t* c, const Watch& watch, Send send) {
    const std::vector<std::uint8_t> before = Read(c, watch);
    const Clock::time_point t0 = Clock::now();
    send();
    xcb_flush(c);
    while (Clock::now() - t0 < std::chrono::seconds(1)) {
        if (Read(c, watch) != before)
            return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // Leave the processor to the X server and the program between reads: on one
        // or two cores a tight loop of requests would slow down what it measures.
        sched_yield();
    }
    return -1;
}

// A pointer move to (x, y), timed to the change of the watched pixels.
double MoveAndWait(xcb_connection_t* c, int x, int y, const Watch& watch) {
    return InputAndWait(c, watch, [&] { Motion(c, x, y); });
}

void Report(std::vector<double> ms, int lost) {
    if (const char* path = std::getenv("QUELDA_LATENCY_SAMPLES")) {
        if (std::FILE* f = std::fopen(path, "a")) {
            for (double t : ms) std::fprintf(f, "%.4f\n", t);
            std::fclose(f);
        }
    }
    if (ms.empty()) {
        std::printf("nan nan %d\n", lost);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p90 = ms[std::min(ms.size() - 1, ms.size() * 9 / 10)];
    std::printf("%.3f %.3f %d\n", median, p90, lost);
}

void Fill(xcb_connection_t* c, xcb_window_t w, xcb_gcontext_t gc, std::uint32_t colour, int x,
          int y, int width, int height) {
    xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
    const xcb_rectangle_t r{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                            static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
    xcb_poly_fill_rectangle(c, w, gc, 1, &r);
}

// A child process with its own connection: one unmanaged window, painted by `paint`
// on expose (pointer -1, -1) and, when `follow` is set, on every motion. Returns its
// pid once the window has been painted.
template <typename Paint>
pid_t Client(int x, int y, int w, int h, bool follow, Paint paint) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid != 0) {
        close(ready[1]);
        char ch;
        if (read(ready[0], &ch, 1) != 1) std::fprintf(stderr, "latency: client did not start\n");
        close(ready[0]);
        return pid;
    }
    close(ready[0]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) _exit(1);
    const xcb_window_t win = xcb_generate_id(c);
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_POINTER_MOTION};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, Root(c), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, win, 0, nullptr);
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, win, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_map_window(c, win);
    xcb_flush(c);
    bool told = false;
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const int type = e->response_type & 0x7F;
        if (type == XCB_EXPOSE) {
            paint(c, win, gc, -1, -1);
            Sync(c);
            if (!told) {
                told = write(ready[1], "x", 1) == 1;
                close(ready[1]);
            }
        } else if (type == XCB_MOTION_NOTIFY && follow) {
            const auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
            paint(c, win, gc, m->event_x, m->event_y);
            xcb_flush(c);
        }
        std::free(e);
    }
    _exit(0);
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

int Floor(int moves) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const pid_t pid = Client(
        700, 300, 100, 100, true,
        [](xcb_connection_t* cc, xcb_window_t w, xcb_gcontext_t gc, int px, int py) {
            // A colour from the pointer position, as a picker's swatch shows it.
            const std::uint32_t colour = px < 0 ? 0x202020u
                                                : ((static_cast<std::uint32_t>(px) * 0x0A0B0Cu) ^
                                                   (static_cast<std::uint32_t>(py) * 0x030507u)) |
                                                      0x404040u;
            Fill(cc, w, gc, colour & 0xFFFFFFu, 0, 0, 40, 40);
        });
    const Watch watch{705, 305, 4, 4};
    Motion(c, 750, 350);
    Sync(c);
    usleep(100000);
    std::vector<double> ms;
    int lost = 0;
    for (int i = 0; i < moves; ++i) {
        const double t = MoveAndWait(c, 750 + (i % 2 ? 0 : 8), 350, watch);
        if (t < 0)
            ++lost;
        else
            ms.push_back(t);
    }
    Stop(pid);
    Report(ms, lost);
    return 0;
}

// Shows stripes of 8 pixels (every move of 8 pixels sideways changes what is under the
// pointer), presses at (v[0], v[1]), moves to (v[6], v[7]) and waits for the watched
// pixels v[2..5]; then times `moves` steps, each by step(c, watch, i) (milliseconds,
// -1 for a step the pixels never showed), releases and reports them.
template <typename Step>
int TimedDrag(const int* v, int moves, Step step) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const pid_t pid =
        Client(700, 600, 200, 100, false,
               [](xcb_connection_t* cc, xcb_window_t w, xcb_gcontext_t gc, int, int) {
                   for (int x = 0; x < 200; x += 8)
                       Fill(cc, w, gc, (x / 8) % 2 ? 0xCC3366u : 0x33CC66u, x, 0, 8, 100);
               });
    const Watch watch{v[2], v[3], v[4], v[5]};
    Motion(c, v[0], v[1]);
    Sync(c);
    usleep(100000);
    Button(c, true);
    Sync(c);
    usleep(100000);
    MoveAndWait(c, v[6], v[7], watch);
    usleep(50000);
    std::vector<double> ms;
    int lost = 0;
    for (int i = 0; i < moves; ++i) {
        const double t = step(c, watch, i);
        if (t < 0)
            ++lost;
        else
            ms.push_back(t);
    }
    Button(c, false);
    Sync(c);
    Stop(pid);
    Report(ms, lost);
    return 0;
}

// Moves between (v[6], v[7]) and (v[8], v[9]).
int Drag(const int* v, int moves) {
    return TimedDrag(v, moves, [v](xcb_connection_t* c, const Watch& watch, int i) {
        const bool toB = i % 2 == 0;
        return MoveAndWait(c, toB ? v[8] : v[6], toB ? v[9] : v[7], watch);
    });
}

// The key code of a keysym (the first whose plain symbol it is), 0 for none.
xcb_keycode_t KeycodeOf(xcb_connection_t* c, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    xcb_keycode_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        if (syms[k * map->keysyms_per_keycode] == keysym)
            found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    std::free(map);
    return found;
}

// A key press and release, timed to the change of the watched pixels.
double KeyAndWait(xcb_connection_t* c, xcb_keycode_t key, const Watch& watch) {
    return InputAndWait(c, watch, [&] {
        xcb_test_fake_input(c, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    });
}

// One pixel right and back from (v[6], v[7]): by the arrow keys, or by pointer moves.
int Nudge(const int* v, bool keys, int moves) {
    xcb_connection_t* keyboard = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(keyboard)) return 1;
    const xcb_keycode_t right = KeycodeOf(keyboard, 0xff53), left = KeycodeOf(keyboard, 0xff51);
    xcb_disconnect(keyboard);
    return TimedDrag(v, moves, [=](xcb_connection_t* c, const Watch& watch, int i) {
        const bool toRight = i % 2 == 0;
        return keys ? KeyAndWait(c, toRight ? right : left, watch)
                    : MoveAndWait(c, v[6] + (toRight ? 1 : 0), v[7], watch);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "floor" && argc == 3) return Floor(std::atoi(argv[2]));
    if (mode == "drag" && argc == 13) {
        int v[10];
        for (int i = 0; i < 10; ++i) v[i] = std::atoi(argv[2 + i]);
        return Drag(v, std::atoi(argv[12]));
    }
    if (mode == "nudge" && argc == 12) {
        int v[8];
        for (int i = 0; i < 8; ++i) v[i] = std::atoi(argv[2 + i]);
        return Nudge(v, std::string(argv[10]) == "key", std::atoi(argv[11]));
    }
    std::fprintf(stderr,
                 "usage: quelda_latency floor <moves> | drag <10 numbers> <moves> | nudge <8 "
                 "numbers> key|move <moves>\n");
    return 2;
}
