// HsbToRgb against QColor's HSV conversion on the same inputs, and one whole
// saturation/brightness graph of the HSB window (140 x 140 pixels).

#include <benchmark/benchmark.h>

#include <QColor>
#include <cstdint>
#include <vector>

#include "colour/colour.h"

namespace {

// A fixed spread of inputs as the HSB window produces them: whole hues, saturation
// and brightness in steps of the graph.
struct Inputs {
    std::vector<quelda::HsbValue> values;
    Inputs() {
        for (int i = 0; i < 4096; ++i) {
            const double h = (i * 37) % 360;
            const double s = ((i * 13) % 140) / 139.0;
            const double b = ((i * 29) % 140) / 139.0;
            values.push_back({h, s, b});
        }
    }
};

const Inputs& GetInputs() {
    static const Inputs inputs;
    return inputs;
}

void BM_HsbToRgb(benchmark::State& state) {
    std::vector<quelda::HsbValue> values = GetInputs().values;
    std::size_t i = 0;
    for (auto _ : state) {
        quelda::HsbValue& hsb = values[i];
        benchmark::DoNotOptimize(quelda::HsbToRgb(hsb));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HsbToRgb);

void BM_QColorFromHsvF(benchmark::State& state) {
    const std::vector<quelda::HsbValue>& values = GetInputs().values;
    std::size_t i = 0;
    for (auto _ : state) {
        const quelda::HsbValue& hsb = values[i];
        benchmark::DoNotOptimize(QColor::fromHsvF(static_cast<float>(hsb.H / 360.0),
                                                  static_cast<float>(hsb.S),
                                                  static_cast<float>(hsb.B))
                                     .rgb());
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QColorFromHsvF);

// The whole graph as the window fills it is BM_FillSaturationBrightness (bench_hsb.cpp),
// which calls the program's own fill.

}  // namespace

BENCHMARK_MAIN();
