#pragma once
// The Others window: the screen picker with its magnifier, Reverse, Randomize and
// the random mode button.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    /// During a dropper drag: the arrow keys nudge the pointer (one device pixel, ten
    /// with Shift), Escape ends the drag without a pick.
    bool PressedKey(int pressed, int keyCode, int shift) override;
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
    /// The capture around a device pixel, which becomes the pixel the drag aims at.
    void CaptureAround(Point device);
    /// The last capture in the magnifier; only what changed goes to the screen.
    void ShowShot();
    /// The ticks beside the magnifier that mark the blocks a release takes (the pixel
    /// or the area), shown while the dropper is dragged; hiding them puts back what
    /// they covered.
    void ShowAreaMarks(bool shown);
    /// What a release takes: the mean of the chosen area around the last capture's
    /// centre, cut to the screens; the magnifier's centre pixel without a capture.
    ColorValue PickedColor() const;
    /// Ends a dropper drag: the dropper back, the swatch, the mark and the grabs gone.
    void EndDropperDrag();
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
    /// The device pixel the dropper drag aims at (the last move's, or a nudge's).
    Point aim_;
    /// The last capture the magnifier shows, and the device rectangle it covers; none
    /// until the first, and after a desktop pick painted the magnifier flat.
    std::optional<Surface> shot_;
    Rect shotRect_;
    /// The window's pixels under the area marks while they are shown.
    std::vector<std::pair<Point, std::uint32_t>> underMarks_;
    /// Lives while the window is loaded; a desktop pick's answer holds a weak reference.
    std::shared_ptr<OthersWindow*> self_;
};

}  // namespace quelda
