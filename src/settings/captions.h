#pragma once
#include <string>
#include <vector>

namespace quelda {

/// The caption.ini rule: when appDir + "caption.ini" is in use (CaptionIniExists),
/// text i is read from `section`, key prefix + decimal i (a missing key gives "");
/// otherwise the built-in texts are used. The result has builtIn.size() entries.
std::vector<std::string> LoadCaptionTexts(const std::string& appDir, const std::string& section,
                                          const std::string& prefix,
                                          const std::vector<std::string>& builtIn);

/// One text under the caption.ini rule, by its own key.
std::string LoadCaptionText(const std::string& appDir, const std::string& section,
                            const std::string& key, const std::string& builtIn);

/// True when caption.ini is in use: a regular file that can be read and holds at
/// least one key in one of the sections TOOLTIP, MENU, OPTION, KEY. Anything else
/// counts as no caption.ini, so that the built-in texts are shown instead of blanks.
bool CaptionIniExists(const std::string& appDir);

/// True when something named caption.ini exists but is not in use (it cannot be
/// read, is no regular file, or holds no known section), so the user can be told.
bool CaptionIniIgnored(const std::string& appDir);

}  // namespace quelda
