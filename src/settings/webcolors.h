#pragma once
#include <array>
#include <string>
#include <vector>

#include "colour/colour.h"

namespace quelda {

using WebColorTable = std::array<ColorValue, 140>;

/// Fills table from appDir + "webcolor.ini", section COLOR CODE (the order of the
/// lines counts, the key names do not). False when the file or the section is
/// missing or empty, or the section has other than 140 lines.
bool LoadWebColors(const std::string& appDir, WebColorTable& table);
/// The same from the lines of section COLOR CODE; table is left as it was on false.
bool ParseWebColors(const std::vector<std::string>& codeLines, WebColorTable& table);

/// The index of the first entry equal to color; -1 when no entry equals it.
int FindWebColorIndex(const WebColorTable& table, ColorValue color);

/// The name (COLOR NAME, WebColName<i>) of the first entry equal to color, read from
/// the file at every call; "" when no entry equals it.
std::string FindWebColorName(const std::string& appDir, const WebColorTable& table,
                             ColorValue color);

}  // namespace quelda
