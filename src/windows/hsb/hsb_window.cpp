#include "windows/hsb/hsb_window.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "commands/actions.h"
#include "resources/skin_layout.h"
#include "settings/ini.h"
#include "windows/behaviour/skinned.h"
#include "windows/hsb/hsb_graph.h"

namespace quelda {

namespace {

// The graph side is the width minus 50; below 60 the knob strips and the title bar
// no longer fit, so a smaller stored width is raised to 110.
constexpr int kMinWidth = 110;
// A hand-edited data.ini may hold any number; a graph side of 2000 pixels is far
// beyond any screen and keeps the back image at about 16 MB.
constexpr int kMaxWidth = 2050;

// Hot area indices; each is also the index of its hover text.
enum Area {
    kClose = ToolWindow::kCloseArea,
    kHueBar = 1,
    kGraph = 2,
    kHueKnob = 3,
    kSatKnob = 4,
    kBriKnob = 5,
    kAreaCount = 6
};
// Hover texts beyond the areas'.
enum Text { kElsewhereText = 6, kResizingText = 7 };
// Component bits of SetComponents, InvertGuides and DrawMarkers.
enum Component { kHue = 1, kSat = 2, kBri = 4 };

ToolWindowTraits Traits(std::int32_t storedWidth) {
    const int width = std::clamp<std::int32_t>(storedWidth, kMinWidth, kMaxWidth);
    return {
        "Quelda - HSB", width,
        width - 7,      Action::Hsb,
        MenuKind::Sub,  "hsb",
        "ToolTextHSB",  {"Close", "Hue", "S&B", "", "Saturation", "Brightness", "HSB", "Resizing"},
        kElsewhereText, kAreaCount};
}

ButtonRect AreaRect(int x, int y, int width, int height) {
    ButtonRect r;
    SetButtonRect(r, x, y, width, height, 0);
    return r;
}

int Round(double v) {
    return static_cast<int>(RoundHalfEven(v));
}

/// v to three decimals, ties to even.
double Round3(double v) {
    return RoundHalfEven(v * 1000.0) / 1000.0;
}

/// v (0..1) to two decimals, ties to even, without trailing zeros, with the decimal
/// separator of the user's locale: 0, 0.5, 0.25, 1.
std::string FormatRound2(double v) {
    const long hundredths = static_cast<long>(RoundHalfEven(v * 100.0));
    const long whole = hundredths / 100;
    long frac = hundredths % 100;
    if (frac < 0) frac = -frac;
    std::string text = std::to_string(whole);
    if (hundredths < 0 && whole == 0) text = "-0";
    if (frac == 0) return text;
    const char* point = std::localeconv()->decimal_point;
    text += (point != nullptr && *point != '\0') ? point : ".";
    text += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    return text;
}

/// Joins message pieces (by appending: gcc 12 at -O3 warns falsely on literal + string).
std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view p : pieces) text.append(p);
    return text;
}

/// Whether a guide line at offset a lies on another pixel than at offset b.
bool LineMoves(double a, double b) {
    return std::floor(a + 0.5) != std::floor(b + 0.5);
}

int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

// Where CurrentHsb puts each knob in a graph of side g: the hue and brightness knobs'
// top, the saturation knob's left.
int HueKnobY(int g, const HsbValue& v) {
    return Round(v.H / 360.0 * g + 25.0);
}
int SatKnobX(int g, const HsbValue& v) {
    return Round(g * v.S + 7.0);
}
int BriKnobY(int g, const HsbValue& v) {
    return Round((g + 25.0) - g * v.B);
}

}  // namespace

void FillSaturationBrightness(Surface& target, int left, int top, int g, double hue) {
    if (g <= 0) return;
    const int j0 = std::max(0, -left);
    const int j1 = std::min(g, target.width() - left);
    const int i0 = std::max(0, -top);
    const int i1 = std::min(g, target.height() - top);
    if (j0 >= j1) return;
    const double side = g;
    // The column saturations once, not a division per pixel; the same doubles as j / g.
    std::vector<double> saturation(static_cast<std::size_t>(j1));
    for (int j = j0; j < j1; ++j) saturation[static_cast<std::size_t>(j)] = j / side;
    for (int i = i0; i < i1; ++i) {
        const double b = 1.0 - i / side;
        std::uint32_t* out = target.row(top + i) + left;
        for (int j = j0; j < j1; ++j) {
            HsbValue copy{hue, saturation[static_cast<std::size_t>(j)], b};
            out[j] = ToPixel(HsbToRgb(copy));
        }
    }
}

// The settings are read before the window is constructed, so the size is known here.
HsbWindow::HsbWindow(Platform& platform, ProgramServices& host, Settings& settings,
                     const ColourSlots& slots)
    : ToolWindow(platform, host, settings, slots, Traits(settings.hsbWidth)) {}

std::unique_ptr<ChainedWindowProc> HsbWindow::CreateProc(BehaviourContext ctx,
                                                         WindowProc* previous) const {
    return std::make_unique<HsbWindowProc>(std::move(ctx), previous);
}

// ---------------------------------------------------------------------------
// Loading

void HsbWindow::OnLoad() {
    RgbToHsb(slots_.Color(slots_.Focus()), current_);
}

void HsbWindow::InitButtons() {
    const int width = Width();
    const int height = Height();
    const int side = GraphSide();
    // Only the close button is drawn by the state machine; the others light and press
    // in groups (the hue bar with its knob, the graph with both of its knobs' pictures)
    // and are drawn here.
    constexpr unsigned kGrouped = kAreaHover | kAreaPress;
    areas_.Define(kClose, AreaRect(width - 24, 10, 20, 12), kAreaButton);
    areas_.Define(kHueBar, AreaRect(width - 30, 28, 15, side), kGrouped);
    areas_.Define(kGraph, AreaRect(10, 28, side, side), kGrouped);
    // The knobs' rectangles place their pictures and move with the value.
    areas_.Define(kHueKnob, AreaRect(width - 15, 25, 7, 7), kGrouped);
    areas_.Define(kSatKnob, AreaRect(7, height - 15, 7, 7), kGrouped);
    areas_.Define(kBriKnob, AreaRect(width - 40, 25, 7, 7), kGrouped);
    // The hue bar takes its knob strip as well. The graph's rows count up from its
    // bottom edge: its top row belongs to nothing, the row below it is brightness 0.
    // The saturation and brightness knobs are hit along their whole strips.
    areas_.SetHitBox(kHueBar, Rect::fromSize(width - 30, 28, 22, side));
    areas_.SetHitBox(kGraph, Rect::fromSize(10, 29, side, side));
    areas_.SetHitBox(kSatKnob, Rect::fromSize(10, 28 + side, side, 7));
    areas_.SetHitBox(kBriKnob, Rect::fromSize(10 + side, 29, 7, side));
    // The hue knob is never hit on its own: its strip is the hue bar's.
    areas_.SetOrder({kClose, kHueBar, kGraph, kSatKnob, kBriKnob});
}

void HsbWindow::OnUnload() {
    // The flag as it is now, not as loaded: a fixed size chosen in the options dialog
    // during this run must not be overwritten by the current width at exit.
    if (settings_.hsbKeepsSize == 0) return;
    IniPutString(host_.AppDir() + "data.ini", kGeneral, DataIniFieldOf(&Settings::hsbWidth).key,
                 std::to_string(Width()));
}

void HsbWindow::Resized() {
    if (!Loaded()) return;
    // The hot areas follow the size even while hidden, so the next show hit-tests right.
    InitButtons();
    if (window_->Visible()) DrawWindow();
}

void HsbWindow::ShowColour(ColorValue color) {
    HsbValue n;
    RgbToHsb(color, n);
    const bool hueChanged = n.H != current_.H;
    current_ = n;
    if (!Loaded() || !Drawn()) return;  // the first show draws the graph
    if (hueChanged) DrawGraph();
    DrawMarkers(kHue | kSat | kBri, -1);
}

// ---------------------------------------------------------------------------
// Drawing

void HsbWindow::DrawWindow() {
    DrawFrame(skin::kHsbFrame);
    for (int i = 0; i < kAreaCount; ++i) DrawArea(i, -1);
}

void HsbWindow::DrawArea(int area, int state) {
    switch (area) {
        case kClose:
            DrawAreaSprite(kClose, skin::kHsbClose, state);
            break;
        case kHueBar:
            DrawHueBar();
            break;
        case kGraph:
            DrawGraph();
            break;
        case kHueKnob:
            DrawMarkers(kHue, state);
            break;
        case kSatKnob:
            DrawMarkers(kSat, state);
            break;
        case kBriKnob:
            DrawMarkers(kBri, state);
            break;
        default:
            break;
    }
}

void HsbWindow::DrawHueBar() {
    const int width = Width();
    const int side = GraphSide();
    for (int i = 0; i < side; ++i) {
        HsbValue v{static_cast<double>(i) / side * 360.0, 1.0, 1.0};
        Back().line(width - 30, 28 + i, width - 30 + 15, 28 + i, HsbToRgb(v), PenMode::Copy);
    }
    Refresh();
}

void HsbWindow::DrawGraph() {
    // A hidden window (drawn for its first show, inside Window::Show) shows no busy
    // pointer and lets no events in: one could show another tool window meanwhile.
    const bool shown = window_->Visible();
    if (shown) {
        platform_.ProcessEvents();
        window_->SetCursor(CursorShape::Busy);
    }
    FillSaturationBrightness(Back(), 10, 28, GraphSide(), current_.H);
    Refresh();
    if (shown) window_->SetCursor(CursorShape::Default);
}

/// Moves a knob to where CurrentHsb puts it and draws it in `state` (-1: its own). Only
/// its old and new places go to the screen: a drag moves knobs at pointer speed.
void HsbWindow::DrawKnob(int knob, int state) {
    ButtonRect& k = areas_[knob];
    const int side = GraphSide();
    const Rect before = Rect::fromSize(k.x, k.y, 7, 7);
    const skin::Sprite* sprite = &skin::kHsbBriKnob;
    switch (knob) {
        case kHueKnob:
            SetButtonRect(k, -1, HueKnobY(side, current_), -1, -1, -1);
            sprite = &skin::kHsbHueKnob;
            break;
        case kSatKnob:
            SetButtonRect(k, SatKnobX(side, current_), -1, -1, -1, -1);
            sprite = &skin::kHsbSatKnob;
            break;
        default:
            SetButtonRect(k, -1, BriKnobY(side, current_), -1, -1, -1);
            break;
    }
    DrawSkinSprite(Back(), Skin(), *sprite, k.x, k.y, state == -1 ? k.state : state);
    const Rect after = Rect::fromSize(k.x, k.y, sprite->w, sprite->h);
    if (!(before == after)) window_->RefreshRect(before);
    window_->RefreshRect(after);
}

// The strips are laid again whole (a few hundred pixels), but on them only the knobs
// change, and DrawKnob refreshes their old and new places.
void HsbWindow::DrawMarkers(int mask, int state) {
    const int side = GraphSide();
    if (mask & kHue) {
        DrawFrame(skin::kHsbHueStrip);
        DrawKnob(kHueKnob, state);
    }
    if (mask & kSat) {
        DrawFrame(skin::kHsbSatStrip);
        DrawKnob(kSatKnob, state);
        // The last piece covers the foot of the brightness strip.
        if (areas_[kBriKnob].y + 7 >= 28 + side) DrawKnob(kBriKnob, state);
    }
    if (mask & kBri) {
        DrawFrame(skin::kHsbBriStrip);
        DrawKnob(kBriKnob, state);
        // The strip covers the right end of the saturation strip.
        if (areas_[kSatKnob].x + 7 >= 10 + side) DrawKnob(kSatKnob, state);
    }
}

// ---------------------------------------------------------------------------
// Guide lines and values

// Each inverted line goes to the screen alone.
void HsbWindow::InvertGuides(int mask, const HsbValue& now, const HsbValue& old) {
    const int width = Width();
    const int side = GraphSide();
    Surface& img = Back();
    if (mask & kHue) {
        const double a = old.H / 360.0 * side, b = now.H / 360.0 * side;
        if (LineMoves(a, b)) {
            const int y = Round(a + 28.0);
            img.line(width - 30, y, width - 15, y, 0, PenMode::Invert);
            window_->RefreshRect({width - 30, y, width - 15, y + 1});
        }
        const int y = Round(b + 28.0);
        img.line(width - 30, y, width - 15, y, 0, PenMode::Invert);
        window_->RefreshRect({width - 30, y, width - 15, y + 1});
    }
    if (mask & kSat) {
        const double a = side * old.S, b = side * now.S;
        if (LineMoves(a, b)) {
            const int x = Round(a + 10.0);
            img.line(x, 28, x, 28 + side, 0, PenMode::Invert);
            window_->RefreshRect({x, 28, x + 1, 28 + side});
        }
        const int x = Round(b + 10.0);
        img.line(x, 28, x, 28 + side, 0, PenMode::Invert);
        window_->RefreshRect({x, 28, x + 1, 28 + side});
    }
    if (mask & kBri) {
        const double a = (1.0 - old.B) * side, b = (1.0 - now.B) * side;
        if (LineMoves(a, b)) {
            const int y = Round(a + 28.0);
            img.line(10, y, 10 + side, y, 0, PenMode::Invert);
            window_->RefreshRect({10, y, 10 + side, y + 1});
        }
        const int y = Round(b + 28.0);
        img.line(10, y, 10 + side, y, 0, PenMode::Invert);
        window_->RefreshRect({10, y, 10 + side, y + 1});
    }
}

void HsbWindow::SetComponents(int mask, const HsbValue& v) {
    const int side = GraphSide();
    struct Part {
        Component c;
        Area knob;  // pressed from the press to the release of a drag of this component
        double HsbValue::*field;
    };
    const Part parts[] = {
        {kHue, kHueBar, &HsbValue::H},
        {kSat, kSatKnob, &HsbValue::S},
        {kBri, kBriKnob, &HsbValue::B},
    };
    for (const Part& p : parts) {
        if (!(mask & p.c)) continue;
        const double next = v.*p.field;
        // The pixel offsets of the line: H / 360 * g (in that order, as InvertGuides
        // computes it), g * S and g * B.
        auto offset = [&](double value) {
            return p.c == kHue ? value / 360.0 * side : side * value;
        };
        const bool dragging = areas_.State(p.knob) == 2;
        if (dragging && LineMoves(offset(current_.*p.field), offset(next))) {
            InvertGuides(p.c, v, current_);
        } else if (!dragging) {
            // The release: removes the line at the final value and the start line.
            // Tested on the knob, not on the graph: a strip drag never presses the
            // graph, and a move along the strip would otherwise toggle both lines.
            InvertGuides(p.c, v, v);
            InvertGuides(p.c, dragStart_, dragStart_);
        }
        current_.*p.field = next;
        if (p.c == kHue && areas_.State(kHueBar) == 0) DrawGraph();
    }
    DrawMarkers(mask, -1);
}

// ---------------------------------------------------------------------------
// Mouse

bool HsbWindow::InResizeCorner(int x, int y) const {
    return x >= Width() - 10 && y >= Height() - 10;
}

// A press on the hue bar, the graph or a knob strip picks at once and starts a drag:
// the areas stay pressed (state 2) wherever the pointer goes until the release.
bool HsbWindow::Press(int area, int x, int y) {
    const int side = GraphSide();
    const int d = (28 + side) - y;  // measured upwards from the graph's bottom edge
    HsbValue v = current_;
    switch (area) {
        case kHueBar:
            dragStart_.H = current_.H;
            areas_.Press(kHueBar);
            areas_.Press(kHueKnob);
            window_->SetCapture(true);
            v.H = static_cast<double>(y - 28) / side * 360.0;
            SetComponents(kHue, v);
            return true;
        case kGraph:
            dragStart_.S = current_.S;
            dragStart_.B = current_.B;
            areas_.Press(kGraph);
            areas_.Press(kSatKnob);
            areas_.Press(kBriKnob);
            window_->SetCapture(true);
            v.S = Round3(static_cast<double>(x - 10) / side);
            v.B = Round3(static_cast<double>(d) / side);
            SetComponents(kSat | kBri, v);
            return true;
        case kSatKnob:
            dragStart_.S = current_.S;
            areas_.Press(kSatKnob);
            window_->SetCapture(true);
            v.S = Round3(static_cast<double>(x - 10) / side);
            SetComponents(kSat, v);
            return true;
        case kBriKnob:
            dragStart_.B = current_.B;
            areas_.Press(kBriKnob);
            window_->SetCapture(true);
            v.B = Round3(static_cast<double>(d) / side);
            SetComponents(kBri, v);
            return true;
        default:
            return ToolWindow::Press(area, x, y);  // the close button
    }
}

void HsbWindow::PressElsewhere(int x, int y) {
    if (InResizeCorner(x, y))
        window_->StartSystemResize();
    else
        StartMove();
}

void HsbWindow::PressedMove(int pressed, int under, int x, int y) {
    const int side = GraphSide();
    HsbValue v = current_;
    // The colour under the pointer goes to the contrast read-out first; the values are
    // shown where the read-out does not take the line.
    auto message = [this](const std::string& text) {
        HsbValue shown = current_;  // HsbToRgb rounds the hue it is given
        if (!host_.ShowDragColor(HsbToRgb(shown))) host_.SetToolTip(text, -1);
    };
    switch (pressed) {
        case kHueBar: {
            const int d = Clamp(y - 28, 0, side - 1);
            v.H = static_cast<double>(d) / side * 360.0;
            SetComponents(kHue, v);
            message(Concat({"H:", std::to_string(static_cast<long>(std::floor(v.H)))}));
            return;
        }
        case kGraph:
            v.S = static_cast<double>(Clamp(x - 10, 0, side)) / side;
            v.B = static_cast<double>(Clamp((28 + side) - y, 0, side)) / side;
            SetComponents(kSat | kBri, v);
            message(Concat({"(", FormatRound2(v.S), ",", FormatRound2(v.B), ")"}));
            return;
        case kSatKnob:
            v.S = static_cast<double>(Clamp(x - 10, 0, side)) / side;
            SetComponents(kSat, v);
            message(Concat({"S:", FormatRound2(v.S)}));
            return;
        case kBriKnob:
            v.B = static_cast<double>(Clamp((28 + side) - y, 0, side)) / side;
            SetComponents(kBri, v);
            message(Concat({"B:", FormatRound2(v.B)}));
            return;
        default:
            ToolWindow::PressedMove(pressed, under, x, y);  // the close button
            return;
    }
}

// The release picks the value under the pointer, kept to the bar or the graph when
// released outside it, a half step of the last decimal down, and gives it to the slot.
void HsbWindow::Release(int pressed, int under, int x, int y) {
    if (pressed == kClose) {
        ToolWindow::Release(pressed, under, x, y);
        return;
    }
    host_.ShowDragColor(kNoColor);  // the slot takes the colour below
    const int side = GraphSide();
    HsbValue v = current_;
    int dx = x - 10;
    int d = (28 + side) - y;
    switch (pressed) {
        case kHueBar: {
            areas_.Release(kHueBar);
            areas_.Release(kHueKnob);
            int dh = y - 28;
            if (under != kHueBar) dh = Clamp(dh, 0, side - 1);
            v.H = static_cast<double>(dh) / side * 360.0;
            SetComponents(kHue, v);
            DrawHueBar();
            break;
        }
        case kGraph:
            areas_.Release(kGraph);
            areas_.Release(kSatKnob);
            areas_.Release(kBriKnob);
            if (under != kGraph) {
                dx = Clamp(dx, 0, side);
                d = Clamp(d, 0, side);
            }
            v.S = Round3(static_cast<double>(dx) / side - 0.0005);
            v.B = Round3(static_cast<double>(d) / side - 0.0005);
            SetComponents(kSat | kBri, v);
            break;
        case kSatKnob:
            areas_.Release(kSatKnob);
            if (under != kSatKnob) dx = Clamp(dx, 0, side);
            v.S = Round3(static_cast<double>(dx) / side - 0.0005);
            SetComponents(kSat, v);
            break;
        case kBriKnob:
            areas_.Release(kBriKnob);
            if (under != kBriKnob) d = Clamp(d, 0, side);
            v.B = Round3(static_cast<double>(d) / side - 0.0005);
            SetComponents(kBri, v);
            break;
        default:
            return;
    }
    host_.SetSlotColor(slots_.Focus(), HsbToRgb(current_), false);
}

// Lights the area under the pointer and puts back the one lit before. The hue bar
// lights with its knob; the graph shows both of its knobs lit without lighting them
// (they keep state 0, so a knob drawn on its own afterwards is drawn normal).
void HsbWindow::Hover(int under, int x, int y) {
    auto light = [this](int area, int state) {
        areas_.SetState(area, state);
        switch (area) {
            case kHueBar:
                areas_.SetState(kHueKnob, state);
                DrawMarkers(kHue, -1);
                break;
            case kGraph:
                DrawMarkers(kSat | kBri, state);
                break;
            default:
                areas_.Draw(area);
                break;
        }
    };
    const int lit = areas_.Hovered();
    if (lit != -1 && lit != under) light(lit, 0);
    if (under != -1 && areas_.State(under) != 1) light(under, 1);

    const CursorShape cursor = InResizeCorner(x, y) ? CursorShape::SizeNWSE : CursorShape::Default;
    if (window_->Cursor() != cursor) window_->SetCursor(cursor);
    host_.SetToolTip(HoverText(under, x, y), -1);
}

std::string HsbWindow::HoverText(int under, int x, int y) const {
    if (InResizeCorner(x, y)) return ToolText(kResizingText);
    return ToolWindow::HoverText(under, x, y);
}

}  // namespace quelda
