#pragma once
#include <string>

namespace quelda {

/// The folder of the running executable, resolved through symlinks, followed by
/// exactly one "/" (just "/" at the root). The core receives this value; it never
/// reads the current folder. "" when the system cannot tell where the executable
/// lies (a build without a native file layer has no way to ask): the caller then
/// takes the folder from elsewhere, e.g. the toolkit's application folder.
std::string AppDir();

/// Appends the one "/" to a folder path unless it already ends with one.
std::string WithTrailingSlash(const std::string& folder);

}  // namespace quelda
