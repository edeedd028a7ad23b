#pragma once
// Quelda's platform layer: the services the windows rely on, as small interfaces.
// Implemented on Qt 6 (src/platform/qt) for the program and in memory
// (tests/fakes) for whole-window tests. The core includes only this header and
// surface.h; nothing here names a toolkit type.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/accessible.h"
#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace quelda {

// ---------------------------------------------------------------------------
// Input conventions

/// Mouse buttons as the window handlers receive them.
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

/// Modifier mask of key and mouse events, as key.ini stores it.
enum ShiftMask : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

/// Windows virtual-key codes that the program names (the Qt layer maps to these).
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Select = 41, Insert = 45, Delete = 46,
              LWin = 91, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
              Divide = 111, F1 = 112, F2 = 113, F4 = 115, F16 = 127, NumLock = 144;
}

/// Mouse messages that the notification-area icon reports (left and right release).
constexpr int kTrayLeftUp = 514;
constexpr int kTrayRightUp = 517;

// ---------------------------------------------------------------------------
// Window procedures: the messages a window's procedure sees first. A procedure
// handles some and passes the rest to the procedure it replaced (the platform's
// default procedure at the end of the chain).

enum class WindowMessage {
    ActivateApp,   // wParam 1: the application became active, 0: inactive
    Sizing,        // rect: the proposed window rectangle during a resize; may be changed
    Moving,        // rect: the proposed window rectangle during a move; may be changed
    ExitSizeMove,  // a move or resize loop ended (button released)
};

class Window;

class WindowProc {
  public:
    virtual ~WindowProc() = default;
    /// Returns the message's result. `rect` is set for Sizing and Moving.
    virtual long Call(Window& window, WindowMessage msg, long wParam, Rect* rect) = 0;
};

// ---------------------------------------------------------------------------
// Pixels: windows, pointer events, work areas and the cursor position count logical
// pixels. A screen of integer factor f shows each as f x f device pixels (the back
// image enlarged without smoothing, texts drawn at the device resolution), so the
// program behaves the same at every factor, only larger. Screen reads
// (CaptureScreen) and DevicePointer() count device pixels.

// ---------------------------------------------------------------------------
// Events of a window, in the program's terms. Coordinates are client pixels.

class WindowHandler {
  public:
    virtual ~WindowHandler() = default;
    virtual void MouseDown(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
    /// Every pointer move over the window, and anywhere while it holds the capture
    /// (a press on it, or an explicit capture). `buttons` is the mask held down.
    virtual void MouseMove(int /*buttons*/, int /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseUp(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
    /// The second press of a double-click: delivered instead of a second MouseDown,
    /// followed by its MouseUp.
    virtual void DblClick() {}
    /// Key down with its Windows virtual-key code and modifier mask.
    virtual void KeyDown(int /*keyCode*/, int /*shift*/) {}
    /// The window manager asked to close the window.
    virtual void CloseRequest() {}
    /// The window's size changed (by Resize or the resize loop).
    virtual void Resized() {}
    /// Show() is about to put the hidden window on the screen (minimised or not).
    virtual void Showing() {}
    /// The notification-area icon of this window reported a mouse message
    /// (kTrayLeftUp, kTrayRightUp, ...).
    virtual void TrayMessage(int /*mouseMessage*/) {}
};

enum class CursorShape { Default, Busy, SizeNWSE, Custom };

// ---------------------------------------------------------------------------
// Child controls

class TextBoxHandler {
  public:
    virtual ~TextBoxHandler() = default;
    virtual void Click() {}
    /// The second press of a double-click with the left button (after its Click).
    virtual void DblClick() {}
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    /// Key down; return true to swallow the key (the box then does not edit with it).
    virtual bool KeyDown(int /*keyCode*/, int /*shift*/) { return false; }
    /// The pointer came onto the box, or left it.
    virtual void PointerEntered() {}
    virtual void PointerLeft() {}
};

/// A borderless one-line text box on a window (the code boxes, the name editor).
class TextBox {
  public:
    virtual ~TextBox() = default;
    virtual void SetHandler(TextBoxHandler* handler) = 0;
    virtual void SetText(const std::string& utf8) = 0;
    virtual std::string Text() const = 0;
    virtual void SetGeometry(int x, int y, int w, int h) = 0;
    virtual void SetColors(ColorValue text, ColorValue background) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    /// Gives the keyboard focus; false when it cannot (for example the window is hidden).
    virtual bool SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetSelection(int start, int length) = 0;
    virtual int SelectionLength() const = 0;
    /// The size of the box's font in pixels (the window's font until set).
    virtual void SetFontPixels(int pixels) = 0;
    /// Whether `utf8` shows whole in the box in its font, inner margins counted.
    virtual bool TextFits(const std::string& utf8) const = 0;
    /// The largest font size in pixels, `largest` down to `smallest`, at which every
    /// one of `texts` shows whole in the box (its font's family); `smallest` when none.
    /// Leaves the box's font as it is.
    virtual int FittingFontPixels(std::span<const char* const> texts, int largest,
                                  int smallest) const = 0;
    /// What assistive technology calls the box.
    virtual void SetAccessibleName(const std::string& /*utf8*/) {}
};

/// A label that shows plain text (never rich text) with a transparent background.
class Label {
  public:
    virtual ~Label() = default;
    virtual void SetText(const std::string& utf8) = 0;
    virtual std::string Text() const = 0;
    virtual void SetGeometry(int x, int y, int w, int h) = 0;
    virtual void SetColor(ColorValue text) = 0;
    /// Makes the label a status line for assistive technology, which reads `utf8` (the
    /// whole message, where the label may show a scrolled part of it) and announces each
    /// change.
    virtual void SetStatusText(const std::string& /*utf8*/) {}
};

// ---------------------------------------------------------------------------
// Top-level windows: borderless, not in the task bar or pager, created hidden,
// painted only from their back image.

class Window {
  public:
    virtual ~Window() = default;

    virtual void SetHandler(WindowHandler* handler) = 0;
    /// Installs a procedure and returns the one it replaces.
    virtual WindowProc* SetWindowProc(WindowProc* proc) = 0;
    /// The procedure currently installed (the default one until something replaces it).
    virtual WindowProc* CurrentProc() const = 0;

    virtual std::string Caption() const = 0;
    /// Shows the window; a minimised window comes back (and leaves the task bar).
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Shown and not minimised.
    virtual bool Visible() const = 0;
    /// Minimises the window to the task bar: for as long as it is minimised it is
    /// listed there (it leaves the skip-taskbar state), and Visible() is false. Show()
    /// or Activate() brings it back. For desktops without a notification area.
    virtual void Minimize() = 0;

    /// The window's rectangle in screen pixels (without a frame, the client area).
    virtual Rect Frame() const = 0;
    virtual void Move(int x, int y) = 0;
    /// Changes the size; the back image is resized (new pixels white) and Resized follows.
    virtual void Resize(int w, int h) = 0;

    virtual void SetTopmost(bool topmost) = 0;
    /// Constant alpha 0..255 for the whole window; false when the platform cannot.
    virtual bool SetAlpha(int alpha) = 0;
    /// Back to fully opaque, without translucency. Never fails visibly.
    virtual void MakeOpaque() = 0;
    /// Brings the window to the front and activates it (SetForegroundWindow).
    virtual void Activate() = 0;

    /// The persistent back image the logic draws into; the screen shows only it.
    virtual Surface& BackImage() = 0;
    /// Shows the back image on the screen (asynchronously is fine).
    virtual void Refresh() = 0;
    /// Shows only `rect` (client pixels) of the back image; for small changes at pointer
    /// speed. Asynchronously is fine; a platform may show more.
    virtual void RefreshRect(const Rect& /*rect*/) { Refresh(); }
    /// Repaints now, before returning (the fade steps rely on it).
    virtual void RepaintNow() = 0;

    /// Pointer capture: moves and the release come to this window wherever the pointer is.
    virtual void SetCapture(bool capture) = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    virtual CursorShape Cursor() const = 0;

    /// The move loop: from now until the button is released every pointer move sends
    /// Moving with dragRect-like proposals (the window's start rectangle moved by the
    /// pointer's offset) through the procedure chain and puts the window where the
    /// rectangle says; the release sends ExitSizeMove.
    virtual void StartSystemMove() = 0;
    /// The resize loop from the bottom-right corner: Sizing proposals, then ExitSizeMove.
    virtual void StartSystemResize() = 0;

    /// Gives the window itself the keyboard focus (key events reach its handler).
    virtual void SetFocus() = 0;
    /// While grabbed, every key press reaches this window's handler, whichever window
    /// (of any program) has the focus: the dropper's keys during a drag.
    virtual void GrabKeyboard(bool /*grab*/) {}

    virtual std::unique_ptr<TextBox> CreateTextBox() = 0;
    virtual std::unique_ptr<Label> CreateLabel() = 0;

    /// The window's description for assistive technology (nullptr: none). Not owned;
    /// the platform asks it again after each Refresh to report what changed.
    virtual void SetAccessibleSource(AccessibleSource* /*source*/) {}
};

// ---------------------------------------------------------------------------
// Application services

class Timer {
  public:
    virtual ~Timer() = default;
    /// Interval in milliseconds; 0 stops the timer (it never fires).
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    /// Empties the clipboard and puts the text on it as plain text.
    virtual void SetText(const std::string& utf8) = 0;
    /// The clipboard's plain text (also one another program put there); "" for none.
    virtual std::string Text() const = 0;
};

/// Text in the program's 9-point monospaced font.
class FontService {
  public:
    virtual ~FontService() = default;
    virtual int TextWidth(const std::string& utf8) const = 0;
    /// Draws text with a transparent background; (x, y) is the top-left of the text box.
    virtual void DrawText(Surface& target, int x, int y, const std::string& utf8,
                          ColorValue color) const = 0;
};

struct MenuItem {
    int id = 0;  // returned by PopupMenu when chosen; 0 for separators and submenus
    std::string caption;
    bool separator = false;
    std::vector<MenuItem> children;  // non-empty: a submenu
};

enum class MessageIcon { None, Stop };

/// The notification-area icon. Its mouse messages reach the owner window's
/// TrayMessage.
class TrayIcon {
  public:
    virtual ~TrayIcon() = default;
    virtual void Show(const ArgbImage& icon, const std::string& tip) = 0;
    virtual void Remove() = 0;
    virtual bool Shown() const = 0;
};

/// The answer of the desktop's own colour picker (see Platform::PickFromDesktop).
struct DesktopPick {
    enum class Outcome { Picked, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    ColorValue color = 0;  // for Picked
    std::string error;     // for Failed: what went wrong, for the message line
};

/// What became of a request for the global pick key (Platform::SetGlobalKey).
enum class GlobalKeyResult {
    Grabbed,      // the key now starts a pick from any program
    Released,     // no key was asked for: none is held
    Taken,        // another program holds the key already (the X server refused it)
    Unsupported,  // this window system has no global keys for us (Wayland, not X11)
    NoSuchKey,    // the keyboard has no key for that code
};

/// One entry of a file dialog's list of types, e.g. {"GIMP palette", "gpl"}.
struct FileType {
    std::string label;
    std::string extensions;  // without dots, blank-separated ("css", "json tokens"); "" any
};

/// What a file dialog gives back: the path ("" when cancelled) and the index of the
/// type chosen in its list.
struct ChosenFile {
    std::string path;
    int type = 0;
};

enum class FileDialogMode { Open, Save };

class Platform {
  public:
    virtual ~Platform() = default;

    /// A hidden, borderless top-level window of the given client size and caption
    /// (the X11 title).
    virtual std::unique_ptr<Window> CreateWindow(const std::string& caption, int width,
                                                 int height) = 0;
    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) = 0;
    virtual std::unique_ptr<TrayIcon> CreateTrayIcon(Window& owner) = 0;
    /// Whether a notification area is there to show a tray icon in now.
    virtual bool TrayAvailable() const = 0;

    /// The desktop area without panels, in screen pixels.
    virtual Rect WorkArea() const = 0;
    /// The work area of the monitor a window rectangle belongs to (MonitorFor: the one
    /// it overlaps most, else the nearest); WorkArea() where there is one monitor.
    virtual Rect WorkAreaAt(const Rect& window) const = 0;
    virtual Point CursorPos() const = 0;
    /// The device pixel under the pointer's hot spot for the pointer event being
    /// handled at `logical` (screen pixels: the event's client point plus the window's
    /// Frame() corner), as CaptureScreen counts pixels. On a scaled screen it names
    /// pixels no logical coordinate can (the odd ones at factor 2); outside an event,
    /// or where the platform cannot tell, it is the logical pixel's top-left device
    /// pixel. Never queries the pointer.
    virtual Point DevicePointer(Point logical) const = 0;
    virtual Clipboard& GetClipboard() = 0;
    virtual const FontService& Font() const = 0;

    /// Real screen pixels of rect (device pixels, any screen, negative coordinates
    /// allowed); parts outside every screen are black. nullopt when the screen cannot
    /// be read at all.
    virtual std::optional<Surface> CaptureScreen(Rect rect) = 0;

    /// Whether CaptureScreen can read what is on the screen here. False in a Wayland
    /// session, where an X client sees only its own windows: PickFromDesktop is the
    /// way to a colour there.
    virtual bool ScreenReadable() const = 0;
    /// Asks the desktop's own colour picker for one pixel; `done` runs later, from the
    /// event loop, exactly once (also when no picker answers at all).
    virtual void PickFromDesktop(std::function<void(const DesktopPick&)> done) = 0;

    /// Every screen's rectangle in device pixels (as CaptureScreen counts them).
    virtual std::vector<Rect> DeviceScreens() const = 0;
    /// Puts the pointer on a device pixel; the window system then reports the move
    /// as for any other (a pointer event follows, later, from the event loop).
    virtual void WarpPointer(Point device) = 0;
    /// A one-shot pick over the whole desktop: the screen as it is, under the dropper
    /// cursor; a click, Enter or Space takes the pixel under the pointer (the mean of
    /// the `side` x `side` device pixels around it), the arrow keys nudge the pointer,
    /// Escape or a right click cancels. Where the screen cannot be read the desktop's
    /// own picker answers instead (one pixel, whatever `side`). `done` runs once.
    virtual void PickScreen(int side, std::function<void(const DesktopPick&)> done) = 0;
    /// Grabs a key for the whole desktop (keyCode a Windows virtual-key code with its
    /// ShiftMask; whatever the state of Caps Lock and Num Lock): each press of it runs
    /// `pressed` from the event loop. keyCode 0 lets the key held so far go (Released).
    /// A new call replaces the key held before.
    virtual GlobalKeyResult SetGlobalKey(int keyCode, int shift, std::function<void()> pressed) = 0;

    /// Whether windows can be made translucent (on X11: a compositing manager runs).
    virtual bool TranslucencySupported() const = 0;

    /// A hidden dialog of standard controls owned by `owner` (see dialog.h).
    virtual std::unique_ptr<Dialog> CreateDialog(const DialogLayout& layout, Window& owner) = 0;

    /// Modal message box with an OK button; returns when it is closed.
    virtual void MessageBox(const std::string& text, const std::string& title,
                            MessageIcon icon) = 0;
    /// The desktop's modal file dialog: an existing file to open, or a file to save
    /// (asking before it names an existing one). `types` lists the formats offered,
    /// the first one chosen at the start; `folder` is where it opens ("" for the
    /// home folder). Returns when it is closed.
    virtual ChosenFile ChooseFile(FileDialogMode mode, const std::string& title,
                                  const std::vector<FileType>& types,
                                  const std::string& folder) = 0;
    /// Pop-up menu at the pointer; returns the chosen item's id, or 0 when none.
    virtual int PopupMenu(const std::vector<MenuItem>& items) = 0;
    /// Opens the help file at an anchor ("" for its start).
    virtual void ShowHelp(const std::string& helpFile, const std::string& anchor) = 0;

    /// Decodes a BMP file; nullopt when it cannot.
    virtual std::optional<Surface> LoadBitmap(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) const = 0;

    /// Handles the events already queued, then returns.
    virtual void ProcessEvents() = 0;
    virtual void Sleep(int ms) = 0;
    /// Gives unused memory back to the system; no effect on the logic.
    virtual void TrimWorkingSet() = 0;
    /// Runs `work` once, from the event loop, after a window has painted for the first
    /// time (at once when that has happened; at the latest about 1 s after the loop
    /// started): start-up work that the first picture need not wait for.
    virtual void AfterFirstPaint(std::function<void()> work) = 0;
    /// Ends the event loop once the event being handled is done (the windows are
    /// destroyed by the program after the loop has returned).
    virtual void Quit() = 0;

    /// The custom cursor used by CursorShape::Custom (the dropper).
    virtual void SetCustomCursor(const ArgbImage& cursor) = 0;
};

}  // namespace quelda
