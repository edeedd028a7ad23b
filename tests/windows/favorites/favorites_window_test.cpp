// The favourite window on the fake platform with real favorite.ini files: rows,
// scrolling, the buttons, dragging, hover texts, double-clicks and the name editor.

#include "windows/favorites/favorites_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"
#include "settings/temp_dir.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeProgram;
using fake::FakeTextBox;
using fake::FakeTimer;
using fake::FakeWindow;

// Load finds the fake window by this exact title, so it has to stay equal to the one
// FavoritesWindow gives its window.
constexpr const char* kCaption = "Quelda - Favorite";

struct Favorite {
    std::string name;
    ColorValue code;
};

// Entry i is called "fav" plus i and carries i in its red channel, so a swatch pixel alone tells
// which favourite a row shows: PackRgb(11, 100, 200) can only be fav11. Zero gives an empty list.
std::vector<Favorite> Numbered(int n) {
    std::vector<Favorite> list;
    for (int i = 0; i < n; ++i) list.push_back({"fav" + std::to_string(i), PackRgb(i, 100, 200)});
    return list;
}

// Builds the file text the window reads at loading. Names and codes are gathered in two strings
// because they go into separate sections. A list holding just {"a", 1} gives ColNum=1, FavName0=a
// and FavCode0=1; an empty list gives ColNum=0 and two sections without entries.
std::string FavoriteIni(const std::vector<Favorite>& list) {
    std::string names = "[COLOR NAME]\n";
    std::string codes = "[COLOR CODE]\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        names += "FavName" + std::to_string(i) + "=" + list[i].name + "\n";
        codes += "FavCode" + std::to_string(i) + "=" + std::to_string(list[i].code) + "\n";
    }
    return "[GENERAL]\nColNum=" + std::to_string(list.size()) + "\n" + names + codes;
}

/// Records what the window draws as text, and where.
class RecordingFont : public fake::FakeFont {
  public:
    /// 6 pixels a whole character; an incomplete UTF-8 sequence measures nothing, as
    /// in a font that drops it, so a prefix cut inside a character would seem to fit.
    int TextWidth(const std::string& utf8) const override {
        int width = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            // Plain char may be signed, and a lead byte such as 0xC3 would then be negative and
            // pass as below 0x80.
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            // n counts the lead byte and the continuation bytes that really follow, stopping at
            // the end of the string or at another lead byte. It is at least 1, so the outer loop
            // moves on even over damaged text.
            std::size_t n = 1;
            while (n < length && i + n < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
                ++n;
            // Only a character with its full byte count adds width: "\xC3\xA9" measures 6 pixels,
            // a lone "\xC3" measures 0.
            if (n == length) width += kCharWidth;
            i += n;
        }
        return width;
    }
    struct Drawn {
        int x, y;
        std::string text;
    };
    void DrawText(Surface& target, int x, int y, const std::string& utf8,
                  ColorValue color) const override {
        // Recorded before the call goes on to the base class, whose own drawing still takes place.
        // The text kept is what the window passed, so a shortened name shows up here with its
        // dots.
        drawn.push_back({x, y, utf8});
        FakeFont::DrawText(target, x, y, utf8, color);
    }
    // Mutable because DrawText is const. Nothing here clears the list, so it holds the calls of
    // the whole test in order, and LastDrawnIn has to search it from the back.
    mutable std::vector<Drawn> drawn;
};

// Hands the window the recording font in place of the base platform's, which is how the tests get
// to see the text it draws.
class FontPlatform : public FakePlatform {
  public:
    const FontService& Font() const override { return recordingFont; }
    RecordingFont recordingFont;
};

// Each test writes favorite.ini into its own directory, builds the window with Load or LoadWith,
// and then calls the window's mouse, key and command methods directly. Results are read from four
// places: the list and selection in favorites, the pixels in win->back, the calls kept by host,
// and the file itself. Helpers that use favorites or win need Load to have run.
class FavoritesWindowTest : public ::testing::Test {
  protected:
    // Prepares the host but does not build the window, so a test can still change settings, colour
    // slots or the directory before calling Load. The two slots get different colours so that a
    // test can tell which one was used.
    void SetUp() override {
        host.appDir = dir.Dir();
        host.skin = &skin;
        host.colourSlots.Set(0, PackRgb(1, 2, 3));
        host.colourSlots.Set(1, PackRgb(4, 5, 6));
        host.settings.favoritesScrollInterval = 150;
        // The dispatcher's part that the window relies on: Action::Favorite shows and hides it.
        host.onAction = [this](Action code) {
            // The handler may be called before Load has found the window, hence the null check.
            // The close button and AddColor on a hidden window go through this action, so without
            // the handler neither would change win->visible.
            if (code != Action::Favorite || win == nullptr) return;
            if (win->visible)
                win->Hide();
            else
                win->Show();
        };
    }

    void WriteList(const std::vector<Favorite>& list) {
        dir.Write("favorite.ini", FavoriteIni(list));
    }

    /// Loads the window (reading favorite.ini) and shows it.
    void Load() {
        // Calling Load again in one test replaces the object: the new window is built first, then
        // the old one is destroyed by the assignment.
        favorites =
            std::make_unique<FavoritesWindow>(platform, host, host.settings, host.colourSlots);
        favorites->Load();
        win = platform.Find(kCaption);
        ASSERT_NE(win, nullptr);
        ASSERT_EQ(win->textBoxes.size(), 1u);
        // Shown directly and not through Action::Favorite, so that tests comparing the whole of
        // host.actions find just the actions they caused.
        win->Show();
    }
    void LoadWith(const std::vector<Favorite>& list) {
        WriteList(list);
        Load();
    }

    // Load has checked that there is exactly one text box, so index 0 is the name editor.
    FakeTextBox& Editor() const { return *win->textBoxes[0]; }
    // Uses at(), so a window that made no timer fails with an exception instead of reading past
    // the end.
    FakeTimer& ScrollTimer() const { return *platform.Timers().at(0); }
    std::vector<std::string> Names() const { return favorites->Favorites().names; }
    std::vector<std::string> NamesOf(const std::vector<Favorite>& list) const {
        std::vector<std::string> names;
        for (const Favorite& f : list) names.push_back(f.name);
        return names;
    }
    // A missing file becomes the text "<missing>", which lets a test compare for absence and makes
    // failed searches print something readable.
    std::string File() const { return dir.Read("favorite.ini").value_or("<missing>"); }

    /// Marks favorite.ini with an old time stamp; Untouched() then tells whether
    /// anything wrote to it since.
    void MarkFile() {
        // The content is remembered as well as the time. Call this after the steps that are
        // expected to save, since a later write of any kind counts as a change.
        marked = File();
        std::filesystem::last_write_time(dir.File("favorite.ini"), kOldTime);
    }
    // Both checks are needed: a save that writes the same bytes again leaves the content equal but
    // moves the time stamp away from kOldTime.
    bool Untouched() const {
        return File() == marked &&
               std::filesystem::last_write_time(dir.File("favorite.ini")) == kOldTime;
    }

    // Takes the position from the window's own areas, so the clicks follow the layout if a button
    // moves. The halves are integer divisions, which still land inside the area.
    Point Centre(int area) const {
        const ButtonRect& r = favorites->Areas()[area];
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void PressAt(Point p, int button = kLeftButton) { favorites->MouseDown(button, 0, p.x, p.y); }
    // Passes the left button as held, unlike HoverAt, which passes 0. That argument is what
    // separates dragging from hovering in the calls made here.
    void DragTo(Point p) { favorites->MouseMove(kLeftButton, 0, p.x, p.y); }
    void ReleaseAt(Point p, int button = kLeftButton) { favorites->MouseUp(button, 0, p.x, p.y); }
    void HoverAt(Point p) { favorites->MouseMove(0, 0, p.x, p.y); }
    void Click(int area) {
        PressAt(Centre(area));
        ReleaseAt(Centre(area));
    }
    /// The row 1..5 (area) showing on the screen.
    void SelectRow(int row) { Click(FavoritesWindow::kRow1 + row - 1); }

    /// The text last drawn into row r (0..4); nullopt when none was drawn there.
    std::optional<std::string> LastDrawnIn(int r) const {
        // Rows are 16 pixels high from y 38, and the name is drawn 2 pixels below the row's top.
        // For r = 1 this is 38 + 16 + 2 = 56, the same top edge the editor gets over that row.
        const int y = 38 + 16 * r + 2;
        const auto& drawn = platform.recordingFont.drawn;
        // Searched from the newest call back, so a redraw wins over older text. A row that has
        // since been blanked still reports its former name; to check that a row has become empty,
        // use SwatchOf.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (it->y == y && it->x == 28) return it->text;
        return std::nullopt;
    }
    // Samples one pixel inside the colour swatch, halfway down the row: y 46 for r = 0 and y 110
    // for r = 4. An empty row gives the background colour there.
    ColorValue SwatchOf(int r) const { return win->back.pixel(17, 38 + 16 * r + 8); }

    // Whole seconds: a Windows build sets file times to the second.
    static inline const std::filesystem::file_time_type kOldTime =
        std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(24 * 365));

    testing::TempDir dir;
    // host.skin points at this surface, and the tests read their expected colours from the same
    // pixels the window takes them from.
    Surface skin = fake::PositionSkin();
    FontPlatform platform;
    FakeProgram host;
    // Declared after dir, platform and host, so it is destroyed before them; its constructor is
    // handed platform and host.
    std::unique_ptr<FavoritesWindow> favorites;
    // Not owned by the fixture, and null until Load has found the window.
    FakeWindow* win = nullptr;
    std::string marked;
};

// ---------------------------------------------------------------------------
// Loading and drawing

TEST_F(FavoritesWindowTest, LoadsTheListAndDrawsTheRowsFromTheSkinChips) {
    LoadWith(Numbered(3));
    EXPECT_EQ(Names(), NamesOf(Numbered(3)));
    // Loading selects the first favourite when it has a name, so later tests can rename or delete
    // entry 0 without selecting it first.
    EXPECT_EQ(favorites->SelectedIndex(), 0);
    EXPECT_FALSE(Editor().visible);
    EXPECT_EQ(Editor().textColor, skin.pixel(237, 29));
    EXPECT_EQ(Editor().backColor, skin.pixel(232, 29));
    EXPECT_FALSE(ScrollTimer().enabled);
    EXPECT_EQ(ScrollTimer().interval, 150);

    // Three pixels in one line of the skin give the row colours: x 247 the selected outline, x 242
    // the ordinary outline and x 232 the background, which the editor uses as well.
    const ColorValue sel = skin.pixel(247, 29), frame = skin.pixel(242, 29);
    const ColorValue back = skin.pixel(232, 29);
    // The two pixels are opposite corners of row 1, which spans x 10 to 139 and y 38 to 53. Row 2
    // therefore starts at y 54.
    EXPECT_EQ(win->back.pixel(10, 38), sel);  // row 1: the selected favourite
    EXPECT_EQ(win->back.pixel(139, 53), sel);
    EXPECT_EQ(win->back.pixel(10, 54), frame);  // row 2
    EXPECT_EQ(win->back.pixel(11, 39), back);   // the band inside the outline
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(SwatchOf(r), PackRgb(r, 100, 200)) << r;
        EXPECT_EQ(LastDrawnIn(r), "fav" + std::to_string(r)) << r;
    }
    EXPECT_EQ(SwatchOf(3), back);  // rows past the end are empty
    EXPECT_EQ(LastDrawnIn(3), std::nullopt);
}

TEST_F(FavoritesWindowTest, AnEmptyFirstNameAtLoadSelectsNothingAndRowPressesMoveTheWindow) {
    LoadWith({{"", 0}, {"b", 5}});
    EXPECT_EQ(favorites->SelectedIndex(), -1);
    // Row 2 holds "b", yet pressing it selects nothing: while no favourite is selected, a press on
    // a row starts a window move, which host.drags records.
    SelectRow(2);
    EXPECT_EQ(favorites->SelectedIndex(), -1);
    ASSERT_EQ(host.drags.size(), 1u);
    EXPECT_EQ(host.drags[0], win);
}

// One case of the timer test. GoogleTest finds the friend PrintTo by argument lookup and prints
// the case's name instead of its raw bytes; the other row types below do the same.
struct IntervalRow {
    const char* name;
    int setting;
    int interval;
    friend void PrintTo(const IntervalRow& row, std::ostream* os) { *os << row.name; }
};

class ScrollIntervalTest : public FavoritesWindowTest,
                           public ::testing::WithParamInterface<IntervalRow> {};

TEST_P(ScrollIntervalTest, TheTimerTakesTheSettingWithinWhatATimerCanTake) {
    // Set after SetUp and before Load, because the window takes the interval while it is being
    // built and loaded. Values are held within 0 to 65535: -20 becomes 0 and 100000 becomes 65535.
    host.settings.favoritesScrollInterval = GetParam().setting;
    Load();
    EXPECT_EQ(ScrollTimer().interval, GetParam().interval);
    EXPECT_EQ(favorites->ScrollInterval(), GetParam().interval);
}

// The last argument turns the case name into the test's suffix. GoogleTest wants these unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, ScrollIntervalTest,
                         ::testing::Values(IntervalRow{"Default", 150, 150},
                                           IntervalRow{"Zero", 0, 0},
                                           IntervalRow{"Negative", -20, 0},
                                           IntervalRow{"TooLong", 100000, 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShortenRow {
    const char* name;
    std::string stored;
    std::string drawn;
    friend void PrintTo(const ShortenRow& row, std::ostream* os) { *os << row.name; }
};

class NameShorteningTest : public FavoritesWindowTest,
                           public ::testing::WithParamInterface<ShortenRow> {};

// The fake font is 6 pixels a character: 18 characters (108 px) fit in 111 px, and a
// shortened name keeps 15 characters before its "...".
TEST_P(NameShorteningTest, ANameWiderThanTheNameBoxIsDrawnAsItsLongestFittingPrefix) {
    LoadWith({{GetParam().stored, 7}});
    EXPECT_EQ(LastDrawnIn(0), GetParam().drawn);
    // Only the drawing is shortened; the stored name stays whole and would be saved that way.
    EXPECT_EQ(Names()[0], GetParam().stored);
}

// Counts repeats of s, not bytes, so Repeat("\xC3\xA9", 20) is 20 characters in 40 bytes. Zero or
// less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// 19 characters are 114 pixels, too wide for 111. The dots take 18, which leaves 93 pixels, enough
// for 15 characters of 6. In the last case "x" is one of those 15, so 14 of the four-byte
// characters remain.
INSTANTIATE_TEST_SUITE_P(
    Names, NameShorteningTest,
    ::testing::Values(ShortenRow{"Fits", Repeat("a", 18), Repeat("a", 18)},
                      ShortenRow{"OneTooWide", Repeat("a", 19), Repeat("a", 15) + "..."},
                      ShortenRow{"Long", Repeat("abcdefghij", 300), "abcdefghijabcde..."},
                      // Two bytes a character: a cut by bytes would keep 7 characters
                      // or split one.
                      ShortenRow{"TwoByteCharacters", Repeat("\xC3\xA9", 20),
                                 Repeat("\xC3\xA9", 15) + "..."},
                      ShortenRow{"FourByteCharacters", "x" + Repeat("\xF0\x9F\x8E\xA8", 30),
                                 "x" + Repeat("\xF0\x9F\x8E\xA8", 14) + "..."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Scrolling

TEST_F(FavoritesWindowTest, WithFiveFavoritesTheScrollBarsPressButNeitherMoveNorStartTheTimer) {
    // Five favourites just fill the five rows, so there is no other top index to scroll to. The
    // bars still show state 2 while held and go back to 0 on release.
    LoadWith(Numbered(5));
    for (int bar : {FavoritesWindow::kScrollStart, FavoritesWindow::kScrollEnd}) {
        PressAt(Centre(bar));
        EXPECT_EQ(favorites->Areas().State(bar), 2);
        EXPECT_EQ(favorites->TopIndex(), 0);
        EXPECT_FALSE(ScrollTimer().enabled);
        ReleaseAt(Centre(bar));
        EXPECT_EQ(favorites->Areas().State(bar), 0);
    }
}

TEST_F(FavoritesWindowTest, TwelveFavoritesScrollWhileHeldAndStopAtTopIndexSeven) {
    // With 12 favourites and five rows the highest top index is 12 - 5 = 7. The press makes the
    // first step and the timer the other six; the 20 ticks are more than enough to show that it
    // stops there.
    LoadWith(Numbered(12));
    PressAt(Centre(FavoritesWindow::kScrollEnd));
    EXPECT_EQ(favorites->TopIndex(), 1);  // one step at once
    EXPECT_TRUE(ScrollTimer().enabled);
    DragTo({0, 0});  // the bar keeps scrolling with the pointer away from it
    platform.TickAll(20);
    EXPECT_EQ(favorites->TopIndex(), 7);
    // Row 5 shows favourite 7 + 4 = 11, the last one.
    EXPECT_EQ(LastDrawnIn(4), "fav11");
    EXPECT_EQ(SwatchOf(4), PackRgb(11, 100, 200));
    // The release comes far from the bar and must still stop the timer, or the list would go on
    // scrolling with no button held.
    ReleaseAt({0, 0});
    EXPECT_FALSE(ScrollTimer().enabled);
    EXPECT_EQ(favorites->SelectedIndex(), 0);  // still selected, out of view

    PressAt(Centre(FavoritesWindow::kScrollStart));
    platform.TickAll(20);
    ReleaseAt(Centre(FavoritesWindow::kScrollStart));
    EXPECT_EQ(favorites->TopIndex(), 0);
    EXPECT_EQ(LastDrawnIn(0), "fav0");
}

// ---------------------------------------------------------------------------
// Adding

TEST_F(FavoritesWindowTest, AddingToTheEmptyListFillsEntryZeroAndWritesItOnEnter) {
    Load();  // no favorite.ini
    ASSERT_EQ(favorites->SelectedIndex(), -1);
    favorites->AddColor();
    EXPECT_EQ(favorites->Favorites().names.size(), 1u);
    EXPECT_EQ(favorites->SelectedIndex(), 0);
    // No web colour matches slot 0, so the proposed name is its colour PackRgb(1, 2, 3) written in
    // hex.
    EXPECT_EQ(Names()[0], "#010203");
    ASSERT_TRUE(Editor().visible);
    EXPECT_TRUE(Editor().focused);
    EXPECT_EQ(Editor().text, "#010203");
    // The editor lies exactly over the name of row 1: x 28, y 38 + 2, and 111 pixels wide like the
    // space for a drawn name.
    EXPECT_EQ(Editor().geometry, Rect::fromSize(28, 40, 111, 12));
    EXPECT_EQ(File(), "<missing>");  // nothing is written before the editing ends

    Editor().Type("mine");  // the whole proposal was selected
    EXPECT_TRUE(Editor().PressKey(vk::Return));
    EXPECT_FALSE(Editor().visible);
    EXPECT_EQ(Names()[0], "mine");
    const std::string file = File();
    EXPECT_NE(file.find("ColNum=1"), std::string::npos) << file;
    EXPECT_NE(file.find("FavName0=mine"), std::string::npos) << file;
    EXPECT_NE(file.find("FavCode0=" + std::to_string(PackRgb(1, 2, 3))), std::string::npos) << file;
    EXPECT_TRUE(host.toolTips.empty());
}

TEST_F(FavoritesWindowTest, AddingProposesTheWebColourNameOfTheFocusedSlot) {
    dir.Write("webcolor.ini", "[COLOR NAME]\nWebColName0=Black\nWebColName7=Tomato\n");
    // Entry 7 of the table gets the same colour as slot 1, and webcolor.ini calls entry 7 Tomato.
    // The name is found by colour first and then by index, so both have to agree.
    host.webColors[7] = PackRgb(4, 5, 6);
    host.colourSlots.SetFocus(1);
    LoadWith(Numbered(2));
    favorites->AddColor();
    EXPECT_EQ(Editor().text, "Tomato");
    EXPECT_EQ(favorites->Favorites().codes.back(), PackRgb(4, 5, 6));
}

TEST_F(FavoritesWindowTest, AddingASixthFavoriteScrollsItIntoRowFiveWithTheEditorOverIt) {
    LoadWith(Numbered(5));
    favorites->AddColor();
    EXPECT_EQ(favorites->SelectedIndex(), 5);
    // The new entry has index 5. To bring it into the last row, the top index moves to 5 - 4 = 1,
    // and the editor's y becomes 38 + 16 * 4 + 2 = 104.
    EXPECT_EQ(favorites->TopIndex(), 1);
    EXPECT_EQ(Editor().geometry, Rect::fromSize(28, 104, 111, 12));
    EXPECT_EQ(SwatchOf(4), PackRgb(1, 2, 3));
    EXPECT_EQ(win->back.pixel(10, 102), skin.pixel(247, 29));  // row 5 outlined as selected
    // Escape ends the editing but does not take the addition back: the entry joined the list
    // before the editor opened, and ending the editor saves it.
    EXPECT_TRUE(Editor().PressKey(vk::Escape));                // keeps the proposal
    EXPECT_NE(File().find("FavName5=#010203"), std::string::npos);
    EXPECT_NE(File().find("ColNum=6"), std::string::npos);
}

TEST_F(FavoritesWindowTest, AddingReusesAnEmptyLastEntry) {
    LoadWith({{"a", 1}, {"", 0}});
    favorites->AddColor();
    // An entry with an empty name counts as free when it is the last one, so the list stays at two
    // entries.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "#010203"}));
    EXPECT_EQ(favorites->SelectedIndex(), 1);
}

TEST_F(FavoritesWindowTest, AddingFromAHiddenWindowShowsItFirst) {
    LoadWith(Numbered(1));
    win->Hide();
    favorites->AddColor();
    // The window does not show itself but sends Action::Favorite, which the handler from SetUp
    // turns into Show. This must happen before the editor takes the focus.
    EXPECT_EQ(host.actions, (std::vector<Action>{Action::Favorite}));
    EXPECT_TRUE(win->visible);
    EXPECT_TRUE(Editor().focused);
}

TEST_F(FavoritesWindowTest, AFullListRefusesToAddAndSaysSo) {
    // Every entry has a name, so there is no empty last one to reuse and the limit really applies.
    std::vector<Favorite> full(kMaxFavorites, Favorite{"f", 1});
    LoadWith(full);
    ASSERT_EQ(favorites->Favorites().names.size(), static_cast<std::size_t>(kMaxFavorites));
    MarkFile();
    favorites->AddColor();
    EXPECT_EQ(favorites->Favorites().names.size(), static_cast<std::size_t>(kMaxFavorites));
    EXPECT_FALSE(Editor().visible);
    ASSERT_FALSE(host.toolTips.empty());
    EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{"The favourite list is full", 10}));
    EXPECT_TRUE(Untouched());
}

// ---------------------------------------------------------------------------
// Deleting

struct DeleteRow {
    const char* name;
    int selectRow;  // 1..5, with the list scrolled to its end first when > 5 favourites
    int selAfter;
    std::vector<std::string> namesAfter;
    friend void PrintTo(const DeleteRow& row, std::ostream* os) { *os << row.name; }
};

class DeleteTest : public FavoritesWindowTest, public ::testing::WithParamInterface<DeleteRow> {};

// Row 5 holds fav5, the last one, so the selection falls back to index 4. Row 1 holds fav1, and
// after its deletion index 1 stays selected and now means fav2.
TEST_P(DeleteTest, DeletingSelectsTheFollowingFavoriteOrTheNewLast) {
    LoadWith(Numbered(6));
    PressAt(Centre(FavoritesWindow::kScrollEnd));  // rows 1..5 show favourites 1..5
    ReleaseAt(Centre(FavoritesWindow::kScrollEnd));
    SelectRow(GetParam().selectRow);
    favorites->DeleteColor();
    EXPECT_EQ(favorites->SelectedIndex(), GetParam().selAfter);
    EXPECT_EQ(Names(), GetParam().namesAfter);
    EXPECT_NE(File().find("ColNum=5"), std::string::npos);
    // A deletion does not scroll the list. With five left and the top index still 1, row 5 would
    // be index 5, which no longer exists, so it shows the background.
    EXPECT_EQ(favorites->TopIndex(), 1);  // rows past the new end show empty
    EXPECT_EQ(SwatchOf(4), skin.pixel(232, 29));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteTest,
    ::testing::Values(DeleteRow{"Last", 5, 4, {"fav0", "fav1", "fav2", "fav3", "fav4"}},
                      DeleteRow{"Second", 1, 1, {"fav0", "fav2", "fav3", "fav4", "fav5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FavoritesWindowTest, DeletingTheFirstSelectsTheFormerSecond) {
    LoadWith(Numbered(3));
    favorites->DeleteColor();
    EXPECT_EQ(favorites->SelectedIndex(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fav1", "fav2"}));
    EXPECT_EQ(LastDrawnIn(0), "fav1");
}

TEST_F(FavoritesWindowTest, DeletingTheOnlyFavoriteLeavesTheEmptyList) {
    LoadWith(Numbered(1));
    Click(FavoritesWindow::kDelete);
    EXPECT_EQ(favorites->SelectedIndex(), -1);
    // The empty list is kept as one entry without a name, which is why the file says ColNum=1 and
    // not 0.
    EXPECT_EQ(Names(), (std::vector<std::string>{""}));
    EXPECT_NE(File().find("ColNum=1"), std::string::npos);
    MarkFile();
    favorites->DeleteColor();  // nothing selected: nothing to delete
    favorites->RenameColor();
    EXPECT_FALSE(Editor().visible);
    EXPECT_TRUE(Untouched());
}

TEST_F(FavoritesWindowTest, OnceTheListFitsTheRowsTheEntryToEditComesBackIntoView) {
    LoadWith(Numbered(7));
    for (int i = 0; i < 2; ++i) Click(FavoritesWindow::kScrollEnd);
    ASSERT_EQ(favorites->TopIndex(), 2);
    SelectRow(5);
    // Row 5 with top index 2 is favourite 6, the last. Each deletion selects the new last one, so
    // the index goes 6, 5, 4, 3, 2, 1 and fav0 and fav1 remain.
    for (int i = 0; i < 5; ++i) favorites->DeleteColor();
    ASSERT_EQ(Names(), (std::vector<std::string>{"fav0", "fav1"}));
    ASSERT_EQ(favorites->SelectedIndex(), 1);
    EXPECT_EQ(favorites->TopIndex(), 2);  // the deletions leave it; every row shows empty
    // The editor needs its entry on the screen, so opening it moves the top index from 2 to 0.
    // Entry 1 then lies in row 2, with its text at y 56.
    favorites->RenameColor();
    EXPECT_EQ(favorites->TopIndex(), 0);
    EXPECT_EQ(Editor().geometry, Rect::fromSize(28, 56, 111, 12));
    EXPECT_EQ(LastDrawnIn(1), "fav1");
}

// ---------------------------------------------------------------------------
// Moving

struct MoveRow {
    const char* name;
    int selectRow;
    int button;
    bool written;
    std::vector<std::string> namesAfter;
    friend void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }
};

class MoveButtonTest : public FavoritesWindowTest, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(MoveButtonTest, LiftAndDropSwapWithTheNeighbourUnlessAtTheEnd) {
    LoadWith(Numbered(3));
    SelectRow(GetParam().selectRow);
    // Marked after the row is selected, so the check covers the button alone. At either end of the
    // list a move changes nothing and must not write the file either.
    MarkFile();
    Click(GetParam().button);
    EXPECT_EQ(Names(), GetParam().namesAfter);
    EXPECT_EQ(!Untouched(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MoveButtonTest,
    ::testing::Values(
        MoveRow{"LiftFirst", 1, FavoritesWindow::kLift, false, {"fav0", "fav1", "fav2"}},
        MoveRow{"DropLast", 3, FavoritesWindow::kDrop, false, {"fav0", "fav1", "fav2"}},
        MoveRow{"LiftSecond", 2, FavoritesWindow::kLift, true, {"fav1", "fav0", "fav2"}},
        MoveRow{"DropFirst", 1, FavoritesWindow::kDrop, true, {"fav1", "fav0", "fav2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FavoritesWindowTest, DroppingTheSelectionOutOfViewScrollsAfterIt) {
    LoadWith(Numbered(7));
    SelectRow(5);
    // Row 5 is favourite 4, which swaps with favourite 5. The selection stays with the moved
    // entry, now index 5, so the top index has to become 1 to keep it visible.
    Click(FavoritesWindow::kDrop);
    EXPECT_EQ(favorites->SelectedIndex(), 5);
    EXPECT_EQ(favorites->TopIndex(), 1);
    EXPECT_EQ(LastDrawnIn(4), "fav4");
    EXPECT_NE(File().find("FavName5=fav4"), std::string::npos);
}

struct DragRow {
    const char* name;
    std::vector<int> path;  // rows 1..5 the pointer passes, starting with the pressed one
    std::vector<std::string> namesAfter;
    int selAfter;
    friend void PrintTo(const DragRow& row, std::ostream* os) { *os << row.name; }
};

class DragTest : public FavoritesWindowTest, public ::testing::WithParamInterface<DragRow> {};

// Replays a drag through the given rows and checks the list, the selection and the saved file. The
// two moves 3 pixels above and below the centre stay within one 16-pixel row, so only the first of
// them may swap.
TEST_P(DragTest, ADraggedRowMovesOneSwapPerRowEntered) {
    LoadWith({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}});
    const std::vector<int>& path = GetParam().path;
    PressAt(Centre(path[0]));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point p = Centre(path[i]);
        DragTo({p.x, p.y - 3});
        DragTo({p.x, p.y + 3});  // a second move inside the same row swaps nothing more
    }
    ReleaseAt(Centre(path.back()));
    EXPECT_EQ(Names(), GetParam().namesAfter);
    EXPECT_EQ(favorites->SelectedIndex(), GetParam().selAfter);
    EXPECT_EQ(favorites->Areas().Pressed(), -1);
    const std::string file = File();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(file.find("FavName" + std::to_string(i) + "=" + GetParam().namesAfter[i]),
                  std::string::npos)
            << file;
}

// Down carries A through BACD and BCAD to BCDA. Skipping swaps entries 0 and 2 directly and leaves
// B alone. In the last case row 5 would be index 4, past the end, so B swaps with the last entry
// D.
INSTANTIATE_TEST_SUITE_P(
    Paths, DragTest,
    ::testing::Values(DragRow{"Down", {1, 2, 3, 4}, {"B", "C", "D", "A"}, 3},
                      DragRow{"DownAndBack", {1, 2, 3, 2}, {"B", "A", "C", "D"}, 1},
                      // A row skipped between two moves is not swapped.
                      DragRow{"Skipping", {1, 3}, {"C", "B", "A", "D"}, 2},
                      DragRow{"OntoTheEmptyRowBelowTheEnd", {2, 5}, {"A", "D", "C", "B"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Renaming and the name editor

struct RenameRow {
    const char* name;
    // Does the typing and ends the editing; each case must leave the editor closed, as the test
    // checks that right afterwards.
    std::function<void(FakeTextBox&)> edit;
    bool written;
    std::string nameAfter;
    friend void PrintTo(const RenameRow& row, std::ostream* os) { *os << row.name; }
};

class RenameTest : public FavoritesWindowTest, public ::testing::WithParamInterface<RenameRow> {};

TEST_P(RenameTest, TheEditorWritesOnlyAChangedName) {
    LoadWith(Numbered(3));
    SelectRow(2);
    // Marked between selecting and renaming, so Untouched speaks only about what ending the editor
    // does.
    MarkFile();
    Click(FavoritesWindow::kRename);
    ASSERT_TRUE(Editor().visible);
    EXPECT_EQ(Editor().geometry, Rect::fromSize(28, 56, 111, 12));
    EXPECT_EQ(Editor().text, "fav1");
    // At least 4, not exactly 4, since a selection length may reach beyond the text "fav1".
    EXPECT_GE(Editor().selLength, 4);  // all of it
    GetParam().edit(Editor());
    EXPECT_FALSE(Editor().visible);
    EXPECT_FALSE(favorites->Editing());
    EXPECT_EQ(Names()[1], GetParam().nameAfter);
    EXPECT_EQ(LastDrawnIn(1), GetParam().nameAfter);
    EXPECT_EQ(!Untouched(), GetParam().written);
}

// Enter and a lost focus both keep what was typed, while Escape brings the old name back. An
// unchanged name causes no write. Blanks inside a name stay; just those around it go.
INSTANTIATE_TEST_SUITE_P(
    Endings, RenameTest,
    ::testing::Values(RenameRow{"EnterUnchanged",
                                [](FakeTextBox& b) { EXPECT_TRUE(b.PressKey(vk::Return)); }, false,
                                "fav1"},
                      RenameRow{"EscapeAfterTyping",
                                [](FakeTextBox& b) {
                                    b.Type("new");
                                    EXPECT_TRUE(b.PressKey(vk::Escape));
                                },
                                false, "fav1"},
                      RenameRow{"EnterAfterTyping",
                                [](FakeTextBox& b) {
                                    // PressKey gives false when the editor leaves a key to the
                                    // text box, and true for Return and Escape, which it uses up
                                    // to end the editing.
                                    EXPECT_FALSE(b.PressKey('N'));  // an ordinary key edits
                                    b.Type("new");
                                    EXPECT_TRUE(b.PressKey(vk::Return));
                                },
                                true, "new"},
                      // favorite.ini cannot keep blanks around a value: the name is
                      // shown as the next start will read it.
                      RenameRow{"BlanksAroundTheNameAreDropped",
                                [](FakeTextBox& b) {
                                    b.Type(" \tnew name  ");
                                    EXPECT_TRUE(b.PressKey(vk::Return));
                                },
                                true, "new name"},
                      RenameRow{"FocusLost",
                                [](FakeTextBox& b) {
                                    b.Type("gone");
                                    b.LoseFocus();
                                },
                                true, "gone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FavoritesWindowTest, AnyPressWhileEditingOnlyCommits) {
    LoadWith(Numbered(7));
    // Both buttons are tried on the scroll bar, where a left press would otherwise scroll at once.
    // The press must be used up by the commit: no area stays pressed, the timer stays off and the
    // top index stays 0.
    for (int button : {kLeftButton, kRightButton}) {
        SCOPED_TRACE(button);
        SelectRow(1);
        favorites->RenameColor();
        Editor().Type(button == kLeftButton ? "left" : "right");
        PressAt(Centre(FavoritesWindow::kScrollEnd), button);  // would scroll and start the timer
        EXPECT_FALSE(Editor().visible);
        EXPECT_EQ(favorites->TopIndex(), 0);
        EXPECT_FALSE(ScrollTimer().enabled);
        EXPECT_EQ(favorites->Areas().Pressed(), -1);
        EXPECT_EQ(Names()[0], button == kLeftButton ? "left" : "right");
        EXPECT_NE(File().find("FavName0=" + Names()[0]), std::string::npos);
        ReleaseAt(Centre(FavoritesWindow::kScrollEnd), button);
    }
    PressAt({75, 160});                // no area: would move the window
    EXPECT_EQ(host.drags.size(), 1u);  // this one, not the committing ones
}

TEST_F(FavoritesWindowTest, ASecondCommitWritesNothing) {
    LoadWith(Numbered(2));
    favorites->RenameColor();
    Editor().Type("x");
    EXPECT_TRUE(Editor().PressKey(vk::Return));
    favorites->DeleteColor();  // fav1 is now entry 0, under a box that still says "x"
    ASSERT_EQ(Names(), (std::vector<std::string>{"fav1"}));
    // Marked after the deletion, because deleting saves the file itself.
    MarkFile();
    // A focus loss or a key arriving late ends nothing more.
    Editor().handler()->LostFocus();
    Editor().PressKey(vk::Return);
    Editor().PressKey(vk::Escape);
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(Names(), (std::vector<std::string>{"fav1"}));
}

TEST_F(FavoritesWindowTest, ClearingANameLeavesAnEmptyRowInItsPlace) {
    LoadWith(Numbered(3));
    SelectRow(2);
    favorites->RenameColor();
    Editor().Type("");  // replaces the selected text with nothing
    EXPECT_TRUE(Editor().PressKey(vk::Return));
    // The cleared entry keeps its place, so fav2 is still entry 2. A row without a name is drawn
    // empty, with no swatch.
    EXPECT_EQ(Names(), (std::vector<std::string>{"fav0", "", "fav2"}));
    EXPECT_EQ(SwatchOf(1), skin.pixel(232, 29));
}

// ---------------------------------------------------------------------------
// Hover texts and double-clicks

TEST_F(FavoritesWindowTest, HoverTextsNameTheFavoriteAndAnEmptyRowNamesTheLast) {
    LoadWith(Numbered(3));
    struct {
        Point at;
        std::string text;
    } const rows[] = {
        {Centre(FavoritesWindow::kRow1 + 1), "fav1"},
        {Centre(FavoritesWindow::kRow5), "fav2"},
        {Centre(FavoritesWindow::kAdd), "Add Color"},
        {Centre(FavoritesWindow::kScrollEnd), "Scroll"},
        {{75, 160}, "Favorite"},
    };
    for (const auto& row : rows) {
        HoverAt(row.at);
        EXPECT_EQ(host.toolTips.back(), (FakeProgram::ToolTip{row.text, -1})) << row.text;
    }
}

TEST_F(FavoritesWindowTest, ADoubleClickTakesTheFavoriteOnlyWhenItsFirstPressWasOnARow) {
    host.colourSlots.SetFocus(1);
    LoadWith(Numbered(3));
    // First press on row 3, then the double-click.
    PressAt(Centre(FavoritesWindow::kRow1 + 2));
    ReleaseAt(Centre(FavoritesWindow::kRow1 + 2));
    // DblClick gets no position, so the window has to rely on where the press before it landed.
    // Here that was row 3, and its colour goes to slot 1, which has the focus.
    favorites->DblClick();
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0], (FakeProgram::ChangeColCall{1, PackRgb(2, 100, 200), true}));

    // First press on no area (a window move), with favourite 2 still selected.
    PressAt({75, 160});
    favorites->DblClick();
    // First press on a button.
    Click(FavoritesWindow::kLift);
    favorites->DblClick();
    // Still the one call from above: a favourite was selected both times, but neither press was on
    // a row, so neither double-click may change the colour.
    EXPECT_EQ(host.changeCols.size(), 1u);
}

TEST_F(FavoritesWindowTest, ARightReleaseOpensTheFavoriteMenuAndTheCloseButtonHides) {
    LoadWith(Numbered(1));
    ReleaseAt({75, 160}, kRightButton);
    EXPECT_EQ(host.menus, (std::vector<MenuKind>{MenuKind::Favorite}));
    // Closing goes through Action::Favorite too; the window is hidden by the handler in SetUp.
    Click(FavoritesWindow::kCloseArea);
    EXPECT_EQ(host.actions, (std::vector<Action>{Action::Favorite}));
    EXPECT_FALSE(win->visible);
}

// ---------------------------------------------------------------------------
// Saving problems

TEST_F(FavoritesWindowTest, AnUnreadableFileIsKeptAsideAtTheFirstSaveAndReportedOnce) {
    // ColNum promises three colours, but there is one name and no colour section, so the file
    // counts as unreadable and the list starts empty.
    const std::string damaged = "[GENERAL]\nColNum=3\n[COLOR NAME]\nFavName0=lost\n";
    dir.Write("favorite.ini", damaged);
    Load();
    EXPECT_EQ(Names(), (std::vector<std::string>{""}));
    favorites->AddColor();
    EXPECT_EQ(dir.Read("favorite.ini"), damaged);  // untouched while the name is edited
    EXPECT_TRUE(Editor().PressKey(vk::Return));
    // The damaged text must reach the .bak file before the new list is written, or the first save
    // would destroy it.
    EXPECT_EQ(dir.Read("favorite.ini.bak"), damaged);
    EXPECT_NE(File().find("FavName0=#010203"), std::string::npos);
    ASSERT_EQ(host.toolTips.size(), 1u);
    EXPECT_EQ(
        host.toolTips[0],
        (FakeProgram::ToolTip{"The unreadable favorite.ini was kept as favorite.ini.bak", 10}));

    // After the first save the file is a good one, so the second save has nothing to keep aside
    // and the number of messages stays at 1.
    favorites->AddColor();
    EXPECT_TRUE(Editor().PressKey(vk::Return));
    EXPECT_EQ(host.toolTips.size(), 1u);
    EXPECT_EQ(favorites->Favorites().names.size(), 2u);
}

TEST_F(FavoritesWindowTest, ASaveThatFailsIsReported) {
    // The folder does not exist, so there is no file to load and the later save fails. It has to
    // be set before Load builds the window.
    host.appDir = dir.Dir() + "missing-folder/";
    Load();
    favorites->AddColor();
    EXPECT_TRUE(Editor().PressKey(vk::Return));
    ASSERT_EQ(host.toolTips.size(), 1u);
    EXPECT_EQ(host.toolTips[0], (FakeProgram::ToolTip{"The favourites could not be saved", 10}));
}

TEST_F(FavoritesWindowTest, UnloadingWithTheEditorOpenKeepsTheName) {
    LoadWith(Numbered(1));
    favorites->RenameColor();
    Editor().Type("last");
    // Unloading ends an open editor the way a lost focus does, so the typed name still reaches the
    // file.
    favorites->Unload();
    EXPECT_NE(File().find("FavName0=last"), std::string::npos);
    favorites->AddColor();  // after the unload: nothing
    EXPECT_EQ(Names(), (std::vector<std::string>{"last"}));
}

// ---------------------------------------------------------------------------
// Palettes through the file dialogs

TEST_F(FavoritesWindowTest, ImportAsksForAFileAppendsItsColoursAndReportsThem) {
    LoadWith({{"ink", 0}});
    dir.Write("two.gpl", "GIMP Palette\n225 75 38\tBrick\n0 0 255\tBlue\n");
    // Stands in for the user: it checks what the dialog was asked to show and returns the chosen
    // path. The first type offers all palette extensions together, the last one any file.
    platform.fileChooser = [this](const FakePlatform::ShownFileDialog& d) {
        EXPECT_EQ(d.mode, FileDialogMode::Open);
        EXPECT_EQ(d.title, "Quelda - Import Palette");
        EXPECT_EQ(d.types.front().extensions, "gpl ase css json tokens txt");
        EXPECT_EQ(d.types.back().extensions, "");  // any file
        return ChosenFile{dir.File("two.gpl"), 0};
    };
    favorites->ImportPalette();
    // Imported colours go behind the existing ones in file order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ink", "Brick", "Blue"}));
    EXPECT_EQ(host.LastToolTip(), "Imported 2 colours from two.gpl");
    EXPECT_EQ(LastDrawnIn(1), "Brick");
    EXPECT_EQ(SwatchOf(2), PackRgb(0, 0, 255));
    EXPECT_NE(File().find("ColNum=3"), std::string::npos);

    // A cancelled dialog does nothing; a damaged file is refused with its reason.
    MarkFile();
    // With no chooser set, the fake dialog behaves as cancelled.
    platform.fileChooser = nullptr;
    favorites->ImportPalette();
    dir.Write("bad.gpl", "GIMP Palette\n1 2\n");
    platform.fileChooser = [this](const auto&) { return ChosenFile{dir.File("bad.gpl"), 0}; };
    favorites->ImportPalette();
    // rfind with start position 0 can match only at the beginning, so this checks the start of the
    // message and leaves the rest of the reason free. The second line has two numbers where a
    // colour needs three.
    EXPECT_EQ(host.LastToolTip().rfind("Not imported: Line 2", 0), 0u) << host.LastToolTip();
    EXPECT_EQ(Names().size(), 3u);
    EXPECT_TRUE(Untouched());
}

TEST_F(FavoritesWindowTest, ImportIntoTheEmptyListSelectsTheFirstColour) {
    Load();
    dir.Write("one.txt", "#e14b26\tBrick\n");
    // Names the file directly and skips the dialog. The nameless entry of the empty list is
    // replaced, not kept in front, so Brick becomes entry 0 and is selected.
    favorites->ImportPaletteFrom(dir.File("one.txt"));
    EXPECT_EQ(Names(), std::vector<std::string>{"Brick"});
    EXPECT_EQ(favorites->SelectedIndex(), 0);
}

struct ExportRow {
    const char* label;
    std::string typed;  // what the user typed in the save dialog
    int type;           // the type chosen in its list
    int codeForm;       // WayMainText
    std::string file;   // the file written
    std::string content;
};

class ExportTest : public FavoritesWindowTest, public ::testing::WithParamInterface<ExportRow> {};

TEST_P(ExportTest, WritesTheChosenFormatWithTheChosenTypesExtensionWhenNoneIsTyped) {
    // The list holds one named colour and one nameless entry. The nameless one is left out of the
    // file and out of the count in the message.
    const ExportRow& row = GetParam();
    host.settings.mainCodeForm = static_cast<std::int16_t>(row.codeForm);
    LoadWith({{"Brick", PackRgb(225, 75, 38)}, {"", 0}});
    platform.fileChooser = [&](const FakePlatform::ShownFileDialog& d) {
        EXPECT_EQ(d.mode, FileDialogMode::Save);
        EXPECT_EQ(d.types.size(), 5u);
        return ChosenFile{dir.File(row.typed), row.type};
    };
    favorites->ExportPalette();
    EXPECT_EQ(dir.Read(row.file), row.content);
    EXPECT_EQ(host.LastToolTip(), "Exported 1 colour to " + row.file);
}

// An extension that was typed decides the format; without one, the chosen type supplies it. The
// code form matters for text: form 0 gives (225,75,38), form 1 gives #E14B26, as 225 is E1, 75 is
// 4B and 38 is 26. The style sheets have the hex in small letters.
INSTANTIATE_TEST_SUITE_P(
    Favorites, ExportTest,
    ::testing::Values(ExportRow{"TypedCssWins", "out.css", 0, 1, "out.css",
                                ":root {\n    --Brick: #e14b26;\n}\n"},
                      ExportRow{"NoExtensionTakesTheType", "out", 2, 1, "out.css",
                                ":root {\n    --Brick: #e14b26;\n}\n"},
                      ExportRow{"TextInTheDecimalForm", "t.txt", 0, 0, "t.txt",
                                "(225,75,38)\tBrick\n"},
                      ExportRow{"TextInTheHexForm", "t", 4, 1, "t.txt", "#E14B26\tBrick\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// The keyboard and assistive technology

TEST_F(FavoritesWindowTest, ArrowsMoveTheSelectionIntoViewAndReturnTakesTheFavorite) {
    LoadWith(Numbered(8));
    // Each row gives a key and the selection and top index after it; the keys build on each other.
    // With eight favourites the top index ends at 3. Selecting 5 moves it to 5 - 4 = 1, and on the
    // way back it stays 3 until the selection reaches 2.
    struct Row {
        int key, selected, top;
    };
    // Up and Left go toward the first favourite, Down and Right toward the last;
    // the list scrolls only as far as the selection needs and stops at both ends.
    const std::vector<Row> rows = {
        {vk::Up, 0, 0},   {vk::Down, 1, 0}, {vk::Right, 2, 0}, {vk::Down, 3, 0}, {vk::Down, 4, 0},
        {vk::Down, 5, 1}, {vk::Down, 6, 2}, {vk::Down, 7, 3},  {vk::Down, 7, 3}, {vk::Left, 6, 3},
        {vk::Up, 5, 3},   {vk::Up, 4, 3},   {vk::Up, 3, 3},    {vk::Up, 2, 2}};
    for (const Row& row : rows) {
        favorites->KeyDown(row.key, 0);
        EXPECT_EQ(favorites->SelectedIndex(), row.selected) << "key " << row.key;
        EXPECT_EQ(favorites->TopIndex(), row.top) << "key " << row.key;
        // The keyboard focus belongs to a row on the screen, not to a favourite: with 5 selected
        // and top index 1 it is on kRow1 + 4, the fifth row.
        EXPECT_EQ(favorites->Focus().Focused(), FavoritesWindow::kRow1 + row.selected - row.top);
        EXPECT_EQ(SwatchOf(0), PackRgb(row.top, 100, 200));
    }
    // Moving the selection must not touch the colour; Return is what takes it, here favourite 2
    // into the focused slot.
    EXPECT_TRUE(host.changeCols.empty());
    favorites->KeyDown(vk::Return, 0);
    ASSERT_EQ(host.changeCols.size(), 1u);
    EXPECT_EQ(host.changeCols[0].color, PackRgb(2, 100, 200));
    EXPECT_EQ(host.changeCols[0].index, host.colourSlots.Focus());
}

TEST_F(FavoritesWindowTest, TheItemsAreTheFavoritesBetweenTheScrollBarsThenTheButtons) {
    LoadWith(Numbered(3));
    std::vector<int> order;
    const std::vector<AccessibleItem> items = favorites->AccessibleItems();
    for (const AccessibleItem& item : items) order.push_back(item.id);
    // The scroll bars around the three rows that hold a favourite; the empty ones are
    // not there.
    EXPECT_EQ(order, (std::vector<int>{6, 1, 2, 3, 7, 8, 9, 10, 11, 12, 0}));
    // Ids are area numbers, so id 2 is the second row and holds fav1. The item with id 1 is the
    // selected one, as loading selects the first favourite.
    const AccessibleItem* row = FindItem(items, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "fav1");
    EXPECT_EQ(row->role, AccessibleRole::ListItem);
    EXPECT_FALSE(row->selected);
    EXPECT_TRUE(FindItem(items, 1)->selected);
    EXPECT_EQ(FindItem(items, 8)->name, "Add Color");
    // The empty list has no rows, and the arrows leave it alone.
    LoadWith({});
    order.clear();
    for (const AccessibleItem& item : favorites->AccessibleItems()) order.push_back(item.id);
    EXPECT_EQ(order, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 0}));
    favorites->KeyDown(vk::Down, 0);
    EXPECT_EQ(favorites->SelectedIndex(), -1);
    // With no favourite to move to, the arrow key is not used up but passed on to the program; 40
    // is the key code of the Down arrow.
    EXPECT_EQ(host.calls.back(), "ForwardKey(40,0)") << "an unused key goes on";
}

}  // namespace
}  // namespace quelda
