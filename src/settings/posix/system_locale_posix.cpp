#include "settings/translations.h"

namespace quelda {

// Without LC_ALL, LC_MESSAGES and LANG a POSIX program runs in the "C" locale.
std::string SystemLocaleName() {
    return std::string();
}

}  // namespace quelda
