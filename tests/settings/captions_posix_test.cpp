// caption.ini files that only a POSIX system can make unusable or change unseen: no
// read permission (checked as an ordinary user under root), a FIFO in its place, a
// rename over it that keeps size and times (the Windows build leaves this file out;
// see CMakeLists.txt).

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/captions.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

const std::vector<std::string> kBuiltIn{"Outer Color", "Copy", "Inner Color", "Exchange"};

std::string CopyItem(CaptionFile& file) {
    return file.Current().Text("MENU", "mnuCopyO", "Copy");
}

// A caption.ini that is there but of no use counts as absent, and is reported.
struct IgnoredRow {
    const char* name;
    void (*arrange)(const TempDir&);
    bool inChild;  // run the checks in a child: as an ordinary user under root, or
                   // under a deadline where opening the path could block
};

bool BuiltInTextsAndReported(const std::string& dir) {
    const Captions c = Captions::Load(dir);
    return !c.InUse() && c.Ignored() && c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn) == kBuiltIn &&
           c.Text("MENU", "mnuCopyO", "Copy") == "Copy";
}

class CaptionIniIgnoredTable : public ::testing::TestWithParam<IgnoredRow> {};

TEST_P(CaptionIniIgnoredTable, BuiltInTextsAndTheFlagSet) {
    const IgnoredRow& row = GetParam();
    TempDir dir;
    ::chmod(dir.File("").c_str(), 0755);  // the ordinary user may look inside
    row.arrange(dir);
    if (!row.inChild) {
        EXPECT_TRUE(BuiltInTextsAndReported(dir.Dir()));
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);  // a blocking open fails the row instead of hanging the suite
        // root reads any file whatever its mode: check as an ordinary user.
        const bool asUser = ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 &&
                                                 ::setgid(65534) == 0 && ::setuid(65534) == 0);
        ::_exit(asUser && BuiltInTextsAndReported(dir.Dir()) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

const IgnoredRow kIgnoredRows[] = {
    {"NoReadPermission",
     [](const TempDir& d) {
         d.Write("caption.ini", "[TOOLTIP]\nToolTextMain0=Aussen\n");
         ::chmod(d.File("caption.ini").c_str(), 0200);
     },
     true},
    {"Folder", [](const TempDir& d) { std::filesystem::create_directory(d.File("caption.ini")); },
     false},
    {"Fifo", [](const TempDir& d) { ::mkfifo(d.File("caption.ini").c_str(), 0644); }, true},
    {"OnlyAnUnknownSection", [](const TempDir& d) { d.Write("caption.ini", "[OTHER]\na=1\n"); },
     false},
    {"Empty", [](const TempDir& d) { d.Write("caption.ini", ""); }, false},
    // A bare header gives every text "" just as no section does.
    {"KnownHeaderWithoutKeys",
     [](const TempDir& d) { d.Write("caption.ini", "[TOOLTIP]\n; comment\n[MENU]\n"); }, false},
    {"KeysOutsideAnySection", [](const TempDir& d) { d.Write("caption.ini", "a=1\nb=2\n"); },
     false},
};

INSTANTIATE_TEST_SUITE_P(Rows, CaptionIniIgnoredTable, ::testing::ValuesIn(kIgnoredRows),
                         [](const auto& info) { return std::string(info.param.name); });

void SetTimes(const std::string& path, const struct stat& like) {
    const struct timespec times[2] = {like.st_atim, like.st_mtim};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct ChangeRow {
    const char* name;
    void (*change)(const TempDir&);
    const char* copyItem;  // mnuCopyO after the change
    bool ignored;
};

class CaptionFileChanges : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(CaptionFileChanges, SeenAtTheNextLook) {
    const ChangeRow& row = GetParam();
    TempDir dir;
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Alt\n");
    CaptionFile file(dir.Dir());
    ASSERT_EQ(CopyItem(file), "Alt");
    row.change(dir);
    EXPECT_EQ(CopyItem(file), row.copyItem);
    EXPECT_EQ(file.Current().Ignored(), row.ignored);
}

const ChangeRow kChangeRows[] = {
    {"RewrittenLonger",
     [](const TempDir& d) { d.Write("caption.ini", "[MENU]\nmnuCopyO=Neuer\n"); }, "Neuer", false},
    // Within the clock tick of the first write: size and times may all be as they were.
    {"RewrittenSameSizeAtOnce",
     [](const TempDir& d) { d.Write("caption.ini", "[MENU]\nmnuCopyO=Neu\n"); }, "Neu", false},
    // Another file of the same size and times renamed over it: only the identity differs.
    {"RenamedOverWithTheSameTimes",
     [](const TempDir& d) {
         struct stat old {};
         ::stat(d.File("caption.ini").c_str(), &old);
         d.Write("caption.new", "[MENU]\nmnuCopyO=Neu\n");
         SetTimes(d.File("caption.new"), old);
         std::filesystem::rename(d.File("caption.new"), d.File("caption.ini"));
     },
     "Neu", false},
    {"Removed", [](const TempDir& d) { std::filesystem::remove(d.File("caption.ini")); }, "Copy",
     false},
    {"ReplacedByAFolder",
     [](const TempDir& d) {
         std::filesystem::remove(d.File("caption.ini"));
         std::filesystem::create_directory(d.File("caption.ini"));
     },
     "Copy", true},
    {"NoKnownSectionLeft", [](const TempDir& d) { d.Write("caption.ini", "[OTHER]\na=1\n"); },
     "Copy", true},
};

INSTANTIATE_TEST_SUITE_P(Rows, CaptionFileChanges, ::testing::ValuesIn(kChangeRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelda
