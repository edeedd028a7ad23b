#include <windows.h>

#include "settings/translations.h"

namespace quelda {

// The user's default locale as Windows names it ("de-DE", "zh-Hans-CN"), in ASCII.
std::string SystemLocaleName() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    std::string out;
    for (int i = 0; i + 1 < length && name[i] != L'\0'; ++i) {
        if (name[i] > 0x7F) return std::string();  // no locale name
        out.push_back(static_cast<char>(name[i]));
    }
    return out;
}

}  // namespace quelda
