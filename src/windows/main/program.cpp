#include "windows/main/program.h"

#include <cstdlib>
#include <utility>

#include "commands/actions.h"
#include "commands/copytext.h"
#include "resources/builtin.h"
#include "settings/file_io.h"
#include "settings/ini.h"
#include "windows/favorites/favorites_window.h"
#include "windows/hsb/hsb_window.h"
#include "windows/main/main_window.h"
#include "windows/options/options_dialog.h"
#include "windows/others/others_window.h"
#include "windows/sample/sample_window.h"

namespace quelda {

namespace {

constexpr const char* kHelpFileName = "quelda.html";
constexpr const char* kMainTopic = "main";

}  // namespace

Program::Program(Platform& platform, std::string appDir)
    : Program(platform, PortableFolders(appDir)) {}

Program::Program(Platform& platform, DataFolders folders)
    : platform_(platform),
      folders_(std::move(folders)),
      captionFile_(folders_.data, folders_.captionTranslation) {
    dataIniPath_ = folders_.data + "data.ini";
    webColorDir_ = SuppliedFileFolder(folders_, "webcolor.ini");
}

Program::~Program() {
    Shutdown();
}

void Program::Shutdown() {
    UnloadWindows();
    fileio::ReleaseFlushes();
}

const Surface& Program::Skin() const {
    return mainWindow_ ? mainWindow_->Skin() : BuiltinSkin();
}

// ---------------------------------------------------------------------------
// Start-up

BehaviourContext Program::Context() {
    BehaviourContext ctx;
    ctx.platform = &platform_;
    ctx.settings = &settings_;
    ctx.drag = &drag_;
    ctx.main = &mainWindow_->GetWindow();
    ctx.visibleToolWindow = [this] { return VisibleToolWindow(); };
    return ctx;
}

void Program::LoadWindows() {
    mainWindow_ = std::make_unique<MainWindow>(platform_, *this, settings_, stored_, slots_);
    mainWindow_->Load();
    {
        Window& w = mainWindow_->GetWindow();
        mainProc_ = std::make_unique<MainWindowProc>(Context(), w.CurrentProc());
        w.SetWindowProc(mainProc_.get());
    }
    // The settings the tool windows size and time themselves by at their load.
    settings_.hsbWidth = stored_.hsbWidth;
    settings_.hsbKeepsSize = stored_.hsbKeepsSize;
    settings_.sampleScrollInterval = stored_.sampleScrollInterval;
    settings_.favoritesScrollInterval = stored_.favoritesScrollInterval;
    settings_.sampleCodeForm = stored_.sampleCodeForm;
    popupMenus_ = std::make_unique<PopupMenus>(platform_, *this, slots_, &settings_);
    popupMenus_->LoadCaptions(CurrentCaptions());
}

void Program::LoadToolWindows() {
    if (tools_[0] || !mainWindow_ || ended_) return;
    tools_[ToolIndex(ToolKind::Hsb)] =
        std::make_unique<HsbWindow>(platform_, *this, settings_, slots_);
    tools_[ToolIndex(ToolKind::Sample)] =
        std::make_unique<SampleWindow>(platform_, *this, settings_, slots_);
    tools_[ToolIndex(ToolKind::Favorites)] =
        std::make_unique<FavoritesWindow>(platform_, *this, settings_, slots_);
    tools_[ToolIndex(ToolKind::Others)] =
        std::make_unique<OthersWindow>(platform_, *this, settings_, slots_);
    for (std::size_t n = 0; n < tools_.size(); ++n) {
        tools_[n]->Load();
        Window& w = tools_[n]->GetWindow();
        toolProcs_[n] = tools_[n]->CreateProc(Context(), w.CurrentProc());
        w.SetWindowProc(toolProcs_[n].get());
    }
}

bool Program::Start() {
    const std::string& ini = dataIniPath_;
    if (!folders_.error.empty())
        platform_.MessageBox(folders_.error, "Quelda - Error", MessageIcon::Stop);
    // The disk work of a first start's new files waits until the first picture.
    fileio::HoldFlushes();
    CreateDefaultDataIni(ini);

    if (!LoadWebColors(webColorDir_, webColors_)) {
        fileio::ReleaseFlushes();  // no picture comes
        platform_.MessageBox("Error:Failed web color initialization", "Quelda - Error",
                             MessageIcon::Stop);
        DoAction(Action::End);
        return false;
    }
    const std::string keyIni = folders_.data + "key.ini";
    LoadShortcutKeys(keyIni, keys_);
    // New files that could not be written are run on in memory, from their defaults.
    // Where the folder looked writable (a full disk) nothing has told the user yet.
    if (folders_.error.empty() && (IniKeptInMemory(ini) || IniKeptInMemory(keyIni))) {
        fileio::ReleaseFlushes();  // no disk work waits on the box
        platform_.MessageBox(CannotSaveMessage(folders_.data), "Quelda - Error", MessageIcon::Stop);
    }
    LoadStartupSettings(ini, stored_);

    LoadWindows();
    helpFile_ = SuppliedFilePath(folders_, kHelpFileName);

    // boolSafe is still off here: the stored colours come back unadjusted.
    SetSlotColor(0, IniGetInt(ini, kGeneral, "OuterColor"), true);
    SetSlotColor(1, IniGetInt(ini, kGeneral, "InnerColor"), true);

    // Put the other slot into Focus first so that ChangeFocus runs in full (frames,
    // HSB window, keyboard focus). Stored 0 -> outer, 1 -> inner, 2 -> outer,
    // -1 or 3 -> inner; a flip that names no slot falls back to the outer slot.
    // The flip is taken on the full stored value and narrowed afterwards (64-bit: the
    // stored value may be INT_MIN).
    const long long storedFocus = IniGetInt(ini, kGeneral, "Focus");
    auto focus = static_cast<std::int16_t>(std::llabs(storedFocus - 1));
    int target = std::abs(focus - 1);
    if (target != 0 && target != 1) {
        target = 0;
        focus = 1;
    }
    slots_.ForceFocus(focus);
    ChangeFocus(target);

    settings_.translucent = stored_.translucent;
    settings_.translucencySupported =
        TestTranslucency(platform_, mainWindow_->GetWindow()) ? kTrue : kFalse;
    if (settings_.translucencySupported == kFalse)
        settings_.translucent = kFalse;  // for this run only
    settings_.fade = stored_.fade;
    settings_.translucentAlpha = stored_.translucentAlpha;
    settings_.onTop = stored_.onTop;
    if (settings_.onTop != kFalse) mainWindow_->GetWindow().SetTopmost(true);
    settings_.webSafe = stored_.webSafe;
    settings_.copyWithoutHash = stored_.copyWithoutHash;
    settings_.copyButtonAction = stored_.copyButtonAction;
    settings_.bothSeparator = stored_.bothSeparator;
    settings_.copyWrappers = stored_.copyWrappers;
    settings_.snapDistance = stored_.snapDistance;
    settings_.toolAttached = stored_.toolAttached;
    settings_.dropper = stored_.dropper;

    mainWindow_->GetWindow().Show();
    // ChangeFocus ran while the window was hidden and could not focus the box; the
    // keys must reach the focused slot's box from the first press on.
    (void)mainWindow_->CodeBox(slots_.Focus()).SetFocus();

    const int visibleTool = Narrow16(IniGetInt(ini, kGeneral, "intVis"));
    if (visibleTool >= 1 && visibleTool <= 4) DoAction(ActionAfter(Action::Hsb, visibleTool - 1));
    // Said once, held like a report: the files are not where the user left them.
    if (!folders_.notice.empty()) SetToolTip(folders_.notice, kReportHold);

    // The tool windows are not part of the first picture: they are built once it is
    // on the screen. Then every window is drawn, and until the pointer lights a
    // button or a window is drawn again the built-in skin is not needed in memory.
    platform_.AfterFirstPaint([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        fileio::ReleaseFlushes();
        LoadToolWindows();
        ReleaseBuiltinSkin();
        platform_.TrimWorkingSet();
    });
    if (settings_.dropper.globalKey) ApplyGlobalPickKey();
    return true;
}

// ---------------------------------------------------------------------------
// The end

void Program::SaveLastState() {
    if (!mainWindow_) return;
    LastState st;
    const Rect main = mainWindow_->GetWindow().Frame();
    st.mainXTwips = main.left * kTwipsPerPixel;
    st.mainYTwips = main.top * kTwipsPerPixel;
    st.visibleTool = static_cast<std::int16_t>(VisibleToolIndex() + 1);  // 0: none
    st.outer = slots_.Color(0);
    st.inner = slots_.Color(1);
    st.focus = static_cast<std::int16_t>(slots_.Focus());
    st.toolAttached = settings_.toolAttached != kFalse ? kTrue : kFalse;
    quelda::SaveLastState(dataIniPath_, st);
}

void Program::UnloadWindows() {
    popupMenus_.reset();
    // Each window gets its previous procedure back before its unload runs.
    for (std::size_t n = 0; n < tools_.size(); ++n) {
        if (!tools_[n]) continue;
        if (toolProcs_[n]) tools_[n]->GetWindow().SetWindowProc(toolProcs_[n]->Previous());
        tools_[n]->Unload();
        tools_[n].reset();
        toolProcs_[n].reset();
    }
    if (mainWindow_) {
        if (mainProc_) mainWindow_->GetWindow().SetWindowProc(mainProc_->Previous());
        mainWindow_->Unload();
    }
    mainWindow_.reset();
    mainProc_.reset();
}

void Program::End() {
    if (ended_) return;
    ended_ = true;
    // On the fatal start-up path no window exists and the slots were never read:
    // saving then would overwrite the stored colours with black.
    if (mainWindow_) SaveLastState();
    // The windows go out of sight now and are destroyed once the event loop has
    // returned (Shutdown): this may run inside one of their own handlers.
    if (mainWindow_) mainWindow_->GetWindow().Hide();
    for (const auto& tool : tools_)
        if (tool) tool->GetWindow().Hide();
    platform_.Quit();
}

// ---------------------------------------------------------------------------
// Slots and message line

void Program::SetSlotColor(int index, ColorValue color, bool updateHsb) {
    if (!mainWindow_ || !ColourSlots::Valid(index)) return;
    if (settings_.webSafe != kFalse) color = NearestWebColor(color, webColors_);
    const bool changed = slots_.Set(index, color);
    mainWindow_->ShowSlot(index, changed);
    if (HsbWindow* hsb = GetHsbWindow(); changed && updateHsb && hsb) hsb->ShowColour(color);
}

void Program::ChangeFocus(int index) {
    if (!mainWindow_ || !slots_.SetFocus(index)) return;
    // Each step is attempted whatever the one before gave.
    mainWindow_->DrawFocusFrames();
    if (HsbWindow* hsb = GetHsbWindow()) hsb->ShowColour(slots_.Color(index));
    (void)mainWindow_->CodeBox(index).SetFocus();  // fails while hidden: ignored
}

void Program::UndoColor(int index) {
    if (ColourSlots::Valid(index)) SetSlotColor(index, slots_.Undo(index), true);
}

void Program::SetToolTip(const std::string& text, int hold) {
    if (mainWindow_) mainWindow_->SetToolTip(text, hold);
}

bool Program::ShowDragColor(ColorValue color) {
    if (!mainWindow_) return false;
    if (color != kNoColor && settings_.webSafe != kFalse)
        color = NearestWebColor(color, webColors_);
    return mainWindow_->ShowDragColor(color);
}

void Program::RefreshIdleText() {
    if (mainWindow_) mainWindow_->RefreshIdleText();
}

std::string Program::ClipboardText() {
    return platform_.GetClipboard().Text();
}

std::string Program::CodeText(int index) const {
    return mainWindow_ ? mainWindow_->CodeText(index) : std::string();
}

void Program::CopyToClipboard(const std::string& text) {
    if (!mainWindow_) return;
    quelda::CopyToClipboard(text, settings_.copyWithoutHash != kFalse, platform_.GetClipboard(),
                            mainWindow_->CopyMessage(),
                            [this](const std::string& t, int hold) { SetToolTip(t, hold); });
}

// ---------------------------------------------------------------------------
// Actions

void Program::DoAction(Action action) {
    if (ended_) return;  // every window is gone
    quelda::DoAction(*this, settings_, slots_, action);
}

Window* Program::ToolWindow(int n) const {
    if (n < 0 || n >= static_cast<int>(tools_.size())) return nullptr;
    const auto& tool = tools_[static_cast<std::size_t>(n)];
    return tool ? &tool->GetWindow() : nullptr;
}

// The tool windows are held once, by ToolIndex; each index holds its one kind.
HsbWindow* Program::GetHsbWindow() const {
    return static_cast<HsbWindow*>(tools_[ToolIndex(ToolKind::Hsb)].get());
}

SampleWindow* Program::GetSampleWindow() const {
    return static_cast<SampleWindow*>(tools_[ToolIndex(ToolKind::Sample)].get());
}

FavoritesWindow* Program::GetFavoritesWindow() const {
    return static_cast<FavoritesWindow*>(tools_[ToolIndex(ToolKind::Favorites)].get());
}

OthersWindow* Program::GetOthersWindow() const {
    return static_cast<OthersWindow*>(tools_[ToolIndex(ToolKind::Others)].get());
}

bool Program::ToolVisible(int n) const {
    const Window* w = ToolWindow(n);
    return w != nullptr && w->Visible();
}

int Program::VisibleToolIndex() const {
    for (int n = 0; n < 4; ++n)
        if (ToolVisible(n)) return n;
    return -1;
}

Window* Program::VisibleToolWindow() const {
    return ToolWindow(VisibleToolIndex());
}

void Program::ShowToolWindow(int n) {
    LoadToolWindows();
    Window* w = ToolWindow(n);
    if (w == nullptr || !mainWindow_) return;
    if (w->Visible()) {
        w->Hide();
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (Window* other = ToolWindow(i)) other->Hide();
    for (int i = 0; i < 4; ++i) mainWindow_->DrawToolButton(i, -1);
    mainWindow_->GetWindow().Refresh();

    const Rect m = mainWindow_->GetWindow().Frame();
    const Rect work = platform_.WorkAreaAt(m);
    const Rect f = w->Frame();
    // Left of the main window when it fits on the main window's monitor (beyond a panel
    // or the edge shared with another monitor it would be cut), else right of it.
    const int left = m.left - f.width() > work.left ? m.left - f.width() : m.left + m.width();
    const int top = m.top + f.height() > work.bottom ? work.bottom - f.height() : m.top;
    w->Move(left, top);
    w->Show();
    settings_.toolAttached = kTrue;
    w->SetTopmost(settings_.onTop != kFalse);
}

void Program::Minimum() {
    if (!mainWindow_) return;
    minimizedTool_ = VisibleToolIndex();
    // Without a notification area there would be no icon to bring the window back
    // from: it goes to the task bar instead.
    if (platform_.TrayAvailable())
        mainWindow_->GetWindow().Hide();
    else
        mainWindow_->GetWindow().Minimize();
    for (int n = 0; n < 4; ++n)
        if (ToolVisible(n)) ToolWindow(n)->Hide();
}

void Program::MainShownAgain(int dx, int dy) {
    Window* w = ToolWindow(std::exchange(minimizedTool_, -1));
    if (w == nullptr || w->Visible()) return;
    if (settings_.toolAttached != kFalse && (dx != 0 || dy != 0)) {
        const Rect f = w->Frame();
        w->Move(f.left + dx, f.top + dy);
    }
    w->Show();
    w->SetTopmost(settings_.onTop != kFalse);
}

void Program::ShowRunningWindow() {
    if (mainWindow_) mainWindow_->TrayMessage(kTrayLeftUp);
}

void Program::ShowOptions() {
    if (!mainWindow_) return;
    LoadToolWindows();  // the dialog shows and sets their scroll speeds
    ShowOptionsDialog(platform_, mainWindow_->GetWindow(), *this, settings_, slots_,
                      OptionsPaths{dataIniPath_, folders_.data + "key.ini"}, CurrentCaptions());
    // A global key switched on, off or changed is grabbed or let go at once.
    const DropperSettings& d = settings_.dropper;
    const int want = d.globalKey ? d.keyCode : 0;
    if (want != askedPickKey_ || (want != 0 && d.shift != askedPickShift_)) ApplyGlobalPickKey();
}

int Program::ToolTipInterval() const {
    return mainWindow_ ? mainWindow_->ToolTipTimer().Interval() : 0;
}

void Program::SetToolTipInterval(int ms) {
    if (mainWindow_) mainWindow_->SetToolTipInterval(ms);
}

int Program::ScrollInterval() const {
    const SampleWindow* sample = GetSampleWindow();
    return sample != nullptr ? sample->ScrollTimer().Interval() : 0;
}

void Program::SetScrollIntervals(int ms) {
    LoadToolWindows();
    if (SampleWindow* sample = GetSampleWindow()) sample->SetScrollInterval(ms);
    if (FavoritesWindow* favorites = GetFavoritesWindow()) favorites->SetScrollInterval(ms);
}

void Program::AddFavorite() {
    if (FavoritesWindow* favorites = Favorites()) favorites->AddColor();
}

FavoritesWindow* Program::Favorites() {
    LoadToolWindows();
    return GetFavoritesWindow();
}

void Program::SetAllOnTop(bool front) {
    if (!mainWindow_) return;
    mainWindow_->GetWindow().SetTopmost(front);
    for (int n = 0; n < 4; ++n)
        if (ToolVisible(n)) ToolWindow(n)->SetTopmost(front);
}

void Program::TrimWorkingSet() {
    platform_.TrimWorkingSet();
}

// ---------------------------------------------------------------------------
// Keys, menus, help, dragging

void Program::ForwardKey(int keyCode, int shift) {
    // A tool window's key: only one tool window is open at a time, so it is that one.
    const int tool = VisibleToolIndex();
    KeyDown(tool < 0 ? kMainTopic : tools_[static_cast<std::size_t>(tool)]->HelpTopic(), keyCode,
            shift);
}

void Program::KeyDown(const char* helpTopic, int keyCode, int shift) {
    if (ended_) return;
    if (keyCode == vk::F1 && shift == 0) OpenHelp(helpTopic);
    if (keys_.enabled != kFalse) {
        OnShortcutKey(keys_, static_cast<std::int16_t>(keyCode), static_cast<std::int16_t>(shift),
                      [this](std::int32_t action) {
                          if (action >= 0 && action < kActionCount)
                              DoAction(static_cast<Action>(action));
                      });
    }
}

void Program::MainKeyDown(int keyCode, int shift) {
    KeyDown(kMainTopic, keyCode, shift);
}

void Program::OpenHelp(const std::string& anchor) {
    platform_.ShowHelp(helpFile_.empty() ? folders_.data + kHelpFileName : helpFile_, anchor);
}

void Program::ShowMenu(MenuKind menu) {
    if (popupMenus_) popupMenus_->Popup(menu);
}

void Program::DeleteFavorite() {
    if (FavoritesWindow* favorites = Favorites()) favorites->DeleteColor();
}

void Program::RenameFavorite() {
    if (FavoritesWindow* favorites = Favorites()) favorites->RenameColor();
}

void Program::ImportPalette() {
    if (FavoritesWindow* favorites = Favorites()) favorites->ImportPalette();
}

void Program::ExportPalette() {
    if (FavoritesWindow* favorites = Favorites()) favorites->ExportPalette();
}

void Program::StartDrag(Window& self) {
    if (!mainWindow_) return;
    Window& main = mainWindow_->GetWindow();
    Rect partner{};
    if (&self == &main) {
        if (const Window* tool = VisibleToolWindow()) partner = tool->Frame();
    } else {
        partner = main.Frame();
    }
    BeginDrag(platform_, self, partner, drag_);
}

Rect Program::MainRect() const {
    return mainWindow_ ? mainWindow_->GetWindow().Frame() : Rect{};
}

}  // namespace quelda
