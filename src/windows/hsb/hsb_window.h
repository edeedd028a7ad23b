#pragma once
// The HSB window: hue bar, saturation/brightness graph, knobs, picking by dragging
// with guide lines, resizing in steps of 20.

#include <memory>
#include <string>

#include "colour/colour.h"
#include "commands/program_services.h"
#include "platform/platform.h"
#include "windows/behaviour/tool_window.h"

namespace quelda {

/// "Quelda - HSB", HSBW x HSBW - 7 client pixels with HSBW as the settings hold it
/// when the window is constructed (kept to 110..2050).
class HsbWindow : public ToolWindow {
  public:
    HsbWindow(Platform& platform, ProgramServices& host, Settings& settings,
              const ColourSlots& slots);

    /// Shows a colour (called when a slot changes or the focus moves).
    void ShowColour(ColorValue color);
    const HsbValue& CurrentHsb() const { return current_; }
    // The areas for assistive technology and the keyboard walk (file *_access.cpp).
    std::vector<AccessibleItem> AccessibleItems() const override;

    /// Moving, the attachment test and the size steps of the resize loop.
    std::unique_ptr<ChainedWindowProc> CreateProc(BehaviourContext ctx,
                                                  WindowProc* previous) const override;

    // WindowHandler
    void Resized() override;

  protected:
    void OnLoad() override;
    void InitButtons() override;
    void DrawWindow() override;
    void DrawArea(int area, int state) override;
    /// Stores the width when "Former size" is on.
    void OnUnload() override;

    bool Press(int area, int x, int y) override;
    void PressElsewhere(int x, int y) override;
    void Hover(int under, int x, int y) override;
    std::string HoverText(int under, int x, int y) const override;
    void PressedMove(int pressed, int under, int x, int y) override;
    void Release(int pressed, int under, int x, int y) override;

  private:
    /// The graph side: the width minus 50.
    int GraphSide() const { return Width() - 50; }
    bool InResizeCorner(int x, int y) const;

    void DrawHueBar();
    void DrawGraph();
    void DrawKnob(int knob, int state);
    void DrawMarkers(int mask, int state);
    void InvertGuides(int mask, const HsbValue& now, const HsbValue& old);
    void SetComponents(int mask, const HsbValue& v);

    HsbValue current_{};
    /// The value at the press of a drag; its guide line stays until the release.
    HsbValue dragStart_{};
};

}  // namespace quelda
