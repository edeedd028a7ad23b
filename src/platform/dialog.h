#pragma once
// An ordinary dialog built from standard controls (the options dialog): the core
// describes the controls in a DialogLayout and talks to them by id; the platform
// builds them with its own widgets. Nothing here names a toolkit type.

#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace quelda {

enum class ControlKind {
    Frame,  // a titled group box; option buttons inside one form one group
    Label,  // plain text (never rich text)
    CheckBox,
    OptionButton,  // a radio button; its group is its parent frame
    TextBox,       // one line, editable
    KeyBox,        // one line, read-only, takes every key that reaches it (KeyCaptured)
    Slider,        // horizontal, minimum..maximum
    ReportList,    // rows of columns with headers; one row selected at a time
    ComboBox,      // a drop-down list of fixed entries
    Button,        // a push button
    Separator,     // an etched horizontal line, 2 pixels high
};

enum class Align { Left, Right, Center };

struct ControlLayout {
    int id = 0;  // > 0, unique in the dialog
    ControlKind kind = ControlKind::Label;
    int page = -1;   // -1: on the dialog itself; 0..: on tab page n
    int parent = 0;  // a frame's id, or 0
    /// Pixels, relative to the parent frame, else to the page, else to the client area.
    Rect rect;
    std::string text;  // caption of labels, buttons, check boxes, option buttons, frames
    Align align = Align::Left;
    bool fixedPitch = false;           // the program's fixed-pitch font instead of the dialog font
    std::vector<std::string> columns;  // ReportList: header texts
    std::vector<int> columnWidths;     // ReportList: pixels
    int minimum = 0;                   // Slider
    int maximum = 100;                 // Slider
};

struct DialogLayout {
    std::string caption;  // the X11 title
    int width = 0;        // client pixels
    int height = 0;
    Rect tabStrip;  // client pixels
    Rect pages;     // the pages' area, client pixels
    std::vector<std::string> tabTitles;
    std::vector<ControlLayout> controls;
};

class DialogHandler {
  public:
    virtual ~DialogHandler() = default;
    /// A button, check box or option button was clicked, a combo box entry chosen, or
    /// a report list row clicked (the control's id).
    virtual void Clicked(int /*id*/) {}
    /// The text of a text box was edited by the user.
    virtual void Edited(int /*id*/) {}
    /// A tab was clicked: its page is shown now.
    virtual void TabChanged(int /*page*/) {}
    /// A key reached a KeyBox: Windows virtual-key code and modifier mask (ShiftMask),
    /// modifier keys pressed alone and Tab included.
    virtual void KeyCaptured(int /*id*/, int /*keyCode*/, int /*shift*/) {}
    /// F1 was pressed anywhere in the dialog.
    virtual void HelpRequested() {}
    /// The window's close box (or Escape): the handler decides, usually Cancel.
    virtual void CloseRequested() {}
};

class Dialog {
  public:
    virtual ~Dialog() = default;
    virtual void SetHandler(DialogHandler* handler) = 0;

    /// The caption of a label, button, check box, option button or frame, or the
    /// content of a text or key box.
    virtual void SetText(int id, const std::string& utf8) = 0;
    virtual std::string Text(int id) const = 0;
    virtual void SetTabTitle(int page, const std::string& utf8) = 0;
    virtual std::string TabTitle(int page) const = 0;

    /// Check boxes and option buttons; checking an option button unchecks the others
    /// of its group, and unchecking the checked one leaves the group with none.
    virtual void SetChecked(int id, bool checked) = 0;
    virtual bool Checked(int id) const = 0;
    /// Slider position, or the chosen combo box entry (-1: none).
    virtual void SetValue(int id, int value) = 0;
    virtual int Value(int id) const = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual bool Enabled(int id) const = 0;

    /// The entries of a combo box.
    virtual void SetItems(int id, const std::vector<std::string>& items) = 0;
    /// The rows of a report list (each one text per column); the selection is cleared.
    virtual void SetRows(int id, const std::vector<std::vector<std::string>>& rows) = 0;
    virtual std::vector<std::vector<std::string>> Rows(int id) const = 0;
    /// The selected row, -1 for none.
    virtual int SelectedRow(int id) const = 0;
    virtual void SelectRow(int id, int row) = 0;

    /// The tab page shown (0..).
    virtual void SetPage(int page) = 0;
    virtual int Page() const = 0;

    /// Shows the dialog modal: no other window of the program takes input until it
    /// closes. Centred on the screen of its owner, on top when `topmost`. Returns when
    /// Close has been called.
    virtual void RunModal(bool topmost) = 0;
    /// Ends RunModal (from a handler, typically OK or Cancel).
    virtual void Close() = 0;
};

}  // namespace quelda
