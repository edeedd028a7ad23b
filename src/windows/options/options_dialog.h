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

/// The control ids of the dialog.
namespace optn {
enum : int {
    // On the dialog itself
    kCmdOK = 1,
    kCmdCancel,
    kCmdHelp,
    kSeparator,
    // Page 0, "Copy"
    kChkWithoutSharp = 10,
    kLblCopyBoth,
    kLblCopyBothO,
    kTxtCopyBoth,
    kLblCopyBothI,
    kLblComCopy0,  // .. + 2
    kTxtComCopyHead0 = kLblComCopy0 + 3,
    kLblComCopyM0 = kTxtComCopyHead0 + 3,
    kTxtComCopyTail0 = kLblComCopyM0 + 3,
    kFmHeader = kTxtComCopyTail0 + 3,
    kOptHeader0,  // .. + 4
    // Page 1, "Shortcut Key"
    kChkKey = 40,
    kLVKey,
    kCmdLift,
    kCmdDrop,
    kCmdDelete,
    kCmbKey,
    kTxtKey,
    kCmdAdd,
    // Page 2, "Window(1)"
    kFmWayText = 50,
    kOptWayText0,  // .. + 2
    kFmTrans = kOptWayText0 + 3,
    kChkTrans,
    kSldTrans,
    kChkFade,
    kChkSafe,
    kLblSnap,
    kChkFront,
    kTxtSnap,
    // Page 3, "Window(2)"
    kFmToolTipScroll = 70,
    kOptToolScroll0,  // .. + 3
    kFmToolTipWait = kOptToolScroll0 + 4,
    kOptToolWait0,  // .. + 3
    kFmScrollButton = kOptToolWait0 + 4,
    kOptScrollButton0,  // .. + 2
    kFmHSB = kOptScrollButton0 + 3,
    kOptHSB0,  // .. + 3
};
}  // namespace optn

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
