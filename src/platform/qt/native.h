#pragma once
// What Qt does not offer portably: the window manager state of our windows (task
// bar, pager, stay on top) and the compositing test. One implementation per window
// system, chosen in CMake (native_xcb.cpp, native_none.cpp).

class QWidget;

namespace quelda::native {

/// Whether the stay-on-top state is kept here instead of in Qt's
/// Qt::WindowStaysOnTopHint. True on X11: changing that flag makes Qt hide the window
/// and rewrite its _NET_WM_STATE, and our task-bar and pager hints are lost.
bool KeepsTopmost();
/// Before a window is mapped: mark it to stay out of the task bar and the pager, and
/// above other windows exactly when `topmost`.
void PrepareWindowState(QWidget& window, bool topmost);
/// While it is mapped: ask the window manager for the same state (it may have reset
/// it while managing the window, and it owns the state of a mapped window). Without a
/// window manager the state is written directly and a topmost window is raised.
void AnnounceWindowState(QWidget& window, bool topmost);
/// Whether a window that appears must ask for the keyboard itself. True under a
/// window manager (some, openbox among them, do not focus a new utility window);
/// false without one, where the keyboard follows the pointer and an explicit focus
/// would pin it to one window.
bool ActivatesOnMap();
/// Whether a constant window alpha shows on the screen.
bool CompositingActive();
/// Sends queued requests to the display server now (a repaint that must show before
/// a pause).
void Flush();

}  // namespace quelda::native
