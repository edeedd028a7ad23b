#pragma once
// Where everything lies in the skin bitmap (400 x 306): the one table that the skin
// generator draws by, that every window reads its pieces by, and that
// tests/tools/skin_layout_test.cpp checks.
// Standard library only (tools/skin_art.cpp includes it before the program is built).
//
// Sprites are drawn in two passes: the mask ORed (white inside the sprite's shape,
// black outside), then the picture of the state ANDed (white outside the shape).
// Frame pieces are read from tile blocks of 3 x 3 tiles of 10 x 10 (corners, edges,
// interior) and from title bars (left end 14, middle 10, right end 36, all 12 high).

#include <array>
#include <span>

namespace quelda::skin {

constexpr int kSkinWidth = 400;
constexpr int kSkinHeight = 306;

struct Box {
    int x, y, w, h;
};

/// A sprite of w x h: `count` state pictures, each (stepX, stepY) from the one before,
/// and one mask. Picture s is the state s (0 normal, 1 pointed at, 2 pressed; the
/// Others mode button has one picture per random mode instead).
struct Sprite {
    const char* name;
    int w, h;
    int maskX, maskY;
    int picX, picY;
    int stepX, stepY;
    int count;
    constexpr Box Mask() const { return {maskX, maskY, w, h}; }
    constexpr Box Picture(int s) const { return {picX + stepX * s, picY + stepY * s, w, h}; }
};

/// A 5 x 5 colour chip; windows sample its centre pixel (x + 2, y + 2).
struct Chip {
    const char* name;
    int x, y;
    constexpr int SampleX() const { return x + 2; }
    constexpr int SampleY() const { return y + 2; }
};

enum class Kind { Background, Tiles };

/// A block that windows read pieces of (a background, a tile block, a title bar).
struct Block {
    const char* name;
    Box box;
    Kind kind;
};

// ---------------------------------------------------------------------------
// Frame pieces. A coordinate is either from the window's left/top edge or from its
// right/bottom edge (W - n, H - n), so one table serves every size of the resizable
// HSB window.

struct Coord {
    int offset;
    bool fromEnd;
    constexpr int Resolve(int size) const { return fromEnd ? size - offset : offset; }
};
constexpr Coord At(int n) {
    return {n, false};
}
constexpr Coord End(int n) {
    return {n, true};
}

/// One frame piece w x h from skin (sx, sy): copied once at (dx, dy), or repeated
/// every 10 pixels along x (dy fixed), along y (dx fixed) or over both, from `from`
/// while the position stays at most `limit` (`from2`, `limit2` for y of AlongXY).
struct FrameTile {
    enum Repeat { Once, AlongX, AlongY, AlongXY };
    Coord dx, dy;
    int w, h, sx, sy;
    Repeat repeat = Once;
    Coord from = At(0), limit = At(0), from2 = At(0), limit2 = At(0);
};

// ---------------------------------------------------------------------------
// Main window

inline constexpr Block kMainBackground{"main background", {0, 0, 120, 150}, Kind::Background};
/// Row r: 0 close (mask column >= row), 1 minimum (column <= row), 2 HSB, 3 sample,
/// 4 favourite, 5 others.
inline constexpr std::array<Sprite, 6> kMainButtons = {{
    {"main close", 20, 20, 180, 0, 120, 0, 20, 0, 3},
    {"main minimum", 20, 20, 180, 20, 120, 20, 20, 0, 3},
    {"main tool H", 20, 20, 180, 40, 120, 40, 20, 0, 3},
    {"main tool S", 20, 20, 180, 60, 120, 60, 20, 0, 3},
    {"main tool F", 20, 20, 180, 80, 120, 80, 20, 0, 3},
    {"main tool O", 20, 20, 180, 100, 120, 100, 20, 0, 3},
}};
inline constexpr Chip kMainCodeBack{"code box background", 120, 123};
inline constexpr Chip kMainCodeText{"code box text", 125, 123};
inline constexpr Chip kMainFrame{"FrameColor", 130, 123};
inline constexpr Chip kMainSelectionFrame{"SelFrameColor", 135, 123};
inline constexpr Chip kMainMessageText{"message text", 140, 123};

// ---------------------------------------------------------------------------
// HSB window

inline constexpr Block kHsbTiles{"HSB frame", {0, 150, 30, 30}, Kind::Tiles};
inline constexpr Block kHsbTitle{"HSB title bar", {30, 150, 60, 12}, Kind::Tiles};
inline constexpr Sprite kHsbClose{"HSB close", 20, 12, 90, 162, 30, 162, 20, 0, 3};
inline constexpr Sprite kHsbHueKnob{"HSB hue knob", 7, 7, 51, 174, 30, 174, 7, 0, 3};
inline constexpr Sprite kHsbSatKnob{"HSB saturation knob", 7, 7, 79, 174, 58, 174, 7, 0, 3};
inline constexpr Sprite kHsbBriKnob{"HSB brightness knob", 7, 7, 107, 174, 86, 174, 7, 0, 3};

inline constexpr std::array<FrameTile, 15> kHsbFrame = {{
    {At(0), At(0), 10, 10, 0, 150},
    {At(0), At(0), 10, 10, 10, 150, FrameTile::AlongX, At(10), End(20)},
    {End(10), At(0), 10, 10, 20, 150},
    {At(0), At(0), 10, 10, 0, 160, FrameTile::AlongY, At(20), End(10)},
    {At(0), End(10), 10, 10, 0, 170},
    {End(10), At(0), 10, 10, 20, 160, FrameTile::AlongY, At(20), End(10)},
    {End(20), At(0), 10, 10, 10, 160, FrameTile::AlongY, At(30), End(20)},
    {End(10), End(10), 10, 10, 20, 170},
    {At(0), End(10), 10, 10, 10, 170, FrameTile::AlongX, At(10), End(20)},
    {At(0), End(20), 10, 10, 10, 160, FrameTile::AlongX, At(10), End(20)},
    {End(40), At(0), 10, 10, 10, 160, FrameTile::AlongY, At(30), End(20)},
    {At(0), At(10), 14, 12, 30, 150},
    {At(0), At(10), 10, 12, 44, 150, FrameTile::AlongX, At(14), End(46)},
    {End(36), At(10), 36, 12, 54, 150},
    {At(0), At(22), 10, 10, 10, 160, FrameTile::AlongX, At(10), End(20)},
}};
/// The strips the knobs run in, redrawn under a moved knob.
inline constexpr std::array<FrameTile, 3> kHsbHueStrip = {{
    {End(15), At(25), 15, 5, 15, 165},
    {End(15), At(0), 15, 10, 15, 160, FrameTile::AlongY, At(30), End(20)},
    {End(15), End(15), 15, 15, 15, 165},
}};
inline constexpr std::array<FrameTile, 3> kHsbSatStrip = {{
    {At(0), End(20), 10, 20, 0, 160},
    {At(0), End(15), 10, 15, 10, 165, FrameTile::AlongX, At(10), End(50)},
    {End(40), End(20), 10, 20, 10, 160},
}};
inline constexpr std::array<FrameTile, 3> kHsbBriStrip = {{
    {End(40), At(26), 10, 4, 10, 160},
    {End(40), At(0), 10, 10, 10, 160, FrameTile::AlongY, At(30), End(20)},
    {End(40), End(20), 10, 20, 10, 160},
}};

// ---------------------------------------------------------------------------
// Sample and favourite windows: one frame block and title bar

inline constexpr Block kListTiles{"sample/favourite frame", {0, 181, 30, 30}, Kind::Tiles};
inline constexpr Block kListTitle{"sample/favourite title bar", {30, 181, 60, 12}, Kind::Tiles};
/// The frame and title bar both windows share: corners, sides and top edge, then the
/// title bar over them. Each window adds its bands (none of which overlaps these).
inline constexpr std::array<FrameTile, 10> kListFrameTiles = {{
    {At(0), At(0), 10, 10, 0, 181},
    {At(0), At(0), 10, 10, 10, 181, FrameTile::AlongX, At(10), End(20)},
    {End(10), At(0), 10, 10, 20, 181},
    {At(0), At(0), 10, 10, 0, 191, FrameTile::AlongY, At(20), End(10)},
    {At(0), End(10), 10, 10, 0, 201},
    {End(10), At(0), 10, 10, 20, 191, FrameTile::AlongY, At(20), End(10)},
    {End(10), End(10), 10, 10, 20, 201},
    {At(0), At(10), 14, 12, 30, 181},
    {At(0), At(10), 10, 12, 44, 181, FrameTile::AlongX, At(14), End(46)},
    {End(36), At(10), 36, 12, 54, 181},
}};

// Sample window (120 x 132)
inline constexpr Sprite kSampleClose{"sample close", 20, 12, 90, 193, 30, 193, 20, 0, 3};
inline constexpr Sprite kSampleKnob{"sample jump knob", 7, 7, 66, 205, 45, 205, 7, 0, 3};
inline constexpr Sprite kSampleScrollEnd{
    "sample scroll toward the end", 10, 70, 30, 215, 0, 215, 10, 0, 3};
inline constexpr Sprite kSampleScrollStart{
    "sample scroll toward the start", 10, 70, 70, 215, 40, 215, 10, 0, 3};
inline constexpr Chip kSampleListBack{"sample list background", 30, 208};
inline constexpr Chip kSampleFrame{"sample frame", 35, 208};
inline constexpr Chip kSampleSelFrame{"sample selected frame", 40, 208};

/// The bands between the title bar, the list and the jump strip.
inline constexpr std::array<FrameTile, 3> kSampleBands = {{
    {At(0), End(20), 10, 20, 10, 191, FrameTile::AlongX, At(10), End(20)},
    {At(0), At(22), 10, 5, 10, 191, FrameTile::AlongX, At(10), End(20)},
    {At(0), At(97), 10, 5, 10, 196, FrameTile::AlongX, At(10), End(20)},
}};
/// The band under the jump strip, redrawn under a moved knob.
inline constexpr std::array<FrameTile, 3> kSampleKnobBand = {{
    {At(0), End(20), 10, 20, 0, 191},
    {At(0), End(20), 10, 20, 10, 191, FrameTile::AlongX, At(10), End(20)},
    {End(10), End(20), 10, 20, 20, 191},
}};

// Favourite window (150 x 165)
inline constexpr Sprite kFavoriteClose{"favourite close", 20, 12, 290, 12, 230, 12, 20, 0, 3};
inline constexpr Sprite kFavoriteScrollStart{
    "favourite scroll toward the start", 130, 10, 200, 64, 200, 34, 0, 10, 3};
inline constexpr Sprite kFavoriteScrollEnd{
    "favourite scroll toward the end", 130, 10, 200, 104, 200, 74, 0, 10, 3};
inline constexpr Sprite kFavoriteAdd{"favourite add", 17, 17, 251, 114, 200, 114, 17, 0, 3};
inline constexpr Sprite kFavoriteDelete{"favourite delete", 17, 17, 251, 131, 200, 131, 17, 0, 3};
inline constexpr Sprite kFavoriteRename{"favourite rename", 17, 17, 251, 148, 200, 148, 17, 0, 3};
inline constexpr Sprite kFavoriteLift{"favourite lift", 17, 17, 319, 114, 268, 114, 17, 0, 3};
inline constexpr Sprite kFavoriteDrop{"favourite drop", 17, 17, 319, 131, 268, 131, 17, 0, 3};
inline constexpr Chip kFavoriteListBack{"favourite list background", 230, 27};
inline constexpr Chip kFavoriteText{"favourite text", 235, 27};
inline constexpr Chip kFavoriteFrame{"favourite frame", 240, 27};
inline constexpr Chip kFavoriteSelFrame{"favourite selected frame", 245, 27};

/// The bottom edge and the bands around the rows and the buttons.
inline constexpr std::array<FrameTile, 5> kFavoriteBands = {{
    {At(0), End(10), 10, 10, 10, 201, FrameTile::AlongX, At(10), End(20)},
    {At(0), At(22), 10, 6, 10, 191, FrameTile::AlongX, At(10), End(20)},
    {At(0), At(128), 10, 10, 10, 196, FrameTile::AlongX, At(10), End(20)},
    {At(0), At(138), 10, 10, 10, 196, FrameTile::AlongX, At(10), End(20)},
    {At(0), At(148), 10, 7, 10, 196, FrameTile::AlongX, At(10), End(20)},
}};

// ---------------------------------------------------------------------------
// Others window (114 x 138)

inline constexpr Block kOthersTiles{"others frame", {200, 165, 30, 30}, Kind::Tiles};
inline constexpr Block kOthersTitle{"others title bar", {230, 165, 60, 12}, Kind::Tiles};
inline constexpr Sprite kOthersClose{"others close", 20, 12, 290, 177, 230, 177, 20, 0, 3};
inline constexpr Sprite kOthersReverse{"others Reverse", 50, 15, 350, 195, 200, 195, 50, 0, 3};
inline constexpr Sprite kOthersRandomize{"others Randomize", 44, 15, 332, 210, 200, 210, 44, 0, 3};
/// One picture per random mode (All, Prime, Lighter, Darker).
inline constexpr Sprite kOthersMode{"others mode", 50, 15, 200, 240, 200, 225, 50, 0, 4};
/// The interior tile, also the background of the dropper button and the swatch.
inline constexpr Box kOthersInterior{210, 175, 10, 10};

inline constexpr std::array<FrameTile, 13> kOthersFrameTiles = {{
    {At(0), At(0), 10, 10, 210, 175, FrameTile::AlongXY, At(10), End(10), At(22), End(10)},
    {At(0), At(0), 10, 10, 200, 165},
    {At(0), At(0), 10, 10, 210, 165, FrameTile::AlongX, At(10), End(10)},
    {End(10), At(0), 10, 10, 220, 165},
    {At(0), At(0), 10, 10, 200, 175, FrameTile::AlongY, At(20), End(10)},
    {At(0), End(10), 10, 10, 200, 185},
    {End(10), At(0), 10, 10, 220, 175, FrameTile::AlongY, At(20), End(10)},
    {At(0), End(10), 10, 10, 210, 185, FrameTile::AlongX, At(10), End(10)},
    {End(10), End(10), 10, 10, 220, 185},
    {At(0), At(10), 14, 12, 230, 165},
    {At(0), At(10), 10, 12, 244, 165, FrameTile::AlongX, At(14), End(36)},
    {End(36), At(10), 36, 12, 254, 165},
    // The strip under the title bar comes from the sample frame.
    {At(0), At(22), 10, 6, 10, 191, FrameTile::AlongX, At(10), End(20)},
}};

// ---------------------------------------------------------------------------
// Everything, for the generator's checks

/// The blocks that frame pieces are read from, and the background.
inline constexpr std::array<Block, 7> kBlocks = {
    kMainBackground, kHsbTiles, kHsbTitle, kListTiles, kListTitle, kOthersTiles, kOthersTitle,
};

/// Every sprite; masks and pictures are regions of their own, none overlapping another.
inline constexpr std::array<Sprite, 26> kSprites = {
    kMainButtons[0],    kMainButtons[1],    kMainButtons[2], kMainButtons[3],
    kMainButtons[4],    kMainButtons[5],    kHsbClose,       kHsbHueKnob,
    kHsbSatKnob,        kHsbBriKnob,        kSampleClose,    kSampleKnob,
    kSampleScrollEnd,   kSampleScrollStart, kFavoriteClose,  kFavoriteScrollStart,
    kFavoriteScrollEnd, kFavoriteAdd,       kFavoriteDelete, kFavoriteRename,
    kFavoriteLift,      kFavoriteDrop,      kOthersClose,    kOthersReverse,
    kOthersRandomize,   kOthersMode,
};

/// The side of a colour chip, in pixels.
inline constexpr int kChipSide = 5;

/// Every colour chip.
inline constexpr std::array<Chip, 12> kChips = {
    kMainCodeBack,     kMainCodeText,   kMainFrame,     kMainSelectionFrame,
    kMainMessageText,  kSampleListBack, kSampleFrame,   kSampleSelFrame,
    kFavoriteListBack, kFavoriteText,   kFavoriteFrame, kFavoriteSelFrame,
};

/// Every frame table; each piece must lie inside one Tiles block.
inline constexpr std::array<std::span<const FrameTile>, 9> kFrameTables = {
    std::span<const FrameTile>(kHsbFrame),         std::span<const FrameTile>(kHsbHueStrip),
    std::span<const FrameTile>(kHsbSatStrip),      std::span<const FrameTile>(kHsbBriStrip),
    std::span<const FrameTile>(kListFrameTiles),   std::span<const FrameTile>(kSampleBands),
    std::span<const FrameTile>(kSampleKnobBand),   std::span<const FrameTile>(kFavoriteBands),
    std::span<const FrameTile>(kOthersFrameTiles),
};

}  // namespace quelda::skin
