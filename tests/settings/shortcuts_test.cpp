/*
 * Checks the shortcut table of key.ini from loading to use. LoadShortcutKeys fills a ShortcutTable
 * from the file, or from kDefaultShortcutKeys when there is none, and lastIndex must then be one
 * less than the number of entries. OnShortcutKey compares a key press with the entries and hands
 * the action of each match to a callback, which may replace the table during the call. KeyName
 * turns a key code and a modifier mask into text and needs no table.
 */
#include "settings/shortcuts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "settings/file_io.h"
#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace quelda {

// This operator and PrintTo stand outside the unnamed namespace because the library templates that
// call them find them through the namespace of ShortcutKey. Inside the unnamed one that lookup
// would miss them.
bool operator==(const ShortcutKey& a, const ShortcutKey& b) {
    return a.keyCode == b.keyCode && a.shift == b.shift && a.action == b.action;
}
void PrintTo(const ShortcutKey& k, std::ostream* os) {
    *os << "{" << k.keyCode << ", " << k.shift << ", " << k.action << "}";
}

namespace {

using quelda::testing::TempDir;
using ::testing::ElementsAre;

TEST(ShortcutKeys, MissingFileGetsTheDefaultsWhichReadBack) {
    TempDir dir;
    ShortcutTable table;
    LoadShortcutKeys(dir.File("key.ini"), table);
    EXPECT_EQ(table.keys, kDefaultShortcutKeys);
    // KeyMax is the highest index and not a count, so the eight default entries give 7.
    EXPECT_EQ(table.lastIndex, 7);
    EXPECT_EQ(table.enabled, kTrue);
    fileio::FinishFlushes();  // the defaults are written by a thread
    EXPECT_EQ(dir.Read("key.ini"),
              "[GENERAL]\n"
              "KeyCode0=67\nShift0=2\nAction0=0\n"
              "KeyCode1=115\nShift1=4\nAction1=12\n"
              "KeyCode2=72\nShift2=0\nAction2=7\n"
              "KeyCode3=83\nShift3=0\nAction3=8\n"
              "KeyCode4=70\nShift4=0\nAction4=9\n"
              "KeyCode5=79\nShift5=0\nAction5=10\n"
              "KeyCode6=115\nShift6=0\nAction6=13\n"
              "KeyCode7=90\nShift7=2\nAction7=23\n"
              "boolKey=-1\nKeyMax=7\n");
}

struct TableRow {
    const char* name;
    // The complete text of key.ini, not a path.
    const char* file;
    std::size_t entries;
    Bool16 enabled;
};

class KeyIniRead : public ::testing::TestWithParam<TableRow> {};

TEST_P(KeyIniRead, TableHoldsKeyMaxPlusOneEntries) {
    TempDir dir;
    dir.Write("key.ini", GetParam().file);
    ShortcutTable table;
    LoadShortcutKeys(dir.File("key.ini"), table);
    EXPECT_EQ(table.keys.size(), GetParam().entries);
    // Holds at the upper end as well: a lastIndex of 32767, the largest 16-bit value, goes with
    // 32768 entries.
    EXPECT_EQ(static_cast<std::size_t>(table.lastIndex) + 1, table.keys.size());
    EXPECT_EQ(table.enabled, GetParam().enabled);
    EXPECT_EQ(dir.Read("key.ini"), GetParam().file);  // an existing file is only read
}

// KeyMax is clamped to 0..32767 and not narrowed. Keeping the low 16 bits of 65535 would give -1
// and an empty table; clamping gives 32767 and so 32768 entries. In the same way -5 becomes 0,
// which leaves one entry.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyIniRead,
    ::testing::Values(
        TableRow{"KeyMax2IgnoresEntry5",
                 "[GENERAL]\nboolKey=1\nKeyMax=2\nKeyCode5=65\nShift5=0\nAction5=1\n", 3, kTrue},
        TableRow{"NoKeyMaxGivesOneEntry", "[GENERAL]\nboolKey=-1\n", 1, kTrue},
        TableRow{"NoBoolKeyIsOff", "[GENERAL]\nKeyMax=1\n", 2, kFalse},
        TableRow{"NegativeKeyMaxGivesOneEntry", "[GENERAL]\nKeyMax=-5\n", 1, kFalse},
        TableRow{"KeyMax65535IsNotMinusOne", "[GENERAL]\nKeyMax=65535\n", 32768, kFalse},
        TableRow{"HugeKeyMaxClamped", "[GENERAL]\nKeyMax=99999999999999999999\n", 32768, kFalse},
        TableRow{"EmptyFile", "", 1, kFalse}),
    [](const auto& info) { return std::string(info.param.name); });

// Key code and shift keep their low 16 bits, so 65601 - 65536 gives 65, while the action is a
// 32-bit number and stays -70000. Index 2 lies within KeyMax but has no lines, so it reads as
// zeros; KeyCode5 lies beyond it and adds no entry.
TEST(ShortcutKeys, EntriesReadWithNarrowing) {
    TempDir dir;
    dir.Write("key.ini",
              "[GENERAL]\nKeyMax=2\nKeyCode0=65\nShift0=3\nAction0=99\n"
              "KeyCode1=65601\nShift1=-1\nAction1=-70000\nKeyCode5=1\n");
    ShortcutTable table;
    LoadShortcutKeys(dir.File("key.ini"), table);
    EXPECT_THAT(table.keys, ElementsAre(ShortcutKey{65, 3, 99}, ShortcutKey{65, -1, -70000},
                                        ShortcutKey{0, 0, 0}));
}

// The table is read in one pass over the section's keys; an entry must still get
// exactly what IniGetInt reads for KeyCode<n>, Shift<n>, Action<n>.
TEST(ShortcutKeys, EntriesAreWhatIniGetIntReadsForTheirNames) {
    using namespace std::string_literals;
    TempDir dir;
    // The s behind the last literal makes the joined text a std::string that goes on after the NUL
    // in Action8; a plain literal would end there.
    dir.Write("key.ini",
              "[GENERAL]\nKeyMax=12\n"
              "KeyCode07=7\n"   // not index 7: std::to_string writes no leading zero
              "keycode1=11\n"   // names without regard to case
              "KEYCODE1=99\n"   // the first of duplicates counts
              "KeyCode 2=22\n"  // a blank inside the name: another name
              "KeyCode+3=33\n"
              "KeyCode-4=44\n"
              "KeyCode13=130\n"  // beyond KeyMax
              "KeyCode100000=1\n"
              "Shift5 \t=  6 \n"  // blanks around name and value
              "Action6=12ab\n"
              "Action8\0x=8\n"  // the name ends at a NUL
              "ShiftKeyCode9=9\n"
              "Action10=-2147483649\n"
              "KeyCode12=131072\n"s);
    const std::string path = dir.File("key.ini");
    ShortcutTable table;
    LoadShortcutKeys(path, table);
    // An ASSERT, because the loop indexes the table up to 12 and must not run on a shorter one.
    ASSERT_EQ(table.keys.size(), 13u);
    for (int n = 0; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const std::string idx = std::to_string(n);
        // KeyCode12 shows the narrowing on both sides: 131072 is twice 65536, so its low 16 bits
        // are 0. The parentheses around ShortcutKey keep the macro from taking the commas in the
        // braces as its own.
        EXPECT_EQ(table.keys[n], (ShortcutKey{Narrow16(IniGetInt(path, kGeneral, "KeyCode" + idx)),
                                              Narrow16(IniGetInt(path, kGeneral, "Shift" + idx)),
                                              IniGetInt(path, kGeneral, "Action" + idx)}));
    }
    // Fixed numbers, so that the test does not rest on IniGetInt alone: the first duplicate wins,
    // KeyCode07 does not fill index 7, and the name Action8 is cut at its NUL.
    EXPECT_EQ(table.keys[1].keyCode, 11);
    EXPECT_EQ(table.keys[7].keyCode, 0);
    EXPECT_EQ(table.keys[8].action, 8);
}

// Where key.ini cannot be created (a folder that is missing or is a regular file) the
// default table is in use all the same, from memory, and nothing appears on disk.
TEST(ShortcutKeys, UnwritableFolderRunsOnTheDefaultTable) {
    TempDir dir;
    // A regular file with this name makes "file/key.ini" a path whose parent is no folder.
    dir.Write("file", "");
    for (const std::string& path : {dir.File("missing/key.ini"), dir.File("file/key.ini")}) {
        SCOPED_TRACE(path);
        ShortcutTable table;
        LoadShortcutKeys(path, table);
        EXPECT_EQ(table.keys, kDefaultShortcutKeys);
        EXPECT_EQ(table.lastIndex, 7);
        EXPECT_EQ(table.enabled, kTrue);
        EXPECT_TRUE(IniKeptInMemory(path));
    }
    // A write still under way would otherwise create its file after the folder has been listed.
    fileio::FinishFlushes();
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file"});
    // The tables kept in memory would outlive this test, so they are dropped here.
    IniClearCache();
}

// Index 0 has its three lines replaced where they stand, while index 10 gets new ones at the end.
// KeyMax stays 0, so a caller who adds an entry must raise it separately, or a later load ignores
// the entry.
TEST(ShortcutKeys, WriteShortcutKeyWritesItsThreeKeys) {
    TempDir dir;
    dir.Write("key.ini", "[GENERAL]\nboolKey=-1\nKeyMax=0\nKeyCode0=67\nShift0=2\nAction0=0\n");
    WriteShortcutKey(0, dir.File("key.ini"), 90, 2, 23);
    WriteShortcutKey(10, dir.File("key.ini"), -1, 7, -2);
    EXPECT_EQ(dir.Read("key.ini"),
              "[GENERAL]\nboolKey=-1\nKeyMax=0\nKeyCode0=90\nShift0=2\nAction0=23\n"
              "KeyCode10=-1\nShift10=7\nAction10=-2\n");
}

ShortcutTable Table(std::vector<ShortcutKey> keys) {
    ShortcutTable t;
    // Has to come before the move, which takes the entries out of keys. For an empty vector size()
    // - 1 wraps around and the cast gives -1, so lastIndex + 1 is still the number of entries.
    t.lastIndex = static_cast<std::int16_t>(keys.size() - 1);
    t.keys = std::move(keys);
    t.enabled = kTrue;
    return t;
}

struct MatchRow {
    const char* name;
    std::int16_t keyCode;
    std::int16_t shift;
    std::vector<std::int32_t> actions;
};

class ShortcutMatch : public ::testing::TestWithParam<MatchRow> {};

TEST_P(ShortcutMatch, RunsEveryExactMatchInIndexOrder) {
    // Entries 0 and 3 share key and shift, so Ctrl+C runs both, in the order of their indexes. The
    // mask must be equal and not merely contain the bits: a press with shift 3 does not match the
    // entries with 2.
    const ShortcutTable table = Table({{67, 2, 0}, {67, 0, 5}, {72, 0, 7}, {67, 2, 3}});
    std::vector<std::int32_t> ran;
    OnShortcutKey(table, GetParam().keyCode, GetParam().shift,
                  [&](std::int32_t a) { ran.push_back(a); });
    EXPECT_EQ(ran, GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortcutMatch,
                         ::testing::Values(MatchRow{"CtrlCBoth", 67, 2, {0, 3}},
                                           MatchRow{"PlainC", 67, 0, {5}},
                                           MatchRow{"CtrlShiftCNeither", 67, 3, {}},
                                           MatchRow{"H", 72, 0, {7}},
                                           MatchRow{"NoEntry", 0, 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A command run by a press may install a new table (the options dialog's OK); the press
// runs the bindings it matched when it came, whatever the new table holds.
struct ScanRow {
    const char* name;
    std::vector<ShortcutKey> before;
    // An empty list makes the callback clear the vector in place.
    std::vector<ShortcutKey> installed;  // by the first command run
    std::vector<std::int32_t> ran;
    friend void PrintTo(const ScanRow& row, std::ostream* os) { *os << row.name; }
};

class ShortcutScan : public ::testing::TestWithParam<ScanRow> {};

TEST_P(ShortcutScan, RunsTheBindingsOfThePressWhateverTableACommandInstalls) {
    const ScanRow& row = GetParam();
    // Not const, since the callback below changes the very table that OnShortcutKey was given.
    ShortcutTable table = Table(row.before);
    std::vector<std::int32_t> ran;
    OnShortcutKey(table, 65, 0, [&](std::int32_t a) {
        // The action is recorded after the change, so ran is empty during the first call only and
        // the table is replaced once.
        if (ran.empty()) {
            // Assigning Table({}) would also set lastIndex to -1. clear() leaves the old lastIndex
            // beside an empty vector, so a scan that relied on it would read past the end.
            if (row.installed.empty())
                table.keys.clear();  // even an emptied vector must not be read
            else
                table = Table(row.installed);
        }
        ran.push_back(a);
    });
    EXPECT_EQ(ran, row.ran);
}

// Shrunk fails if the scan goes on in the new table: index 1 holds {65, 0, 20} there, so 20 would
// run instead of 2. GrownAndReallocated puts 100 entries in place of two, so a reference kept into
// the old vector would dangle.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShortcutScan,
    ::testing::Values(ScanRow{"Shrunk",
                              {{65, 0, 1}, {65, 0, 2}, {65, 0, 3}, {65, 0, 4}},
                              {{66, 0, 9}, {65, 0, 20}},
                              {1, 2, 3, 4}},
                      ScanRow{"GrownAndReallocated",
                              {{65, 0, 1}, {65, 0, 2}},
                              std::vector<ShortcutKey>(100, ShortcutKey{65, 0, 7}),
                              {1, 2}},
                      ScanRow{"Emptied", {{65, 0, 1}, {65, 0, 2}, {65, 0, 3}}, {}, {1, 2, 3}},
                      // The options dialog's key, with a binding added above it in the dialog: OK
                      // must not open the dialog once more.
                      ScanRow{"RowAddedAboveTheRunningOne",
                              {{65, 0, 13}, {90, 2, 23}},
                              {{82, 0, 17}, {65, 0, 13}, {90, 2, 23}},
                              {13}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameRow {
    const char* name;
    std::int16_t keyCode;
    std::int16_t shift;
    const char* text;
};

class KeyNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(KeyNames, PrefixThenName) {
    EXPECT_EQ(KeyName(GetParam().keyCode, GetParam().shift), GetParam().text);
}

// The shift mask adds 1 for Shift, 2 for Ctrl and 4 for Alt, and the prefixes come in this order,
// so 3 gives "Shift + Ctrl + ". A modifier key has an empty name of its own: code 17 with mask 2
// leaves the bare prefix, and code 16 without a mask gives an empty text. That differs from 不明,
// the text for a code without a name.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyNames,
    ::testing::Values(
        NameRow{"CtrlC", 67, 2, "Ctrl + C"}, NameRow{"ShiftCtrlF5", 116, 3, "Shift + Ctrl + F5"},
        NameRow{"AllModifiers", 65, 7, "Shift + Ctrl + Alt + A"},
        NameRow{"CtrlAlone", 17, 2, "Ctrl + "}, NameRow{"AltAlone", 18, 4, "Alt + "},
        NameRow{"ShiftKeyWithoutMask", 16, 0, ""}, NameRow{"Tab", 9, 0, "不明"},
        NameRow{"AltF4", 115, 4, "Alt + F4"}, NameRow{"F16", 127, 0, "F16"},
        NameRow{"Code128", 128, 0, "不明"}, NameRow{"Digit0", 48, 0, "0"},
        NameRow{"Digit9", 57, 0, "9"}, NameRow{"Z", 90, 0, "Z"},
        NameRow{"NumPad0", 96, 0, "NumPad0"}, NameRow{"NumPad9", 105, 0, "NumPad9"},
        NameRow{"NumPadSeparatorUnknown", 108, 0, "不明"},
        NameRow{"NumPadDot", 110, 0, "NumPadDot"}, NameRow{"BackSpace", 8, 0, "BackSpace"},
        NameRow{"Space", 32, 0, "Space"}, NameRow{"PageDown", 34, 0, "PageDown"},
        NameRow{"Del", 46, 0, "Del"}, NameRow{"Winkey", 91, 0, "Winkey"},
        NameRow{"RightWinUnknown", 92, 0, "不明"}, NameRow{"NumLock", 144, 0, "NumLock"},
        NameRow{"Colon", 186, 0, "Colon"}, NameRow{"Minus", 189, 0, "-"},
        NameRow{"At", 192, 0, "@"}, NameRow{"Backslash", 220, 0, "\\"},
        NameRow{"Caret", 222, 0, "^"}, NameRow{"BackSlashWord", 226, 0, "BackSlash"},
        NameRow{"HalfFullWidth", 229, 0, "半角/全角"}, NameRow{"CapsLock", 240, 0, "CapsLock"},
        NameRow{"CapsLockCode20Unknown", 20, 0, "不明"}, NameRow{"Negative", -1, 0, "不明"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every code a key-down event can carry, against the key-name table written out in
// full: a name missing or misplaced anywhere shows up here.
TEST(KeyNames, WholeTableWithoutModifiers) {
    std::map<int, std::string> named = {
        {8, "BackSpace"}, {13, "Enter"},      {16, ""},           {17, ""},
        {18, ""},         {19, "Pause"},      {27, "Esc"},        {32, "Space"},
        {33, "PageUp"},   {34, "PageDown"},   {35, "End"},        {36, "Home"},
        {37, "Left"},     {38, "Up"},         {39, "Right"},      {40, "Down"},
        {41, "Select"},   {45, "Ins"},        {46, "Del"},        {91, "Winkey"},
        {106, "NumPad*"}, {107, "NumPad+"},   {109, "NumPad-"},   {110, "NumPadDot"},
        {111, "NumPad/"}, {144, "NumLock"},   {186, "Colon"},     {187, "Semicolon"},
        {188, "Comma"},   {189, "-"},         {190, "Dot"},       {191, "/"},
        {192, "@"},       {219, "["},         {220, "\\"},        {221, "]"},
        {222, "^"},       {226, "BackSlash"}, {229, "半角/全角"}, {240, "CapsLock"},
    };
    // Digits and letters have their character as key code, so 67 is C.
    for (int c = '0'; c <= '9'; ++c) named[c] = std::string(1, static_cast<char>(c));
    for (int c = 'A'; c <= 'Z'; ++c) named[c] = std::string(1, static_cast<char>(c));
    for (int d = 0; d <= 9; ++d) named[96 + d] = "NumPad" + std::to_string(d);
    // F1 to F16 take the codes 112 to 127, right behind the number pad's 96 to 111, so no entry
    // made above is overwritten.
    for (int f = 1; f <= 16; ++f) named[111 + f] = "F" + std::to_string(f);

    for (int code = 0; code <= 255; ++code) {
        // find leaves the map as it is. operator[] would insert an empty string for an unnamed
        // code, which would then look like a modifier key.
        const auto it = named.find(code);
        const std::string expected = it == named.end() ? "不明" : it->second;
        EXPECT_EQ(KeyName(static_cast<std::int16_t>(code), 0), expected) << "code " << code;
    }
}

}  // namespace
}  // namespace quelda
