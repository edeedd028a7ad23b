// Window systems whose clipboard outlives its program by itself, or that have no
// manager to hand it to.
#include "platform/qt/clipboard_handover.h"

namespace quelda::native {

bool SaveClipboardWithManager(int) {
    return false;
}

}  // namespace quelda::native
