#include "settings/webcolors.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "settings/ini.h"

namespace quelda {

namespace {
std::string WebColorIniPath(const std::string& appDir) {
    return appDir + "webcolor.ini";
}
}  // namespace

bool LoadWebColors(const std::string& appDir, WebColorTable& table) {
    const std::string path = WebColorIniPath(appDir);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    const std::vector<std::string> lines = IniGetSection(path, "COLOR CODE");
    if (lines.size() != table.size()) return false;  // also the missing or empty section
    WebColorTable loaded{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The value runs from the first "=" to the next one or the end of the line.
        std::string_view value(lines[i]);
        value.remove_prefix(value.find('=') + 1);
        value = value.substr(0, value.find('='));
        loaded[i] = IniParseInt(value);
    }
    table = loaded;
    return true;
}

std::string FindWebColorName(const std::string& appDir, const WebColorTable& table,
                             ColorValue color) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == color) {
            return IniGetString(WebColorIniPath(appDir), "COLOR NAME",
                                "WebColName" + std::to_string(i));
        }
    }
    return std::string();
}

}  // namespace quelda
