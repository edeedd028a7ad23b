// Window systems where Qt::Tool already keeps a window out of the task bar, Qt's own
// stay-on-top flag keeps the other hints, and translucent windows are always
// available (Windows, macOS).
#include "platform/qt/native.h"

namespace quelda::native {

bool KeepsTopmost() {
    return false;
}
void AskForAtoms() {}
void PrepareWindowState(QWidget&, bool) {}
void AnnounceWindowState(QWidget&, bool) {}
bool ActivatesOnMap() {
    return true;
}
bool CompositingActive() {
    return true;
}
void AskCompositing() {}
void Flush() {}
bool PutPixels(QWidget&, const std::uint32_t*, int, int, int, Point) {
    return false;
}
void SetDragging(bool) {}
bool ReadScreen(Point, const std::vector<Rect>&, Surface&) {
    return false;
}
void SetListedInTaskbar(QWidget&, bool) {}
bool ListedInTaskbar(const QWidget&) {
    return false;
}
void WatchPointer() {}
std::optional<Point> ScreenPosition(const QWidget&) {
    return std::nullopt;
}
std::optional<Point> LastPointer() {
    return std::nullopt;
}
bool WarpPointer(Point) {
    return false;
}
KeyGrab GrabGlobalKey(int, int, void (*)(void*), void*) {
    return KeyGrab::Unsupported;
}
void UngrabGlobalKey() {}

}  // namespace quelda::native
