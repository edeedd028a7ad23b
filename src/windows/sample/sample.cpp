#include "windows/sample/sample.h"

#include <array>

#include "commands/actions.h"

namespace quelda {

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 132;

// The frame, title bar and list bands; later pieces cover earlier ones.
constexpr std::array<FrameTile, 13> kFrame = {{
    {0, 0, 10, 10, 0, 181, FrameTile::Once, 0, 0},
    {0, 0, 10, 10, 10, 181, FrameTile::AlongX, 10, kWidth - 20},
    {kWidth - 10, 0, 10, 10, 20, 181, FrameTile::Once, 0, 0},
    {0, 0, 10, 10, 0, 191, FrameTile::AlongY, 20, kHeight - 10},
    {0, kHeight - 10, 10, 10, 0, 201, FrameTile::Once, 0, 0},
    {kWidth - 10, 0, 10, 10, 20, 191, FrameTile::AlongY, 20, kHeight - 10},
    {kWidth - 10, kHeight - 10, 10, 10, 20, 201, FrameTile::Once, 0, 0},
    {0, kHeight - 20, 10, 20, 10, 191, FrameTile::AlongX, 10, kWidth - 20},
    {0, 10, 14, 12, 30, 181, FrameTile::Once, 0, 0},
    {0, 10, 10, 12, 44, 181, FrameTile::AlongX, 14, kWidth - 46},
    {kWidth - 36, 10, 36, 12, 54, 181, FrameTile::Once, 0, 0},
    {0, 22, 10, 5, 10, 191, FrameTile::AlongX, 10, kWidth - 20},
    {0, 97, 10, 5, 10, 196, FrameTile::AlongX, 10, kWidth - 20},
}};

// Text 0 is the close button's, text 9 the window's own (the list's texts come later).
const ToolFrameLayout kLayout{
    "Quelda - Sample", kWidth, kHeight, kFrame,
    ButtonRect{96, 10, 20, 12, 0}, 90, 193, 30, 193,
    enSample, MenuKind::Sub, "ToolTextSmpl",
    {"Close", "", "", "", "", "", "Scroll", "Scroll", "Jump", "Sample"}, 0, 9,
};

}  // namespace

FrmSmpl::FrmSmpl(Platform& platform, Host& host) : ToolFrameWindow(platform, host, kLayout) {}

}  // namespace quelda
