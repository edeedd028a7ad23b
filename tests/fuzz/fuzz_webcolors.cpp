// Feeds arbitrary lines to the web colour parser as the lines of section COLOR CODE
// (one line per "\n") and checks what must hold whatever they say: a table loads
// only from exactly 140 lines, each entry is the leading integer of its value, a
// failed load leaves the table as it was, and the colour search finds the first
// equal entry, never an index outside the table.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/ini.h"
#include "settings/webcolors.h"

namespace {

using quelda::fuzz::Check;
using quelda::fuzz::SplitLines;

using namespace quelda;

void CheckFind(const WebColorTable& table, ColorValue color) {
    const int i = FindWebColorIndex(table, color);
    const auto first = std::find(table.begin(), table.end(), color);
    if (first == table.end()) {
        Check(i == -1, "an index for a colour the table does not hold");
        return;
    }
    Check(i >= 0 && i < static_cast<int>(table.size()), "index outside the table");
    Check(i == first - table.begin(), "not the first equal entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    WebColorTable table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = -1000 - static_cast<int>(i);
    const WebColorTable before = table;
    const bool loaded = ParseWebColors(lines, table);

    Check(loaded == (lines.size() == table.size()), "loaded from other than 140 lines");
    if (!loaded) {
        Check(table == before, "a failed load changed the table");
    } else {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // From the first "=" (none: the whole line) to the next one.
            std::string_view value(lines[i]);
            const std::size_t eq = value.find('=');
            if (eq != std::string_view::npos) value.remove_prefix(eq + 1);
            value = value.substr(0, value.find('='));
            Check(table[i] == IniParseInt(value), "entry is not its value's integer");
        }
    }

    // Entries picked by the input's first bytes, the ends, a word of the input, and
    // -1; all 140 entries each run would cost more than the parse.
    for (std::size_t k = 0; k < std::min<std::size_t>(size, 6); ++k) {
        CheckFind(table, table[data[k] % table.size()]);
    }
    CheckFind(table, table.front());
    CheckFind(table, table.back());
    ColorValue probe = 0;
    std::memcpy(&probe, data, std::min(size, sizeof probe));
    CheckFind(table, probe);
    CheckFind(table, -1);
    return 0;
}
