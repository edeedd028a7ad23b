#include "windows/favorites/favorites.h"

#include <array>
#include <string>
#include <vector>

#include "commands/actions.h"
#include "settings/captions.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

namespace {

constexpr const char* kCaption = "Quelda - Favorite";
constexpr int kWidth = 150;   // client pixels (2250 twips)
constexpr int kHeight = 165;  // client pixels (2475 twips)

// The close button: its hot area and its sprite in the skin (mask, then the
// pictures of the states 0..2 side by side, 20 pixels apart).
constexpr int kCloseX = 126, kCloseY = 10, kCloseW = 20, kCloseH = 12;
constexpr int kCloseMaskX = 290, kCloseMaskY = 12;
constexpr int kClosePicX = 230, kClosePicY = 12;

// Text 0 is the close button's, text 13 the window's own (the list's texts come later).
constexpr int kTextClose = 0;
constexpr int kTextWindow = 13;
const std::vector<std::string> kBuiltInTexts = {"Close",  "",       "",       "",          "",
                                                "",       "Scroll", "Scroll", "Add Color", "Delete",
                                                "Rename", "Lift",   "Drop",   "Favorite"};

/// One frame piece: copied once, or repeated along x (or y) from `from` while the
/// position stays at most `limit`.
struct Tile {
    int dx, dy, w, h, sx, sy;
    enum { Once, AlongX, AlongY } repeat;
    int from, limit;
};

// The frame, title bar and the bands around the rows and buttons, W = 150 and
// H = 165; later pieces cover earlier ones.
const std::array<Tile, 15> kFrame = {{
    {0, 0, 10, 10, 0, 181, Tile::Once, 0, 0},
    {0, 0, 10, 10, 10, 181, Tile::AlongX, 10, kWidth - 20},
    {kWidth - 10, 0, 10, 10, 20, 181, Tile::Once, 0, 0},
    {0, 0, 10, 10, 0, 191, Tile::AlongY, 20, kHeight - 10},
    {0, kHeight - 10, 10, 10, 0, 201, Tile::Once, 0, 0},
    {kWidth - 10, 0, 10, 10, 20, 191, Tile::AlongY, 20, kHeight - 10},
    {kWidth - 10, kHeight - 10, 10, 10, 20, 201, Tile::Once, 0, 0},
    {0, kHeight - 10, 10, 10, 10, 201, Tile::AlongX, 10, kWidth - 20},
    {0, 10, 14, 12, 30, 181, Tile::Once, 0, 0},
    {0, 10, 10, 12, 44, 181, Tile::AlongX, 14, kWidth - 46},
    {kWidth - 36, 10, 36, 12, 54, 181, Tile::Once, 0, 0},
    {0, 22, 10, 6, 10, 191, Tile::AlongX, 10, kWidth - 20},
    {0, 128, 10, 10, 10, 196, Tile::AlongX, 10, kWidth - 20},
    {0, 138, 10, 10, 10, 196, Tile::AlongX, 10, kWidth - 20},
    {0, 148, 10, 7, 10, 196, Tile::AlongX, 10, kWidth - 20},
}};

constexpr ActionCode kOwnAction = enFavorite;
constexpr MenuKind kOwnMenu = MenuKind::Favorite;
constexpr const char* kTextKeyPrefix = "ToolTextFvrt";

}  // namespace

struct FrmFvrt::Impl {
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

FrmFvrt::FrmFvrt(Platform& platform, Host& host) : impl_(std::make_unique<Impl>(platform, host)) {}
FrmFvrt::~FrmFvrt() = default;

void FrmFvrt::Form_Load() {
    Impl& m = *impl_;
    m.window = m.platform.CreateWindow(kCaption, kWidth, kHeight);
    m.window->SetHandler(this);
    m.ToolTexts = LoadCaptionTexts(m.host.AppDir(), "TOOLTIP", kTextKeyPrefix, kBuiltInTexts);
    m.closeState = 0;
    m.DrawWindow();
}

void FrmFvrt::Form_Unload() {
    if (impl_->window) impl_->window->SetHandler(nullptr);
}

Window& FrmFvrt::GetWindow() {
    return *impl_->window;
}

void FrmFvrt::ColorAdd() {}
void FrmFvrt::ColorDelete() {}
void FrmFvrt::ColorRename() {}

void FrmFvrt::MouseDown(int button, int, int x, int y) {
    Impl& m = *impl_;
    if (button != kLeftButton) return;
    if (Impl::OnClose(x, y)) {
        m.closeState = 2;
        m.DrawClose(-1);
        return;
    }
    m.host.StartDrag(*m.window);
}

void FrmFvrt::MouseMove(int, int, int x, int y) {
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

void FrmFvrt::MouseUp(int button, int, int x, int y) {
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

void FrmFvrt::KeyDown(int keyCode, int shift) {
    impl_->host.ForwardKey(keyCode, shift);
}

void FrmFvrt::CloseRequest() {
    impl_->host.DoAction(kOwnAction);
}

}  // namespace quelda
