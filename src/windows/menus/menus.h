#pragma once
// The menu carrier: the pop-up menus of every window with their caption.ini texts,
// the item actions, help and the version box.

#include <string>
#include <vector>

#include "commands/program_services.h"
#include "platform/platform.h"
#include "settings/captions.h"
#include "state/slots.h"

namespace quelda {

/// The ids of the menu items as PopupMenu returns them and RunItem takes them.
/// Separators and submenus have id 0.
enum MenuItemId : int {
    mnuNomalO = 1,
    mnuComO1,  // mnuComO(0) .. mnuComO(2): complement copies 1..3 of the outer colour
    mnuComO2,
    mnuComO3,
    mnuNomalI,
    mnuComI1,  // mnuComI(0) .. mnuComI(2): of the inner colour
    mnuComI2,
    mnuComI3,
    mnuCopyB,
    mnuOptionM,
    mnuHelpM,
    mnuVer,
    mnuMinimum,
    mnuEnd,
    mnuOptionS,
    mnuHelpS,
    mnuClose,
    mnuAdd,
    mnuDelete,
    mnuRename,
    mnuOptionF,
    mnuHelpF,
    mnuCloseF,
};

/// The version box text: "Quelda  ver.1.01", two line breaks, the copyright line.
std::string VersionText();

class FrmMenu {
  public:
    /// The items act on the program and read the focus from `slots`.
    FrmMenu(Platform& platform, ProgramServices& host, const ColourSlots& slots);
    /// Takes the menu texts from caption.ini (section MENU) when one is in use; the
    /// designed captions stay otherwise.
    void Form_Load(const Captions& texts);
    /// The items of a menu as shown (ids are internal).
    std::vector<MenuItem> Items(MenuKind menu) const;
    /// Pops the menu up at the pointer and runs the chosen item.
    void Popup(MenuKind menu);
    /// Runs the item with this id (what a click on it does).
    void RunItem(int id);
    /// Shows the version box.
    void ShowVersion();

  private:
    Platform& platform_;
    ProgramServices& host_;
    const ColourSlots& slots_;
    std::vector<std::string> captions_;
};

}  // namespace quelda
