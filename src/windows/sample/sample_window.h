#pragma once
// The sample window: the 140 web colours five at a time, from right to left, with two
// repeating scroll buttons, a jump strip that shows every colour at once, selection by
// a click and taking the colour into the focused slot by a double-click.

#include <cstdint>
#include <memory>
#include <string>

#include "colour/colour.h"
#include "commands/program_services.h"
#include "platform/platform.h"
#include "windows/behaviour/tool_window.h"

namespace quelda {

/// "Quelda - Sample", 120 x 132 client pixels (1800 x 1980 twips).
class SampleWindow : public ToolWindow {
  public:
    /// The hot areas, tested in this order. The knob is hit tested against the whole
    /// jump strip; its rectangle only places its picture.
    enum Area : int {
        kClose = kCloseArea,
        kFirstCell = 1,  // cell c (1..5) shows colour topIndex + c - 1, cell 1 rightmost
        kLastCell = 5,
        kScrollStart = 6,  // right side: toward colour 0
        kScrollEnd = 7,    // left side: toward colour 139
        kKnob = 8,
    };
    static constexpr int kColorCount = 140;
    static constexpr int kVisibleCells = 5;
    static constexpr int kMaxTopIndex = kColorCount - kVisibleCells;  // 135
    /// The longest repeat interval a platform timer takes, in milliseconds.
    static constexpr int kMaxScrollInterval = 65535;

    /// The list position; kept while the window is hidden, reset by Load.
    struct ListState {
        std::int16_t topIndex = 0;       // colour in the rightmost cell, 0..135
        std::int16_t selectedIndex = 0;  // the selected colour, 0..139
        bool itemClicked = false;        // the last press landed on a cell: arms the double-click
    };

    SampleWindow(Platform& platform, ProgramServices& host, Settings& settings,
                 const ColourSlots& slots);
    ~SampleWindow() override;

    const ListState& List() const { return list_; }
    /// Enabled while a scroll button is held. Only between Load and
    /// destruction.
    const Timer& ScrollTimer() const { return *scrollTimer_; }
    /// The repeat interval of the scroll buttons in milliseconds (the options dialog's
    /// choice). Clamped to 0..65535; 0 turns repeating off, so a press scrolls one step.
    void SetScrollInterval(int ms);

    // The areas for assistive technology and the keyboard walk (file *_access.cpp).
    std::vector<AccessibleItem> AccessibleItems() const override;

  protected:
    void OnLoad() override;
    void OnUnload() override;
    void InitButtons() override;
    void DrawWindow() override;
    void DrawArea(int area, int state) override { DrawButton(area, state); }

    bool BeforePress(int button) override;
    bool Press(int area, int x, int y) override;
    std::string HoverText(int under, int x, int y) const override;
    void PressedMove(int pressed, int under, int x, int y) override;
    void Release(int pressed, int under, int x, int y) override;
    void DoubleClick() override;
    /// A cell: selects it and takes its colour, as a double-click does.
    void Activate(const AccessibleItem& item) override;
    /// The arrows move the selection (Left and Down toward colour 139), scrolling it
    /// into view, and the focus mark goes with it.
    bool ArrowKey(int keyCode, int focused) override;

  private:
    /// One area in a state (-1: its own). A cell is wiped to listBackColor_ inside its
    /// outline; DrawSwatches paints its colour again.
    void DrawButton(int index, int state);
    void DrawSwatches();
    void DrawJumpStrip();
    /// Moves the knob to topIndex's place on the strip and redraws the band under it.
    void DrawKnob();
    /// Selects colour `index` (clamped to 0..139) and outlines the cell showing it.
    void SelectColor(int index);
    /// One step toward colour 0 (toStart) or 139, then repeating on scrollTimer_.
    void ScrollStep(bool toStart);
    void StopScroll();
    /// Shows the colour at strip position 0..99 (counted from the right) in the middle
    /// cell where the ends of the table allow.
    void JumpTo(int position);
    /// A colour in the form codeForm_ names: 0 "(R, G, B)", 1 "#RRGGBB", 2 its web name or
    /// the # form; any other value gives "".
    std::string ColorText(ColorValue color) const;

    ColorValue CellColor(int cell) const;

    ListState list_;
    ColorValue selectionFrameColor_ = 0;
    ColorValue frameColor_ = 0;
    ColorValue listBackColor_ = 0;
    std::int16_t codeForm_ = 0;
    bool scrollToStart_ = false;  // the direction scrollTimer_ repeats
    std::unique_ptr<Timer> scrollTimer_;
    // The message texts (ToolTexts) are the base's texts_: 0 close, 6 and 7 scroll,
    // 8 jump strip, 9 anywhere else; a cell names its colour instead.
};

}  // namespace quelda
