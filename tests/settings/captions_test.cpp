#include "settings/captions.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

using quelda::testing::TempDir;

const std::vector<std::string> kBuiltIn{"Outer Color", "Copy", "Inner Color", "Exchange"};

TEST(Captions, BuiltInTextsWithoutCaptionIni) {
    TempDir dir;
    for (const Captions& c : {Captions::Load(dir.Dir()), Captions()}) {
        EXPECT_FALSE(c.InUse());
        EXPECT_FALSE(c.Ignored());  // nothing there, nothing to report
        EXPECT_EQ(c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn), kBuiltIn);
        EXPECT_EQ(c.Text("MENU", "mnuCopyO", "Copy"), "Copy");
    }
}

TEST(Captions, CaptionIniTextsWithEmptyForMissingKeys) {
    TempDir dir;
    dir.Write("caption.ini",
              "[TOOLTIP]\nToolTextMain0=Aussen\nToolTextMain1=<b>Kopie</b>\nToolTextMain3=\n"
              "[MENU]\nmnuCopyO=Kopieren\n");
    const Captions c = Captions::Load(dir.Dir());
    EXPECT_TRUE(c.InUse());
    EXPECT_FALSE(c.Ignored());
    EXPECT_EQ(c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn),
              (std::vector<std::string>{"Aussen", "<b>Kopie</b>", "", ""}));
    EXPECT_EQ(c.Text("MENU", "mnuCopyO", "Copy"), "Kopieren");
    EXPECT_EQ(c.Text("MENU", "mnuCopyI", "Copy"), "");
    EXPECT_EQ(c.Texts("KEY", "en", kBuiltIn), std::vector<std::string>(4));
}

// One known section is enough; every other section then gives "" for its keys.
struct UsedRow {
    const char* name;
    const char* content;
    std::vector<std::string> tooltips;  // ToolTextMain0..3
};

class CaptionIniUsed : public ::testing::TestWithParam<UsedRow> {};

TEST_P(CaptionIniUsed, ItsTextsReplaceTheBuiltInOnes) {
    const UsedRow& row = GetParam();
    TempDir dir;
    dir.Write("caption.ini", row.content);
    const Captions c = Captions::Load(dir.Dir());
    EXPECT_TRUE(c.InUse());
    EXPECT_FALSE(c.Ignored());
    EXPECT_EQ(c.Texts("TOOLTIP", "ToolTextMain", kBuiltIn), row.tooltips);
    EXPECT_EQ(c.Text("MENU", "mnuCopyO", "Copy"), "");
}

const UsedRow kUsedRows[] = {
    {"OnlyTooltip", "[TOOLTIP]\nToolTextMain0=Aussen\n", {"Aussen", "", "", ""}},
    {"OnlyOptionWithAnEmptyValue", "[OPTION]\nlblSnap=\n", {"", "", "", ""}},
    {"KeyBehindAnUnknownSection", "[OTHER]\na=1\n[key]\nenCopy=Kopieren\n", {"", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CaptionIniUsed, ::testing::ValuesIn(kUsedRows),
                         [](const auto& info) { return std::string(info.param.name); });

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

// CaptionFile: a look at the file's stamp each time, a read only when it changed.
std::string CopyItem(CaptionFile& file) {
    return file.Current().Text("MENU", "mnuCopyO", "Copy");
}

void SetTimes(const std::string& path, const struct stat& like) {
    const struct timespec times[2] = {like.st_atim, like.st_mtim};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(CaptionFile, ReadOnlyWhenItChanged) {
    TempDir dir;
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Alt\n");
    // Far from the clock tick of the write, the stamp alone tells.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    CaptionFile file(dir.Dir());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CopyItem(file), "Alt");
    EXPECT_EQ(file.Reads(), 1u);
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Neuer\n");
    EXPECT_EQ(CopyItem(file), "Neuer");
    EXPECT_EQ(file.Reads(), 2u);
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

TEST(CaptionFile, AFileThatAppearsIsRead) {
    TempDir dir;
    CaptionFile file(dir.Dir());
    EXPECT_EQ(CopyItem(file), "Copy");
    EXPECT_FALSE(file.Current().InUse());
    dir.Write("caption.ini", "[MENU]\nmnuCopyO=Neu\n");
    EXPECT_EQ(CopyItem(file), "Neu");
}

}  // namespace
}  // namespace quelda
