#pragma once
// The platform layer on Qt 6 for the real program. Linux/X11 (xcb) first; the same
// code runs on Windows with Qt's own window system plug-in.
//
// Use from main():
//     quelda::PrepareQtEnvironment();          // before anything else
//     quelda::QtPlatform platform(argc, argv); // owns the QApplication
//     ... create the windows through `platform` ...
//     return platform.Run();                    // the event loop
//
// Program pixels are Qt's logical pixels. Every screen's device pixel ratio is an
// integer (factors are rounded to the nearest), and each window shows its back image
// at its own screen's factor, enlarged without smoothing; texts are Qt widgets drawn
// at the device resolution. Screen reads and DevicePointer count device pixels.
//
// This header names no Qt type, so src/app can include it alone.

#include <memory>

#include "platform/platform.h"

namespace quelda {

/// Environment for the QApplication, to be called before QtPlatform is made: in a
/// Wayland session (WaylandSession()) that also offers X11 (DISPLAY set) the program
/// runs on XWayland, since borderless windows that place themselves need X11 (the
/// screen is read through the desktop's picker there). An explicit QT_QPA_PLATFORM of the user is
/// left alone. Qt's high-DPI scaling stays on: QtPlatform rounds every factor to an integer. With
/// no D-Bus session bus to be found, none is started.
void PrepareQtEnvironment();

class QtPlatform final : public Platform {
  public:
    /// Creates the QApplication from the command line (Qt keeps argc and argv, so
    /// both must outlive the platform), unless one exists already (tests make their
    /// own). Windows, timers and icons may be made only after this.
    QtPlatform(int& argc, char** argv);
    /// Every Window, Timer and TrayIcon made by the platform must be gone by now.
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    /// Runs the event loop until Quit() and the last window is gone; returns the exit
    /// code. Returns at once when Quit() came before and no window is left (the fatal
    /// start-up path).
    int Run();

    std::unique_ptr<Window> CreateWindow(const std::string& caption, int width,
                                         int height) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<TrayIcon> CreateTrayIcon(Window& owner) override;

    Rect WorkArea() const override;
    Rect WorkAreaAt(const Rect& window) const override;
    Point CursorPos() const override;
    Point DevicePointer(Point logical) const override;
    Clipboard& GetClipboard() override;
    const FontService& Font() const override;
    std::optional<Surface> CaptureScreen(Rect rect) override;
    bool TranslucencySupported() const override;
    bool TrayAvailable() const override;
    bool ScreenReadable() const override;
    void PickFromDesktop(std::function<void(const DesktopPick&)> done) override;
    std::vector<Rect> DeviceScreens() const override;
    void WarpPointer(Point device) override;
    /// Runs from the event loop, after the caller's event: the surface's own loop
    /// then does not run inside another handler.
    void PickScreen(int side, std::function<void(const DesktopPick&)> done) override;
    GlobalKeyResult SetGlobalKey(int keyCode, int shift, std::function<void()> pressed) override;
    std::unique_ptr<Dialog> CreateDialog(const DialogLayout& layout, Window& owner) override;
    void MessageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    int PopupMenu(const std::vector<MenuItem>& items) override;
    ChosenFile ChooseFile(FileDialogMode mode, const std::string& title,
                          const std::vector<FileType>& types, const std::string& folder) override;
    void ShowHelp(const std::string& helpFile, const std::string& anchor) override;
    std::optional<Surface> LoadBitmap(const std::string& path) override;
    bool FileExists(const std::string& path) const override;
    void ProcessEvents() override;
    void Sleep(int ms) override;
    void TrimWorkingSet() override;
    void AfterFirstPaint(std::function<void()> work) override;
    void Quit() override;
    void SetCustomCursor(const ArgbImage& cursor) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quelda
