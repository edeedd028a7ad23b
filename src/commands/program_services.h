#pragma once
// What the windows, the menus, the options dialog and the dispatcher ask of the
// running program, one member per fact. The settings and the colour slots are not
// behind it: the program passes them to each of those as plain references. The
// program module implements it; tests use fake::FakeProgram (tests/fakes).

#include <string>

#include "colour/colour.h"
#include "commands/actions.h"
#include "platform/platform.h"
#include "settings/captions.h"
#include "settings/shortcuts.h"
#include "settings/webcolors.h"

namespace quelda {

enum class MenuKind { Main, CopyOuter, CopyInner, Sub, Favorite };

/// The tool windows in the order of the actions Action::Hsb .. Action::Others.
enum class ToolKind : int { Hsb = 0, Sample = 1, Favorites = 2, Others = 3 };

/// The index of a tool window in the int API (ToolVisible, ShowToolWindow): 0 .. 3, also
/// its action's offset from Action::Hsb.
constexpr int ToolIndex(ToolKind kind) {
    return static_cast<int>(kind);
}

/// How long the program's own reports (a failed save, a cancelled pick, a folder
/// notice) stay on the message line: timer ticks.
constexpr int kReportHold = 10;

class ProgramServices {
  public:
    virtual ~ProgramServices() = default;

    // --- the colour slots (their values are read from ColourSlots) -------------
    /// Puts a colour into slot 0 (outer) or 1 (inner): web-safe adjustment when
    /// boolSafe, the undo colour, the code box and swatches, and the HSB window when
    /// updateHsb.
    virtual void SetSlotColor(int index, ColorValue color, bool updateHsb) = 0;
    virtual void ChangeFocus(int index) = 0;
    /// Puts the slot's undo colour back into it.
    virtual void UndoColor(int index) = 0;
    /// The current text of code box i (0 outer, 1 inner).
    virtual std::string CodeText(int index) const = 0;
    /// A tool window's drag has `color` under the pointer, the colour the focused slot
    /// takes at the release (kNoColor: the drag is over). The contrast read-out follows
    /// it; true when the message line shows that read-out now (the drag's own text
    /// would only take its place).
    virtual bool ShowDragColor(ColorValue color) = 0;
    /// Builds the message line's idle text again (the contrast read-out was switched
    /// on or off) and shows it where the idle text is shown.
    virtual void RefreshIdleText() = 0;

    // --- the main window's message line ----------------------------------------
    /// hold -1 marks a hover text (it never replaces a held report); a positive hold
    /// is a report kept for that many timer ticks.
    virtual void SetToolTip(const std::string& text, int hold) = 0;

    // --- commands --------------------------------------------------------------
    /// Runs one command; after the end action every further one is ignored.
    virtual void DoAction(Action action) = 0;
    /// Removes "#" when BWithoutSharp, puts the text on the clipboard, reports it.
    virtual void CopyToClipboard(const std::string& text) = 0;
    /// The clipboard's plain text now; "" when it holds none.
    virtual std::string ClipboardText() = 0;
    /// The random source of the random actions (the clock-seeded one by default).
    virtual RandomSource& Random() = 0;
    virtual void TrimWorkingSet() = 0;

    // --- windows ---------------------------------------------------------------
    /// Whether tool window n (a ToolIndex) exists and is shown.
    virtual bool ToolVisible(int n) const = 0;
    /// Toggles tool window n (a ToolIndex): hides it when visible, otherwise
    /// hides the others and shows it beside the main window.
    virtual void ShowToolWindow(int n) = 0;
    /// Hides the main window and every visible tool window.
    virtual void Minimum() = 0;
    /// The hidden main window is shown again (the tray icon, a second start), moved by
    /// (dx, dy) pixels to lie on the work area.
    virtual void MainShownAgain(int dx, int dy) = 0;
    /// The end sequence: last-exit state, unloading, quitting.
    virtual void End() = 0;
    /// The options dialog, modal; returns when it has closed.
    virtual void ShowOptions() = 0;
    /// Topmost on or off for the main window, then for each tool window that is
    /// visible (HSB, sample, favourite, others); hidden tool windows are not touched.
    virtual void SetAllOnTop(bool front) = 0;
    /// Shows a pop-up menu of the menu carrier at the pointer; returns when it closes.
    virtual void ShowMenu(MenuKind menu) = 0;
    /// Starts moving `self` with the pointer: fills the drag state (work area, own
    /// rectangle, partner rectangle, cursor) and hands the move to the move loop.
    virtual void StartDrag(Window& self) = 0;
    /// The main window's rectangle in screen pixels.
    virtual Rect MainRect() const = 0;

    // --- keys and help ---------------------------------------------------------
    /// A key-down of a tool window: F1 opens the help at the open tool window's
    /// topic; with shortcut keys on, the key goes to the shortcut table.
    virtual void ForwardKey(int keyCode, int shift) = 0;
    /// A key-down of the main window or one of its code boxes.
    virtual void MainKeyDown(int keyCode, int shift) = 0;
    /// Opens the help at a topic anchor ("" for the start, "context-14", ...).
    virtual void OpenHelp(const std::string& anchor) = 0;
    /// The live shortcut table; the options dialog's OK replaces its entries, KeyMax
    /// and boolKey.
    virtual ShortcutTable& ShortcutKeys() = 0;

    // --- favourites ------------------------------------------------------------
    /// Adds the focused colour to the favourites.
    virtual void AddFavorite() = 0;
    virtual void DeleteFavorite() = 0;
    virtual void RenameFavorite() = 0;
    /// The favourites from and to a palette file the user chooses in a file dialog.
    virtual void ImportPalette() = 0;
    virtual void ExportPalette() = 0;

    // --- timers the options dialog edits ---------------------------------------
    /// Interval in ms of the main window's message-line timer; 0 when it is stopped.
    virtual int ToolTipInterval() const = 0;
    /// Sets that interval at once; 0 stops the timer.
    virtual void SetToolTipInterval(int ms) = 0;
    /// Interval in ms of the sample window's repeat-scroll timer.
    virtual int ScrollInterval() const = 0;
    /// Sets the repeat-scroll interval of both the sample and the favourite window.
    virtual void SetScrollIntervals(int ms) = 0;

    // --- files -----------------------------------------------------------------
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
};

}  // namespace quelda
