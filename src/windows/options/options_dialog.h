#pragma once
// The options dialog: four pages of standard controls built from a DialogLayout, filled
// from the settings in use, saved on OK. The logic lives in options_model.h; this is
// the view that maps it onto the platform's dialog.

#include <memory>

#include "platform/platform.h"
#include "windows/options/options_model.h"

namespace quelda {

/// Opens the options dialog modally, owned by `mainWindow`, and returns when it has
/// closed (OK has saved and applied the changes; Cancel and the close box change
/// nothing). On top of every window when boolFront is on. Its texts and command
/// names come from `captions`.
void ShowOptionsDialog(Platform& platform, Window& mainWindow, ProgramServices& host,
                       Settings& settings, const ColourSlots& slots, const OptionsPaths& paths,
                       const Captions& captions);

/// The controls of the dialog. The values are the platform dialog's int ids (see
/// ControlId); a group of option buttons or rows holds consecutive ids from its first.
enum class OptionControl : int {
    // On the dialog itself
    Ok = 1,
    Cancel,
    Help,
    Separator,
    // Page 0, "Copy"
    WithoutHashCheck = 10,
    CopyBothLabel,
    CopyBothOuterLabel,
    CopyBothBox,
    CopyBothInnerLabel,
    ComplementLabels,  // 3 rows
    ComplementHeadBoxes = ComplementLabels + 3,
    ComplementMiddleLabels = ComplementHeadBoxes + 3,
    ComplementTailBoxes = ComplementMiddleLabels + 3,
    HeaderFrame = ComplementTailBoxes + 3,
    HeaderOptions,                      // 5 buttons
    ContrastCheck = HeaderOptions + 5,  // the contrast read-out
    // Page 1, "Shortcut Key"
    KeysCheck = 40,
    KeyList,
    MoveUpButton,
    MoveDownButton,
    DeleteButton,
    ActionCombo,
    KeyBox,
    AddButton,
    // Page 2, "Window(1)"
    CodeFormatFrame = 50,
    CodeFormatOptions,  // 3 buttons
    TranslucentFrame = CodeFormatOptions + 3,
    TranslucentCheck,
    TranslucencySlider,
    FadeCheck,
    WebSafeCheck,
    SnapDistanceLabel,
    OnTopCheck,
    SnapDistanceBox,
    CssFormatOptions,  // 5 buttons: the code forms 3..7, in the group of CodeFormatOptions
    // Page 3, "Window(2)"
    TipScrollFrame = 70,
    TipScrollOptions,  // 4 buttons
    TipWaitFrame = TipScrollOptions + 4,
    TipWaitOptions,  // 4 buttons
    ScrollButtonFrame = TipWaitOptions + 4,
    ScrollButtonOptions,  // 3 buttons
    HsbSizeFrame = ScrollButtonOptions + 3,
    HsbSizeOptions,  // 4 buttons
    // Page 4, "Pick" (the dropper)
    PickSizeFrame = 90,
    PickSizeOptions,  // 3 buttons
    PickKeyCheck = PickSizeOptions + 3,
    PickKeyBox,
    PickKeyNote,
};

/// The platform dialog's id of `control`, or of the `index`th control of the group
/// that starts at `control`.
constexpr int ControlId(OptionControl control, int index = 0) {
    return static_cast<int>(control) + index;
}

/// Every control of the four pages at its pixel place, with the texts given.
DialogLayout BuildOptionsLayout(const OptionCaptions& captions);

/// The dialog while it is open: fills the controls from the model and handles their
/// events. ShowOptionsDialog runs one; it is public for tests.
class OptionsDialog : public DialogHandler {
  public:
    OptionsDialog(Platform& platform, Window& mainWindow, ProgramServices& host, Settings& settings,
                  const ColourSlots& slots, OptionsPaths paths, Captions captions);
    ~OptionsDialog() override;
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    /// Loads, shows modally and returns when the dialog has closed.
    void Show();

    // DialogHandler
    void Clicked(int id) override;
    void TabChanged(int page) override;
    void KeyCaptured(int id, int keyCode, int shift) override;
    void HelpRequested() override;
    void CloseRequested() override;

  private:
    void Fill();
    void ShowKeyRows();
    void ShowTransEnabled();
    /// The controls' state as the user left it.
    void ReadControls();
    void Ok();

    Platform& platform_;
    Window& mainWindow_;
    ProgramServices& host_;
    Settings& settings_;
    const ColourSlots& slots_;
    OptionsPaths paths_;
    Captions captions_;
    OptionControls controls_;
    std::unique_ptr<EditKeys> editKeys_;
    std::unique_ptr<Dialog> dialog_;
    int clickedPage_ = -1;  // no tab clicked yet
};

}  // namespace quelda
