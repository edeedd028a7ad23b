/*
 * Loads a 140-entry colour table from an INI file and turns a colour back into its name.
 * LoadWebColors hands the section's lines to ParseWebColors, which fills the table by line
 * position. FindWebColorName searches that table, then reads the name from the same file.
 */
#include "settings/webcolors.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "settings/ini.h"

namespace quelda {

namespace {
// No separator is added, so appDir has to end with one.
std::string WebColorIniPath(const std::string& appDir) {
    return appDir + "webcolor.ini";
}
}  // namespace

bool LoadWebColors(const std::string& appDir, WebColorTable& table) {
    const std::string path = WebColorIniPath(appDir);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    return ParseWebColors(IniGetSection(path, "COLOR CODE"), table);
}

bool ParseWebColors(const std::vector<std::string>& lines, WebColorTable& table) {
    if (lines.size() != table.size()) return false;  // also the missing or empty section
    WebColorTable loaded{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The value runs from the first "=" to the next one or the end of the line.
        std::string_view value(lines[i]);
        // Without "=", find gives npos and npos + 1 wraps to 0, so the whole line is parsed;
        // "a=5=7" gives "5".
        value.remove_prefix(value.find('=') + 1);
        value = value.substr(0, value.find('='));
        loaded[i] = IniParseInt(value);
    }
    table = loaded;
    return true;
}

int FindWebColorIndex(const WebColorTable& table, ColorValue color) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == color) return static_cast<int>(i);
    }
    return -1;
}

std::string FindWebColorName(const std::string& appDir, const WebColorTable& table,
                             ColorValue color) {
    const int i = FindWebColorIndex(table, color);
    if (i < 0) return std::string();
    // The table position forms the key, so the code lines must stand in the order of the
    // WebColName numbers, from 0.
    return IniGetString(WebColorIniPath(appDir), "COLOR NAME", "WebColName" + std::to_string(i));
}

}  // namespace quelda
