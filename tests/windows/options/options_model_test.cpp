// The options dialog's model: the value mappings, the load of the controls, OK's
// writes to data.ini and key.ini, the key page's working copy and the texts.

#include "windows/options/options_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_program.h"
#include "golden.h"
#include "platform/platform.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using fake::FakeProgram;

// ---------------------------------------------------------------------------
// Mappings

TEST(SliderMapping, BothWays) {
    struct Row {
        const char* name;
        int slider;
        int intTrans;
    };
    // The cut is downwards: 9 * 255 / 100 is 22.95 and gives 22, 10 gives 25.5 and so 25. Rounding
    // to nearest would give 23 and 26 and fail both rows.
    const Row toTrans[] = {
        {"sixty", 60, 153}, {"ten", 10, 25}, {"nine", 9, 22}, {"zero", 0, 0}, {"full", 100, 255},
    };
    for (const Row& r : toTrans) EXPECT_EQ(AlphaFromSlider(r.slider), r.intTrans) << r.name;
    // The way back rounds to nearest: 22 is 8.63 percent of 255 and gives 9, while 24 is 9.41
    // percent and gives 9 as well. Cutting here too would turn a stored 9 into 8 at the next load.
    // Alphas outside 0 to 255 end at the nearer end of the slider.
    const Row toSlider[] = {
        {"default", 60, 153},   {"stored by 10", 10, 25}, {"between positions", 9, 24},
        {"stored by 9", 9, 22}, {"opaque", 100, 255},     {"above range", 100, 300},
        {"below range", 0, -5},
    };
    for (const Row& r : toSlider) EXPECT_EQ(SliderFromAlpha(r.intTrans), r.slider) << r.name;
    // What the dialog stores shows as the position that stored it.
    for (int v = 0; v <= 100; ++v) EXPECT_EQ(SliderFromAlpha(AlphaFromSlider(v)), v) << v;
}

// Every value a group offers lies in the range of the data.ini field it is stored in.
TEST(OptionGroups, ValuesLieInTheirFieldsRanges) {
    // Looks up the range through the pointer to member, so a changed range in the field table is
    // checked here without editing the test. A value outside it could be stored by the dialog and
    // then not fit the field it is read back into.
    const auto within = [](const auto& values, const SettingField& field) {
        const SettingRange range = DataIniFieldOf(field).range;
        for (const int v : values) EXPECT_TRUE(v >= range.min && v <= range.max) << v;
    };
    within(kHeaderValues, &Settings::copyButtonAction);
    within(kWayTextValues, &Settings::mainCodeForm);
    within(kToolScrollIntervals, &Settings::messageScrollInterval);
    within(kToolWaitValues, &Settings::messageWait);
    // One list is checked against two fields, because one group of buttons sets both the sample
    // and the favourites interval.
    within(kScrollButtonIntervals, &Settings::sampleScrollInterval);
    within(kScrollButtonIntervals, &Settings::favoritesScrollInterval);
    within(kHsbWidths, &Settings::hsbWidth);
    // The slider has no value list, so its two ends, alpha 0 and 255, stand for the positions
    // between them.
    within(std::array<int, 2>{AlphaFromSlider(0), AlphaFromSlider(100)},
           &Settings::translucentAlpha);
}

// The number is taken from the start of the text and the rest is dropped: leading blanks are
// skipped, "5e" stops before the unfinished exponent, and text without a number gives 0. Too large
// a number becomes infinity rather than an error, which the later limit to the snap range relies
// on.
TEST(SnapText, NumericPrefix) {
    const std::pair<const char*, double> rows[] = {
        {"12", 12},
        {"12.5", 12.5},
        {"-3", -3},
        {" 7px", 7},
        {"1e1", 10},
        {"5e", 5},
        {".5", 0.5},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+4", 4},
        {"1e999", HUGE_VAL},
        {"-1e999", -HUGE_VAL},
        {"1e-999", 0},
    };
    for (const auto& [text, value] : rows) EXPECT_EQ(SnapTextValue(text), value) << text;
}

// ---------------------------------------------------------------------------
// Load and save against files

// Every value in a form that reads the same as the form OK writes but differs from it
// as text, so any write of an unchanged value shows in the file.
constexpr const char* kDataIni =
    "[GENERAL]\r\n"
    "OuterColor=0\r\nInnerColor=16777215\r\nFocus=0\r\nToolWait=03\r\nboolTrans=00\r\n"
    "boolFade=-01\r\nintTrans=0153\r\nboolFront=00\r\nSnap=010\r\nBAtt=0\r\nboolSafe=00\r\n"
    "ToolScrl=0300\r\nSmplScrl=0150\r\nFvrtScrl=0150\r\nWayMainText=01\r\nWaySampleText=2\r\n"
    "BWithoutSharp=00\r\n"
    "strComplement00=<FONT COLOR=\"\r\n"
    "strComplement01=\"></FONT>\r\n"
    "strComplement10=<TABLE BGCOLOR=\"\r\n"
    "strComplement11=\">%RETURN%</TABLE>\r\n"
    "strComplement20=<BODY BGCOLOR=\"\r\n"
    "strComplement21=\">%RETURN%</BODY>\r\n"
    "strBoth=%SPACE%\r\nWayHeader=00\r\nMainX=1500\r\nMainY=1500\r\nHSBW=0110\r\n"
    "boolHSBW=00\r\nintVis=0\r\n";

// The fields are padded here too, so a rewritten but unchanged entry shows as a changed line.
// KeyMax is the index of the last entry, not the count: 07 stands for the eight entries 0 to 7.
// Shift 2 is Ctrl and 4 is Alt, as the row texts further down show.
constexpr const char* kKeyIni =
    "[GENERAL]\r\n"
    "KeyCode0=067\r\nShift0=02\r\nAction0=00\r\n"
    "KeyCode1=0115\r\nShift1=04\r\nAction1=012\r\n"
    "KeyCode2=072\r\nShift2=00\r\nAction2=07\r\n"
    "KeyCode3=083\r\nShift3=00\r\nAction3=08\r\n"
    "KeyCode4=070\r\nShift4=00\r\nAction4=09\r\n"
    "KeyCode5=079\r\nShift5=00\r\nAction5=010\r\n"
    "KeyCode6=0115\r\nShift6=00\r\nAction6=013\r\n"
    "KeyCode7=090\r\nShift7=02\r\nAction7=023\r\n"
    "boolKey=-01\r\nKeyMax=07\r\n";

/// The keys whose line differs between two states of a section, in the later order.
std::vector<std::string> ChangedKeys(const std::vector<std::string>& before,
                                     const std::vector<std::string>& after) {
    // Compares whole lines by key, so "HSBW=0110" and "HSBW=110" count as different although both
    // read as 110. A key that is gone from the later state is not reported; tests that care about
    // removal have to check for it themselves.
    std::map<std::string, std::string> old;
    for (const std::string& line : before) old[line.substr(0, line.find('='))] = line;
    std::vector<std::string> changed;
    for (const std::string& line : after) {
        const std::string key = line.substr(0, line.find('='));
        // For a key that was not there before, the map yields an empty string, which differs from
        // the line, so added keys are reported as well.
        if (old[key] != line) changed.push_back(key);
    }
    return changed;
}

// Runs load and OK against real files in a temporary directory, with the program behind the dialog
// replaced by a fake. A test changes the settings or the controls, calls Save and then looks at
// three places: the raw text in the files, the settings in memory and the calls the fake recorded.
// The two snapshots hold the sections as they were before OK.
class OptionsSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.Write("data.ini", kDataIni);
        dir.Write("key.ini", kKeyIni);
        LoadStartupSettings(paths.dataIni, host.settings);
        // Has to follow the load and be true for most tests: with it off, the dialog disables the
        // transparency controls and OK leaves their settings alone.
        host.settings.translucencySupported = kTrue;
        LoadShortcutKeys(paths.keyIni, host.shortcutKeys);
        host.colourSlots.Set(0, PackRgb(255, 0, 0));  // the inner slot is white
        // The timers start at the intervals from the file, 300 and 150, so that an OK without
        // changes finds nothing to apply. A test that wants another timer state sets these fields,
        // not the settings.
        host.toolTipInterval = host.settings.messageScrollInterval;
        host.sampleInterval = host.favoriteInterval = host.settings.sampleScrollInterval;
        // Taken last, after both files are in place. A test that edits a file itself has to take
        // the snapshot again, or its own edit counts as a change made by OK.
        dataBefore = IniGetSection(paths.dataIni, kGeneral);
        keysBefore = IniGetSection(paths.keyIni, kGeneral);
    }

    // The inputs come from three places: settings and keys from memory, the two intervals from the
    // host, and the HSB width straight from data.ini. To show another width a test must therefore
    // write the file; changing hsbWidth in the settings has no effect on the control.
    OptionControls Load() {
        return LoadOptionValues(host.settings, host.shortcutKeys, host.toolTipInterval,
                                host.sampleInterval, IniGetInt(paths.dataIni, kGeneral, "HSBW"));
    }
    // Each call makes a new working copy from the table in use. Edits live in that copy and reach
    // the table and key.ini when it is handed to Save.
    EditKeys Keys() { return EditKeys(host.shortcutKeys, ActionNames(Captions::Load(dir.Dir()))); }
    // Saves with an unedited key list. The controls are passed by reference because OK may correct
    // the snap text in them.
    void Save(OptionControls& c) {
        SaveOptions(c, Keys(), host, host.settings, host.colourSlots, paths);
    }
    void Save(OptionControls& c, const EditKeys& keys) {
        SaveOptions(c, keys, host, host.settings, host.colourSlots, paths);
    }

    std::vector<std::string> DataChanged() const {
        return ChangedKeys(dataBefore, IniGetSection(paths.dataIni, kGeneral));
    }
    std::vector<std::string> KeysChanged() const {
        return ChangedKeys(keysBefore, IniGetSection(paths.keyIni, kGeneral));
    }
    // Returns the stored text rather than a number, so that a padded old value can be told from a
    // newly written one.
    std::string Data(const char* key) const { return IniGetString(paths.dataIni, kGeneral, key); }
    std::string Key(const std::string& key) const {
        return IniGetString(paths.keyIni, kGeneral, key);
    }

    // Must stay above paths: members are initialised in the order they are declared, and the
    // initialiser of paths asks dir for its file names.
    testing::TempDir dir;
    OptionsPaths paths{dir.File("data.ini"), dir.File("key.ini")};
    FakeProgram host;
    std::vector<std::string> dataBefore;
    std::vector<std::string> keysBefore;
};

TEST_F(OptionsSaveTest, LoadShowsTheSettingsInUse) {
    // A line break and a tab in memory, to see them come back as %RETURN% and %TAB% in the
    // one-line box.
    host.settings.copyWrappers[1][1] = "\">\r\n</TABLE>\t";
    const OptionControls c = Load();
    EXPECT_FALSE(c.withoutSharp);
    EXPECT_EQ(c.copyBoth, " ");
    EXPECT_EQ(c.complement[0][0], "<FONT COLOR=\"");  // blanks as blanks
    EXPECT_EQ(c.complement[1][1], "\">%RETURN%</TABLE>%TAB%");
    EXPECT_EQ(c.header, 0);
    EXPECT_TRUE(c.keyOn);
    EXPECT_EQ(c.wayText, 1);
    EXPECT_TRUE(c.transEnabled);
    EXPECT_FALSE(c.trans);
    // The file has boolFade=-01, so a negative number counts as on.
    EXPECT_TRUE(c.fade);
    EXPECT_EQ(c.slider, 60);
    EXPECT_EQ(c.snap, "10");
    // These four are button positions, not values: 300 ms is the second message interval, a wait
    // of 3 the second wait, 150 ms the second scroll speed and a width of 110 the first size.
    EXPECT_EQ(c.toolScroll, 1);
    EXPECT_EQ(c.toolWait, 1);
    EXPECT_EQ(c.scrollButton, 1);
    EXPECT_EQ(c.hsb, 0);
}

TEST_F(OptionsSaveTest, OkWithoutChangesWritesOnlyTheHsbKeys) {
    // Sets the file time back an hour. A rewrite with identical bytes would pass the comparison of
    // contents, but it would move the time to the present and fail the last check on the file.
    const auto keyTime = std::filesystem::last_write_time(paths.keyIni) - std::chrono::hours(1);
    std::filesystem::last_write_time(paths.keyIni, keyTime);
    OptionControls c = Load();
    Save(c);

    // The HSB size is written on each OK without comparing it first, so its two keys lose their
    // padding. The old lines are 9 and 11 characters long, which are the lengths replaced here.
    std::string expected = kDataIni;
    expected.replace(expected.find("HSBW=0110"), 9, "HSBW=110");
    expected.replace(expected.find("boolHSBW=00"), 11, "boolHSBW=0");
    EXPECT_EQ(dir.Read("data.ini"), expected);
    EXPECT_EQ(dir.Read("key.ini"), kKeyIni);
    EXPECT_EQ(std::filesystem::last_write_time(paths.keyIni), keyTime);
    EXPECT_TRUE(host.changeCols.empty());
    EXPECT_TRUE(host.onTopCalls.empty());
    EXPECT_TRUE(host.toolTipSets.empty());
    EXPECT_TRUE(host.scrollSets.empty());
}

TEST_F(OptionsSaveTest, AlphaBetweenSliderPositionsSettles) {
    // 24 lies between the alphas of positions 9 (22) and 10 (25). It shows as 9, and OK stores 22
    // although the slider was not moved.
    host.settings.translucentAlpha = 24;
    OptionControls c = Load();
    EXPECT_EQ(c.slider, 9);
    Save(c);
    EXPECT_EQ(host.settings.translucentAlpha, 22);
    EXPECT_EQ(Data("intTrans"), "22");

    // The first OK changed intTrans and the HSB keys, so the second is measured from here. Now 22
    // shows as 9, which gives 22 again: the value has settled and repeated OKs do not let it
    // drift.
    dataBefore = IniGetSection(paths.dataIni, kGeneral);
    c = Load();
    Save(c);
    EXPECT_EQ(DataChanged(), (std::vector<std::string>{}));  // HSB keys already canonical
}

TEST_F(OptionsSaveTest, GroupsWithValuesThatMatchNoButton) {
    // None of these values belongs to a button, so each group opens with nothing selected, shown
    // as -1. OK has to cope with -1 without using it as an index into the value lists.
    host.settings.copyButtonAction = 7;
    host.settings.mainCodeForm = 8;
    host.settings.messageWait = 2;
    host.toolTipInterval = 200;
    host.sampleInterval = 100;
    IniPutString(paths.dataIni, kGeneral, "HSBW", "120");
    // Taken again so that the width written just above is not counted as a change by OK.
    dataBefore = IniGetSection(paths.dataIni, kGeneral);

    OptionControls c = Load();
    EXPECT_EQ(c.header, -1);
    EXPECT_EQ(c.wayText, -1);
    EXPECT_EQ(c.toolScroll, -1);
    EXPECT_EQ(c.toolWait, -1);
    EXPECT_EQ(c.scrollButton, -1);
    EXPECT_EQ(c.hsb, -1);

    Save(c);
    // A plain copy for the copy buttons; the code form in use stays; the timers stay;
    // the HSB window keeps its size.
    EXPECT_EQ(DataChanged(), (std::vector<std::string>{"WayHeader", "boolHSBW"}));
    EXPECT_EQ(Data("WayHeader"), "0");
    EXPECT_EQ(Data("boolHSBW"), "-1");
    EXPECT_EQ(host.settings.copyButtonAction, 0);
    EXPECT_EQ(host.settings.mainCodeForm, 8);
    EXPECT_EQ(host.settings.messageWait, 2);
    EXPECT_EQ(host.settings.hsbKeepsSize, kTrue);
    EXPECT_EQ(host.toolTipInterval, 200);
    EXPECT_EQ(host.sampleInterval, 100);
    EXPECT_TRUE(host.changeCols.empty());
}

TEST_F(OptionsSaveTest, GroupsSelectTheirButtons) {
    struct Row {
        const char* name;
        int toolTip, wait, scroll, hsbw;
        bool former;
        int toolScrollIndex, waitIndex, scrollIndex, hsbIndex;
    };
    const Row rows[] = {
        {"first buttons", 500, 1, 300, 110, false, 0, 0, 0, 0},
        {"last buttons", 0, 0, 80, 190, false, 3, 3, 2, 2},
        {"former size wins over the width", 150, 5, 150, 150, true, 2, 2, 1, 3},
    };
    // Each row sets all the inputs the checked groups depend on, so nothing carries over from the
    // row before. The last row has both a width and the former size set, and the flag decides:
    // button 3.
    for (const Row& r : rows) {
        host.toolTipInterval = r.toolTip;
        host.settings.messageWait = static_cast<std::int16_t>(r.wait);
        host.sampleInterval = r.scroll;
        host.settings.hsbKeepsSize = r.former ? kTrue : kFalse;
        IniPutString(paths.dataIni, kGeneral, "HSBW", std::to_string(r.hsbw));
        const OptionControls c = Load();
        EXPECT_EQ(c.toolScroll, r.toolScrollIndex) << r.name;
        EXPECT_EQ(c.toolWait, r.waitIndex) << r.name;
        EXPECT_EQ(c.scrollButton, r.scrollIndex) << r.name;
        EXPECT_EQ(c.hsb, r.hsbIndex) << r.name;
    }
}

TEST_F(OptionsSaveTest, SnapIsCorrectedIntoRange) {
    struct Row {
        const char* typed;
        const char* box;  // after OK
        std::int16_t snap;
    };
    const Row rows[] = {
        {"45", "30", 30},  {"-3", "0", 0},   {"12.5", "12.5", 12}, {"13.5", "13.5", 14},
        {"abc", "abc", 0}, {"", "", 0},      {"7px", "7px", 7},    {"1e999", "30", 30},
        {"30", "30", 30},  {"-0.4", "0", 0},
    };
    for (const Row& r : rows) {
        // Puts the distance back before each row. No row expects 10, so a row cannot pass because
        // OK left the old value in place.
        host.settings.snapDistance = 10;
        OptionControls c = Load();
        c.snap = r.typed;
        Save(c);
        EXPECT_EQ(c.snap, r.box) << r.typed;
        EXPECT_EQ(host.settings.snapDistance, r.snap) << r.typed;
        EXPECT_EQ(Data("Snap"), std::to_string(r.snap)) << r.typed;
    }
}

// A text has two forms: real tabs, blanks and line breaks in memory, placeholders in the file. A
// single line feed is first made into a carriage return and line feed, so "a\nb" is "a\r\nb" in
// use and "a%RETURN%b" on disk.
TEST_F(OptionsSaveTest, TypedTextsAreStoredWithPlaceholders) {
    OptionControls c = Load();
    c.complement[0][0] = "%TAB%<B>";
    c.complement[2][1] = "</BODY> ";
    c.copyBoth = " - ";
    c.complement[1][0] = "a\nb";  // a break that got into the one-line box
    Save(c);
    EXPECT_EQ(host.settings.copyWrappers[0][0], "\t<B>");
    EXPECT_EQ(Data("strComplement00"), "%TAB%<B>");
    EXPECT_EQ(host.settings.copyWrappers[2][1], "</BODY> ");
    EXPECT_EQ(Data("strComplement21"), "</BODY>%SPACE%");
    EXPECT_EQ(host.settings.bothSeparator, " - ");
    EXPECT_EQ(Data("strBoth"), "%SPACE%-%SPACE%");
    EXPECT_EQ(host.settings.copyWrappers[1][0], "a\r\nb");
    EXPECT_EQ(Data("strComplement10"), "a%RETURN%b");
    // Shown again as typed, except for the break.
    const OptionControls shown = Load();
    EXPECT_EQ(shown.complement[0][0], "%TAB%<B>");
    // The trailing blank is %SPACE% in the file but a plain blank in the box, unlike the tab,
    // which is shown as its placeholder.
    EXPECT_EQ(shown.complement[2][1], "</BODY> ");
}

TEST_F(OptionsSaveTest, ChangingOneTailWritesOnlyThatKey) {
    OptionControls c = Load();
    c.complement[1][1] = "\"></TABLE>";
    Save(c);
    // Head and tail of a pair are compared separately, so the head keeps its line. The HSB keys
    // appear because the first OK removes their padding.
    EXPECT_EQ(DataChanged(), (std::vector<std::string>{"strComplement11", "HSBW", "boolHSBW"}));
    EXPECT_EQ(Data("strComplement11"), "\"></TABLE>");
    EXPECT_EQ(Data("strComplement10"), "<TABLE BGCOLOR=\"");
}

TEST_F(OptionsSaveTest, FormerSizeLeavesTheWidthAlone) {
    OptionControls c = Load();
    // This button stands after the width buttons and has no width of its own, so OK must not look
    // one up. The padded 0110 left in the file proves that the width was not written.
    c.hsb = kHsbFormerSize;
    Save(c);
    EXPECT_EQ(DataChanged(), (std::vector<std::string>{"boolHSBW"}));
    EXPECT_EQ(Data("boolHSBW"), "-1");
    EXPECT_EQ(Data("HSBW"), "0110");
    EXPECT_EQ(host.settings.hsbKeepsSize, kTrue);
}

TEST_F(OptionsSaveTest, ChangedValuesInTheirWrittenForms) {
    OptionControls c = Load();
    c.withoutSharp = true;
    c.header = 4;
    c.trans = true;
    c.fade = false;
    c.slider = 10;
    c.safe = true;
    c.toolScroll = 3;
    c.toolWait = 2;
    c.scrollButton = 2;
    c.hsb = 2;
    Save(c);
    // The order is that of the lines in data.ini, as ChangedKeys walks the section, and says
    // nothing about the order of the writes. WayMainText is missing because the code form was left
    // as it was.
    EXPECT_EQ(DataChanged(),
              (std::vector<std::string>{"ToolWait", "boolTrans", "boolFade", "intTrans", "boolSafe",
                                        "ToolScrl", "SmplScrl", "FvrtScrl", "BWithoutSharp",
                                        "WayHeader", "HSBW", "boolHSBW"}));
    EXPECT_EQ(Data("BWithoutSharp"), "-1");
    EXPECT_EQ(Data("WayHeader"), "4");
    EXPECT_EQ(Data("boolTrans"), "-1");
    EXPECT_EQ(Data("boolFade"), "0");
    EXPECT_EQ(Data("intTrans"), "25");
    // The written form of a switch depends on its key: boolSafe and boolFront get 1, while
    // BWithoutSharp, boolTrans and boolHSBW get -1. In memory they are all kTrue.
    EXPECT_EQ(Data("boolSafe"), "1");
    EXPECT_EQ(Data("ToolScrl"), "0");
    EXPECT_EQ(Data("ToolWait"), "5");
    EXPECT_EQ(Data("SmplScrl"), "80");
    EXPECT_EQ(Data("FvrtScrl"), "80");
    EXPECT_EQ(Data("HSBW"), "190");
    EXPECT_EQ(Data("boolHSBW"), "0");
    // In memory and at once.
    EXPECT_EQ(host.settings.copyWithoutHash, kTrue);
    EXPECT_EQ(host.settings.webSafe, kTrue);
    EXPECT_EQ(host.settings.translucentAlpha, 25);
    EXPECT_EQ(host.settings.messageWait, 5);
    // One call per timer group is expected. The single 80 for the scroll buttons sets both the
    // sample and the favourites timer, while the file holds the interval under two keys.
    EXPECT_EQ(host.toolTipSets, (std::vector<int>{0}));
    EXPECT_EQ(host.scrollSets, (std::vector<int>{80}));
    EXPECT_EQ(host.favoriteInterval, 80);
}

// OK with every control changed, as today's code wrote it: into the full file, and
// into one that lacks most keys (they are added at the end, in the order OK writes
// them). Both files and the settings in use must stay as they were.
TEST_F(OptionsSaveTest, EveryControlChangedWritesTheGoldenFiles) {
    // The two passes share one host. Settings and timers are set afresh for each, but key.ini and
    // the key table are not: the second pass starts from the nine entries saved by the first and
    // ends with ten.
    const std::pair<const char*, std::string> files[] = {
        {"full", kDataIni},
        {"sparse", "[GENERAL]\nSnap=3\nboolFront=-1\n"},
    };
    std::string out;
    for (const auto& [name, text] : files) {
        dir.Write("data.ini", text);
        // The file was replaced without going through the ini functions, so they must let go of
        // what they remember of the old text before the settings are loaded.
        IniClearCache();
        // Starts from the defaults, so that a key the sparse file lacks shows its default and not
        // the value left by the first pass.
        host.settings = Settings{};
        LoadStartupSettings(paths.dataIni, host.settings);
        host.settings.translucencySupported = kTrue;
        host.toolTipInterval = 300;
        host.sampleInterval = host.favoriteInterval = 150;
        OptionControls c = Load();
        // The switches are flipped rather than set to a constant, because the two files start from
        // different states: boolFront is 00 in one and -1 in the other.
        c.withoutSharp = !c.withoutSharp;
        c.copyBoth = "<%TAB%>";
        for (std::size_t k = 0; k < 3; ++k) {
            c.complement[k][0] = "head" + std::to_string(k) + " ";
            // The blank at the end of the head and the line feed at the end of the tail make the
            // golden text cover the conversion to placeholders at both edges of a text.
            c.complement[k][1] = "%SPACE%tail" + std::to_string(k) + "\n";
        }
        c.header = 3;
        c.wayText = 2;
        c.trans = !c.trans;
        c.fade = !c.fade;
        // Gives an alpha of 84, from 84.15 cut down; the snap text 21.5 below becomes 22.
        c.slider = 33;
        c.safe = !c.safe;
        c.front = !c.front;
        c.contrast = !c.contrast;
        c.snap = "21.5";
        c.toolScroll = 0;
        c.toolWait = 3;
        c.scrollButton = 0;
        c.hsb = 1;
        EditKeys keys = Keys();
        keys.Capture(65, 1);
        keys.ChooseAction(3);
        keys.Add();
        // The result is checked here because the fixture's Save discards it.
        EXPECT_TRUE(SaveOptions(c, keys, host, host.settings, host.colourSlots, paths));
        const Settings& s = host.settings;
        out += std::string("# ") + name + " data.ini\n" + dir.Read("data.ini").value() +
               "# key.ini\n" + dir.Read("key.ini").value() + "# in use\n";
        // The casts give the list a single element type, since the fields differ in theirs. The
        // order of the fields is part of the golden text, so a new one changes the expected file.
        for (const long long v :
             {static_cast<long long>(s.copyWithoutHash), static_cast<long long>(s.copyButtonAction),
              static_cast<long long>(s.mainCodeForm), static_cast<long long>(s.translucent),
              static_cast<long long>(s.fade), static_cast<long long>(s.translucentAlpha),
              static_cast<long long>(s.webSafe), static_cast<long long>(s.onTop),
              static_cast<long long>(s.snapDistance),
              static_cast<long long>(s.messageScrollInterval),
              static_cast<long long>(s.messageWait), static_cast<long long>(s.sampleScrollInterval),
              static_cast<long long>(s.favoritesScrollInterval), static_cast<long long>(s.hsbWidth),
              static_cast<long long>(s.hsbKeepsSize)}) {
            out += std::to_string(v) + " ";
        }
        // The brackets make blanks, tabs and breaks at the ends of a text visible in the golden
        // file.
        out += "[" + s.bothSeparator + "]";
        for (const auto& pair : s.copyWrappers) out += "[" + pair[0] + "|" + pair[1] + "]";
        out += "\n";
    }
    testing::ExpectGolden("windows/options/golden/every_control_changed.txt", out);
}

TEST_F(OptionsSaveTest, WithoutTranslucencyItsSettingsAreNotSaved) {
    host.settings.translucencySupported = kFalse;
    OptionControls c = Load();
    EXPECT_FALSE(c.transEnabled);
    EXPECT_FALSE(c.trans);
    // Sets the controls as if they had been used although they are disabled. A slider at 100 would
    // give 255, so the 153 expected below shows that OK passed over the whole group.
    c.trans = true;
    c.fade = false;
    c.slider = 100;
    Save(c);
    EXPECT_EQ(DataChanged(), (std::vector<std::string>{"HSBW", "boolHSBW"}));
    EXPECT_EQ(host.settings.translucent, kFalse);
    EXPECT_EQ(host.settings.translucentAlpha, 153);
}

TEST_F(OptionsSaveTest, NewCodeFormRefreshesBothCodeBoxes) {
    std::vector<std::int16_t> formSeen;
    // Notes the code form in use at the moment each slot is refreshed. Both refreshes must see the
    // new form 0, so OK has to store the setting before it calls the host; the other order would
    // redraw the boxes in the old form.
    host.onSetSlotColor = [&](int, ColorValue, bool) {
        formSeen.push_back(host.settings.mainCodeForm);
    };
    OptionControls c = Load();
    c.wayText = 0;
    Save(c);
    EXPECT_EQ(Data("WayMainText"), "0");
    using Call = FakeProgram::ChangeColCall;
    // Each slot is set to the colour it already has, because the purpose is to have its code text
    // built again.
    EXPECT_EQ(host.changeCols,
              (std::vector<Call>{{0, PackRgb(255, 0, 0), true}, {1, kWhite, true}}));
    EXPECT_EQ(formSeen, (std::vector<std::int16_t>{0, 0}));
}

TEST_F(OptionsSaveTest, OnTopAppliesToMainAndVisibleToolWindows) {
    host.toolVisible = {false, true, false, false};  // the sample window is open
    OptionControls c = Load();
    c.front = true;
    Save(c);
    EXPECT_EQ(Data("boolFront"), "1");
    EXPECT_EQ(host.settings.onTop, kTrue);
    EXPECT_EQ(host.onTopCalls, (std::vector<bool>{true}));
    EXPECT_TRUE(host.mainTopmost);
    // The hidden tool windows keep their state; a topmost flag on them would mean the visibility
    // was ignored.
    EXPECT_EQ(host.toolTopmost, (std::array<bool, 4>{false, true, false, false}));

    c = Load();
    EXPECT_TRUE(c.front);
    Save(c);  // unchanged: not applied again
    EXPECT_EQ(host.onTopCalls, (std::vector<bool>{true}));
    c.front = false;
    Save(c);
    EXPECT_EQ(Data("boolFront"), "0");
    EXPECT_EQ(host.onTopCalls, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------------------
// The key page

TEST_F(OptionsSaveTest, DefaultTableRows) {
    // One row per entry of the key file, in file order: 67 with shift 2 reads "Ctrl + C", 115 with
    // shift 4 "Alt + F4". The directory holds no caption.ini, so the names are the built-in ones.
    const std::vector<EditKeys::Row> expected = {
        {"Copy", "Ctrl + C"}, {"End", "Alt + F4"}, {"HSB", "H"},     {"Sample", "S"},
        {"Favorite", "F"},    {"Others", "O"},     {"Option", "F4"}, {"Undo", "Ctrl + Z"},
    };
    EXPECT_EQ(Keys().Rows(), expected);
}

TEST_F(OptionsSaveTest, UndoInsertedAboveTheSelectedRow) {
    EditKeys keys = Keys();
    // A click also takes over the row's key and command for the next Add, so the capture and the
    // choice of command have to come after it.
    keys.ClickRow(2);  // H
    keys.Capture(90, kCtrlMask);
    EXPECT_EQ(keys.KeyText(), "Ctrl + Z");
    keys.ChooseAction(ActionNumber(Action::Undo));
    keys.Add();
    ASSERT_EQ(keys.Rows().size(), 9u);
    EXPECT_EQ(keys.Rows()[2], (EditKeys::Row{"Undo", "Ctrl + Z"}));
    EXPECT_EQ(keys.Rows()[3], (EditKeys::Row{"HSB", "H"}));

    OptionControls c = Load();
    // Old entry 2 (72, 0, 7) now lies over old entry 3 (83, 0, 8): key code and action differ and
    // are written, the shift is equal and stays. At entry 7, plain F4 replaces Ctrl + Z, so all
    // three fields change.
    Save(c, keys);
    EXPECT_EQ(Key("KeyCode2"), "90");
    EXPECT_EQ(Key("Shift2"), "2");
    EXPECT_EQ(Key("Action2"), "23");
    EXPECT_EQ(Key("KeyMax"), "8");
    // Entries 2..7 moved one place down: only their differing fields are written; the
    // new last entry gets all three keys, in the order Action, KeyCode, Shift.
    EXPECT_EQ(KeysChanged(),
              (std::vector<std::string>{"KeyCode2", "Shift2", "Action2", "KeyCode3", "Action3",
                                        "KeyCode4", "Action4", "KeyCode5", "Action5", "KeyCode6",
                                        "Action6", "KeyCode7", "Shift7", "Action7", "KeyMax",
                                        "Action8", "KeyCode8", "Shift8"}));
    ASSERT_EQ(host.shortcutKeys.keys.size(), 9u);
    // Must stay one less than the number of entries, as it is what KeyMax stores.
    EXPECT_EQ(host.shortcutKeys.lastIndex, 8);
    EXPECT_EQ(host.shortcutKeys.keys[2].action, ActionNumber(Action::Undo));

    // Reads the file back, since it is now a mix of fresh fields and old padded ones. Loaded
    // together they must give the same table as the one in memory.
    ShortcutTable reread;
    LoadShortcutKeys(paths.keyIni, reread);
    ASSERT_EQ(reread.keys.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(reread.keys[i].keyCode, host.shortcutKeys.keys[i].keyCode) << i;
        EXPECT_EQ(reread.keys[i].shift, host.shortcutKeys.keys[i].shift) << i;
        EXPECT_EQ(reread.keys[i].action, host.shortcutKeys.keys[i].action) << i;
    }
}

TEST_F(OptionsSaveTest, KeySwitchIsWrittenToKeyIni) {
    OptionControls c = Load();
    c.keyOn = false;
    Save(c);
    // The switch shares key.ini with the entries, yet turning it off leaves the entries' lines
    // alone.
    EXPECT_EQ(KeysChanged(), (std::vector<std::string>{"boolKey"}));
    EXPECT_EQ(Key("boolKey"), "0");
    EXPECT_EQ(host.shortcutKeys.enabled, kFalse);
}

TEST_F(OptionsSaveTest, CapturedKeys) {
    struct Row {
        const char* name;
        int keyCode, shift;
        const char* text;
    };
    // A modifier pressed alone gives its prefix with no key name after it, and a key without a
    // name shows the word for unknown. Both can still be added, and the entry keeps the real key
    // code.
    const Row rows[] = {
        {"alt alone", 18, kAltMask, "Alt + "},
        {"tab has no name", 9, 0, "不明"},
        {"shift ctrl f5", 116, kShiftMask | kCtrlMask, "Shift + Ctrl + F5"},
    };
    for (const Row& r : rows) {
        EditKeys keys = Keys();
        keys.Capture(r.keyCode, r.shift);
        EXPECT_EQ(keys.KeyText(), r.text) << r.name;
        EXPECT_EQ(keys.NewKeyCode(), r.keyCode) << r.name;
        EXPECT_EQ(keys.NewShift(), r.shift) << r.name;
        keys.Add();  // nothing selected: at the top, with the command at opening (Copy)
        EXPECT_EQ(keys.Keys().front().keyCode, r.keyCode) << r.name;
        EXPECT_EQ(keys.Keys().front().shift, r.shift) << r.name;
        EXPECT_EQ(keys.Keys().front().action, ActionNumber(Action::Copy)) << r.name;
        EXPECT_EQ(keys.Rows().front(), (EditKeys::Row{"Copy", r.text})) << r.name;
    }
}

TEST_F(OptionsSaveTest, KeyPageEdges) {
    // Taken from a separate working copy, so the edits below do not touch what they are compared
    // with.
    const std::vector<EditKeys::Row> defaults = Keys().Rows();
    EditKeys keys = Keys();

    keys.Add();     // nothing captured yet
    keys.Delete();  // nothing selected
    keys.Up();
    keys.Down();
    EXPECT_EQ(keys.Rows(), defaults);

    keys.ClickRow(0);
    keys.Up();  // first row
    EXPECT_EQ(keys.Rows(), defaults);
    EXPECT_EQ(keys.SelectedRow(), 0);
    keys.ClickRow(7);
    keys.Down();  // last row
    EXPECT_EQ(keys.Rows(), defaults);

    // Up and Down swap the row with its neighbour and the selection moves with it, so a following
    // Down undoes the Up without another click.
    keys.ClickRow(1);
    keys.Up();
    EXPECT_EQ(keys.SelectedRow(), 0);
    EXPECT_EQ(keys.Rows()[0], defaults[1]);
    EXPECT_EQ(keys.Rows()[1], defaults[0]);
    keys.Down();
    EXPECT_EQ(keys.SelectedRow(), 1);
    EXPECT_EQ(keys.Rows(), defaults);
}

TEST_F(OptionsSaveTest, ClickedRowIsTakenForTheNextAdd) {
    EditKeys keys = Keys();
    keys.ClickRow(1);  // End, Alt + F4
    EXPECT_EQ(keys.ComboSelection(), ActionNumber(Action::End));
    EXPECT_EQ(keys.KeyText(), "Alt + F4");
    EXPECT_EQ(keys.NewKeyCode(), 115);
    EXPECT_EQ(keys.NewShift(), kAltMask);
    EXPECT_EQ(keys.NewAction(), ActionNumber(Action::End));
    // The new row goes in above the selected row 1, which moves to 2, so both now hold the same
    // key and command.
    keys.Add();  // duplicates are allowed
    EXPECT_EQ(keys.Rows()[1], (EditKeys::Row{"End", "Alt + F4"}));
    EXPECT_EQ(keys.Rows()[2], (EditKeys::Row{"End", "Alt + F4"}));

    // A command outside the list: no name, nothing selected in the combo box, and the
    // command chosen before stays.
    ShortcutTable odd;
    // Command 30 lies past the end of the 27 names, so looking up its name without a range check
    // would read outside the list.
    odd.keys = {{72, 0, 30}};
    EditKeys oddKeys(odd, ActionNames(Captions::Load(dir.Dir())));
    // Chosen before the click, to show that a row with an unknown command takes over its key but
    // not its command.
    oddKeys.ChooseAction(ActionNumber(Action::Hsb));
    oddKeys.ClickRow(0);
    EXPECT_EQ(oddKeys.Rows()[0], (EditKeys::Row{"", "H"}));
    EXPECT_EQ(oddKeys.ComboSelection(), -1);
    EXPECT_EQ(oddKeys.NewAction(), ActionNumber(Action::Hsb));
}

TEST_F(OptionsSaveTest, DeletingEveryRowKeepsTheLastEntry) {
    EditKeys keys = Keys();
    // Row 0 is selected anew each time, so the entries go from the top down and Undo, the eighth,
    // is the last to be deleted.
    for (int i = 0; i < 8; ++i) {
        keys.ClickRow(0);
        keys.Delete();
    }
    EXPECT_TRUE(keys.Rows().empty());
    // The list and the entries part here: no rows are shown, but one entry is kept, because a
    // table whose last index is 0 still holds one.
    ASSERT_EQ(keys.Keys().size(), 1u);
    EXPECT_EQ(keys.Keys()[0].action, ActionNumber(Action::Undo));  // the last one deleted
    keys.Delete();
    keys.ClickRow(0);  // the list is empty: nothing happens
    EXPECT_EQ(keys.SelectedRow(), -1);

    OptionControls c = Load();
    Save(c, keys);
    EXPECT_EQ(Key("KeyMax"), "0");
    // The kept entry is (90, 2, 23). Its shift equals the 02 of the old first entry, so Shift0 is
    // not written; KeyMax goes from 07 to 0.
    EXPECT_EQ(KeysChanged(), (std::vector<std::string>{"KeyCode0", "Action0", "KeyMax"}));
    ShortcutTable reread;
    LoadShortcutKeys(paths.keyIni, reread);
    ASSERT_EQ(reread.keys.size(), 1u);
    EXPECT_EQ(reread.keys[0].keyCode, 90);
    EXPECT_EQ(reread.keys[0].action, ActionNumber(Action::Undo));
}

TEST_F(OptionsSaveTest, AddAfterDeletingEveryRowBindsOnlyTheNewKey) {
    EditKeys keys = Keys();
    for (int i = 0; i < 8; ++i) {
        keys.ClickRow(0);
        keys.Delete();
    }
    keys.Capture(72, 0);
    keys.ChooseAction(ActionNumber(Action::Hsb));
    // The entry kept for the empty list must make way for the first added one. If it stayed, Ctrl
    // + Z would be bound again although its row had been deleted.
    keys.Add();
    EXPECT_EQ(keys.Rows(), (std::vector<EditKeys::Row>{{"HSB", "H"}}));
    ASSERT_EQ(keys.Keys().size(), 1u);
    EXPECT_EQ(keys.Keys()[0].keyCode, 72);
}

// ---------------------------------------------------------------------------
// Texts

TEST_F(OptionsSaveTest, BuiltInTexts) {
    const OptionCaptions captions = OptionTexts(Captions::Load(dir.Dir()));
    EXPECT_EQ(captions.Text("Header0"), "Normal");
    EXPECT_EQ(captions.Text("Trans"), "Transparent when inactive");
    EXPECT_EQ(captions.Text("ComCopy3"), "Ex.Copy3:");
    EXPECT_EQ(captions.Text("WayText0"), "Dec.       <(255,255,255)>");
    EXPECT_EQ(captions.texts.size(), kOptionCaptions.size());  // no key twice

    const std::vector<std::string> names = ActionNames(Captions::Load(dir.Dir()));
    // The list is indexed by action number, so a name missing in the middle would shift all later
    // ones; the lookups below spot-check the order.
    ASSERT_EQ(names.size(), 27u);
    EXPECT_EQ(names[ActionNumber(Action::Copy)], "Copy");
    EXPECT_EQ(names[ActionNumber(Action::OnTop)], "Show window on Top");
    EXPECT_EQ(names[ActionNumber(Action::PasteColor)], "Paste Color");
    EXPECT_EQ(names[ActionNumber(Action::ReadableContrast)], "Readable Contrast");
}

TEST_F(OptionsSaveTest, CaptionIniWithOnlyTheFirstTab) {
    // Once a caption.ini exists, texts it lacks come out empty; the built-in ones are not used to
    // fill the gaps.
    dir.Write("caption.ini", "[OPTION]\r\nTSCopy=Kopieren\r\n");
    const OptionCaptions captions = OptionTexts(Captions::Load(dir.Dir()));
    for (const OptionCaption& c : kOptionCaptions)
        EXPECT_EQ(captions.Text(c.key), std::string(c.key) == "TSCopy" ? "Kopieren" : "") << c.key;
    // The window title is a constant and stays the same whatever the caption file holds.
    EXPECT_STREQ(kOptionsCaption, "Quelda - Option");

    // Without a KEY section every command name is empty, in the list too.
    const std::vector<std::string> names = ActionNames(Captions::Load(dir.Dir()));
    EXPECT_EQ(names, std::vector<std::string>(kActionCount));
    EXPECT_EQ(Keys().Rows().front(), (EditKeys::Row{"", "Ctrl + C"}));

    dir.Write("caption.ini", "[KEY]\r\nenUndo=Rückgängig\r\n");
    EXPECT_EQ(ActionNames(Captions::Load(dir.Dir()))[ActionNumber(Action::Undo)], "Rückgängig");
}

// The anchors do not follow from the tab index by adding a fixed number: the first tab is 14 and
// the others run from 18 to 20. The index -1 has an anchor of its own and must not be used to look
// up a tab.
TEST(OptionsHelp, AnchorFollowsTheClickedTab) {
    EXPECT_EQ(OptionsHelpAnchor(-1), "context-0");
    EXPECT_EQ(OptionsHelpAnchor(0), "context-14");
    EXPECT_EQ(OptionsHelpAnchor(1), "context-18");
    EXPECT_EQ(OptionsHelpAnchor(2), "context-19");
    EXPECT_EQ(OptionsHelpAnchor(3), "context-20");
}

}  // namespace
}  // namespace quelda
