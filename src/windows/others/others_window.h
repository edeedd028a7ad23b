#pragma once
// The Others window: the screen picker with its magnifier, Reverse, Randomize and
// the random mode button.

#include <memory>
#include <string>

#include "colour/colour.h"
#include "commands/program_services.h"
#include "platform/platform.h"
#include "windows/behaviour/tool_window.h"

namespace quelda {

/// "Quelda - Option", 114 x 138 client pixels.
class OthersWindow : public ToolWindow {
  public:
    OthersWindow(Platform& platform, ProgramServices& host, Settings& settings,
                 const ColourSlots& slots);
    /// A desktop pick still on its way finds the window gone and does nothing.
    ~OthersWindow() override;

    // The areas for assistive technology and the keyboard walk (file *_access.cpp).
    std::vector<AccessibleItem> AccessibleItems() const override;

  protected:
    void InitButtons() override;
    void DrawWindow() override;
    void DrawArea(int area, int state) override;

    bool Press(int area, int x, int y) override;
    std::string HoverText(int under, int x, int y) const override;
    void PressedMove(int pressed, int under, int x, int y) override;
    void Release(int pressed, int under, int x, int y) override;
    void Click(int area) override;
    /// A desktop pick still on its way is forgotten.
    void OnUnload() override;

  private:
    /// The random mode (0 All, 1 Prime, 2 Lighter, 3 Darker), kept in the mode area's
    /// state.
    int Mode() const;
    Point MagnifierCentre() const;
    /// (x, y): the pointer in client pixels, as the move event gave it; the capture is
    /// centred on the device pixel of that event (DevicePointer).
    void CaptureScreen(int x, int y);
    void ShowPickedColor(ColorValue color);
    void ClearPickedColor();
    void HideDropper();
    /// Copies the interior tile to (x, y).
    void DrawInteriorTile(int x, int y);
    /// Where the screen cannot be read: the desktop's own colour picker is asked, and
    /// its colour goes to the focused slot, shown flat in the magnifier.
    void PickFromDesktop();
    void TakeDesktopPick(const DesktopPick& answer);

    /// Whether screen reads of this dropper drag succeeded / gave nothing.
    bool readOk_ = false;
    bool readFailed_ = false;
    bool desktopPickPending_ = false;
    /// Lives while the window is loaded; a desktop pick's answer holds a weak reference.
    std::shared_ptr<OthersWindow*> self_;
};

}  // namespace quelda
