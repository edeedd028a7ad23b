#include "windows/sample/sample_window.h"

#include <algorithm>
#include <array>

#include "commands/actions.h"
#include "resources/skin_layout.h"
#include "settings/webcolors.h"

namespace quelda {

namespace {

ToolWindowTraits Traits() {
    return {"Quelda - Sample",
            120,
            132,
            Action::Sample,
            MenuKind::Sub,
            "sample",
            "ToolTextSmpl",
            {"Close", "", "", "", "", "", "Scroll", "Scroll", "Jump", "Sample"},
            9,
            9};
}

// The nine areas at load (x, y, width, height). The knob stands at x = 104 until the
// first scroll or jump puts it where DrawKnob computes.
constexpr std::array<ButtonRect, 9> kButtons = {{
    {96, 10, 20, 12, 0},   // close
    {84, 27, 16, 70, 0},   // cell 1 (rightmost)
    {68, 27, 16, 70, 0},   // cell 2
    {52, 27, 16, 70, 0},   // cell 3
    {36, 27, 16, 70, 0},   // cell 4
    {20, 27, 16, 70, 0},   // cell 5
    {100, 27, 10, 70, 0},  // scroll toward the start
    {10, 27, 10, 70, 0},   // scroll toward the end
    {104, 112, 7, 7, 0},   // jump knob
}};

// The jump strip: columns x = 109 (position 0, colour 0) down to x = 10 (position 99,
// colour 138), each a line of y 102..111. The knob's hit box adds the band below it.
constexpr int kStripRight = 109;
constexpr int kStripLeft = 10;
constexpr int kStripPositions = 100;
constexpr int kStripTop = 102;
constexpr int kStripLineEnd = 112;  // exclusive
constexpr int kStripHitHeight = 20;

/// The knob's x for a list position: 105 for topIndex 0, 9 for 135.
int KnobX(int topIndex) {
    return 106 - (topIndex + 2) * kStripPositions / SampleWindow::kColorCount;
}

/// The colour a strip position shows (0 at the right end, 138 at position 99).
int StripColor(int position) {
    return position * SampleWindow::kColorCount / kStripPositions;
}

/// The strip position under client x; beyond either end of the strip it is that end's.
int StripPosition(int x) {
    return kStripPositions - 1 - std::clamp(x - kStripLeft, 0, kStripPositions - 1);
}

bool IsCell(int area) {
    return area >= SampleWindow::kFirstCell && area <= SampleWindow::kLastCell;
}

}  // namespace

SampleWindow::SampleWindow(Platform& platform, ProgramServices& host, Settings& settings,
                           const ColourSlots& slots)
    : ToolWindow(platform, host, settings, slots, Traits()) {}

SampleWindow::~SampleWindow() = default;

// ---------------------------------------------------------------------------
// Loading

void SampleWindow::OnLoad() {
    list_ = ListState{};
    const Settings& settings = settings_;
    codeForm_ = settings.sampleCodeForm;
    selectionFrameColor_ =
        Skin().pixel(skin::kSampleSelFrame.SampleX(), skin::kSampleSelFrame.SampleY());
    frameColor_ = Skin().pixel(skin::kSampleFrame.SampleX(), skin::kSampleFrame.SampleY());
    listBackColor_ = Skin().pixel(skin::kSampleListBack.SampleX(), skin::kSampleListBack.SampleY());
    scrollTimer_ = platform_.CreateTimer([this] { ScrollStep(scrollToStart_); });
    scrollTimer_->SetEnabled(false);
    SetScrollInterval(settings.sampleScrollInterval);
}

void SampleWindow::OnUnload() {
    StopScroll();
}

void SampleWindow::SetScrollInterval(int ms) {
    // A damaged data.ini can hold any number. Below 0 reads as 0 (repeating off, each
    // press scrolls one step, as with a missing key); above what the timer takes, the
    // longest interval it does take.
    if (scrollTimer_) scrollTimer_->SetInterval(std::clamp(ms, 0, kMaxScrollInterval));
}

void SampleWindow::InitButtons() {
    for (int i = 0; i < static_cast<int>(kButtons.size()); ++i)
        areas_.Define(i, kButtons[static_cast<std::size_t>(i)],
                      IsCell(i) ? kAreaHover : kAreaButton);
    areas_.SetHitBox(kKnob,
                     Rect::fromSize(kStripLeft, kStripTop, kStripPositions, kStripHitHeight));
}

// ---------------------------------------------------------------------------
// Drawing

void SampleWindow::DrawWindow() {
    DrawFrame(skin::kListFrameTiles);
    DrawFrame(skin::kSampleBands);
    for (int i = 0; i < areas_.Count(); ++i) DrawButton(i, -1);
    DrawSwatches();
    DrawJumpStrip();
}

void SampleWindow::DrawButton(int index, int state) {
    switch (index) {
        case kClose:
            DrawAreaSprite(index, skin::kSampleClose, state);
            return;
        case kScrollStart:
            DrawAreaSprite(index, skin::kSampleScrollStart, state);
            return;
        case kScrollEnd:
            DrawAreaSprite(index, skin::kSampleScrollEnd, state);
            return;
        case kKnob:
            DrawAreaSprite(index, skin::kSampleKnob, state);
            return;
        default:
            break;
    }
    if (!IsCell(index)) return;
    const ButtonRect& r = areas_[index];
    const bool selected = list_.selectedIndex - list_.topIndex + kFirstCell == index;
    Back().rectangle(r.x, r.y, r.x + r.width, r.y + r.height,
                     Pen{selected ? selectionFrameColor_ : frameColor_},
                     Brush::Solid(listBackColor_));
    Refresh();
}

ColorValue SampleWindow::CellColor(int cell) const {
    return host_.WebColors()[static_cast<std::size_t>(list_.topIndex + cell - kFirstCell)];
}

void SampleWindow::DrawSwatches() {
    // Two pixels in from the cell's edges: the outline and a band of listBackColor_ stay.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const ButtonRect& r = areas_[cell];
        const ColorValue c = CellColor(cell);
        Back().rectangle(r.x + 2, r.y + 2, r.x + r.width - 2, r.y + r.height - 2, Pen{c},
                         Brush::Solid(c));
    }
    Refresh();
}

void SampleWindow::DrawJumpStrip() {
    const WebColorTable& colors = host_.WebColors();
    for (int i = 0; i < kStripPositions; ++i) {
        const int x = kStripRight - i;
        Back().line(x, kStripTop, x, kStripLineEnd,
                    colors[static_cast<std::size_t>(StripColor(i))]);
    }
    Refresh();
}

void SampleWindow::DrawKnob() {
    SetButtonRect(areas_[kKnob], KnobX(list_.topIndex), -1, -1, -1, -1);
    DrawFrame(skin::kSampleKnobBand);
    DrawButton(kKnob, -1);
}

// ---------------------------------------------------------------------------
// Moving through the table

void SampleWindow::SelectColor(int index) {
    index = std::clamp(index, 0, kColorCount - 1);
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const ButtonRect& r = areas_[cell];
        const bool selected = index - list_.topIndex == cell - kFirstCell;
        Back().rectangle(r.x, r.y, r.x + r.width, r.y + r.height,
                         Pen{selected ? selectionFrameColor_ : frameColor_}, Brush::Hollow());
    }
    list_.selectedIndex = static_cast<std::int16_t>(index);
    Refresh();
}

void SampleWindow::ScrollStep(bool toStart) {
    scrollToStart_ = toStart;
    list_.topIndex =
        static_cast<std::int16_t>(std::clamp(list_.topIndex + (toStart ? -1 : 1), 0, kMaxTopIndex));
    DrawKnob();
    SelectColor(list_.selectedIndex);
    DrawSwatches();
    // At either end the timer keeps running (and the list stays) until the release.
    if (!scrollTimer_->Enabled()) scrollTimer_->SetEnabled(true);
}

void SampleWindow::StopScroll() {
    if (scrollTimer_ && scrollTimer_->Enabled()) scrollTimer_->SetEnabled(false);
}

void SampleWindow::JumpTo(int position) {
    const int shown = StripColor(std::clamp(position, 0, kStripPositions - 1));
    list_.topIndex = static_cast<std::int16_t>(std::clamp(shown - 2, 0, kMaxTopIndex));
    DrawKnob();
    SelectColor(list_.selectedIndex);
    DrawSwatches();
}

std::string SampleWindow::ColorText(ColorValue color) const {
    switch (codeForm_) {
        case 0: {
            RgbTriple rgb;
            SplitRgb(color, rgb);
            return "(" + std::to_string(rgb.R) + ", " + std::to_string(rgb.G) + ", " +
                   std::to_string(rgb.B) + ")";
        }
        case 1:
            return "#" + ColorToHex(color);
        case 2: {
            std::string name = FindWebColorName(host_.WebColorDir(), host_.WebColors(), color);
            return name.empty() ? "#" + ColorToHex(color) : name;
        }
        default:
            return std::string();
    }
}

// ---------------------------------------------------------------------------
// Mouse

bool SampleWindow::BeforePress(int) {
    // Any press, the right button's too, disarms the double-click.
    list_.itemClicked = false;
    return false;
}

bool SampleWindow::Press(int area, int x, int y) {
    if (IsCell(area)) {
        // Selection only: a cell keeps its state and takes no capture.
        list_.itemClicked = true;
        SelectColor(list_.topIndex + area - kFirstCell);
        return true;
    }
    ToolWindow::Press(area, x, y);  // state 2, drawn, pointer captured
    if (area == kScrollStart || area == kScrollEnd)
        ScrollStep(area == kScrollStart);
    else if (area == kKnob)
        JumpTo(StripPosition(x));
    return true;
}

std::string SampleWindow::HoverText(int under, int x, int y) const {
    if (IsCell(under)) return ColorText(CellColor(under));
    return ToolWindow::HoverText(under, x, y);
}

void SampleWindow::PressedMove(int pressed, int under, int x, int y) {
    if (pressed != kKnob) {
        ToolWindow::PressedMove(pressed, under, x, y);
        return;
    }
    // Dragging the knob follows the pointer anywhere, held at the strip's ends, and
    // names the colour of the strip column under it.
    const int position = StripPosition(x);
    JumpTo(position);
    host_.SetToolTip(ColorText(host_.WebColors()[static_cast<std::size_t>(StripColor(position))]),
                     -1);
}

void SampleWindow::Release(int pressed, int under, int x, int) {
    areas_.Release(pressed);
    if (pressed == kScrollStart || pressed == kScrollEnd) {
        StopScroll();  // wherever the pointer is
        return;
    }
    if (under != pressed) return;
    if (pressed == kKnob)
        JumpTo(StripPosition(x));
    else
        Click(pressed);
}

void SampleWindow::DoubleClick() {
    if (!list_.itemClicked) return;
    host_.SetSlotColor(slots_.Focus(),
                       host_.WebColors()[static_cast<std::size_t>(list_.selectedIndex)], true);
}

}  // namespace quelda
