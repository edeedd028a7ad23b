// The menu carrier: the menu trees with their designed and caption.ini texts, what
// each item does, and the version box.

#include "windows/menus/popup_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "colour/css_color.h"
#include "commands/actions.h"
#include "commands/copytext.h"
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
        // The "-" comes from the separator flag and not from the caption. Code form items keep the
        // tab inside their caption, so such a line reads as label, tab, code.
        out.push_back(indent + (item.separator ? "-" : item.caption));
        // Depth first: a submenu's lines stand between its heading and the next item of the outer
        // menu, and each level adds two spaces.
        for (const std::string& child : Lines(item.children, indent + "  ")) out.push_back(child);
    }
    return out;
}

/// A folder of its own for the data files of one test.
class TempDir {
  public:
    TempDir() {
        // The test info is null when no test runs, so this constructor relies on being called from
        // a fixture or a test body.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Name and clock count together give a folder that neither another test nor an earlier run
        // of this one uses. A slash in the name of a parameterised test makes a subfolder.
        path_ = std::filesystem::temp_directory_path() /
                ("quelda_menus_" + std::string(info->name()) + "_" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::remove_all(path_);
        // create_directory would fail for a parameterised test, whose path has a parent that may
        // not exist yet.
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // Errors go into ec and are dropped; a throwing call in a destructor would end the whole
        // test run.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string AppDir() const { return path_.string() + "/"; }
    void Write(const std::string& name, const std::string& text) const {
        // Written in binary so that the line ends in the ini texts reach the disk byte for byte.
        // The stream is a temporary, closed and flushed by the end of this statement.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

// Each test gets new fakes and a new folder. PopupMenus takes its slots from host, so a test
// changes the focus through host.colourSlots and the menu sees it.
class Menus : public testing::Test {
  protected:
    FakePlatform platform;
    FakeProgram host;
    TempDir dir;
};

struct TreeRow {
    // Used as the suffix of the test's name: unique in the table, and without spaces or
    // punctuation other than underscores.
    const char* name;
    MenuKind kind;
    std::vector<std::string> lines;
};

/// The code form items of a copy menu: the form's name, a tab and the code it copies
/// (the fake program's table gives no names, so form 2 is the hex form).
std::vector<std::string> FormLines(ColorValue color, const std::string& indent,
                                   const std::vector<std::string>& labels) {
    std::vector<std::string> lines;
    for (int form = 0; form < kCodeFormCount; ++form) {
        // Form 0 is the decimal code, forms 1 and 2 the hex code and forms from 3 on the CSS
        // codes. White gives "#FFFFFF" for 1 and 2 and "rgb(255 255 255)" for 4. Form 2 falls back
        // to hex only because there is no name to show.
        std::string code = form == 0   ? CodeText(color, 0, nullptr)
                           : form <= 2 ? "#" + ColorToHex(color)
                                       : CssCode(color, static_cast<CodeForm>(form));
        // The form is the index into the labels, so the list needs at least kCodeFormCount
        // entries. An empty label leaves the indent, the tab and the code.
        lines.push_back(indent + labels[static_cast<std::size_t>(form)] + "\t" + code);
    }
    return lines;
}

// In the order of the code forms, so "rgb()" at index 4 belongs to form 4. The list has to stay
// above kDesignedTrees, which reads it through CopyMenuLines while the globals of this file are
// initialised from top to bottom.
const std::vector<std::string> kFormLabels = {"Decimal", "Hex",   "Name",  "Hex (lower case)",
                                              "rgb()",   "hsl()", "hwb()", "oklch()"};

// Joins the parts in their order, which lets a table mix literal lines with the lines of a helper.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Six fixed lines come first, the last of them a separator, then one line for each form. Form n
// therefore stands at index 6 + n: hex, form 1, at 7.
std::vector<std::string> CopyMenuLines(ColorValue color, const std::string& indent) {
    return Concat({{indent + "Normal Copy", indent + "-", indent + "Complement Copy1",
                    indent + "Complement Copy2", indent + "Complement Copy3", indent + "-"},
                   FormLines(color, indent, kFormLabels)});
}

// The expected codes depend on the colours in the slots, so the outer menu is built from 0 and the
// inner one from kWhite. Other start colours in the fake program would need other values here.
const TreeRow kDesignedTrees[] = {
    // The fake program's slots: outer black, inner white.
    {"Main", MenuKind::Main,
     Concat({{"Copy Outer"},
             CopyMenuLines(0, "  "),
             {"Copy Inner"},
             CopyMenuLines(kWhite, "  "),
             {"Copy Both", "Paste Color", "Readable Contrast", "-", "Option...", "Help...",
              "Version...", "-", "Minimum", "-", "End"}})},
    {"CopyOuterAlone", MenuKind::CopyOuter, CopyMenuLines(0, "")},
    {"CopyInnerAlone", MenuKind::CopyInner, CopyMenuLines(kWhite, "")},
    {"Sub", MenuKind::Sub, {"Option...", "Help...", "-", "Close"}},
    {"Favorite",
     MenuKind::Favorite,
     {"Add", "-", "Delete", "Rename", "-", "Import Palette...", "Export Palette...", "-",
      "Option...", "Help...", "-", "Close"}},
};

// Joins the fixture's members with GetParam, so that the test below runs once for each tree.
class DesignedTrees : public Menus, public testing::WithParamInterface<TreeRow> {};

TEST_P(DesignedTrees, WithoutCaptionIni) {
    PopupMenus menu(platform, host, host.colourSlots);
    // Loading from a folder without a caption.ini leaves the designed captions, the form labels
    // among them.
    menu.LoadCaptions(Captions::Load(dir.AppDir()));
    const std::vector<MenuItem> items = menu.Items(GetParam().kind);
    EXPECT_EQ(Lines(items), GetParam().lines);
    // Separators and submenus have no id; every other item has its own.
    std::vector<int> ids;
    // The declared type lets the lambda call itself for the children; an auto variable cannot be
    // used in its own initialiser.
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const auto& list) {
        for (const MenuItem& item : list) {
            if (item.separator || !item.children.empty()) {
                EXPECT_EQ(item.id, 0) << item.caption;
            } else {
                EXPECT_NE(item.id, 0) << item.caption;
                // Searches the ids met so far and so has to precede the push. The code form items
                // count as well: the outer and the inner menu show the same eight labels but must
                // have different ids.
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
    dir.Write("caption.ini",
              "[MENU]\r\nmnuOption=Settings\r\nmnuCopyO=Outer\r\nmnuComO2=Outer <b>two</b>\r\n"
              "mnuClose=Shut & go\r\nmnuNomalI=Plain\r\n");
    PopupMenus menu(platform, host, host.colourSlots);
    menu.LoadCaptions(Captions::Load(dir.AppDir()));
    const std::vector<std::string> main = Lines(menu.Items(MenuKind::Main));
    // One empty label for each form, since the file has no keys for them. The codes still show,
    // because they come from the colour and not from the captions.
    const std::vector<std::string> noLabels(kCodeFormCount);
    // The parts follow the main menu: the outer submenu with its heading "Outer", its codes, the
    // inner submenu with an empty heading and "  Plain", its codes, then the rest. In the last
    // part the three empty texts are Copy Both, Paste Color and Readable Contrast, and "Settings"
    // is the Option item.
    EXPECT_EQ(main, Concat({{"Outer", "  ", "  -", "  ", "  Outer <b>two</b>", "  ", "  -"},
                            FormLines(0, "  ", noLabels),
                            {"", "  Plain", "  -", "  ", "  ", "  ", "  -"},
                            FormLines(kWhite, "  ", noLabels),
                            {"", "", "", "-", "Settings", "", "", "-", "", "-", ""}}));
    // The same two keys fill this menu and the favorites menu, each with its own Option and Close
    // items.
    EXPECT_EQ(Lines(menu.Items(MenuKind::Sub)),
              (std::vector<std::string>{"Settings", "", "-", "Shut & go"}));
    EXPECT_EQ(Lines(menu.Items(MenuKind::Favorite)),
              (std::vector<std::string>{"", "-", "", "", "-", "", "", "-", "Settings", "", "-",
                                        "Shut & go"}));
}

TEST_F(Menus, DesignedCaptionsUntilLoaded) {
    dir.Write("caption.ini", "[MENU]\r\nmnuEnd=Quit\r\n");
    PopupMenus menu(platform, host, host.colourSlots);
    // The captions exist from construction on; the file takes effect with LoadCaptions and not
    // before.
    EXPECT_EQ(Lines(menu.Items(MenuKind::Sub)).back(), "Close");
    menu.LoadCaptions(Captions::Load(dir.AppDir()));
    EXPECT_EQ(Lines(menu.Items(MenuKind::Main)).back(), "Quit");
}

struct ItemRow {
    const char* name;
    MenuCommand item;
    // Index of the focused slot at the start, 0 for outer and 1 for inner. Rows often set the slot
    // the item is not for, to show whether the focus matters.
    int focus;
    Calls calls;
};

// Complement copies for the slot without the focus are wrapped in two focus changes, the second
// restoring the first slot. Code form items instead copy a finished text and leave the focus
// alone. Their commands are numbered in a row from the first form of a slot, so CopyFormInner + 4
// is form 4, rgb, of the inner colour.
const ItemRow kItemRows[] = {
    {"NomalO", MenuCommand::CopyOuter, 1, {"DoAction(enCopyOuter)"}},
    {"NomalI", MenuCommand::CopyInner, 0, {"DoAction(enCopyInner)"}},
    {"ComO1FocusInner",
     MenuCommand::ComplementCopyOuter1,
     1,
     {"ChangeFocus(0)", "DoAction(enComplememtCopy1)", "ChangeFocus(1)"}},
    {"ComO2FocusInner",
     MenuCommand::ComplementCopyOuter2,
     1,
     {"ChangeFocus(0)", "DoAction(enComplememtCopy2)", "ChangeFocus(1)"}},
    {"ComO3FocusOuter", MenuCommand::ComplementCopyOuter3, 0, {"DoAction(enComplememtCopy3)"}},
    {"ComI1FocusOuter",
     MenuCommand::ComplementCopyInner1,
     0,
     {"ChangeFocus(1)", "DoAction(enComplememtCopy1)", "ChangeFocus(0)"}},
    {"ComI3FocusOuter",
     MenuCommand::ComplementCopyInner3,
     0,
     {"ChangeFocus(1)", "DoAction(enComplememtCopy3)", "ChangeFocus(0)"}},
    {"ComI2FocusInner", MenuCommand::ComplementCopyInner2, 1, {"DoAction(enComplememtCopy2)"}},
    {"CopyB", MenuCommand::CopyBoth, 0, {"DoAction(enCopyBoth)"}},
    {"Paste", MenuCommand::PasteColor, 0, {"DoAction(enPasteColor)"}},
    {"Readable", MenuCommand::ReadableContrast, 1, {"DoAction(enReadableContrast)"}},
    // A code form of a slot copies that code of that slot, whichever slot has the focus.
    {"FormOuterDecimalFocusInner", MenuCommand::CopyFormOuter, 1, {"CopyToClipboard((0,0,0))"}},
    {"FormInnerRgbFocusOuter",
     static_cast<MenuCommand>(static_cast<int>(MenuCommand::CopyFormInner) + 4),
     0,
     {"CopyToClipboard(rgb(255 255 255))"}},
    {"OptionM", MenuCommand::MainOptions, 0, {"DoAction(enOption)"}},
    {"OptionS", MenuCommand::ToolOptions, 0, {"DoAction(enOption)"}},
    {"OptionF", MenuCommand::FavoriteOptions, 0, {"DoAction(enOption)"}},
    {"HelpM", MenuCommand::MainHelp, 0, {"OpenHelp(main)"}},
    {"HelpF", MenuCommand::FavoriteHelp, 0, {"OpenHelp(favorites)"}},
    {"Minimum", MenuCommand::Minimum, 0, {"DoAction(enMinimum)"}},
    {"End", MenuCommand::End, 0, {"DoAction(enEnd)"}},
    {"Add", MenuCommand::AddFavorite, 0, {"DoAction(enAddFavorite)"}},
    {"Delete", MenuCommand::DeleteFavorite, 0, {"DeleteFavorite"}},
    {"Rename", MenuCommand::RenameFavorite, 0, {"RenameFavorite"}},
    {"ImportPalette", MenuCommand::ImportPalette, 0, {"ImportPalette"}},
    {"ExportPalette", MenuCommand::ExportPalette, 0, {"ExportPalette"}},
    {"CloseF", MenuCommand::FavoriteClose, 0, {"DoAction(enFavorite)"}},
    {"UnknownId", MenuCommand{999}, 0, {}},
    {"NoChoice", MenuCommand{}, 0, {}},  // id 0: no item
};

class ItemActions : public Menus, public testing::WithParamInterface<ItemRow> {};

TEST_P(ItemActions, RunsItsAction) {
    const ItemRow& row = GetParam();
    PopupMenus menu(platform, host, host.colourSlots);
    // Goes past the host, so this preparation is not among the calls compared below.
    host.colourSlots.SetFocus(row.focus);
    menu.RunItem(row.item);
    // Compares the whole list, so an extra call or a changed order fails as well as a missing one.
    EXPECT_EQ(host.calls, row.calls);
    EXPECT_EQ(host.colourSlots.Focus(),
              row.focus);  // a complement copy leaves the focus where it was
    EXPECT_TRUE(platform.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemActions, testing::ValuesIn(kItemRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Under BWithoutSharp the copy menus show the codes as they are copied: without "#".
TEST_F(Menus, CopyMenuShowsCodesAsCopied) {
    // Declared before the menu, which gets a pointer to it and must not outlive it.
    Settings settings;
    settings.copyWithoutHash = kTrue;
    PopupMenus menu(platform, host, host.colourSlots, &settings);
    const std::vector<std::string> lines = Lines(menu.Items(MenuKind::CopyInner));
    // Index 7 is the six lines before the forms plus form 1; form 3 below is at index 9 for the
    // same reason.
    EXPECT_EQ(lines[7], "Hex\tFFFFFF");
    EXPECT_EQ(lines[9], "Hex (lower case)\tffffff");
    // The command of form 1, hex. The code handed on still has its "#", unlike the text shown in
    // the menu.
    menu.RunItem(static_cast<MenuCommand>(static_cast<int>(MenuCommand::CopyFormInner) + 1));
    EXPECT_EQ(host.calls, Calls{"CopyToClipboard(#FFFFFF)"});  // the copy itself removes it
}

// The items of the tool windows' menu, the one of the HSB, sample and others windows, act on the
// one of them that is open.
struct SubRow {
    const char* name;
    MenuCommand item;
    // Marks windows as open before the item runs. An empty list is the case with none open.
    std::vector<Action> visible;
    Calls calls;
};

// Close looks at the HSB, sample and others windows in a fixed order, so a row that lists Others
// before Hsb still expects enHSB first. An open favorites window is not closed from here. Help
// with none of them open asks for help without a topic.
const SubRow kSubRows[] = {
    {"CloseSampleOpen", MenuCommand::ToolClose, {Action::Sample}, {"DoAction(enSample)"}},
    {"CloseHsbOpen", MenuCommand::ToolClose, {Action::Hsb}, {"DoAction(enHSB)"}},
    {"CloseOthersOpen", MenuCommand::ToolClose, {Action::Others}, {"DoAction(enOthers)"}},
    {"CloseNoneOpen", MenuCommand::ToolClose, {}, {}},
    {"CloseFavoriteOpenIsNotItsBusiness", MenuCommand::ToolClose, {Action::Favorite}, {}},
    {"CloseSeveralInOrder",
     MenuCommand::ToolClose,
     {Action::Others, Action::Hsb},
     {"DoAction(enHSB)", "DoAction(enOthers)"}},
    // Help opens the topic of the open window, as F1 there does.
    {"HelpHsbOpen", MenuCommand::ToolHelp, {Action::Hsb}, {"OpenHelp(hsb)"}},
    {"HelpSampleOpen", MenuCommand::ToolHelp, {Action::Sample}, {"OpenHelp(sample)"}},
    {"HelpOthersOpen", MenuCommand::ToolHelp, {Action::Others}, {"OpenHelp(others)"}},
    {"HelpNoneOpenGivesTheStart", MenuCommand::ToolHelp, {}, {"OpenHelp()"}},
};

class SubItems : public Menus, public testing::WithParamInterface<SubRow> {};

TEST_P(SubItems, ActOnTheOpenToolWindow) {
    PopupMenus menu(platform, host, host.colourSlots);
    // The flags are indexed by the distance from Action::Hsb, so a row may name that action or
    // later ones; an earlier one would leave the array's range after the cast.
    for (Action a : GetParam().visible)
        host.toolVisible[static_cast<std::size_t>(ActionOffset(a, Action::Hsb))] = true;
    menu.RunItem(GetParam().item);
    EXPECT_EQ(host.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Rows, SubItems, testing::ValuesIn(kSubRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, VersionBoxText) {
    EXPECT_EQ(VersionText(), "Quelda  ver.1.01\r\n\r\nCopyright (C) 2026 the Quelda authors");
    PopupMenus menu(platform, host, host.colourSlots);
    menu.RunItem(MenuCommand::Version);
    // Stops the test when there is no box, as the next lines read the first one.
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, VersionText());
    EXPECT_EQ(platform.messageBoxes[0].title, "Quelda");
    EXPECT_EQ(platform.messageBoxes[0].icon, MessageIcon::None);
    // The box goes through the platform alone; the program is not asked to do anything.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(Menus, PopupShowsTheTreeAndRunsTheChosenItem) {
    PopupMenus menu(platform, host, host.colourSlots);
    menu.LoadCaptions(Captions::Load(dir.AppDir()));
    host.colourSlots.SetFocus(0);
    // Plays the user's choice. It looks the item up by caption in the tree it is given, so the
    // same chooser picks the outer item from the main menu and the inner item from the inner copy
    // menu.
    platform.menuChooser = [](const std::vector<MenuItem>& items) {
        const MenuItem* item = fake::FindMenuItem(items, "Complement Copy2");
        return item ? item->id : 0;  // the first one: in "Copy Outer"
    };
    menu.Popup(MenuKind::Main);
    ASSERT_EQ(platform.menusShown.size(), 1u);
    // What the platform was given must be the tree that Items returns, captions included.
    EXPECT_EQ(Lines(platform.menusShown[0]), Lines(menu.Items(MenuKind::Main)));
    EXPECT_EQ(host.calls, (Calls{"DoAction(enComplememtCopy2)"}));

    host.colourSlots.SetFocus(0);
    // Drops the call of the first popup, since the fake goes on adding to one list.
    host.calls.clear();
    menu.Popup(MenuKind::CopyInner);  // same caption, the inner colour's item
    EXPECT_EQ(host.calls,
              (Calls{"ChangeFocus(1)", "DoAction(enComplememtCopy2)", "ChangeFocus(0)"}));

    host.calls.clear();
    // Without a chooser the fake reports no choice, and Popup must then run nothing.
    platform.menuChooser = nullptr;  // closed without a choice
    menu.Popup(MenuKind::Favorite);
    EXPECT_TRUE(host.calls.empty());
    // Counts popups and not choices, so the one closed without a choice is in it.
    EXPECT_EQ(platform.menusShown.size(), 3u);
}

}  // namespace
}  // namespace quelda
