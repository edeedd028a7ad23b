#pragma once
// What the tool windows and the menu carrier need from the program: the colour
// slots, the message line, the dispatcher, the shortcut keys, the skin and the
// window drag. The main window's module implements it; tests use a fake.

#include <string>

#include "colour/colour.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "settings/webcolors.h"

namespace quelda {

enum class MenuKind { Main, CopyOuter, CopyInner, Sub, Favorite };

class Host {
public:
    virtual ~Host() = default;

    virtual const std::string& AppDir() const = 0;
    virtual Settings& GetSettings() = 0;
    virtual const WebColorTable& WebColors() const = 0;
    /// The skin bitmap (built-in or img.bmp), 400 x 306 when built in.
    virtual const Surface& Skin() const = 0;

    virtual ColorValue SlotColor(int index) const = 0;
    virtual int Focus() const = 0;
    /// Puts a colour into a slot (web-safe adjustment, undo, code box, swatches,
    /// and the HSB window when boolHSB).
    virtual void ChangeCol(int index, ColorValue color, bool boolHSB) = 0;
    virtual void ChangeFocus(int index) = 0;

    /// The message line: hold -1 for a hover text, a positive tick count for a report.
    virtual void SetToolTip(const std::string& text, int hold) = 0;
    virtual void DoAction(int code) = 0;
    /// A key-down of any window: passed to the shortcut table when shortcut keys are on.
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
