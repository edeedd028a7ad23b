#pragma once
// The few services that several kinds of callers share (tool windows, the
// dispatcher, the menu carrier, the main window). Each is declared once here; the
// caller-specific interfaces (Host, ActionTarget, MenuHost, MainHost) inherit the
// ones they need virtually, so the program module implements each member once.

#include <string>

#include "colour/colour.h"
#include "commands/actions.h"
#include "settings/settings.h"

namespace quelda {

/// The two colour slots (0 outer, 1 inner) and the focused one.
class SlotAccess {
  public:
    virtual ~SlotAccess() = default;
    /// The focused slot, 0 or 1.
    virtual int Focus() const = 0;
    /// The colour of slot 0 or 1; kNoColor for any other index.
    virtual ColorValue SlotColors(int index) const = 0;
    /// Puts a colour into a slot: web-safe adjustment when boolSafe, the undo colour,
    /// the code box and swatches, and the HSB window when boolHSB.
    virtual void ChangeCol(int index, ColorValue color, bool boolHSB) = 0;
    virtual void ChangeFocus(int index) = 0;
};

/// The main window's message line.
class MessageLine {
  public:
    virtual ~MessageLine() = default;
    /// hold -1 marks a hover text (it never replaces a held report); a positive hold
    /// is a report kept for that many timer ticks.
    virtual void SetToolTip(const std::string& text, int hold) = 0;
};

/// How long the program's own reports (a failed save, a cancelled pick, a folder
/// notice) stay on the message line: timer ticks.
constexpr int kReportHold = 10;

/// The one dispatcher of the 25 commands.
class CommandSink {
  public:
    virtual ~CommandSink() = default;
    /// Runs one command; after the end action every further one is ignored.
    virtual void DoAction(ActionCode code) = 0;
};

/// The process-wide settings (data.ini's fields as the program uses them now).
class SettingsAccess {
  public:
    virtual ~SettingsAccess() = default;
    virtual Settings& GetSettings() = 0;
};

}  // namespace quelda
