#pragma once
// What the tool windows need from the program: the colour slots, the message line,
// the dispatcher and the settings (program.h), plus the data folder, the web
// colours, the skin, key forwarding, the pop-up menus and the window drag. The
// program module implements it; tests use a fake.

#include <string>

#include "commands/program.h"
#include "platform/platform.h"
#include "settings/captions.h"
#include "settings/webcolors.h"

namespace quelda {

enum class MenuKind { Main, CopyOuter, CopyInner, Sub, Favorite };

class Host : public virtual SlotAccess,
             public virtual MessageLine,
             public virtual CommandSink,
             public virtual SettingsAccess {
  public:
    /// The data folder, ending with "/".
    virtual const std::string& AppDir() const = 0;
    /// caption.ini's texts as the file is now (read again only when it changed since
    /// the last call), for a window that is building its texts.
    virtual const Captions& CurrentCaptions() = 0;
    virtual const WebColorTable& WebColors() const = 0;
    /// The folder of the webcolor.ini that WebColors() came from, ending with "/"
    /// (the data folder, or the installed data folder when the user has none).
    virtual const std::string& WebColorDir() const = 0;
    /// The skin bitmap (built-in or img.bmp), 400 x 306.
    virtual const Surface& Skin() const = 0;

    /// A key-down of a tool window: F1 opens the help at the open tool window's
    /// topic; with shortcut keys on, the key goes to the shortcut table.
    virtual void ForwardKey(int keyCode, int shift) = 0;
    /// Shows a pop-up menu of the menu carrier at the pointer; returns when it closes.
    virtual void ShowMenu(MenuKind menu) = 0;

    /// Starts moving `self` with the pointer: fills the drag state (work area, own
    /// rectangle, partner rectangle, cursor) and hands the move to the move loop.
    virtual void StartDrag(Window& self) = 0;
    /// The main window's rectangle in screen pixels.
    virtual Rect MainRect() const = 0;
};

}  // namespace quelda
