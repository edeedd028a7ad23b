// What ini.cpp relies on from the file layer, checked against whichever
// implementation the target links: the native one through quelda_settings, the
// portable one in its own target (the suite name tells the two apart). What only a
// POSIX system has (FIFOs, symbolic links, permission bits, processes) is checked in
// file_io_posix_test.cpp.

#include "settings/file_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "settings/file_io_suite.h"
#include "settings/temp_dir.h"

namespace quelda::fileio {
namespace {

using quelda::testing::TempDir;
using namespace std::string_literals;
namespace fs = std::filesystem;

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

// A new file's folder is flushed by another thread: the file is complete at once.
// CreateLater leaves the whole end of the write to that thread: once the flushes are
// finished every file is in place, as its outcome says, with no temporary and no
// descriptor left. Where the target exists nothing is written.
TEST(QUELDA_FILE_IO_SUITE, NewFilesAreCompleteAtOnceOrOnceTheirThreadIsDone) {
    const auto openFiles = [] {
        std::error_code ec;
        return std::distance(fs::directory_iterator("/proc/self/fd", ec), fs::directory_iterator());
    };
    FinishFlushes();
    const auto before = openFiles();
    TempDir dir;
    std::vector<std::shared_ptr<LaterWrite>> later;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "new" + std::to_string(i) + ".ini";
        const std::string content = "[A]\nk=" + std::to_string(i) + "\n";
        Stamp written;
        ASSERT_TRUE(ReplaceAtomically(dir.File(name), content, std::nullopt, true, written));
        EXPECT_EQ(dir.Read(name), content);
        Stamp looked;
        ASSERT_EQ(Stat(dir.File(name), looked), State::Present);
        EXPECT_EQ(written, looked);
        later.push_back(CreateLater(dir.File("later" + std::to_string(i) + ".ini"), content));
        EXPECT_EQ(later.back() != nullptr, kKnowsProcesses);  // the portable files write at once
    }
    EXPECT_EQ(CreateLater(dir.File("new0.ini"), "x"), nullptr);
    FinishFlushes();
    for (std::size_t i = 0; i < later.size(); ++i) {
        if (!later[i]) continue;
        const std::string name = "later" + std::to_string(i) + ".ini";
        ASSERT_TRUE(later[i]->Done());
        Stamp written, looked;
        ASSERT_TRUE(later[i]->Wait(written));
        EXPECT_EQ(dir.Read(name), "[A]\nk=" + std::to_string(i) + "\n");
        ASSERT_EQ(Stat(dir.File(name), looked), State::Present);
        EXPECT_EQ(written, looked);
    }
    EXPECT_EQ(dir.Read("new0.ini"), "[A]\nk=0\n");
    EXPECT_EQ(dir.Entries().size(), kKnowsProcesses ? 40u : 20u);  // no temporaries
    if (kOwnDescriptorList && fs::exists("/proc/self/fd")) {
        EXPECT_EQ(openFiles(), before);
    }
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
