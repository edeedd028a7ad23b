// What ini.cpp relies on from the file layer, checked against whichever
// implementation the target links: the native one through quelda_settings, the
// portable one in its own target (the suite name tells the two apart).

#include "settings/file_io.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/temp_dir.h"

#ifndef QUELDA_FILE_IO_SUITE
#define QUELDA_FILE_IO_SUITE FileIo
#endif

namespace quelda::fileio {
namespace {

using quelda::testing::TempDir;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Bytes a text-mode stream would change, and a NUL.
const std::string kOddBytes = "[A]\r\nk=\0v\r\n\x1a\xff\n\r"s;

struct LookRow {
    const char* name;
    const char* target;  // relative to a folder holding the file f and the folder d
    State state;
};

const LookRow kLookRows[] = {
    {"RegularFile", "f", State::Present},
    {"NoSuchFile", "none", State::Missing},
    {"NoSuchFolder", "none/f", State::Missing},
    {"FileUsedAsFolder", "f/x", State::Missing},
    {"Folder", "d", State::Unreadable},
};

// A table walked inside one test: the suite name is all that tells the two builds
// of this file apart.
TEST(QUELDA_FILE_IO_SUITE, StatAndReadAgreeOnWhatIsThere) {
    TempDir dir;
    dir.Write("f", kOddBytes);
    fs::create_directory(dir.File("d"));
    for (const LookRow& row : kLookRows) {
        SCOPED_TRACE(row.name);
        Stamp statStamp;
        Stamp readStamp;
        std::string content = "untouched";
        EXPECT_EQ(Stat(dir.File(row.target), statStamp), row.state);
        EXPECT_EQ(ReadWhole(dir.File(row.target), content, readStamp), row.state);
        if (row.state == State::Present) {
            EXPECT_EQ(content, kOddBytes);
            EXPECT_EQ(readStamp, statStamp);
            EXPECT_EQ(readStamp.size, kOddBytes.size());
        } else {
            EXPECT_EQ(content, "untouched");
        }
    }
}

TEST(QUELDA_FILE_IO_SUITE, ReplaceWritesExactlyTheContentAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    for (const std::string& content : {kOddBytes, "[A]\nk=1\n"s, ""s}) {
        Stamp written;
        ASSERT_TRUE(ReplaceAtomically(path, content, std::nullopt, true, written));
        EXPECT_EQ(dir.Read("t.ini"), content);  // a shorter text leaves nothing behind
        Stamp looked;
        ASSERT_EQ(Stat(path, looked), State::Present);
        EXPECT_EQ(written, looked);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.ini"});
    }
    Stamp written;
    ASSERT_TRUE(ReplaceAtomically(path, "x", std::nullopt, false, written));  // not durable
    EXPECT_EQ(dir.Read("t.ini"), "x");
}

TEST(QUELDA_FILE_IO_SUITE, ReplaceGivesTheKeptPermissionBits) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    dir.Write("t.ini", "old");
    Stamp stamp;
    ASSERT_TRUE(ReplaceAtomically(path, "new", 0640U, true, stamp));
    EXPECT_EQ(stamp.permissions, 0640U);
    EXPECT_EQ(static_cast<unsigned>(fs::status(path).permissions()) & 07777U, 0640U);
    ASSERT_TRUE(ReplaceAtomically(path, "newer", 0604U, true, stamp));
    EXPECT_EQ(static_cast<unsigned>(fs::status(path).permissions()) & 07777U, 0604U);
}

TEST(QUELDA_FILE_IO_SUITE, FailedReplaceLeavesTheFolderAsItWas) {
    TempDir dir;
    fs::create_directory(dir.File("d"));
    dir.Write("d/inside", "keep");
    dir.Write("f", "keep");
    const auto before = dir.Entries();
    Stamp stamp;
    EXPECT_FALSE(ReplaceAtomically(dir.File("d"), "x", std::nullopt, true, stamp));  // a folder
    EXPECT_FALSE(ReplaceAtomically(dir.File("none/t.ini"), "x", std::nullopt, true, stamp));
    EXPECT_FALSE(ReplaceAtomically(dir.File("f/t.ini"), "x", std::nullopt, true, stamp));
    EXPECT_FALSE(ReplaceAtomically(dir.Dir(), "x", std::nullopt, true, stamp));  // no file name
    EXPECT_EQ(dir.Entries(), before);
    EXPECT_EQ(dir.Read("d/inside"), "keep");
    EXPECT_EQ(dir.Read("f"), "keep");
}

// Runs check as an ordinary user when this process is root, who ignores
// permission bits; true when check held.
bool AsOrdinaryUser(bool (*check)(const TempDir&), const TempDir& dir) {
    if (::geteuid() != 0) return check(dir);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check(dir) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(QUELDA_FILE_IO_SUITE, PermissionBitsDecideWritableAndReadable) {
    TempDir dir;
    fs::permissions(dir.File(""), fs::perms(0755), fs::perm_options::replace);
    for (const char* name : {"rw", "ro", "wo"}) dir.Write(name, "1");
    fs::permissions(dir.File("rw"), fs::perms(0666), fs::perm_options::replace);
    fs::permissions(dir.File("ro"), fs::perms(0444), fs::perm_options::replace);
    fs::permissions(dir.File("wo"), fs::perms(0222), fs::perm_options::replace);
    EXPECT_TRUE(AsOrdinaryUser(
        [](const TempDir& d) {
            Stamp stamp;
            std::string content;
            return IsWritable(d.File("rw")) && !IsWritable(d.File("ro")) &&
                   !IsWritable(d.File("none")) && Stat(d.File("wo"), stamp) == State::Present &&
                   ReadWhole(d.File("wo"), content, stamp) == State::Unreadable;
        },
        dir));
    EXPECT_FALSE(fs::exists(dir.File("none")));  // asking never creates the file
}

TEST(QUELDA_FILE_IO_SUITE, NowRunsOnTheClockOfFileTimes) {
    // The cache compares a file's time with Now(); on two different clocks every
    // file would look either forever recent or never recent.
    TempDir dir;
    Stamp stamp;
    const FileTime before = Now();
    ASSERT_TRUE(ReplaceAtomically(dir.File("t"), "x", std::nullopt, false, stamp));
    EXPECT_LT(std::fabs(SecondsBetween(before, stamp.modified)), 60.0);
    EXPECT_GE(stamp.modified.nanoseconds, 0);
    EXPECT_LT(stamp.modified.nanoseconds, 1'000'000'000);
}

TEST(QUELDA_FILE_IO_SUITE, SecondsBetweenTimesFarApart) {
    const FileTime early{-4'000'000'000'000'000'000, 999'999'999};
    const FileTime late{4'000'000'000'000'000'000, 0};
    EXPECT_DOUBLE_EQ(SecondsBetween(early, late), 8e18);
    EXPECT_DOUBLE_EQ(SecondsBetween(FileTime{10, 900'000'000}, FileTime{11, 100'000'000}), 0.2);
    EXPECT_FALSE(early == late);
}

}  // namespace
}  // namespace quelda::fileio
