// The dropper's data.ini keys: missing or unusable values read as the defaults, and
// only the keys whose value changed are written.

#include "settings/dropper_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini.h"
#include "settings/settings.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

TEST(DropperSettings, ReadWithDefaultsForWhatIsMissingOrUnusable) {
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        DropperSettings want;
    };
    const DropperSettings defaults;
    // Each value is judged by itself: in the 5 x 5 row the missing key code and mask still read as
    // 80 and 6. A size of 2 is refused while 3 and 5 are taken, and a key code must be above 0 and
    // no more than 255.
    const Row rows[] = {
        {"a data.ini of today, without the keys", DefaultDataIniLines(), defaults},
        {"empty values", {"intPickSize=", "boolPickKey=", "PickKeyCode=", "PickShift="}, defaults},
        {"stored values",
         {"intPickSize=3", "boolPickKey=-1", "PickKeyCode=112", "PickShift=1"},
         {3, true, 112, 1}},
        {"any non-zero flag is on; 5 x 5", {"intPickSize=5", "boolPickKey=1"}, {5, true, 80, 6}},
        {"sizes, keys and masks the program never stores",
         {"intPickSize=2", "PickKeyCode=0", "PickShift=9"},
         defaults},
        {"a key code beyond a byte", {"intPickSize=-3", "PickKeyCode=300"}, defaults},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Settings s;
        ParseStartupSettings(r.lines, s);
        EXPECT_EQ(s.dropper, r.want);
    }
    // Pins the defaults as numbers, since the rows above only compare against whatever they are.
    EXPECT_EQ(defaults, (DropperSettings{1, false, 80, 6}));
}

TEST(DropperSettings, OnlyChangedKeysAreWritten) {
    const testing::TempDir dir;
    const std::string ini = dir.File("data.ini");
    const DropperSettings before;
    {
        IniBatch batch(ini);
        // A key from another caller in the same batch: PutDropperSettings only adds its keys, and
        // the one Commit writes them together.
        batch.Put(kGeneral, "Snap", "10");
        DropperSettings now = before;
        now.side = 3;
        now.globalKey = true;
        PutDropperSettings(batch, now, before);
        ASSERT_TRUE(batch.Commit());
    }
    const std::vector<std::string> lines = IniGetSection(ini, kGeneral);
    // The key code and shift mask equal those in before, so they get no line. A true flag is
    // stored as -1.
    EXPECT_EQ(lines, (std::vector<std::string>{"Snap=10", "intPickSize=3", "boolPickKey=-1"}));
}

}  // namespace
}  // namespace quelda
