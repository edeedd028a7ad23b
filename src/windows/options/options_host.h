#pragma once
// What the options dialog needs from the running program, beyond the colour slots,
// the settings and the message line (program.h): the live shortcut table, the three
// timers it edits, the topmost state of the windows and the help. The program module implements it;
// tests use a fake that records the calls.

#include <string>

#include "commands/program.h"
#include "settings/shortcuts.h"

namespace quelda {

class OptionsHost : public virtual SlotAccess,
                    public virtual SettingsAccess,
                    public virtual MessageLine {
  public:
    /// The live shortcut table; OK replaces its entries, KeyMax and boolKey.
    virtual ShortcutTable& OptionKeys() = 0;

    /// Interval in ms of the main window's message-line timer; 0 when it is stopped.
    virtual int ToolTipInterval() const = 0;
    /// Sets that interval at once; 0 stops the timer.
    virtual void SetToolTipInterval(int ms) = 0;

    /// Interval in ms of the sample window's repeat-scroll timer.
    virtual int ScrollInterval() const = 0;
    /// Sets the repeat-scroll interval of both the sample and the favourite window.
    virtual void SetScrollIntervals(int ms) = 0;

    /// Topmost on or off for the main window, then for each tool window that is
    /// visible (HSB, sample, favourite, others); hidden tool windows are not touched.
    virtual void ShowAllOnTop(bool front) = 0;

    /// Opens the help file at an anchor ("context-0", "context-14", ...).
    virtual void OpenOptionsHelp(const std::string& anchor) = 0;
};

/// Where the dialog reads and writes: data.ini and key.ini.
struct OptionsPaths {
    std::string dataIni;
    std::string keyIni;
};

}  // namespace quelda
