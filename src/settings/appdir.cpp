#include "settings/appdir.h"

#include <filesystem>

#include "settings/file_io.h"

namespace quelda {

std::string WithTrailingSlash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') return folder;
    return folder + "/";
}

std::string AppDir() {
    const std::string exe = fileio::ExecutablePath();
    // Unknown: "" rather than a guess, so that no data file is looked for in the
    // current folder.
    if (exe.empty()) return std::string();
    return WithTrailingSlash(std::filesystem::path(exe).parent_path().string());
}

}  // namespace quelda
