// The favourite store at 1,500 favourites, a long list for one user (some 60 KB of
// favorite.ini). Targets: the load at start-up under 10 ms; deleting the first entry
// (1,499 names and colours and ColNum rewritten, one durable atomic replace) under
// 30 ms; a rename under 5 ms.
//
// Each figure is also given as a ratio (x_ref) to a reference timed in the same
// iterations on the same file: for the load, reading favorite.ini whole
// (fileio::ReadWhole); for the saves, writing the bytes the save leaves with the same
// durable atomic replace (fileio::ReplaceAtomically). ref_ms is that reference.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"
#include "state/favorite_store.h"

namespace {

using quelda::FavoriteList;
using quelda::FavoriteStore;
using quelda::testing::TempDir;
namespace fileio = quelda::fileio;
using Clock = std::chrono::steady_clock;

constexpr int kFavorites = 1500;

FavoriteList LongList() {
    FavoriteList list;
    for (int n = 0; n < kFavorites; ++n) {
        list.names.push_back("Favourite colour " + std::to_string(n));
        list.codes.push_back(n * 11111 % 16777216);
    }
    return list;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// As at start-up, or minutes after the last change: written long ago, so the INI
// layer's cache may trust it by size and time (a file changed within the last clock
// ticks is compared by content on every access).
void MakeOld(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    quelda::IniGetInt(path, "GENERAL", "ColNum");  // the cache takes the new time
}

// favorite.ini holding LongList(), as the store writes it.
void WriteLongList(const std::string& path) {
    FavoriteStore store(path);
    FavoriteList list;
    store.LoadFavorites(list);
    store.SaveFavorites(LongList());
    MakeOld(path);
}

void Report(benchmark::State& state, double opSeconds, double refSeconds) {
    state.counters["ref_ms"] =
        benchmark::Counter(refSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["x_ref"] = refSeconds > 0 ? opSeconds / refSeconds : 0;
}

// The same bytes written the same way as the INI layer writes a save.
double TimeReferenceWrite(const std::string& path, const std::string& referencePath) {
    std::string content;
    fileio::Stamp stamp;
    fileio::ReadWhole(path, content, stamp);
    const Clock::time_point start = Clock::now();
    if (!fileio::ReplaceAtomically(referencePath, content, stamp.permissions, true, stamp)) {
        return 0;
    }
    return Seconds(start);
}

// The load at start-up: the INI cache is empty, the file is in the system's cache.
void BM_LoadFavorites1500(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.File("favorite.ini");
    WriteLongList(path);
    double op = 0;
    double ref = 0;
    for (auto _ : state) {
        quelda::IniClearCache();
        Clock::time_point start = Clock::now();
        FavoriteStore store(path);
        FavoriteList list;
        if (!store.LoadFavorites(list) || list.names.size() != kFavorites) {
            state.SkipWithError("load failed");
            break;
        }
        const double seconds = Seconds(start);
        op += seconds;
        state.SetIterationTime(seconds);

        start = Clock::now();
        std::string content;
        fileio::Stamp stamp;
        fileio::ReadWhole(path, content, stamp);
        benchmark::DoNotOptimize(content.data());
        ref += Seconds(start);
    }
    Report(state, op, ref);
}
BENCHMARK(BM_LoadFavorites1500)->UseManualTime()->Unit(benchmark::kMillisecond);

// One timed save of `list`, then the reference write of the same file; false when the
// save did not write (the run is then over).
bool TimeSave(benchmark::State& state, FavoriteStore& store, const FavoriteList& list,
              const TempDir& dir, double& op, double& ref) {
    const Clock::time_point start = Clock::now();
    if (store.SaveFavorites(list) != FavoriteStore::SaveOutcome::Written) {
        state.SkipWithError("save failed");
        return false;
    }
    const double seconds = Seconds(start);
    op += seconds;
    state.SetIterationTime(seconds);
    ref += TimeReferenceWrite(store.Path(), dir.File("reference.ini"));
    return true;
}

// Deleting the first favourite: every later entry moves up one index.
void BM_DeleteFirstOf1500(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.File("favorite.ini");
    WriteLongList(path);
    FavoriteStore store(path);
    FavoriteList full;
    store.LoadFavorites(full);
    FavoriteList shorter = full;
    shorter.names.erase(shorter.names.begin());
    shorter.codes.erase(shorter.codes.begin());
    double op = 0;
    double ref = 0;
    for (auto _ : state) {
        if (!TimeSave(state, store, shorter, dir, op, ref)) break;
        // Untimed: the first entry back, so that the next round deletes it again.
        store.SaveFavorites(full);
        MakeOld(path);
    }
    Report(state, op, ref);
}
BENCHMARK(BM_DeleteFirstOf1500)->UseManualTime()->Unit(benchmark::kMillisecond);

// Renaming one favourite in the middle of the list: one key, the whole file replaced.
void BM_RenameIn1500(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.File("favorite.ini");
    WriteLongList(path);
    FavoriteStore store(path);
    FavoriteList list;
    store.LoadFavorites(list);
    double op = 0;
    double ref = 0;
    int round = 0;
    for (auto _ : state) {
        list.names[kFavorites / 2] = (++round % 2) ? "Renamed a" : "Renamed b";
        if (!TimeSave(state, store, list, dir, op, ref)) break;
        MakeOld(path);
    }
    Report(state, op, ref);
}
BENCHMARK(BM_RenameIn1500)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
