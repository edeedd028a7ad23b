#include "tools/skin_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "colour/colour.h"
#include "resources/skin_layout.h"

namespace quelda::skin_art {
namespace {

namespace skin = quelda::skin;

constexpr int Red(ColorValue c) {
    return c & 0xFF;
}
constexpr int Green(ColorValue c) {
    return (c >> 8) & 0xFF;
}
constexpr int Blue(ColorValue c) {
    return (c >> 16) & 0xFF;
}

ColorValue Mix(ColorValue a, ColorValue b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return PackRgb(ch(Red(a), Red(b)), ch(Green(a), Green(b)), ch(Blue(a), Blue(b)));
}

constexpr ColorValue kBlack = PackRgb(0, 0, 0);  // kWhite is colour.h's

// The palette: flat, light surfaces, a navy ink, blue for normal and hover, orange
// for pressed.
constexpr ColorValue kInk = PackRgb(28, 40, 72);
constexpr ColorValue kInterior = PackRgb(236, 241, 250);
constexpr ColorValue kRail = PackRgb(216, 226, 244);
constexpr ColorValue kPanel = PackRgb(224, 232, 247);
constexpr ColorValue kPanelEdge = PackRgb(184, 199, 229);
constexpr ColorValue kMessageStrip = PackRgb(34, 47, 84);
constexpr ColorValue kLightBlue = PackRgb(170, 204, 255);
constexpr ColorValue kMediumBlue = PackRgb(86, 138, 230);
constexpr ColorValue kOrange = PackRgb(255, 140, 26);
constexpr ColorValue kBorder[3] = {PackRgb(44, 66, 120), PackRgb(92, 124, 188),
                                   PackRgb(156, 180, 226)};
constexpr ColorValue kTitleTop = PackRgb(104, 144, 220);
constexpr ColorValue kTitleBottom = PackRgb(46, 80, 156);

// State faces of the buttons (normal, hover, pressed) and the glyph on each.
constexpr ColorValue kFace[3] = {kLightBlue, kMediumBlue, kOrange};
constexpr ColorValue kGlyph[3] = {kInk, kWhite, kWhite};

// Inside a w x h box with its corners rounded off by `cut` pixels (a 45 degree cut).
bool InRounded(int x, int y, int w, int h, int cut) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const int dx = std::min(x, w - 1 - x);
    const int dy = std::min(y, h - 1 - y);
    return dx + dy >= cut;
}

// Distance of the pixel centre (x + 0.5, y + 0.5) from the segment (ax, ay)-(bx, by).
double SegmentDistance(int x, int y, double ax, double ay, double bx, double by) {
    const double px = x + 0.5 - ax;
    const double py = y + 0.5 - ay;
    const double vx = bx - ax;
    const double vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * vx, py - t * vy);
}

void ThickLine(Surface& c, double ax, double ay, double bx, double by, double radius,
               ColorValue col) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (SegmentDistance(x, y, ax, ay, bx, by) <= radius) c.setPixel(x, y, col);
}

// A 5 x 7 font of capitals, one string of 35 cells per glyph ('#' set).
struct Glyph {
    char ch;
    const char* rows;
};
constexpr Glyph kFont[] = {
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'K', "#...##..#.#.#..##...#.#..#..#.#...#"},
    {'L', "#....#....#....#....#....#....#####"}, {'M', "#...###.###.#.##.#.##...##...##...#"},
    {'N', "#...##...###..##.#.##..###...##...#"}, {'O', ".###.#...##...##...##...##...#.###."},
    {'P', "####.#...##...#####.#....#....#...."}, {'Q', ".###.#...##...##...##.#.##..#..##.#"},
    {'R', "####.#...##...#####.#.#..#..#.#...#"}, {'S', ".#####....#.....###.....#....#####."},
    {'T', "#####..#....#....#....#....#....#.."}, {'U', "#...##...##...##...##...##...#.###."},
    {'V', "#...##...##...##...##...#.#.#...#.."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
};

const char* GlyphRows(char ch) {
    for (const Glyph& g : kFont)
        if (g.ch == ch) return g.rows;
    return nullptr;
}

int TextWidth(const std::string& s, int scale = 1) {
    return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

void Text(Surface& c, int x, int y, const std::string& s, ColorValue col, int scale = 1) {
    for (char ch : s) {
        if (const char* rows = GlyphRows(ch)) {
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 5; ++i)
                    if (rows[j * 5 + i] == '#')
                        c.fillRect(x + i * scale, y + j * scale, scale, scale, col);
        }
        x += 6 * scale;
    }
}

void CentredText(Surface& c, const std::string& s, ColorValue col, int scale = 1) {
    Text(c, (c.width() - TextWidth(s, scale)) / 2, (c.height() - 7 * scale) / 2, s, col, scale);
}

// ---- drawing by the layout table ---------------------------------------------------

struct Skin {
    Surface img{skin::kSkinWidth, skin::kSkinHeight, kWhite};
    // The names of the sprites, chips and blocks drawn, to check them against the table.
    std::vector<std::string> drawn;

    // A sprite of the table: `shape` says which pixels of its w x h box belong to it;
    // `paint` draws the picture of state s (0 .. count - 1) into a w x h canvas.
    void Sprite(const skin::Sprite& sprite, const std::function<bool(int, int)>& shape,
                const std::function<void(Surface&, int)>& paint) {
        drawn.emplace_back(sprite.name);
        const skin::Box mask = sprite.Mask();
        for (int y = 0; y < sprite.h; ++y)
            for (int x = 0; x < sprite.w; ++x)
                img.setPixel(mask.x + x, mask.y + y, shape(x, y) ? kWhite : kBlack);
        for (int s = 0; s < sprite.count; ++s) {
            const skin::Box pic = sprite.Picture(s);
            Surface face(sprite.w, sprite.h, kWhite);
            paint(face, s);
            for (int y = 0; y < sprite.h; ++y)
                for (int x = 0; x < sprite.w; ++x)
                    img.setPixel(pic.x + x, pic.y + y, shape(x, y) ? face.pixel(x, y) : kWhite);
        }
    }

    void Chip(const skin::Chip& chip, ColorValue c) {
        drawn.emplace_back(chip.name);
        img.fillRect(chip.x, chip.y, skin::kChipSide, skin::kChipSide, c);
    }

    // Marks a block as drawn and gives its box.
    skin::Box Block(const skin::Block& block) {
        drawn.emplace_back(block.name);
        return block.box;
    }
};

// ---- shared pieces ---------------------------------------------------------------------

// A 30 x 30 block of frame tiles: a three-pixel border on the outer sides of the outer
// tiles, flat interior everywhere else. The border sits on the last three rows of the
// bottom tiles, so the windows may read the top part of a bottom tile as interior.
void FrameTiles(Skin& skin, const skin::Block& block) {
    const skin::Box b = skin.Block(block);
    for (int v = 0; v < b.h; ++v) {
        for (int u = 0; u < b.w; ++u) {
            int d = 99;
            if (u < 10) d = std::min(d, u);
            if (u >= b.w - 10) d = std::min(d, b.w - 1 - u);
            if (v < 10) d = std::min(d, v);
            if (v >= b.h - 10) d = std::min(d, b.h - 1 - v);
            skin.img.setPixel(b.x + u, b.y + v, d < 3 ? kBorder[d] : kInterior);
        }
    }
}

ColorValue TitleBand(int v) {
    return Mix(kTitleTop, kTitleBottom, v / 11.0);
}

// A 60 x 12 title bar: left end 14, middle 10, right end 36. The ends continue the
// frame's side borders and round the band off; the close button sits on the right end.
void TitleBar(Skin& skin, const skin::Block& block) {
    const skin::Box b = skin.Block(block);
    const int x0 = b.x;
    const int y0 = b.y;
    for (int v = 0; v < 12; ++v) {
        const bool edgeRow = v == 0 || v == 11;
        for (int c = 0; c < 14; ++c) {
            ColorValue col = TitleBand(v);
            if (c < 3)
                col = kBorder[c];
            else if (c == 3 || (c == 4 && edgeRow))
                col = kInterior;
            skin.img.setPixel(x0 + c, y0 + v, col);
        }
        for (int c = 0; c < 10; ++c) skin.img.setPixel(x0 + 14 + c, y0 + v, TitleBand(v));
        for (int c = 0; c < 36; ++c) {
            ColorValue col = TitleBand(v);
            if (c >= 33)
                col = kBorder[35 - c];
            else if (c == 32 || (c == 31 && edgeRow))
                col = kInterior;
            skin.img.setPixel(x0 + 24 + c, y0 + v, col);
        }
    }
    // A one-pixel highlight along the band's top keeps it from looking flat.
    for (int c = 5; c < 55; ++c) skin.img.setPixel(x0 + c, y0 + 1, Mix(kTitleTop, kWhite, 0.35));
}

// The 20 x 12 close button of the tool windows' title bars.
void CloseButton(Skin& skin, const skin::Sprite& sprite) {
    const ColorValue faces[3] = {PackRgb(78, 112, 190), PackRgb(255, 150, 60),
                                 PackRgb(214, 96, 16)};
    skin.Sprite(
        sprite, [](int x, int y) { return InRounded(x - 3, y - 1, 14, 10, 2); },
        [&faces](Surface& c, int s) {
            c.fillRect(0, 0, c.width(), c.height(), faces[s]);
            ThickLine(c, 7.5, 3.5, 12.5, 8.5, 0.75, kWhite);
            ThickLine(c, 12.5, 3.5, 7.5, 8.5, 0.75, kWhite);
        });
}

// A round 7 x 7 knob: normal white, hover light blue, pressed orange, navy rim.
void Knob(Skin& skin, const skin::Sprite& sprite) {
    auto dist = [](int x, int y) { return std::hypot(x + 0.5 - 3.5, y + 0.5 - 3.5); };
    const ColorValue fills[3] = {kWhite, kLightBlue, kOrange};
    skin.Sprite(
        sprite, [dist](int x, int y) { return dist(x, y) <= 3.45; },
        [dist, &fills](Surface& c, int s) {
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 7; ++x) c.setPixel(x, y, dist(x, y) > 2.5 ? kInk : fills[s]);
        });
}

// A flat button face of the state with a one-pixel darker rim.
void Face(Surface& c, int s) {
    c.fillRect(0, 0, c.width(), c.height(), kFace[s]);
    const ColorValue rim = Mix(kFace[s], kInk, 0.35);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (!InRounded(x - 1, y - 1, c.width() - 2, c.height() - 2, 2)) c.setPixel(x, y, rim);
}

// ---- main window -----------------------------------------------------------------------

Surface MainBackground() {
    Surface c(120, 150, kInterior);
    // Title band with the program's name.
    for (int y = 0; y < 15; ++y) c.fillRect(0, y, 120, 1, Mix(kTitleTop, kTitleBottom, y / 14.0));
    Text(c, 26, 4, "QUELDA", kWhite);
    // Rail of the four tool buttons.
    c.fillRect(1, 15, 21, 112, kRail);
    c.fillRect(21, 15, 1, 112, kPanelEdge);
    // Well behind the swatches (39, 23)-(102, 73).
    for (int y = 19; y < 77; ++y)
        for (int x = 35; x < 106; ++x)
            if (InRounded(x - 35, y - 19, 71, 58, 3)) {
                const bool rim = !InRounded(x - 36, y - 20, 69, 56, 2);
                c.setPixel(x, y, rim ? kPanelEdge : kPanel);
            }
    // Panel behind the copy buttons (28, 91), (28, 110) and the code boxes (41, 91), (41, 110).
    for (int y = 86; y < 127; ++y)
        for (int x = 24; x < 116; ++x)
            if (InRounded(x - 24, y - 86, 92, 41, 3)) {
                const bool rim = !InRounded(x - 25, y - 87, 90, 39, 2);
                c.setPixel(x, y, rim ? kPanelEdge : kPanel);
            }
    // Dark strip of the message line (51, 135) 66 x 12: the label is transparent and its
    // text white.
    for (int y = 132; y < 148; ++y)
        for (int x = 48; x < 119; ++x)
            if (InRounded(x - 48, y - 132, 71, 16, 2)) c.setPixel(x, y, kMessageStrip);
    c.boxOutline(0, 0, 119, 149, kBorder[0]);
    return c;
}

void MainWindow(Skin& skin) {
    const Surface bg = MainBackground();
    const skin::Box b = skin.Block(skin::kMainBackground);
    skin.img.bitBlt(b.x, b.y, bg.width(), bg.height(), bg, 0, 0, RasterOp::Copy);

    // Close: the upper-right triangle (column >= row) with a cross.
    skin.Sprite(
        skin::kMainButtons[0], [](int x, int y) { return x >= y; },
        [](Surface& c, int s) {
            c.fillRect(0, 0, 20, 20, kFace[s]);
            ThickLine(c, 11.5, 2.5, 16.5, 7.5, 0.8, kGlyph[s]);
            ThickLine(c, 16.5, 2.5, 11.5, 7.5, 0.8, kGlyph[s]);
        });
    // Minimum: the lower-left triangle (column <= row) with a bar.
    skin.Sprite(
        skin::kMainButtons[1], [](int x, int y) { return x <= y; },
        [](Surface& c, int s) {
            c.fillRect(0, 0, 20, 20, kFace[s]);
            c.fillRect(3, 15, 7, 2, kGlyph[s]);
        });
    // Tool buttons: whole squares; the rounded corners show the rail they stand on.
    const char* letters[4] = {"H", "S", "F", "O"};
    const int tops[4] = {16, 37, 58, 79};
    for (int t = 0; t < 4; ++t) {
        skin.Sprite(
            skin::kMainButtons[static_cast<std::size_t>(2 + t)], [](int, int) { return true; },
            [&bg, &letters, &tops, t](Surface& c, int s) {
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 20; ++x) {
                        const bool inFace = InRounded(x - 1, y, 19, 20, 3);
                        c.setPixel(x, y, inFace ? kFace[s] : bg.pixel(x, tops[t] + y));
                    }
                Text(c, 6, 3, letters[t], kGlyph[s], 2);
            });
    }
    skin.Chip(skin::kMainCodeBack, kWhite);
    skin.Chip(skin::kMainCodeText, kBlack);
    skin.Chip(skin::kMainFrame, PackRgb(150, 180, 255));
    skin.Chip(skin::kMainSelectionFrame, PackRgb(255, 127, 0));
    skin.Chip(skin::kMainMessageText, kWhite);
}

// ---- HSB window ------------------------------------------------------------------------

void HsbWindow(Skin& skin) {
    FrameTiles(skin, skin::kHsbTiles);
    TitleBar(skin, skin::kHsbTitle);
    CloseButton(skin, skin::kHsbClose);
    Knob(skin, skin::kHsbHueKnob);
    Knob(skin, skin::kHsbSatKnob);
    Knob(skin, skin::kHsbBriKnob);
}

// ---- sample window ---------------------------------------------------------------------

// Arrow of a vertical scroll button: pointing left (dir -1) or right (+1).
void SideArrow(Surface& c, int dir, ColorValue col) {
    for (int dy = -3; dy <= 3; ++dy) {
        const int len = 4 - std::abs(dy);
        const int tip = dir < 0 ? 3 : 6;
        for (int k = 0; k < len; ++k) c.setPixel(tip - dir * (std::abs(dy) + k), 35 + dy, col);
    }
}

void SampleWindow(Skin& skin) {
    FrameTiles(skin, skin::kListTiles);
    TitleBar(skin, skin::kListTitle);
    CloseButton(skin, skin::kSampleClose);
    Knob(skin, skin::kSampleKnob);
    skin.Chip(skin::kSampleListBack, kWhite);
    skin.Chip(skin::kSampleFrame, PackRgb(150, 170, 205));
    skin.Chip(skin::kSampleSelFrame, PackRgb(255, 127, 0));
    auto shape = [](int x, int y) { return InRounded(x, y, 10, 70, 2); };
    skin.Sprite(skin::kSampleScrollEnd, shape, [](Surface& c, int s) {
        Face(c, s);
        SideArrow(c, -1, kGlyph[s]);
    });
    skin.Sprite(skin::kSampleScrollStart, shape, [](Surface& c, int s) {
        Face(c, s);
        SideArrow(c, +1, kGlyph[s]);
    });
}

// ---- favourite window ------------------------------------------------------------------

// Arrow of a horizontal scroll bar: pointing up (dir -1) or down (+1), centred.
void BarArrow(Surface& c, int dir, ColorValue col) {
    const int cx = c.width() / 2;
    for (int k = 0; k < 4; ++k) {
        const int y = dir < 0 ? 3 + k : 6 - k;
        c.fillRect(cx - k - 1, y, 2 * k + 2, 1, col);
    }
}

// Up (dir -1) or down (+1) arrow of the lift and drop buttons, 17 x 17.
void BigArrow(Surface& c, int dir, ColorValue col) {
    for (int k = 0; k < 5; ++k) {
        const int y = dir < 0 ? 3 + k : 13 - k;
        c.fillRect(8 - k, y, 2 * k + 1, 1, col);
    }
    if (dir < 0)
        c.fillRect(7, 8, 3, 6, col);
    else
        c.fillRect(7, 3, 3, 6, col);
}

void FavouriteWindow(Skin& skin) {
    CloseButton(skin, skin::kFavoriteClose);
    skin.Chip(skin::kFavoriteListBack, kWhite);
    skin.Chip(skin::kFavoriteText, kInk);
    skin.Chip(skin::kFavoriteFrame, PackRgb(150, 170, 205));
    skin.Chip(skin::kFavoriteSelFrame, PackRgb(255, 127, 0));

    auto bar = [](int x, int y) { return InRounded(x, y, 130, 10, 2); };
    skin.Sprite(skin::kFavoriteScrollStart, bar, [](Surface& c, int s) {
        Face(c, s);
        BarArrow(c, -1, kGlyph[s]);
    });
    skin.Sprite(skin::kFavoriteScrollEnd, bar, [](Surface& c, int s) {
        Face(c, s);
        BarArrow(c, +1, kGlyph[s]);
    });

    auto square = [](int x, int y) { return InRounded(x, y, 17, 17, 3); };
    using Paint = std::function<void(Surface&, ColorValue)>;
    struct Command {
        const skin::Sprite& sprite;
        Paint glyph;
    };
    const Command commands[] = {
        {skin::kFavoriteAdd,
         [](Surface& c, ColorValue g) {
             c.fillRect(4, 7, 9, 3, g);
             c.fillRect(7, 4, 3, 9, g);
         }},
        {skin::kFavoriteDelete, [](Surface& c, ColorValue g) { c.fillRect(4, 7, 9, 3, g); }},
        {skin::kFavoriteRename,
         [](Surface& c, ColorValue g) {
             ThickLine(c, 6.0, 11.0, 12.5, 4.5, 1.3, g);  // the pencil's body
             c.setPixel(3, 13, g);                        // and its point
             c.setPixel(4, 13, g);
             c.setPixel(3, 12, g);
             c.fillRect(3, 14, 11, 1, g);  // the line it writes
         }},
        {skin::kFavoriteLift, [](Surface& c, ColorValue g) { BigArrow(c, -1, g); }},
        {skin::kFavoriteDrop, [](Surface& c, ColorValue g) { BigArrow(c, +1, g); }},
    };
    for (const Command& cmd : commands) {
        skin.Sprite(cmd.sprite, square, [&cmd](Surface& c, int s) {
            Face(c, s);
            cmd.glyph(c, kGlyph[s]);
        });
    }
}

// ---- others window ---------------------------------------------------------------------

void OthersWindow(Skin& skin) {
    FrameTiles(skin, skin::kOthersTiles);
    TitleBar(skin, skin::kOthersTitle);
    CloseButton(skin, skin::kOthersClose);

    auto pill = [](const skin::Sprite& sprite) {
        return [w = sprite.w, h = sprite.h](int x, int y) { return InRounded(x, y, w, h, 3); };
    };
    skin.Sprite(skin::kOthersReverse, pill(skin::kOthersReverse), [](Surface& c, int s) {
        Face(c, s);
        CentredText(c, "REVERSE", kGlyph[s]);
    });
    skin.Sprite(skin::kOthersRandomize, pill(skin::kOthersRandomize), [](Surface& c, int s) {
        Face(c, s);
        CentredText(c, "RANDOM", kGlyph[s]);
    });
    // The mode button shows the mode, not a state: a white face with a blue rim, and a
    // small square on the left in the mode's own tint.
    static_assert(skin::kOthersMode.count == 4, "one picture per random mode");
    const char* modes[4] = {"ALL", "PRIME", "LIGHT", "DARK"};
    const ColorValue tints[4] = {PackRgb(86, 138, 230), PackRgb(230, 40, 40),
                                 PackRgb(255, 230, 150), PackRgb(40, 40, 60)};
    skin.Sprite(skin::kOthersMode, pill(skin::kOthersMode), [&modes, &tints](Surface& c, int s) {
        c.fillRect(0, 0, c.width(), c.height(), kWhite);
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (!InRounded(x - 1, y - 1, c.width() - 2, c.height() - 2, 2))
                    c.setPixel(x, y, kMediumBlue);
        c.fillRect(5, 4, 7, 7, tints[s]);
        c.boxOutline(5, 4, 11, 10, kInk);
        const std::string t = modes[s];
        Text(c, 14 + (33 - TextWidth(t)) / 2, 4, t, kInk);
    });
}

}  // namespace

DrawnSkin DrawSkin() {
    Skin skin;
    MainWindow(skin);
    HsbWindow(skin);
    SampleWindow(skin);
    FavouriteWindow(skin);
    OthersWindow(skin);
    return {std::move(skin.img), std::move(skin.drawn)};
}

// ---- cursor and icon -------------------------------------------------------------------

// The dropper: a pipette from its tip at (0, 15) up to a bulb at the top right, white
// glass in a black outline, so it shows on light and dark screens alike. It keeps inside
// the image's top-left 16 x 16, the dropper button's area in the others window, which is
// what that window repaints when the dropper is lifted off.
Argb DropperCursor() {
    Argb img(32 * 32, 0u);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double tube = SegmentDistance(x, y, 1.5, 14.5, 10.0, 6.0);
            const double bulb = std::hypot(x + 0.5 - 11.8, y + 0.5 - 4.2);
            std::uint32_t p = 0;
            if (bulb <= 2.8)
                p = ToPixel(PackRgb(60, 110, 220));
            else if (tube <= 1.3)
                p = ToPixel(kWhite);
            else if (bulb <= 3.8 || tube <= 2.3)
                p = ToPixel(kBlack);
            img[static_cast<std::size_t>(y * 32 + x)] = p;
        }
    }
    img[15 * 32 + 0] = ToPixel(kBlack);  // the tip itself, the hot spot
    return img;
}

// Two nested swatches, the program's picture: a blue outer swatch with an orange inner one.
Argb AppIcon() {
    Argb img(32 * 32, 0u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t p = 0;
            if (InRounded(x - 1, y - 3, 30, 26, 4)) {
                p = ToPixel(InRounded(x - 2, y - 4, 28, 24, 3) ? PackRgb(60, 120, 230) : kInk);
                if (InRounded(x - 10, y - 10, 12, 12, 1))
                    p = ToPixel(InRounded(x - 11, y - 11, 10, 10, 0) ? kOrange : kWhite);
            }
            img[static_cast<std::size_t>(y * 32 + x)] = p;
        }
    }
    return img;
}

}  // namespace quelda::skin_art
