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

// The graph at one hue as the HSB window draws it at its largest size (side 140): row i
// has brightness 1 - i / 140, column j saturation j / 140; each pixel is stored as
// 0x00RRGGBB (bytes blue, green, red in memory) into one pixel array.
void BM_HsbGraph140(benchmark::State& state) {
    constexpr int kSide = 140;
    std::vector<std::uint32_t> pixels(kSide * kSide);
    double hue = 0.25;  // a hue with a fraction, as a colour's hue usually has
    for (auto _ : state) {
        for (int i = 0; i < kSide; ++i) {
            std::uint32_t* row = pixels.data() + static_cast<std::size_t>(i) * kSide;
            const double b = 1 - static_cast<double>(i) / kSide;
            for (int j = 0; j < kSide; ++j) {
                quelda::HsbValue hsb{hue, static_cast<double>(j) / kSide, b};  // a copy
                const auto c = static_cast<std::uint32_t>(quelda::HsbToRgb(hsb));
                row[j] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
            }
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
        hue = hue >= 359 ? 0.25 : hue + 1;
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_HsbGraph140)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
