// The HSB window's saturation/brightness graph: one HsbToRgb per pixel, written
// straight into the back image rows. Target: under 0.2 ms for the 140-pixel graph.

#include <benchmark/benchmark.h>

#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "windows/hsb/hsb_graph.h"
#include "windows/hsb/hsb_window.h"

namespace {

using namespace quelda;

// The graph alone, into a back image of the window's size (graph side + 50).
void BM_FillSaturationBrightness(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    Surface back(g + 50, g + 43);
    double hue = 0;
    for (auto _ : state) {
        FillSaturationBrightness(back, 10, 28, g, hue);
        benchmark::DoNotOptimize(back.data());
        hue = hue >= 359 ? 0.5 : hue + 7.25;  // a new, fractional hue every time
    }
    state.SetItemsProcessed(state.iterations() * g * g);
}
BENCHMARK(BM_FillSaturationBrightness)->Arg(60)->Arg(100)->Arg(140)->Unit(benchmark::kMicrosecond);

// The whole ShowColour path on the fake platform: a new hue each time, so the graph is
// recomputed and the three knobs redrawn.
void BM_SetHSB2NewHue(benchmark::State& state) {
    const int g = static_cast<int>(state.range(0));
    fake::FakePlatform platform;
    fake::FakeProgram host;
    host.settings.hsbWidth = g + 50;
    HsbWindow hsb(platform, host, host.settings, host.colourSlots);
    hsb.Load();
    const ColorValue colours[] = {PackRgb(51, 102, 153), PackRgb(255, 128, 0), PackRgb(30, 200, 90),
                                  PackRgb(200, 20, 180)};
    int i = 0;
    for (auto _ : state) {
        hsb.ShowColour(colours[i]);
        i = (i + 1) % 4;
    }
    state.SetItemsProcessed(state.iterations() * g * g);
}
BENCHMARK(BM_SetHSB2NewHue)->Arg(60)->Arg(100)->Arg(140)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
