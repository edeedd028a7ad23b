#pragma once
// The in-memory platform for whole-window tests: records what the program does
// (clipboard, message boxes, menus shown, window geometry, topmost, opacity,
// cursors, refreshes) and lets a test inject pointer, key, activation and timer
// events. Screen coordinates are pixels; the screen itself is `screen`.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_dialog.h"
#include "platform/platform.h"

namespace quelda::fake {

class FakePlatform;

class FakeTextBox : public TextBox {
  public:
    explicit FakeTextBox(class FakeWindow& owner) : owner_(owner) {}
    ~FakeTextBox() override;  // leaves the owner's textBoxes
    void SetHandler(TextBoxHandler* handler) override { handler_ = handler; }
    void SetText(const std::string& utf8) override;
    std::string Text() const override { return text; }
    void SetGeometry(int x, int y, int w, int h) override { geometry = Rect::fromSize(x, y, w, h); }
    void SetColors(ColorValue t, ColorValue b) override {
        textColor = t;
        backColor = b;
    }
    void SetReadOnly(bool ro) override { readOnly = ro; }
    void SetVisible(bool v) override;
    bool Visible() const override { return visible; }
    bool SetFocus() override;
    bool HasFocus() const override { return focused; }
    void SetSelection(int start, int length) override {
        selStart = start;
        selLength = length;
    }
    int SelectionLength() const override { return selLength; }
    void SetFontPixels(int pixels) override { fontPixels = pixels; }
    /// Like FakeFont: a character is fontPixels / 2 wide; 2 pixels kept free either side.
    bool TextFits(const std::string& utf8) const override;
    int FittingFontPixels(std::span<const char* const> texts, int largest,
                          int smallest) const override;

    // Test driving: a click on the box; a key press (typed text goes through Type).
    void Click();
    /// A double-click: the click, then the second press.
    void DoubleClick();
    /// The pointer comes onto the box, or leaves it.
    void PointerEnter();
    void PointerLeave();
    /// Key down; returns whether the box's handler swallowed it.
    bool PressKey(int keyCode, int shift = 0);
    /// Types text as a user would (appends at the end, replacing a whole selection).
    void Type(const std::string& utf8);
    /// Takes the focus away (another control or window got it).
    void LoseFocus();

    std::string text;
    Rect geometry;
    ColorValue textColor = 0;
    ColorValue backColor = kWhite;
    bool readOnly = false;
    bool visible = true;
    bool focused = false;
    int selStart = 0;
    int selLength = 0;
    int fontPixels = 12;  // the window's font
    TextBoxHandler* handler() const { return handler_; }

  private:
    friend class FakeWindow;
    FakeWindow& owner_;
    TextBoxHandler* handler_ = nullptr;
    bool detached_ = false;  // the owner window is gone
};

class FakeLabel : public Label {
  public:
    FakeLabel() = default;
    FakeLabel(const FakeLabel&) = delete;
    FakeLabel& operator=(const FakeLabel&) = delete;
    ~FakeLabel() override;  // leaves the owner's labels
    void SetText(const std::string& utf8) override {
        text = utf8;
        ++setCount;
    }
    std::string Text() const override { return text; }
    void SetGeometry(int x, int y, int w, int h) override { geometry = Rect::fromSize(x, y, w, h); }
    void SetColor(ColorValue c) override { color = c; }
    void SetStatusText(const std::string& utf8) override { statusTexts.push_back(utf8); }
    std::string text;
    Rect geometry;
    ColorValue color = 0;
    int setCount = 0;
    std::vector<std::string> statusTexts;  // every SetStatusText, in order

  private:
    friend class FakeWindow;
    class FakeWindow* owner_ = nullptr;
};

class FakeWindow : public Window {
  public:
    FakeWindow(FakePlatform& platform, std::string caption, int width, int height);
    ~FakeWindow() override;

    void SetHandler(WindowHandler* h) override { handler = h; }
    WindowProc* SetWindowProc(WindowProc* proc) override;
    WindowProc* CurrentProc() const override { return proc_; }
    std::string Caption() const override { return caption; }
    void Show() override {
        if ((!visible || minimized) && handler) handler->Showing();
        visible = true;
        minimized = false;
    }
    void Hide() override;
    bool Visible() const override { return visible && !minimized; }
    void Minimize() override { minimized = true; }
    Rect Frame() const override { return frame; }
    void Move(int x, int y) override;
    void Resize(int w, int h) override;
    void SetTopmost(bool t) override { topmost = t; }
    bool SetAlpha(int a) override;
    void MakeOpaque() override {
        alpha.reset();
        alphaHistory.push_back(255);
    }
    void Activate() override {
        ++activateCount;
        minimized = false;
    }
    Surface& BackImage() override { return back; }
    void Refresh() override { ++refreshCount; }
    void RefreshRect(const Rect& rect) override { refreshedRects.push_back(rect); }
    void RepaintNow() override { ++repaintNowCount; }
    void SetCapture(bool c) override { captured = c; }
    void SetCursor(CursorShape s) override {
        cursor = s;
        ++cursorSetCount;
    }
    CursorShape Cursor() const override { return cursor; }
    void StartSystemMove() override;
    void StartSystemResize() override;
    void SetFocus() override;
    void GrabKeyboard(bool grab) override { keyboardGrabbed = grab; }
    std::unique_ptr<TextBox> CreateTextBox() override;
    std::unique_ptr<Label> CreateLabel() override;
    void SetAccessibleSource(AccessibleSource* source) override { accessibleSource = source; }

    /// Sends a message through the installed procedure chain (as the platform does).
    long Send(WindowMessage msg, long wParam = 0, Rect* rect = nullptr);
    /// Unique among the timers and windows of one platform, in creation order.
    unsigned long long serial() const { return serial_; }

    FakePlatform& platform;
    std::string caption;
    Rect frame;
    Surface back;
    WindowHandler* handler = nullptr;
    bool visible = false;
    bool minimized = false;  // Minimize() until Show() or Activate()
    bool topmost = false;
    std::optional<int> alpha;       // nullopt: opaque, not translucent
    std::vector<int> alphaHistory;  // every SetAlpha value; 255 for MakeOpaque
    CursorShape cursor = CursorShape::Default;
    int cursorSetCount = 0;
    bool captured = false;
    bool focused = false;  // the window itself has the keyboard focus
    bool keyboardGrabbed = false;
    int refreshCount = 0;
    std::vector<Rect> refreshedRects;  // every RefreshRect, in order (not in refreshCount)
    int repaintNowCount = 0;
    int activateCount = 0;
    std::vector<FakeTextBox*> textBoxes;  // owned by the program
    std::vector<FakeLabel*> labels;
    AccessibleSource* accessibleSource = nullptr;

  private:
    class DefaultProc : public WindowProc {
      public:
        long Call(Window&, WindowMessage, long, Rect*) override { return 0; }
    };
    DefaultProc defaultProc_;
    WindowProc* proc_ = &defaultProc_;
    unsigned long long serial_ = 0;  // tells a new window from a freed one at the same address
    bool platformGone_ = false;      // destroyed after the platform: nothing to leave
    friend class FakePlatform;
};

class FakeTimer : public Timer {
  public:
    FakeTimer(FakePlatform& platform, std::function<void()> onTick);
    ~FakeTimer() override;
    void SetInterval(int ms) override { interval = ms; }
    int Interval() const override { return interval; }
    void SetEnabled(bool e) override { enabled = e; }
    bool Enabled() const override { return enabled; }
    /// Fires once if it would fire (enabled and interval > 0); returns whether it did.
    bool Tick();
    /// Unique among the timers and windows of one platform, in creation order.
    unsigned long long serial() const { return serial_; }

    int interval = 0;
    bool enabled = true;

  private:
    friend class FakePlatform;
    FakePlatform& platform_;
    std::function<void()> onTick_;
    unsigned long long serial_ = 0;  // tells a new timer from a freed one at the same address
    bool platformGone_ = false;      // destroyed after the platform: nothing to leave
};

class FakeClipboard : public Clipboard {
  public:
    void SetText(const std::string& utf8) override {
        text = utf8;
        ++setCount;
    }
    std::string Text() const override { return text; }
    std::string text;
    int setCount = 0;
};

/// Fixed-width font: every character (UTF-8 code point) is 6 pixels wide and 12 high;
/// DrawText paints each non-blank character as a 4 x 8 block of the colour at
/// (x + 6i + 1, y + 2), so tests can see where text went.
class FakeFont : public FontService {
  public:
    static constexpr int kCharWidth = 6;
    int TextWidth(const std::string& utf8) const override;
    void DrawText(Surface& target, int x, int y, const std::string& utf8,
                  ColorValue color) const override;
};

class FakeTray : public TrayIcon {
  public:
    explicit FakeTray(FakeWindow& owner) : owner(owner) {}
    FakeTray(const FakeTray&) = delete;
    FakeTray& operator=(const FakeTray&) = delete;
    ~FakeTray() override;  // leaves the platform's Trays()
    void Show(const ArgbImage&, const std::string& t) override {
        shown = true;
        tip = t;
    }
    void Remove() override { shown = false; }
    bool Shown() const override { return shown; }
    /// A mouse message on the icon (kTrayLeftUp, kTrayRightUp).
    void Send(int mouseMessage);
    FakeWindow& owner;
    bool shown = false;
    std::string tip;

  private:
    friend class FakePlatform;
    friend class FakeWindow;
    FakePlatform* platform_ = nullptr;
    bool ownerGone_ = false;  // the owner window was destroyed: Send does nothing
};

struct ShownMessageBox {
    std::string text;
    std::string title;
    MessageIcon icon;
};

class FakePlatform : public Platform {
  public:
    FakePlatform();
    ~FakePlatform() override;

    // Platform
    std::unique_ptr<Window> CreateWindow(const std::string& caption, int width,
                                         int height) override;
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<TrayIcon> CreateTrayIcon(Window& owner) override;
    Rect WorkArea() const override { return workArea; }
    Rect WorkAreaAt(const Rect& window) const override {
        const int i = MonitorFor(monitorWorkAreas, window);
        return i < 0 ? workArea : monitorWorkAreas[static_cast<std::size_t>(i)];
    }
    Point CursorPos() const override { return cursor; }
    /// `devicePointer` when it lies in that logical pixel, else the pixel at `scale`.
    Point DevicePointer(Point logical) const override;
    Clipboard& GetClipboard() override { return clipboard; }
    const FontService& Font() const override { return font; }
    std::optional<Surface> CaptureScreen(Rect rect) override;
    bool TranslucencySupported() const override { return translucency; }
    bool TrayAvailable() const override { return trayAvailable; }
    bool ScreenReadable() const override { return !waylandSession; }
    /// Keeps `done` in desktopPicks; a test answers with AnswerDesktopPick.
    void PickFromDesktop(std::function<void(const DesktopPick&)> done) override {
        desktopPicks.push_back(std::move(done));
    }
    /// Runs the oldest pending desktop pick's callback with `answer`.
    void AnswerDesktopPick(const DesktopPick& answer) {
        auto done = std::move(desktopPicks.front());
        desktopPicks.erase(desktopPicks.begin());
        done(answer);
    }
    /// The screen: `screen`'s rectangle, or `deviceScreens` when set.
    std::vector<Rect> DeviceScreens() const override;
    /// Records the warp and puts the pointer there; no event follows (a test moves the
    /// pointer itself when it wants the move the window system would report).
    void WarpPointer(Point device) override;
    /// Keeps the request in screenPicks; a test answers with AnswerScreenPick.
    void PickScreen(int side, std::function<void(const DesktopPick&)> done) override {
        screenPicks.push_back({side, std::move(done)});
    }
    void AnswerScreenPick(const DesktopPick& answer) {
        auto done = std::move(screenPicks.front().done);
        screenPicks.erase(screenPicks.begin());
        done(answer);
    }
    /// Holds the key unless it is in `takenKeys` (another program's); records it.
    GlobalKeyResult SetGlobalKey(int keyCode, int shift, std::function<void()> pressed) override;
    /// A press of the global key held, as the window system would report it.
    void PressGlobalKey() {
        if (globalKeyPressed) globalKeyPressed();
    }
    /// A FakeDialog owned by `owner` (a FakeWindow), given `dialogScript` when set.
    std::unique_ptr<Dialog> CreateDialog(const DialogLayout& layout, Window& owner) override;
    void MessageBox(const std::string& text, const std::string& title, MessageIcon icon) override;
    int PopupMenu(const std::vector<MenuItem>& items) override;
    /// Records the dialog in fileDialogs and answers with fileChooser (default: cancel).
    ChosenFile ChooseFile(FileDialogMode mode, const std::string& title,
                          const std::vector<FileType>& types, const std::string& folder) override;
    void ShowHelp(const std::string& helpFile, const std::string& anchor) override;
    std::optional<Surface> LoadBitmap(const std::string& path) override;
    bool FileExists(const std::string& path) const override;  // the real file system
    void ProcessEvents() override { ++processEventsCount; }
    void Sleep(int ms) override { sleeps.push_back(ms); }
    void TrimWorkingSet() override { ++trimCount; }
    /// Runs `work` at once, or keeps it for RunFirstPaint while holdFirstPaint is set.
    void AfterFirstPaint(std::function<void()> work) override;
    /// Runs the work kept by AfterFirstPaint, in order, and stops holding.
    void RunFirstPaint();
    void Quit() override { quitCalled = true; }
    void SetCustomCursor(const ArgbImage& c) override { customCursor = c; }

    // Lookup
    FakeWindow* Find(const std::string& caption) const;
    const std::vector<FakeWindow*>& Windows() const { return windows_; }
    const std::vector<FakeTimer*>& Timers() const { return timers_; }
    const std::vector<FakeTray*>& Trays() const { return trays_; }
    /// The dialogs alive, in creation order.
    const std::vector<FakeDialog*>& Dialogs() const { return dialogs_; }
    /// The newest live dialog with this caption; nullptr when none.
    FakeDialog* FindDialog(const std::string& caption) const;

    // Driving
    /// Moves the pointer to a screen point. During a move or resize loop the loop
    /// runs (proposal = start rectangle moved or grown by the pointer's offset, sent
    /// as Moving or Sizing through the window's procedure chain, then applied);
    /// otherwise MouseMove goes to the window holding the capture, else to the
    /// visible window under the pointer, in its client coordinates.
    void PointerMove(int screenX, int screenY, int buttons = 0, int shift = 0);
    /// The same for a device pixel of the screen at `scale` (which may name an odd
    /// pixel at scale 2): the window gets the logical pixel that shows it.
    void PointerMoveDevice(int deviceX, int deviceY, int buttons = 0, int shift = 0);
    /// Releases the button: ends a loop (ExitSizeMove through the chain) or delivers
    /// MouseUp like PointerMove delivers moves.
    void PointerRelease(int button = kLeftButton, int shift = 0);
    /// Sends ActivateApp (1 active, 0 inactive) through every window's chain.
    void ActivateApp(bool active);
    /// Fires every enabled timer with an interval above 0 once, n times.
    void TickAll(int n = 1);

    // Settings and records
    Rect workArea{0, 0, 1280, 1000};
    std::vector<Rect> monitorWorkAreas;  // several monitors; empty: workArea alone
    Point cursor;
    /// Device pixels per logical pixel of the fake screen; `screen` is in device pixels.
    int scale = 1;
    std::optional<Point> devicePointer;  // set by PointerMoveDevice, cleared by PointerMove
    Surface screen{1280, 1024, 0};       // what CaptureScreen reads; black outside
    bool captureWorks = true;            // false: CaptureScreen gives nullopt
    bool waylandSession = false;         // true: ScreenReadable() is false
    bool translucency = true;
    bool trayAvailable = true;  // whether a notification area is there
    std::vector<std::function<void(const DesktopPick&)>> desktopPicks;  // pending
    std::vector<Rect> deviceScreens;  // several screens (device pixels); empty: `screen`
    std::vector<Point> warps;         // every WarpPointer, in order
    struct ScreenPick {
        int side;
        std::function<void(const DesktopPick&)> done;
    };
    std::vector<ScreenPick> screenPicks;  // pending
    /// Keys (keyCode, shift) another program holds; SetGlobalKey answers Taken for them.
    std::vector<std::pair<int, int>> takenKeys;
    bool globalKeysSupported = true;               // false: SetGlobalKey answers Unsupported
    std::optional<std::pair<int, int>> globalKey;  // the key held
    std::function<void()> globalKeyPressed;
    int globalKeyCalls = 0;
    FakeClipboard clipboard;
    FakeFont font;
    std::vector<ShownMessageBox> messageBoxes;
    std::vector<std::vector<MenuItem>> menusShown;
    /// Chooses the item a PopupMenu returns (default: none, 0).
    std::function<int(const std::vector<MenuItem>&)> menuChooser;
    struct ShownFileDialog {
        FileDialogMode mode;
        std::string title;
        std::vector<FileType> types;
        std::string folder;
    };
    std::vector<ShownFileDialog> fileDialogs;
    /// Answers a ChooseFile (default: none, cancelled).
    std::function<ChosenFile(const ShownFileDialog&)> fileChooser;
    /// Copied into every dialog CreateDialog makes: it drives the dialog inside RunModal.
    std::function<void(FakeDialog&)> dialogScript;
    int dialogsCreated = 0;  // every CreateDialog, destroyed dialogs included
    std::vector<std::pair<std::string, std::string>> helpShown;  // (file, anchor)
    std::map<std::string, Surface> bitmaps;  // LoadBitmap(path) answers from here
    std::vector<int> sleeps;
    std::optional<ArgbImage> customCursor;
    int processEventsCount = 0;
    int trimCount = 0;
    /// Whether AfterFirstPaint keeps its work (a first paint that has not come yet).
    bool holdFirstPaint = false;
    std::vector<std::function<void()>> afterFirstPaint;  // kept while holding
    bool quitCalled = false;

    // Loop state (set by FakeWindow::StartSystemMove / StartSystemResize)
    FakeWindow* loopWindow = nullptr;
    bool loopIsResize = false;
    Rect loopStartRect;
    Point loopStartCursor;

  private:
    friend class FakeWindow;
    friend class FakeTimer;
    friend class FakeTray;
    friend class FakeTextBox;
    friend class FakeDialog;
    /// The window that gets pointer events at p: the capture, else the window under p.
    FakeWindow* PointerTarget(Point p) const;
    /// PointerMove without touching devicePointer.
    void MovePointer(int screenX, int screenY, int buttons, int shift);
    std::vector<FakeWindow*> windows_;
    std::vector<FakeTimer*> timers_;
    std::vector<FakeTray*> trays_;
    std::vector<FakeDialog*> dialogs_;
    unsigned long long nextSerial_ = 0;
};

/// Finds an item by caption anywhere in a menu tree; nullptr when absent.
const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, const std::string& caption);

}  // namespace quelda::fake
