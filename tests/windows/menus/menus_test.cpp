// The menu carrier: the menu trees with their designed and caption.ini texts, what
// each item does, and the version box.

#include "windows/menus/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_program.h"

namespace quelda {
namespace {

using fake::FakePlatform;
using fake::FakeProgram;
using Calls = std::vector<std::string>;

/// A menu tree as lines: "caption" for items, "  caption" inside a submenu, "-" for
/// separators.
std::vector<std::string> Lines(const std::vector<MenuItem>& items, const std::string& indent = "") {
    std::vector<std::string> out;
    for (const MenuItem& item : items) {
        // A separator prints as "-" whatever caption it holds, and an item without a text prints
        // as its indent alone. An empty caption so still takes a line: "" at the top level, "  "
        // in a submenu.
        out.push_back(indent + (item.separator ? "-" : item.caption));
        // The children follow straight after their parent, two spaces further in, so the flat list
        // still shows the nesting: "Copy Outer", then "  Normal Copy". For an item without
        // children the inner list is empty and the recursion ends.
        for (const std::string& child : Lines(item.children, indent + "  ")) out.push_back(child);
    }
    return out;
}

/// A folder of its own for the data files of one test.
class TempDir {
  public:
    TempDir() {
        // Set while a test runs and null outside one, so a TempDir has to be built inside a test,
        // as the fixture's member is.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The clock count keeps two runs of one test apart. The name of a parameterised test holds
        // a slash, as in "WithoutCaptionIni/Main", so its path gets one level more.
        path_ = std::filesystem::temp_directory_path() /
                ("quelda_menus_" + std::string(info->name()) + "_" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::remove_all(path_);
        // Makes the missing parent levels too, which the path of a parameterised test needs.
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not end the program from within a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string AppDir() const { return path_.string() + "/"; }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the "\r\n" of the texts as they are; a text stream on Windows would
        // write "\r\r\n". The temporary stream closes at the end of the statement, so the file is
        // complete when Write returns.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

// GoogleTest builds a new fixture for each test, so recorded calls, the focus and the files do not
// carry over. The FrmMenu of a test is a local of its body and is gone before the fakes it works
// on.
class Menus : public testing::Test {
  protected:
    FakePlatform platform;
    FakeProgram host;
    TempDir dir;
};

struct TreeRow {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    MenuKind kind;
    std::vector<std::string> lines;
};

// The copy menus appear twice: as submenus of the main menu, indented, and as menus of their own
// with the same five lines at the top level. A change to a copy menu therefore touches four places
// here.
const TreeRow kDesignedTrees[] = {
    {"Main",
     MenuKind::Main,
     {"Copy Outer",
      "  Normal Copy",
      "  -",
      "  Complement Copy1",
      "  Complement Copy2",
      "  Complement Copy3",
      "Copy Inner",
      "  Normal Copy",
      "  -",
      "  Complement Copy1",
      "  Complement Copy2",
      "  Complement Copy3",
      "Copy Both",
      "-",
      "Option...",
      "Help...",
      "Version...",
      "-",
      "Minimum",
      "-",
      "End"}},
    {"CopyOuterAlone",
     MenuKind::CopyOuter,
     {"Normal Copy", "-", "Complement Copy1", "Complement Copy2", "Complement Copy3"}},
    {"CopyInnerAlone",
     MenuKind::CopyInner,
     {"Normal Copy", "-", "Complement Copy1", "Complement Copy2", "Complement Copy3"}},
    {"Sub", MenuKind::Sub, {"Option...", "Help...", "-", "Close"}},
    {"Favorite",
     MenuKind::Favorite,
     {"Add", "-", "Delete", "Rename", "-", "Option...", "Help...", "-", "Close"}},
};

// The fixture gives the fakes and the folder, the interface gives GetParam, so one test body
// serves all rows.
class DesignedTrees : public Menus, public testing::WithParamInterface<TreeRow> {};

TEST_P(DesignedTrees, WithoutCaptionIni) {
    FrmMenu menu(platform, host, host.colourSlots);
    // The folder is empty. Without a caption.ini the designed texts stay, unlike with a file that
    // lacks a key, where the text becomes empty.
    menu.Form_Load(Captions::Load(dir.AppDir()));
    const std::vector<MenuItem> items = menu.Items(GetParam().kind);
    EXPECT_EQ(Lines(items), GetParam().lines);
    // Separators and submenus have no id; every other item has its own.
    std::vector<int> ids;
    // A std::function rather than an auto lambda, since the body calls itself by name and captures
    // that name by reference.
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const auto& list) {
        for (const MenuItem& item : list) {
            // A submenu is told from an item by its children, as MenuItem's caption alone would
            // not show the difference.
            if (item.separator || !item.children.empty()) {
                EXPECT_EQ(item.id, 0) << item.caption;
            } else {
                EXPECT_NE(item.id, 0) << item.caption;
                // The count comes before the push; the other way round an id would find itself and
                // fail.
                EXPECT_EQ(std::count(ids.begin(), ids.end(), item.id), 0) << item.caption;
                ids.push_back(item.id);
            }
            walk(item.children);
        }
    };
    walk(items);
}

INSTANTIATE_TEST_SUITE_P(Rows, DesignedTrees, testing::ValuesIn(kDesignedTrees),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, CaptionIniReplacesEveryTextAndMissingKeysAreEmpty) {
    // The values hold "&" and tags to show that they reach the captions unchanged. Keys left out,
    // such as the one of Help, must give an empty text and not the designed one.
    dir.Write("caption.ini",
              "[MENU]\r\nmnuOption=Settings\r\nmnuCopyO=Outer\r\nmnuComO2=Outer <b>two</b>\r\n"
              "mnuClose=Shut & go\r\nmnuNomalI=Plain\r\n");
    FrmMenu menu(platform, host, host.colourSlots);
    menu.Form_Load(Captions::Load(dir.AppDir()));
    const std::vector<std::string> main = Lines(menu.Items(MenuKind::Main));
    // Read against the designed main tree, line by line: "Outer" heads the first submenu, whose
    // third item has the text of mnuComO2; the empty string after it is the heading of the inner
    // submenu, where "  Plain" is the normal copy. Separators do not depend on the file.
    EXPECT_EQ(main, (std::vector<std::string>{"Outer", "  ", "  -",     "  ",  "  Outer <b>two</b>",
                                              "  ",    "",   "  Plain", "  -", "  ",
                                              "  ",    "  ", "",        "-",   "Settings",
                                              "",      "",   "-",       "",    "-",
                                              ""}));
    // One key serves several menus: mnuOption names the Option item in all three trees and
    // mnuClose the last item of these two, though the items have ids of their own.
    EXPECT_EQ(Lines(menu.Items(MenuKind::Sub)),
              (std::vector<std::string>{"Settings", "", "-", "Shut & go"}));
    EXPECT_EQ(Lines(menu.Items(MenuKind::Favorite)),
              (std::vector<std::string>{"", "-", "", "", "-", "Settings", "", "-", "Shut & go"}));
}

TEST_F(Menus, DesignedCaptionsUntilLoaded) {
    dir.Write("caption.ini", "[MENU]\r\nmnuEnd=Quit\r\n");
    FrmMenu menu(platform, host, host.colourSlots);
    // Asked before Form_Load, so the designed text shows. After the load this item would be empty,
    // as the file has no key for it.
    EXPECT_EQ(Lines(menu.Items(MenuKind::Sub)).back(), "Close");
    menu.Form_Load(Captions::Load(dir.AppDir()));
    EXPECT_EQ(Lines(menu.Items(MenuKind::Main)).back(), "Quit");
}

struct ItemRow {
    const char* name;
    int id;
    // The slot that has the focus before the item runs: 0 is the outer colour, 1 the inner.
    int focus;
    // The complete list of expected calls in their order; an empty list means that the item does
    // nothing.
    Calls calls;
};

// A complement copy works on the slot with the focus. An item for the other slot therefore moves
// the focus there, copies and moves it back: mnuComO1 with focus 1 gives ChangeFocus(0), the copy,
// ChangeFocus(1). With the focus already right there is the copy alone. The normal copies name
// their slot in the action and need no move.
const ItemRow kItemRows[] = {
    {"NomalO", mnuNomalO, 1, {"DoAction(enCopyOuter)"}},
    {"NomalI", mnuNomalI, 0, {"DoAction(enCopyInner)"}},
    {"ComO1FocusInner",
     mnuComO1,
     1,
     {"ChangeFocus(0)", "DoAction(enComplememtCopy1)", "ChangeFocus(1)"}},
    {"ComO2FocusInner",
     mnuComO2,
     1,
     {"ChangeFocus(0)", "DoAction(enComplememtCopy2)", "ChangeFocus(1)"}},
    {"ComO3FocusOuter", mnuComO3, 0, {"DoAction(enComplememtCopy3)"}},
    {"ComI1FocusOuter",
     mnuComI1,
     0,
     {"ChangeFocus(1)", "DoAction(enComplememtCopy1)", "ChangeFocus(0)"}},
    {"ComI3FocusOuter",
     mnuComI3,
     0,
     {"ChangeFocus(1)", "DoAction(enComplememtCopy3)", "ChangeFocus(0)"}},
    {"ComI2FocusInner", mnuComI2, 1, {"DoAction(enComplememtCopy2)"}},
    {"CopyB", mnuCopyB, 0, {"DoAction(enCopyBoth)"}},
    {"OptionM", mnuOptionM, 0, {"DoAction(enOption)"}},
    {"OptionS", mnuOptionS, 0, {"DoAction(enOption)"}},
    {"OptionF", mnuOptionF, 0, {"DoAction(enOption)"}},
    {"HelpM", mnuHelpM, 0, {"OpenHelp(main)"}},
    {"HelpF", mnuHelpF, 0, {"OpenHelp(favorites)"}},
    {"Minimum", mnuMinimum, 0, {"DoAction(enMinimum)"}},
    {"End", mnuEnd, 0, {"DoAction(enEnd)"}},
    {"Add", mnuAdd, 0, {"DoAction(enAddFavorite)"}},
    {"Delete", mnuDelete, 0, {"DeleteFavorite"}},
    {"Rename", mnuRename, 0, {"RenameFavorite"}},
    {"CloseF", mnuCloseF, 0, {"DoAction(enFavorite)"}},
    {"UnknownId", 999, 0, {}},
    {"NoChoice", 0, 0, {}},
};

class ItemActions : public Menus, public testing::WithParamInterface<ItemRow> {};

TEST_P(ItemActions, RunsItsAction) {
    const ItemRow& row = GetParam();
    FrmMenu menu(platform, host, host.colourSlots);
    // Sets the focus on the slots directly, which leaves no entry in host.calls.
    host.colourSlots.SetFocus(row.focus);
    // Runs without Form_Load: what an item does depends on its id and not on loaded captions.
    menu.RunItem(row.id);
    EXPECT_EQ(host.calls, row.calls);
    EXPECT_EQ(host.colourSlots.Focus(),
              row.focus);  // a complement copy leaves the focus where it was
    // The version item, which does open a box, is left out of the table and has a test of its own.
    EXPECT_TRUE(platform.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemActions, testing::ValuesIn(kItemRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The items of mnuSub, the menu of the HSB, sample and others windows, act on the one
// of them that is open.
struct SubRow {
    const char* name;
    int id;
    // The windows to mark as open; their order here has no influence on the calls expected.
    std::vector<ActionCode> visible;
    Calls calls;
};

// Close sends the action of an open window, which toggles it shut. With several open the menu's
// order counts and not the row's: enOthers, enHSB still gives enHSB first. An open favorites
// window is passed over.
const SubRow kSubRows[] = {
    {"CloseSampleOpen", mnuClose, {enSample}, {"DoAction(enSample)"}},
    {"CloseHsbOpen", mnuClose, {enHSB}, {"DoAction(enHSB)"}},
    {"CloseOthersOpen", mnuClose, {enOthers}, {"DoAction(enOthers)"}},
    {"CloseNoneOpen", mnuClose, {}, {}},
    {"CloseFavoriteOpenIsNotItsBusiness", mnuClose, {enFavorite}, {}},
    {"CloseSeveralInOrder", mnuClose, {enOthers, enHSB}, {"DoAction(enHSB)", "DoAction(enOthers)"}},
    // Help opens the topic of the open window, as F1 there does.
    {"HelpHsbOpen", mnuHelpS, {enHSB}, {"OpenHelp(hsb)"}},
    {"HelpSampleOpen", mnuHelpS, {enSample}, {"OpenHelp(sample)"}},
    {"HelpOthersOpen", mnuHelpS, {enOthers}, {"OpenHelp(others)"}},
    {"HelpNoneOpenGivesTheStart", mnuHelpS, {}, {"OpenHelp()"}},
};

class SubItems : public Menus, public testing::WithParamInterface<SubRow> {};

TEST_P(SubItems, ActOnTheOpenToolWindow) {
    FrmMenu menu(platform, host, host.colourSlots);
    // toolVisible counts from enHSB, which is index 0. A code before enHSB would give a negative
    // difference and, after the cast, an index far out of range, so rows may name codes from enHSB
    // on.
    for (ActionCode a : GetParam().visible)
        host.toolVisible[static_cast<std::size_t>(a - enHSB)] = true;
    menu.RunItem(GetParam().id);
    EXPECT_EQ(host.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Rows, SubItems, testing::ValuesIn(kSubRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, VersionBoxText) {
    EXPECT_EQ(VersionText(), "Quelda  ver.1.01\r\n\r\nCopyright (C) 2026 the Quelda authors");
    FrmMenu menu(platform, host, host.colourSlots);
    menu.RunItem(mnuVer);
    // An ASSERT, since the lines below index the first box and must not run without one.
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, VersionText());
    EXPECT_EQ(platform.messageBoxes[0].title, "Quelda");
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::None);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(Menus, PopupShowsTheTreeAndRunsTheChosenItem) {
    FrmMenu menu(platform, host, host.colourSlots);
    menu.Form_Load(Captions::Load(dir.AppDir()));
    host.colourSlots.SetFocus(0);
    // Stands in for the user: it gets the tree on show and returns the id picked, with 0 for no
    // choice.
    platform.menuChooser = [](const std::vector<MenuItem>& items) {
        const MenuItem* item = fake::FindMenuItem(items, "Complement Copy2");
        return item ? item->id : 0;  // the first one: in "Copy Outer"
    };
    menu.Popup(MenuKind::Main);
    ASSERT_EQ(platform.menusShown.size(), 1u);
    EXPECT_EQ(Lines(platform.menusShown[0]), Lines(menu.Items(MenuKind::Main)));
    EXPECT_EQ(host.calls, (Calls{"DoAction(enComplememtCopy2)"}));

    // The calls pile up in the fake, so they are cleared before the next popup; focus 0 makes the
    // inner item need the move.
    host.colourSlots.SetFocus(0);
    host.calls.clear();
    menu.Popup(MenuKind::CopyInner);  // same caption, the inner colour's item
    EXPECT_EQ(host.calls,
              (Calls{"ChangeFocus(1)", "DoAction(enComplememtCopy2)", "ChangeFocus(0)"}));

    host.calls.clear();
    platform.menuChooser = nullptr;  // closed without a choice
    menu.Popup(MenuKind::Favorite);
    EXPECT_TRUE(host.calls.empty());
    // The menu closed without a choice was still shown: main, inner copy and favorites make three.
    EXPECT_EQ(platform.menusShown.size(), 3u);
}

}  // namespace
}  // namespace quelda
