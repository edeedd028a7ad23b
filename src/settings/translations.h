#pragma once
// The caption translations that ship with Quelda, and which one the user's locale
// chooses. A translation is a complete caption.ini in the supplied files' folder,
// captions/<name>.ini, named by language ("de", "fr", "es", "ja") or by language and
// country where the country matters ("pt_BR", "zh_CN"). It stands in for the built-in
// English texts while the data folder holds no caption.ini of the user's own.

#include <string>
#include <string_view>
#include <vector>

#include "settings/data_folder.h"

namespace quelda {

/// The translations' folder inside the supplied files' folder.
inline constexpr const char* kCaptionTranslationFolder = "captions/";

/// The locale that names the language of messages, as POSIX picks it: the first of
/// LC_ALL, LC_MESSAGES and LANG that is set and not empty; "" when none is.
std::string MessagesLocale(std::string_view lcAll, std::string_view lcMessages,
                           std::string_view lang);

/// The translation names to look for, best first: a POSIX locale
/// "language[_COUNTRY][.codeset][@modifier]" gives {"language_COUNTRY", "language"}
/// ("de_DE.UTF-8@euro" gives {"de_DE", "de"}), and so does a Windows locale name
/// "language[-Script][-COUNTRY]" ("zh-Hans-CN" gives {"zh_CN", "zh"}). The language is
/// taken in lower case and the country in upper case. "", "C", "POSIX" ("C.UTF-8"
/// too) and anything that is no locale name give none: English.
std::vector<std::string> TranslationNames(std::string_view locale);

/// The caption translation for `locale`: the path of captions/<name>.ini for the first
/// of TranslationNames(locale) found among the supplied files (in folders.data, then in
/// folders.supplied, as SuppliedFilePath looks); "" when none is (English).
std::string CaptionTranslationPath(const DataFolders& folders, std::string_view locale);

/// The system's own locale name for a start without LC_ALL, LC_MESSAGES and LANG: on
/// Windows the user's default locale ("de-DE"); "" elsewhere, where a locale that no
/// variable names is "C".
std::string SystemLocaleName();

}  // namespace quelda
