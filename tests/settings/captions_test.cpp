#include "settings/captions.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
}  // namespace quelda
