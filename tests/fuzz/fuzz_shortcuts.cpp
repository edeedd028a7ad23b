// Feeds arbitrary lines to the key.ini parser as the lines of section GENERAL (one
// line per "\n") and checks what must hold whatever they say: the table has
// KeyMax + 1 entries, 1..32768, each as the INI reader reads its keys; every key
// name is valid UTF-8 without NUL; a press runs exactly the matching bindings.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/ini.h"
#include "settings/shortcuts.h"

namespace {

using quelda::fuzz::Check;
using quelda::fuzz::SplitLines;
using quelda::fuzz::ValidUtf8;

using namespace quelda;

std::string Folded(std::string_view s) {
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// The reference: a plain scan for the first line whose name matches, as IniGetInt
// reads a key from the file. The lines come split into folded name and value.
using Pairs = std::vector<std::pair<std::string, std::string_view>>;

Pairs SplitPairs(const std::vector<std::string>& lines) {
    Pairs pairs;
    for (const std::string& line : lines) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        pairs.emplace_back(Folded(std::string_view(line).substr(0, eq)),
                           std::string_view(line).substr(eq + 1));
    }
    return pairs;
}

std::int32_t SlowGetInt(const Pairs& pairs, const std::string& key) {
    const std::string want = Folded(key);
    for (const auto& [name, value] : pairs) {
        if (name == want) return IniParseInt(value.substr(0, value.find('\0')));
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    ShortcutTable table;
    table.enabled = 7;  // neither value a flag can take
    ParseShortcutKeys(lines, table);
    const Pairs pairs = SplitPairs(lines);

    Check(table.lastIndex >= 0, "KeyMax negative");
    Check(table.keys.size() == static_cast<std::size_t>(table.lastIndex) + 1,
          "table size is not KeyMax + 1");
    Check(!table.keys.empty() && table.keys.size() <= 32768, "table size outside 1..32768");
    Check(table.enabled == kTrue || table.enabled == kFalse, "boolKey neither -1 nor 0");
    Check(table.enabled == ToBool16(SlowGetInt(pairs, "boolKey")), "boolKey misread");
    const std::int32_t keyMax = SlowGetInt(pairs, "KeyMax");
    Check(table.lastIndex == (keyMax < 0 ? 0 : keyMax > 32767 ? 32767 : keyMax), "KeyMax misread");

    // The reference is slow; it checks the first entries, the last one, and a few
    // picked by the input's last bytes.
    std::vector<std::size_t> picked;
    for (std::size_t n = 0; n < std::min<std::size_t>(table.keys.size(), 40); ++n)
        picked.push_back(n);
    picked.push_back(table.keys.size() - 1);
    for (std::size_t k = 0; k + 1 < std::min<std::size_t>(size, 9); k += 2) {
        picked.push_back((data[size - 1 - k] * 256u + data[size - 2 - k]) % table.keys.size());
    }
    for (const std::size_t n : picked) {
        const std::string idx = std::to_string(n);
        const ShortcutKey& k = table.keys[n];
        Check(k.keyCode == Narrow16(SlowGetInt(pairs, "KeyCode" + idx)), "KeyCode misread");
        Check(k.shift == Narrow16(SlowGetInt(pairs, "Shift" + idx)), "Shift misread");
        Check(k.action == SlowGetInt(pairs, "Action" + idx), "Action misread");
    }

    bool blankSeen = false;  // most entries of a long table are 0, 0: named once
    for (const ShortcutKey& k : table.keys) {
        if (k.keyCode == 0 && k.shift == 0) {
            if (blankSeen) continue;
            blankSeen = true;
        }
        const std::string name = KeyName(k.keyCode, k.shift);
        Check(name.find('\0') == std::string::npos, "KeyName holds a NUL");
        Check(ValidUtf8(name), "KeyName is not valid UTF-8");
    }

    // A press of the first entry's key runs every matching binding, in index order.
    const ShortcutKey& pressed = table.keys.front();
    std::vector<std::int32_t> expected;
    for (const ShortcutKey& k : table.keys) {
        if (k.keyCode == pressed.keyCode && k.shift == pressed.shift) expected.push_back(k.action);
    }
    std::vector<std::int32_t> ran;
    OnShortcutKey(table, pressed.keyCode, pressed.shift,
                  [&ran](std::int32_t action) { ran.push_back(action); });
    Check(ran == expected, "OnShortcutKey ran other bindings than the matching ones");
    return 0;
}
