#include "windows/sample/sample.h"

#include <array>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "settings/captions.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

namespace {

constexpr const char* kCaption = "Quelda - Sample";
constexpr int kWidth = 120;   // client pixels (1800 twips)
constexpr int kHeight = 132;  // client pixels (1980 twips)

// The close button: its hot area and its sprite in the skin (mask, then the
// pictures of the states 0..2 side by side, 20 pixels apart).
constexpr int kCloseX = 96, kCloseY = 10, kCloseW = 20, kCloseH = 12;
constexpr int kCloseMaskX = 90, kCloseMaskY = 193;
constexpr int kClosePicX = 30, kClosePicY = 193;

// Text 0 is the close button's, text 9 the window's own (the list's texts come later).
constexpr int kTextClose = 0;
constexpr int kTextWindow = 9;
const std::vector<std::string> kBuiltInTexts = {"Close", "",       "",       "",     "",
                                                "",      "Scroll", "Scroll", "Jump", "Sample"};

/// One frame piece: copied once, or repeated along x (or y) from `from` while the
/// position stays at most `limit`.
struct Tile {
    int dx, dy, w, h, sx, sy;
    enum { Once, AlongX, AlongY } repeat;
    int from, limit;
};

// The frame, title bar and list bands, W = 120 and H = 132; later pieces cover
// earlier ones.
const std::array<Tile, 13> kFrame = {{
    {0, 0, 10, 10, 0, 181, Tile::Once, 0, 0},
    {0, 0, 10, 10, 10, 181, Tile::AlongX, 10, kWidth - 20},
    {kWidth - 10, 0, 10, 10, 20, 181, Tile::Once, 0, 0},
    {0, 0, 10, 10, 0, 191, Tile::AlongY, 20, kHeight - 10},
    {0, kHeight - 10, 10, 10, 0, 201, Tile::Once, 0, 0},
    {kWidth - 10, 0, 10, 10, 20, 191, Tile::AlongY, 20, kHeight - 10},
    {kWidth - 10, kHeight - 10, 10, 10, 20, 201, Tile::Once, 0, 0},
    {0, kHeight - 20, 10, 20, 10, 191, Tile::AlongX, 10, kWidth - 20},
    {0, 10, 14, 12, 30, 181, Tile::Once, 0, 0},
    {0, 10, 10, 12, 44, 181, Tile::AlongX, 14, kWidth - 46},
    {kWidth - 36, 10, 36, 12, 54, 181, Tile::Once, 0, 0},
    {0, 22, 10, 5, 10, 191, Tile::AlongX, 10, kWidth - 20},
    {0, 97, 10, 5, 10, 196, Tile::AlongX, 10, kWidth - 20},
}};

constexpr ActionCode kOwnAction = enSample;
constexpr MenuKind kOwnMenu = MenuKind::Sub;
constexpr const char* kTextKeyPrefix = "ToolTextSmpl";

}  // namespace

struct FrmSmpl::Impl {
    Platform& platform;
    Host& host;
    std::unique_ptr<Window> window;
    std::vector<std::string> ToolTexts;
    int closeState = 0;  // 0 normal, 1 pointed at, 2 pressed, 3 pressed with the pointer away

    Impl(Platform& p, Host& h) : platform(p), host(h) {}

    static bool OnClose(int x, int y) {
        const int dx = x - kCloseX;
        const int dy = y - kCloseY;
        return dx >= 0 && dx < kCloseW && dy >= 0 && dy < kCloseH;
    }

    void DrawWindow() {
        Surface& back = window->BackImage();
        const Surface& skin = host.Skin();
        for (const Tile& t : kFrame) {
            switch (t.repeat) {
                case Tile::Once:
                    back.bitBlt(t.dx, t.dy, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                    break;
                case Tile::AlongX:
                    for (int x = t.from; x <= t.limit; x += 10)
                        back.bitBlt(x, t.dy, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                    break;
                case Tile::AlongY:
                    for (int y = t.from; y <= t.limit; y += 10)
                        back.bitBlt(t.dx, y, t.w, t.h, skin, t.sx, t.sy, RasterOp::Copy);
                    break;
            }
        }
        DrawClose(-1);
    }

    /// The close sprite in `state` (-1: its own); state 3 looks released.
    void DrawClose(int state) {
        int s = state == -1 ? closeState : state;
        if (s < 0 || s > 2) s = 0;
        Surface& back = window->BackImage();
        const Surface& skin = host.Skin();
        DrawSprite(back, skin, kCloseX, kCloseY, kCloseW, kCloseH, kCloseMaskX, kCloseMaskY,
                   kClosePicX + kCloseW * s, kClosePicY);
        window->Refresh();
    }
};

FrmSmpl::FrmSmpl(Platform& platform, Host& host) : impl_(std::make_unique<Impl>(platform, host)) {}
FrmSmpl::~FrmSmpl() = default;

void FrmSmpl::Form_Load() {
    Impl& m = *impl_;
    m.window = m.platform.CreateWindow(kCaption, kWidth, kHeight);
    m.window->SetHandler(this);
    m.ToolTexts = LoadCaptionTexts(m.host.AppDir(), "TOOLTIP", kTextKeyPrefix, kBuiltInTexts);
    m.closeState = 0;
    m.DrawWindow();
}

void FrmSmpl::Form_Unload() {
    if (impl_->window) impl_->window->SetHandler(nullptr);
}

Window& FrmSmpl::GetWindow() {
    return *impl_->window;
}

void FrmSmpl::MouseDown(int button, int, int x, int y) {
    Impl& m = *impl_;
    if (button != kLeftButton) return;
    if (Impl::OnClose(x, y)) {
        m.closeState = 2;
        m.DrawClose(-1);
        return;
    }
    m.host.StartDrag(*m.window);
}

void FrmSmpl::MouseMove(int, int, int x, int y) {
    Impl& m = *impl_;
    const bool over = Impl::OnClose(x, y);
    if (m.closeState == 2 || m.closeState == 3) {
        if (over && m.closeState != 2) {
            m.closeState = 2;
            m.DrawClose(-1);
        } else if (!over && m.closeState != 3) {
            m.closeState = 3;
            m.DrawClose(0);
        }
        return;
    }
    if (over && m.closeState != 1) {
        m.closeState = 1;
        m.DrawClose(-1);
    } else if (!over && m.closeState == 1) {
        m.closeState = 0;
        m.DrawClose(-1);
    }
    m.host.SetToolTip(m.ToolTexts[over ? kTextClose : kTextWindow], -1);
}

void FrmSmpl::MouseUp(int button, int, int x, int y) {
    Impl& m = *impl_;
    if (button == kRightButton) {
        m.host.ShowMenu(kOwnMenu);
        return;
    }
    if (button != kLeftButton || (m.closeState != 2 && m.closeState != 3)) return;
    m.closeState = 0;
    m.DrawClose(-1);
    if (Impl::OnClose(x, y)) m.host.DoAction(kOwnAction);
}

void FrmSmpl::KeyDown(int keyCode, int shift) {
    impl_->host.ForwardKey(keyCode, shift);
}

void FrmSmpl::CloseRequest() {
    impl_->host.DoAction(kOwnAction);
}

}  // namespace quelda
