// The file layer against what only a POSIX system has: FIFOs and devices, symbolic
// links, permission bits and other users, process ids, writers killed in the middle
// (the Windows build leaves this file out; see CMakeLists.txt). Built, like
// file_io_test.cpp, once per implementation.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "settings/file_io.h"
#include "settings/file_io_suite.h"
#include "settings/temp_dir.h"

namespace quelda::fileio {
namespace {

using quelda::testing::TempDir;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Ends the test binary with SIGALRM should a call that must return at once (an open
// of a FIFO) block instead: a failure rather than a hang.
struct Watchdog {
    Watchdog() { ::alarm(20); }
    ~Watchdog() { ::alarm(0); }
};

struct LookRow {
    const char* name;
    const char* target;  // relative to the folder LookFolder() makes
    State state;
};

const LookRow kLookRows[] = {
    {"RegularFile", "f", State::Present},
    {"NoSuchFile", "none", State::Missing},
    {"NoSuchFolder", "none/f", State::Missing},
    {"FileUsedAsFolder", "f/x", State::Missing},
    {"Folder", "d", State::Unreadable},
    {"LinkToFile", "lf", State::Present},
    {"DanglingLink", "ld", State::Missing},
    {"Fifo", "p", State::Unreadable},  // an open for reading would wait for a writer
    {"LinkToFifo", "lp", State::Unreadable},
    {"Device", "/dev/null", State::Unreadable},
};

// The file f, the folder d, the FIFO p and links to f, p and to nothing.
void LookFolder(const TempDir& dir) {
    dir.Write("f", kOddBytes);
    fs::create_directory(dir.File("d"));
    ASSERT_EQ(::mkfifo(dir.File("p").c_str(), 0600), 0);
    fs::create_symlink("f", dir.File("lf"));
    fs::create_symlink("p", dir.File("lp"));
    fs::create_symlink("none", dir.File("ld"));
}

// A table walked inside one test: the suite name is all that tells the two builds
// of this file apart.
TEST(QUELDA_FILE_IO_SUITE, StatAndReadAgreeOnWhatIsThere) {
    const Watchdog watchdog;
    TempDir dir;
    LookFolder(dir);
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

struct LinkRow {
    const char* name;
    // Each link and what it names; "@" before a name makes it absolute (inside the
    // test's folder). The folder holds real/ with real/old.ini.
    std::vector<std::pair<const char*, const char*>> links;
    const char* lands;  // the file that the replace of "a.ini" writes; nullptr: it fails
};

const LinkRow kLinkRows[] = {
    {"RelativeLinkToAnotherFolder", {{"a.ini", "real/old.ini"}}, "real/old.ini"},
    {"AbsoluteLink", {{"a.ini", "@real/old.ini"}}, "real/old.ini"},
    {"ChainOfLinks", {{"a.ini", "hop"}, {"hop", "real/../real/old.ini"}}, "real/old.ini"},
    {"LinkInsideTheOtherFolder", {{"a.ini", "real/hop"}, {"real/hop", "old.ini"}}, "real/old.ini"},
    {"DanglingLinkCreatesItsTarget", {{"a.ini", "real/new.ini"}}, "real/new.ini"},
    {"DanglingLinkIntoNoFolder", {{"a.ini", "none/new.ini"}}, nullptr},
    {"LinkLoop", {{"a.ini", "hop"}, {"hop", "a.ini"}}, nullptr},
};

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(QUELDA_FILE_IO_SUITE, ReplaceThroughASymlinkReplacesItsTargetAndKeepsTheLink) {
    for (const LinkRow& row : kLinkRows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        fs::create_directory(dir.File("real"));
        dir.Write("real/old.ini", "old");
        for (const auto& [link, to] : row.links) {
            const std::string named = to[0] == '@' ? dir.File(to + 1) : std::string(to);
            fs::create_symlink(named, dir.File(link));
        }
        const auto top = dir.Entries();
        auto inReal = EntriesOf(dir.File("real"));
        Stamp written;
        const bool replaced =
            ReplaceAtomically(dir.File("a.ini"), "new", std::nullopt, true, written);
        EXPECT_EQ(dir.Entries(), top);  // every link is still there, and nothing more
        for (const auto& [link, to] : row.links)
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.File(link)))) << link;
        if (row.lands == nullptr) {
            EXPECT_FALSE(replaced);
            EXPECT_EQ(EntriesOf(dir.File("real")), inReal);
            EXPECT_EQ(dir.Read("real/old.ini"), "old");
            continue;
        }
        ASSERT_TRUE(replaced);
        EXPECT_EQ(dir.Read(row.lands), "new");
        const std::string landed = fs::path(row.lands).filename();
        if (std::find(inReal.begin(), inReal.end(), landed) == inReal.end()) {
            inReal.push_back(landed);
            std::sort(inReal.begin(), inReal.end());
        }
        EXPECT_EQ(EntriesOf(dir.File("real")), inReal);  // no temporary left beside it
        // Reading through the link sees the new file, under the stamp it was written with.
        Stamp looked;
        std::string content;
        EXPECT_EQ(Stat(dir.File("a.ini"), looked), State::Present);
        EXPECT_EQ(looked, written);
        EXPECT_EQ(ReadWhole(dir.File("a.ini"), content, looked), State::Present);
        EXPECT_EQ(content, "new");
        EXPECT_EQ(looked, written);
    }
}

// A process id that no process has: a child's, once it has been reaped.
pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

enum class Kind { File, Folder, Symlink, OthersFile };

struct LeftoverRow {
    const char* name;
    const char* file;  // {dead} and {live} stand for a dead and a running process id
    Kind kind;
    bool old;                // written two days ago
    bool removedByNative;    // the writer's process decides
    bool removedByPortable;  // the age decides
};

const LeftoverRow kLeftoverRows[] = {
    {"DeadWriter", ".data.ini.tmp-{dead}-0", Kind::File, false, true, false},
    {"DeadWriterLongAgo", ".data.ini.tmp-{dead}-1", Kind::File, true, true, true},
    {"LiveWriter", ".key.ini.tmp-{live}-3", Kind::File, false, false, false},
    {"LiveWriterLongAgo", ".data.ini.tmp-{live}-0", Kind::File, true, false, true},
    {"TheDataFileItself", "data.ini", Kind::File, true, false, false},
    {"NothingBeforeTheTag", ".tmp-{dead}-0", Kind::File, true, false, false},
    {"NoLeadingDot", "data.ini.tmp-{dead}-0", Kind::File, true, false, false},
    {"NoCounter", ".data.ini.tmp-{dead}", Kind::File, true, false, false},
    {"TagNotDecimal", ".data.ini.tmp-{dead}x-0", Kind::File, true, false, false},
    {"AFolder", ".d.tmp-{dead}-0", Kind::Folder, true, false, false},
    {"ASymlink", ".l.tmp-{dead}-0", Kind::Symlink, true, false, false},
    {"SomeoneElsesFile", ".o.tmp-{dead}-0", Kind::OthersFile, false, false, false},
};

std::string Expand(std::string name, pid_t dead) {
    for (const auto& [key, pid] : {std::pair{"{dead}"s, dead}, std::pair{"{live}"s, ::getpid()}}) {
        if (const auto at = name.find(key); at != std::string::npos)
            name.replace(at, key.size(), std::to_string(pid));
    }
    return name;
}

TEST(QUELDA_FILE_IO_SUITE, StaleTemporariesGoAndEverythingElseStays) {
    TempDir dir;
    const pid_t dead = DeadPid();
    int expectedRemoved = 0;
    std::vector<std::pair<const LeftoverRow*, std::string>> made;
    for (const LeftoverRow& row : kLeftoverRows) {
        const std::string name = Expand(row.file, dead);
        const std::string path = dir.File(name);
        switch (row.kind) {
            case Kind::Folder:
                fs::create_directory(path);
                break;
            case Kind::Symlink:
                fs::create_symlink("data.ini", path);
                break;
            case Kind::File:
            case Kind::OthersFile:
                dir.Write(name, "partial");
                break;
        }
        // Only root can give a file away; elsewhere the row is left out.
        if (row.kind == Kind::OthersFile && ::chown(path.c_str(), 65534, 65534) != 0) {
            fs::remove(path);
            continue;
        }
        if (row.old && row.kind != Kind::Symlink)
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(48));
        made.emplace_back(&row, name);
        expectedRemoved += (kKnowsProcesses ? row.removedByNative : row.removedByPortable) ? 1 : 0;
    }
    EXPECT_EQ(RemoveStaleTemporaries(dir.Dir()), expectedRemoved);
    for (const auto& [row, name] : made) {
        SCOPED_TRACE(row->name);
        const bool removed = kKnowsProcesses ? row->removedByNative : row->removedByPortable;
        std::error_code ec;
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.File(name), ec)), !removed);
    }
    EXPECT_EQ(RemoveStaleTemporaries(dir.File("none")), 0);  // no such folder
}

TEST(QUELDA_FILE_IO_SUITE, KilledWritersLeaveTheOldOrTheNewFileAndNoTemporaryAfterTheCleanup) {
    TempDir dir;
    const std::string path = dir.File("data.ini");
    const std::string big(200'000, 'x');  // long enough to be killed in the middle
    dir.Write("data.ini", big);
    std::mt19937 random(12345);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (char c = 'a';; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) {
                Stamp stamp;
                ReplaceAtomically(path, std::string(big.size(), c), std::nullopt, false, stamp);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::optional<std::string> now = dir.Read("data.ini");
        ASSERT_TRUE(now.has_value());
        ASSERT_EQ(now->size(), big.size());
        EXPECT_EQ(now->find_first_not_of((*now)[0]), std::string::npos) << "a mixed file";
    }
    // The portable layer keeps them for a day.
    RemoveStaleTemporaries(dir.Dir());
    if (kKnowsProcesses) {
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"data.ini"});
    }
}

}  // namespace
}  // namespace quelda::fileio
