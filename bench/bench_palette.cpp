// Palette import end to end: a 32,767-colour GIMP palette (the whole favourite list)
// and a 1 MB stylesheet, each read, parsed, appended to an empty list and saved (the
// .bak copy and one durable atomic replace of favorite.ini), as the menu's Import
// Palette... does it.
//
// Each figure is also given as a ratio (x_ref) to reading the palette file whole
// (fileio::ReadWhole), timed in the same iterations; ref_ms is that reference.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"
#include "state/favorite_palette.h"

namespace {

using quelda::testing::TempDir;
namespace fileio = quelda::fileio;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

std::string GplOf(int n) {
    std::string gpl = "GIMP Palette\nName: Big\nColumns: 16\n#\n";
    char row[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(row, sizeof row, "%3d %3d %3d\tColour %d\n", i & 255, (i >> 8) & 255,
                      (i * 7) & 255, i);
        gpl += row;
    }
    return gpl;
}

// About 1 MB of a site's stylesheet: custom properties in :root, then rules whose
// values hold hex codes, rgb(), hsl() and oklch() colours among lengths and fonts.
std::string StylesheetOf(std::size_t bytes) {
    std::string css = "/* generated */\n:root {\n";
    char line[256];
    for (int i = 0; i < 200; ++i) {
        std::snprintf(line, sizeof line, "  --c%d: #%02x%02x%02x;\n", i, i & 255, (i * 3) & 255,
                      (i * 5) & 255);
        css += line;
    }
    css += "}\n";
    for (int i = 0; css.size() < bytes; ++i) {
        std::snprintf(line, sizeof line,
                      ".block-%d:hover > .item { color: #%06x; margin: 0 4px; font-family: "
                      "\"Tan\", serif;\n  background: linear-gradient(rgb(%d %d %d), "
                      "hsl(%d 50%% 40%%)); border: 1px solid oklch(60%% 0.1 %d); }\n",
                      i, (i * 2654435761u) & 0xFFFFFF, i & 255, (i >> 3) & 255, (i * 7) & 255,
                      i % 360, i % 360);
        css += line;
    }
    return css;
}

void Report(benchmark::State& state, double op, double ref, std::size_t colors) {
    state.counters["ref_ms"] = benchmark::Counter(ref * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["x_ref"] = ref > 0 ? op / ref : 0;
    state.counters["colours"] = static_cast<double>(colors);
}

void ImportBench(benchmark::State& state, const std::string& fileName, const std::string& content) {
    TempDir dir;
    const std::string palette = dir.File(fileName);
    std::ofstream(palette, std::ios::binary) << content;
    const std::string ini = dir.File("favorite.ini");
    double op = 0, ref = 0;
    std::size_t colors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(ini);
        std::filesystem::remove(ini + ".bak");
        quelda::IniClearCache();
        state.ResumeTiming();

        Clock::time_point start = Clock::now();
        quelda::FavoriteStore store(ini);
        quelda::FavoriteList list;
        store.LoadFavorites(list);
        const quelda::PaletteTransfer done = quelda::ImportPaletteFile(store, list, palette);
        const double seconds = Seconds(start);
        if (!done.ok) {
            state.SkipWithError(done.message.c_str());
            break;
        }
        colors = done.colors;
        op += seconds;
        state.SetIterationTime(seconds);

        start = Clock::now();
        std::string read;
        fileio::Stamp stamp;
        fileio::ReadWhole(palette, read, stamp);
        benchmark::DoNotOptimize(read.data());
        ref += Seconds(start);
    }
    Report(state, op, ref, colors);
}

void BM_ImportGpl32767(benchmark::State& state) {
    ImportBench(state, "big.gpl", GplOf(quelda::kMaxFavorites));
}
BENCHMARK(BM_ImportGpl32767)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportStylesheet1MB(benchmark::State& state) {
    ImportBench(state, "site.css", StylesheetOf(std::size_t{1} << 20));
}
BENCHMARK(BM_ImportStylesheet1MB)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
