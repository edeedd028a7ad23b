// The dropper of the Others window on the real X server: one pointer move while the
// dropper is held reads 25 x 25 screen pixels around the pointer, stretches them into
// the 50 x 50 magnifier, paints the swatch, and the window is repainted from its back
// image. Target: median under 2 ms per move.
//
// Needs an X server (DISPLAY); without one it says so and measures nothing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// Before any Qt header: the fake host has a member named like Qt's "slots" keyword.
#include "windows/host_fake.h"
#include "windows/others/others.h"

#include <QCoreApplication>

#include "platform/qt/qt_platform.h"

namespace {

using namespace quelda;

QtPlatform* gPlatform = nullptr;

// Lets the window be mapped and painted once before anything is timed.
void Settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// The whole move: the window handler's MouseMove (capture through Qt, magnifier,
// swatch) and the repaint that puts it on the screen.
void BM_DropperMove(benchmark::State& state) {
    fake::FakeHost host;
    FrmOthr othr(*gPlatform, host);
    othr.Form_Load();
    Window& window = othr.GetWindow();
    window.Move(200, 200);
    window.Show();
    Settle();
    othr.MouseDown(kLeftButton, 0, 30, 42);  // on the dropper
    for (auto _ : state) {
        othr.MouseMove(kLeftButton, 0, 30, 42);
        window.Refresh();
        QCoreApplication::processEvents();
    }
    othr.MouseUp(kLeftButton, 0, 30, 42);
    othr.Form_Unload();
    Settle();
}
BENCHMARK(BM_DropperMove)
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
