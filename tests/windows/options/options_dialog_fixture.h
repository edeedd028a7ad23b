#pragma once
// The options dialog's test fixture: a data folder with the default files, the
// settings and keys read from it, the fake platform with a main window, and Open,
// which shows the dialog and lets a script act on it while it is modal.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/settings.h"
#include "settings/temp_dir.h"
#include "windows/options/options_dialog.h"

namespace quelda {

class OptionsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateDefaultDataIni(paths.dataIni);
        LoadStartupSettings(paths.dataIni, host.settings);
        host.settings.translucencySupported = kTrue;
        LoadShortcutKeys(paths.keyIni, host.shortcutKeys);
        fileio::FinishFlushes();  // the default files are on disk from here on
        main = platform.CreateWindow("Quelda - Main", 120, 150);
    }

    /// Opens the dialog; `user` acts while it is modal. Returns whether it ran.
    bool Open(std::function<void(fake::FakeDialog&)> user) {
        bool ran = false;
        platform.dialogScript = [&](fake::FakeDialog& d) {
            ran = true;
            dialog = &d;
            user(d);
        };
        ShowOptionsDialog(platform, *main, host, host.settings, host.colourSlots, paths,
                          Captions::Load(dir.Dir()));
        dialog = nullptr;  // gone with the dialog
        return ran;
    }

    testing::TempDir dir;
    OptionsPaths paths{dir.File("data.ini"), dir.File("key.ini")};
    fake::FakeProgram host;
    fake::FakePlatform platform;
    std::unique_ptr<Window> main;
    fake::FakeDialog* dialog = nullptr;
};

}  // namespace quelda
