#include "windows/favorites/favorites.h"

#include <array>

#include "commands/actions.h"

namespace quelda {

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 165;

// The frame, title bar and the bands around the rows and buttons; later pieces
// cover earlier ones.
constexpr std::array<FrameTile, 15> kFrame = {{
    {0, 0, 10, 10, 0, 181, FrameTile::Once, 0, 0},
    {0, 0, 10, 10, 10, 181, FrameTile::AlongX, 10, kWidth - 20},
    {kWidth - 10, 0, 10, 10, 20, 181, FrameTile::Once, 0, 0},
    {0, 0, 10, 10, 0, 191, FrameTile::AlongY, 20, kHeight - 10},
    {0, kHeight - 10, 10, 10, 0, 201, FrameTile::Once, 0, 0},
    {kWidth - 10, 0, 10, 10, 20, 191, FrameTile::AlongY, 20, kHeight - 10},
    {kWidth - 10, kHeight - 10, 10, 10, 20, 201, FrameTile::Once, 0, 0},
    {0, kHeight - 10, 10, 10, 10, 201, FrameTile::AlongX, 10, kWidth - 20},
    {0, 10, 14, 12, 30, 181, FrameTile::Once, 0, 0},
    {0, 10, 10, 12, 44, 181, FrameTile::AlongX, 14, kWidth - 46},
    {kWidth - 36, 10, 36, 12, 54, 181, FrameTile::Once, 0, 0},
    {0, 22, 10, 6, 10, 191, FrameTile::AlongX, 10, kWidth - 20},
    {0, 128, 10, 10, 10, 196, FrameTile::AlongX, 10, kWidth - 20},
    {0, 138, 10, 10, 10, 196, FrameTile::AlongX, 10, kWidth - 20},
    {0, 148, 10, 7, 10, 196, FrameTile::AlongX, 10, kWidth - 20},
}};

// Text 0 is the close button's, text 13 the window's own (the list's texts come later).
const ToolFrameLayout kLayout{
    "Quelda - Favorite", kWidth, kHeight, kFrame,
    ButtonRect{126, 10, 20, 12, 0}, 290, 12, 230, 12,
    enFavorite, MenuKind::Favorite, "ToolTextFvrt",
    {"Close", "", "", "", "", "", "Scroll", "Scroll", "Add Color", "Delete", "Rename", "Lift",
     "Drop", "Favorite"},
    0, 13,
};

}  // namespace

FrmFvrt::FrmFvrt(Platform& platform, Host& host) : ToolFrameWindow(platform, host, kLayout) {}

}  // namespace quelda
