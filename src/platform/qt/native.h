#pragma once
// What Qt does not offer portably: task-bar hints and the compositing test. One
// implementation per window system, chosen in CMake (native_xcb.cpp, native_none.cpp).

class QWidget;

namespace quelda::native {

/// Before a window is mapped: mark it to stay out of the task bar and the pager.
void PrepareSkipTaskbar(QWidget& window);
/// After it is mapped: ask the window manager for the same (it may have reset the
/// state while managing the window).
void AnnounceSkipTaskbar(QWidget& window);
/// Whether a constant window alpha shows on the screen.
bool CompositingActive();
/// Sends queued requests to the display server now (a repaint that must show before
/// a pause).
void Flush();

}  // namespace quelda::native
