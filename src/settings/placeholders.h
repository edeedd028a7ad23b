#pragma once
// The placeholder encoding of the texts that data.ini stores (the complement heads and
// tails and the Copy Both separator): an INI value cannot begin or end with a blank or
// hold a line break, so those characters are stored as %SPACE%, %TAB% and %RETURN%.

#include <string>

namespace quelda {

/// Replaces every occurrence of search (exact case), scanning on right after each
/// inserted replacement, so inserted text is never searched again. An empty search
/// leaves the text as it is.
std::string ReplaceAll(std::string text, const std::string& search, const std::string& replacement);

/// Stored form to in-memory form: %SPACE% -> blank, then %TAB% -> tab, then
/// %RETURN% -> CR LF. Placeholders in another letter case stay as they are.
std::string ExpandPlaceholders(std::string text);

/// In-memory form to stored form: blank -> %SPACE%, then tab -> %TAB%, then
/// CR LF -> %RETURN%.
std::string EncodePlaceholders(std::string text);

/// For showing a text in a one-line box: only tab -> %TAB% and CR LF -> %RETURN%;
/// blanks stay blanks.
std::string EncodeTabsAndBreaks(std::string text);

}  // namespace quelda
