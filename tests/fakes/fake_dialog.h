#pragma once
// The in-memory dialog for whole-window tests: keeps the DialogLayout and one state per
// control, and lets a test act as the user (click, type, press keys, change tabs).
// A driving method changes the state first and then calls the handler, as the real
// toolkit does; the setters of the Dialog interface never call the handler.
//
// RunModal cannot block: it records the run, marks the dialog open, runs `script`
// (the test's stand-in for the user while the dialog is modal) and returns, closed
// or not.
//
// Unknown control ids are programming errors: they assert in debug builds and are
// otherwise ignored (getters answer "", false, 0 or -1, an empty list).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace quelda::fake {

class FakePlatform;
class FakeWindow;

class FakeDialog : public Dialog {
  public:
    /// `owner` is recorded only, never dereferenced (it may be destroyed first).
    explicit FakeDialog(DialogLayout layout, FakeWindow* owner = nullptr);
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;
    ~FakeDialog() override;  // leaves the platform's Dialogs()

    // Dialog
    void SetHandler(DialogHandler* h) override { handler_ = h; }
    void SetText(int id, const std::string& utf8) override;
    std::string Text(int id) const override;
    void SetTabTitle(int page, const std::string& utf8) override;
    std::string TabTitle(int page) const override;
    /// Checking an option button unchecks the other option buttons with the same
    /// `parent` frame (with parent 0: those on the same page without a frame).
    void SetChecked(int id, bool checked) override;
    bool Checked(int id) const override;
    /// Sliders clamp to minimum..maximum; a combo box index outside its items
    /// becomes -1. Sliders start at their minimum, combo boxes at -1.
    void SetValue(int id, int value) override;
    int Value(int id) const override;
    /// The control's own flag; input is also ignored inside a disabled frame.
    void SetEnabled(int id, bool enabled) override;
    bool Enabled(int id) const override;
    /// Replaces a combo box's entries; its value becomes -1 until set or chosen.
    void SetItems(int id, const std::vector<std::string>& items) override;
    void SetRows(int id, const std::vector<std::vector<std::string>>& rows) override;
    std::vector<std::vector<std::string>> Rows(int id) const override;
    int SelectedRow(int id) const override;
    /// A row outside the list selects none (-1).
    void SelectRow(int id, int row) override;
    /// Pages are 0..tabTitles.size()-1 (just 0 without tabs); others assert and are ignored.
    void SetPage(int page) override;
    int Page() const override { return page_; }
    void RunModal(bool topmost) override;
    void Close() override;

    // Lookup
    /// The ControlLayout of a control; nullptr for an unknown id (no assertion: a lookup).
    const ControlLayout* Control(int id) const;
    /// The first control (in layout order) whose current text equals `utf8`, or 0.
    int FindByText(const std::string& utf8) const;
    /// The entries of a combo box.
    std::vector<std::string> Items(int id) const;
    DialogHandler* handler() const { return handler_; }

    // Driving, as a user acts. Each returns whether the input reached the control:
    // false for a disabled control (or one inside a disabled frame), a control of a
    // kind that does not take that input, or an index out of range. Input is taken
    // whether or not the dialog is open. The handler may close the dialog; nothing
    // of the dialog is touched after the handler call.
    /// A button (Clicked), check box (toggles, Clicked) or option button (checks it
    /// and unchecks its group, Clicked). Other kinds: false (see ClickRow, Choose).
    bool Click(int id);
    /// Selects a report list row, then Clicked(id).
    bool ClickRow(int id, int row);
    /// Chooses a combo box entry (its value), then Clicked(id).
    bool Choose(int id, int index);
    /// Replaces a text box's text, then Edited(id). Key boxes are read-only: false.
    bool Type(int id, const std::string& utf8);
    /// A key on a key box: KeyCaptured(id, keyCode, shift). The box's text is left to
    /// the handler.
    bool PressKey(int id, int keyCode, int shift = 0);
    /// Drags a slider to a position (clamped). The handler is not told: the dialog
    /// interface has no event for it, the program reads Value.
    bool Slide(int id, int value);
    /// Shows a tab page, then TabChanged(page).
    bool ClickTab(int page);
    /// F1 anywhere in the dialog: HelpRequested.
    void PressF1();
    /// The window's close box (or Escape): CloseRequested. The dialog stays open
    /// unless the handler closes it.
    void CloseBox();

    // Records and settings
    const DialogLayout layout;
    FakeWindow* const owner;
    /// Runs inside RunModal while the dialog is open (installed by the test, or copied
    /// from FakePlatform::dialogScript when the platform creates the dialog).
    std::function<void(FakeDialog&)> script;
    int modalRuns = 0;
    bool topmost = false;   // the last RunModal's argument
    bool open = false;      // between RunModal and Close
    int closeCount = 0;     // every Close call
    bool leftOpen = false;  // the last RunModal returned without a Close

  private:
    struct ControlState {
        std::string text;
        bool checked = false;
        int value = 0;
        bool enabled = true;
        std::vector<std::string> items;
        std::vector<std::vector<std::string>> rows;
        int selectedRow = -1;
    };
    friend class FakePlatform;
    /// The state of a known id; asserts (and returns nullptr) for an unknown one.
    ControlState* Find(int id);
    const ControlState* Find(int id) const;
    /// Enabled, and so is every frame it lies in.
    bool TakesInput(int id) const;
    /// Checks an option button and unchecks the rest of its group.
    void CheckOption(int id);
    int PageCount() const;

    std::map<int, ControlState> state_;
    std::vector<std::string> tabTitles_;
    int page_ = 0;
    DialogHandler* handler_ = nullptr;
    FakePlatform* platform_ = nullptr;  // set by FakePlatform::CreateDialog; nullptr when gone
};

}  // namespace quelda::fake
