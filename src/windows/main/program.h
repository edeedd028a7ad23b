#pragma once
// The program module: start-up and the end sequence, the colour slots, the
// dispatcher's primitives, and everything the windows ask of the program.

#include <array>
#include <memory>
#include <string>

#include "commands/dispatcher.h"
#include "commands/program_services.h"
#include "settings/captions.h"
#include "settings/data_folder.h"
#include "settings/settings.h"
#include "settings/shortcuts.h"
#include "settings/webcolors.h"
#include "state/slots.h"
#include "windows/behaviour/behaviour.h"
#include "windows/behaviour/tool_window.h"
#include "windows/main/main_window.h"
#include "windows/menus/popup_menus.h"

namespace quelda {

class HsbWindow;
class SampleWindow;
class FavoritesWindow;
class OthersWindow;

class Program final : public ProgramServices {
  public:
    /// Every file in one folder (ending with "/"), as in a portable folder.
    Program(Platform& platform, std::string appDir);
    /// The files where `folders` puts them (data_folder.h): written ones and the user's
    /// own in folders.data, the supplied ones found there or in folders.supplied. A
    /// notice is said on the message line once the windows are up; an error is shown
    /// in a message box before them.
    Program(Platform& platform, DataFolders folders);
    /// Unloads the windows if Shutdown has not.
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Start-up: data.ini, the web colours, the shortcut keys, every window hidden,
    /// the stored slots, focus and options, the main window shown, the last tool
    /// window reopened. False when the program must end at once (no usable
    /// webcolor.ini: the message box has been shown and the end action has run).
    bool Start();
    /// Writes MainX, MainY, intVis, OuterColor, InnerColor, Focus and BAtt.
    void SaveLastState();
    bool Ended() const { return ended_; }
    /// After the event loop has returned: unloads every window in the end order, each
    /// after restoring its procedure. The end action only hides the windows and ends
    /// the loop, so no window is destroyed while one of its handlers runs.
    void Shutdown();

    // ProgramServices
    void SetSlotColor(int index, ColorValue color, bool updateHsb) override;
    void ChangeFocus(int index) override;
    void UndoColor(int index) override;
    std::string CodeText(int index) const override;
    /// With boolSafe on, the drag's colour as the slot would take it: the nearest web colour.
    bool ShowDragColor(ColorValue color) override;
    void RefreshIdleText() override;
    void SetToolTip(const std::string& text, int hold) override;
    /// Runs one action; after the end action every further one is ignored.
    void DoAction(Action action) override;
    void CopyToClipboard(const std::string& text) override;
    std::string ClipboardText() override;
    RandomSource& Random() override { return random_ != nullptr ? *random_ : ClockRandomSource(); }
    void TrimWorkingSet() override;
    bool ToolVisible(int n) const override;
    void ShowToolWindow(int n) override;
    void Minimum() override;
    /// Brings back the tool window Minimum hid, where it was (moved with the main
    /// window when attached to it).
    void MainShownAgain(int dx, int dy) override;
    void End() override;
    void ShowOptions() override;
    void SetAllOnTop(bool front) override;
    void ShowMenu(MenuKind menu) override;
    void StartDrag(Window& self) override;
    Rect MainRect() const override;
    /// A tool window's key-down: F1 without modifiers opens the help at the open tool
    /// window's topic; then, with shortcut keys on, the key goes to the shortcut table.
    void ForwardKey(int keyCode, int shift) override;
    void MainKeyDown(int keyCode, int shift) override;
    void OpenHelp(const std::string& anchor) override;
    ShortcutTable& ShortcutKeys() override { return keys_; }
    void AddFavorite() override;
    void DeleteFavorite() override;
    void RenameFavorite() override;
    void ImportPalette() override;
    void ExportPalette() override;
    int ToolTipInterval() const override;
    void SetToolTipInterval(int ms) override;
    int ScrollInterval() const override;
    void SetScrollIntervals(int ms) override;
    const std::string& AppDir() const override { return folders_.data; }
    const Captions& CurrentCaptions() override { return captionFile_.Current(); }
    const WebColorTable& WebColors() const override { return webColors_; }
    const std::string& WebColorDir() const override { return webColorDir_; }
    const Surface& Skin() const override;

    /// What a left click on the tray icon does: the main window comes back from the
    /// tray or the task bar, on the screen, and is activated. For a second start.
    void ShowRunningWindow();

    /// The dropper from anywhere (quelda --dropper, the global pick key): a pick over
    /// the whole desktop whose colour goes into the focused slot and is copied as a
    /// click on that slot's copy button does. Escape cancels (said on the message
    /// line). A request while a pick runs is ignored.
    void StartDropper();
    /// Grabs the global pick key as the settings say, or lets it go; a key that cannot
    /// be had (another program holds it, no X11, no such key) is said in a message box.
    void ApplyGlobalPickKey();

    // For the program and tests
    Settings& GetSettings() { return settings_; }
    const ColourSlots& Slots() const { return slots_; }
    /// The source of the random colours (the clock-seeded one unless set; a test may
    /// give a seeded one so that a run replays exactly). Not owned.
    void SetRandomSource(RandomSource* source) { random_ = source; }
    const std::string& DataIniPath() const { return dataIniPath_; }
    const std::string& HelpFile() const { return helpFile_; }
    DragState& Drag() { return drag_; }
    /// Tool window n (a ToolIndex), or nullptr until the tool windows are built
    /// (LoadToolWindows) and after unloading.
    Window* ToolWindow(int n) const;
    /// The first visible of the HSB, sample, favourite and others windows, or nullptr.
    Window* VisibleToolWindow() const;
    MainWindow* GetMainWindow() const { return mainWindow_.get(); }
    /// The tool windows by kind, or nullptr while ToolWindow gives nullptr.
    HsbWindow* GetHsbWindow() const;
    SampleWindow* GetSampleWindow() const;
    FavoritesWindow* GetFavoritesWindow() const;
    OthersWindow* GetOthersWindow() const;
    PopupMenus* GetPopupMenus() const { return popupMenus_.get(); }

  private:
    void LoadWindows();
    /// Builds the tool windows unless they exist (or the program is ending): after the
    /// main window's first paint, or sooner when one of them is asked for.
    void LoadToolWindows();
    /// The favourites window, built first when it is not yet; nullptr once ending.
    FavoritesWindow* Favorites();
    void UnloadWindows();
    BehaviourContext Context();
    /// Index of the first visible tool window (a ToolIndex), or -1.
    int VisibleToolIndex() const;
    /// F1 opens the help at helpTopic; the key then goes to the shortcut table.
    void KeyDown(const char* helpTopic, int keyCode, int shift);
    /// The answer of StartDropper's pick.
    void TakeDropperPick(const DesktopPick& answer, bool oneDesktopPixel);

    Platform& platform_;
    DataFolders folders_;
    // caption.ini of the data folder: looked at again whenever texts are built (the
    // windows at their load, the options dialog at each opening).
    CaptionFile captionFile_;
    std::string webColorDir_;
    std::string dataIniPath_;
    std::string helpFile_;
    Settings settings_;
    /// data.ini as read once at start-up; start-up takes its values step by step.
    Settings stored_;
    WebColorTable webColors_{};
    ShortcutTable keys_;
    DragState drag_;
    ColourSlots slots_;
    bool ended_ = false;
    /// The tool window (a ToolIndex) Minimum hid, until the main window is back; -1.
    int minimizedTool_ = -1;
    RandomSource* random_ = nullptr;
    bool dropperRunning_ = false;
    /// The global pick key last asked for (keyCode, shift; 0: none), held or not.
    int askedPickKey_ = 0;
    int askedPickShift_ = 0;

    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<MainWindowProc> mainProc_;
    /// The tool windows by ToolIndex, with the procedures installed on them.
    std::array<std::unique_ptr<ToolForm>, 4> tools_;
    std::array<std::unique_ptr<ChainedWindowProc>, 4> toolProcs_;
    std::unique_ptr<PopupMenus> popupMenus_;
    /// Held by the work left for after the first paint: gone, the work does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quelda
