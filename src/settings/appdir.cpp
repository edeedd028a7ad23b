#include "settings/appdir.h"

#include <filesystem>
#include <system_error>

namespace quelda {

std::string WithTrailingSlash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') return folder;
    return folder + "/";
}

std::string AppDir() {
    // The kernel's link to the running image; canonical() also resolves any
    // symlinks in the folders above it.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) {
        exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string();
    }
    return WithTrailingSlash(exe.parent_path().string());
}

}  // namespace quelda
