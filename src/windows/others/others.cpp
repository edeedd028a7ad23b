/*
 * Runs a small skinned tool window that picks colours off the screen and starts the reverse and
 * randomize actions. Form_Load must come first: it creates the window and fills the button table
 * that drawing and hit testing share. Mouse events reach Impl through FrmOthr; a press stores
 * state 2 in its area, and later moves and the release find the active area by that state alone.
 * The back image is more than output, since picked colours are read back from the pixels drawn on
 * it. Results leave through the host, as a colour for the focused slot or an action number.
 */
#include "windows/others/others.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "resources/builtin.h"
#include "settings/captions.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

namespace {

constexpr const char* kCaption = "Quelda - Option";
constexpr int kWidth = 114;
constexpr int kHeight = 138;

// These numbers index the button table, the sprite table and the first hover texts, so all of them
// must keep this order.
enum Area { kClose = 0, kDropper = 1, kMagnifier = 2, kReverse = 3, kRandomize = 4, kMode = 5 };

// Indexed by position: 0 to 4 are the hover texts of the areas with the same numbers, 5 to 8
// belong to the four modes, and 9 shows where no area is hit.
const std::vector<std::string> kBuiltInTexts = {
    "Close",      "Drag&Drop to pick out", "Click to pick out", "Reverse", "Randomize", "All mode",
    "Prime mode", "Lighter mode",          "Darker mode",       "Others",
};

// The swatch and dropper backgrounds are tiles of the window's background piece.
constexpr int kTileX = 210;
constexpr int kTileY = 175;

}  // namespace

struct FrmOthr::Impl {
    Impl(Platform& p, Host& h) : platform(p), host(h) {}

    Platform& platform;
    Host& host;
    std::unique_ptr<Window> window;
    std::array<ButtonRect, 6> buttons{};
    // Must hold ten entries, because MouseMove indexes it up to 9 without checking the size.
    std::vector<std::string> ToolTexts = std::vector<std::string>(10);

    Surface& back() { return window->BackImage(); }
    void Refresh() { window->Refresh(); }
    void Blt(int dx, int dy, int w, int h, int sx, int sy, RasterOp op = RasterOp::Copy) {
        back().bitBlt(dx, dy, w, h, host.Skin(), sx, sy, op);
    }
    // Passes -1 for position and size because only the state is meant to change; HitTest and the
    // drawing go on using the rectangle set by InitButtons.
    void SetState(int area, int state) { SetButtonRect(buttons[area], -1, -1, -1, -1, state); }
    int Mode() const { return buttons[kMode].state; }

    void LoadToolTexts() {
        ToolTexts = LoadCaptionTexts(host.AppDir(), "TOOLTIP", "ToolTextOthr", kBuiltInTexts);
    }

    // The last value is the starting state. For the five press areas 0 is normal, 1 is pointed at,
    // 2 is pressed and 3 is pressed with the pointer elsewhere; for the mode button it is the
    // mode.
    void InitButtons() {
        SetButtonRect(buttons[kClose], 90, 10, 20, 12, 0);
        SetButtonRect(buttons[kDropper], 22, 34, 16, 16, 0);
        SetButtonRect(buttons[kMagnifier], 54, 28, 50, 50, 0);
        SetButtonRect(buttons[kReverse], 10, 88, 50, 15, 0);
        SetButtonRect(buttons[kRandomize], 10, 113, 44, 15, 0);
        SetButtonRect(buttons[kMode], 54, 113, 50, 15, 0);
    }

    void DrawWindow() {
        const int W = kWidth, H = kHeight;
        // Painted from the inside out, since the 10-pixel steps don't divide the window evenly and
        // later pieces cover the overlap. The interior tiles end at x = 110, for example, and the
        // right edge then covers from 104 on.
        for (int x = 10; x <= W - 10; x += 10)
            for (int y = 22; y <= H - 10; y += 10) Blt(x, y, 10, 10, kTileX, kTileY);
        Blt(0, 0, 10, 10, 200, 165);
        for (int x = 10; x <= W - 10; x += 10) Blt(x, 0, 10, 10, 210, 165);
        Blt(W - 10, 0, 10, 10, 220, 165);
        for (int y = 20; y <= H - 10; y += 10) Blt(0, y, 10, 10, 200, 175);
        Blt(0, H - 10, 10, 10, 200, 185);
        for (int y = 20; y <= H - 10; y += 10) Blt(W - 10, y, 10, 10, 220, 175);
        for (int x = 10; x <= W - 10; x += 10) Blt(x, H - 10, 10, 10, 210, 185);
        Blt(W - 10, H - 10, 10, 10, 220, 185);
        Blt(0, 10, 14, 12, 230, 165);
        for (int x = 14; x <= W - 36; x += 10) Blt(x, 10, 10, 12, 244, 165);
        // The last middle piece starts at x = 74 and reaches 84, so the right end, starting at 78,
        // has to be drawn after it.
        Blt(W - 36, 10, 36, 12, 254, 165);
        for (int x = 10; x <= W - 20; x += 10) Blt(x, 22, 10, 6, 10, 191);
        for (int i = 0; i <= 5; ++i) DrawButton(i, -1);
    }

    // A state of -1 means the stored one; any other value changes only the picture and leaves the
    // table alone.
    void DrawButton(int index, int state) {
        const ButtonRect& r = buttons[index];
        const int s = state == -1 ? r.state : state;
        switch (index) {
            case kDropper:
                back().drawImage(r.x, r.y, DropperCursor());
                break;
            case kMagnifier:
                // A white square with the area's height as both sides.
                back().rectangle(r.x, r.y, r.x + r.height, r.y + r.height, Pen{kWhite},
                                 Brush::Solid(kWhite));
                break;
            default: {
                // Sprites of the area's size: the mask ORed, then the picture of the
                // state ANDed, the pictures side by side. A state without a picture
                // (3, pressed with the pointer away) looks normal.
                struct SpriteSource {
                    int maskX, maskY, pictureX, pictureStep, pictureY, pictures;
                };
                static constexpr SpriteSource kSprites[] = {
                    {290, 177, 230, 20, 177, 3},  // close
                    {},                           // dropper: the cursor picture
                    {},                           // magnifier: a white square
                    {350, 195, 200, 50, 195, 3},  // Reverse
                    {332, 210, 200, 44, 210, 3},  // Randomize
                    {200, 240, 200, 50, 225, 4},  // mode: one picture per RandomMode
                };
                const SpriteSource& src = kSprites[index];
                const int picture = (s >= 0 && s < src.pictures) ? s : 0;
                // Reverse in state 1, for example, takes its picture from x = 200 + 50 * 1 = 250,
                // y = 195, and its mask from 350, 195.
                DrawSprite(back(), host.Skin(), r.x, r.y, r.width, r.height, src.maskX, src.maskY,
                           src.pictureX + src.pictureStep * picture, src.pictureY);
                break;
            }
        }
        Refresh();
    }

    // --- the screen picker -------------------------------------------------------

    Point MagnifierCentre() const {
        const ButtonRect& m = buttons[kMagnifier];
        return {m.x + m.width / 2, m.y + m.height / 2};
    }

    /// Copies the screen around the pointer into the magnifier at twice its size and
    /// shows the colour under the pointer. An unreadable screen leaves the picture.
    void CaptureScreen() {
        const ButtonRect& m = buttons[kMagnifier];
        const int source = m.width / 2;  // 25 screen pixels
        const int offset =
            static_cast<int>(std::floor(m.width / 4.0));  // 12: pointer at the centre
        const Point cursor = platform.CursorPos();
        const std::optional<Surface> shot = platform.CaptureScreen(
            Rect::fromSize(cursor.x - offset, cursor.y - offset, source, source));
        if (shot && !shot->empty()) {
            back().stretchBlt(m.x, m.y, m.width, m.height, *shot, 0, 0, source, source);
            Refresh();
        }
        const Point c = MagnifierCentre();
        // Reads the magnifier's centre, not the capture. The centre is 25 pixels in, which at
        // twice the size shows source pixel 12, the one under the pointer, so the swatch matches
        // what MouseUp will pick.
        ShowPickedColor(back().pixel(c.x, c.y));
    }

    void ShowPickedColor(ColorValue color) {
        if (color == kNoColor) return;
        back().rectangle(13, 62, 45, 78, Pen{color}, Brush::Solid(color));
        Refresh();
    }

    // The tiles cover 10 to 50 across and 60 to 80 down, enough to wipe the whole swatch without
    // touching the magnifier, which starts at x = 54.
    void ClearPickedColor() {
        for (int y = 60; y <= 70; y += 10)
            for (int x = 10; x <= 40; x += 10) Blt(x, y, 10, 10, kTileX, kTileY);
        Refresh();
    }

    void HideDropper() {
        Blt(20, 32, 10, 10, kTileX, kTileY);
        Blt(30, 32, 10, 10, kTileX, kTileY);
        Blt(20, 42, 10, 10, kTileX, kTileY);
        Blt(30, 42, 10, 10, kTileX, kTileY);
        Refresh();
    }

    // --- mouse -------------------------------------------------------------------

    int HitTest(int x, int y) const {
        for (int i = 0; i <= 5; ++i)
            if (InButton(buttons[i], x, y)) return i;
        return -1;
    }

    /// Areas 0..4 only: the mode button's state field is the mode.
    int PressedArea() const {
        // A mode of 2 or 3 would otherwise pass for a held button.
        for (int i = 0; i <= 4; ++i)
            if (buttons[i].state > 1) return i;
        return -1;
    }

    void MouseDown(int button, int x, int y) {
        if (button != kLeftButton || !window) return;
        const int hit = HitTest(x, y);
        switch (hit) {
            case kClose:
            case kReverse:
            case kRandomize:
                SetState(hit, 2);
                window->SetCapture(true);
                DrawButton(hit, -1);
                break;
            case kDropper:
                // The area is blanked without DrawButton, which would paint the dropper picture
                // for any state; the release puts it back.
                SetState(kDropper, 2);
                window->SetCapture(true);
                HideDropper();
                window->SetCursor(CursorShape::Custom);
                break;
            case kMagnifier:
                SetState(kMagnifier, 2);
                window->SetCapture(true);
                window->SetCursor(CursorShape::Custom);
                break;
            case kMode:
                // Wraps from 3 to 0. No capture is taken, and PressedArea skips this area, so the
                // release ends early.
                SetState(kMode, (Mode() + 1) % 4);
                DrawButton(kMode, -1);
                break;
            default:
                // Anywhere outside the six areas, the window itself is dragged.
                host.StartDrag(*window);
                break;
        }
    }

    void MouseMove(int x, int y) {
        if (!window) return;
        const int p = PressedArea();
        const int b = HitTest(x, y);
        if (p < 0) {
            // One area at most is lit, so the search stops at the first. It goes dark before the
            // new one lights.
            for (int c = 0; c <= 4; ++c) {
                if (buttons[c].state == 1 && c != b) {
                    SetState(c, 0);
                    DrawButton(c, -1);
                    break;
                }
            }
            // The magnifier is left out because drawing it would replace the captured picture with
            // a white square. The state check avoids a redraw on every move within a lit button.
            if ((b == kClose || b == kDropper || b == kReverse || b == kRandomize) &&
                buttons[b].state != 1) {
                SetState(b, 1);
                DrawButton(b, -1);
            }
            std::string text;
            if (b >= 0 && b <= 4) {
                text = ToolTexts[b];
            } else if (b == kMode) {
                const int mode = Mode();
                // Mode 2, for example, gives entry 7, "Lighter mode".
                text = (mode >= 0 && mode <= 3) ? ToolTexts[5 + mode] : std::string();
            } else {
                text = ToolTexts[9];
            }
            host.SetToolTip(text, -1);
            return;
        }
        switch (p) {
            case kDropper:
                CaptureScreen();
                break;
            case kMagnifier:
                if (b == kMagnifier) ShowPickedColor(back().pixel(x, y));
                break;
            default:  // close, Reverse, Randomize
                if (b == p && buttons[p].state != 2) {
                    SetState(p, 2);
                    DrawButton(p, -1);
                } else if (b != p && buttons[p].state != 3) {
                    // State 3 still counts as pressed, so coming back restores 2, while a release
                    // out here runs no action.
                    SetState(p, 3);
                    DrawButton(p, 0);
                }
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
        if (p < 0) return;
        window->SetCapture(false);
        const int b = HitTest(x, y);
        SetState(p, 0);
        // Redrawing the magnifier here would whiten the pixel that is read below.
        if (p != kMagnifier) DrawButton(p, -1);
        switch (p) {
            case kDropper: {
                ClearPickedColor();
                const Point c = MagnifierCentre();
                // The drop position doesn't matter: the colour comes from the magnifier's centre,
                // filled by the last capture.
                host.ChangeCol(host.Focus(), back().pixel(c.x, c.y), true);
                break;
            }
            case kMagnifier:
                ClearPickedColor();
                if (b == kMagnifier) host.ChangeCol(host.Focus(), back().pixel(x, y), true);
                break;
            case kClose:
                if (b == kClose) host.DoAction(enOthers);
                break;
            case kReverse:
                if (b == kReverse) host.DoAction(enReverse);
                break;
            case kRandomize:
                // Relies on the four random actions being numbered consecutively from enRandomAll
                // in mode order, so mode 3 runs enRandomAll + 3.
                if (b == kRandomize) host.DoAction(enRandomAll + Mode());
                break;
            default:
                break;
        }
        if (window->Cursor() != CursorShape::Default) window->SetCursor(CursorShape::Default);
    }
};

FrmOthr::FrmOthr(Platform& platform, Host& host) : impl_(std::make_unique<Impl>(platform, host)) {}

FrmOthr::~FrmOthr() = default;

void FrmOthr::Form_Load() {
    Impl& m = *impl_;
    m.LoadToolTexts();
    m.window = m.platform.CreateWindow(kCaption, kWidth, kHeight);
    m.window->SetHandler(this);
    // Drawing needs both the window's back image and the button rectangles, so it comes last.
    m.InitButtons();
    m.DrawWindow();
}

void FrmOthr::Form_Unload() {
    Impl& m = *impl_;
    // Gives the mouse back when the window goes away in the middle of a press.
    if (m.window && m.PressedArea() >= 0) m.window->SetCapture(false);
}

// Valid only after Form_Load; the assert checks this in debug builds.
Window& FrmOthr::GetWindow() {
    assert(impl_->window && "Form_Load creates the window");
    return *impl_->window;
}

void FrmOthr::MouseDown(int button, int, int x, int y) {
    impl_->MouseDown(button, x, y);
}
void FrmOthr::MouseMove(int, int, int x, int y) {
    impl_->MouseMove(x, y);
}
void FrmOthr::MouseUp(int button, int, int x, int y) {
    impl_->MouseUp(button, x, y);
}
void FrmOthr::KeyDown(int keyCode, int shift) {
    impl_->host.ForwardKey(keyCode, shift);
}
// Takes the same route as a click on the close button and leaves the closing to the host.
void FrmOthr::CloseRequest() {
    impl_->host.DoAction(enOthers);
}

}  // namespace quelda
