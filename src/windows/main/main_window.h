#pragma once
// The main window: the skinned frame with its buttons, the two colour slots with
// their code boxes, and the message line every window reports to.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "colour/colour.h"
#include "commands/program_services.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "state/slots.h"
#include "windows/behaviour/hot_areas.h"
#include "windows/behaviour/keyboard_focus.h"

namespace quelda {

class MainWindow : public WindowHandler, public AccessibleSource {
  public:
    static constexpr int kWidth = 120;   // client pixels (1800 twips)
    static constexpr int kHeight = 150;  // client pixels (2250 twips)
    static constexpr int kButtonCount = 11;
    /// Index of the message line's record; its state holds the scroll position.
    static constexpr int kMessageLine = 6;
    static constexpr int kLabelWidth = 66;

    /// stored: data.ini as start-up read it once.
    MainWindow(Platform& platform, ProgramServices& host, Settings& settings,
               const Settings& stored, const ColourSlots& slots);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    /// Creates the window hidden, loads the skin and the settings, draws it and
    /// adds the notification-area icon. The module installs the procedure afterwards.
    void Load();
    /// Removes the notification-area icon and stops the message-line timer.
    void Unload();
    Window& GetWindow() { return *window_; }
    const Window& GetWindow() const { return *window_; }

    // Public methods of the window
    /// Draws tool button n (0 HSB, 1 sample, 2 favourite, 3 others) in a state
    /// (-1: its stored one) without storing it.
    void DrawToolButton(int n, int state);
    void SetToolTip(const std::string& text, int hold);
    /// Shows slot `index` after the module stored a colour: the code box text, the
    /// swatches when the colour changed, and the contrast read-out.
    void ShowSlot(int index, bool changed);
    /// A tool window's drag has `color` under the pointer (kNoColor: it is over): the
    /// read-out shows the contrast the slots would have with it in the focused slot.
    /// True when the message line shows that read-out.
    bool ShowDragColor(ColorValue color);
    /// The idle text built again (the read-out switched), shown where it was shown.
    void RefreshIdleText();
    /// The message line's idle text: the short contrast of the inner colour on the
    /// outer while the read-out is on, else ToolTextMain11.
    std::string IdleText();
    std::string CopyReport(const std::string& copied) const;

    // Drawing
    void InitButtons();
    void DrawWindow();
    void DrawButton(int index, int state);
    void DrawSlot(int index);
    void DrawFocusFrames();

    /// The first button of the hit-test order under the client point, or -1.
    int HitTest(int x, int y) const;

    // Message line
    void ScrollMessage();
    void ToolTipTimerTick();
    void LoadToolTexts(const Captions& captions);
    /// The options dialog changes the interval while the program runs (0 stops).
    void SetToolTipInterval(int ms);
    /// Runs the message-line timer only while it has work: a text wider than the line
    /// scrolls, or a report is held. A tick that finds every window hidden stops it;
    /// call this after showing a window again so that pending work resumes.
    void UpdateToolTipTimer();

    // State, for the module and for tests
    const Surface& Skin() const;
    std::string CodeText(int index) const;
    TextBox& CodeBox(int index) { return *codeBoxes_[static_cast<std::size_t>(index & 1)]; }
    /// The code box being edited (0 or 1), -1 while both are read-only.
    int EditedCodeBox() const { return editing_; }
    /// Makes code box `index` editable with its code selected, focusing its slot.
    void BeginCodeEntry(int index);
    const ButtonRect& Button(int index) const { return areas_[index]; }
    ColorValue UndoColor(int index) const { return slots_.Undo(index & 1); }
    const std::string& MessageText() const { return messageText_; }
    std::string MessageShown() const;
    int HoldTicks() const { return holdTicks_; }
    /// What a click on slot `slot`'s copy button does (WayHeader): a copy, an extended
    /// copy, or the slot's copy menu.
    void RunCopyButton(int slot);
    const std::string& CopyMessage() const { return copyMessage_; }
    const std::string& ToolText(int index) const {
        return toolTexts_[static_cast<std::size_t>(index)];
    }
    ColorValue FrameColor() const { return frameColor_; }
    ColorValue SelectionFrameColor() const { return selectionFrameColor_; }
    Timer& ToolTipTimer() { return *toolTipTimer_; }

    // WindowHandler
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int buttons, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void KeyDown(int keyCode, int shift) override;
    void CloseRequest() override;
    void TrayMessage(int mouseMessage) override;

    // AccessibleSource (main_window_access.cpp): the areas, the code boxes and the
    // message line, in the order of the keyboard walk.
    static constexpr int kOuterCodeItem = kControlItemBase;
    static constexpr int kInnerCodeItem = kControlItemBase + 1;
    static constexpr int kMessageItem = kControlItemBase + 2;
    std::vector<AccessibleItem> AccessibleItems() const override;
    bool DoAccessibleAction(int id) override;
    bool FocusAccessible(int id) override { return focus_.Set(id); }
    const KeyboardFocus& Focus() const { return focus_; }
    /// A key of the window or of a code box: a key a shortcut binds runs its command,
    /// the walk keys walk. True when the walk used the key.
    bool WalkKey(int keyCode, int shift);

  private:
    class CodeBoxEvents;

    void LoadSettings();
    /// Whether b is a tool button (7..10) whose window is shown.
    bool ToolButtonOpen(int b) const;
    int TextWidth(const std::string& text) const;
    /// Shows `shown` in the message line unless it shows that already.
    void ShowMessage(const std::string& shown);
    /// Whether any of the program's windows is shown.
    bool AnyWindowShown() const;
    std::string CodeOf(ColorValue color) const;
    /// The largest font, 12 pixels down to 8, that shows the old forms' widest codes
    /// whole in the code boxes.
    void FitCodeFont();
    bool CodeBoxKeyDown(int index, int keyCode, int shift);
    /// Enter: the typed code into the slot; a code that names no colour keeps the box
    /// editable with the text, and the message line says why.
    void CommitCodeEntry();
    /// Escape, or the focus gone: the slot's code back, read-only again.
    void CancelCodeEntry();
    void EndCodeEntry();
    /// Shows the idle text as a hover text and notes it as the read-out shown.
    void ShowIdleText();
    /// The short contrast of text on background, built again only for another pair.
    const std::string& ShortContrast(ColorValue text, ColorValue background);
    /// Shows the back image; a focus mark the drawing covered is drawn again first.
    void RefreshWindow();
    void SetUpAccess();

    Platform& platform_;
    ProgramServices& host_;
    Settings& settings_;
    const Settings& stored_;
    const ColourSlots& slots_;
    std::unique_ptr<Window> window_;
    std::optional<Surface> loadedSkin_;  // img.bmp, when it exists and decodes
    std::array<std::unique_ptr<TextBox>, 2> codeBoxes_;
    // Whether the boxes' font was last fitted for a hexadecimal form; none yet.
    std::optional<bool> fittedHex_;
    std::array<std::unique_ptr<CodeBoxEvents>, 2> codeBoxEvents_;
    std::unique_ptr<Label> messageLabel_;
    std::unique_ptr<Timer> toolTipTimer_;
    std::unique_ptr<TrayIcon> tray_;

    HotAreas areas_{kButtonCount};
    KeyboardFocus focus_;
    std::array<std::string, 12> toolTexts_;
    std::string copyMessage_;
    std::string messageText_;
    std::string messageShown_;     // what the label shows, so an unchanged text is not set
    bool messageScrolls_ = false;  // messageText_ is wider than the line
    int holdTicks_ = 0;
    bool unloaded_ = false;  // Unload ran: the message-line timer stays off
    int editing_ = -1;       // the code box being edited, -1 none
    // The colour a tool window's drag would put into the focused slot; kNoColor none.
    ColorValue dragColor_ = kNoColor;
    // The idle or drag read-out last put on the message line: while the line still
    // shows it, a colour change replaces it.
    std::string readoutShown_;
    ColorValue contrastText_ = kNoColor, contrastBackground_ = kNoColor;
    std::string contrastShort_;
    ColorValue frameColor_ = 0;
    ColorValue selectionFrameColor_ = 0;
};

}  // namespace quelda
