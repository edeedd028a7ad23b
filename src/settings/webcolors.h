#pragma once
#include <array>
#include <string>

#include "colour/colour.h"

namespace quelda {

using WebColorTable = std::array<ColorValue, 140>;

/// Fills table from appDir + "webcolor.ini", section COLOR CODE (the order of the
/// lines counts, the key names do not). False when the file or the section is
/// missing or empty, or the section has other than 140 lines.
bool LoadWebColors(const std::string& appDir, WebColorTable& table);

/// The name (COLOR NAME, WebColName<i>) of the first entry equal to color, read from
/// the file at every call; "" when no entry equals it.
std::string FindWebColorName(const std::string& appDir, const WebColorTable& table,
                             ColorValue color);

}  // namespace quelda
