// quelda_skingen: draws Quelda's built-in skin, the dropper cursor and the program icon.
//
//   quelda_skingen <output folder>
//
// writes <output folder>/skin.bmp (400 x 306, 24 bits per pixel, bottom-up rows: the
// starting point for a user's img.bmp) and <output folder>/builtin_data.cpp (the same
// pixels as a byte array, plus the 32 x 32 ARGB cursor and icon) for quelda_resources.
// Standard library only: it runs on the build machine before anything else is built.
//
// Every window paints itself from rectangles of the skin. A sprite is drawn in two
// passes: its mask ORed onto the window, then its picture ANDed. So a mask is white
// (255,255,255) inside the sprite's shape and black outside, and a picture carries its
// colours inside the shape and is white outside (bg | black = bg, bg & white = bg).
// Sprite() below builds both from one shape, so the rule holds by construction.
//
// Where each piece lies is resources/skin_layout.h, the table the windows read the skin
// by: every sprite, chip, tile block and title bar is drawn at the place it gives, and
// CheckLayout() checks that table before anything is written.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "resources/skin_layout.h"

namespace {

namespace skin = quelda::skin;

using Rgb = std::uint32_t;  // 0xRRGGBB

constexpr Rgb MakeRgb(int r, int g, int b) {
    return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}
constexpr int R(Rgb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int G(Rgb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int B(Rgb c) {
    return static_cast<int>(c & 0xFF);
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return MakeRgb(ch(R(a), R(b)), ch(G(a), G(b)), ch(B(a), B(b)));
}

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);

// The palette: flat, light surfaces, a navy ink, blue for normal and hover, orange
// for pressed.
constexpr Rgb kInk = MakeRgb(28, 40, 72);
constexpr Rgb kInterior = MakeRgb(236, 241, 250);
constexpr Rgb kRail = MakeRgb(216, 226, 244);
constexpr Rgb kPanel = MakeRgb(224, 232, 247);
constexpr Rgb kPanelEdge = MakeRgb(184, 199, 229);
constexpr Rgb kMessageStrip = MakeRgb(34, 47, 84);
constexpr Rgb kLightBlue = MakeRgb(170, 204, 255);
constexpr Rgb kMediumBlue = MakeRgb(86, 138, 230);
constexpr Rgb kOrange = MakeRgb(255, 140, 26);
constexpr Rgb kBorder[3] = {MakeRgb(44, 66, 120), MakeRgb(92, 124, 188), MakeRgb(156, 180, 226)};
constexpr Rgb kTitleTop = MakeRgb(104, 144, 220);
constexpr Rgb kTitleBottom = MakeRgb(46, 80, 156);

// State faces of the buttons (normal, hover, pressed) and the glyph on each.
constexpr Rgb kFace[3] = {kLightBlue, kMediumBlue, kOrange};
constexpr Rgb kGlyph[3] = {kInk, kWhite, kWhite};

struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<Rgb> px;

    Canvas(int width, int height, Rgb fill)
        : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void Set(int x, int y, Rgb c) {
        if (Inside(x, y)) px[static_cast<std::size_t>(y * w + x)] = c;
    }
    Rgb Get(int x, int y) const {
        return Inside(x, y) ? px[static_cast<std::size_t>(y * w + x)] : kBlack;
    }
    void Fill(int x, int y, int fw, int fh, Rgb c) {
        for (int j = y; j < y + fh; ++j)
            for (int i = x; i < x + fw; ++i) Set(i, j, c);
    }
    void Outline(int x, int y, int fw, int fh, Rgb c) {
        Fill(x, y, fw, 1, c);
        Fill(x, y + fh - 1, fw, 1, c);
        Fill(x, y, 1, fh, c);
        Fill(x + fw - 1, y, 1, fh, c);
    }
    void Paste(const Canvas& src, int dx, int dy) {
        for (int j = 0; j < src.h; ++j)
            for (int i = 0; i < src.w; ++i) Set(dx + i, dy + j, src.Get(i, j));
    }
};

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

void ThickLine(Canvas& c, double ax, double ay, double bx, double by, double radius, Rgb col) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (SegmentDistance(x, y, ax, ay, bx, by) <= radius) c.Set(x, y, col);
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

void Text(Canvas& c, int x, int y, const std::string& s, Rgb col, int scale = 1) {
    for (char ch : s) {
        if (const char* rows = GlyphRows(ch)) {
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 5; ++i)
                    if (rows[j * 5 + i] == '#')
                        c.Fill(x + i * scale, y + j * scale, scale, scale, col);
        }
        x += 6 * scale;
    }
}

void CentredText(Canvas& c, const std::string& s, Rgb col, int scale = 1) {
    Text(c, (c.w - TextWidth(s, scale)) / 2, (c.h - 7 * scale) / 2, s, col, scale);
}

// ---- drawing by the layout table ---------------------------------------------------

struct Skin {
    Canvas img{skin::kSkinWidth, skin::kSkinHeight, kWhite};
    // The names of the sprites, chips and blocks drawn, to check them against the table.
    std::vector<std::string> drawn;

    // A sprite of the table: `shape` says which pixels of its w x h box belong to it;
    // `paint` draws the picture of state s (0 .. count - 1) into a w x h canvas.
    void Sprite(const skin::Sprite& sprite, const std::function<bool(int, int)>& shape,
                const std::function<void(Canvas&, int)>& paint) {
        drawn.emplace_back(sprite.name);
        const skin::Box mask = sprite.Mask();
        for (int y = 0; y < sprite.h; ++y)
            for (int x = 0; x < sprite.w; ++x)
                img.Set(mask.x + x, mask.y + y, shape(x, y) ? kWhite : kBlack);
        for (int s = 0; s < sprite.count; ++s) {
            const skin::Box pic = sprite.Picture(s);
            Canvas face(sprite.w, sprite.h, kWhite);
            paint(face, s);
            for (int y = 0; y < sprite.h; ++y)
                for (int x = 0; x < sprite.w; ++x)
                    img.Set(pic.x + x, pic.y + y, shape(x, y) ? face.Get(x, y) : kWhite);
        }
    }

    void Chip(const skin::Chip& chip, Rgb c) {
        drawn.emplace_back(chip.name);
        img.Fill(chip.x, chip.y, skin::kChipSide, skin::kChipSide, c);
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
            skin.img.Set(b.x + u, b.y + v, d < 3 ? kBorder[d] : kInterior);
        }
    }
}

Rgb TitleBand(int v) {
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
            Rgb col = TitleBand(v);
            if (c < 3)
                col = kBorder[c];
            else if (c == 3 || (c == 4 && edgeRow))
                col = kInterior;
            skin.img.Set(x0 + c, y0 + v, col);
        }
        for (int c = 0; c < 10; ++c) skin.img.Set(x0 + 14 + c, y0 + v, TitleBand(v));
        for (int c = 0; c < 36; ++c) {
            Rgb col = TitleBand(v);
            if (c >= 33)
                col = kBorder[35 - c];
            else if (c == 32 || (c == 31 && edgeRow))
                col = kInterior;
            skin.img.Set(x0 + 24 + c, y0 + v, col);
        }
    }
    // A one-pixel highlight along the band's top keeps it from looking flat.
    for (int c = 5; c < 55; ++c) skin.img.Set(x0 + c, y0 + 1, Mix(kTitleTop, kWhite, 0.35));
}

// The 20 x 12 close button of the tool windows' title bars.
void CloseButton(Skin& skin, const skin::Sprite& sprite) {
    const Rgb faces[3] = {MakeRgb(78, 112, 190), MakeRgb(255, 150, 60), MakeRgb(214, 96, 16)};
    skin.Sprite(
        sprite, [](int x, int y) { return InRounded(x - 3, y - 1, 14, 10, 2); },
        [&faces](Canvas& c, int s) {
            c.Fill(0, 0, c.w, c.h, faces[s]);
            ThickLine(c, 7.5, 3.5, 12.5, 8.5, 0.75, kWhite);
            ThickLine(c, 12.5, 3.5, 7.5, 8.5, 0.75, kWhite);
        });
}

// A round 7 x 7 knob: normal white, hover light blue, pressed orange, navy rim.
void Knob(Skin& skin, const skin::Sprite& sprite) {
    auto dist = [](int x, int y) { return std::hypot(x + 0.5 - 3.5, y + 0.5 - 3.5); };
    const Rgb fills[3] = {kWhite, kLightBlue, kOrange};
    skin.Sprite(
        sprite, [dist](int x, int y) { return dist(x, y) <= 3.45; },
        [dist, &fills](Canvas& c, int s) {
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 7; ++x) c.Set(x, y, dist(x, y) > 2.5 ? kInk : fills[s]);
        });
}

// A flat button face of the state with a one-pixel darker rim.
void Face(Canvas& c, int s) {
    c.Fill(0, 0, c.w, c.h, kFace[s]);
    const Rgb rim = Mix(kFace[s], kInk, 0.35);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (!InRounded(x - 1, y - 1, c.w - 2, c.h - 2, 2)) c.Set(x, y, rim);
}

// ---- main window -----------------------------------------------------------------------

Canvas MainBackground() {
    Canvas c(120, 150, kInterior);
    // Title band with the program's name.
    for (int y = 0; y < 15; ++y) c.Fill(0, y, 120, 1, Mix(kTitleTop, kTitleBottom, y / 14.0));
    Text(c, 26, 4, "QUELDA", kWhite);
    // Rail of the four tool buttons.
    c.Fill(1, 15, 21, 112, kRail);
    c.Fill(21, 15, 1, 112, kPanelEdge);
    // Well behind the swatches (39, 23)-(102, 73).
    for (int y = 19; y < 77; ++y)
        for (int x = 35; x < 106; ++x)
            if (InRounded(x - 35, y - 19, 71, 58, 3)) {
                const bool rim = !InRounded(x - 36, y - 20, 69, 56, 2);
                c.Set(x, y, rim ? kPanelEdge : kPanel);
            }
    // Panel behind the copy buttons (28, 91), (28, 110) and the code boxes (41, 91), (41, 110).
    for (int y = 86; y < 127; ++y)
        for (int x = 24; x < 116; ++x)
            if (InRounded(x - 24, y - 86, 92, 41, 3)) {
                const bool rim = !InRounded(x - 25, y - 87, 90, 39, 2);
                c.Set(x, y, rim ? kPanelEdge : kPanel);
            }
    // Dark strip of the message line (51, 135) 66 x 12: the label is transparent and its
    // text white.
    for (int y = 132; y < 148; ++y)
        for (int x = 48; x < 119; ++x)
            if (InRounded(x - 48, y - 132, 71, 16, 2)) c.Set(x, y, kMessageStrip);
    c.Outline(0, 0, 120, 150, kBorder[0]);
    return c;
}

void MainWindow(Skin& skin) {
    const Canvas bg = MainBackground();
    const skin::Box b = skin.Block(skin::kMainBackground);
    skin.img.Paste(bg, b.x, b.y);

    // Close: the upper-right triangle (column >= row) with a cross.
    skin.Sprite(
        skin::kMainButtons[0], [](int x, int y) { return x >= y; },
        [](Canvas& c, int s) {
            c.Fill(0, 0, 20, 20, kFace[s]);
            ThickLine(c, 11.5, 2.5, 16.5, 7.5, 0.8, kGlyph[s]);
            ThickLine(c, 16.5, 2.5, 11.5, 7.5, 0.8, kGlyph[s]);
        });
    // Minimum: the lower-left triangle (column <= row) with a bar.
    skin.Sprite(
        skin::kMainButtons[1], [](int x, int y) { return x <= y; },
        [](Canvas& c, int s) {
            c.Fill(0, 0, 20, 20, kFace[s]);
            c.Fill(3, 15, 7, 2, kGlyph[s]);
        });
    // Tool buttons: whole squares; the rounded corners show the rail they stand on.
    const char* letters[4] = {"H", "S", "F", "O"};
    const int tops[4] = {16, 37, 58, 79};
    for (int t = 0; t < 4; ++t) {
        skin.Sprite(
            skin::kMainButtons[static_cast<std::size_t>(2 + t)], [](int, int) { return true; },
            [&bg, &letters, &tops, t](Canvas& c, int s) {
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 20; ++x) {
                        const bool inFace = InRounded(x - 1, y, 19, 20, 3);
                        c.Set(x, y, inFace ? kFace[s] : bg.Get(x, tops[t] + y));
                    }
                Text(c, 6, 3, letters[t], kGlyph[s], 2);
            });
    }
    skin.Chip(skin::kMainCodeBack, kWhite);
    skin.Chip(skin::kMainCodeText, kBlack);
    skin.Chip(skin::kMainFrame, MakeRgb(150, 180, 255));
    skin.Chip(skin::kMainSelFrame, MakeRgb(255, 127, 0));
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
void SideArrow(Canvas& c, int dir, Rgb col) {
    for (int dy = -3; dy <= 3; ++dy) {
        const int len = 4 - std::abs(dy);
        const int tip = dir < 0 ? 3 : 6;
        for (int k = 0; k < len; ++k) c.Set(tip - dir * (std::abs(dy) + k), 35 + dy, col);
    }
}

void SampleWindow(Skin& skin) {
    FrameTiles(skin, skin::kListTiles);
    TitleBar(skin, skin::kListTitle);
    CloseButton(skin, skin::kSampleClose);
    Knob(skin, skin::kSampleKnob);
    skin.Chip(skin::kSampleListBack, kWhite);
    skin.Chip(skin::kSampleFrame, MakeRgb(150, 170, 205));
    skin.Chip(skin::kSampleSelFrame, MakeRgb(255, 127, 0));
    auto shape = [](int x, int y) { return InRounded(x, y, 10, 70, 2); };
    skin.Sprite(skin::kSampleScrollEnd, shape, [](Canvas& c, int s) {
        Face(c, s);
        SideArrow(c, -1, kGlyph[s]);
    });
    skin.Sprite(skin::kSampleScrollStart, shape, [](Canvas& c, int s) {
        Face(c, s);
        SideArrow(c, +1, kGlyph[s]);
    });
}

// ---- favourite window ------------------------------------------------------------------

// Arrow of a horizontal scroll bar: pointing up (dir -1) or down (+1), centred.
void BarArrow(Canvas& c, int dir, Rgb col) {
    const int cx = c.w / 2;
    for (int k = 0; k < 4; ++k) {
        const int y = dir < 0 ? 3 + k : 6 - k;
        c.Fill(cx - k - 1, y, 2 * k + 2, 1, col);
    }
}

// Up (dir -1) or down (+1) arrow of the lift and drop buttons, 17 x 17.
void BigArrow(Canvas& c, int dir, Rgb col) {
    for (int k = 0; k < 5; ++k) {
        const int y = dir < 0 ? 3 + k : 13 - k;
        c.Fill(8 - k, y, 2 * k + 1, 1, col);
    }
    if (dir < 0)
        c.Fill(7, 8, 3, 6, col);
    else
        c.Fill(7, 3, 3, 6, col);
}

void FavouriteWindow(Skin& skin) {
    CloseButton(skin, skin::kFavoriteClose);
    skin.Chip(skin::kFavoriteListBack, kWhite);
    skin.Chip(skin::kFavoriteText, kInk);
    skin.Chip(skin::kFavoriteFrame, MakeRgb(150, 170, 205));
    skin.Chip(skin::kFavoriteSelFrame, MakeRgb(255, 127, 0));

    auto bar = [](int x, int y) { return InRounded(x, y, 130, 10, 2); };
    skin.Sprite(skin::kFavoriteScrollStart, bar, [](Canvas& c, int s) {
        Face(c, s);
        BarArrow(c, -1, kGlyph[s]);
    });
    skin.Sprite(skin::kFavoriteScrollEnd, bar, [](Canvas& c, int s) {
        Face(c, s);
        BarArrow(c, +1, kGlyph[s]);
    });

    auto square = [](int x, int y) { return InRounded(x, y, 17, 17, 3); };
    using Paint = std::function<void(Canvas&, Rgb)>;
    struct Command {
        const skin::Sprite& sprite;
        Paint glyph;
    };
    const Command commands[] = {
        {skin::kFavoriteAdd,
         [](Canvas& c, Rgb g) {
             c.Fill(4, 7, 9, 3, g);
             c.Fill(7, 4, 3, 9, g);
         }},
        {skin::kFavoriteDelete, [](Canvas& c, Rgb g) { c.Fill(4, 7, 9, 3, g); }},
        {skin::kFavoriteRename,
         [](Canvas& c, Rgb g) {
             ThickLine(c, 6.0, 11.0, 12.5, 4.5, 1.3, g);  // the pencil's body
             c.Set(3, 13, g);                             // and its point
             c.Set(4, 13, g);
             c.Set(3, 12, g);
             c.Fill(3, 14, 11, 1, g);  // the line it writes
         }},
        {skin::kFavoriteLift, [](Canvas& c, Rgb g) { BigArrow(c, -1, g); }},
        {skin::kFavoriteDrop, [](Canvas& c, Rgb g) { BigArrow(c, +1, g); }},
    };
    for (const Command& cmd : commands) {
        skin.Sprite(cmd.sprite, square, [&cmd](Canvas& c, int s) {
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
    skin.Sprite(skin::kOthersReverse, pill(skin::kOthersReverse), [](Canvas& c, int s) {
        Face(c, s);
        CentredText(c, "REVERSE", kGlyph[s]);
    });
    skin.Sprite(skin::kOthersRandomize, pill(skin::kOthersRandomize), [](Canvas& c, int s) {
        Face(c, s);
        CentredText(c, "RANDOM", kGlyph[s]);
    });
    // The mode button shows the mode, not a state: a white face with a blue rim, and a
    // small square on the left in the mode's own tint.
    static_assert(skin::kOthersMode.count == 4, "one picture per random mode");
    const char* modes[4] = {"ALL", "PRIME", "LIGHT", "DARK"};
    const Rgb tints[4] = {MakeRgb(86, 138, 230), MakeRgb(230, 40, 40), MakeRgb(255, 230, 150),
                          MakeRgb(40, 40, 60)};
    skin.Sprite(skin::kOthersMode, pill(skin::kOthersMode), [&modes, &tints](Canvas& c, int s) {
        c.Fill(0, 0, c.w, c.h, kWhite);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (!InRounded(x - 1, y - 1, c.w - 2, c.h - 2, 2)) c.Set(x, y, kMediumBlue);
        c.Fill(5, 4, 7, 7, tints[s]);
        c.Outline(5, 4, 7, 7, kInk);
        const std::string t = modes[s];
        Text(c, 14 + (33 - TextWidth(t)) / 2, 4, t, kInk);
    });
}

// ---- checks ----------------------------------------------------------------------------

struct Region {
    std::string name;
    skin::Box box;
    bool tiles;  // a tile block or title bar, which frame pieces are read from
};

bool Overlap(const skin::Box& a, const skin::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Contains(const skin::Box& outer, const skin::Box& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

// Every block, sprite mask, sprite picture and chip of the layout table.
std::vector<Region> LayoutRegions() {
    std::vector<Region> regions;
    for (const skin::Block& b : skin::kBlocks)
        regions.push_back({b.name, b.box, b.kind == skin::Kind::Tiles});
    for (const skin::Sprite& s : skin::kSprites) {
        regions.push_back({std::string(s.name) + " mask", s.Mask(), false});
        for (int i = 0; i < s.count; ++i)
            regions.push_back(
                {std::string(s.name) + " picture " + std::to_string(i), s.Picture(i), false});
    }
    for (const skin::Chip& c : skin::kChips)
        regions.push_back({c.name, {c.x, c.y, skin::kChipSide, skin::kChipSide}, false});
    return regions;
}

// Every region of the layout table lies inside the skin and no two overlap; every frame
// piece that a window copies lies inside one tile block or title bar; what was drawn is
// what the table lists, each once.
bool CheckLayout(const Skin& skin) {
    bool ok = true;
    const std::vector<Region> regions = LayoutRegions();
    const skin::Box whole{0, 0, skin::kSkinWidth, skin::kSkinHeight};
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& a = regions[i];
        if (!Contains(whole, a.box)) {
            std::cerr << "skingen: " << a.name << " lies outside the skin\n";
            ok = false;
        }
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            if (Overlap(a.box, regions[j].box)) {
                std::cerr << "skingen: " << a.name << " overlaps " << regions[j].name << "\n";
                ok = false;
            }
        }
    }
    // A piece's source rectangle (sx, sy, w, h) does not depend on the window's size;
    // only where it goes (At/End) does.
    for (std::size_t t = 0; t < skin::kFrameTables.size(); ++t) {
        for (const skin::FrameTile& piece : skin::kFrameTables[t]) {
            const skin::Box source{piece.sx, piece.sy, piece.w, piece.h};
            const bool inside = std::any_of(regions.begin(), regions.end(), [&](const Region& g) {
                return g.tiles && Contains(g.box, source);
            });
            if (!inside) {
                std::cerr << "skingen: the piece (" << source.x << ", " << source.y << ", "
                          << source.w << ", " << source.h << ") of frame table " << t
                          << " lies in no tile block\n";
                ok = false;
            }
        }
    }
    // A piece drawn but missing from kBlocks, kSprites or kChips would escape the checks
    // above; one listed but not drawn would stay white.
    std::vector<std::string> listed;
    for (const skin::Block& b : skin::kBlocks) listed.emplace_back(b.name);
    for (const skin::Sprite& s : skin::kSprites) listed.emplace_back(s.name);
    for (const skin::Chip& c : skin::kChips) listed.emplace_back(c.name);
    std::vector<std::string> drawn = skin.drawn;
    std::sort(listed.begin(), listed.end());
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> notDrawn;
    std::vector<std::string> notListed;
    std::set_difference(listed.begin(), listed.end(), drawn.begin(), drawn.end(),
                        std::back_inserter(notDrawn));
    std::set_difference(drawn.begin(), drawn.end(), listed.begin(), listed.end(),
                        std::back_inserter(notListed));
    for (const std::string& name : notDrawn) {
        std::cerr << "skingen: " << name << " is in the layout table but not drawn\n";
        ok = false;
    }
    for (const std::string& name : notListed) {
        std::cerr << "skingen: " << name
                  << " is drawn more than once or not in the table's lists\n";
        ok = false;
    }
    return ok;
}

// ---- cursor and icon -------------------------------------------------------------------

using Argb = std::vector<std::uint32_t>;

constexpr std::uint32_t Opaque(Rgb c) {
    return 0xFF000000u | c;
}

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
                p = Opaque(MakeRgb(60, 110, 220));
            else if (tube <= 1.3)
                p = Opaque(kWhite);
            else if (bulb <= 3.8 || tube <= 2.3)
                p = Opaque(kBlack);
            img[static_cast<std::size_t>(y * 32 + x)] = p;
        }
    }
    img[15 * 32 + 0] = Opaque(kBlack);  // the tip itself, the hot spot
    return img;
}

// Two nested swatches, the program's picture: a blue outer swatch with an orange inner one.
Argb AppIcon() {
    Argb img(32 * 32, 0u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t p = 0;
            if (InRounded(x - 1, y - 3, 30, 26, 4)) {
                p = Opaque(InRounded(x - 2, y - 4, 28, 24, 3) ? MakeRgb(60, 120, 230) : kInk);
                if (InRounded(x - 10, y - 10, 12, 12, 1))
                    p = Opaque(InRounded(x - 11, y - 11, 10, 10, 0) ? kOrange : kWhite);
            }
            img[static_cast<std::size_t>(y * 32 + x)] = p;
        }
    }
    return img;
}

// ---- output ----------------------------------------------------------------------------

void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

std::string Bmp(const Canvas& c) {
    const std::uint32_t stride = static_cast<std::uint32_t>((c.w * 3 + 3) / 4 * 4);
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(c.h);
    std::string s;
    s += "BM";
    Put32(s, 54 + dataSize);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, static_cast<std::uint32_t>(c.w));
    Put32(s, static_cast<std::uint32_t>(c.h));  // positive: bottom-up rows
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);  // no compression
    Put32(s, dataSize);
    Put32(s, 2835);  // 72 dpi
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = c.h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < c.w; ++x) {
            const Rgb p = c.Get(x, y);
            row += static_cast<char>(B(p));
            row += static_cast<char>(G(p));
            row += static_cast<char>(R(p));
        }
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

std::string Source(const Canvas& skin, const Argb& cursor, const Argb& icon) {
    // The skin is drawn in a few dozen colours in long flat areas: it goes in as a
    // palette and runs of one colour (19 KiB where the plain pixels took 360 KiB of
    // the program file, all of it decoded at every start).
    std::vector<Rgb> palette;
    std::vector<int> index(skin.px.size());
    for (std::size_t i = 0; i < skin.px.size(); ++i) {
        auto it = std::find(palette.begin(), palette.end(), skin.px[i]);
        if (it == palette.end()) it = palette.insert(palette.end(), skin.px[i]);
        index[i] = static_cast<int>(it - palette.begin());
    }
    if (palette.size() > 256) {
        std::cerr << "skingen: the skin has " << palette.size() << " colours, at most 256 fit\n";
        std::exit(1);
    }
    std::ostringstream o;
    o << "// Generated by quelda_skingen at build time; edit tools/skingen.cpp instead.\n"
         "#include \"builtin_data.h\"\n\n"
         "namespace quelda::builtin_data {\n\n"
         "const std::uint32_t kSkinPalette[] = {\n";
    char buf[16];
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::snprintf(buf, sizeof buf, "0x%06Xu,", static_cast<unsigned>(palette[i]));
        o << buf << ((i + 1) % 8 == 0 ? "\n" : "");
    }
    o << "};\n\nconst std::uint8_t kSkinRuns[] = {\n";
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < index.size();) {
        std::size_t n = 1;
        while (n < 256 && i + n < index.size() && index[i + n] == index[i]) ++n;
        o << n - 1 << ',' << index[i] << ',';
        if ((bytes += 2) % 32 == 0) o << '\n';
        i += n;
    }
    o << "};\nconst std::size_t kSkinRunBytes = sizeof kSkinRuns;\n"
         "const std::size_t kSkinPaletteSize = sizeof kSkinPalette / sizeof kSkinPalette[0];\n\n";
    auto argb = [&o](const char* name, const Argb& img) {
        o << "const std::uint32_t " << name << "[kImageSide * kImageSide] = {\n";
        char buf[16];
        for (std::size_t i = 0; i < img.size(); ++i) {
            std::snprintf(buf, sizeof buf, "0x%08Xu,", static_cast<unsigned>(img[i]));
            o << buf << ((i + 1) % 8 == 0 ? "\n" : "");
        }
        o << "};\n\n";
    };
    argb("kDropperArgb", cursor);
    argb("kIconArgb", icon);
    o << "}  // namespace quelda::builtin_data\n";
    return o.str();
}

bool WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) std::cerr << "skingen: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quelda_skingen <output folder>\n";
        return 2;
    }
    Skin skin;
    MainWindow(skin);
    HsbWindow(skin);
    SampleWindow(skin);
    FavouriteWindow(skin);
    OthersWindow(skin);
    if (!CheckLayout(skin)) return 1;

    const std::string dir = argv[1];
    const bool ok =
        WriteFile(dir + "/skin.bmp", Bmp(skin.img)) &&
        WriteFile(dir + "/builtin_data.cpp", Source(skin.img, DropperCursor(), AppIcon()));
    return ok ? 0 : 1;
}
