/*
 * Edits a copy of the shortcut table and later merges it into the table in use. A captured or
 * clicked key and a chosen command wait in the new* fields until Add turns them into an entry;
 * Delete, Up and Down work on the selected row, which SelectRow keeps within the list or at -1.
 * The copy holds at least one entry, so noRows_ marks a list that the user has emptied.
 * SaveShortcutKeys compares the copy with the live table value by value and updates that table and
 * key.ini where they differ.
 */
#include "windows/options/key_editor.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "commands/actions.h"
#include "settings/ini.h"
#include "settings/settings.h"

namespace quelda {

EditKeys::EditKeys(const ShortcutTable& table, std::vector<std::string> actionNames)
    : keys_(table.keys), names_(std::move(actionNames)) {
    if (keys_.empty()) keys_.push_back(ShortcutKey{});  // the table is never empty
    // One name per action, so that NameOf can index any number it lets through; missing names
    // become empty.
    names_.resize(kActionCount);
}

std::string EditKeys::NameOf(std::int32_t action) const {
    if (action < 0 || action >= kActionCount) return {};
    return names_[static_cast<std::size_t>(action)];
}

void EditKeys::Capture(int keyCode, int shift) {
    newKeyCode_ = Narrow16(keyCode);
    newShift_ = Narrow16(shift);
    keyText_ = KeyName(newKeyCode_, newShift_);
}

void EditKeys::ChooseAction(int action) {
    // A -1, the combo box without a selection, is refused as well and the earlier choice stays.
    if (action < 0 || action >= kActionCount) return;
    combo_ = action;
    newAction_ = Narrow16(action);
}

void EditKeys::ClickRow(int row) {
    SelectRow(row);
    if (selected_ < 0) return;
    const ShortcutKey& k = keys_[static_cast<std::size_t>(selected_)];
    if (k.action >= 0 && k.action < kActionCount) {
        ChooseAction(k.action);
    } else {
        combo_ = -1;  // nothing to select; the command chosen before stays
    }
    newKeyCode_ = k.keyCode;
    newShift_ = k.shift;
    keyText_ = KeyName(k.keyCode, k.shift);
}

void EditKeys::SelectRow(int row) {
    // With noRows_ set the kept entry cannot be selected, which also stops Delete, Up and Down.
    const int rows = noRows_ ? 0 : static_cast<int>(keys_.size());
    selected_ = row >= 0 && row < rows ? row : -1;
}

void EditKeys::Add() {
    if (keyText_.empty()) return;
    const ShortcutKey entry{newKeyCode_, newShift_, newAction_};
    if (noRows_) {
        // The entry kept after every row was deleted is not in the list; binding a
        // key replaces it, so the table holds exactly the rows the user sees.
        keys_.front() = entry;
        noRows_ = false;
        selected_ = 0;
        return;
    }
    // With row 2 selected the entry goes in at 2 and the old row 2 becomes row 3.
    const int p = selected_ < 0 ? 0 : selected_;
    keys_.insert(keys_.begin() + p, entry);
    selected_ = p;  // the new binding
}

void EditKeys::Delete() {
    if (selected_ < 0) return;
    if (keys_.size() == 1) {
        noRows_ = true;
        selected_ = -1;
        return;
    }
    // With three rows and row 2 selected, two remain and min(2, 1) selects row 1.
    keys_.erase(keys_.begin() + selected_);
    // The row that moved into the place, so that Delete can be pressed again.
    selected_ = std::min(selected_, static_cast<int>(keys_.size()) - 1);
}

void EditKeys::Up() {
    if (selected_ < 1) return;
    std::swap(keys_[static_cast<std::size_t>(selected_ - 1)],
              keys_[static_cast<std::size_t>(selected_)]);
    --selected_;
}

void EditKeys::Down() {
    if (selected_ < 0 || selected_ + 1 >= static_cast<int>(keys_.size())) return;
    std::swap(keys_[static_cast<std::size_t>(selected_)],
              keys_[static_cast<std::size_t>(selected_ + 1)]);
    ++selected_;
}

std::vector<EditKeys::Row> EditKeys::Rows() const {
    std::vector<Row> rows;
    if (noRows_) return rows;
    rows.reserve(keys_.size());
    for (const ShortcutKey& k : keys_)
        rows.push_back({NameOf(k.action), KeyName(k.keyCode, k.shift)});
    return rows;
}

bool SaveShortcutKeys(bool keyOn, const EditKeys& editKeys, ShortcutTable& live,
                      const std::string& keyIniPath) {
    IniBatch keyIni(keyIniPath);
    auto writeKey = [&keyIni](const std::string& key, const std::string& value) {
        keyIni.Put(kGeneral, key, value);
    };
    if (keyOn != (live.enabled != kFalse)) {
        live.enabled = keyOn ? kTrue : kFalse;
        writeKey("boolKey", keyOn ? "-1" : "0");
    }
    const std::vector<ShortcutKey>& edited = editKeys.Keys();
    // Taken before the resize below: when 3 entries grow to 5, rows 3 and 4 are fresh and get
    // written even where they equal a default entry.
    const std::size_t before = live.keys.size();
    const int last = static_cast<int>(edited.size()) - 1;
    // The file stores the last index, not the count: three entries give 2.
    if (last != live.lastIndex) {
        live.lastIndex = Narrow16(last);
        writeKey("KeyMax", std::to_string(last));
    }
    live.keys.resize(edited.size());
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const std::string n = std::to_string(i);
        ShortcutKey& k = live.keys[i];
        const ShortcutKey& e = edited[i];
        const bool fresh = i >= before;
        if (fresh || k.action != e.action) {
            k.action = e.action;
            writeKey("Action" + n, std::to_string(e.action));
        }
        if (fresh || k.keyCode != e.keyCode) {
            k.keyCode = e.keyCode;
            writeKey("KeyCode" + n, std::to_string(e.keyCode));
        }
        if (fresh || k.shift != e.shift) {
            k.shift = e.shift;
            writeKey("Shift" + n, std::to_string(e.shift));
        }
    }
    return keyIni.Commit();
}

}  // namespace quelda
