#pragma once
// What Qt does not offer portably: the window manager state of our windows (task
// bar, pager, stay on top) and the compositing test. One implementation per window
// system, chosen in CMake (the native_xcb_*.cpp files, native_none.cpp).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

class QWidget;

namespace quelda::native {

/// Whether the stay-on-top state is kept here instead of in Qt's
/// Qt::WindowStaysOnTopHint. True on X11: changing that flag makes Qt hide the window
/// and rewrite its _NET_WM_STATE, and our task-bar and pager hints are lost.
bool KeepsTopmost();
/// Sends the questions the calls below need answered first (the names of the window
/// manager's properties), without waiting: their first use finds the answers there.
void AskForAtoms();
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
/// Whether a constant window alpha shows on the screen. Takes the answer to an
/// AskCompositing of the last second if there is one, else asks and waits.
bool CompositingActive();
/// Sends the question CompositingActive needs answered (whether a compositing
/// manager runs), without waiting: start-up asks it early and takes the answer when
/// the main window is made, with no round trip of its own then.
void AskCompositing();
/// Sends queued requests to the display server now (a repaint that must show before
/// a pause).
void Flush();
/// Puts `width` x `height` pixels (0x..RRGGBB words, `stride` words a row) into the
/// shown window at its device pixel `at`, queued behind what Qt has sent for it:
/// the screen changes at once, without Qt's own copy of the window (see
/// QtWindow::PutOnScreen). False where this window system or the window's pixel
/// format has no such way; nothing was sent then.
bool PutPixels(QWidget& window, const std::uint32_t* pixels, int stride, int width, int height,
               Point at);
/// Copies the screen rectangles `shares` (device pixels of the whole desktop) into
/// `out`, whose (0, 0) is the desktop pixel `origin`, in one round trip; the pixels of
/// `out` outside the shares are left as they are. False when this window system has
/// no direct way or the read failed: the caller then uses the toolkit's capture.
bool ReadScreen(Point origin, const std::vector<Rect>& shares, Surface& out);
/// Whether a window of ours holds the pointer for a drag. During one, ReadScreen
/// keeps the screen around its last read and serves the next reads inside it without
/// a request, for as long as the window system reports no drawing there (the reports
/// come in order with the pointer events, so a move's read sees everything drawn
/// before the move). Off again at the drag's end: at rest nothing is watched.
void SetDragging(bool dragging);
/// For a window about to be minimised (`listed`, while unmapped) or shown again: while
/// listed it has a normal window's type and leaves the skip-taskbar and skip-pager
/// state, since task bars leave out utility windows; unlisting puts the type it had
/// back (PrepareWindowState, or AnnounceWindowState for a mapped window, then restores
/// the state).
void SetListedInTaskbar(QWidget& window, bool listed);
/// Whether SetListedInTaskbar(window, true) holds (it has not been unlisted since).
bool ListedInTaskbar(const QWidget& window);

/// From now on, keeps the desktop device pixel of every pointer press, release and
/// motion the window system delivers to the program, before the toolkit sees it (the
/// toolkit rounds positions to logical pixels on a scaled screen). Once is enough.
void WatchPointer();
/// Where the mapped window's client area lies on the root window, asked of the X
/// server (one round trip). Qt's cached geometry can be relative to a window
/// manager's frame for a moment after the window was reparented. nullopt when the
/// window system cannot tell or the window is not mapped.
std::optional<Point> ScreenPosition(const QWidget& window);
/// The device pixel of the last pointer event kept by WatchPointer; nullopt before
/// the first one, and where the window system has no such events here.
std::optional<Point> LastPointer();

/// Puts the pointer on a desktop device pixel. False where this window system has no
/// way of its own: the caller then moves Qt's cursor to the logical pixel.
bool WarpPointer(Point device);

/// What became of a grab of a key for the whole desktop.
enum class KeyGrab { Grabbed, Taken, NoSuchKey, Unsupported };
/// Grabs a key (a Windows virtual-key code with a ShiftMask) on the root window, with
/// and without Caps Lock and Num Lock, replacing the key held before; each press runs
/// `pressed` from the event loop. A grab that the server refuses for any of the
/// variants (another client holds the key) is let go whole: Taken.
KeyGrab GrabGlobalKey(int keyCode, int shift, void (*pressed)(void*), void* context);
/// Lets the key held by GrabGlobalKey go.
void UngrabGlobalKey();

}  // namespace quelda::native
