#pragma once
// The one dispatcher of Quelda's 25 commands. Every skin button, menu item,
// shortcut key and the start-up path ends in DoAction; the primitives it needs
// from the program are the ActionTarget below (the main window's module
// implements it, tests use a fake).

#include <string>

#include "colour/colour.h"
#include "commands/program.h"
#include "settings/settings.h"

namespace quelda {

/// The tool windows in the order of the actions enHSB .. enOthers.
enum ToolWindowIndex : int { kToolHSB = 0, kToolSample = 1, kToolFavorite = 2, kToolOthers = 3 };

class ActionTarget : public virtual SlotAccess,
                     public virtual MessageLine,
                     public virtual SettingsAccess {
  public:
    /// The current text of code box i (0 outer, 1 inner).
    virtual std::string TxtCol(int index) const = 0;
    virtual void UndoCol(int index) = 0;
    /// Removes "#" when BWithoutSharp, puts the text on the clipboard, reports it.
    virtual void CopyToClipboard(const std::string& text) = 0;

    /// Toggles tool window n (ToolWindowIndex): hides it when visible, otherwise
    /// hides the others and shows it beside the main window.
    virtual void ShowToolWindow(int n) = 0;
    /// Hides the main window and every visible tool window.
    virtual void Minimum() = 0;
    /// The end sequence: last-exit state, unloading, quitting.
    virtual void End() = 0;
    /// The options dialog, modal; returns when it has closed.
    virtual void ShowOptions() = 0;
    virtual bool FavoriteVisible() const = 0;
    /// Adds the focused colour to the favourites.
    virtual void ColorAdd() = 0;
    /// Topmost on or off for the main window, then each visible tool window.
    virtual void SetFrontAll(bool front) = 0;

    virtual void TrimWorkingSet() = 0;
    /// The random source of the random actions (the clock-seeded one by default).
    virtual RandomSource& Random() { return ClockRandomSource(); }
};

/// Performs one ActionCode (0..24); any other code does nothing. The working set is
/// trimmed after every action except an Adjust Web Color that found boolSafe on.
void DoAction(ActionTarget& target, int code);

}  // namespace quelda
