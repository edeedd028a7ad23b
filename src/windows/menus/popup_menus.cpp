// The menu carrier: the menu trees, their caption.ini texts (section MENU) and what
// a click on each item does.

#include "windows/menus/popup_menus.h"

#include <algorithm>
#include <array>
#include <utility>

#include "colour/css_color.h"
#include "commands/actions.h"
#include "commands/copytext.h"

namespace quelda {

namespace {

// Builds the pop-up menus and turns a chosen item into a call on the program. Popup asks Items for
// a fresh tree, shows it through the platform and passes the returned id to RunItem, so ids given
// out while building must be decoded the same way when run. Captions live in one array indexed by
// item id, with extra slots for the submenus and code forms; the constructor fills it with the
// designed texts and LoadCaptions replaces them. Code form items also show the slot's current
// colour as text.
constexpr const char* kMenuSection = "MENU";

// Gives the number that serves both as the platform's item id and, for the commands with a caption
// of their own, as the index into captions_.
constexpr int Id(MenuCommand item) {
    return static_cast<int>(item);
}

// Caption slots: the item ids 1..ExportPalette, then the two copy submenus, then
// the names of the code forms (one for both copy menus).
constexpr int kCopyOCaption = 0;
// ExportPalette must keep the highest id of the commands that have their own caption. A command
// numbered above it would read a submenu's or a code form's text, or run past the array.
constexpr int kCopyICaption = Id(MenuCommand::ExportPalette) + 1;
constexpr int kFormCaptions = kCopyICaption + 1;
constexpr int kCaptionCount = kFormCaptions + kCodeFormCount;
// The inner form ids must follow the outer ones without a gap, because RunItem recovers slot and
// form from one distance by division and remainder.
static_assert(Id(MenuCommand::CopyFormInner) == Id(MenuCommand::CopyFormOuter) + kCodeFormCount);

// Ties a place in captions_ to its text source. The slot is stored explicitly, so rows need not
// stand in slot order.
struct CaptionDef {
    int slot;
    const char* key;  // caption.ini key; several items share one
    const char* designed;
};

// Each slot needs its own row. Too few rows would still compile: the rest would be zero-filled,
// and the constructor would then assign a null text to slot 0. A new command or code form
// therefore needs a row here as well.
constexpr std::array<CaptionDef, kCaptionCount> kCaptions{{
    {kCopyOCaption, "mnuCopyO", "Copy Outer"},
    {Id(MenuCommand::CopyOuter), "mnuNomalO", "Normal Copy"},
    {Id(MenuCommand::ComplementCopyOuter1), "mnuComO1", "Complement Copy1"},
    {Id(MenuCommand::ComplementCopyOuter2), "mnuComO2", "Complement Copy2"},
    {Id(MenuCommand::ComplementCopyOuter3), "mnuComO3", "Complement Copy3"},
    {Id(MenuCommand::CopyInner), "mnuNomalI", "Normal Copy"},
    {Id(MenuCommand::ComplementCopyInner1), "mnuComI1", "Complement Copy1"},
    {Id(MenuCommand::ComplementCopyInner2), "mnuComI2", "Complement Copy2"},
    {Id(MenuCommand::ComplementCopyInner3), "mnuComI3", "Complement Copy3"},
    {Id(MenuCommand::CopyBoth), "mnuCopyB", "Copy Both"},
    {Id(MenuCommand::MainOptions), "mnuOption", "Option..."},
    {Id(MenuCommand::MainHelp), "mnuHelp", "Help..."},
    {Id(MenuCommand::Version), "mnuVer", "Version..."},
    {Id(MenuCommand::Minimum), "mnuMinimum", "Minimum"},
    {Id(MenuCommand::End), "mnuEnd", "End"},
    {Id(MenuCommand::ToolOptions), "mnuOption", "Option..."},
    {Id(MenuCommand::ToolHelp), "mnuHelp", "Help..."},
    {Id(MenuCommand::ToolClose), "mnuClose", "Close"},
    {Id(MenuCommand::AddFavorite), "mnuAdd", "Add"},
    {Id(MenuCommand::DeleteFavorite), "mnuDelete", "Delete"},
    {Id(MenuCommand::RenameFavorite), "mnuRename", "Rename"},
    {Id(MenuCommand::FavoriteOptions), "mnuOption", "Option..."},
    {Id(MenuCommand::FavoriteHelp), "mnuHelp", "Help..."},
    {Id(MenuCommand::FavoriteClose), "mnuClose", "Close"},
    {Id(MenuCommand::ImportPalette), "mnuImportPalette", "Import Palette..."},
    {Id(MenuCommand::ExportPalette), "mnuExportPalette", "Export Palette..."},
    {kCopyICaption, "mnuCopyI", "Copy Inner"},
    {Id(MenuCommand::PasteColor), "mnuPaste", "Paste Color"},
    {Id(MenuCommand::ReadableContrast), "mnuReadable", "Readable Contrast"},
    {kFormCaptions + 0, "mnuForm0", "Decimal"},
    {kFormCaptions + 1, "mnuForm1", "Hex"},
    {kFormCaptions + 2, "mnuForm2", "Name"},
    {kFormCaptions + 3, "mnuForm3", "Hex (lower case)"},
    {kFormCaptions + 4, "mnuForm4", "rgb()"},
    {kFormCaptions + 5, "mnuForm5", "hsl()"},
    {kFormCaptions + 6, "mnuForm6", "hwb()"},
    {kFormCaptions + 7, "mnuForm7", "oklch()"},
}};

MenuItem Separator() {
    MenuItem item;
    item.caption = "-";
    item.separator = true;
    return item;
}

/// The complement copy `n` (0..2) of `slot` (0 outer, 1 inner): the copy works on the
/// focused slot, so the focus is moved there for the copy and back afterwards.
void ComplementCopy(ProgramServices& host, const ColourSlots& slots, int slot, int n) {
    // Slots are numbered 0 and 1, so the subtraction gives the opposite one.
    const int other = 1 - slot;
    // Remembered before the focus moves, since `slots` is a reference to the program's own slots.
    // Asking again after the copy would compare against the moved focus, and the user's focus
    // would not be restored.
    const bool move = slots.Focus() == other;
    if (move) host.ChangeFocus(slot);
    host.DoAction(ActionAfter(Action::ComplementCopy1, n));
    if (move) host.ChangeFocus(other);
}

// The help topics (anchors of the user guide) of the windows that show the menus;
// F1 in those windows opens the same ones.
constexpr const char* kMainHelpTopic = "main";
constexpr const char* kFavoriteHelpTopic = "favorites";

/// The tool windows' menu belongs to the HSB, sample or others window, whichever is open.
std::string SubMenuHelpTopic(const ProgramServices& host) {
    constexpr std::array<std::pair<Action, const char*>, 3> kTopics{
        {{Action::Hsb, "hsb"}, {Action::Sample, "sample"}, {Action::Others, "others"}}};
    for (const auto& [action, topic] : kTopics) {
        // A tool window's number is its action's distance from Action::Hsb, which itself gives 0.
        // The order of these actions must therefore match the order of the tool windows.
        if (host.ToolVisible(ActionOffset(action, Action::Hsb))) return topic;
    }
    return "";  // the start of the guide
}

}  // namespace

std::string VersionText() {
    return "Quelda  ver.1.01\r\n\r\nCopyright (C) 2026 the Quelda authors";
}

// `settings` may be null, in which case codes are shown with their "#". Otherwise the object must
// outlive the menus, because it is read again each time a code item is built.
PopupMenus::PopupMenus(Platform& platform, ProgramServices& host, const ColourSlots& slots,
                       const Settings* settings)
    : platform_(platform),
      host_(host),
      slots_(slots),
      settings_(settings),
      captions_(kCaptionCount) {
    // Gives the menus usable texts even if they are shown before LoadCaptions has run.
    for (const CaptionDef& def : kCaptions) captions_[def.slot] = def.designed;
}

// Items reads captions_ at each build, so new texts appear the next time a menu is opened.
void PopupMenus::LoadCaptions(const Captions& texts) {
    // With caption.ini in use every text comes from it, a missing key giving "".
    for (const CaptionDef& def : kCaptions)
        captions_[def.slot] = texts.Text(kMenuSection, def.key, def.designed);
}

// The tree is built anew on each call, because the code items contain the slots' colours at that
// moment.
std::vector<MenuItem> PopupMenus::Items(MenuKind menu) const {
    auto item = [this](MenuCommand command) {
        MenuItem m;
        m.id = Id(command);
        m.caption = captions_[static_cast<std::size_t>(m.id)];
        return m;
    };
    // Used for the stand-alone copy menus and for the submenus of the main menu, so both offer the
    // same items. `first` is the first of three complement commands, which must have consecutive
    // ids.
    auto copyItems = [&](MenuCommand normal, MenuCommand first) {
        // With `first` at ComplementCopyInner1, next(2) is ComplementCopyInner3.
        const auto next = [first](int n) { return static_cast<MenuCommand>(Id(first) + n); };
        std::vector<MenuItem> items{item(normal),  Separator(),   item(first),
                                    item(next(1)), item(next(2)), Separator()};
        // Every code form with the text it copies: the form's name, a tab, the code.
        const int slot = normal == MenuCommand::CopyOuter ? 0 : 1;
        // Only the ids differ between the two slots; the form captions below are shared.
        const MenuCommand forms =
            slot == 0 ? MenuCommand::CopyFormOuter : MenuCommand::CopyFormInner;
        for (int form = 0; form < kCodeFormCount; ++form) {
            MenuItem m;
            // RunItem reverses this sum, so the form number must stay the offset within the slot's
            // block of ids.
            m.id = Id(forms) + form;
            m.caption = captions_[static_cast<std::size_t>(kFormCaptions + form)] + "\t" +
                        FormCode(slot, form);
            items.push_back(std::move(m));
        }
        return items;
    };
    switch (menu) {
        case MenuKind::CopyOuter:
            return copyItems(MenuCommand::CopyOuter, MenuCommand::ComplementCopyOuter1);
        case MenuKind::CopyInner:
            return copyItems(MenuCommand::CopyInner, MenuCommand::ComplementCopyInner1);
        case MenuKind::Main: {
            // The submenu parent is given a caption and children but no command id; the choice is
            // made among the children.
            MenuItem copyO;
            copyO.caption = captions_[kCopyOCaption];
            copyO.children = copyItems(MenuCommand::CopyOuter, MenuCommand::ComplementCopyOuter1);
            MenuItem copyI;
            copyI.caption = captions_[kCopyICaption];
            copyI.children = copyItems(MenuCommand::CopyInner, MenuCommand::ComplementCopyInner1);
            return {copyO,
                    copyI,
                    item(MenuCommand::CopyBoth),
                    item(MenuCommand::PasteColor),
                    item(MenuCommand::ReadableContrast),
                    Separator(),
                    item(MenuCommand::MainOptions),
                    item(MenuCommand::MainHelp),
                    item(MenuCommand::Version),
                    Separator(),
                    item(MenuCommand::Minimum),
                    Separator(),
                    item(MenuCommand::End)};
        }
        case MenuKind::Sub:
            return {item(MenuCommand::ToolOptions), item(MenuCommand::ToolHelp), Separator(),
                    item(MenuCommand::ToolClose)};
        case MenuKind::Favorite:
            return {
                item(MenuCommand::AddFavorite),    Separator(), item(MenuCommand::DeleteFavorite),
                item(MenuCommand::RenameFavorite), Separator(), item(MenuCommand::ImportPalette),
                item(MenuCommand::ExportPalette),  Separator(), item(MenuCommand::FavoriteOptions),
                item(MenuCommand::FavoriteHelp),   Separator(), item(MenuCommand::FavoriteClose)};
    }
    // Reached only when `menu` matches none of the cases above; the result is an empty menu.
    return {};
}

// Returns the code with any "#" still in it. RunItem passes this form to CopyToClipboard, while
// the menu shows the FormCode version. The name lookup is supplied as a function, which ties
// CodeText to the host's web colour table without passing the host itself.
std::string PopupMenus::SlotCode(int slot, int form) const {
    return CodeText(slots_.Color(slot), form, [this](ColorValue c) {
        return FindWebColorName(host_.WebColorDir(), host_.WebColors(), c);
    });
}

// With the setting on, a code such as "#ff8000" is shown as "ff8000", while one without "#" is
// unchanged.
std::string PopupMenus::FormCode(int slot, int form) const {
    std::string code = SlotCode(slot, form);
    // The copy removes every "#" under BWithoutSharp: the menu shows what it copies.
    if (settings_ != nullptr && settings_->copyWithoutHash != kFalse)
        code.erase(std::remove(code.begin(), code.end(), '#'), code.end());
    return code;
}

void PopupMenus::Popup(MenuKind menu) {
    const int id = platform_.PopupMenu(Items(menu));
    // An id of 0 names no command, so nothing is run for it.
    if (id != 0) RunItem(static_cast<MenuCommand>(id));
}

// Most commands go through DoAction, which ignores requests after the end action; help, the
// palette files, and deleting or renaming a favourite call the host directly. The options command
// has one id per menu, and all three lead to the same action.
void PopupMenus::RunItem(MenuCommand item) {
    switch (item) {
        case MenuCommand::CopyOuter:
            host_.DoAction(Action::CopyOuter);
            break;
        case MenuCommand::CopyInner:
            host_.DoAction(Action::CopyInner);
            break;
        case MenuCommand::ComplementCopyOuter1:
        case MenuCommand::ComplementCopyOuter2:
        case MenuCommand::ComplementCopyOuter3:
            // The distance from the first command is the complement number: ComplementCopyOuter3
            // gives 2.
            ComplementCopy(host_, slots_, 0, Id(item) - Id(MenuCommand::ComplementCopyOuter1));
            break;
        case MenuCommand::ComplementCopyInner1:
        case MenuCommand::ComplementCopyInner2:
        case MenuCommand::ComplementCopyInner3:
            ComplementCopy(host_, slots_, 1, Id(item) - Id(MenuCommand::ComplementCopyInner1));
            break;
        case MenuCommand::CopyBoth:
            host_.DoAction(Action::CopyBoth);
            break;
        case MenuCommand::MainOptions:
        case MenuCommand::ToolOptions:
        case MenuCommand::FavoriteOptions:
            host_.DoAction(Action::Options);
            break;
        case MenuCommand::MainHelp:
            host_.OpenHelp(kMainHelpTopic);
            break;
        case MenuCommand::ToolHelp:
            // The window whose menu this is: the one of them that is open.
            host_.OpenHelp(SubMenuHelpTopic(host_));
            break;
        case MenuCommand::FavoriteHelp:
            host_.OpenHelp(kFavoriteHelpTopic);
            break;
        case MenuCommand::Version:
            ShowVersion();
            break;
        case MenuCommand::Minimum:
            host_.DoAction(Action::Minimum);
            break;
        case MenuCommand::End:
            host_.DoAction(Action::End);
            break;
        // The favourites window is left out of the loop because its own menu closes it through
        // FavoriteClose.
        case MenuCommand::ToolClose:
            // Each of these actions toggles its window, so only the visible ones.
            for (Action action : {Action::Hsb, Action::Sample, Action::Others}) {
                if (host_.ToolVisible(ActionOffset(action, Action::Hsb))) host_.DoAction(action);
            }
            break;
        case MenuCommand::AddFavorite:
            host_.DoAction(Action::AddFavorite);
            break;
        case MenuCommand::DeleteFavorite:
            host_.DeleteFavorite();
            break;
        case MenuCommand::RenameFavorite:
            host_.RenameFavorite();
            break;
        case MenuCommand::FavoriteClose:
            host_.DoAction(Action::Favorite);
            break;  // hides it, as its close button
        case MenuCommand::ImportPalette:
            host_.ImportPalette();
            break;
        case MenuCommand::ExportPalette:
            host_.ExportPalette();
            break;
        case MenuCommand::PasteColor:
            host_.DoAction(Action::PasteColor);
            break;
        case MenuCommand::ReadableContrast:
            host_.DoAction(Action::ReadableContrast);
            break;
        default: {
            // A code form of one slot: a plain copy of that code; WayMainText stays.
            const int id = Id(item);
            // The two blocks of form ids are read as one run starting here. With eight forms, an
            // id 10 above `first` gives slot 10 / 8 = 1 and form 10 % 8 = 2, the inner colour's
            // name.
            const int first = Id(MenuCommand::CopyFormOuter);
            // The upper bound is exclusive: the last valid id is one below it, and ids outside the
            // range are ignored.
            if (id >= first && id < first + 2 * kCodeFormCount) {
                const int slot = (id - first) / kCodeFormCount;
                // The code is computed again from the slot instead of being taken from the item's
                // caption, which also holds the form's name and a tab.
                host_.CopyToClipboard(SlotCode(slot, (id - first) % kCodeFormCount));
            }
            break;  // otherwise not an item of ours
        }
    }
}

void PopupMenus::ShowVersion() {
    platform_.MessageBox(VersionText(), "Quelda", MessageIcon::None);
}

}  // namespace quelda
