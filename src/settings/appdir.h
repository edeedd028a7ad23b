#pragma once
#include <string>

namespace quelda {

/// The folder of the running executable, resolved through symlinks, followed by
/// exactly one "/" (just "/" at the root). The core receives this value; it never
/// reads the current folder.
std::string AppDir();

/// Appends the one "/" to a folder path unless it already ends with one.
std::string WithTrailingSlash(const std::string& folder);

}  // namespace quelda
