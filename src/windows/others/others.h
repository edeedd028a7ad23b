#pragma once
// The Others window: the screen picker with its magnifier, Reverse, Randomize and
// the random mode button.

#include <string>

#include "colour/colour.h"
#include "commands/host.h"
#include "platform/platform.h"
#include "windows/behaviour/tool_window.h"

namespace quelda {

/// "Quelda - Option", 114 x 138 client pixels.
class FrmOthr : public ToolWindow {
  public:
    FrmOthr(Platform& platform, Host& host);

  protected:
    void InitButtons() override;
    void DrawWindow() override;
    void DrawArea(int area, int state) override;

    bool Press(int area, int x, int y) override;
    std::string HoverText(int under, int x, int y) const override;
    void PressedMove(int pressed, int under, int x, int y) override;
    void Release(int pressed, int under, int x, int y) override;
    void Click(int area) override;

  private:
    /// The random mode (0 All, 1 Prime, 2 Lighter, 3 Darker), kept in the mode area's
    /// state.
    int Mode() const;
    Point MagnifierCentre() const;
    void CaptureScreen();
    void ShowPickedColor(ColorValue color);
    void ClearPickedColor();
    void HideDropper();
    /// Copies the interior tile to (x, y).
    void BltInterior(int x, int y);
};

}  // namespace quelda
