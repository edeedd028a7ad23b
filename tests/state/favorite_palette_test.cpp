// Palette files into and out of favorite.ini: the import appends within the list's
// limit, copies favorite.ini to favorite.ini.bak and saves once; a damaged file
// changes nothing on disk; the export writes the favourites in the file's format.

#include "state/favorite_palette.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/temp_dir.h"

namespace quelda {
namespace {

namespace fs = std::filesystem;

// `store` and `list` stand for the running program: Start loads them together, so the store's
// record matches the list when an import begins. What reached the disk is read through a second
// store, which has no record of its own to lean on.
class FavoritePaletteTest : public ::testing::Test {
  protected:
    std::string Ini() const { return dir.File("favorite.ini"); }
    /// favorite.ini with these names (colours 1, 2, ...), loaded into `list`.
    void Start(const std::vector<std::string>& names) {
        FavoriteList made;
        for (std::size_t i = 0; i < names.size(); ++i) {
            made.names.push_back(names[i]);
            made.codes.push_back(static_cast<ColorValue>(i + 1));
        }
        FavoriteStore writer(Ini());
        // The load of a file not yet there fails and leaves the writer's record empty, so the save
        // that follows writes the entries whole. The result in `ignored` is of no use.
        FavoriteList ignored;
        writer.LoadFavorites(ignored);
        // An ASSERT in a helper leaves just the helper; the test that called Start goes on.
        ASSERT_EQ(writer.SaveFavorites(made), FavoriteStore::SaveOutcome::Written);
        ASSERT_TRUE(store.LoadFavorites(list));
    }
    std::string Palette(const std::string& name, const std::string& content) {
        dir.Write(name, content);
        return dir.File(name);
    }
    /// Reads favorite.ini back as a new start would.
    FavoriteList OnDisk() {
        FavoriteStore fresh(Ini());
        FavoriteList read;
        fresh.LoadFavorites(read);
        return read;
    }

    // Declared before the store, whose initializer asks it for a path: members are built in this
    // order.
    testing::TempDir dir;
    FavoriteStore store{dir.File("favorite.ini")};
    FavoriteList list;
};

TEST_F(FavoritePaletteTest, ImportAppendsKeepsTheOldFileAsBakAndSaysHowMany) {
    Start({"ink", "paper"});
    const std::string before = dir.Read("favorite.ini").value();
    const PaletteTransfer done = ImportPaletteFile(
        store, list, Palette("two.gpl", "GIMP Palette\n225 75 38\tBrick\n1 2 3\n"));
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_EQ(done.message, "Imported 2 colours from two.gpl");
    // The second colour has no name in the file and gets its hex form: 1 2 3 becomes #010203.
    const std::vector<std::string> names = {"ink", "paper", "Brick", "#010203"};
    EXPECT_EQ(list.names, names);
    EXPECT_EQ(OnDisk().names, names);
    EXPECT_EQ(OnDisk().codes,
              (std::vector<ColorValue>{1, 2, PackRgb(225, 75, 38), PackRgb(1, 2, 3)}));
    EXPECT_EQ(dir.Read("favorite.ini.bak"), before);
}

TEST_F(FavoritePaletteTest, IntoTheEmptyListTheFirstColourTakesEntryZero) {
    // After this load the list is one row with no name and code 0. The import fills that row
    // instead of appending behind it, so Brick ends as the sole entry.
    store.LoadFavorites(list);  // no file: the empty list
    const PaletteTransfer done =
        ImportPaletteFile(store, list, Palette("one.txt", "#e14b26\tBrick\n"));
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_EQ(OnDisk().names, std::vector<std::string>{"Brick"});
    EXPECT_FALSE(dir.Read("favorite.ini.bak").has_value());  // nothing was there to copy
}

TEST_F(FavoritePaletteTest, TheListLimitTakesWhatFitsAndSaysHowManyWereLeftOut) {
    Start(std::vector<std::string>(kMaxFavorites - 2, "f"));
    std::string gpl = "GIMP Palette\n";
    for (int i = 0; i < 5; ++i) gpl += "1 2 3\tnew\n";
    // Five colours meet two free places: two go in, three are counted in leftOut, and the import
    // still counts as done.
    const PaletteTransfer done = ImportPaletteFile(store, list, Palette("five.gpl", gpl));
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_EQ(done.colors, 2u);
    EXPECT_EQ(done.leftOut, 3u);
    EXPECT_NE(done.message.find("3 colours left out"), std::string::npos) << done.message;
    EXPECT_EQ(OnDisk().names.size(), static_cast<std::size_t>(kMaxFavorites));

    const std::string full = dir.Read("favorite.ini").value();
    // With no place left the same file is refused outright, rather than reported as an import of 0
    // colours.
    const PaletteTransfer refused = ImportPaletteFile(store, list, dir.File("five.gpl"));
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("full"), std::string::npos);
    EXPECT_EQ(dir.Read("favorite.ini"), full);
}

TEST_F(FavoritePaletteTest, ADamagedOrEmptyFileLeavesFavoriteIniAndTheListAlone) {
    Start({"ink"});
    const std::string before = dir.Read("favorite.ini").value();
    // Set a day back, so that a rewrite shows in the time even if it puts the same bytes there
    // within the clock's resolution.
    const auto old = fs::last_write_time(Ini()) - std::chrono::hours(24);
    fs::last_write_time(Ini(), old);
    // The 100000 nested brackets would exhaust the stack of a parser that recursed without a
    // bound. cut.ase is built with its length of 18, since it holds zero bytes at which a plain C
    // string would end.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"two-numbers.gpl", "GIMP Palette\n255 0\tRed\n"},
        {"open-comment.css", ":root { --a: #ffffff; } /* never ends"},
        {"deep.json", std::string(100000, '[') + std::string(100000, ']')},
        {"cut.ase", std::string("ASEF\0\1\0\0\0\0\0\1\0\1\0\0\0\x40", 18)},
        {"none.css", "body { margin: 0 }"},
        {"missing.gpl", ""},
    };
    for (const auto& [name, content] : files) {
        const std::string path = name == "missing.gpl" ? dir.File(name) : Palette(name, content);
        const PaletteTransfer done = ImportPaletteFile(store, list, path);
        EXPECT_FALSE(done.ok) << name;
        // rfind from position 0 can match at the start alone, so this tests the prefix.
        EXPECT_EQ(done.message.rfind("Not imported: ", 0), 0u) << done.message;
        EXPECT_EQ(list.names, std::vector<std::string>{"ink"}) << name;
    }
    EXPECT_EQ(dir.Read("favorite.ini"), before);
    EXPECT_EQ(fs::last_write_time(Ini()), old);
    EXPECT_FALSE(dir.Read("favorite.ini.bak").has_value());
}

TEST_F(FavoritePaletteTest, ADamagedFileKeptAsBakIsMovedAsideNotOverwritten) {
    Start({"ink"});
    dir.Write("favorite.ini.bak", "damaged favourites kept aside earlier");
    ASSERT_TRUE(ImportPaletteFile(store, list, Palette("a.txt", "#010203\ta\n")).ok);
    EXPECT_EQ(dir.Read("favorite.ini.bak.1"), "damaged favourites kept aside earlier");
    // A .bak that is an earlier good copy is simply replaced.
    ASSERT_TRUE(ImportPaletteFile(store, list, dir.File("a.txt")).ok);
    EXPECT_FALSE(dir.Read("favorite.ini.bak.2").has_value());
    // The first import copied a list of just ink, the second one copied ink and a; finding entry 1
    // here shows that the newer copy took the place of the older.
    EXPECT_NE(dir.Read("favorite.ini.bak")->find("FavName1=a"), std::string::npos);
}

TEST_F(FavoritePaletteTest, ExportWritesTheFavoritesButNotTheEmptyRows) {
    FavoriteList rows{{"Brick", "", "Blue"}, {PackRgb(225, 75, 38), 0, PackRgb(0, 0, 255)}};
    const PaletteTransfer done = ExportPaletteFile(rows, dir.File("out.json"));
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_EQ(done.message, "Exported 2 colours to out.json");
    EXPECT_EQ(dir.Read("out.json"),
              "[\n  { \"name\": \"Brick\", \"hex\": \"#e14b26\" },\n"
              "  { \"name\": \"Blue\", \"hex\": \"#0000ff\" }\n]\n");
    // An existing file keeps its permissions.
    fs::permissions(dir.File("out.json"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(ExportPaletteFile(rows, dir.File("out.json")).ok);
    EXPECT_EQ(fs::status(dir.File("out.json")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // A refused export leaves no file behind, whether the name has no extension or the list holds
    // nothing but the empty row.
    EXPECT_FALSE(ExportPaletteFile(rows, dir.File("no-extension")).ok);
    EXPECT_FALSE(dir.Read("no-extension").has_value());
    const FavoriteList empty{{""}, {0}};
    EXPECT_FALSE(ExportPaletteFile(empty, dir.File("e.gpl")).ok);
    EXPECT_FALSE(dir.Read("e.gpl").has_value());
}

}  // namespace
}  // namespace quelda
