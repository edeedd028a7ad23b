#include "settings/translations.h"

#include <cctype>

#include "settings/file_io.h"

namespace quelda {

namespace {

bool IsLetters(std::string_view s) {
    for (const char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

std::string Cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
    }
    return out;
}

bool Exists(const std::string& path) {
    fileio::Stamp stamp;
    return fileio::Stat(path, stamp) == fileio::State::Present;
}

}  // namespace

std::string MessagesLocale(std::string_view lcAll, std::string_view lcMessages,
                           std::string_view lang) {
    for (const std::string_view value : {lcAll, lcMessages, lang})
        if (!value.empty()) return std::string(value);
    return std::string();
}

std::vector<std::string> TranslationNames(std::string_view locale) {
    // The codeset and the modifier do not change the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string_view> parts;
    while (!locale.empty()) {
        const std::size_t end = locale.find_first_of("_-");
        parts.push_back(locale.substr(0, end));
        if (end == std::string_view::npos) break;
        locale.remove_prefix(end + 1);
    }
    // ISO 639 languages have two or three letters; "C" and "POSIX" have not.
    if (parts.empty() || !IsLetters(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3)
        return {};
    const std::string language = Cased(parts[0], false);
    std::vector<std::string> names;
    // The country is the first two-letter part after the language; a script
    // ("Hans", four letters) comes between them in Windows names.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 2 && IsLetters(parts[i])) {
            names.push_back(language + "_" + Cased(parts[i], true));
            break;
        }
    }
    names.push_back(language);
    return names;
}

std::string CaptionTranslationPath(const DataFolders& folders, std::string_view locale) {
    for (const std::string& name : TranslationNames(locale)) {
        const std::string file = kCaptionTranslationFolder + name + ".ini";
        const std::string path = SuppliedFilePath(folders, file);
        if (Exists(path)) return path;
    }
    return std::string();
}

}  // namespace quelda
