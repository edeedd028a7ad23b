// The caption.ini texts of one opening of the options dialog (its 56 texts and the 25
// command names) with caption-template.ini as caption.ini: taken from the Captions value
// that the program's CaptionFile gives (one look at the file's stamp while it is
// unchanged), reported as a ratio to the reference measured in the same run: the same
// 81 texts looked up one by one through the INI layer, each with its own look at the
// file and check of its sections, as every caption lookup cost before the value.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/actions.h"
#include "settings/captions.h"
#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"
#include "windows/options/options_model.h"

namespace {

using namespace quelda;

std::string TemplateText() {
    const char* src = std::getenv("QUELDA_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/resources/caption-template.ini",
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reference: one text as a lookup through the INI layer used to give it.
std::string LookUpOneByOne(const std::string& path, const char* section, const std::string& key,
                           const char* builtIn) {
    fileio::Stamp stamp;
    if (fileio::Stat(path, stamp) != fileio::State::Present) return builtIn;
    bool used = false;
    for (const char* known : {"TOOLTIP", "MENU", "OPTION", "KEY"})
        if (!used && !IniGetSection(path, known).empty()) used = true;
    return used ? IniGetString(path, section, key) : builtIn;
}

std::size_t DialogTextsOneByOne(const std::string& path) {
    std::size_t bytes = 0;
    for (const OptionCaption& c : kOptionCaptions)
        bytes += LookUpOneByOne(path, "OPTION", c.key, c.builtIn).size();
    for (int code = 0; code < kActionCount; ++code)
        bytes +=
            LookUpOneByOne(path, "KEY", ActionCaptionKey(code), ActionDisplayName(code)).size();
    return bytes;
}

std::size_t DialogTexts(CaptionFile& file) {
    const Captions& captions = file.Current();
    std::size_t bytes = 0;
    for (const auto& [key, text] : OptionTexts(captions).texts) bytes += text.size();
    for (const std::string& name : ActionNames(captions)) bytes += name.size();
    return bytes;
}

void BM_OptionsDialogTexts(benchmark::State& state) {
    testing::TempDir dir;
    dir.Write("caption.ini", TemplateText());
    const std::string path = dir.File("caption.ini");
    // Written long ago, as a translation is: its stamp alone tells it is unchanged.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    CaptionFile file(dir.Dir());
    if (DialogTexts(file) != DialogTextsOneByOne(path)) state.SkipWithError("texts differ");

    constexpr int kReferenceRounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReferenceRounds; ++i) benchmark::DoNotOptimize(DialogTextsOneByOne(path));
    const double referenceNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        kReferenceRounds;

    const auto ours = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(DialogTexts(file));
    const double oursNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - ours).count() /
        static_cast<double>(state.iterations());
    state.counters["reference_us"] = referenceNs / 1000.0;
    state.counters["x_reference"] = oursNs / referenceNs;
}
BENCHMARK(BM_OptionsDialogTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
