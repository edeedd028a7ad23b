/*
 * Simulates a desktop in memory: windows, text boxes, timers, tray icons and dialogs are plain
 * objects that change their own fields and call the program's handlers directly. Callers own the
 * created objects, while platform and windows keep lists of raw pointers that the objects'
 * destructors clean up. Pointer input goes to the window in a simulated move or resize if there is
 * one, otherwise to the window PointerTarget picks. Handlers may create or destroy objects, so
 * walks over windows, boxes and timers that call them use a copy and look each entry up in the
 * live list.
 */
#include "fakes/fake_platform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quelda::fake {

namespace {

// Compares addresses only and does nothing for an item that is not in the list, so a destructor
// can call it with `this`.
template <typename T>
void Unregister(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Compares addresses without dereferencing `item`, so it can be asked about an object that may be
// gone. A new object at the same address would also pass, which is why StillThere compares serials
// as well.
template <typename T>
bool Registered(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// A snapshot of a list that remembers serials: an object freed while the snapshot is
/// walked, and a new one that happens to get its address, are both skipped.
template <typename T>
std::vector<std::pair<T*, unsigned long long>> Snapshot(const std::vector<T*>& list) {
    std::vector<std::pair<T*, unsigned long long>> out;
    for (T* item : list) {
        // Reads the serial now, while the object is known to exist; later it could not be asked.
        out.emplace_back(item, item->serial());
    }
    return out;
}

// The order of the two tests matters: the serial is read only after the address has been found in
// the live list.
template <typename T>
bool StillThere(const std::vector<T*>& list, const std::pair<T*, unsigned long long>& entry) {
    return Registered(list, entry.first) && entry.first->serial() == entry.second;
}

/// Number of UTF-8 code points (continuation bytes 10xxxxxx are not counted).
int CodePoints(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) {
        // For example, "é" is the bytes C3 A9: C3 & C0 is C0 and counts, A9 & C0 is 80 and does
        // not, so the result is 1.
        if ((c & 0xC0u) != 0x80u) {
            ++n;
        }
    }
    return n;
}

/// Byte offset of code point `index` (clamped to the end).
std::size_t ByteOffset(const std::string& utf8, int index) {
    if (index <= 0) {
        return 0;
    }
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0u) != 0x80u) {
            // For "aéb" the characters start at bytes 0, 1 and 3, so index 2 gives 3, and index 3
            // or more gives the size, 4.
            if (seen == index) {
                return i;
            }
            ++seen;
        }
    }
    return utf8.size();
}

}  // namespace

// ---------------------------------------------------------------------------
// FakeTextBox

FakeTextBox::~FakeTextBox() {
    // `owner_` is a reference and cannot be cleared, so the window's destructor sets this flag
    // instead. Once it is set, the owner must not be touched.
    if (!detached_) {
        Unregister(owner_.textBoxes, this);
    }
}

void FakeTextBox::SetText(const std::string& utf8) {
    text = utf8;
    // Setting the text puts the caret at the start without a selection.
    selStart = 0;
    selLength = 0;
}

// Hiding a focused box takes its focus and reports LostFocus; showing it again does not give the
// focus back.
void FakeTextBox::SetVisible(bool v) {
    visible = v;
    if (!v) {
        LoseFocus();
    }
}

// Returns whether the box has the focus afterwards. A box that already has it returns true without
// any event. Otherwise the others lose the focus first, so their LostFocus comes before this box's
// GotFocus.
bool FakeTextBox::SetFocus() {
    // `detached_` is tested first because reading owner_.visible is not allowed once the window is
    // gone.
    if (detached_ || !owner_.visible || !visible) {
        return false;
    }
    if (focused) {
        return true;
    }
    // Whoever had the keyboard focus loses it first.
    FakePlatform& platform = owner_.platform;
    const std::vector<FakeWindow*> windows = platform.windows_;
    for (FakeWindow* w : windows) {
        if (!Registered(platform.windows_, w)) {
            continue;
        }
        // This includes the box's own window: while a box has the keyboard, no window's own flag
        // is set.
        w->focused = false;
        const std::vector<FakeTextBox*> boxes = w->textBoxes;
        for (FakeTextBox* box : boxes) {
            if (box != this && Registered(w->textBoxes, box)) {
                box->LoseFocus();
            }
        }
    }
    // Set before the event, so the handler already sees the box as focused.
    focused = true;
    if (handler_) {
        handler_->GotFocus();
    }
    return true;
}

void FakeTextBox::Click() {
    // A click on a box focuses it before the click event, as a real one does.
    SetFocus();
    // The event is sent whatever SetFocus answered, so a box that could not take the focus still
    // reports the click.
    if (handler_) {
        handler_->Click();
    }
}

// The handler sees GotFocus if the box was not focused yet, then Click, then DblClick.
void FakeTextBox::DoubleClick() {
    Click();
    if (handler_) {
        handler_->DblClick();
    }
}

void FakeTextBox::PointerEnter() {
    if (handler_) {
        handler_->PointerEntered();
    }
}

void FakeTextBox::PointerLeave() {
    if (handler_) {
        handler_->PointerLeft();
    }
}

// Takes every character as half the font height wide and leaves 4 pixels of the box unused. Both
// sides are doubled to avoid rounding. With a width of 104 and a 10 pixel font, 20 characters fit
// (200 <= 200) and 21 do not.
bool FakeTextBox::TextFits(const std::string& utf8) const {
    return CodePoints(utf8) * fontPixels <= 2 * (geometry.width() - 4);
}

// Goes down from `largest` until all texts fit, by the same estimate as TextFits. With a width of
// 44 the limit is 80, so for a text of 8 characters 12 and 11 pixels fail (96, 88) and 10 fits.
// `smallest` is returned untested, even if the texts are too wide for it.
int FakeTextBox::FittingFontPixels(std::span<const char* const> texts, int largest,
                                   int smallest) const {
    for (int pixels = largest; pixels > smallest; --pixels) {
        bool fits = true;
        for (const char* text : texts)
            fits = fits && CodePoints(text) * pixels <= 2 * (geometry.width() - 4);
        if (fits) return pixels;
    }
    return smallest;
}

bool FakeTextBox::PressKey(int keyCode, int shift) {
    return handler_ ? handler_->KeyDown(keyCode, shift) : false;
}

// Replaces the selection or, without one, appends at the end wherever selStart is. Positions count
// characters, not bytes. In "abcd" with selStart 1 and selLength 2, typing "x" gives "axd" and
// puts the caret at 2. No handler is called.
void FakeTextBox::Type(const std::string& utf8) {
    if (readOnly) {
        return;
    }
    const int length = CodePoints(text);
    int start = length;
    int count = 0;
    if (selLength > 0) {
        // A selection that reaches past the text is cut to it: the start first, then the count to
        // what is left after the start, so the end cannot lie before the start or beyond the text.
        start = std::clamp(selStart, 0, length);
        count = std::clamp(selLength, 0, length - start);
    }
    const std::size_t from = ByteOffset(text, start);
    const std::size_t to = ByteOffset(text, start + count);
    text.replace(from, to - from, utf8);
    selStart = start + CodePoints(utf8);
    selLength = 0;
}

void FakeTextBox::LoseFocus() {
    if (!focused) {
        return;
    }
    // Cleared before the event, so the handler sees the box without focus and a nested call
    // returns at once instead of reporting twice.
    focused = false;
    if (handler_) {
        handler_->LostFocus();
    }
}

// ---------------------------------------------------------------------------
// FakeWindow

FakeWindow::FakeWindow(FakePlatform& p, std::string c, int width, int height)
    : platform(p),
      caption(std::move(c)),
      frame(Rect::fromSize(0, 0, std::max(width, 0), std::max(height, 0))),
      back(width, height, kWhite),
      serial_(++p.nextSerial_) {
    // New windows go to the end. PointerTarget depends on this order when it treats the later of
    // two windows as the upper one.
    platform.windows_.push_back(this);
}

FakeWindow::~FakeWindow() {
    // Boxes and labels the program still holds must not reach back into this window.
    for (FakeTextBox* box : textBoxes) {
        // Set directly, without a LostFocus event: nothing of the program is called while the
        // window is being destroyed.
        box->detached_ = true;
        box->focused = false;
    }
    for (FakeLabel* label : labels) {
        label->owner_ = nullptr;
    }
    // Boxes and labels are dealt with above because they are the window's own business. Everything
    // below uses the `platform` reference, which is dead once the platform has gone.
    if (platformGone_) {
        return;
    }
    Unregister(platform.windows_, this);
    // Ends a simulated move or resize of this window, or the next pointer move would be sent to a
    // destroyed object.
    if (platform.loopWindow == this) {
        platform.loopWindow = nullptr;
    }
    for (FakeTray* tray : platform.trays_) {
        if (&tray->owner == this) {
            tray->ownerGone_ = true;
        }
    }
}

// Returns the previous procedure so that the caller can chain to it or restore it. Null puts the
// default one back, which lets Send call proc_ without a test.
WindowProc* FakeWindow::SetWindowProc(WindowProc* proc) {
    WindowProc* previous = proc_;
    proc_ = proc ? proc : &defaultProc_;
    return previous;
}

void FakeWindow::Hide() {
    visible = false;
    focused = false;
    // A LostFocus handler may destroy boxes, so a copy is walked and each box is looked up before
    // it is used.
    const std::vector<FakeTextBox*> boxes = textBoxes;
    for (FakeTextBox* box : boxes) {
        if (Registered(textBoxes, box)) {
            box->LoseFocus();
        }
    }
}

void FakeWindow::Move(int x, int y) {
    frame = Rect::fromSize(x, y, frame.width(), frame.height());
}

// Keeps the top left corner and treats negative sizes as 0. The back surface is replaced only when
// its size changes: the old picture is copied to the top left of a white surface. Resized is
// reported even for an unchanged size.
void FakeWindow::Resize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    frame = Rect::fromSize(frame.left, frame.top, w, h);
    if (back.width() != w || back.height() != h) {
        Surface resized(w, h, kWhite);
        resized.bitBlt(0, 0, back.width(), back.height(), back, 0, 0, RasterOp::Copy);
        back = std::move(resized);
    }
    if (handler) {
        handler->Resized();
    }
}

// Without translucency the call is refused, and neither `alpha` nor the history changes.
bool FakeWindow::SetAlpha(int a) {
    if (!platform.translucency) {
        return false;
    }
    alpha = a;
    alphaHistory.push_back(a);
    return true;
}

// Only notes the starting frame and cursor, then returns at once. MovePointer works out each step
// from these, so corrections the window procedure makes to one step do not add up over the next.
// PointerRelease ends the loop.
void FakeWindow::StartSystemMove() {
    platform.loopWindow = this;
    platform.loopIsResize = false;
    platform.loopStartRect = frame;
    platform.loopStartCursor = platform.cursor;
}

void FakeWindow::StartSystemResize() {
    StartSystemMove();
    // Has to come after StartSystemMove, which sets the flag to false.
    platform.loopIsResize = true;
}

// Takes the focus from every box, those of this window included, and from every other window.
// Boxes report LostFocus; the window itself reports nothing.
void FakeWindow::SetFocus() {
    if (!visible) {
        return;  // a hidden window cannot take the keyboard
    }
    const std::vector<FakeWindow*> windows = platform.windows_;
    for (FakeWindow* w : windows) {
        if (!Registered(platform.windows_, w)) {
            continue;
        }
        w->focused = false;
        const std::vector<FakeTextBox*> boxes = w->textBoxes;
        for (FakeTextBox* box : boxes) {
            if (Registered(w->textBoxes, box)) {
                box->LoseFocus();
            }
        }
    }
    focused = true;
}

// The caller owns the box. The window keeps only a pointer, which the box's destructor removes.
std::unique_ptr<TextBox> FakeWindow::CreateTextBox() {
    auto box = std::make_unique<FakeTextBox>(*this);
    textBoxes.push_back(box.get());
    return box;
}

std::unique_ptr<Label> FakeWindow::CreateLabel() {
    auto label = std::make_unique<FakeLabel>();
    label->owner_ = this;
    labels.push_back(label.get());
    return label;
}

// The procedure may change `rect` in place; MovePointer reads its proposal back that way.
long FakeWindow::Send(WindowMessage msg, long wParam, Rect* rect) {
    return proc_->Call(*this, msg, wParam, rect);
}

FakeLabel::~FakeLabel() {
    if (owner_) {
        Unregister(owner_->labels, this);
    }
}

// ---------------------------------------------------------------------------
// FakeTimer

FakeTimer::FakeTimer(FakePlatform& platform, std::function<void()> onTick)
    : platform_(platform), onTick_(std::move(onTick)), serial_(++platform.nextSerial_) {
    // Timers are listed in order of creation, which is the order TickAll runs them in.
    platform_.timers_.push_back(this);
}

FakeTimer::~FakeTimer() {
    if (!platformGone_) {
        Unregister(platform_.timers_, this);
    }
}

// Runs the callback once, whatever the interval, which only has to be above 0. Returns false if
// the timer is disabled or has nothing to call.
bool FakeTimer::Tick() {
    if (!enabled || interval <= 0 || !onTick_) {
        return false;
    }
    // The handler may destroy this timer: call a copy and touch no member afterwards.
    const std::function<void()> tick = onTick_;
    tick();
    return true;
}

// ---------------------------------------------------------------------------
// FakeFont

int FakeFont::TextWidth(const std::string& utf8) const {
    return kCharWidth * CodePoints(utf8);
}

// Draws a solid block for each character that is not a space. Texts of equal length and spacing
// therefore look the same: a test can check position, length and color, but not letters.
void FakeFont::DrawText(Surface& target, int x, int y, const std::string& utf8,
                        ColorValue color) const {
    int index = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0u) == 0x80u) {
            continue;  // continuation byte of the previous character
        }
        if (c != ' ') {
            const int left = x + kCharWidth * index + 1;
            target.rectangle(left, y + 2, left + 4, y + 10, Pen{color}, Brush::Solid(color));
        }
        // Spaces take a cell too, and continuation bytes were skipped above, so the cells add up
        // to what TextWidth answers.
        ++index;
    }
}

// ---------------------------------------------------------------------------
// FakeTray

FakeTray::~FakeTray() {
    if (platform_) {
        Unregister(platform_->trays_, this);
    }
}

void FakeTray::Send(int mouseMessage) {
    // The flag is tested first because `owner` is a reference to a window that may already be
    // destroyed.
    if (!ownerGone_ && owner.handler) {
        owner.handler->TrayMessage(mouseMessage);
    }
}

// ---------------------------------------------------------------------------
// FakePlatform

FakePlatform::FakePlatform() = default;

FakePlatform::~FakePlatform() {
    // Objects that outlive the platform must not unregister from it.
    for (FakeTray* tray : trays_) {
        tray->platform_ = nullptr;
    }
    // Windows and timers hold the platform by reference, so they get a flag; trays and dialogs
    // hold a pointer, which is simply cleared.
    for (FakeWindow* w : windows_) {
        w->platformGone_ = true;
    }
    for (FakeTimer* t : timers_) {
        t->platformGone_ = true;
    }
    for (FakeDialog* d : dialogs_) {
        d->platform_ = nullptr;
    }
}

std::unique_ptr<Window> FakePlatform::CreateWindow(const std::string& caption, int width,
                                                   int height) {
    return std::make_unique<FakeWindow>(*this, caption, width, height);
}

std::unique_ptr<Timer> FakePlatform::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<FakeTimer>(*this, std::move(onTick));
}

std::unique_ptr<TrayIcon> FakePlatform::CreateTrayIcon(Window& owner) {
    // The cast is unchecked, so the owner must be a FakeWindow. CreateDialog differs: there
    // another kind of window is recorded as a null owner.
    auto tray = std::make_unique<FakeTray>(static_cast<FakeWindow&>(owner));
    tray->platform_ = this;
    trays_.push_back(tray.get());
    return tray;
}

std::unique_ptr<Dialog> FakePlatform::CreateDialog(const DialogLayout& layout, Window& owner) {
    auto dialog = std::make_unique<FakeDialog>(layout, dynamic_cast<FakeWindow*>(&owner));
    // Copied now, so a later change of dialogScript affects only dialogs created after it.
    dialog->script = dialogScript;
    dialog->platform_ = this;
    dialogs_.push_back(dialog.get());
    ++dialogsCreated;
    return dialog;
}

std::optional<Surface> FakePlatform::CaptureScreen(Rect rect) {
    if (!captureWorks) {
        return std::nullopt;
    }
    Surface shot(rect.width(), rect.height(), 0);
    // `rect` is in screen coordinates: its top left pixel becomes pixel 0, 0 of the shot.
    shot.bitBlt(0, 0, rect.width(), rect.height(), screen, rect.left, rect.top, RasterOp::Copy);
    return shot;
}

namespace {
// Floor division: the logical pixel that shows a device pixel, negative ones too.
int DeviceToLogical(int device, int scale) {
    // A scale below 1 counts as 1, which also rules out a division by zero.
    const int f = std::max(scale, 1);
    // Plain division rounds toward zero and would put device pixel -1 into logical pixel 0. At
    // scale 2 this gives -1 for both -1 and -2, and -2 for -3.
    return device >= 0 ? device / f : -((-device + f - 1) / f);
}
}  // namespace

std::vector<Rect> FakePlatform::DeviceScreens() const {
    if (!deviceScreens.empty()) return deviceScreens;
    // Unless a test sets its own list, there is one screen, as large as the `screen` surface.
    return {Rect{0, 0, screen.width(), screen.height()}};
}

// Sets the device and the logical position together, so that DevicePointer can answer the exact
// pixel. No window gets a MouseMove.
void FakePlatform::WarpPointer(Point device) {
    warps.push_back(device);
    devicePointer = device;
    cursor = {DeviceToLogical(device.x, scale), DeviceToLogical(device.y, scale)};
}

// The old key is released first in every case, so an attempt that fails leaves no key grabbed. Key
// code 0 only releases, and is answered before the test for support. A key counts as taken only if
// both code and shift match.
GlobalKeyResult FakePlatform::SetGlobalKey(int keyCode, int shift, std::function<void()> pressed) {
    ++globalKeyCalls;
    globalKey.reset();
    globalKeyPressed = nullptr;
    if (keyCode == 0) return GlobalKeyResult::Released;
    if (!globalKeysSupported) return GlobalKeyResult::Unsupported;
    for (const auto& taken : takenKeys)
        if (taken == std::pair{keyCode, shift}) return GlobalKeyResult::Taken;
    globalKey = std::pair{keyCode, shift};
    globalKeyPressed = std::move(pressed);
    return GlobalKeyResult::Grabbed;
}

void FakePlatform::MessageBox(const std::string& text, const std::string& title, MessageIcon icon) {
    messageBoxes.push_back({text, title, icon});
}

// The menu is recorded before the chooser runs. Without a chooser the answer is 0.
int FakePlatform::PopupMenu(const std::vector<MenuItem>& items) {
    menusShown.push_back(items);
    return menuChooser ? menuChooser(items) : 0;
}

ChosenFile FakePlatform::ChooseFile(FileDialogMode mode, const std::string& title,
                                    const std::vector<FileType>& types, const std::string& folder) {
    fileDialogs.push_back({mode, title, types, folder});
    // The chooser gets the entry just recorded. Without one, a default ChosenFile is returned.
    return fileChooser ? fileChooser(fileDialogs.back()) : ChosenFile{};
}

void FakePlatform::ShowHelp(const std::string& helpFile, const std::string& anchor) {
    helpShown.emplace_back(helpFile, anchor);
}

// While holdFirstPaint is set the work waits for RunFirstPaint; otherwise it runs before this call
// returns.
void FakePlatform::AfterFirstPaint(std::function<void()> work) {
    if (holdFirstPaint)
        afterFirstPaint.push_back(std::move(work));
    else
        work();
}

void FakePlatform::RunFirstPaint() {
    // Must be cleared before the work runs, or work queued from inside it would go into the list
    // and stay there.
    holdFirstPaint = false;
    // A piece of work may queue more: it then runs at once.
    auto work = std::move(afterFirstPaint);
    // A moved-from vector is valid but has no guaranteed content, so it is emptied explicitly.
    afterFirstPaint.clear();
    for (auto& w : work) w();
}

// Looks only in the `bitmaps` map, by exact path, and returns a copy. FileExists, in contrast,
// asks the real file system.
std::optional<Surface> FakePlatform::LoadBitmap(const std::string& path) {
    const auto it = bitmaps.find(path);
    if (it == bitmaps.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool FakePlatform::FileExists(const std::string& path) const {
    std::error_code ec;
    // With the error code, a failed query gives false instead of an exception. u8path makes the
    // bytes count as UTF-8 on Windows too.
    return std::filesystem::exists(std::filesystem::u8path(path), ec);
}

// If several windows share a caption, the oldest is returned; FindDialog returns the newest
// instead.
FakeWindow* FakePlatform::Find(const std::string& caption) const {
    for (FakeWindow* w : windows_) {
        if (w->caption == caption) {
            return w;
        }
    }
    return nullptr;
}

FakeDialog* FakePlatform::FindDialog(const std::string& caption) const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        if ((*it)->layout.caption == caption) {
            return *it;
        }
    }
    return nullptr;
}

// A window that has captured the pointer gets it wherever the pointer is, and the newest one wins
// if there are several. Otherwise the result is the uppermost visible window containing the point,
// or nullptr.
FakeWindow* FakePlatform::PointerTarget(Point p) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->captured) {
            return *it;
        }
    }
    // Topmost windows lie above the others; among equals the newest is on top.
    for (const bool topmostPass : {true, false}) {
        // The first pass takes topmost windows only, so an old topmost window beats a newer
        // ordinary one.
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            FakeWindow* w = *it;
            if (w->topmost == topmostPass && w->visible && w->frame.contains(p)) {
                return w;
            }
        }
    }
    return nullptr;
}

// Several device pixels share one logical pixel, so the exact position is used if it still belongs
// to `logical`. At scale 2 a pointer at device x 7 shows as logical 3, and asking for 3 gives 7.
// Without a matching position the answer is the pixel's first one, 6.
Point FakePlatform::DevicePointer(Point logical) const {
    if (devicePointer && DeviceToLogical(devicePointer->x, scale) == logical.x &&
        DeviceToLogical(devicePointer->y, scale) == logical.y) {
        return *devicePointer;
    }
    const int f = std::max(scale, 1);
    return {logical.x * f, logical.y * f};
}

void FakePlatform::PointerMoveDevice(int deviceX, int deviceY, int buttons, int shift) {
    devicePointer = Point{deviceX, deviceY};
    MovePointer(DeviceToLogical(deviceX, scale), DeviceToLogical(deviceY, scale), buttons, shift);
}

void FakePlatform::PointerMove(int screenX, int screenY, int buttons, int shift) {
    // Otherwise DevicePointer could answer an old device position that happens to lie in the same
    // logical pixel.
    devicePointer.reset();
    MovePointer(screenX, screenY, buttons, shift);
}

// Shared by both kinds of pointer move. During a move or resize loop the window gets a proposed
// rectangle and no MouseMove. With a start cursor of (50, 50) and a pointer at (60, 45), a move
// shifts the starting frame by 10, -5, and a resize shifts its right and bottom edges by that
// much.
void FakePlatform::MovePointer(int screenX, int screenY, int buttons, int shift) {
    cursor = {screenX, screenY};
    if (loopWindow) {
        FakeWindow* w = loopWindow;
        const int dx = screenX - loopStartCursor.x;
        const int dy = screenY - loopStartCursor.y;
        Rect proposal = loopStartRect;
        if (loopIsResize) {
            proposal.right += dx;
            proposal.bottom += dy;
        } else {
            proposal = proposal.movedBy(dx, dy);
        }
        // Kept in a local because the procedure called next may start another loop and change the
        // flag.
        const bool resize = loopIsResize;
        w->Send(resize ? WindowMessage::Sizing : WindowMessage::Moving, 0, &proposal);
        if (!Registered(windows_, w)) {
            return;  // the procedure closed the window
        }
        // Uses the proposal as the procedure left it, which is how a program can snap or limit the
        // window.
        w->Move(proposal.left, proposal.top);
        if (resize) {
            w->Resize(proposal.width(), proposal.height());
        }
        return;
    }
    if (FakeWindow* w = PointerTarget(cursor); w && w->handler) {
        // Handlers get coordinates relative to the window's top left corner, so a captured window
        // can receive negative ones.
        w->handler->MouseMove(buttons, shift, screenX - w->frame.left, screenY - w->frame.top);
    }
}

void FakePlatform::PointerRelease(int button, int shift) {
    if (loopWindow) {
        FakeWindow* w = loopWindow;
        // The loop is over before the procedure hears of it, so it may start a new one from there.
        // The release that ends a loop is not reported as MouseUp.
        loopWindow = nullptr;
        w->Send(WindowMessage::ExitSizeMove);
        return;
    }
    if (FakeWindow* w = PointerTarget(cursor); w && w->handler) {
        w->handler->MouseUp(button, shift, cursor.x - w->frame.left, cursor.y - w->frame.top);
    }
}

void FakePlatform::ActivateApp(bool active) {
    // The procedure may close windows, so a snapshot is walked. Hidden windows get the message as
    // well.
    for (const auto& entry : Snapshot(windows_)) {
        if (StillThere(windows_, entry)) {
            entry.first->Send(WindowMessage::ActivateApp, active ? 1 : 0);
        }
    }
}

// Each round takes a new snapshot, so a timer created during a tick first runs in the next round.
// TickAll(3) runs a timer that stays enabled three times.
void FakePlatform::TickAll(int n) {
    for (int round = 0; round < n; ++round) {
        // A tick may create or destroy timers: walk a copy, skip the ones gone since.
        for (const auto& entry : Snapshot(timers_)) {
            if (StillThere(timers_, entry)) {
                entry.first->Tick();
            }
        }
    }
}

// Searches depth first: an item, then its submenu, then the next item, so the first match in
// reading order wins if captions repeat. The pointer leads into `items` and is valid only as long
// as that vector is unchanged.
const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, const std::string& caption) {
    for (const MenuItem& item : items) {
        if (item.caption == caption) {
            return &item;
        }
        if (const MenuItem* found = FindMenuItem(item.children, caption)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace quelda::fake
