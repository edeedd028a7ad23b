#include "windows/others/others_window.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "commands/actions.h"
#include "platform/pick_area.h"
#include "platform/screens.h"
#include "resources/builtin.h"
#include "resources/skin_layout.h"
#include "windows/behaviour/pick_messages.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

namespace {

enum Area {
    kClose = ToolWindow::kCloseArea,
    kDropper = 1,
    kMagnifier = 2,
    kReverse = 3,
    kRandomize = 4,
    kMode = 5,
    kAreaCount = 6
};
// Hover texts beyond the areas': one per random mode, then the one for no area, then
// what the dropper's text adds for an averaged area (3 x 3, 5 x 5).
enum Text { kModeTexts = 5, kElsewhereText = 9, kArea3Text = 10, kArea5Text = 11 };
constexpr int kModeCount = 4;

ToolWindowTraits Traits() {
    return {"Quelda - Option",
            114,
            138,
            Action::Others,
            MenuKind::Sub,
            "others",
            "ToolTextOthr",
            {"Close", "Drag&Drop to pick out", "Click to pick out", "Reverse", "Randomize",
             "All mode", "Prime mode", "Lighter mode", "Darker mode", "Others",
             "(mean of 3 x 3 pixels)", "(mean of 5 x 5 pixels)"},
            kElsewhereText,
            kAreaCount};
}

}  // namespace

OthersWindow::OthersWindow(Platform& platform, ProgramServices& host, Settings& settings,
                           const ColourSlots& slots)
    : ToolWindow(platform, host, settings, slots, Traits()) {}

int OthersWindow::Mode() const {
    return areas_.State(kMode);
}

void OthersWindow::InitButtons() {
    areas_.Define(kClose, ButtonRect{90, 10, 20, 12, 0}, kAreaButton);
    // Lights while pointed at; pressed, it lifts off (drawn as the background).
    areas_.Define(kDropper, ButtonRect{22, 34, 16, 16, 0}, kAreaButton);
    // Takes a press, but shows the capture whatever its state.
    areas_.Define(kMagnifier, ButtonRect{54, 28, 50, 50, 0}, kAreaPress);
    areas_.Define(kReverse, ButtonRect{10, 88, 50, 15, 0}, kAreaButton);
    areas_.Define(kRandomize, ButtonRect{10, 113, 44, 15, 0}, kAreaButton);
    // Its state is the random mode, never a button state.
    areas_.Define(kMode, ButtonRect{54, 113, 50, 15, 0}, kAreaStatic);
}

// ---------------------------------------------------------------------------
// Drawing

void OthersWindow::DrawWindow() {
    DrawFrame(skin::kOthersFrameTiles);
    for (int i = 0; i < kAreaCount; ++i) DrawArea(i, -1);
}

void OthersWindow::DrawArea(int area, int state) {
    const ButtonRect& r = areas_[area];
    const int s = state == -1 ? r.state : state;
    switch (area) {
        case kClose:
            DrawAreaSprite(area, skin::kOthersClose, s);
            break;
        case kDropper:
            if (s == 2) {
                HideDropper();
            } else {
                Back().drawImage(r.x, r.y, DropperCursor());
                Refresh();
            }
            break;
        case kMagnifier:
            // A white square with the area's height as both sides.
            Back().rectangle(r.x, r.y, r.x + r.height, r.y + r.height, Pen{kWhite},
                             Brush::Solid(kWhite));
            Refresh();
            break;
        case kReverse:
            DrawAreaSprite(area, skin::kOthersReverse, s);
            break;
        case kRandomize:
            DrawAreaSprite(area, skin::kOthersRandomize, s);
            break;
        case kMode:
            DrawAreaSprite(area, skin::kOthersMode, s);
            break;
        default:
            break;
    }
}

void OthersWindow::DrawInteriorTile(int x, int y) {
    const skin::Box& tile = skin::kOthersInterior;
    CopyFromSkin(x, y, tile.w, tile.h, tile.x, tile.y);
}

// ---------------------------------------------------------------------------
// The screen picker

Point OthersWindow::MagnifierCentre() const {
    return areas_[kMagnifier].rect().centre();
}

/// Copies the screen around the pointer into the magnifier at twice its size and
/// shows the colour a release would take. An unreadable screen leaves the picture.
/// Runs on every pointer move of a drag: the position comes from the event (no pointer
/// query), and only the pixels that changed go to the screen.
///
/// The capture counts device pixels, centred on the device pixel under the hot spot
/// (on a scaled screen a logical pixel covers several): each shows as a 2 x 2 block
/// of the magnifier, and the centre block is the picked pixel.
void OthersWindow::CaptureScreen(int x, int y) {
    const Rect frame = window_->Frame();
    CaptureAround(platform_.DevicePointer({frame.left + x, frame.top + y}));
}

void OthersWindow::CaptureAround(Point device) {
    aim_ = device;
    const int source = areas_[kMagnifier].width / 2;  // 25 device pixels, aim at the centre
    const Rect square = CentredSquare(device, source);
    std::optional<Surface> shot = platform_.CaptureScreen(square);
    (shot ? readOk_ : readFailed_) = true;
    if (shot && !shot->empty()) {
        shot_ = std::move(shot);
        shotRect_ = square;
        ShowShot();
    }
    const ColorValue picked = PickedColor();
    ShowPickedColor(picked);
    // Every capture is a step of a dropper drag (pointer or keys): the contrast read-out
    // shows what the colour would give.
    host_.ShowDragColor(picked);
}

ColorValue OthersWindow::PickedColor() const {
    if (shot_) {
        const ColorValue mean = AreaMean(*shot_, shotRect_.topLeft(), shotRect_.centre(),
                                         settings_.dropper.side, platform_.DeviceScreens());
        if (mean != kNoColor) return mean;
    }
    // The magnifier's centre pixel (white until a capture).
    const Point c = MagnifierCentre();
    return window_->BackImage().pixel(c.x, c.y);
}

void OthersWindow::ShowShot() {
    if (!shot_) return;
    const ButtonRect& m = areas_[kMagnifier];
    const int source = m.width / 2;
    Surface& back = Back();
    Surface before(m.width, m.height);
    before.bitBlt(0, 0, m.width, m.height, back, m.x, m.y, RasterOp::Copy);
    back.stretchBlt(m.x, m.y, m.width, m.height, *shot_, 0, 0, source, source);
    // The bounding box of the changed pixels: a still pointer over a still screen
    // refreshes nothing, a small change a small rectangle.
    Rect changed{m.width, m.height, 0, 0};
    for (int v = 0; v < m.height; ++v) {
        const std::uint32_t* was = before.row(v);
        const std::uint32_t* now = back.row(m.y + v) + m.x;
        for (int u = 0; u < m.width; ++u) {
            if (was[u] == now[u]) continue;
            changed.left = std::min(changed.left, u);
            changed.right = std::max(changed.right, u + 1);
            changed.top = std::min(changed.top, v);
            changed.bottom = v + 1;
        }
    }
    if (changed.right > changed.left) window_->RefreshRect(changed.movedBy(m.x, m.y));
}

OthersWindow::~OthersWindow() = default;

void OthersWindow::OnUnload() {
    self_.reset();
    desktopPickPending_ = false;
}

void OthersWindow::PickFromDesktop() {
    if (desktopPickPending_) return;  // one request at a time
    desktopPickPending_ = true;
    if (!self_) self_ = std::make_shared<OthersWindow*>(this);
    const std::weak_ptr<OthersWindow*> self = self_;
    platform_.PickFromDesktop([self](const DesktopPick& answer) {
        if (const auto alive = self.lock()) (*alive)->TakeDesktopPick(answer);
    });
}

void OthersWindow::TakeDesktopPick(const DesktopPick& answer) {
    desktopPickPending_ = false;
    switch (answer.outcome) {
        case DesktopPick::Outcome::Picked: {
            const ButtonRect& m = areas_[kMagnifier];
            Back().rectangle(m.x, m.y, m.x + m.width, m.y + m.height, Pen{answer.color},
                             Brush::Solid(answer.color));
            window_->RefreshRect(m.rect());
            shot_.reset();  // the magnifier shows the desktop's one colour now
            host_.SetSlotColor(slots_.Focus(), answer.color, true);
            if (settings_.dropper.side > 1) host_.SetToolTip(kOnePixelPickText, kReportHold);
            break;
        }
        case DesktopPick::Outcome::Cancelled:
            host_.SetToolTip(kPickCancelledText, kReportHold);
            break;
        case DesktopPick::Outcome::Failed:
            host_.SetToolTip(answer.error.empty() ? std::string(kPickFailedText) : answer.error,
                             kReportHold);
            break;
    }
}

void OthersWindow::ShowPickedColor(ColorValue color) {
    if (color == kNoColor) return;
    // Filled and outlined in one colour: unchanged when every pixel has it already.
    const Rect swatch{13, 62, 45, 78};
    const std::uint32_t pixel = ToPixel(color);
    bool same = true;
    for (int y = swatch.top; same && y < swatch.bottom; ++y) {
        const std::uint32_t* row = Back().row(y);
        for (int x = swatch.left; x < swatch.right; ++x) same = same && row[x] == pixel;
    }
    if (same) return;
    Back().rectangle(swatch.left, swatch.top, swatch.right, swatch.bottom, Pen{color},
                     Brush::Solid(color));
    window_->RefreshRect(swatch);
}

void OthersWindow::ClearPickedColor() {
    for (int y = 60; y <= 70; y += 10)
        for (int x = 10; x <= 40; x += 10) DrawInteriorTile(x, y);
    Refresh();
}

void OthersWindow::HideDropper() {
    DrawInteriorTile(20, 32);
    DrawInteriorTile(30, 32);
    DrawInteriorTile(20, 42);
    DrawInteriorTile(30, 42);
    Refresh();
}

// ---------------------------------------------------------------------------
// Mouse

bool OthersWindow::Press(int area, int x, int y) {
    switch (area) {
        case kDropper:
        case kMagnifier:
            // Picking: the pointer becomes the dropper until the release.
            ToolWindow::Press(area, x, y);
            window_->SetCursor(CursorShape::Custom);
            if (area == kDropper) {
                readOk_ = readFailed_ = false;
                const Rect frame = window_->Frame();
                aim_ = platform_.DevicePointer({frame.left + x, frame.top + y});
                // The arrow keys and Escape steer the drag wherever the focus is.
                window_->GrabKeyboard(true);
                ShowAreaMarks(true);
            }
            return true;
        case kMode:
            // Moves on at once, without a capture; the release does nothing.
            areas_.SetState(kMode, (Mode() + 1) % kModeCount);
            areas_.Draw(kMode);
            return true;
        default:
            return ToolWindow::Press(area, x, y);
    }
}

std::string OthersWindow::HoverText(int under, int x, int y) const {
    if (under == kDropper) {
        // The dropper says which area it averages when it is more than one pixel.
        std::string text = ToolWindow::HoverText(under, x, y);
        const int side = settings_.dropper.side;
        const std::string& area = side == 3   ? ToolText(kArea3Text)
                                  : side == 5 ? ToolText(kArea5Text)
                                              : std::string();
        if (!area.empty()) text += (text.empty() ? "" : " ") + area;
        return text;
    }
    if (under != kMode) return ToolWindow::HoverText(under, x, y);
    const int mode = Mode();
    return mode >= 0 && mode < kModeCount ? ToolText(kModeTexts + mode) : std::string();
}

void OthersWindow::PressedMove(int pressed, int under, int x, int y) {
    switch (pressed) {
        case kDropper:
            // Where nothing can be read the desktop picks at the release instead.
            if (platform_.ScreenReadable()) CaptureScreen(x, y);
            break;
        case kMagnifier:
            if (under == kMagnifier) {
                ShowPickedColor(Back().pixel(x, y));
                host_.ShowDragColor(Back().pixel(x, y));
            }
            break;
        default:
            ToolWindow::PressedMove(pressed, under, x, y);
            break;
    }
}

void OthersWindow::Release(int pressed, int under, int x, int y) {
    switch (pressed) {
        case kDropper: {
            EndDropperDrag();
            // A screen that cannot be read (a Wayland session, or a drag whose every
            // capture gave nothing): the desktop's own picker takes over. A drag that
            // read the screen before it failed keeps the picture it has.
            if (!platform_.ScreenReadable() || (readFailed_ && !readOk_)) {
                PickFromDesktop();
                break;
            }
            // Dropped anywhere: the colour the magnifier marked.
            host_.SetSlotColor(slots_.Focus(), PickedColor(), true);
            break;
        }
        case kMagnifier:
            areas_.Release(kMagnifier);
            ClearPickedColor();
            host_.ShowDragColor(kNoColor);
            if (under == kMagnifier) host_.SetSlotColor(slots_.Focus(), Back().pixel(x, y), true);
            break;
        default:
            ToolWindow::Release(pressed, under, x, y);
            break;
    }
    if (window_->Cursor() != CursorShape::Default) window_->SetCursor(CursorShape::Default);
}

void OthersWindow::ShowAreaMarks(bool shown) {
    if (!shown) {
        for (const auto& [at, pixel] : underMarks_) Back().row(at.y)[at.x] = pixel;
        if (!underMarks_.empty()) Refresh();
        underMarks_.clear();
        return;
    }
    if (!underMarks_.empty()) return;
    // Two-pixel ticks on the four sides, in line with the blocks a release takes (the
    // centre block, or the 3 x 3 or 5 x 5 blocks around it).
    const ButtonRect& m = areas_[kMagnifier];
    const int side = ValidPickSide(settings_.dropper.side);
    const int first = m.width / 4 - side / 2;  // the area's first block of 25
    const int from = 2 * first, to = 2 * (first + side);
    Surface& back = Back();
    const auto mark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= back.width() || y >= back.height()) return;
        underMarks_.push_back({{x, y}, back.row(y)[x]});
        back.row(y)[x] = ToPixel(0);
    };
    for (int i = from; i < to; ++i) {
        for (int d = 1; d <= 2; ++d) {
            mark(m.x + i, m.y - d);
            mark(m.x + i, m.y + m.height - 1 + d);
            mark(m.x - d, m.y + i);
            mark(m.x + m.width - 1 + d, m.y + i);
        }
    }
    Refresh();
}

void OthersWindow::EndDropperDrag() {
    areas_.Release(kDropper);
    ClearPickedColor();
    host_.ShowDragColor(kNoColor);
    ShowAreaMarks(false);
    window_->GrabKeyboard(false);
}

bool OthersWindow::PressedKey(int pressed, int keyCode, int shift) {
    if (pressed != kDropper) return false;
    if (keyCode == vk::Escape) {
        // No pick: the slots, their undo colours and the HSB window stay as they are.
        window_->SetCapture(false);
        EndDropperDrag();
        if (window_->Cursor() != CursorShape::Default) window_->SetCursor(CursorShape::Default);
        host_.SetToolTip(kPickCancelledText, kReportHold);
        return true;
    }
    const Point step = NudgeForKey(keyCode, shift);
    if (step.x == 0 && step.y == 0) return false;
    const Point to = NudgedPointer(aim_, step.x, step.y, platform_.DeviceScreens());
    if (to == aim_) return true;  // at a screen's edge
    platform_.WarpPointer(to);
    // The capture follows at once; the move the warp reports finds it done.
    if (platform_.ScreenReadable()) {
        CaptureAround(to);
    } else {
        aim_ = to;
    }
    return true;
}

void OthersWindow::Click(int area) {
    switch (area) {
        case kReverse:
            host_.DoAction(Action::Reverse);
            break;
        case kRandomize:
            host_.DoAction(ActionAfter(Action::RandomAll, Mode()));
            break;
        default:
            ToolWindow::Click(area);
            break;
    }
}

}  // namespace quelda
