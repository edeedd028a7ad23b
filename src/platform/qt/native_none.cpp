// Window systems where Qt::Tool already keeps a window out of the task bar and
// translucent windows are always available (Windows, macOS).
#include "platform/qt/native.h"

namespace quelda::native {

void PrepareSkipTaskbar(QWidget&) {}
void AnnounceSkipTaskbar(QWidget&) {}
bool CompositingActive() { return true; }
void Flush() {}

}  // namespace quelda::native
