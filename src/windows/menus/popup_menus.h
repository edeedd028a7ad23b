#pragma once
// The menu carrier: the pop-up menus of every window with their caption.ini texts,
// the item actions, help and the version box.

#include <string>
#include <vector>

#include "commands/program_services.h"
#include "platform/platform.h"
#include "settings/captions.h"
#include "settings/settings.h"
#include "state/slots.h"

namespace quelda {

/// The menu items; their values are the ids PopupMenu returns and RunItem takes
/// (separators and submenus have id 0). caption.ini names each item by its own key
/// (popup_menus.cpp, kCaptions).
enum class MenuCommand : int {
    CopyOuter = 1,         // the outer colour's copy menu: normal copy,
    ComplementCopyOuter1,  // then complement copies 1..3
    ComplementCopyOuter2,
    ComplementCopyOuter3,
    CopyInner,  // the same for the inner colour
    ComplementCopyInner1,
    ComplementCopyInner2,
    ComplementCopyInner3,
    CopyBoth,  // the main window's menu
    MainOptions,
    MainHelp,
    Version,
    Minimum,
    End,
    ToolOptions,  // the menu of the HSB, sample and others windows
    ToolHelp,
    ToolClose,
    AddFavorite,  // the favourites window's menu
    DeleteFavorite,
    RenameFavorite,
    FavoriteOptions,
    FavoriteHelp,
    FavoriteClose,
    PasteColor,  // the main window's menu, after Copy Both
    ReadableContrast,
    ImportPalette,  // the favourites window's menu, added later: numbered after the rest
    ExportPalette,
    CopyFormOuter,                      // the outer colour's code in form 0; forms 1..7 follow
    CopyFormInner = CopyFormOuter + 8,  // the same for the inner colour
};

/// The version box text: "Quelda  ver.1.01", two line breaks, the copyright line.
std::string VersionText();

class PopupMenus {
  public:
    /// The items act on the program and read the focus and the colours from `slots`;
    /// the copy menus show each code as copied under BWithoutSharp from `settings`
    /// (nullptr: as the code boxes show it).
    PopupMenus(Platform& platform, ProgramServices& host, const ColourSlots& slots,
               const Settings* settings = nullptr);
    /// Takes the menu texts from caption.ini (section MENU) when one is in use; the
    /// designed captions stay otherwise.
    void LoadCaptions(const Captions& texts);
    /// The items of a menu as shown (ids are internal).
    std::vector<MenuItem> Items(MenuKind menu) const;
    /// Pops the menu up at the pointer and runs the chosen item.
    void Popup(MenuKind menu);
    /// Runs the item (what a click on it does); an id of no item does nothing.
    void RunItem(MenuCommand item);
    /// Shows the version box.
    void ShowVersion();

  private:
    /// The code of `slot`'s colour in form `form` (WayMainText numbering).
    std::string SlotCode(int slot, int form) const;
    /// SlotCode as the copy puts it on the clipboard.
    std::string FormCode(int slot, int form) const;

    Platform& platform_;
    ProgramServices& host_;
    const ColourSlots& slots_;
    const Settings* settings_;
    std::vector<std::string> captions_;
};

}  // namespace quelda
