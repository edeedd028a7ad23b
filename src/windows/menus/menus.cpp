// The menu carrier: the menu trees, their caption.ini texts (section MENU) and what
// a click on each item does.

#include "windows/menus/menus.h"

#include <array>
#include <utility>

#include "commands/actions.h"

namespace quelda {

namespace {

constexpr const char* kMenuSection = "MENU";

// Caption slots: the item ids 1..mnuCloseF, then the two copy submenus.
constexpr int kCopyOCaption = 0;
constexpr int kCopyICaption = mnuCloseF + 1;
constexpr int kCaptionCount = kCopyICaption + 1;

struct CaptionDef {
    int slot;
    const char* key;  // caption.ini key; several items share one
    const char* designed;
};

constexpr std::array<CaptionDef, kCaptionCount> kCaptions{{
    {kCopyOCaption, "mnuCopyO", "Copy Outer"},
    {mnuNomalO, "mnuNomalO", "Normal Copy"},
    {mnuComO1, "mnuComO1", "Complement Copy1"},
    {mnuComO2, "mnuComO2", "Complement Copy2"},
    {mnuComO3, "mnuComO3", "Complement Copy3"},
    {mnuNomalI, "mnuNomalI", "Normal Copy"},
    {mnuComI1, "mnuComI1", "Complement Copy1"},
    {mnuComI2, "mnuComI2", "Complement Copy2"},
    {mnuComI3, "mnuComI3", "Complement Copy3"},
    {mnuCopyB, "mnuCopyB", "Copy Both"},
    {mnuOptionM, "mnuOption", "Option..."},
    {mnuHelpM, "mnuHelp", "Help..."},
    {mnuVer, "mnuVer", "Version..."},
    {mnuMinimum, "mnuMinimum", "Minimum"},
    {mnuEnd, "mnuEnd", "End"},
    {mnuOptionS, "mnuOption", "Option..."},
    {mnuHelpS, "mnuHelp", "Help..."},
    {mnuClose, "mnuClose", "Close"},
    {mnuAdd, "mnuAdd", "Add"},
    {mnuDelete, "mnuDelete", "Delete"},
    {mnuRename, "mnuRename", "Rename"},
    {mnuOptionF, "mnuOption", "Option..."},
    {mnuHelpF, "mnuHelp", "Help..."},
    {mnuCloseF, "mnuClose", "Close"},
    {kCopyICaption, "mnuCopyI", "Copy Inner"},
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
    const int other = 1 - slot;
    const bool move = slots.Focus() == other;
    if (move) host.ChangeFocus(slot);
    host.DoAction(ActionAfter(enComplememtCopy1, n));
    if (move) host.ChangeFocus(other);
}

// The help topics (anchors of the user guide) of the windows that show the menus;
// F1 in those windows opens the same ones.
constexpr const char* kMainHelpTopic = "main";
constexpr const char* kFavoriteHelpTopic = "favorites";

/// mnuSub belongs to the HSB, sample or others window, whichever is open.
std::string SubMenuHelpTopic(const ProgramServices& host) {
    constexpr std::array<std::pair<ActionCode, const char*>, 3> kTopics{
        {{enHSB, "hsb"}, {enSample, "sample"}, {enOthers, "others"}}};
    for (const auto& [action, topic] : kTopics) {
        if (host.ToolVisible(action - enHSB)) return topic;
    }
    return "";  // the start of the guide
}

}  // namespace

std::string VersionText() {
    return "Quelda  ver.1.01\r\n\r\nCopyright (C) 2026 the Quelda authors";
}

FrmMenu::FrmMenu(Platform& platform, ProgramServices& host, const ColourSlots& slots)
    : platform_(platform), host_(host), slots_(slots), captions_(kCaptionCount) {
    for (const CaptionDef& def : kCaptions) captions_[def.slot] = def.designed;
}

void FrmMenu::Form_Load(const Captions& texts) {
    // With caption.ini in use every text comes from it, a missing key giving "".
    for (const CaptionDef& def : kCaptions)
        captions_[def.slot] = texts.Text(kMenuSection, def.key, def.designed);
}

std::vector<MenuItem> FrmMenu::Items(MenuKind menu) const {
    auto item = [this](int id) {
        MenuItem m;
        m.id = id;
        m.caption = captions_[id];
        return m;
    };
    auto copyItems = [&](int normal, int first) {
        return std::vector<MenuItem>{item(normal), Separator(), item(first), item(first + 1),
                                     item(first + 2)};
    };
    switch (menu) {
        case MenuKind::CopyOuter:
            return copyItems(mnuNomalO, mnuComO1);
        case MenuKind::CopyInner:
            return copyItems(mnuNomalI, mnuComI1);
        case MenuKind::Main: {
            MenuItem copyO;
            copyO.caption = captions_[kCopyOCaption];
            copyO.children = copyItems(mnuNomalO, mnuComO1);
            MenuItem copyI;
            copyI.caption = captions_[kCopyICaption];
            copyI.children = copyItems(mnuNomalI, mnuComI1);
            return {
                copyO,          copyI,        item(mnuCopyB), Separator(),      item(mnuOptionM),
                item(mnuHelpM), item(mnuVer), Separator(),    item(mnuMinimum), Separator(),
                item(mnuEnd)};
        }
        case MenuKind::Sub:
            return {item(mnuOptionS), item(mnuHelpS), Separator(), item(mnuClose)};
        case MenuKind::Favorite:
            return {item(mnuAdd),     Separator(),    item(mnuDelete), item(mnuRename), Separator(),
                    item(mnuOptionF), item(mnuHelpF), Separator(),     item(mnuCloseF)};
    }
    return {};
}

void FrmMenu::Popup(MenuKind menu) {
    const int id = platform_.PopupMenu(Items(menu));
    if (id != 0) RunItem(id);
}

void FrmMenu::RunItem(int id) {
    switch (id) {
        case mnuNomalO:
            host_.DoAction(enCopyOuter);
            break;
        case mnuNomalI:
            host_.DoAction(enCopyInner);
            break;
        case mnuComO1:
        case mnuComO2:
        case mnuComO3:
            ComplementCopy(host_, slots_, 0, id - mnuComO1);
            break;
        case mnuComI1:
        case mnuComI2:
        case mnuComI3:
            ComplementCopy(host_, slots_, 1, id - mnuComI1);
            break;
        case mnuCopyB:
            host_.DoAction(enCopyBoth);
            break;
        case mnuOptionM:
        case mnuOptionS:
        case mnuOptionF:
            host_.DoAction(enOption);
            break;
        case mnuHelpM:
            host_.OpenHelp(kMainHelpTopic);
            break;
        case mnuHelpS:
            // The window whose menu this is: the one of them that is open.
            host_.OpenHelp(SubMenuHelpTopic(host_));
            break;
        case mnuHelpF:
            host_.OpenHelp(kFavoriteHelpTopic);
            break;
        case mnuVer:
            ShowVersion();
            break;
        case mnuMinimum:
            host_.DoAction(enMinimum);
            break;
        case mnuEnd:
            host_.DoAction(enEnd);
            break;
        case mnuClose:
            // Each of these actions toggles its window, so only the visible ones.
            for (ActionCode action : {enHSB, enSample, enOthers}) {
                if (host_.ToolVisible(action - enHSB)) host_.DoAction(action);
            }
            break;
        case mnuAdd:
            host_.DoAction(enAddFavorite);
            break;
        case mnuDelete:
            host_.DeleteFavorite();
            break;
        case mnuRename:
            host_.RenameFavorite();
            break;
        case mnuCloseF:
            host_.DoAction(enFavorite);
            break;  // hides it, as its close button
        default:
            break;  // not an item of ours
    }
}

void FrmMenu::ShowVersion() {
    platform_.MessageBox(VersionText(), "Quelda", MessageIcon::None);
}

}  // namespace quelda
