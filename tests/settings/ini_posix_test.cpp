// The INI layer's writes against what only a POSIX system has: permission bits,
// other users, processes killed in the middle of a write (the Windows build leaves
// this file out; see CMakeLists.txt).

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/ini.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(IniWrite, KeepsPermissionBits) {
    TempDir dir;
    dir.Write("t.ini", "[A]\nk=1\n");
    ::chmod(dir.File("t.ini").c_str(), 0640);
    ASSERT_TRUE(IniPutString(dir.File("t.ini"), "A", "k", "2"));
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("t.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Failed writes leave the disk as it was: the file untouched, no temporary file.
struct FailRow {
    const char* name;
    void (*arrange)(const TempDir&);  // makes the write fail
    const char* target;               // relative to the folder
    bool needsPermissionChecks;       // root ignores permissions: run as another user
};

class IniWriteFails : public ::testing::TestWithParam<FailRow> {};

// Both writes of a row must fail: the single put and the batch.
bool BothWritesFail(const std::string& path) {
    const bool putFailed = !IniPutString(path, "A", "k", "2");
    IniBatch batch(path);
    batch.Put("A", "k", "3");
    return putFailed && !batch.Commit();
}

TEST_P(IniWriteFails, ReturnsFalseAndLeavesTheDisk) {
    const FailRow& row = GetParam();
    TempDir dir;
    dir.Write("t.ini", "[A]\nk=1\n");
    ::chmod(dir.File("").c_str(), 0755);
    row.arrange(dir);
    const auto before = dir.Entries();
    if (row.needsPermissionChecks && ::geteuid() == 0) {
        // root ignores file permissions: run the writes as an ordinary user.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped =
                ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped && BothWritesFail(dir.File(row.target)) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        EXPECT_TRUE(BothWritesFail(dir.File(row.target)));
    }
    ::chmod(dir.File("").c_str(), 0755);
    ::chmod(dir.File("t.ini").c_str(), 0644);
    EXPECT_EQ(dir.Entries(), before);
    EXPECT_EQ(dir.Read("t.ini"), "[A]\nk=1\n");
}

const FailRow kFailRows[] = {
    {"ReadOnlyFolder", [](const TempDir& d) { ::chmod(d.File("").c_str(), 0555); }, "t.ini", true},
    // The folder is writable (also for the ordinary user), so only the file's own mode
    // can stop the replacement.
    {"ReadOnlyFile",
     [](const TempDir& d) {
         ::chmod(d.File("").c_str(), 0777);
         ::chmod(d.File("t.ini").c_str(), 0444);
     },
     "t.ini", true},
    {"UnreadableFile", [](const TempDir& d) { ::chmod(d.File("t.ini").c_str(), 0200); }, "t.ini",
     true},
    {"PathIsAFolder", [](const TempDir& d) { std::filesystem::create_directory(d.File("f.ini")); },
     "f.ini", false},
    {"FolderMissing", [](const TempDir&) {}, "no/such/t.ini", false},
    {"ParentIsAFile", [](const TempDir&) {}, "t.ini/x.ini", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, IniWriteFails, ::testing::ValuesIn(kFailRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A writer killed at any moment leaves either the old or the new file.
TEST(IniWrite, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
    const std::string path = dir.File("t.ini");
    const std::string a = "[A]\nk=" + Repeat('a', 200000) + "\n";
    const std::string b = "[A]\nk=" + Repeat('b', 200000) + "\n";
    dir.Write("t.ini", a);
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) IniPutString(path, "A", "k", Repeat(i % 2 ? 'a' : 'b', 200000));
        }
        ::usleep(static_cast<useconds_t>(3000 + 7000 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto now = dir.Read("t.ini");
        ASSERT_TRUE(now == a || now == b) << "round " << round;
    }
}

}  // namespace
}  // namespace quelda
