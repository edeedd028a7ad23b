// The options dialog in a folder made read-only under the program's feet, which takes
// permission bits (checked as an ordinary user under root): the Windows build leaves
// this file out (see CMakeLists.txt).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/as_ordinary_user.h"
#include "windows/options/options_dialog_fixture.h"

namespace quelda {
namespace {

using C = OptionControl;
using fake::FakeDialog;

// OK in a folder made read-only while the program runs (or on a full disk): the
// values are in use, the files stay as they were, and the message line says so.
TEST_F(OptionsDialogTest, OkThatCannotSaveAppliesTheValuesAndSaysSo) {
    const auto dataBefore = dir.Read("data.ini");
    const auto keysBefore = dir.Read("key.ini");
    ::chmod(dir.File("").c_str(), 0555);
    testing::AsOrdinaryUserIfRoot(true, [&] {
        Open([](FakeDialog& d) {
            d.Click(ControlId(C::WithoutHashCheck));
            d.ClickTab(1);
            d.Click(ControlId(C::KeysCheck));
            d.Click(ControlId(C::Ok));
        });
        EXPECT_EQ(host.settings.copyWithoutHash, kTrue);
        EXPECT_EQ(host.shortcutKeys.enabled, kFalse);
        EXPECT_EQ(host.toolTips,
                  (std::vector<fake::FakeProgram::ToolTip>{{kOptionsNotSavedText, kReportHold}}));
    });
    ::chmod(dir.File("").c_str(), 0755);
    EXPECT_EQ(dir.Read("data.ini"), dataBefore);
    EXPECT_EQ(dir.Read("key.ini"), keysBefore);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"data.ini", "key.ini"}));
}

}  // namespace
}  // namespace quelda
