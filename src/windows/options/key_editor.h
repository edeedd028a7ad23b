#pragma once
// The key page of the options dialog without its controls: the working copy of the
// shortcut table with the captured key and the chosen command (EditKeys), and how OK
// stores the edited table in key.ini. Standard library only.

#include <cstdint>
#include <string>
#include <vector>

#include "settings/shortcuts.h"

namespace quelda {

/// The key page's working copy of the shortcut table with the captured key and the
/// chosen command. Rows are 0-based and show entry r.
class EditKeys {
  public:
    struct Row {
        std::string name;  // command name, "" for an Action outside 0..26
        std::string key;   // KeyName of the entry
        friend bool operator==(const Row&, const Row&) = default;
    };

    EditKeys(const ShortcutTable& table, std::vector<std::string> actionNames);

    /// A key reached the key box (any key, a modifier alone and Tab included).
    void Capture(int keyCode, int shift);
    /// A command chosen in the combo box (an Action's number).
    void ChooseAction(int action);
    /// A click on row r: the combo box and the key box take the entry's command and key.
    void ClickRow(int row);
    /// Inserts the captured key with the chosen command before the selected row (at the
    /// top when none is selected); nothing while the key box is empty.
    void Add();
    /// Removes the selected row's entry. The last entry stays in the table (it cannot be
    /// empty) while the list shows no rows.
    void Delete();
    /// Moves the selected entry one place up or down; nothing at the ends.
    void Up();
    void Down();

    std::vector<Row> Rows() const;
    /// The selected row, -1 for none.
    int SelectedRow() const { return selected_; }
    void SelectRow(int row);
    /// The key box's text ("" until a key has been captured or a row clicked).
    const std::string& KeyText() const { return keyText_; }
    /// The combo box's selection: the chosen Action's number, -1 for none.
    int ComboSelection() const { return combo_; }
    const std::vector<std::string>& ActionNames() const { return names_; }

    /// The table that OK saves (at least one entry).
    const std::vector<ShortcutKey>& Keys() const { return keys_; }
    std::int16_t NewKeyCode() const { return newKeyCode_; }
    std::int16_t NewShift() const { return newShift_; }
    std::int16_t NewAction() const { return newAction_; }

  private:
    std::string NameOf(std::int32_t action) const;

    std::vector<ShortcutKey> keys_;
    std::vector<std::string> names_;
    /// Every row was deleted: keys_ still holds the last entry, the list shows none.
    bool noRows_ = false;
    int selected_ = -1;
    std::string keyText_;
    int combo_ = 0;
    std::int16_t newKeyCode_ = 0;
    std::int16_t newShift_ = 0;
    std::int16_t newAction_ = 0;  // Action::Copy
};

/// OK's part for the key page: the switch (keyOn) and the edited table into `live` and,
/// for every value that differs from the one in use and every new row, into key.ini in
/// one write. False when key.ini could not be written (the table is in use all the same).
bool SaveShortcutKeys(bool keyOn, const EditKeys& edited, ShortcutTable& live,
                      const std::string& keyIniPath);

}  // namespace quelda
