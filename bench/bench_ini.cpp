// INI access at the sizes the program meets at worst: a key.ini of 1,000 shortcut
// entries read through IniGetInt at start-up (target: all 3,000 reads under 20 ms, also
// right after the program wrote the file)
// and a favorite.ini of 1,500 entries rewritten in one IniBatch of 3,000 writes
// (target: under 30 ms, the flush to disk included).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace {

using quelda::IniBatch;
using quelda::IniGetInt;
using quelda::testing::TempDir;

constexpr int kKeyEntries = 1000;
constexpr int kFavorites = 1500;

std::string KeyIni() {
    std::string text = "[GENERAL]\nboolKey=-1\nKeyMax=" + std::to_string(kKeyEntries - 1) + "\n";
    for (int n = 0; n < kKeyEntries; ++n) {
        const std::string i = std::to_string(n);
        text += "KeyCode" + i + "=" + std::to_string(65 + n % 26) + "\nShift" + i + "=" +
                std::to_string(n % 8) + "\nAction" + i + "=" + std::to_string(n % 25) + "\n";
    }
    return text;
}

std::string FavoriteIni() {
    std::string names = "[COLOR NAME]\n";
    std::string codes = "[COLOR CODE]\n";
    for (int n = 0; n < kFavorites; ++n) {
        names += "FavName" + std::to_string(n) + "=Favourite colour " + std::to_string(n) + "\n";
        codes += "FavCode" + std::to_string(n) + "=" + std::to_string(n * 11111) + "\n";
    }
    return "[GENERAL]\nColNum=" + std::to_string(kFavorites) + "\n" + names + codes;
}

// Every entry of key.ini, one IniGetInt per value (3,000 reads): the INI layer's
// cached lookups, not the shortcut loader (which reads the section once).
std::int64_t ReadAllKeys(const std::string& path) {
    std::int64_t sum = 0;
    for (int n = 0; n < kKeyEntries; ++n) {
        const std::string i = std::to_string(n);
        sum += IniGetInt(path, "GENERAL", "KeyCode" + i);
        sum += IniGetInt(path, "GENERAL", "Shift" + i);
        sum += IniGetInt(path, "GENERAL", "Action" + i);
    }
    return sum;
}

// key.ini as at start-up: written long ago, read for the first time (cold cache).
void BM_KeyIni3000Reads(benchmark::State& state) {
    TempDir dir;
    dir.Write("key.ini", KeyIni());
    const std::string path = dir.File("key.ini");
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    for (auto _ : state) {
        quelda::IniClearCache();
        benchmark::DoNotOptimize(ReadAllKeys(path));
    }
}
BENCHMARK(BM_KeyIni3000Reads)->Unit(benchmark::kMillisecond);

// key.ini as at a first start: written through the INI layer, then read at once. The
// cache holds what was written, so the reads need no look at the file's text.
void BM_KeyIni3000ReadsJustWritten(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.File("key.ini");
    const quelda::IniText text(KeyIni());
    const std::vector<std::string> keys = text.GetSection("GENERAL");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        quelda::IniClearCache();
        {
            IniBatch batch(path);
            for (const std::string& line : keys) {
                const std::size_t eq = line.find('=');
                batch.Put("GENERAL", line.substr(0, eq), line.substr(eq + 1));
            }
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadAllKeys(path));
    }
}
BENCHMARK(BM_KeyIni3000ReadsJustWritten)->Unit(benchmark::kMillisecond);

// The same right after another program wrote the file: every read compares the file's
// text with the cache, as a change within the same clock tick could not be seen
// otherwise.
void BM_KeyIni3000ReadsJustWrittenByOther(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.File("key.ini");
    for (auto _ : state) {
        state.PauseTiming();
        dir.Write("key.ini", KeyIni());
        quelda::IniClearCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadAllKeys(path));
    }
}
BENCHMARK(BM_KeyIni3000ReadsJustWrittenByOther)->Unit(benchmark::kMillisecond);

void BM_FavoriteIniBatch3000Writes(benchmark::State& state) {
    TempDir dir;
    dir.Write("favorite.ini", FavoriteIni());
    const std::string path = dir.File("favorite.ini");
    int round = 0;
    for (auto _ : state) {
        ++round;
        IniBatch batch(path);
        for (int n = 0; n < kFavorites; ++n) {
            const std::string i = std::to_string(n);
            batch.Put("COLOR NAME", "FavName" + i, "Renamed " + std::to_string(n + round));
            batch.Put("COLOR CODE", "FavCode" + i, std::to_string((n + round) % 16777216));
        }
        if (!batch.Commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_FavoriteIniBatch3000Writes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
