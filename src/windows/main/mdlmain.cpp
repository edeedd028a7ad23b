/*
 * Owns the main window, four tool windows and the popup menus, and carries calls, colours and keys
 * between them. Main reads the ini files into stored_, builds the windows and copies the values
 * into the live settings_ in stages, because some must be set before a window loads and others
 * only after the slot colours are back. The window procedures share settings_ and drag_ through
 * the pointers that Context hands out. Actions and keys pass through DoAction and KeyDown, which
 * do nothing once ended_ is set. End saves the state while the windows still exist, then unloads
 * them and quits.
 */
#include "windows/main/mdlmain.h"

#include <cstdlib>
#include <utility>

#include "commands/actions.h"
#include "commands/copytext.h"
#include "resources/builtin.h"
#include "settings/ini.h"
#include "windows/favorites/favorites.h"
#include "windows/hsb/hsb.h"
#include "windows/main/frmmain.h"
#include "windows/others/others.h"
#include "windows/sample/sample.h"

namespace quelda {

namespace {

constexpr const char* kHelpFileName = "quelda.html";
// Help topics of the windows, in the order main, HSB, sample, favourite, others.
constexpr const char* kMainTopic = "main";
// Indexed by the result of VisibleToolIndex, so the order must match the tool numbers that
// ToolWindow switches on.
constexpr std::array<const char*, 4> kToolTopics = {"hsb", "sample", "favorites", "others"};

}  // namespace

// File names are appended to appDir directly, so it must already end in a path separator. The body
// reads appDir_ because the parameter has been moved from by then.
MdlMain::MdlMain(Platform& platform, std::string appDir)
    : platform_(platform), appDir_(std::move(appDir)) {
    dataIniPath_ = appDir_ + "data.ini";
}

// Does not save the last state; only End does. After End this finds empty pointers and does
// nothing more.
MdlMain::~MdlMain() {
    UnloadWindows();
}

const Surface& MdlMain::Skin() const {
    return frmMain_ ? frmMain_->Skin() : BuiltinSkin();
}

// ---------------------------------------------------------------------------
// Start-up

BehaviourContext MdlMain::Context() {
    // Dereferences frmMain_, so it may be called only once the main window exists. The open tool
    // window is passed as a function because it changes while the program runs.
    BehaviourContext ctx;
    ctx.platform = &platform_;
    ctx.settings = &settings_;
    ctx.drag = &drag_;
    ctx.main = &frmMain_->GetWindow();
    ctx.visibleToolWindow = [this] { return VisibleToolWindow(); };
    return ctx;
}

// The main window must come first, since each later Context call needs its address. Every window
// is loaded before its procedure is replaced, and the new procedure is given the one it replaces
// so that UnloadWindows can put it back.
void MdlMain::LoadWindows() {
    frmMain_ = std::make_unique<FrmMain>(*this);
    frmMain_->Form_Load();
    {
        Window& w = frmMain_->GetWindow();
        mainProc_ = std::make_unique<MainWindowProc>(Context(), w.CurrentProc());
        w.SetWindowProc(mainProc_.get());
    }
    // The settings the tool windows size and time themselves by at their load.
    settings_.HSBW = stored_.HSBW;
    settings_.boolHSBW = stored_.boolHSBW;
    settings_.SmplScrl = stored_.SmplScrl;
    settings_.FvrtScrl = stored_.FvrtScrl;
    settings_.WaySampleText = stored_.WaySampleText;
    frmHSB_ = std::make_unique<FrmHSB>(platform_, *this);
    frmHSB_->Form_Load();
    {
        Window& w = frmHSB_->GetWindow();
        hsbProc_ = std::make_unique<HsbWindowProc>(Context(), w.CurrentProc());
        w.SetWindowProc(hsbProc_.get());
    }
    // toolProcs_ has no entry for the HSB window, whose procedure has its own type and member. Its
    // indexes are therefore one lower than those of kToolTopics: sample is 0 here and 1 there.
    auto installTool = [this](Window& w, std::unique_ptr<ToolWindowProc>& proc) {
        proc = std::make_unique<ToolWindowProc>(Context(), w.CurrentProc());
        w.SetWindowProc(proc.get());
    };
    frmSmpl_ = std::make_unique<FrmSmpl>(platform_, *this);
    frmSmpl_->Form_Load();
    installTool(frmSmpl_->GetWindow(), toolProcs_[0]);
    frmFvrt_ = std::make_unique<FrmFvrt>(platform_, *this);
    frmFvrt_->Form_Load();
    installTool(frmFvrt_->GetWindow(), toolProcs_[1]);
    frmOthr_ = std::make_unique<FrmOthr>(platform_, *this);
    frmOthr_->Form_Load();
    installTool(frmOthr_->GetWindow(), toolProcs_[2]);
    frmMenu_ = std::make_unique<FrmMenu>(platform_, *this, appDir_);
    frmMenu_->Form_Load();
}

bool MdlMain::Main() {
    const std::string& ini = dataIniPath_;
    CreateDefaultDataIni(ini);

    if (!LoadWebColors(appDir_, webColors_)) {
        platform_.MessageBox("Error:Failed web color initialization", "Quelda - Error",
                             MessageIcon::Stop);
        DoAction(enEnd);
        return false;
    }
    LoadShortcutKeys(appDir_ + "key.ini", keys_);
    LoadStartupSettings(ini, stored_);

    LoadWindows();
    helpFile_ = appDir_ + kHelpFileName;

    // boolSafe is still off here: the stored colours come back unadjusted.
    ChangeCol(0, IniGetInt(ini, kGeneral, "OuterColor"), true);
    ChangeCol(1, IniGetInt(ini, kGeneral, "InnerColor"), true);

    // Put the other slot into Focus first so that ChangeFocus runs in full (frames,
    // HSB window, keyboard focus). Stored 0 -> outer, 1 -> inner, 2 -> outer,
    // -1 or 3 -> inner; a flip that names no slot falls back to the outer slot.
    // The flip is taken on the full stored value and narrowed afterwards (64-bit: the
    // stored value may be INT_MIN).
    const long long storedFocus = IniGetInt(ini, kGeneral, "Focus");
    // A stored 3 gives focus_ 2 and target 1, the inner slot. A stored 5 gives focus_ 4 and target
    // 3, which is no slot, so the fallback sets target 0 and focus_ 1.
    focus_ = static_cast<std::int16_t>(std::llabs(storedFocus - 1));
    int target = std::abs(focus_ - 1);
    if (target != 0 && target != 1) {
        target = 0;
        focus_ = 1;
    }
    ChangeFocus(target);

    settings_.boolTrans = stored_.boolTrans;
    settings_.TransSupported = TestTranslucency(platform_, frmMain_->GetWindow()) ? kTrue : kFalse;
    if (settings_.TransSupported == kFalse) settings_.boolTrans = kFalse;  // for this run only
    settings_.boolFade = stored_.boolFade;
    settings_.intTrans = stored_.intTrans;
    settings_.boolFront = stored_.boolFront;
    if (settings_.boolFront != kFalse) frmMain_->GetWindow().SetTopmost(true);
    settings_.boolSafe = stored_.boolSafe;
    settings_.BWithoutSharp = stored_.BWithoutSharp;
    settings_.WayHeader = stored_.WayHeader;
    settings_.strBoth = stored_.strBoth;
    settings_.Complement = stored_.Complement;
    settings_.Snap = stored_.Snap;
    settings_.BAtt = stored_.BAtt;

    frmMain_->GetWindow().Show();
    // ChangeFocus ran while the window was hidden and could not focus the box; the
    // keys must reach the focused slot's box from the first press on.
    (void)frmMain_->CodeBox(focus_).SetFocus();

    const int intVis = Narrow16(IniGetInt(ini, kGeneral, "intVis"));
    // The stored number is the tool index plus one, as SaveLastState writes it: 3 becomes enHSB +
    // 2, the tool with index 2. The four actions must stay consecutive and in tool order. With 0
    // or a number out of range no tool opens.
    if (intVis >= 1 && intVis <= 4) DoAction(enHSB + intVis - 1);

    platform_.TrimWorkingSet();
    return true;
}

// ---------------------------------------------------------------------------
// The end

void MdlMain::SaveLastState() {
    // Position and open tool are read from the live windows, so this has to run before
    // UnloadWindows.
    if (!frmMain_) return;
    LastState st;
    const Rect main = frmMain_->GetWindow().Frame();
    st.mainXTwips = main.left * kTwipsPerPixel;
    st.mainYTwips = main.top * kTwipsPerPixel;
    st.intVis = static_cast<std::int16_t>(VisibleToolIndex() + 1);  // 0: none
    st.outer = slotColors_[0];
    st.inner = slotColors_[1];
    st.focus = focus_;
    st.bAtt = settings_.BAtt != kFalse ? kTrue : kFalse;
    quelda::SaveLastState(dataIniPath_, st);
}

// Tool windows go before the main window because their procedures were given a pointer to it. Each
// pointer is reset on the way, so a second call has nothing left to do.
void MdlMain::UnloadWindows() {
    frmMenu_.reset();
    auto unloadTool = [](auto& form, auto& proc) {
        if (form) {
            // The window gets its previous procedure back before Form_Unload, and the form is
            // destroyed before the procedure object, so the window is not left pointing at a
            // destroyed procedure.
            if (proc) form->GetWindow().SetWindowProc(proc->Previous());
            form->Form_Unload();
        }
        form.reset();
        proc.reset();
    };
    unloadTool(frmHSB_, hsbProc_);
    unloadTool(frmSmpl_, toolProcs_[0]);
    unloadTool(frmFvrt_, toolProcs_[1]);
    unloadTool(frmOthr_, toolProcs_[2]);
    unloadTool(frmMain_, mainProc_);
}

void MdlMain::End() {
    if (ended_) return;
    // Set before the work starts, so that a call arriving while the windows unload cannot run the
    // shutdown twice.
    ended_ = true;
    // On the fatal start-up path no window exists and the slots were never read:
    // saving then would overwrite the stored colours with black.
    if (frmMain_) SaveLastState();
    UnloadWindows();
    platform_.Quit();
}

// ---------------------------------------------------------------------------
// Slots and message line

ColorValue MdlMain::SlotColors(int index) const {
    return index == 0 || index == 1 ? slotColors_[static_cast<std::size_t>(index)] : kNoColor;
}

// The main form does the slot work. This and the similar forwarders below do nothing before it is
// created or after it is unloaded.
void MdlMain::ChangeCol(int index, ColorValue color, bool boolHSB) {
    if (frmMain_) frmMain_->ChangeCol(index, color, boolHSB);
}

void MdlMain::ChangeFocus(int index) {
    if (frmMain_) frmMain_->ChangeFocus(index);
}

void MdlMain::UndoCol(int index) {
    if (frmMain_) frmMain_->UndoCol(index);
}

void MdlMain::SetToolTip(const std::string& text, int hold) {
    if (frmMain_) frmMain_->SetToolTip(text, hold);
}

std::string MdlMain::TxtCol(int index) const {
    return frmMain_ ? frmMain_->TxtCol(index) : std::string();
}

void MdlMain::CopyToClipboard(const std::string& text) {
    if (!frmMain_) return;
    // The qualified name is needed: inside the class, the member of the same name hides the free
    // function.
    quelda::CopyToClipboard(text, settings_.BWithoutSharp != kFalse, platform_.GetClipboard(),
                            frmMain_->CopyMessage(),
                            [this](const std::string& t, int hold) { SetToolTip(t, hold); });
}

// ---------------------------------------------------------------------------
// Actions

void MdlMain::DoAction(int code) {
    if (ended_) return;  // every window is gone
    quelda::DoAction(*this, code);
}

// Null stands both for an unknown number and for a window that is not loaded, so callers need one
// check for the two cases.
Window* MdlMain::ToolWindow(int n) const {
    switch (n) {
        case kToolHSB:
            return frmHSB_ ? &frmHSB_->GetWindow() : nullptr;
        case kToolSample:
            return frmSmpl_ ? &frmSmpl_->GetWindow() : nullptr;
        case kToolFavorite:
            return frmFvrt_ ? &frmFvrt_->GetWindow() : nullptr;
        case kToolOthers:
            return frmOthr_ ? &frmOthr_->GetWindow() : nullptr;
        default:
            return nullptr;
    }
}

bool MdlMain::ToolVisible(int n) const {
    const Window* w = ToolWindow(n);
    return w != nullptr && w->Visible();
}

int MdlMain::VisibleToolIndex() const {
    for (int n = 0; n < 4; ++n)
        if (ToolVisible(n)) return n;
    return -1;
}

Window* MdlMain::VisibleToolWindow() const {
    // With no tool open the index is -1, which ToolWindow turns into null.
    return ToolWindow(VisibleToolIndex());
}

// Works as a toggle: asking for the tool that is already open just hides it. Otherwise all tools
// are hidden first, which keeps at most one open, as VisibleToolIndex and ForwardKey expect.
void MdlMain::ShowToolWindow(int n) {
    Window* w = ToolWindow(n);
    if (w == nullptr || !frmMain_) return;
    if (w->Visible()) {
        w->Hide();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (Window* other = ToolWindow(i)) other->Hide();
    for (int i = 0; i < 4; ++i) frmMain_->BltBtn2(i, -1);
    frmMain_->GetWindow().Refresh();

    const Rect work = platform_.WorkArea();
    const Rect m = frmMain_->GetWindow().Frame();
    const Rect f = w->Frame();
    // Prefers the left side of the main window. With the main window at 300 and a tool 200 wide,
    // left is 100; with it at 150 the result would be -50, so the tool goes to the right edge
    // instead. A result of exactly 0 also goes right.
    const int left = m.left - f.width() > 0 ? m.left - f.width() : m.left + m.width();
    // Tops are aligned unless the tool would pass the bottom of the work area. With top 900,
    // height 200 and bottom 1040, it moves up to 840.
    const int top = m.top + f.height() > work.bottom ? work.bottom - f.height() : m.top;
    w->Move(left, top);
    w->Show();
    settings_.BAtt = kTrue;
    // Applied at each showing, because SetFrontAll skips hidden tools and their flag may be out of
    // date.
    w->SetTopmost(settings_.boolFront != kFalse);
}

// The tool is really hidden here, so a state saved before one is shown again records no open tool.
void MdlMain::Minimum() {
    if (!frmMain_) return;
    frmMain_->GetWindow().Hide();
    for (int n = 0; n < 4; ++n)
        if (ToolVisible(n)) ToolWindow(n)->Hide();
}

void MdlMain::ShowOptions() {
    // The options dialog is not built yet.
}

bool MdlMain::FavoriteVisible() const {
    return ToolVisible(kToolFavorite);
}

void MdlMain::ColorAdd() {
    if (frmFvrt_) frmFvrt_->ColorAdd();
}

// Changes the windows only, not settings_.boolFront, which ShowToolWindow reads for tools opened
// later.
void MdlMain::SetFrontAll(bool front) {
    if (!frmMain_) return;
    frmMain_->GetWindow().SetTopmost(front);
    for (int n = 0; n < 4; ++n)
        if (ToolVisible(n)) ToolWindow(n)->SetTopmost(front);
}

void MdlMain::TrimWorkingSet() {
    platform_.TrimWorkingSet();
}

// ---------------------------------------------------------------------------
// Keys, menus, help, dragging

void MdlMain::ForwardKey(int keyCode, int shift) {
    // A tool window's key: only one tool window is open at a time, so it is that one.
    const int tool = VisibleToolIndex();
    KeyDown(tool < 0 ? kMainTopic : kToolTopics[static_cast<std::size_t>(tool)], keyCode, shift);
}

void MdlMain::KeyDown(const char* helpTopic, int keyCode, int shift) {
    if (ended_) return;
    // Help does not depend on boolKey, and F1 still goes on to the shortcut table afterwards.
    if (keyCode == vk::F1 && shift == 0) OpenHelp(helpTopic);
    if (keys_.boolKey != kFalse) {
        OnShortcutKey(keys_, static_cast<std::int16_t>(keyCode), static_cast<std::int16_t>(shift),
                      [this](std::int32_t action) { DoAction(action); });
    }
}

void MdlMain::MainKeyDown(int keyCode, int shift) {
    KeyDown(kMainTopic, keyCode, shift);
}

void MdlMain::OpenHelp(const std::string& anchor) {
    // helpFile_ is filled in Main only after the windows are loaded; until then the path is built
    // here.
    platform_.ShowHelp(helpFile_.empty() ? appDir_ + kHelpFileName : helpFile_, anchor);
}

void MdlMain::ShowMenu(MenuKind menu) {
    if (frmMenu_) frmMenu_->Popup(menu);
}

bool MdlMain::ToolWindowVisible(int action) const {
    // Reverses the mapping used at start-up. An action outside the four tool actions gives a
    // number ToolWindow does not know, and so false.
    return ToolVisible(action - enHSB);
}

void MdlMain::FavoriteDelete() {
    if (frmFvrt_) frmFvrt_->ColorDelete();
}

void MdlMain::FavoriteRename() {
    if (frmFvrt_) frmFvrt_->ColorRename();
}

// The partner is the other window of the pair: the open tool when the main window is dragged, the
// main window when a tool is. It stays an empty rectangle when the main window is dragged with no
// tool open.
void MdlMain::StartDrag(Window& self) {
    if (!frmMain_) return;
    Window& main = frmMain_->GetWindow();
    Rect partner{};
    if (&self == &main) {
        if (const Window* tool = VisibleToolWindow()) partner = tool->Frame();
    } else {
        partner = main.Frame();
    }
    BeginDrag(platform_, self, partner, drag_);
}

Rect MdlMain::MainRect() const {
    return frmMain_ ? frmMain_->GetWindow().Frame() : Rect{};
}

}  // namespace quelda
