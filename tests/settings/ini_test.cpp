#include "settings/ini.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "settings/file_io.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;
using namespace std::string_literals;

// Takes the character first, while std::string takes the count first. Swapped arguments would
// still compile, because both types convert implicitly.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// ---------------------------------------------------------------------------
// Reading

struct ReadRow {
    // Becomes the suffix of the test name through the lambda at the instantiation, so it must be
    // unique within its table and hold nothing but letters, digits or underscores.
    const char* name;
    std::optional<std::string> file;  // nullopt: no file at all
    const char* section;
    const char* key;
    // The expected text after trimming and after the cut to 255 bytes, so it can be shorter than
    // what the file holds.
    std::string text;     // IniGetString
    // Zero stands for a missing key and for text without a leading number alike; the text column
    // tells the two apart.
    std::int32_t number;  // IniGetInt
};

// Adds nothing to the gtest base. Plain TESTs further down may reuse the suite name, since
// instantiated rows run under the "Rows/" prefix.
class IniRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(IniRead, GivesTheValueOfTheFirstMatch) {
    const ReadRow& row = GetParam();
    TempDir dir;
    // Without bytes in the row the path is still queried, which covers the missing file.
    if (row.file) dir.Write("t.ini", *row.file);
    const std::string path = dir.File("t.ini");
    EXPECT_EQ(IniGetString(path, row.section, row.key), row.text);
    EXPECT_EQ(IniGetInt(path, row.section, row.key), row.number);
    IniClearCache();  // the parsed cache gives what a fresh read gives
    EXPECT_EQ(IniGetString(path, row.section, row.key), row.text);
}

// The long rows pin the byte limit. 254 'a' plus a two-byte character make 256 bytes, and a cut at
// 255 would leave half a character, so 254 remain; 253 'a' plus the same character make exactly
// 255, so only the 'z' goes. 300 nines come back as 255 nines and saturate as a number. The row
// with an embedded NUL needs the s suffix, because a plain literal would end at the NUL before
// reaching the file.
const ReadRow kReadRows[] = {
    {"BlanksAroundValueRemoved", "[S]\nk=  a b  \n", "S", "k", "a b", 0},
    {"TabsAroundValueRemoved", "[S]\nk=\t 7\t\n", "S", "k", "7", 7},
    {"BlanksAroundKeyIgnored", "[S]\n  k  =v\n", "S", "k", "v", 0},
    {"NamesIgnoreLetterCase", "[General]\nKeyMax=7\n", "GENERAL", "keymax", "7", 7},
    {"SectionNameInsideBlanks", "[ S ]\nk=1\n", "S", "k", "1", 1},
    {"MissingFile", std::nullopt, "S", "k", "", 0},
    {"MissingSection", "[T]\nk=1\n", "S", "k", "", 0},
    {"MissingKey", "[S]\nj=1\n", "S", "k", "", 0},
    {"KeyOfAnotherSection", "[S]\n[T]\nk=1\n", "S", "k", "", 0},
    {"KeyBeforeAnySection", "k=1\n[S]\n", "S", "k", "", 0},
    {"MinusOne", "[S]\nk=-1\n", "S", "k", "-1", -1},
    {"White", "[S]\nk=16777215\n", "S", "k", "16777215", 16777215},
    {"EmptyValue", "[S]\nk=\n", "S", "k", "", 0},
    {"Letters", "[S]\nk=abc\n", "S", "k", "abc", 0},
    {"TrueIsNotANumber", "[S]\nk=True\n", "S", "k", "True", 0},
    {"DigitsThenLetters", "[S]\nk=12ab\n", "S", "k", "12ab", 12},
    {"LoneMinus", "[S]\nk=-\n", "S", "k", "-", 0},
    {"PlusIsNotASign", "[S]\nk=+5\n", "S", "k", "+5", 0},
    {"Int32Max", "[S]\nk=2147483647\n", "S", "k", "2147483647", INT32_MAX},
    {"Int32Min", "[S]\nk=-2147483648\n", "S", "k", "-2147483648", INT32_MIN},
    {"OverflowSaturates", "[S]\nk=2147483648\n", "S", "k", "2147483648", INT32_MAX},
    {"HugeSaturates", "[S]\nk=" + Repeat('9', 300) + "\n", "S", "k", Repeat('9', 255), INT32_MAX},
    {"HugeNegativeSaturates", "[S]\nk=-99999999999\n", "S", "k", "-99999999999", INT32_MIN},
    {"CutTo255", "[S]\nk=" + Repeat('x', 300) + "\n", "S", "k", Repeat('x', 255), 0},
    {"Exactly255Kept", "[S]\nk=" + Repeat('x', 255) + "\n", "S", "k", Repeat('x', 255), 0},
    {"CutNeverSplitsUtf8", "[S]\nk=" + Repeat('a', 254) + "\xC3\xA9" + "\n", "S", "k",
     Repeat('a', 254), 0},
    {"CutAfterWholeUtf8", "[S]\nk=" + Repeat('a', 253) + "\xC3\xA9z\n", "S", "k",
     Repeat('a', 253) + "\xC3\xA9", 0},
    {"ValueHoldsEquals", "[S]\nk=a=b\n", "S", "k", "a=b", 0},
    {"ValueStopsAtNul", "[S]\nk=ab\0cd\n"s, "S", "k", "ab", 0},
    {"CommentLineSkipped", "[S]\n;k=1\nk=2\n", "S", "k", "2", 2},
    {"LineWithoutEqualsSkipped", "[S]\nk\nk=3\n", "S", "k", "3", 3},
    {"DuplicateKeyFirstWins", "[S]\nk=1\nk=2\n", "S", "k", "1", 1},
    {"DuplicateSectionFirstWins", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "1", 1},
    {"CrLfLines", "[S]\r\nk=v\r\n", "S", "k", "v", 0},
    {"NoFinalLineEnd", "[S]\nk=v", "S", "k", "v", 0},
    {"CarriageReturnEndsTheFile", "[S]\nk=v\r", "S", "k", "v", 0},
    {"Utf8Value", "[S]\nk=\xE4\xB8\x8D\xE6\x98\x8E\n", "S", "k", "\xE4\xB8\x8D\xE6\x98\x8E", 0},
    {"InvalidUtf8Kept", "[S]\nk=\xFF\xFE\n", "S", "k", "\xFF\xFE", 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, IniRead, ::testing::ValuesIn(kReadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniGetSection, GivesKeyLinesInFileOrderWithBlanksRemoved) {
    TempDir dir;
    dir.Write("t.ini", "[A]\nx=0\n[Code]\n b = 2 \n; note\nstray\na=1=2\n\n[C]\nz=9\n");
    // " b = 2 " becomes "b=2", the comment and the line without '=' drop out, and "a=1=2" is kept
    // whole since only the first '=' divides key from value. The keys of [A] and [C] must not leak
    // in. The extra parentheses keep the commas inside the braces from splitting the macro
    // arguments.
    EXPECT_EQ(IniGetSection(dir.File("t.ini"), "CODE"), (std::vector<std::string>{"b=2", "a=1=2"}));
    EXPECT_TRUE(IniGetSection(dir.File("t.ini"), "D").empty());
    EXPECT_TRUE(IniGetSection(dir.File("none.ini"), "A").empty());
}

TEST(IniRead, FolderOrUnreadableFileReadsAsEmpty) {
    TempDir dir;
    // A folder can exist under the path, and some systems even let it be opened for reading, so
    // existence alone must not count as a readable file.
    std::filesystem::create_directory(dir.File("d.ini"));
    EXPECT_EQ(IniGetString(dir.File("d.ini"), "S", "k"), "");
    EXPECT_TRUE(IniGetSection(dir.File("d.ini"), "S").empty());
}

// ---------------------------------------------------------------------------
// Writing

struct WriteRow {
    const char* name;
    std::optional<std::string> before;  // nullopt: the file does not exist
    const char* section;
    const char* key;
    std::string value;
    // The whole file byte for byte, so an unwanted change to line ends, blank lines or
    // neighbouring keys fails the row.
    std::string after;
};

class IniWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(IniWrite, ChangesOnlyWhatItMust) {
    const WriteRow& row = GetParam();
    TempDir dir;
    if (row.before) dir.Write("t.ini", *row.before);
    // Stops the row on failure, because the checks below would otherwise compare a file that was
    // never written.
    ASSERT_TRUE(IniPutString(dir.File("t.ini"), row.section, row.key, row.value));
    EXPECT_EQ(dir.Read("t.ini"), row.after);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.ini"});  // no temporary file left
    // What the cache holds after the write is what a fresh read of the file gives.
    const std::string cached = IniGetString(dir.File("t.ini"), row.section, row.key);
    IniClearCache();
    EXPECT_EQ(cached, IniGetString(dir.File("t.ini"), row.section, row.key));
}

// Line ends carry most of the edge cases. Added lines take the style of the first line end in the
// file: with "[A]\r\nk=1\n" a new section gets "\r\n" although the last line ends in "\n". A
// replaced last line stays without a line end, while an append first closes the open line. A value
// is cut at its first line break, so "a\r\n[B]\nx=1" writes just "a" and cannot add a section of
// its own.
const WriteRow kWriteRows[] = {
    {"CreatesMissingFile", std::nullopt, "S", "k", "v", "[S]\nk=v\n"},
    {"EmptyFileGetsSection", "", "S", "k", "v", "[S]\nk=v\n"},
    {"ReplacesInPlace", "[A]\nk=1\nj=2\n[B]\nk=3\n", "A", "k", "9", "[A]\nk=9\nj=2\n[B]\nk=3\n"},
    {"ReplaceKeepsKeySpelling", "[A]\n  Key = 1  \n", "a", "KEY", "2", "[A]\nKey=2\n"},
    {"ReplacesFirstDuplicate", "[A]\nk=1\nk=2\n", "A", "k", "5", "[A]\nk=5\nk=2\n"},
    {"ReplaceInFirstDuplicateSection", "[A]\nk=1\n[A]\nk=2\n", "A", "k", "5",
     "[A]\nk=5\n[A]\nk=2\n"},
    {"ReplaceLastLineWithoutLineEnd", "[A]\nk=1", "A", "k", "5", "[A]\nk=5"},
    {"AppendsAfterLastKeyBeforeBlanks", "[A]\nk=1\n\n\n[B]\nx=1\n", "A", "j", "2",
     "[A]\nk=1\nj=2\n\n\n[B]\nx=1\n"},
    {"AppendsAfterLastKeyBeforeStrayLines", "; top\n[A]\n; c\nk=1\nstray\n", "A", "j", "2",
     "; top\n[A]\n; c\nk=1\nj=2\nstray\n"},
    {"CarriageReturnAtEndBecomesCrLf", "[A]\nk=1\r", "A", "j", "2", "[A]\nk=1\r\nj=2\n"},
    {"AppendsToEmptySection", "[A]\n\n[B]\n", "A", "j", "2", "[A]\nj=2\n\n[B]\n"},
    {"AppendsAfterLastLineWithoutLineEnd", "[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
    {"NewSectionAtEnd", "[A]\nk=1\n\n", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
    {"NewSectionAfterLastLineWithoutLineEnd", "[A]\nk=1", "B", "j", "2", "[A]\nk=1\n[B]\nj=2\n"},
    {"SectionMatchIgnoresCase", "[General]\nk=1\n", "GENERAL", "K", "2", "[General]\nk=2\n"},
    {"CrLfKeptOnAppend", "[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
    {"CrLfKeptForNewSection", "[A]\r\nk=1\r\n", "B", "j", "2", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n"},
    {"FirstLineEndDecides", "[A]\r\nk=1\n", "B", "j", "2", "[A]\r\nk=1\n[B]\r\nj=2\r\n"},
    {"InvalidUtf8Kept", "[A]\n\xFF\xFE=\x80\nk=1\n", "A", "k", "\xC0",
     "[A]\n\xFF\xFE=\x80\nk=\xC0\n"},
    {"EmptyValueWritten", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
    {"ValueBlanksWrittenUnchanged", "[A]\n", "A", "k", " v ", "[A]\nk= v \n"},
    {"ValueStopsAtLineBreak", "[A]\nk=1\n", "A", "k", "a\r\n[B]\nx=1", "[A]\nk=a\n"},
    // The rewritten line reads as a section header: later reads must see that too.
    {"ReplacedLineBecomesAHeader", "[A]\n   [k   =1\n", "A", "[k", "]", "[A]\n[k=]\n"},
};

// The in-memory text changes exactly as the file does.
TEST_P(IniWrite, InMemoryTextChangesAlike) {
    const WriteRow& row = GetParam();
    IniText text(row.before.value_or(""));
    ASSERT_TRUE(text.Put(row.section, row.key, row.value));
    EXPECT_EQ(text.Text(), row.after);
    EXPECT_EQ(text.Size(), row.after.size());
    EXPECT_EQ(text.GetString(row.section, row.key),
              IniText(row.after).GetString(row.section, row.key));
}

// One instantiation runs both parameterized tests of this suite, so a new row must hold for the
// file and for the in-memory text.
INSTANTIATE_TEST_SUITE_P(Rows, IniWrite, ::testing::ValuesIn(kWriteRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniWrite, ReadsBackWhatItWrote) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    dir.Write("t.ini", "[A]\r\nk=1\r\n");
    // The blanks go to disk as given and are trimmed on reading, which is why "two words" is
    // expected below.
    ASSERT_TRUE(IniPutString(path, "A", "k", "  two words\t"));
    ASSERT_TRUE(IniPutString(path, "b", "n", "-42"));
    ASSERT_TRUE(IniPutString(path, "A", "long", Repeat('y', 400)));
    // The cached pass has to come first: the second clears the cache, and the values must then
    // come from the file alone.
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "re-read");
        if (!cached) IniClearCache();
        EXPECT_EQ(IniGetString(path, "a", "K"), "two words");
        EXPECT_EQ(IniGetInt(path, "B", "n"), -42);
        EXPECT_EQ(IniGetString(path, "A", "long"), Repeat('y', 255));
    }
}

// ---------------------------------------------------------------------------
// The parsed cache

// Who wrote the file last before the outside changes: another program, or this one
// through the INI layer (whose cache then holds what it wrote).
struct LastWriterRow {
    const char* name;
    // Must leave k=1 in section [A] on disk; the rest of the file may differ between rows.
    void (*write)(const TempDir& dir, const std::string& path);
};

class IniCacheByWriter : public ::testing::TestWithParam<LastWriterRow> {};

// The first row reads once so that the cache is filled from disk. The last follows its batch with
// a single put that changes j from 0 to 1, so the cached text has been through both kinds of write
// before the outside change.
const LastWriterRow kLastWriterRows[] = {
    {"AnotherProgram",
     [](const TempDir& dir, const std::string& path) {
         dir.Write("t.ini", "[A]\nk=1\n");
         ASSERT_EQ(IniGetInt(path, "A", "k"), 1);
     }},
    {"IniPutString",
     [](const TempDir&, const std::string& path) {
         ASSERT_TRUE(IniPutString(path, "A", "k", "1"));
     }},
    {"IniBatch",
     [](const TempDir&, const std::string& path) {
         IniBatch batch(path);
         batch.Put("A", "j", "0");
         batch.Put("A", "k", "1");
         ASSERT_TRUE(batch.Commit());
         ASSERT_TRUE(IniPutString(path, "A", "j", "1"));
     }},
};

TEST_P(IniCacheByWriter, SeesOutsideChanges) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    GetParam().write(dir, path);
    ASSERT_EQ(IniGetInt(path, "A", "k"), 1);
    const std::string written = *dir.Read("t.ini");

    // In place, same size, at once: likely within the clock tick of the last write and
    // within the same second.
    const auto rewrite = [&](char digit) {
        std::string text = written;
        text[text.find("k=") + 2] = digit;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    rewrite('2');
    EXPECT_EQ(IniGetInt(path, "A", "k"), 2);

    // Same size and the old modification time put back.
    const auto modified = std::filesystem::last_write_time(path);
    rewrite('3');
    std::filesystem::last_write_time(path, modified);
    EXPECT_EQ(IniGetInt(path, "A", "k"), 3);

    // Replaced by another program's atomic write.
    dir.Write("n.ini", "[A]\nk=4\n");
    std::filesystem::rename(dir.File("n.ini"), path);
    EXPECT_EQ(IniGetInt(path, "A", "k"), 4);

    std::filesystem::remove(path);
    EXPECT_EQ(IniGetString(path, "A", "k"), "");
}

// What this program wrote is not read back from disk: start-up writes its files
// and reads them at once, many times over.
TEST_P(IniCacheByWriter, ReadsAfterOwnWriteOpenNothing) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    GetParam().write(dir, path);
    ASSERT_TRUE(IniPutString(path, "A", "k", "5"));
    {
        // Committed by the destructor at the closing brace, so the reads below also cover that
        // route into the cache.
        IniBatch batch(path);
        batch.Put("B", "m", "6");
    }
    // Sampled after the writes, which may read the file themselves; only the 200 lookups in the
    // loop are counted.
    const std::uint64_t before = IniFileReads();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(IniGetInt(path, "A", "k"), 5);
        ASSERT_EQ(IniGetSection(path, "B"), std::vector<std::string>{"m=6"});
    }
    EXPECT_EQ(IniFileReads() - before, 0u);

    IniClearCache();
    EXPECT_EQ(IniGetInt(path, "A", "k"), 5);  // the disk holds what the cache held
    // Exactly one: the cleared cache forces a single read, and the difference still includes the
    // loop above, which added none.
    EXPECT_EQ(IniFileReads() - before, 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, IniCacheByWriter, ::testing::ValuesIn(kLastWriterRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file from defaults is written by a thread: it reads back at once without a
// look at the disk, a later write waits for it and keeps it, and the disk ends up
// holding both. On an existing file the commit is an ordinary one.
TEST(IniNewFile, ReadsAtOnceAndLaterWritesBuildOnIt) {
    TempDir dir;
    const std::string path = dir.File("new.ini");
    {
        IniBatch batch(path);
        batch.Put("A", "k", "1");
        batch.Put("A", "m", "2");
        ASSERT_TRUE(batch.CommitNewFile());
    }
    // The batch is already destroyed here, while its thread may still be writing. The lookups must
    // therefore be answered from memory, without waiting and without a file read.
    const std::uint64_t before = IniFileReads();
    EXPECT_EQ(IniGetInt(path, "A", "k"), 1);
    EXPECT_EQ(IniGetSection(path, "A"), (std::vector<std::string>{"k=1", "m=2"}));
    EXPECT_EQ(IniFileReads() - before, 0u);

    ASSERT_TRUE(IniPutString(path, "A", "k", "3"));
    EXPECT_EQ(dir.Read("new.ini"), "[A]\nk=3\nm=2\n");  // an ordinary write: on disk now
    // Waits for outstanding background writes before the cache is dropped, so the next lookup
    // shows what finally stands on disk.
    fileio::FinishFlushes();
    IniClearCache();
    EXPECT_EQ(IniGetSection(path, "A"), (std::vector<std::string>{"k=3", "m=2"}));

    // The file exists now, so this commit writes before it returns, and the bytes can be checked
    // below without FinishFlushes.
    IniBatch again(path);
    again.Put("A", "n", "4");
    ASSERT_TRUE(again.CommitNewFile());
    EXPECT_EQ(dir.Read("new.ini"), "[A]\nk=3\nm=2\nn=4\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"new.ini"});
}

// Held flushes keep the new file off the disk but not from its readers; a write to it
// meanwhile lets the hold go rather than wait for ever.
TEST(IniNewFile, HeldFlushesWaitUntilReleasedOrUntilTheFileIsWrittenAgain) {
    TempDir dir;
    const std::string first = dir.File("first.ini");
    const std::string second = dir.File("second.ini");
    fileio::HoldFlushes();
    for (const std::string& path : {first, second}) {
        IniBatch batch(path);
        batch.Put("A", "k", "1");
        ASSERT_TRUE(batch.CommitNewFile());
    }
    for (const std::string& name : dir.Entries()) EXPECT_EQ(name[0], '.') << name;  // temporaries
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(IniGetInt(first, "A", "k"), 1);

    ASSERT_TRUE(IniPutString(first, "A", "m", "2"));
    EXPECT_EQ(dir.Read("first.ini"), "[A]\nk=1\nm=2\n");
    fileio::FinishFlushes();
    EXPECT_EQ(dir.Read("second.ini"), "[A]\nk=1\n");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"first.ini", "second.ini"}));
}

TEST(IniNewFile, FailsLikeACommitWhereNothingCanBeCreated) {
    TempDir dir;
    const std::string path = dir.File("missing-folder/new.ini");
    IniBatch batch(path);
    batch.Put("A", "k", "1");
    // The failure must be reported by the call itself, although a successful new file is written
    // later by a thread.
    EXPECT_FALSE(batch.CommitNewFile());
    // The refused value must not stay in the cache either, or reads would show something that no
    // file holds.
    EXPECT_EQ(IniGetString(path, "A", "k"), "");
    // Without this wait a late background write could create the file after the check.
    fileio::FinishFlushes();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Defaults the program runs on stay in memory where their file cannot be written, also
// when the thread that writes it fails later: reads give them, later writes build on
// them, and they reach the disk with the first write that can be made there. A file
// that appears at the path meanwhile is read instead.
TEST(IniNewFile, KeptInMemoryUntilAFileCanBeWritten) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string path = dir.File("folder/new.ini");
    IniBatch batch(path);
    batch.Put("A", "k", "1");
    EXPECT_FALSE(batch.CommitNewFileOrKeep());
    EXPECT_TRUE(IniKeptInMemory(path));
    EXPECT_EQ(IniGetString(path, "A", "k"), "1");
    EXPECT_FALSE(IniPutString(path, "A", "m", "2"));
    EXPECT_EQ(IniGetSection(path, "A"), (std::vector<std::string>{"k=1", "m=2"}));
    EXPECT_TRUE(dir.Entries().empty());
    fs::create_directory(dir.File("folder"));
    EXPECT_TRUE(IniPutString(path, "A", "n", "3"));
    EXPECT_FALSE(IniKeptInMemory(path));
    EXPECT_EQ(dir.Read("folder/new.ini"), "[A]\nk=1\nm=2\nn=3\n");

    const std::string late = dir.File("late/new.ini");
    fs::create_directory(dir.File("late"));
    fileio::HoldFlushes();
    IniBatch held(late);
    held.Put("A", "k", "1");
    ASSERT_TRUE(held.CommitNewFileOrKeep());  // handed to the thread
    fs::rename(dir.File("late"), dir.File("gone"));
    fileio::FinishFlushes();
    EXPECT_EQ(IniGetString(late, "A", "k"), "1");
    EXPECT_TRUE(IniKeptInMemory(late));
    fs::create_directory(dir.File("late"));
    dir.Write("late/new.ini", "[A]\nk=7\n");
    EXPECT_EQ(IniGetString(late, "A", "k"), "7");
    EXPECT_FALSE(IniKeptInMemory(late));
    IniClearCache();
}

TEST(IniCache, OldUnchangedFileServedFromCacheLikeAReRead) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    dir.Write("t.ini", "[A]\nk=1\nj=x\n");
    // An old file is trusted by size and time alone after the first read.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    ASSERT_EQ(IniGetInt(path, "A", "k"), 1);
    // The write gives the file a fresh time again, so the cache entry has to follow its own write
    // instead of keeping the state of an hour ago.
    ASSERT_TRUE(IniPutString(path, "A", "j", "y"));
    EXPECT_EQ(IniGetString(path, "A", "j"), "y");
    // An outside change with a different size, 9 bytes in place of 12.
    dir.Write("t.ini", "[A]\nk=22\n");
    EXPECT_EQ(IniGetInt(path, "A", "k"), 22);
}

// A file whose times lie far from the clock (an archive from another machine, clock
// skew) is read once, not on every read; a change is still seen.
TEST(IniCache, FileWithDistantTimesReadOnceUntilChanged) {
    // Ten years ahead and one hour back: a modification time in the future must not make the file
    // look freshly changed on each read.
    for (const auto shift : {std::chrono::hours(24 * 365 * 10), -std::chrono::hours(1)}) {
        SCOPED_TRACE(shift.count());
        TempDir dir;
        const std::string path = dir.File("t.ini");
        dir.Write("t.ini", "[A]\nk=1\n");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + shift);
        // Out of the clock tick of the file's status change, which a same-size
        // rewrite could share.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const std::uint64_t before = IniFileReads();
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(IniGetInt(path, "A", "k"), 1);
        // One read may fill the cache; the remaining 999 lookups must not go back to the file.
        EXPECT_LE(IniFileReads() - before, 1u);

        dir.Write("t.ini", "[A]\nk=2\n");  // same size, the time of now
        EXPECT_EQ(IniGetInt(path, "A", "k"), 2);
    }
}

// ---------------------------------------------------------------------------
// Size limit

struct LimitRow {
    const char* name;
    std::size_t size;  // bytes of the file
    // Governs writing as well as reading: a file too large to read must not be replaced, since its
    // other content would be lost.
    bool readable;
};

class IniSizeLimit : public ::testing::TestWithParam<LimitRow> {};

// "[A]\nk=1\n", then one comment line filling the file to `size` bytes.
std::string FileOfSize(std::size_t size) {
    std::string s = "[A]\nk=1\n;";
    // The start takes 9 bytes and the final line end 1, so size 12 gets two 'x'. The size must be
    // at least 10; below that the unsigned subtraction wraps around.
    s.append(size - s.size() - 1, 'x');
    s += '\n';
    return s;
}

TEST_P(IniSizeLimit, LargerFilesAreUnreadableAndNeverReplaced) {
    const LimitRow& row = GetParam();
    TempDir dir;
    const std::string path = dir.File("t.ini");
    const std::string bytes = FileOfSize(row.size);
    dir.Write("t.ini", bytes);
    EXPECT_EQ(IniGetString(path, "A", "k"), row.readable ? "1" : "");
    EXPECT_EQ(IniGetSection(path, "A").size(), row.readable ? 1u : 0u);
    // Same size: a write within the limit only at the limit itself.
    EXPECT_EQ(IniPutString(path, "A", "k", "2"), row.readable);
    {
        IniBatch batch(path);
        batch.Put("A", "k", "3");
        EXPECT_EQ(batch.Commit(), row.readable);
    }
    if (row.readable) {
        EXPECT_EQ(IniGetInt(path, "A", "k"), 3);
        // One byte more than the limit is refused, and the file stays as it was.
        const std::string kept = *dir.Read("t.ini");
        EXPECT_FALSE(IniPutString(path, "A", "k", "33"));
        // Even an empty value needs a new line: "j=" and its line end add three bytes to a file
        // that is already full.
        EXPECT_FALSE(IniPutString(path, "A", "j", ""));
        EXPECT_EQ(dir.Read("t.ini"), kept);
        // A refused write must leave the cached text alone too, not just the file.
        EXPECT_EQ(IniGetInt(path, "A", "k"), 3);
    } else {
        EXPECT_EQ(dir.Read("t.ini"), bytes);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.ini"});
}

const LimitRow kLimitRows[] = {
    {"AtTheLimit", kIniMaxFileBytes, true},
    {"OneByteOver", kIniMaxFileBytes + 1, false},
    {"FarOver", 3 * kIniMaxFileBytes, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, IniSizeLimit, ::testing::ValuesIn(kLimitRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniText, GivesWhatTheFileGivesAndKeepsItsBytes) {
    // Mixes line ends, puts a lone carriage return inside a line and another at the end, and
    // repeats a section in other letter case. The loops state no expected values; they demand that
    // the model and the file reader agree, also for unknown and empty names.
    const std::string text = "; top\r\n[A]\r\n k = v \r\nk=2\r\n\n[a]\rx=1\r\n[B]\nn=-7x\r";
    TempDir dir;
    dir.Write("t.ini", text);
    const IniText model(text);
    EXPECT_EQ(model.Text(), text);
    for (const char* section : {"A", "a", "B", "C", ""}) {
        for (const char* key : {"k", "K", "x", "n", ""}) {
            EXPECT_EQ(model.GetString(section, key), IniGetString(dir.File("t.ini"), section, key));
            EXPECT_EQ(model.GetInt(section, key), IniGetInt(dir.File("t.ini"), section, key));
        }
        EXPECT_EQ(model.GetSection(section), IniGetSection(dir.File("t.ini"), section));
    }
    // With one more character the final carriage return is no longer at the end of the text; the
    // bytes must come back unchanged in both forms.
    EXPECT_EQ(IniText(text + "x").Text(), text + "x");
    // The model shares the size limit of files: one byte over it and the text is dropped as a
    // whole, not cut.
    EXPECT_EQ(IniText(std::string(kIniMaxFileBytes + 1, '\n')).Text(), "");
}

// ---------------------------------------------------------------------------
// Batches

struct BatchPut {
    const char* section;
    const char* key;
    const char* value;
};

// The order matters, because later puts build on earlier ones. "count" must find the "Count" line
// that the first put changed, "new" must join the section that "NEW" created, and Fvrt1 is
// replaced twice. The value with a line break is cut to "line".
const BatchPut kBatchPuts[] = {
    {"GENERAL", "Count", "3"},
    {"color name", "Fvrt1", "Sky"},
    {"COLOR CODE", "Fvrt3", "255"},
    {"NEW", "a", "1"},
    {"General", "Extra", " x "},
    {"COLOR NAME", "Fvrt1", "Sea"},
    {"new", "b", ""},
    {"Other", "k", "line\nbreak"},
    {"GENERAL", "count", "4"},
    {"COLOR CODE", "Fvrt0", "-1"},
};

// Uses "\r\n" throughout, has a blank line that an appended key must go in front of, and ends
// without a line end, so adding to the last section has to close that line first.
const char kBatchFixture[] =
    "; favourites\r\n"
    "[GENERAL]\r\n"
    "Count=2\r\n"
    "\r\n"
    "[COLOR NAME]\r\n"
    "Fvrt0=Black\r\n"
    "Fvrt1=White\r\n"
    "[COLOR CODE]\r\n"
    "Fvrt0=0\r\n"
    "Fvrt1=16777215";

TEST(IniBatch, WritesExactlyWhatSinglePutsWrite) {
    // In the second pass neither file exists at first, so both ways must also build the same file
    // from nothing.
    for (const bool fileExists : {true, false}) {
        SCOPED_TRACE(fileExists ? "fixture" : "no file");
        TempDir dir;
        if (fileExists) {
            dir.Write("one.ini", kBatchFixture);
            dir.Write("batch.ini", kBatchFixture);
        }
        // The single puts serve as the reference, applied in the same order as the batch below.
        for (const BatchPut& p : kBatchPuts)
            ASSERT_TRUE(IniPutString(dir.File("one.ini"), p.section, p.key, p.value));
        {
            IniBatch batch(dir.File("batch.ini"));
            for (const BatchPut& p : kBatchPuts) batch.Put(p.section, p.key, p.value);
            ASSERT_TRUE(batch.Commit());
        }
        EXPECT_EQ(dir.Read("batch.ini"), dir.Read("one.ini"));
        // Also proves that both files exist; two missing files could otherwise pass as equal.
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"batch.ini", "one.ini"}));
    }
}

TEST(IniBatch, CommitsOnDestructionAndOnlyOnce) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    {
        IniBatch batch(path);
        batch.Put("A", "k", "1");
        batch.Put("A", "j", "2");
        EXPECT_FALSE(std::filesystem::exists(path));  // nothing on disk before Commit
    }
    // The closing brace above destroyed the batch without a Commit call, so this content comes
    // from the destructor.
    EXPECT_EQ(dir.Read("t.ini"), "[A]\nk=1\nj=2\n");
    {
        IniBatch batch(path);
        batch.Put("A", "k", "3");
        ASSERT_TRUE(batch.Commit());
        dir.Write("t.ini", "[A]\nk=outside\n");  // the destructor must not write again
    }
    EXPECT_EQ(dir.Read("t.ini"), "[A]\nk=outside\n");
}

TEST(IniBatch, NoPutsLeavesFileAlone) {
    TempDir dir;
    { IniBatch batch(dir.File("t.ini")); }
    // An empty batch must not create an empty file when it is destroyed.
    EXPECT_FALSE(std::filesystem::exists(dir.File("t.ini")));
}

}  // namespace
}  // namespace quelda
