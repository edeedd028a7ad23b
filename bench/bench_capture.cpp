// The dropper of the Others window on the real X server, our side of a move only: the
// window handler's MouseMove at a new point every time (read 25 x 25 screen pixels
// around the pointer, stretch them into the 50 x 50 magnifier, paint the swatch) and
// the queued repaint of the changed rectangles. It does not wait for the pixels to
// reach the screen: bench/latency.sh measures that, from outside, against a minimal
// X client.
//
// Needs an X server (DISPLAY); without one it says so and measures nothing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// Before any Qt header: the fake host has a member named like Qt's "slots" keyword.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "fakes/fake_program.h"
#include "platform/qt/qt_platform.h"
#include "windows/others/others_window.h"

namespace {

using namespace quelda;

QtPlatform* gPlatform = nullptr;

// Lets the window be mapped and painted once before anything is timed.
void Settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// A move: the handler with the pointer at a new place every time (so the picture and
// the swatch change), then the events it queued (the repaint).
void BM_DropperMoveHandler(benchmark::State& state) {
    fake::FakeProgram host;
    OthersWindow others(*gPlatform, host, host.settings, host.colourSlots);
    others.Load();
    Window& window = others.GetWindow();
    window.Move(200, 200);
    window.Show();
    Settle();
    others.MouseDown(kLeftButton, 0, 30, 42);  // on the dropper
    int step = 0;
    for (auto _ : state) {
        // Client points that sweep the window and the screen around it.
        const int x = -150 + (step * 37) % 500, y = -150 + (step * 53) % 400;
        ++step;
        others.MouseMove(kLeftButton, 0, x, y);
        QCoreApplication::processEvents();
    }
    others.MouseUp(kLeftButton, 0, 30, 42);
    others.Unload();
    Settle();
}
BENCHMARK(BM_DropperMoveHandler)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()  // the user waits for the X server too, not only for our CPU
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The screen read alone, for comparison: 25 x 25 pixels at the pointer.
void BM_CaptureScreen25(benchmark::State& state) {
    const Point p = gPlatform->CursorPos();
    const Rect area = Rect::fromSize(p.x - 12, p.y - 12, 25, 25);
    for (auto _ : state) {
        auto shot = gPlatform->CaptureScreen(area);
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_CaptureScreen25)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()  // the user waits for the X server too, not only for our CPU
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same read through Qt's screen grab (a pixmap, then an image conversion): the
// reference for the direct read above.
void BM_CaptureScreen25QtGrab(benchmark::State& state) {
    const Point p = gPlatform->CursorPos();
    QScreen* screen = QGuiApplication::primaryScreen();
    for (auto _ : state) {
        QImage image = screen->grabWindow(0, p.x - 12, p.y - 12, 25, 25).toImage();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_CaptureScreen25QtGrab)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr,
                     "bench_capture: skipped, DISPLAY is not set (it measures the real X "
                     "screen; run it under X or Xvfb)\n");
        return 0;
    }
    PrepareQtEnvironment();
    QtPlatform platform(argc, argv);
    gPlatform = &platform;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gPlatform = nullptr;
    return 0;
}
