/*
 * Clipboard text on Windows separates lines with CR LF pairs.
 */
#include "commands/copytext.h"

namespace quelda {

const char* ClipboardLineBreak() {
    return "\r\n";
}

}  // namespace quelda
