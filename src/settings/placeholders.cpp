/*
 * Converts texts between their stored and in-memory forms by chained passes of ReplaceAll, each
 * pass moving its result into the next. Expanding and encoding use the same three pairs in
 * opposite directions.
 */
#include "settings/placeholders.h"

#include <utility>

namespace quelda {

std::string ReplaceAll(std::string text, const std::string& search,
                       const std::string& replacement) {
    // An empty search would match at every position without moving forward, so the loop below
    // would never end.
    if (search.empty()) return text;
    std::string::size_type pos = text.find(search);
    if (pos == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    std::string::size_type from = 0;
    while (pos != std::string::npos) {
        out.append(text, from, pos - from);
        out += replacement;
        from = pos + search.size();
        pos = text.find(search, from);
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string ExpandPlaceholders(std::string text) {
    text = ReplaceAll(std::move(text), "%SPACE%", " ");
    text = ReplaceAll(std::move(text), "%TAB%", "\t");
    return ReplaceAll(std::move(text), "%RETURN%", "\r\n");
}

std::string EncodePlaceholders(std::string text) {
    text = ReplaceAll(std::move(text), " ", "%SPACE%");
    return EncodeTabsAndBreaks(std::move(text));
}

std::string EncodeTabsAndBreaks(std::string text) {
    text = ReplaceAll(std::move(text), "\t", "%TAB%");
    // Only the pair CR LF is encoded; a CR or LF on its own passes through unchanged.
    return ReplaceAll(std::move(text), "\r\n", "%RETURN%");
}

}  // namespace quelda
