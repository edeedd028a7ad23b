#include "settings/captions.h"

#include <filesystem>
#include <system_error>

#include "settings/ini.h"

namespace quelda {

namespace {
std::string CaptionIniPath(const std::string& appDir) {
    return appDir + "caption.ini";
}
}  // namespace

bool CaptionIniExists(const std::string& appDir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(CaptionIniPath(appDir), ec);
}

std::vector<std::string> LoadCaptionTexts(const std::string& appDir, const std::string& section,
                                          const std::string& prefix,
                                          const std::vector<std::string>& builtIn) {
    if (!CaptionIniExists(appDir)) return builtIn;
    const std::string path = CaptionIniPath(appDir);
    std::vector<std::string> texts;
    texts.reserve(builtIn.size());
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        texts.push_back(IniGetString(path, section, prefix + std::to_string(i)));
    }
    return texts;
}

std::string LoadCaptionText(const std::string& appDir, const std::string& section,
                            const std::string& key, const std::string& builtIn) {
    if (!CaptionIniExists(appDir)) return builtIn;
    return IniGetString(CaptionIniPath(appDir), section, key);
}

}  // namespace quelda
