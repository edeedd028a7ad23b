/*
 * Runs FavoriteStore against real files: what a load takes, what a save writes, and what becomes
 * of a file the load refused. The store keeps a record of the entries it believes the file to
 * hold. A load fills the record or leaves it empty, and a save compares the list with it, writes
 * the difference and brings the record up to date, so each test loads before it saves. Three
 * tables feed parameterized tests for refused files, accepted files and differences; the other
 * tests cover backups, failed writes, the size limit and the atomic replace.
 */
#include "state/favorite_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "settings/as_ordinary_user.h"
#include "settings/file_io.h"
#include "settings/temp_dir.h"

#if defined(__linux__)
#include <sys/inotify.h>
#endif

namespace quelda {
namespace {

namespace fs = std::filesystem;
using quelda::testing::AsOrdinaryUserIfRoot;
using quelda::testing::TempDir;
using Outcome = FavoriteStore::SaveOutcome;
using Entries = std::vector<std::pair<std::string, ColorValue>>;

constexpr const char* kFile = "favorite.ini";

// Pairs names with codes, so that a failed comparison shows which entry is off. Unequal lengths
// are reported, and the loop then stops at the shorter one instead of reading past its end.
Entries EntriesOf(const FavoriteList& list) {
    EXPECT_EQ(list.names.size(), list.codes.size());
    Entries out;
    for (std::size_t i = 0; i < list.names.size() && i < list.codes.size(); ++i) {
        out.emplace_back(list.names[i], list.codes[i]);
    }
    return out;
}

Entries RecordOf(const FavoriteStore& store) {
    FavoriteList record{store.StoredNames(), store.StoredCodes()};
    return EntriesOf(record);
}

FavoriteList ListOf(const Entries& entries) {
    FavoriteList list;
    for (const auto& [name, code] : entries) {
        list.names.push_back(name);
        list.codes.push_back(code);
    }
    return list;
}

// The empty list is one row with no name and code 0, not a list without rows; the store refuses to
// save the latter.
const Entries kEmptyList = {{"", 0}};

// What a fresh store reads from path (the empty list when the load fails).
Entries LoadAnew(const std::string& path, bool* loaded = nullptr) {
    // A new store has no record from earlier calls, so the result comes from the file. `loaded` is
    // needed to tell a failed load from a file that truly holds one empty row, as both give the
    // same entries.
    FavoriteStore store(path);
    FavoriteList list;
    const bool ok = store.LoadFavorites(list);
    if (loaded != nullptr) *loaded = ok;
    return EntriesOf(list);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What lies at a path: "missing", "folder", "fifo" or "file:" and its bytes.
std::string Describe(const std::string& path) {
    std::error_code ec;
    // Does not follow a link, so the answer is about what lies at the path itself. Folder and fifo
    // are dealt with before the file is opened, as opening a fifo for reading would wait for a
    // writer.
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return "missing";
    if (fs::is_directory(st)) return "folder";
    if (fs::is_fifo(st)) return "fifo";
    // The row without read permission must be readable here for its bytes to be compared. This
    // changes the mode, so call Describe after the store has done its work.
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add, ec);
    std::ifstream in(path, std::ios::binary);
    return "file:" +
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kRedFile =
    "[GENERAL]\nColNum=1\n[COLOR NAME]\nFavName0=red\n[COLOR CODE]\nFavCode0=255\n";

// ---------------------------------------------------------------------------
// Files the load cannot take: the empty list, an empty record, the disk untouched,
// and the first save keeps what was there as favorite.ini.bak.

enum class At { Nothing, Text, Folder, Fifo, TextWithoutReadPermission };

struct DamagedRow {
    const char* name;
    At at;
    std::string text;  // for Text and TextWithoutReadPermission
};
// Found by GoogleTest through the argument's namespace; without it a failing row would be printed
// as raw bytes.
void PrintTo(const DamagedRow& row, std::ostream* os) {
    *os << row.name;
}

// Puts the row's obstacle at favorite.ini before each test. The tests then need to know just
// whether something was there and whether root must give up its rights.
class DamagedFile : public ::testing::TestWithParam<DamagedRow> {
  protected:
    void SetUp() override {
        const DamagedRow& row = GetParam();
        switch (row.at) {
            case At::Nothing:
                break;
            case At::Text:
                dir_.Write(kFile, row.text);
                break;
            case At::Folder:
                fs::create_directory(Path());
                break;
            case At::Fifo:
                ASSERT_EQ(::mkfifo(Path().c_str(), 0644), 0);
                break;
            case At::TextWithoutReadPermission:
                // The text itself is good and could be loaded; mode 0200 lets the owner write but
                // not read. Root would pass over the mode, hence NeedsOrdinaryUser.
                dir_.Write(kFile, row.text);
                ::chmod(Path().c_str(), 0200);
                // The ordinary user must reach the file and be able to set it aside.
                ::chmod(dir_.File("").c_str(), 0777);
                break;
        }
    }
    std::string Path() const { return dir_.File(kFile); }
    bool NeedsOrdinaryUser() const { return GetParam().at == At::TextWithoutReadPermission; }
    // What the row put at favorite.ini, as Describe tells it.
    std::string Original() const {
        switch (GetParam().at) {
            case At::Nothing:
                return "missing";
            case At::Folder:
                return "folder";
            case At::Fifo:
                return "fifo";
            case At::Text:
            case At::TextWithoutReadPermission:
                break;
        }
        return "file:" + GetParam().text;
    }

    TempDir dir_;
};

TEST_P(DamagedFile, LoadGivesTheEmptyListAndTouchesNothing) {
    const std::string path = Path();
    AsOrdinaryUserIfRoot(NeedsOrdinaryUser(), [&path] {
        FavoriteStore store(path);
        // Starts with two entries, to show that a failed load clears what the caller had instead
        // of leaving it.
        FavoriteList list = ListOf({{"left", 1}, {"over", 2}});
        EXPECT_FALSE(store.LoadFavorites(list));
        EXPECT_EQ(EntriesOf(list), kEmptyList);
        EXPECT_TRUE(store.StoredNames().empty());
        EXPECT_TRUE(store.StoredCodes().empty());
    });
    // One name at most: the load neither sets the file aside nor creates one. Moving it is left to
    // the first save.
    EXPECT_EQ(dir_.Entries().size(), GetParam().at == At::Nothing ? 0u : 1u);
    EXPECT_EQ(Describe(path), Original());
}

TEST_P(DamagedFile, FirstSaveKeepsItAsBackup) {
    const std::string path = Path();
    const bool missing = GetParam().at == At::Nothing;
    AsOrdinaryUserIfRoot(NeedsOrdinaryUser(), [&path, missing] {
        FavoriteStore store(path);
        FavoriteList list;
        ASSERT_FALSE(store.LoadFavorites(list));
        list = ListOf({{"red", 255}});
        EXPECT_EQ(store.SaveFavorites(list), missing ? Outcome::Written : Outcome::SetAside);
        EXPECT_EQ(store.BackupPath(), path + ".bak");
        EXPECT_EQ(RecordOf(store), EntriesOf(list));
        // Set aside once: the next change goes into the new file.
        list.names[0] = "crimson";
        EXPECT_EQ(store.SaveFavorites(list), Outcome::Written);
    });
    if (missing) {
        EXPECT_EQ(dir_.Entries(), std::vector<std::string>{kFile});
    } else {
        // The exact listing also rules out a second backup from the save of crimson, and a
        // temporary file left behind.
        EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{kFile, "favorite.ini.bak"}));
        EXPECT_EQ(Describe(path + ".bak"), Original());
    }
    EXPECT_EQ(LoadAnew(path), (Entries{{"crimson", 255}}));
}

const std::string kTwoGood =
    "[GENERAL]\nColNum=2\n[COLOR NAME]\nFavName0=red\nFavName1=blue\n"
    "[COLOR CODE]\nFavCode0=255\nFavCode1=16711680\n";

// A file of two entries whose ColNum line, name lines or code lines are replaced.
std::string TwoEntries(const std::string& general, const std::string& names,
                       const std::string& codes) {
    return "[GENERAL]\n" + general + "[COLOR NAME]\n" + names + "[COLOR CODE]\n" + codes;
}
const std::string kNames = "FavName0=red\nFavName1=blue\n";
const std::string kCodes = "FavCode0=255\nFavCode1=16711680\n";

// The code rows mark how far a number may stray: a lone minus, a plus sign, letters and nothing at
// all are refused, while kReadRows shows 12ab and -1 accepted. A section with fewer usable lines
// than ColNum makes the whole file fail, rather than load short.
const DamagedRow kDamagedRows[] = {
    {"MissingFile", At::Nothing, ""},
    {"EmptyFile", At::Text, ""},
    {"ColNumMissing", At::Text, TwoEntries("", kNames, kCodes)},
    {"ColNumZero", At::Text, TwoEntries("ColNum=0\n", kNames, kCodes)},
    {"ColNumNegative", At::Text, TwoEntries("ColNum=-2\n", kNames, kCodes)},
    {"ColNumBeyond16Bits", At::Text, TwoEntries("ColNum=70000\n", kNames, kCodes)},
    // As many lines as it says: only the count's range is wrong.
    {"ColNumBeyond16BitsWithItsLines", At::Text,
     [] {
         std::string names;
         std::string codes;
         // Runs up to and including kMaxFavorites, which gives one line more than the limit in
         // both sections. The counts agree with ColNum, so a check for missing lines alone would
         // let this file through.
         for (int i = 0; i <= kMaxFavorites; ++i) {
             names += "FavName" + std::to_string(i) + "=n\n";
             codes += "FavCode" + std::to_string(i) + "=1\n";
         }
         return TwoEntries("ColNum=32768\n", names, codes);
     }()},
    {"ColNumNotANumber", At::Text, TwoEntries("ColNum=two\n", kNames, kCodes)},
    {"NameSectionEmpty", At::Text, TwoEntries("ColNum=2\n", "", kCodes)},
    {"CodeSectionMissing", At::Text,
     "[GENERAL]\nColNum=2\n[COLOR NAME]\nFavName0=red\nFavName1=blue\n"},
    {"FewerNamesThanColNum", At::Text, TwoEntries("ColNum=3\n", kNames + "FavName2=x\n", kCodes)},
    {"FewerCodesThanColNum", At::Text, TwoEntries("ColNum=2\n", kNames, "FavCode0=255\n")},
    // Such a line is no line of the section, so the section falls one short.
    {"NameLineWithoutEquals", At::Text,
     TwoEntries("ColNum=2\n", "FavName0=red\nFavName1 blue\n", kCodes)},
    {"CodeNotANumber", At::Text, TwoEntries("ColNum=2\n", kNames, "FavCode0=255\nFavCode1=blue\n")},
    {"CodeEmpty", At::Text, TwoEntries("ColNum=2\n", kNames, "FavCode0=\nFavCode1=0\n")},
    {"CodeOnlyMinus", At::Text, TwoEntries("ColNum=2\n", kNames, "FavCode0=-\nFavCode1=0\n")},
    {"CodeWithPlus", At::Text, TwoEntries("ColNum=2\n", kNames, "FavCode0=+5\nFavCode1=0\n")},
    {"FolderInItsPlace", At::Folder, ""},
    {"FifoInItsPlace", At::Fifo, ""},
    {"NoReadPermission", At::TextWithoutReadPermission, kTwoGood},
};

// The row's name becomes the last part of the test's name, as in
// Rows/DamagedFile.FirstSaveKeepsItAsBackup/EmptyFile. GoogleTest wants such names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedFile, ::testing::ValuesIn(kDamagedRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FavoriteBackup, EarlierBackupsAreNeverOverwritten) {
    TempDir dir;
    dir.Write(kFile, "[GENERAL]\nColNum=0\n");
    dir.Write("favorite.ini.bak", "first");
    dir.Write("favorite.ini.bak.1", "second");
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_FALSE(store.LoadFavorites(list));
    // With .bak and .bak.1 taken the next number is used, and the store can name it before the
    // save that moves the file.
    EXPECT_EQ(store.BackupPath(), dir.File("favorite.ini.bak.2"));
    // A failed load still gives one row, so index 0 is there. Its code stays 0, which is why the
    // file ends with red, 0.
    list.names[0] = "red";
    ASSERT_EQ(store.SaveFavorites(list), Outcome::SetAside);
    // Still .bak.2, the name that was used, although it is now taken and .bak.3 would be the next
    // free one.
    EXPECT_EQ(store.BackupPath(), dir.File("favorite.ini.bak.2"));
    EXPECT_EQ(dir.Read("favorite.ini.bak.2"), "[GENERAL]\nColNum=0\n");
    EXPECT_EQ(dir.Read("favorite.ini.bak"), "first");
    EXPECT_EQ(dir.Read("favorite.ini.bak.1"), "second");
    EXPECT_EQ(LoadAnew(dir.File(kFile)), (Entries{{"red", 0}}));
}

TEST(FavoriteBackup, FileThatCannotBeMovedAsideIsLeftAsItWas) {
    TempDir dir;
    const std::string damaged = "[GENERAL]\nColNum=1\n[COLOR NAME]\nFavName0=red\n";
    dir.Write(kFile, damaged);
    const std::string path = dir.File(kFile);
    ::chmod(dir.File("").c_str(), 0555);  // no new names in the folder
    AsOrdinaryUserIfRoot(true, [&path] {
        FavoriteStore store(path);
        FavoriteList list;
        ASSERT_FALSE(store.LoadFavorites(list));
        list.names[0] = "red";
        // If the damaged file cannot be kept under another name, the save gives up instead of
        // writing over it; the record stays empty, as nothing was stored.
        EXPECT_EQ(store.SaveFavorites(list), Outcome::Failed);
        EXPECT_TRUE(store.StoredNames().empty());
    });
    ::chmod(dir.File("").c_str(), 0755);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{kFile});
    EXPECT_EQ(dir.Read(kFile), damaged);
}

// A commit that fails leaves the record as it was, so that the next save writes it all.
TEST(FavoriteSave, FailedWriteIsRetriedByTheNextSave) {
    TempDir dir;
    const std::string path = dir.File("sub/favorite.ini");
    FavoriteStore store(path);
    FavoriteList list;
    ASSERT_FALSE(store.LoadFavorites(list));
    list.names[0] = "red";
    list.codes[0] = 255;
    EXPECT_EQ(store.SaveFavorites(list), Outcome::Failed);  // no such folder yet
    EXPECT_TRUE(store.StoredNames().empty());
    fs::create_directory(dir.File("sub"));
    EXPECT_EQ(store.SaveFavorites(list), Outcome::Written);
    // Had the failed save entered red into the record, the second one would have found nothing to
    // do and no file would exist.
    EXPECT_EQ(dir.Read("sub/favorite.ini"), kRedFile);
}

// ---------------------------------------------------------------------------
// Files the load takes

struct ReadRow {
    const char* name;
    std::string text;
    Entries list;
};
void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << row.name;
}

class FavoriteRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(FavoriteRead, GivesTheListAndRecordsIt) {
    const ReadRow& row = GetParam();
    TempDir dir;
    dir.Write(kFile, row.text);
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_TRUE(store.LoadFavorites(list));
    EXPECT_EQ(EntriesOf(list), row.list);
    EXPECT_EQ(RecordOf(store), row.list);
    // The record must equal the list as read, blanks trimmed and codes converted; otherwise saving
    // an untouched list would rewrite the user's file.
    EXPECT_EQ(store.SaveFavorites(list), Outcome::Unchanged);
}

// Position decides, not the key: with FavName1=blue first in its section and x=1 first among the
// codes, entry 0 is blue, 1. ColNum=1 takes one line of each section even if more follow. A name
// is split from its key at the first = and loses the blanks around it, but keeps those inside.
const ReadRow kReadRows[] = {
    {"ColNumTakesTheFirstLinesOnly",
     "[GENERAL]\nColNum=1\n[COLOR NAME]\nFavName0=red\nFavName1=blue\n"
     "[COLOR CODE]\nFavCode0=255\nFavCode1=16711680\n",
     {{"red", 255}}},
    {"LinesTakenInFileOrderNotByKey",
     "[GENERAL]\nColNum=2\n[COLOR NAME]\nFavName1=blue\nFavName0=red\n"
     "[COLOR CODE]\nx=1\ny=2\n",
     {{"blue", 1}, {"red", 2}}},
    {"NameHoldingEqualsReadWhole",
     "[GENERAL]\nColNum=1\n[COLOR NAME]\nFavName0=a=b\n[COLOR CODE]\nFavCode0=7\n",
     {{"a=b", 7}}},
    {"BlackAndTheEmptyRow",
     "[GENERAL]\nColNum=2\n[COLOR NAME]\nFavName0=black\nFavName1=\n"
     "[COLOR CODE]\nFavCode0=0\nFavCode1=0\n",
     {{"black", 0}, {"", 0}}},
    {"Utf8Name",
     "[GENERAL]\nColNum=1\n[COLOR NAME]\nFavName0=Gr\xC3\xBCn \xE7\xB7\x91\n"
     "[COLOR CODE]\nFavCode0=65280\n",
     {{"Gr\xC3\xBCn \xE7\xB7\x91", 65280}}},
    // The code is read as every integer of the data files, once a digit leads.
    {"CodeDigitsThenLetters",
     "[GENERAL]\nColNum=2\n[COLOR NAME]\nFavName0=a\nFavName1=b\n"
     "[COLOR CODE]\nFavCode0=12ab\nFavCode1=-1\n",
     {{"a", 12}, {"b", -1}}},
    {"StrayLinesAndCommentsSkipped",
     "[GENERAL]\nColNum=2\n[COLOR NAME]\nFavName0=red\nstray\n; note\n\nFavName1=blue\n"
     "[COLOR CODE]\nFavCode0=255\nFavCode1=16711680\n",
     {{"red", 255}, {"blue", 16711680}}},
    {"CrLfAndBlanksAroundEquals",
     "[GENERAL]\r\nColNum = 1\r\n[COLOR NAME]\r\nFavName0 =  two  words \r\n"
     "[COLOR CODE]\r\nFavCode0 = 42\r\n",
     {{"two  words", 42}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, FavoriteRead, ::testing::ValuesIn(kReadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FavoriteRoundTrip, NamesComeBackAsWritten) {
    TempDir dir;
    // Names that look like INI syntax survive because each stands behind its key: the line reads
    // FavName3=[not a section] and so does not start with a bracket.
    const Entries entries = {{"a=b", 1},
                             {"Gr\xC3\xBCn \xE7\xB7\x91", 65280},
                             {std::string(300, 'x'), 16777215},  // longer than one INI string
                             {"[not a section]", 0},
                             {"; not a comment", -1},
                             {"", 0}};
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_FALSE(store.LoadFavorites(list));
    ASSERT_EQ(store.SaveFavorites(ListOf(entries)), Outcome::Written);
    EXPECT_EQ(LoadAnew(dir.File(kFile)), entries);
}

// Far beyond the 32,767 characters that a fixed section buffer would hold.
TEST(FavoriteRoundTrip, LongListComesBackWhole) {
    TempDir dir;
    Entries entries;
    for (int i = 0; i < 1600; ++i) {
        entries.emplace_back("Favourite colour number " + std::to_string(i), i * 10007);
    }
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_FALSE(store.LoadFavorites(list));
    ASSERT_EQ(store.SaveFavorites(ListOf(entries)), Outcome::Written);
    // Guards the test itself: the file must exceed 65534 bytes, or shorter names in the loop would
    // let it pass without trying the long case.
    ASSERT_GT(dir.Read(kFile)->size(), 2u * 32767u);
    EXPECT_EQ(LoadAnew(dir.File(kFile)), entries);
}

TEST(FavoriteSave, ListAtTheLimitIsWrittenAndOneBeyondIsNot) {
    TempDir dir;
    const std::string path = dir.File(kFile);
    Entries entries;
    for (int i = 0; i < kMaxFavorites; ++i) entries.emplace_back("c" + std::to_string(i), i);
    FavoriteStore store(path);
    FavoriteList list;
    ASSERT_FALSE(store.LoadFavorites(list));
    list = ListOf(entries);
    ASSERT_EQ(store.SaveFavorites(list), Outcome::Written);
    bool loaded = false;
    EXPECT_EQ(LoadAnew(path, &loaded), entries);
    EXPECT_TRUE(loaded);

    const std::string before = *dir.Read(kFile);
    list.names.push_back("one too many");
    list.codes.push_back(1);
    // One row over the limit fails the save as a whole. The list is not cut to fit, and neither
    // the file nor the record changes, so the store remains in step with the disk.
    EXPECT_EQ(store.SaveFavorites(list), Outcome::Failed);
    EXPECT_EQ(dir.Read(kFile), before);
    EXPECT_EQ(RecordOf(store), entries);
}

// ---------------------------------------------------------------------------
// Saves write only what differs from the record

constexpr ColorValue kGreen = 65280;
constexpr ColorValue kBlue = 16711680;
constexpr ColorValue kGrey = 8421504;

const Entries kFive = {
    {"red", 255}, {"green", kGreen}, {"blue", kBlue}, {"grey", kGrey}, {"white", kWhite}};

// A favorite.ini as a hand edit leaves it: blanks around every "=". The store writes
// "key=value", so every line it rewrote or added shows.
std::string SpacedIni(const Entries& entries) {
    std::string names;
    std::string codes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        names += "FavName" + std::to_string(i) + " = " + entries[i].first + "\n";
        codes += "FavCode" + std::to_string(i) + " = " + std::to_string(entries[i].second) + "\n";
    }
    return "[GENERAL]\nColNum = " + std::to_string(entries.size()) + "\n[COLOR NAME]\n" + names +
           "[COLOR CODE]\n" + codes;
}

std::string KeyOf(const std::string& line) {
    const std::size_t eq = line.find('=');
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

struct DiffRow {
    const char* name;
    Entries file;
    std::function<void(Entries&)> edit;
    std::vector<std::string> written;  // the lines the save wrote, in file order
};
void PrintTo(const DiffRow& row, std::ostream* os) {
    *os << row.name;
}

class FavoriteDiff : public ::testing::TestWithParam<DiffRow> {};

TEST_P(FavoriteDiff, WritesWhatChangedAndNothingElse) {
    const DiffRow& row = GetParam();
    TempDir dir;
    const std::string path = dir.File(kFile);
    const std::string before = SpacedIni(row.file);
    dir.Write(kFile, before);
    FavoriteStore store(path);
    FavoriteList list;
    ASSERT_TRUE(store.LoadFavorites(list));
    Entries edited = row.file;
    row.edit(edited);
    fileio::Stamp stampBefore;
    ASSERT_EQ(fileio::Stat(path, stampBefore), fileio::State::Present);

    const Outcome outcome = store.SaveFavorites(ListOf(edited));

    const std::string after = *dir.Read(kFile);
    std::vector<std::string> written;
    std::set<std::string> writtenKeys;
    for (const std::string& line : Lines(after)) {
        // Headers have no = and untouched lines keep the blanks around theirs; what remains was
        // written by the store, such as FavName1=lime. This holds as long as no name in the table
        // contains = with blanks around it.
        if (line.find('=') == std::string::npos || line.find(" = ") != std::string::npos) {
            continue;
        }
        written.push_back(line);
        writtenKeys.insert(KeyOf(line));
    }
    EXPECT_EQ(written, row.written);
    // Every line not written is still there, also those beyond a shrunk list.
    for (const std::string& line : Lines(before)) {
        // An old line may be gone only if its key was rewritten. After a shrink from five to four,
        // FavName4 = white thus stays in the file, and ColNum=4 keeps the load from reaching it.
        if (line.find('=') != std::string::npos && writtenKeys.count(KeyOf(line)) == 0) {
            EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
        }
    }
    if (row.written.empty()) {
        EXPECT_EQ(outcome, Outcome::Unchanged);
        fileio::Stamp stampAfter;
        fileio::Stat(path, stampAfter);
        EXPECT_EQ(stampAfter, stampBefore);  // not even rewritten with the same bytes
    } else {
        EXPECT_EQ(outcome, Outcome::Written);
    }
    // Record, file and list must agree after the save; if the record lagged behind, the last line
    // would write again instead of giving Unchanged.
    EXPECT_EQ(RecordOf(store), edited);
    EXPECT_EQ(LoadAnew(path), edited);
    EXPECT_EQ(store.SaveFavorites(ListOf(edited)), Outcome::Unchanged);
}

// Lines are compared by position. Deleting entry 2 moves grey to 2 and white to 3, so four lines
// and ColNum are written while entries 0 and 1 stay. Swapping two neighbours leaves ColNum alone,
// and a change of name or colour costs one line.
const DiffRow kDiffRows[] = {
    {"NothingChanged", kFive, [](Entries&) {}, {}},
    {"RenameWritesOneName", kFive, [](Entries& e) { e[1].first = "lime"; }, {"FavName1=lime"}},
    {"RecolourToBlack", kFive, [](Entries& e) { e[3].second = 0; }, {"FavCode3=0"}},
    {"MoveWritesTheTwoEntries",
     kFive,
     [](Entries& e) { std::swap(e[1], e[2]); },
     {"FavName1=blue", "FavName2=green", "FavCode1=16711680", "FavCode2=65280"}},
    {"DeleteEntry2Of5",
     kFive,
     [](Entries& e) { e.erase(e.begin() + 2); },
     {"ColNum=4", "FavName2=grey", "FavName3=white", "FavCode2=8421504", "FavCode3=16777215"}},
    {"DeleteTheFirst",
     kFive,
     [](Entries& e) { e.erase(e.begin()); },
     {"ColNum=4", "FavName0=green", "FavName1=blue", "FavName2=grey", "FavName3=white",
      "FavCode0=65280", "FavCode1=16711680", "FavCode2=8421504", "FavCode3=16777215"}},
    {"AddWritesColNumAndTheEntry",
     kFive,
     [](Entries& e) { e.emplace_back("new", 123456); },
     {"ColNum=6", "FavName5=new", "FavCode5=123456"}},
    // The only favourite deleted is the empty list; ColNum stays 1.
    {"DeleteTheOnlyFavourite",
     {{"red", 255}},
     [](Entries& e) {
         e[0] = {"", 0};
     },
     {"FavName0=", "FavCode0=0"}},
    {"FillTheEmptyList",
     {{"", 0}},
     [](Entries& e) {
         e[0] = {"red", 255};
     },
     {"FavName0=red", "FavCode0=255"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, FavoriteDiff, ::testing::ValuesIn(kDiffRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FavoriteSave, FirstSaveAfterAFailedLoadWritesEveryEntry) {
    TempDir dir;
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_FALSE(store.LoadFavorites(list));
    // The second row equals the empty list's row, and black has code 0. Both must still be written
    // out: with an empty record nothing counts as already stored, not even an empty name or a
    // zero.
    ASSERT_EQ(store.SaveFavorites(ListOf({{"red", 255}, {"", 0}, {"black", 0}})), Outcome::Written);
    EXPECT_EQ(dir.Read(kFile),
              "[GENERAL]\nColNum=3\n[COLOR NAME]\nFavName0=red\nFavName1=\nFavName2=black\n"
              "[COLOR CODE]\nFavCode0=255\nFavCode1=0\nFavCode2=0\n");
}

// The file holds a name up to its first line break; the record holds the same, so
// the next save sees nothing new and the next load gives that name.
TEST(FavoriteSave, NameCutToOneLineIsRecordedAsCut) {
    TempDir dir;
    dir.Write(kFile, kRedFile);
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_TRUE(store.LoadFavorites(list));
    // The length 10 is given because the name holds a zero byte, at which a plain C string would
    // end. The store cuts at the line break, so red and what follows are dropped.
    list.names[0] = std::string("dark\nred\0x", 10);
    ASSERT_EQ(store.SaveFavorites(list), Outcome::Written);
    EXPECT_EQ(store.StoredNames(), std::vector<std::string>{"dark"});
    // The list still has the long name. It has to be compared as cut, or each later save would
    // write dark once more.
    EXPECT_EQ(store.SaveFavorites(list), Outcome::Unchanged);
    EXPECT_EQ(LoadAnew(dir.File(kFile)), (Entries{{"dark", 255}}));
    list.names[0] = "dark";  // what the file holds already
    EXPECT_EQ(store.SaveFavorites(list), Outcome::Unchanged);
}

// A file removed while the program runs holds nothing of the record: it is written
// whole, not as a diff that would leave it without ColNum.
TEST(FavoriteSave, FileRemovedSinceTheLoadIsWrittenWhole) {
    TempDir dir;
    dir.Write(kFile, SpacedIni(kFive));
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_TRUE(store.LoadFavorites(list));
    fs::remove(dir.File(kFile));
    // Just one name differs from the record, so a diff would put FavName4 alone into a new file,
    // and the next load would refuse it for want of ColNum.
    list.names[4] = "snow";
    Entries edited = kFive;
    edited[4].first = "snow";
    ASSERT_EQ(store.SaveFavorites(list), Outcome::Written);
    EXPECT_EQ(LoadAnew(dir.File(kFile)), edited);
}

TEST(FavoriteSave, ListThatIsNoListIsNotWritten) {
    TempDir dir;
    dir.Write(kFile, kRedFile);
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_TRUE(store.LoadFavorites(list));
    EXPECT_EQ(store.SaveFavorites(FavoriteList{}), Outcome::Failed);
    EXPECT_EQ(store.SaveFavorites(FavoriteList{{"a", "b"}, {1}}), Outcome::Failed);
    EXPECT_EQ(dir.Read(kFile), kRedFile);
    EXPECT_EQ(RecordOf(store), (Entries{{"red", 255}}));
}

#if defined(__linux__)
// One save is one atomic replace of the file, however many keys it writes: watched
// through inotify, the folder sees exactly one rename onto favorite.ini and no write
// into it.
TEST(FavoriteSave, OneSaveIsOneReplaceOfTheFile) {
    TempDir dir;
    Entries entries;
    // Each code is its index, so removing the first entry changes name and code at the remaining
    // 39 positions: 78 keys and ColNum in one save.
    for (int i = 0; i < 40; ++i) entries.emplace_back("c" + std::to_string(i), i);
    dir.Write(kFile, SpacedIni(entries));
    FavoriteStore store(dir.File(kFile));
    FavoriteList list;
    ASSERT_TRUE(store.LoadFavorites(list));

    // Non-blocking, because the reading loop ends when the queue is empty; otherwise its last read
    // would wait for an event that does not come.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The folder is watched, not the file: a rename puts another file in its place, and a watch on
    // the old one would miss what arrives under the name. It starts after the setup write, which
    // is therefore not counted.
    ASSERT_GE(::inotify_add_watch(fd, dir.File("").c_str(), IN_MOVED_TO | IN_MODIFY | IN_CREATE),
              0);
    // Counts the events on favorite.ini since the last call.
    const auto events = [fd] {
        int moved = 0;
        int modified = 0;
        alignas(inotify_event) char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            // One read can bring several events. Their size varies, so each step adds the fixed
            // part and `len`, the space of the name with its padding.
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // Other names, such as a temporary file written before the rename, are passed
                // over. The string ends at the first zero byte and so drops the padding.
                if (e->len > 0 && std::string(e->name) == kFile) {
                    if (e->mask & IN_MOVED_TO) ++moved;
                    if (e->mask & (IN_MODIFY | IN_CREATE)) ++modified;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return std::pair{moved, modified};
    };

    list.names.erase(list.names.begin());
    list.codes.erase(list.codes.begin());
    ASSERT_EQ(store.SaveFavorites(list), Outcome::Written);  // ColNum and 78 keys
    // One rename onto the name and no creation or write under it, so a reader finds the old file
    // or the new one, not half of either.
    EXPECT_EQ(events(), std::pair(1, 0));
    ASSERT_EQ(store.SaveFavorites(list), Outcome::Unchanged);
    EXPECT_EQ(events(), std::pair(0, 0));
    ::close(fd);
}
#endif

}  // namespace
}  // namespace quelda
