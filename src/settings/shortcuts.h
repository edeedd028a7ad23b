#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace quelda {

struct ShortcutKey {
    std::int16_t keyCode = 0;  // Windows virtual-key code (letters 65..90, F1 112, ...)
    std::int16_t shift = 0;    // 1 Shift + 2 Ctrl + 4 Alt
    std::int32_t action = 0;   // an Action's number
};

/// The live shortcut table; always holds at least one entry.
struct ShortcutTable {
    std::vector<ShortcutKey> keys{ShortcutKey{}};
    std::int16_t lastIndex = 0;  // index of the last entry
    Bool16 enabled = kFalse;     // shortcut keys on
};

extern const std::vector<ShortcutKey> kDefaultShortcutKeys;

/// Writes KeyCode<n>, Shift<n>, Action<n> (in this order) into section GENERAL.
void WriteShortcutKey(int n, const std::string& path, std::int16_t keyCode, std::int16_t shift,
                      std::int32_t action);

/// Fills the table from keyIniPath, writing the default table first when the file is
/// missing (kept in memory for the run when it cannot be written: IniKeptInMemory).
void LoadShortcutKeys(const std::string& keyIniPath, ShortcutTable& table);
/// The same from the lines of section GENERAL: KeyMax clamped to 0..32767, then
/// KeyMax + 1 entries, codes and modifiers narrowed to 16 bits; missing keys read 0.
void ParseShortcutKeys(const std::vector<std::string>& generalLines, ShortcutTable& table);

/// Runs `run(action)` for every entry 0..lastIndex matching keyCode and shift, in index
/// order. The matching entries are taken before the first runs: a command that installs
/// a new table changes what the next press runs, not this one.
void OnShortcutKey(const ShortcutTable& table, std::int16_t keyCode, std::int16_t shift,
                   const std::function<void(std::int32_t)>& run);

/// The text shown for a key with its modifiers ("Ctrl + C", "Alt + ", UTF-8).
std::string KeyName(std::int16_t keyCode, std::int16_t shift);

}  // namespace quelda
