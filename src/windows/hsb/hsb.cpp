/*
 * Lets the user pick a colour by hue, saturation and brightness with a hue bar, a square graph and
 * three knobs, then hands the result to the host. The drawing and the mouse code share CurHSB: a
 * press or move turns pixels into components, SetHSB stores them and updates guide lines and
 * knobs, and the release converts CurHSB to RGB for the host. SetHSB2 brings a colour in from
 * outside and reports nothing back. Form_Load must run before anything is drawn, since it creates
 * the window that owns the back image. After a size change InitButtons has to run before drawing
 * or hit testing.
 */
#include "windows/hsb/hsb.h"

#include <algorithm>
#include <cassert>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "commands/actions.h"
#include "settings/captions.h"
#include "settings/ini.h"
#include "windows/behaviour/skinned.h"
#include "windows/hsb/hsb_graph.h"

namespace quelda {

namespace {

constexpr const char* kCaption = "Quelda - HSB";

// The graph side is the width minus 50; below 60 the knob strips and the title bar
// no longer fit, so a smaller stored width is raised to 110.
constexpr int kMinWidth = 110;
// A hand-edited data.ini may hold any number; a graph side of 2000 pixels is far
// beyond any screen and keeps the back image at about 16 MB.
constexpr int kMaxWidth = 2050;

// Hot area indices.
enum Area { kClose = 0, kHueBar = 1, kGraph = 2, kHueKnob = 3, kSatKnob = 4, kBriKnob = 5 };
// Component bits of SetHSB, InvertGuides and DrawMarkers.
enum Component { kHue = 1, kSat = 2, kBri = 4 };

// Indexed by hot area for 0 to 5, then 6 for the rest of the window and 7 for the resize corner.
// Entry 3 is not shown, because HitTest reports the hue knob's strip as the hue bar, but it must
// keep its place so that the later indices match.
const std::vector<std::string> kBuiltInTexts = {
    "Close", "Hue", "S&B", "", "Saturation", "Brightness", "HSB", "Resizing",
};

int Round(double v) {
    // Ties go to the even neighbour: 28.5 gives 28 and 29.5 gives 30.
    return static_cast<int>(RoundHalfEven(v));
}

/// v to three decimals, ties to even.
double Round3(double v) {
    return RoundHalfEven(v * 1000.0) / 1000.0;
}

/// v (0..1) to two decimals, ties to even, without trailing zeros, with the decimal
/// separator of the user's locale: 0, 0.5, 0.25, 1.
std::string FormatRound2(double v) {
    // Working in whole hundredths lets the digits be split off as integers: 0.254 becomes 25 and
    // prints as 0.25, while 0.5 becomes 50 and loses its last zero.
    const long hundredths = static_cast<long>(RoundHalfEven(v * 100.0));
    const long whole = hundredths / 100;
    long frac = hundredths % 100;
    if (frac < 0) frac = -frac;
    std::string text = std::to_string(whole);
    // Integer division turns -25 / 100 into 0 and loses the sign, so it is put back here to give
    // -0.25.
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
    // Offsets 50.2 and 50.4 both land on 50 and count as one line; 50.6 lands on 51. The guide
    // code needs this test because inverting the same line twice removes it.
    return std::floor(a + 0.5) != std::floor(b + 0.5);
}

int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

}  // namespace

// Fills a g x g square in one hue: saturation grows to the right and brightness falls downwards.
// With g = 100 the top left pixel has S 0 and B 1, the bottom right one S 0.99 and B 0.01. A
// square that hangs over the target's edge is clipped, not shifted, and g <= 0 draws nothing.
void FillSaturationBrightness(Surface& target, int left, int top, int g, double hue) {
    if (g <= 0) return;
    // The visible columns and rows, counted from the square's own corner. With left = -5, j0 is 5,
    // so column 5 lands on pixel 0 and still gets the saturation 5 / g.
    const int j0 = std::max(0, -left);
    const int j1 = std::min(g, target.width() - left);
    const int i0 = std::max(0, -top);
    const int i1 = std::min(g, target.height() - top);
    // A square beyond the target's right edge makes j1 negative, which would turn into a huge
    // vector size below. An empty row range needs no such test, as its loop just does not run.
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

// The window's state and all its behaviour. A button's state is 0 at rest, 1 pointed at and 2
// pressed; the close button also uses 3, held with the pointer off it. Hue is in degrees,
// saturation and brightness run from 0 to 1. StartHSB keeps the values from before a press, and
// only the components which that press changes are up to date in it.
struct FrmHSB::Impl {
    Impl(Platform& p, Host& h) : platform(p), host(h) {}

    Platform& platform;
    Host& host;
    std::unique_ptr<Window> window;

    std::array<ButtonRect, 6> buttons{};
    HsbValue CurHSB{};
    HsbValue StartHSB{};
    std::vector<std::string> ToolTexts = std::vector<std::string>(8);

    // Client size as of the last InitButtons.
    int W = 0;
    int H = 0;
    // The side of the graph and the length of the hue bar; the other 50 pixels are 10 to the left
    // of the graph and 40 to its right.
    int g() const { return W - 50; }

    Surface& back() { return window->BackImage(); }
    const Surface& skin() const { return host.Skin(); }
    void Refresh() { window->Refresh(); }

    void Blt(int dx, int dy, int w, int h, int sx, int sy, RasterOp op = RasterOp::Copy) {
        back().bitBlt(dx, dy, w, h, skin(), sx, sy, op);
    }
    /// A sprite: the mask ORed, then the picture ANDed.
    void Sprite(int dx, int dy, int w, int h, int maskX, int maskY, int picX, int picY) {
        DrawSprite(back(), skin(), dx, dy, w, h, maskX, maskY, picX, picY);
    }

    // --- loading -------------------------------------------------------------

    void LoadSettings() {
        LoadToolTexts();
        // Starting from the host's focused slot makes the first drawing show that slot's colour.
        RgbToHsb(host.SlotColor(host.Focus()), CurHSB);
    }

    static int LoadedWidth(std::int32_t stored) {
        // Applies only to the stored width at load; Resized later takes whatever size the window
        // reports.
        return std::clamp<std::int32_t>(stored, kMinWidth, kMaxWidth);
    }

    void LoadToolTexts() {
        ToolTexts = LoadCaptionTexts(host.AppDir(), "TOOLTIP", "ToolTextHSB", kBuiltInTexts);
    }

    // Lays out the hot areas for the present window size and sets all states to 0. At 150 x 143
    // the graph covers x 10 to 109 and y 28 to 127. The coordinate along which a knob travels is
    // only a start value here: DrawKnob replaces it from CurHSB, so a drawing must follow before
    // the knobs are in place.
    void InitButtons() {
        const Rect frame = window->Frame();
        W = frame.width();
        H = frame.height();
        const int side = g();
        SetButtonRect(buttons[kClose], W - 24, 10, 20, 12, 0);
        SetButtonRect(buttons[kHueBar], W - 30, 28, 15, side, 0);
        SetButtonRect(buttons[kGraph], 10, 28, side, side, 0);
        SetButtonRect(buttons[kHueKnob], W - 15, 25, 7, 7, 0);
        SetButtonRect(buttons[kSatKnob], 7, H - 15, 7, 7, 0);
        SetButtonRect(buttons[kBriKnob], W - 40, 25, 7, 7, 0);
    }

    // --- drawing -------------------------------------------------------------

    void DrawWindow() {
        // The background is tiled from skin pieces, and the lower corners come after the side
        // tiles to cover their overrun: at height 143 the last left tile starts at 130, and the
        // corner at 133 is drawn over it.
        Blt(0, 0, 10, 10, 0, 150);
        for (int x = 10; x <= W - 20; x += 10) Blt(x, 0, 10, 10, 10, 150);
        Blt(W - 10, 0, 10, 10, 20, 150);
        for (int y = 20; y <= H - 10; y += 10) Blt(0, y, 10, 10, 0, 160);
        Blt(0, H - 10, 10, 10, 0, 170);
        for (int y = 20; y <= H - 10; y += 10) Blt(W - 10, y, 10, 10, 20, 160);
        for (int y = 30; y <= H - 20; y += 10) Blt(W - 20, y, 10, 10, 10, 160);
        Blt(W - 10, H - 10, 10, 10, 20, 170);
        for (int x = 10; x <= W - 20; x += 10) Blt(x, H - 10, 10, 10, 10, 170);
        for (int x = 10; x <= W - 20; x += 10) Blt(x, H - 20, 10, 10, 10, 160);
        for (int y = 30; y <= H - 20; y += 10) Blt(W - 40, y, 10, 10, 10, 160);
        Blt(0, 10, 14, 12, 30, 150);
        for (int x = 14; x <= W - 46; x += 10) Blt(x, 10, 10, 12, 44, 150);
        Blt(W - 36, 10, 36, 12, 54, 150);
        for (int x = 10; x <= W - 20; x += 10) Blt(x, 22, 10, 10, 10, 160);
        // The controls go last because the tiles have just painted over their places.
        for (int i = 0; i <= 5; ++i) DrawButton(i, -1);
    }

    // Draws one area in the given state without storing that state; -1 stands for the area's own.
    // MouseMove uses this to show the close button at rest while its state stays 3.
    void DrawButton(int index, int state) {
        int s = state == -1 ? buttons[index].state : state;
        switch (index) {
            case kClose: {
                if (s < 0 || s > 2) s = 0;  // only 0..2 have a picture
                const ButtonRect& r = buttons[kClose];
                Sprite(r.x, r.y, 20, 12, 90, 162, 30 + 20 * s, 162);
                break;
            }
            case kHueBar:
                BltH();
                break;
            case kGraph:
                BltSB();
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
        Refresh();
    }

    // Row i gets the hue i / side * 360, the same formula the mouse code uses, so the colour under
    // the pointer is the one picked. At side 100, row 50 is 180 degrees. The repaint also covers
    // any guide line on the bar.
    void BltH() {
        const int side = g();
        for (int i = 0; i < side; ++i) {
            HsbValue v{static_cast<double>(i) / side * 360.0, 1.0, 1.0};
            back().line(W - 30, 28 + i, W - 30 + 15, 28 + i, HsbToRgb(v), PenMode::Copy);
        }
        Refresh();
    }

    // Refills the graph for the current hue and thereby covers any guide line in it. g() and the
    // hue are read after the pending events have run, so a change made by one of them is already
    // in the picture. Each call converts up to g * g pixels, a reason not to call it on every move
    // of a hue drag.
    void BltSB() {
        platform.ProcessEvents();
        window->SetCursor(CursorShape::Busy);
        FillSaturationBrightness(back(), 10, 28, g(), CurHSB.H);
        Refresh();
        window->SetCursor(CursorShape::Default);
    }

    static int KnobPicture(int state) { return (state < 0 || state > 2) ? 0 : state; }

    // The offsets 25 and 7 are the graph's origin, 28 and 10, less 3, which centres the 7-pixel
    // knob on its guide line. At side 100 a hue of 180 gives y 75, so the knob's middle row is 78,
    // where InvertGuides puts the line. Brightness runs upwards: 1 gives y 25 and 0 gives y 125.
    int HueKnobY() const { return Round(CurHSB.H / 360.0 * g() + 25.0); }
    int SatKnobX() const { return Round(g() * CurHSB.S + 7.0); }
    int BriKnobY() const { return Round((g() + 25.0) - g() * CurHSB.B); }

    /// Moves a knob to where CurHSB puts it and draws it in `state` (-1: its own). The
    /// skin holds each knob's three pictures (normal, pointed at, pressed) 7 pixels
    /// apart, followed by its mask.
    void DrawKnob(Area knob, int state) {
        ButtonRect& k = buttons[knob];
        int pictureX = 0;
        switch (knob) {
            case kHueKnob:
                // A -1 leaves that field as it is, so each case changes only the coordinate along
                // which its knob travels.
                SetButtonRect(k, -1, HueKnobY(), -1, -1, -1);
                pictureX = 30;
                break;
            case kSatKnob:
                SetButtonRect(k, SatKnobX(), -1, -1, -1, -1);
                pictureX = 58;
                break;
            default:
                SetButtonRect(k, -1, BriKnobY(), -1, -1, -1);
                pictureX = 86;
                break;
        }
        const int s = KnobPicture(state == -1 ? k.state : state);
        // For a pressed saturation knob the picture is at 58 + 14 = 72 and the mask at 58 + 21 =
        // 79.
        Sprite(k.x, k.y, 7, 7, pictureX + 21, 174, pictureX + 7 * s, 174);
    }

    // Repaints the strips named in mask, then their knobs. The background has to go first, since
    // it is what erases a knob at its old place. The state is passed on to the knobs, with -1
    // meaning each one's own.
    void DrawMarkers(int mask, int state) {
        const int side = g();
        if (mask & kHue) {
            Blt(W - 15, 25, 15, 5, 15, 165);
            for (int y = 30; y <= H - 20; y += 10) Blt(W - 15, y, 15, 10, 15, 160);
            Blt(W - 15, H - 15, 15, 15, 15, 165);
            DrawKnob(kHueKnob, state);
        }
        if (mask & kSat) {
            Blt(0, H - 20, 10, 20, 0, 160);
            for (int x = 10; x <= W - 50; x += 10) Blt(x, H - 15, 10, 15, 10, 165);
            Blt(W - 40, H - 20, 10, 20, 10, 160);
            DrawKnob(kSatKnob, state);
            // The last piece covers the foot of the brightness strip.
            if (buttons[kBriKnob].y + 7 >= 28 + side) DrawKnob(kBriKnob, state);
        }
        if (mask & kBri) {
            Blt(W - 40, 26, 10, 4, 10, 160);
            for (int y = 30; y <= H - 20; y += 10) Blt(W - 40, y, 10, 10, 10, 160);
            Blt(W - 40, H - 20, 10, 20, 10, 160);
            DrawKnob(kBriKnob, state);
            // The strip covers the right end of the saturation strip.
            if (buttons[kSatKnob].x + 7 >= 10 + side) DrawKnob(kSatKnob, state);
        }
        Refresh();
    }

    // --- guide lines and values ------------------------------------------------

    void InvertGuides(int mask, const HsbValue& now, const HsbValue& old) {
        // Inverting a line twice restores the pixels, so the same call draws and erases. If old
        // and now lie on different pixels, both lines are toggled, otherwise only the one at now.
        // Passing the same value twice therefore toggles a single line.
        const int side = g();
        Surface& img = back();
        if (mask & kHue) {
            const double a = old.H / 360.0 * side, b = now.H / 360.0 * side;
            if (LineMoves(a, b)) {
                const int y = Round(a + 28.0);
                img.line(W - 30, y, W - 15, y, 0, PenMode::Invert);
            }
            const int y = Round(b + 28.0);
            img.line(W - 30, y, W - 15, y, 0, PenMode::Invert);
        }
        if (mask & kSat) {
            const double a = side * old.S, b = side * now.S;
            if (LineMoves(a, b)) {
                const int x = Round(a + 10.0);
                img.line(x, 28, x, 28 + side, 0, PenMode::Invert);
            }
            const int x = Round(b + 10.0);
            img.line(x, 28, x, 28 + side, 0, PenMode::Invert);
        }
        if (mask & kBri) {
            // Measured from the top, while brightness counts from the bottom: B 0.25 at side 100
            // gives offset 75, row 103.
            const double a = (1.0 - old.B) * side, b = (1.0 - now.B) * side;
            if (LineMoves(a, b)) {
                const int y = Round(a + 28.0);
                img.line(10, y, 10 + side, y, 0, PenMode::Invert);
            }
            const int y = Round(b + 28.0);
            img.line(10, y, 10 + side, y, 0, PenMode::Invert);
        }
        Refresh();
    }

    // Stores the components named in mask and keeps the guide toggles in pairs. Take a hue line at
    // offset 50 and a press at 30: the press toggles 50 and 30, so both show; a move to 40 toggles
    // 30 off and 40 on; a release at 40 toggles 40 and 50 off. The caller must set the pressed
    // states before the first call and clear them before the last, because they choose the branch.
    void SetHSB(int mask, const HsbValue& v) {
        const int side = g();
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
            const bool dragging = buttons[p.knob].state == 2;
            // While the line stays on its pixel nothing may be toggled: InvertGuides would invert
            // that one line and so erase it.
            if (dragging && LineMoves(offset(CurHSB.*p.field), offset(next))) {
                InvertGuides(p.c, v, CurHSB);
            } else if (!dragging) {
                // The release: removes the line at the final value and the start line.
                // Tested on the knob, not on the graph: a strip drag never presses the
                // graph, and a move along the strip would otherwise toggle both lines.
                InvertGuides(p.c, v, v);
                InvertGuides(p.c, StartHSB, StartHSB);
            }
            // Stored only after the guides are done, because the old value tells which line to
            // erase.
            CurHSB.*p.field = next;
            // The graph's colours depend on no component but the hue. During a hue drag the bar's
            // state is 2, so the refill waits until MouseUp has set it to 0.
            if (p.c == kHue && buttons[kHueBar].state == 0) BltSB();
        }
        DrawMarkers(mask, -1);
    }

    // --- mouse -----------------------------------------------------------------

    /// The area under (x, y): 0..5, the hue bar and its knob strip as 1; -1 for none.
    int HitTest(int x, int y) const {
        const int side = g();
        const ButtonRect& c = buttons[kClose];
        if (x - c.x >= 0 && x - c.x < c.width && y - c.y >= 0 && y - c.y < c.height) return kClose;
        const ButtonRect& bar = buttons[kHueBar];
        // 22 is the bar's 15 pixels plus the 7 of the knob strip beside it.
        if (x - bar.x >= 0 && x - bar.x < 22 && y - bar.y >= 0 && y - bar.y < side) return kHueBar;
        const ButtonRect& gr = buttons[kGraph];
        // With side 100, y 128 gives d = 0 and still counts as graph, with brightness 0, while y
        // 28 gives d = 100 and does not. The saturation strip also begins at y 128, so testing the
        // graph first decides who gets that row.
        const int d = (gr.y + side) - y;  // measured upwards from the graph's bottom edge
        if (x - gr.x >= 0 && x - gr.x < side && d >= 0 && d < side) return kGraph;
        if (x - gr.x >= 0 && x - gr.x < side && y - (gr.y + side) >= 0 && y - (gr.y + side) < 7)
            return kSatKnob;
        if (x - (gr.x + side) >= 0 && x - (gr.x + side) < 7 && d >= 0 && d < side) return kBriKnob;
        return -1;
    }

    // Returns the lowest pressed index, and the order matters: a hue drag also presses the hue
    // knob, and a graph drag the two knobs at its edges, all with higher numbers. The saturation
    // or brightness knob is thus returned only for a drag on its own strip. State 3 still counts
    // as pressed.
    int PressedArea() const {
        for (int i = 0; i <= 5; ++i)
            if (buttons[i].state > 1) return i;
        return -1;
    }

    bool InResizeCorner(int x, int y) const { return x >= W - 10 && y >= H - 10; }

    void SetState(int area, int state) { SetButtonRect(buttons[area], -1, -1, -1, -1, state); }

    void MouseDown(int button, int x, int y) {
        // Each drag begins in the same order: the old component goes to StartHSB before SetHSB
        // overwrites it, the states become 2, and the capture is taken so that moves outside the
        // window still arrive. A press outside the hot areas resizes or drags the window instead.
        if (button != kLeftButton || !window) return;
        const int side = g();
        const int d = (28 + side) - y;
        HsbValue v = CurHSB;
        switch (HitTest(x, y)) {
            case kClose:
                SetState(kClose, 2);
                window->SetCapture(true);
                DrawButton(kClose, -1);
                return;
            case kHueBar:
                StartHSB.H = CurHSB.H;
                SetState(kHueBar, 2);
                SetState(kHueKnob, 2);
                window->SetCapture(true);
                // At side 100, y 53 gives 25 / 100 * 360 = 90 degrees. HitTest keeps y - 28 below
                // side, so 360 is not reached.
                v.H = static_cast<double>(y - 28) / side * 360.0;
                SetHSB(kHue, v);
                return;
            case kGraph:
                StartHSB.S = CurHSB.S;
                StartHSB.B = CurHSB.B;
                SetState(kGraph, 2);
                SetState(kSatKnob, 2);
                SetState(kBriKnob, 2);
                window->SetCapture(true);
                v.S = Round3(static_cast<double>(x - 10) / side);
                v.B = Round3(static_cast<double>(d) / side);
                SetHSB(kSat | kBri, v);
                return;
            case kSatKnob:
                StartHSB.S = CurHSB.S;
                SetState(kSatKnob, 2);
                window->SetCapture(true);
                v.S = Round3(static_cast<double>(x - 10) / side);
                SetHSB(kSat, v);
                return;
            case kBriKnob:
                StartHSB.B = CurHSB.B;
                SetState(kBriKnob, 2);
                window->SetCapture(true);
                v.B = Round3(static_cast<double>(d) / side);
                SetHSB(kBri, v);
                return;
            default:
                break;
        }
        if (InResizeCorner(x, y)) {
            window->StartSystemResize();
        } else {
            host.StartDrag(*window);
        }
    }

    void Message(const std::string& text) { host.SetToolTip(text, -1); }

    void MouseMove(int x, int y) {
        if (!window) return;
        const int side = g();
        // A pressed area keeps following the pointer wherever it goes; hovering is handled only
        // when none is pressed.
        const int p = PressedArea();
        const int b = HitTest(x, y);
        HsbValue v = CurHSB;
        switch (p) {
            case kClose:
                if (b == kClose && buttons[kClose].state != 2) {
                    SetState(kClose, 2);
                    DrawButton(kClose, -1);
                } else if (b != kClose && buttons[kClose].state != 3) {
                    // State 3 keeps the press alive for PressedArea while the picture goes back to
                    // rest. Returning to the button sets 2 again.
                    SetState(kClose, 3);
                    DrawButton(kClose, 0);
                }
                return;
            case kHueBar: {
                // Stopping at side - 1 keeps the hue below 360, which is the same colour as 0. At
                // side 100 the largest hue is 356.4.
                const int d = Clamp(y - 28, 0, side - 1);
                v.H = static_cast<double>(d) / side * 360.0;
                SetHSB(kHue, v);
                Message(Concat({"H:", std::to_string(static_cast<long>(std::floor(v.H)))}));
                return;
            }
            case kGraph: {
                // Unlike the hue, these may reach side itself, so pulling past the graph's edge
                // gives exactly 1.
                v.S = static_cast<double>(Clamp(x - 10, 0, side)) / side;
                v.B = static_cast<double>(Clamp((28 + side) - y, 0, side)) / side;
                SetHSB(kSat | kBri, v);
                Message(Concat({"(", FormatRound2(v.S), ",", FormatRound2(v.B), ")"}));
                return;
            }
            case kSatKnob:
                v.S = static_cast<double>(Clamp(x - 10, 0, side)) / side;
                SetHSB(kSat, v);
                Message(Concat({"S:", FormatRound2(v.S)}));
                return;
            case kBriKnob:
                v.B = static_cast<double>(Clamp((28 + side) - y, 0, side)) / side;
                SetHSB(kBri, v);
                Message(Concat({"B:", FormatRound2(v.B)}));
                return;
            default:
                break;
        }
        Hover(b, x, y);
    }

    // Moves the pointed-at state from the area just left to the one entered, then picks cursor and
    // hint text. The hue bar and its knob change state together. The graph marks only itself and
    // hands the state to DrawMarkers, so its two knobs light up while their own states stay 0.
    void Hover(int b, int x, int y) {
        for (int c = 0; c <= 5; ++c) {
            if (buttons[c].state != 1) continue;
            if (c != b) {
                if (c == kHueBar || c == kHueKnob) {
                    SetState(kHueBar, 0);
                    SetState(kHueKnob, 0);
                    DrawMarkers(kHue, -1);
                } else if (c == kGraph) {
                    SetState(kGraph, 0);
                    DrawMarkers(kSat | kBri, 0);
                } else {
                    SetState(c, 0);
                    DrawButton(c, -1);
                }
            }
            break;
        }
        if (b >= 0 && buttons[b].state != 1) {
            if (b == kHueBar) {
                SetState(kHueBar, 1);
                SetState(kHueKnob, 1);
                DrawMarkers(kHue, -1);
            } else if (b == kGraph) {
                SetState(kGraph, 1);
                DrawMarkers(kSat | kBri, 1);
            } else {
                SetState(b, 1);
                DrawButton(b, -1);
            }
        }
        if (InResizeCorner(x, y)) {
            if (window->Cursor() != CursorShape::SizeNWSE) window->SetCursor(CursorShape::SizeNWSE);
            Message(ToolTexts[7]);
            return;
        }
        if (window->Cursor() != CursorShape::Default) window->SetCursor(CursorShape::Default);
        switch (b) {
            case kClose:
                Message(ToolTexts[0]);
                break;
            case kHueBar:
                Message(ToolTexts[1]);
                break;
            case kGraph:
                Message(ToolTexts[2]);
                break;
            case kSatKnob:
                Message(ToolTexts[4]);
                break;
            case kBriKnob:
                Message(ToolTexts[5]);
                break;
            default:
                Message(ToolTexts[6]);
                break;
        }
    }

    void MouseUp(int button, int x, int y) {
        if (!window) return;
        if (button == kRightButton) {
            host.ShowMenu(MenuKind::Sub);
            return;
        }
        if (button != kLeftButton) return;
        const int p = PressedArea();
        // A press outside the hot areas leaves no pressed area, so its release ends here without
        // touching capture or colour.
        if (p < 0) return;
        window->SetCapture(false);
        const int b = HitTest(x, y);
        const int side = g();
        HsbValue v = CurHSB;
        int dx = x - 10;
        int d = (28 + side) - y;
        switch (p) {
            case kClose:
                SetState(kClose, 0);
                DrawButton(kClose, -1);
                if (b == kClose) host.DoAction(enHSB);
                return;
            case kHueBar: {
                // The states are cleared before SetHSB, which takes that as the sign to remove
                // both guide lines and refill the graph.
                SetState(kHueBar, 0);
                SetState(kHueKnob, 0);
                int dh = y - 28;
                // A release on the pressed area is already within range through HitTest; only one
                // elsewhere needs the clamp.
                if (b != kHueBar) dh = Clamp(dh, 0, side - 1);
                v.H = static_cast<double>(dh) / side * 360.0;
                SetHSB(kHue, v);
                BltH();
                break;
            }
            case kGraph:
                SetState(kGraph, 0);
                SetState(kSatKnob, 0);
                SetState(kBriKnob, 0);
                if (b != kGraph) {
                    dx = Clamp(dx, 0, side);
                    d = Clamp(d, 0, side);
                }
                // Taking off half a thousandth makes this round down: 100 / 150 gives 0.666, where
                // a press gives 0.667. The ends survive, since 0.9995 becomes 999.5 thousandths
                // and the tie goes to 1000, and a zero offset still gives 0.
                v.S = Round3(static_cast<double>(dx) / side - 0.0005);
                v.B = Round3(static_cast<double>(d) / side - 0.0005);
                SetHSB(kSat | kBri, v);
                break;
            case kSatKnob:
                SetState(kSatKnob, 0);
                if (b != kSatKnob) dx = Clamp(dx, 0, side);
                v.S = Round3(static_cast<double>(dx) / side - 0.0005);
                SetHSB(kSat, v);
                break;
            case kBriKnob:
                SetState(kBriKnob, 0);
                if (b != kBriKnob) d = Clamp(d, 0, side);
                v.B = Round3(static_cast<double>(d) / side - 0.0005);
                SetHSB(kBri, v);
                break;
            default:
                return;
        }
        // The host learns of a new colour only here, once per finished drag; moves change just
        // this window and the hint text.
        const ColorValue c = HsbToRgb(CurHSB);
        host.ChangeCol(host.Focus(), c, false);
    }
};

FrmHSB::FrmHSB(Platform& platform, Host& host) : impl_(std::make_unique<Impl>(platform, host)) {}

// Defined here because deleting the object held by impl_ needs the complete Impl type.
FrmHSB::~FrmHSB() = default;

// The order is fixed: the colour must be loaded before it is drawn, InitButtons reads the frame of
// the window just created, and DrawWindow needs the layout from InitButtons.
void FrmHSB::Form_Load() {
    Impl& m = *impl_;
    m.LoadSettings();
    const int width = Impl::LoadedWidth(m.host.GetSettings().HSBW);
    // A height 7 less than the width puts H - 15 at the graph's lower edge, where the saturation
    // strip starts: width 150 gives height 143 and both meet at row 128.
    m.window = m.platform.CreateWindow(kCaption, width, width - 7);
    m.window->SetHandler(this);
    m.InitButtons();
    m.DrawWindow();
}

void FrmHSB::Form_Unload() {
    Impl& m = *impl_;
    // The flag as it is now, not as loaded: a fixed size chosen in the options dialog
    // during this run must not be overwritten by the current width at exit.
    if (!m.window || m.host.GetSettings().boolHSBW == 0) return;
    IniPutString(m.host.AppDir() + "data.ini", kGeneral, "HSBW",
                 std::to_string(m.window->Frame().width()));
}

Window& FrmHSB::GetWindow() {
    assert(impl_->window && "Form_Load creates the window");
    return *impl_->window;
}

// Shows a colour set elsewhere. It does not call ChangeCol, so the host gets no echo. Without a
// window only the value is kept, and Form_Load later replaces it with the focused slot's colour.
void FrmHSB::SetHSB2(ColorValue lngCol) {
    Impl& m = *impl_;
    HsbValue n;
    RgbToHsb(lngCol, n);
    const bool hueChanged = n.H != m.CurHSB.H;
    m.CurHSB = n;
    if (!m.window) return;
    // The graph is refilled only for a new hue; the knobs move in any case, as saturation or
    // brightness may differ.
    if (hueChanged) m.BltSB();
    m.DrawMarkers(kHue | kSat | kBri, -1);
}

const HsbValue& FrmHSB::CurHSB() const {
    return impl_->CurHSB;
}

void FrmHSB::MouseDown(int button, int, int x, int y) {
    impl_->MouseDown(button, x, y);
}
void FrmHSB::MouseMove(int, int, int x, int y) {
    impl_->MouseMove(x, y);
}
void FrmHSB::MouseUp(int button, int, int x, int y) {
    impl_->MouseUp(button, x, y);
}
void FrmHSB::KeyDown(int keyCode, int shift) {
    impl_->host.ForwardKey(keyCode, shift);
}
// Runs the same host action as the close button and leaves the window itself alone.
void FrmHSB::CloseRequest() {
    impl_->host.DoAction(enHSB);
}

void FrmHSB::Resized() {
    Impl& m = *impl_;
    if (!m.window) return;
    // The hot areas follow the size even while hidden, so the next show hit-tests right.
    m.InitButtons();
    // A hidden window is not painted here, so its back image and knob positions wait for a later
    // drawing.
    if (m.window->Visible()) m.DrawWindow();
}

}  // namespace quelda
