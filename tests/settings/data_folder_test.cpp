/*
 * Checks how ResolveDataFolders turns the executable's folder, a --config-dir value,
 * XDG_CONFIG_HOME and the home folder into a data folder and a folder of supplied files, and how
 * single files are then looked up in the two. The inputs are passed as plain values, so the real
 * environment plays no part, and each test builds its own Layout on disk. The read-only tests set
 * the permission bits first and resolve inside AsOrdinaryUserIfRoot, because root would write in
 * spite of them.
 */
#include "settings/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "as_ordinary_user.h"
#include "temp_dir.h"

namespace quelda {
namespace {

namespace fs = std::filesystem;
using testing::AsOrdinaryUserIfRoot;
using testing::TempDir;

// One temporary machine: a portable folder, an installed prefix and a home.
struct Layout {
    // The paths below are joined to Dir() without a separator and end in a slash themselves, so
    // they compare equal to the folders that ResolveDataFolders returns.
    TempDir root;
    std::string Portable() const { return root.Dir() + "portable/"; }
    std::string Bin() const { return root.Dir() + "usr/bin/"; }
    std::string Share() const { return root.Dir() + "usr/share/quelda/"; }
    std::string Home() const { return root.Dir() + "home/"; }

    // The portable folder has webcolor.ini beside the executable, while usr/bin/ stays empty and
    // has its files in ../share/quelda/. The home gets no .config, so the resolve has to create
    // it.
    Layout() {
        for (const std::string& f : {Portable(), Bin(), Share(), Home()}) fs::create_directories(f);
        root.Write("portable/webcolor.ini", "[COLOR CODE]\n");
        root.Write("usr/share/quelda/webcolor.ini", "[COLOR CODE]\n");
        root.Write("usr/share/quelda/quelda.html", "<html>");
    }
};

TEST(DataFolders, ChosenByWhereTheExecutableLiesAndTheEnvironment) {
    Layout m;
    const std::string xdg = m.root.Dir() + "xdg";
    struct Row {
        const char* name;
        // In order: the executable's folder, --config-dir, XDG_CONFIG_HOME, home; "" means not
        // given.
        DataFolderInputs in;
        std::string data, supplied;
        bool portable;
    };
    // A --config-dir wins over both other choices and leaves portable false, even when it names
    // the portable folder itself. The supplied folder is "" where the data folder already is the
    // one with the supplied files. "mine/../own" must come out as "own/": the path is normalised
    // and gets its closing slash, though no folder "mine" is made here.
    const Row rows[] = {
        {"portable folder", {m.Portable(), "", xdg, m.Home()}, m.Portable(), "", true},
        {"installed, XDG_CONFIG_HOME",
         {m.Bin(), "", xdg, m.Home()},
         xdg + "/quelda/",
         m.Share(),
         false},
        {"installed, default",
         {m.Bin(), "", "", m.Home()},
         m.Home() + ".config/quelda/",
         m.Share(),
         false},
        {"relative XDG_CONFIG_HOME is ignored",
         {m.Bin(), "", "cfg", m.Home()},
         m.Home() + ".config/quelda/",
         m.Share(),
         false},
        {"--config-dir, installed",
         {m.Bin(), m.root.Dir() + "mine/../own", xdg, m.Home()},
         m.root.Dir() + "own/",
         m.Share(),
         false},
        {"--config-dir, portable",
         {m.Portable(), m.root.Dir() + "own/", xdg, m.Home()},
         m.root.Dir() + "own/",
         m.Portable(),
         false},
        {"--config-dir is the portable folder",
         {m.Portable(), m.Portable(), xdg, m.Home()},
         m.Portable(),
         "",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DataFolders f = ResolveDataFolders(row.in);
        EXPECT_EQ(f.data, row.data);
        EXPECT_EQ(f.supplied, row.supplied);
        EXPECT_EQ(f.portable, row.portable);
        EXPECT_TRUE(f.writable);
        EXPECT_TRUE(f.notice.empty());
        EXPECT_TRUE(f.error.empty());
        // The rows share one Layout, so this shows a creation only for the first row that names a
        // folder; own/, for instance, is already there for the second --config-dir row.
        EXPECT_TRUE(fs::is_directory(f.data)) << "created";
    }
}

TEST(DataFolders, SuppliedFilesComeFromTheUserFirstThenTheInstallation) {
    Layout m;
    const DataFolders f = ResolveDataFolders({m.Bin(), "", "", m.Home()});
    EXPECT_EQ(SuppliedFilePath(f, "webcolor.ini"), m.Share() + "webcolor.ini");
    EXPECT_EQ(SuppliedFilePath(f, "skin-template.bmp"), f.data + "skin-template.bmp");  // nowhere
    // Written after the resolve: f stays the same, yet the next lookup must find the new file. The
    // choice is made per file, so quelda.html still comes from the installation.
    m.root.Write("home/.config/quelda/webcolor.ini", "[COLOR CODE]\n");
    EXPECT_EQ(SuppliedFileFolder(f, "webcolor.ini"), f.data);
    EXPECT_EQ(SuppliedFilePath(f, "quelda.html"), m.Share() + "quelda.html");
}

TEST(DataFolders, ReadOnlyPortableFolderHandsItsSettingsToThePerUserFolder) {
    Layout m;
    m.root.Write("portable/data.ini", "[General]\nMainX=1500\n");
    m.root.Write("portable/favorite.ini", "[Favorite]\nColNum=0\n");
    m.root.Write("portable/key.ini", "theirs");
    // The user's own key.ini in the per-user folder is never overwritten by the seed.
    fs::create_directories(m.Home() + ".config/quelda");
    m.root.Write("home/.config/quelda/key.ini", "mine");
    // The ordinary user owns nothing here when the test starts as root, so it needs search
    // permission on the root folder and write permission along the per-user path.
    fs::permissions(m.root.Dir(), fs::perms(0755));
    for (const std::string& d : {m.Home(), m.Home() + ".config", m.Home() + ".config/quelda"})
        fs::permissions(d, fs::perms(0777));
    // With key.ini writable for everyone, "mine" can survive only because the seed leaves an
    // existing file alone, not because the write was refused.
    for (const char* f : {"portable/data.ini", "portable/favorite.ini", "portable/key.ini",
                          "home/.config/quelda/key.ini"})
        fs::permissions(m.root.File(f), fs::perms(0666));
    // Has to follow the writes into the folder, which would fail from here on unless run as root.
    fs::permissions(m.Portable(), fs::perms(0555));
    AsOrdinaryUserIfRoot(true, [&] {
        const DataFolders f = ResolveDataFolders({m.Portable(), "", "", m.Home()});
        EXPECT_EQ(f.data, m.Home() + ".config/quelda/");
        EXPECT_EQ(f.supplied, m.Portable());
        EXPECT_TRUE(f.writable);
        EXPECT_NE(f.notice.find(m.Portable()), std::string::npos) << f.notice;
        EXPECT_TRUE(f.error.empty());
        EXPECT_EQ(m.root.Read("home/.config/quelda/data.ini"), "[General]\nMainX=1500\n");
        EXPECT_EQ(m.root.Read("home/.config/quelda/favorite.ini"), "[Favorite]\nColNum=0\n");
        EXPECT_EQ(m.root.Read("home/.config/quelda/key.ini"), "mine");
        // webcolor.ini is not copied along with the settings; it is still found in the portable
        // folder.
        EXPECT_EQ(SuppliedFilePath(f, "webcolor.ini"), m.Portable() + "webcolor.ini");
    });
}

TEST(DataFolders, NothingWritableRunsOnWhatItCanReadAndSaysSo) {
    Layout m;
    m.root.Write("portable/data.ini", "[General]\n");
    fs::permissions(m.root.Dir(), fs::perms(0755));
    fs::permissions(m.Portable(), fs::perms(0555));
    fs::permissions(m.Home(), fs::perms(0555));
    fs::create_directories(m.root.Dir() + "ro-config");
    fs::permissions(m.root.Dir() + "ro-config", fs::perms(0555));
    AsOrdinaryUserIfRoot(true, [&] {
        struct Row {
            const char* name;
            DataFolderInputs in;
            std::string data;
        };
        // With nowhere to write, a portable start stays on its own folder, whose data.ini it can
        // still read. The installed and --config-dir rows keep the folder they would have used,
        // even where it could not be created.
        const Row rows[] = {
            {"portable and home read-only", {m.Portable(), "", "", m.Home()}, m.Portable()},
            {"no home at all", {m.Portable(), "", "", ""}, m.Portable()},
            {"installed, home read-only",
             {m.Bin(), "", "", m.Home()},
             m.Home() + ".config/quelda/"},
            {"--config-dir read-only",
             {m.Bin(), m.root.Dir() + "ro-config", "", m.Home()},
             m.root.Dir() + "ro-config/"},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const DataFolders f = ResolveDataFolders(row.in);
            EXPECT_EQ(f.data, row.data);
            EXPECT_FALSE(f.writable);
            EXPECT_FALSE(f.error.empty());
            // The notice belongs to a successful move to another folder; here the error takes its
            // place.
            EXPECT_TRUE(f.notice.empty());
        }
    });
}

}  // namespace
}  // namespace quelda
