#pragma once
#include <string>
#include <vector>

namespace quelda {

/// The caption.ini rule: when appDir + "caption.ini" exists, text i is read from
/// `section`, key prefix + decimal i (a missing key gives ""); otherwise the
/// built-in texts are used. The result has builtIn.size() entries.
std::vector<std::string> LoadCaptionTexts(const std::string& appDir, const std::string& section,
                                          const std::string& prefix,
                                          const std::vector<std::string>& builtIn);

/// One text under the caption.ini rule, by its own key.
std::string LoadCaptionText(const std::string& appDir, const std::string& section,
                            const std::string& key, const std::string& builtIn);

bool CaptionIniExists(const std::string& appDir);

}  // namespace quelda
