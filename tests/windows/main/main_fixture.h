#pragma once
// Whole-program fixture: a temporary AppDir with a copy of webcolor.ini, the fake
// platform, and the program module started on it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_platform.h"
#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/settings.h"
#include "windows/main/main_window.h"
#include "windows/main/program.h"

namespace quelda::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MainFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("quelda-main-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const char* src = std::getenv("QUELDA_SOURCE_DIR");
        ASSERT_NE(src, nullptr) << "QUELDA_SOURCE_DIR not set";
        fs::copy_file(fs::path(src) / "resources" / "webcolor.ini", dir_ / "webcolor.ini");
        appDir = dir_.string() + "/";
        dataIni = appDir + "data.ini";
    }
    void TearDown() override {
        app.reset();
        IniClearCache();
        fs::remove_all(dir_);
    }

    /// data.ini with every default, then the given keys over it.
    void Prepare(const std::vector<std::pair<std::string, std::string>>& keys) {
        CreateDefaultDataIni(dataIni);
        for (const auto& [k, v] : keys) IniPutString(dataIni, kGeneral, k, v);
        fileio::FinishFlushes();  // on disk from here on
    }

    /// Runs start-up; returns its result.
    bool Start() { return Start(PortableFolders(appDir)); }
    bool Start(const DataFolders& folders) {
        app = std::make_unique<Program>(platform, folders);
        const bool ok = app->Start();
        main = platform.Find("Quelda - Main");
        return ok;
    }

    MainWindow& Main() { return *app->GetMainWindow(); }
    fake::FakeWindow& Tool(int n) { return static_cast<fake::FakeWindow&>(*app->ToolWindow(n)); }
    fake::FakeWindow& Tool(ToolKind kind) { return Tool(ToolIndex(kind)); }
    std::string Stored(const std::string& key) { return IniGetString(dataIni, kGeneral, key); }
    /// A left click (press and release) at a client point of the main window.
    void Click(int x, int y) {
        Main().MouseDown(kLeftButton, 0, x, y);
        if (!app->Ended()) Main().MouseUp(kLeftButton, 0, x, y);
    }

    fake::FakePlatform platform;
    std::string appDir;
    std::string dataIni;
    std::unique_ptr<Program> app;
    fake::FakeWindow* main = nullptr;

  private:
    fs::path dir_;
};

constexpr ColorValue kRed = PackRgb(255, 0, 0);
constexpr ColorValue kBlue = PackRgb(0, 0, 255);

}  // namespace quelda::testing
