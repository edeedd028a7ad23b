#include "commands/copytext.h"

namespace quelda {

// Editors and terminals here take LF; a CR would show up as a stray character.
const char* ClipboardLineBreak() {
    return "\n";
}

}  // namespace quelda
