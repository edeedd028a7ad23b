#include "settings/captions.h"

#include "settings/file_io.h"
#include "settings/ini.h"

namespace quelda {

namespace {

std::string CaptionIniPath(const std::string& appDir) {
    return appDir + "caption.ini";
}

// The sections a caption.ini can hold: tool-window and message texts, menu items,
// the options dialog, the command names.
constexpr const char* kKnownSections[] = {"TOOLTIP", "MENU", "OPTION", "KEY"};

enum class CaptionFile {
    Absent,  // no caption.ini at all
    Used,    // a readable regular file with at least one known section
    Ignored  // present but unusable: built-in texts instead
};

CaptionFile Examine(const std::string& appDir) {
    const std::string path = CaptionIniPath(appDir);
    fileio::Stamp stamp;
    // Stat never opens the path, so a FIFO named caption.ini cannot block start-up.
    switch (fileio::Stat(path, stamp)) {
        case fileio::State::Missing:
            return CaptionFile::Absent;
        case fileio::State::Unreadable:
            return CaptionFile::Ignored;
        case fileio::State::Present:
            break;
    }
    // A regular file that cannot be read gives every section empty. A known section
    // counts only with at least one key: a bare header would blank every text just as
    // a file without it does.
    for (const char* section : kKnownSections) {
        if (!IniGetSection(path, section).empty()) return CaptionFile::Used;
    }
    return CaptionFile::Ignored;
}

}  // namespace

bool CaptionIniExists(const std::string& appDir) {
    return Examine(appDir) == CaptionFile::Used;
}

bool CaptionIniIgnored(const std::string& appDir) {
    return Examine(appDir) == CaptionFile::Ignored;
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
