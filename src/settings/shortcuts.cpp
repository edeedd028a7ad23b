#include "settings/shortcuts.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "settings/ini.h"

namespace quelda {

const std::vector<ShortcutKey> kDefaultShortcutKeys{
    {67, 2, 0},    // Ctrl + C: Copy
    {115, 4, 12},  // Alt + F4: End
    {72, 0, 7},    // H: HSB
    {83, 0, 8},    // S: Sample
    {70, 0, 9},    // F: Favorite
    {79, 0, 10},   // O: Others
    {115, 0, 13},  // F4: Option
    {90, 2, 23},   // Ctrl + Z: Undo
};

namespace {

// The table holds KeyMax + 1 entries and KeyMax is a 16-bit field.
constexpr std::int32_t kKeyMaxLimit = 32767;

void PutKey(IniBatch& batch, int n, std::int16_t keyCode, std::int16_t shift, std::int32_t action) {
    const std::string idx = std::to_string(n);
    batch.Put(kGeneral, "KeyCode" + idx, std::to_string(keyCode));
    batch.Put(kGeneral, "Shift" + idx, std::to_string(shift));
    batch.Put(kGeneral, "Action" + idx, std::to_string(action));
}

// n when name is prefix followed by n as std::to_string writes it (no sign, no
// leading zero) and n <= limit; -1 otherwise.
std::int32_t IndexAfter(std::string_view name, std::string_view prefix, std::int32_t limit) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 5 || (digits.size() > 1 && digits[0] == '0')) return -1;
    std::int32_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n <= limit ? n : -1;
}

}  // namespace

void WriteShortcutKey(int n, const std::string& path, std::int16_t keyCode, std::int16_t shift,
                      std::int32_t action) {
    IniBatch batch(path);
    PutKey(batch, n, keyCode, shift, action);
    batch.Commit();
}

void LoadShortcutKeys(const std::string& keyIniPath, ShortcutTable& table) {
    std::error_code ec;
    if (!std::filesystem::exists(keyIniPath, ec) && !ec) {
        // One write for the whole default table; the file reads exactly as if each
        // key had been written on its own, in this order.
        IniBatch batch(keyIniPath);
        for (std::size_t n = 0; n < kDefaultShortcutKeys.size(); ++n) {
            const ShortcutKey& k = kDefaultShortcutKeys[n];
            PutKey(batch, static_cast<int>(n), k.keyCode, k.shift, k.action);
        }
        batch.Put(kGeneral, "boolKey", "-1");
        batch.Put(kGeneral, "KeyMax", std::to_string(kDefaultShortcutKeys.size() - 1));
        // The defaults need not hold up the start; where they cannot be written, the
        // table is read from them in memory.
        batch.CommitNewFileOrKeep();
    }

    ParseShortcutKeys(IniGetSection(keyIniPath, kGeneral), table);
}

void ParseShortcutKeys(const std::vector<std::string>& generalLines, ShortcutTable& table) {
    const SectionValues general(generalLines);
    table.enabled = ToBool16(general.GetInt("boolKey"));
    const std::int32_t keyMax = std::clamp(general.GetInt("KeyMax"), 0, kKeyMaxLimit);
    table.lastIndex = static_cast<std::int16_t>(keyMax);
    std::vector<ShortcutKey> keys(static_cast<std::size_t>(keyMax) + 1);
    // One pass over the keys the file holds instead of three look-ups for each of up
    // to 32768 entries; KeyCode<n>, Shift<n>, Action<n> read as IniGetInt reads them.
    general.ForEachInt([&keys, keyMax](std::string_view name, std::int32_t value) {
        if (const std::int32_t n = IndexAfter(name, "keycode", keyMax); n >= 0) {
            keys[static_cast<std::size_t>(n)].keyCode = Narrow16(value);
        } else if (const std::int32_t m = IndexAfter(name, "shift", keyMax); m >= 0) {
            keys[static_cast<std::size_t>(m)].shift = Narrow16(value);
        } else if (const std::int32_t a = IndexAfter(name, "action", keyMax); a >= 0) {
            keys[static_cast<std::size_t>(a)].action = value;
        }
    });
    table.keys = std::move(keys);
}

void OnShortcutKey(const ShortcutTable& table, std::int16_t keyCode, std::int16_t shift,
                   const std::function<void(std::int32_t)>& run) {
    // The bindings of this press are all taken before any of them runs. A command may
    // install a new table (the options dialog's OK, the dialog opened by this very key):
    // scanning on in that table would run the commands of rows that were never pressed,
    // and the dialog's own key again once a row was added above it.
    std::vector<std::int32_t> actions;
    const std::size_t count = std::min(
        table.keys.size(), static_cast<std::size_t>(std::max<int>(table.lastIndex, 0)) + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const ShortcutKey& entry = table.keys[i];
        if (entry.keyCode == keyCode && entry.shift == shift) actions.push_back(entry.action);
    }
    for (std::int32_t action : actions) run(action);
}

namespace {

std::string BaseKeyName(int code) {
    if (code >= 48 && code <= 57) return std::string(1, static_cast<char>(code));
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
    // Appended rather than prefixed: GCC 12 at -O3 warns falsely on "literal" + string.
    if (code >= 96 && code <= 105) return std::string("NumPad").append(std::to_string(code - 96));
    if (code >= 112 && code <= 127) return std::string("F").append(std::to_string(code - 111));
    switch (code) {
        case 8:
            return "BackSpace";
        case 13:
            return "Enter";
        case 16:
        case 17:
        case 18:
            return "";  // the modifier keys themselves: only the prefix shows
        case 19:
            return "Pause";
        case 27:
            return "Esc";
        case 32:
            return "Space";
        case 33:
            return "PageUp";
        case 34:
            return "PageDown";
        case 35:
            return "End";
        case 36:
            return "Home";
        case 37:
            return "Left";
        case 38:
            return "Up";
        case 39:
            return "Right";
        case 40:
            return "Down";
        case 41:
            return "Select";
        case 45:
            return "Ins";
        case 46:
            return "Del";
        case 91:
            return "Winkey";
        case 106:
            return "NumPad*";
        case 107:
            return "NumPad+";
        case 109:
            return "NumPad-";
        case 110:
            return "NumPadDot";
        case 111:
            return "NumPad/";
        case 144:
            return "NumLock";
        case 186:
            return "Colon";
        case 187:
            return "Semicolon";
        case 188:
            return "Comma";
        case 189:
            return "-";
        case 190:
            return "Dot";
        case 191:
            return "/";
        case 192:
            return "@";
        case 219:
            return "[";
        case 220:
            return "\\";
        case 221:
            return "]";
        case 222:
            return "^";
        case 226:
            return "BackSlash";
        case 229:
            return "半角/全角";
        case 240:
            return "CapsLock";
        default:
            return "不明";
    }
}

}  // namespace

std::string KeyName(std::int16_t keyCode, std::int16_t shift) {
    std::string name;
    if (shift & 1) name += "Shift + ";
    if (shift & 2) name += "Ctrl + ";
    if (shift & 4) name += "Alt + ";
    name += BaseKeyName(keyCode);
    return name;
}

}  // namespace quelda
