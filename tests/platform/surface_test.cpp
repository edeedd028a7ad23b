// Pixel tests of the raster operations: tiny surfaces, every pixel checked.

#include "platform/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace quelda {
namespace {

// Drawing calls run on surfaces a few pixels wide, and most results are turned into text by Grid
// and compared with pictures written out through Rows, so a failure prints as two small images.
// Larger or computed cases loop over the pixels instead, or draw the same shape on a bigger
// surface and compare the matching part. Most tests are tables of named cases, and each case
// starts from a new surface, so no drawing carries over. A surface built without a colour is
// white, which is why untouched pixels show as '.' in the expected pictures.
constexpr ColorValue kRed = PackRgb(255, 0, 0);
constexpr ColorValue kGreen = PackRgb(0, 255, 0);
constexpr ColorValue kBlue = PackRgb(0, 0, 255);
constexpr ColorValue kBlack = 0;

// Grids: one character per pixel, rows joined by '\n'.
const std::map<ColorValue, char> kLegend = {
    {kWhite, '.'}, {kBlack, '#'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'},
};

// A colour outside the legend becomes '?', so a blended or otherwise unexpected value fails the
// comparison instead of passing as a neighbouring colour. Alpha is not visible here; tests that
// care about it also call AllOpaque.
std::string Grid(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const auto it = kLegend.find(s.pixel(x, y));
            out += it == kLegend.end() ? '?' : it->second;
        }
        out += '\n';
    }
    return out;
}

// Ends each row with a newline, the last one included, exactly as Grid does; the two strings could
// not match otherwise.
std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* r : rows) {
        out += r;
        out += '\n';
    }
    return out;
}

/// Every pixel keeps the opaque alpha byte, whatever was drawn.
bool AllOpaque(const Surface& s) {
    // Looks at the raw pixels from row() rather than at colour values, because FromPixel drops the
    // alpha byte and a lost alpha would go unnoticed.
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if ((s.row(y)[x] >> 24) != 0xFFu) {
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Construction, pixel access, pixel format

TEST(SurfaceBasics, SizesAndFill) {
    const Surface s(3, 2, kRed);
    EXPECT_EQ(Grid(s), Rows({"RRR", "RRR"}));
    EXPECT_EQ(s.row(1)[2], 0xFFFF0000u);
    // A zero or negative size gives an empty surface with at least one dimension stored as 0:
    // keeping -1 and 5 as given would make the product -5, not 0. Reading a pixel of such a
    // surface is still allowed and returns kNoColor.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 3}, {3, 0}, {-1, 5}, {5, -1}}) {
        const Surface e(w, h);
        EXPECT_TRUE(e.empty()) << w << "x" << h;
        EXPECT_EQ(e.width() * e.height(), 0);
        EXPECT_EQ(e.pixel(0, 0), kNoColor);
    }
}

TEST(SurfaceBasics, FromPixelsTakesExactlyWidthTimesHeight) {
    const Surface s = Surface::FromPixels(2, 1, {0xFFFF0000u, 0xFF00FF00u});
    ASSERT_EQ(s.width(), 2);
    EXPECT_EQ(s.pixel(0, 0), kRed);
    EXPECT_EQ(s.row(0)[1], 0xFF00FF00u);
    // One pixel short or over, or a size that does not fit: an empty surface.
    EXPECT_TRUE(Surface::FromPixels(2, 1, {0xFFFF0000u}).empty());
    EXPECT_TRUE(Surface::FromPixels(1, 1, {0xFFFF0000u, 0xFF00FF00u}).empty());
    // The product of -1 and -2 is 2, which equals the number of pixels passed, so comparing the
    // count alone would accept this size. The sign of each dimension has to be checked as well.
    EXPECT_TRUE(Surface::FromPixels(-1, -2, {0xFFFF0000u, 0xFF00FF00u}).empty());
}

TEST(SurfaceBasics, PixelOutsideIsNoColourAndSetPixelOutsideIsIgnored) {
    Surface s(2, 2, kBlue);
    // The point (2, 0) matters most: with rows stored back to back its offset is 2, which is a
    // valid offset belonging to pixel (0, 1). Only separate checks of x and y reject it, and the
    // grid below would show a stray R otherwise.
    for (const auto& p : std::vector<Point>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(s.pixel(p.x, p.y), kNoColor) << p.x << "," << p.y;
        s.setPixel(p.x, p.y, kRed);
    }
    EXPECT_EQ(Grid(s), Rows({"BB", "BB"}));
    s.setPixel(1, 0, kRed);
    EXPECT_EQ(Grid(s), Rows({"BR", "BB"}));
}

TEST(SurfaceBasics, PixelFormatRoundTrip) {
    struct Row {
        const char* name;
        ColorValue value;
        std::uint32_t pixel;
    } rows[] = {
        {"black", 0, 0xFF000000u},    {"white", kWhite, 0xFFFFFFFFu},
        {"red", kRed, 0xFFFF0000u},   {"green", kGreen, 0xFF00FF00u},
        {"blue", kBlue, 0xFF0000FFu}, {"mixed", PackRgb(0x12, 0x34, 0x56), 0xFF123456u},
    };
    for (const Row& r : rows) {
        // Both directions are checked against a fixed pixel value, not just against each other,
        // since two conversions that swap red and blue in the same way would still round-trip. The
        // mixed row has three different bytes, so any exchange of channels shows.
        EXPECT_EQ(ToPixel(r.value), r.pixel) << r.name;
        EXPECT_EQ(FromPixel(r.pixel), r.value) << r.name;
        Surface s(1, 1);
        s.setPixel(0, 0, r.value);
        EXPECT_EQ(s.pixel(0, 0), r.value) << r.name;
    }
    EXPECT_EQ(FromPixel(0x00ABCDEFu), FromPixel(0xFFABCDEFu)) << "alpha byte ignored";
}

// ---------------------------------------------------------------------------
// bitBlt

TEST(SurfaceBitBlt, RasterOpsCombineRgbAndKeepAlpha) {
    // The operations work bit by bit within each channel: 0xF0 and 0x3C share 0x30, 0x0F and 0x3C
    // share 0x0C, 0xFF and 0x81 share 0x81. White and black are the neutral values for And and Or
    // respectively, which is what makes mask drawing possible.
    struct Row {
        const char* name;
        RasterOp op;
        ColorValue dest;
        ColorValue src;
        ColorValue expected;
    } rows[] = {
        {"copy", RasterOp::Copy, kRed, kBlue, kBlue},
        {"or adds bits", RasterOp::Or, kRed, kBlue, PackRgb(255, 0, 255)},
        {"or with white mask", RasterOp::Or, PackRgb(1, 2, 3), kWhite, kWhite},
        {"or with black keeps", RasterOp::Or, PackRgb(1, 2, 3), kBlack, PackRgb(1, 2, 3)},
        {"and keeps common bits", RasterOp::And, PackRgb(0xF0, 0x0F, 0xFF),
         PackRgb(0x3C, 0x3C, 0x81), PackRgb(0x30, 0x0C, 0x81)},
        {"and with white keeps", RasterOp::And, PackRgb(9, 8, 7), kWhite, PackRgb(9, 8, 7)},
        {"and with black clears", RasterOp::And, PackRgb(9, 8, 7), kBlack, kBlack},
    };
    for (const Row& r : rows) {
        // The target pixel sits in the middle of a green 3 x 3 surface, so a one-pixel blit that
        // writes too far in any direction changes a green neighbour.
        Surface dest(3, 3, kGreen);
        dest.setPixel(1, 1, r.dest);
        Surface src(1, 1, r.src);
        dest.bitBlt(1, 1, 1, 1, src, 0, 0, r.op);
        EXPECT_EQ(dest.pixel(1, 1), r.expected) << r.name;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (x != 1 || y != 1) {
                    EXPECT_EQ(dest.pixel(x, y), kGreen) << r.name << " touched " << x << "," << y;
                }
            }
        }
        EXPECT_TRUE(AllOpaque(dest)) << r.name;
    }
}

TEST(SurfaceBitBlt, SourceAlphaByteNeverReachesTheDestination) {
    Surface src(1, 1);
    src.data()[0] = 0x00123456u;  // someone wrote a raw pixel without alpha
    // Copy and And are the risky ones: on raw pixels, 0xFFFFFFFF and 0x00123456 combine to
    // 0x00123456 with And, and Copy would carry the zero alpha over directly. Or keeps the
    // destination's 0xFF by itself.
    for (RasterOp op : {RasterOp::Copy, RasterOp::Or, RasterOp::And}) {
        Surface dest(1, 1, kWhite);
        dest.bitBlt(0, 0, 1, 1, src, 0, 0, op);
        EXPECT_TRUE(AllOpaque(dest));
    }
}

// A 3 x 3 source "RGB / GBR / BRG" copied into a white 4 x 4 surface.
Surface Pattern() {
    // The colour depends on (x + y) % 3, so each row and each column holds all three colours once.
    // A copy that is shifted by one or two pixels along a row or column therefore shows up in the
    // grid.
    Surface s(3, 3);
    const ColorValue c[3] = {kRed, kGreen, kBlue};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            s.setPixel(x, y, c[(x + y) % 3]);
        }
    }
    return s;
}

TEST(SurfaceBitBlt, ClipsAtEveryEdgeOfDestinationAndSource) {
    // Clipping one side must move the other along with it. With dx = -1 the first visible column
    // takes source column 1, giving "GB", not "RG". With sx = -1 destination column 0 has no
    // source and stays white, while column 1 takes source column 0; stretchBlt differs here and
    // paints such pixels black. In the last row the sum dx + w does not fit in an int.
    struct Row {
        const char* name;
        int dx, dy, w, h, sx, sy;
        std::string expected;
    } rows[] = {
        {"inside", 1, 1, 2, 2, 0, 0, Rows({"....", ".RG.", ".GB.", "...."})},
        {"dest left", -1, 0, 3, 3, 0, 0, Rows({"GB..", "BR..", "RG..", "...."})},
        {"dest top", 0, -2, 3, 3, 0, 0, Rows({"BRG.", "....", "....", "...."})},
        {"dest right", 2, 0, 3, 3, 0, 0, Rows({"..RG", "..GB", "..BR", "...."})},
        {"dest bottom", 0, 3, 3, 3, 0, 0, Rows({"....", "....", "....", "RGB."})},
        {"source left", 0, 0, 3, 3, -1, 0, Rows({".RG.", ".GB.", ".BR.", "...."})},
        {"source top", 0, 0, 3, 3, 0, -2, Rows({"....", "....", "RGB.", "...."})},
        {"source right and bottom", 0, 0, 4, 4, 1, 1, Rows({"BR..", "RG..", "....", "...."})},
        {"all outside", 4, 0, 3, 3, 0, 0, Rows({"....", "....", "....", "...."})},
        {"zero width", 0, 0, 0, 3, 0, 0, Rows({"....", "....", "....", "...."})},
        {"negative height", 0, 0, 3, -3, 0, 0, Rows({"....", "....", "....", "...."})},
        {"huge size", 0, 0, INT_MAX, INT_MAX, 0, 0, Rows({"RGB.", "GBR.", "BRG.", "...."})},
        {"huge offsets", INT_MAX, INT_MIN, 3, 3, INT_MIN, INT_MAX,
         Rows({"....", "....", "....", "...."})},
    };
    const Surface src = Pattern();
    for (const Row& r : rows) {
        Surface dest(4, 4);
        dest.bitBlt(r.dx, r.dy, r.w, r.h, src, r.sx, r.sy, RasterOp::Copy);
        EXPECT_EQ(Grid(dest), r.expected) << r.name;
    }
}

TEST(SurfaceBitBlt, OverlappingSelfCopyReadsTheUnchangedSource) {
    struct Row {
        const char* name;
        int dx, dy, sx, sy;
    } rows[] = {
        {"right", 1, 0, 0, 0}, {"left", 0, 0, 1, 0},     {"down", 0, 1, 0, 0},
        {"up", 0, 0, 0, 1},    {"diagonal", 1, 1, 0, 0},
    };
    for (const Row& r : rows) {
        Surface self(4, 4);
        self.bitBlt(0, 0, 3, 3, Pattern(), 0, 0, RasterOp::Copy);
        Surface expected = self;
        // The reference result reads from this separate copy, so it cannot be affected by the
        // order in which pixels are written. In the blit onto itself the order matters: moving
        // "RGB." right by one must give "RRGB", but copying left to right in place would smear it
        // to "RRRR". Moves to the left have the same problem when copied right to left, so no
        // single fixed order serves all the rows.
        const Surface before = self;
        expected.bitBlt(r.dx, r.dy, 3, 3, before, r.sx, r.sy, RasterOp::Copy);
        self.bitBlt(r.dx, r.dy, 3, 3, self, r.sx, r.sy, RasterOp::Copy);
        EXPECT_EQ(Grid(self), Grid(expected)) << r.name;
    }
}

// ---------------------------------------------------------------------------
// stretchBlt

TEST(SurfaceStretchBlt, FactorTwoGivesExactBlocks) {
    const Surface src = Pattern();
    Surface dest(8, 8);
    dest.stretchBlt(1, 1, 6, 6, src, 0, 0, 3, 3);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The 6 x 6 target covers columns and rows 1 to 6, and the ring around it must stay
            // white. Inside, (x - 1) / 2 maps columns 1 and 2 to source column 0, and 5 and 6 to
            // source column 2.
            const bool inside = x >= 1 && x <= 6 && y >= 1 && y <= 6;
            const ColorValue expected = inside ? src.pixel((x - 1) / 2, (y - 1) / 2) : kWhite;
            EXPECT_EQ(dest.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(SurfaceStretchBlt, MagnifierGeometry) {
    // 25 x 25 screen pixels into a 50 x 50 area: source pixel (12, 12) lands on the
    // 2 x 2 block at (24, 24)-(25, 25) of the area.
    Surface screen(25, 25, kBlue);
    screen.setPixel(12, 12, kRed);
    Surface dest(50, 50, kWhite);
    dest.stretchBlt(0, 0, 50, 50, screen, 0, 0, 25, 25);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const bool centre = (x == 24 || x == 25) && (y == 24 || y == 25);
            // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to 2500
            // of them for a single geometry error.
            ASSERT_EQ(dest.pixel(x, y), centre ? kRed : kBlue) << x << "," << y;
        }
    }
}

TEST(SurfaceStretchBlt, SourceOutsideReadsBlackAndDestinationClips) {
    const Surface src = Pattern();
    Surface dest(4, 4);
    // Source rectangle (-1, -1, 2 x 2) scaled by two, placed one pixel off the left edge.
    dest.stretchBlt(-1, 0, 4, 4, src, -1, -1, 2, 2);
    // Source column -1 covers destination columns -1 and 0, and source column 0 covers 1 and 2;
    // source row -1 covers rows 0 and 1. So only the block at columns 1 to 2, rows 2 to 3 shows
    // the red source pixel (0, 0). The rest of the target is black, and column 3 lies beyond it
    // and stays white.
    EXPECT_EQ(Grid(dest), Rows({"###.", "###.", "#RR.", "#RR."}));
}

TEST(SurfaceStretchBlt, EmptyRectanglesDrawNothing) {
    const Surface src = Pattern();
    // A negative width on either side means nothing to draw; it is not taken as a request for a
    // mirrored image.
    for (const auto& [dw, sw] :
         std::vector<std::pair<int, int>>{{0, 3}, {-6, 3}, {6, 0}, {6, -3}}) {
        Surface dest(4, 4);
        dest.stretchBlt(0, 0, dw, 4, src, 0, 0, sw, 3);
        EXPECT_EQ(Grid(dest), Rows({"....", "....", "....", "...."})) << dw << " " << sw;
    }
}

TEST(SurfaceStretchBlt, ShrinkPicksNearestPixels) {
    Surface src(4, 1);
    src.setPixel(0, 0, kRed);
    src.setPixel(1, 0, kGreen);
    src.setPixel(2, 0, kBlue);
    src.setPixel(3, 0, kBlack);
    Surface dest(2, 1);
    dest.stretchBlt(0, 0, 2, 1, src, 0, 0, 4, 1);
    // Destination pixel 0 has its centre at 0.5 * 4 / 2 = 1.0, which is source column 1, and pixel
    // 1 lands on column 3. Red and blue are skipped entirely; averaging neighbours would give
    // colours that Grid prints as '?'.
    EXPECT_EQ(Grid(dest), Rows({"G#"})) << "centres of destination pixels at 1.0 and 3.0";
}

TEST(SurfaceStretchBlt, EveryDestinationPixelShowsTheSourcePixelUnderItsCentre) {
    // Widths that do not divide, both ways, with the destination starting off the left
    // edge; each source column its own colour.
    for (const auto& [sw, dw] : std::vector<std::pair<int, int>>{
             {3, 7}, {7, 3}, {5, 13}, {13, 5}, {25, 50}, {2, 3}, {4, 9}, {6, 7}}) {
        // The source has one spare column on each side of the part being stretched, columns 1 to
        // sw. A read that is off by one then picks up a different colour of its own. The
        // multiplier x + 1 keeps column 0 from being black, and the products stay distinct for
        // these widths.
        Surface src(sw + 2, 1);
        for (int x = 0; x < sw + 2; ++x) src.setPixel(x, 0, 0x010203 * (x + 1));
        Surface dest(dw, 1, kWhite);
        dest.stretchBlt(-2, 0, dw + 2, 1, src, 1, 0, sw, 1);
        for (int x = 0; x < dw; ++x) {
            const int ox = x + 2;  // the column within the destination rectangle
            // This is the rule being tested, written in floating point. For 3 to 7 the target is 9
            // wide: x = 0 is column 2 of it, and 2.5 * 3 / 9 = 0.83 gives source column 1 + 0; x =
            // 1 gives 3.5 * 3 / 9 = 1.17, so source column 1 + 1. Clipping must not shift this
            // phase, so ox counts from the unclipped left edge.
            const int from = 1 + static_cast<int>(std::floor((ox + 0.5) * sw / (dw + 2)));
            ASSERT_EQ(dest.pixel(x, 0), src.pixel(from, 0))
                << sw << " to " << dw + 2 << ", x " << x;
        }
    }
}

TEST(SurfaceStretchBlt, SelfStretchReadsTheUnchangedSource) {
    Surface s(4, 4);
    s.bitBlt(0, 0, 2, 2, Pattern(), 0, 0, RasterOp::Copy);
    // Source and target share their top left corner, so writing in place would destroy pixels
    // before they are read: column 1 is overwritten with red before it is needed for columns 2 and
    // 3, and the first row would come out as "RRRR".
    s.stretchBlt(0, 0, 4, 4, s, 0, 0, 2, 2);
    EXPECT_EQ(Grid(s), Rows({"RRGG", "RRGG", "GGBB", "GGBB"}));
}

// ---------------------------------------------------------------------------
// rectangle

TEST(SurfaceRectangle, GdiCoverage) {
    // Right and bottom are exclusive: 1, 1, 5, 4 paints columns 1 to 4 and rows 1 to 3, with the
    // pen on the outermost pixels. Shapes one or two pixels thick are therefore all pen and no
    // brush. Inverted edges draw nothing rather than being swapped. An edge outside the surface
    // must not be pulled in to the border, or a pen line would appear there, and in the huge case
    // the width does not fit in an int.
    struct Row {
        const char* name;
        int l, t, r, b;
        Brush brush;
        std::string expected;
    } rows[] = {
        {"solid", 1, 1, 5, 4, Brush::Solid(kBlue),
         Rows({"......", ".RRRR.", ".RBBR.", ".RRRR.", "......"})},
        {"hollow", 1, 1, 5, 5, Brush::Hollow(),
         Rows({"......", ".RRRR.", ".R..R.", ".R..R.", ".RRRR."})},
        {"one pixel", 2, 2, 3, 3, Brush::Solid(kBlue),
         Rows({"......", "......", "..R...", "......", "......"})},
        {"one column", 2, 1, 3, 4, Brush::Solid(kBlue),
         Rows({"......", "..R...", "..R...", "..R...", "......"})},
        {"two rows", 1, 1, 4, 3, Brush::Solid(kBlue),
         Rows({"......", ".RRR..", ".RRR..", "......", "......"})},
        {"zero width", 2, 1, 2, 4, Brush::Solid(kBlue),
         Rows({"......", "......", "......", "......", "......"})},
        {"inverted", 4, 1, 1, 4, Brush::Solid(kBlue),
         Rows({"......", "......", "......", "......", "......"})},
        {"clipped left top", -2, -2, 3, 3, Brush::Solid(kBlue),
         Rows({"BBR...", "BBR...", "RRR...", "......", "......"})},
        {"clipped right bottom", 3, 2, 9, 9, Brush::Solid(kBlue),
         Rows({"......", "......", "...RRR", "...RBB", "...RBB"})},
        {"covers everything", -1, -1, 7, 6, Brush::Solid(kBlue),
         Rows({"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"})},
        {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, Brush::Solid(kBlue),
         Rows({"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"})},
    };
    for (const Row& r : rows) {
        Surface s(6, 5);
        s.rectangle(r.l, r.t, r.r, r.b, Pen{kRed}, r.brush);
        EXPECT_EQ(Grid(s), r.expected) << r.name;
    }
}

// ---------------------------------------------------------------------------
// fillRect

TEST(SurfaceFillRect, CoversItsBlockClipped) {
    // Unlike rectangle, the last two numbers are a width and a height, and there is no pen border.
    // In the last row x + w is 3 + INT_MAX, beyond the range of an int, yet the block must still
    // reach the right and bottom edges.
    struct Row {
        const char* name;
        int x, y, w, h;
        std::string expected;
    } rows[] = {
        {"block", 1, 1, 4, 3, Rows({"......", ".RRRR.", ".RRRR.", ".RRRR.", "......"})},
        {"one pixel", 2, 2, 1, 1, Rows({"......", "......", "..R...", "......", "......"})},
        {"one row", 0, 4, 6, 1, Rows({"......", "......", "......", "......", "RRRRRR"})},
        {"zero width", 2, 1, 0, 3, Rows({"......", "......", "......", "......", "......"})},
        {"negative height", 2, 3, 2, -2, Rows({"......", "......", "......", "......", "......"})},
        {"clipped left top", -2, -1, 4, 3,
         Rows({"RR....", "RR....", "......", "......", "......"})},
        {"clipped right bottom", 4, 3, 9, 9,
         Rows({"......", "......", "......", "....RR", "....RR"})},
        {"beside the surface", 6, 0, 3, 5,
         Rows({"......", "......", "......", "......", "......"})},
        {"past INT_MAX", 3, 2, INT_MAX, INT_MAX,
         Rows({"......", "......", "...RRR", "...RRR", "...RRR"})},
    };
    for (const Row& r : rows) {
        Surface s(6, 5);
        s.fillRect(r.x, r.y, r.w, r.h, kRed);
        EXPECT_EQ(Grid(s), r.expected) << r.name;
        EXPECT_TRUE(AllOpaque(s)) << r.name;
    }
}

// ---------------------------------------------------------------------------
// roundRect

struct RoundCase {
    int w, h, ew, eh;
};

// Gives 288 cases: 6 widths, 4 heights, 6 ellipse widths and two ellipse heights for each. They
// include a zero ellipse, ellipses larger than the box such as 40 on a box 1 wide, and unequal
// axes: 9 pairs with 9 / 2 + 2 = 6.
std::vector<RoundCase> RoundCases() {
    std::vector<RoundCase> cases;
    for (int w : {1, 2, 5, 8, 13, 30}) {
        for (int h : {1, 3, 8, 21}) {
            for (int e : {0, 2, 4, 5, 9, 40}) {
                cases.push_back({w, h, e, e});
                cases.push_back({w, h, e, e / 2 + 2});
            }
        }
    }
    return cases;
}

TEST(SurfaceRoundRect, StaysInsideItsBoxAndIsSymmetric) {
    for (const RoundCase& c : RoundCases()) {
        const int l = 3, t = 2;
        // Leaves three columns and two rows free on each side of the box, so paint that spills
        // over its edge lands on the surface and is seen.
        Surface s(c.w + 6, c.h + 4);
        s.roundRect(l, t, l + c.w, t + c.h, c.ew, c.eh, Pen{kRed}, Brush::Solid(kBlue));
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h) + " e" +
                                  std::to_string(c.ew) + "x" + std::to_string(c.eh);
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const bool inBox = x >= l && x < l + c.w && y >= t && y < t + c.h;
                if (!inBox) {
                    ASSERT_EQ(s.pixel(x, y), kWhite) << label << " outside at " << x << "," << y;
                    continue;
                }
                // Reflects x within the box: the first and last columns, l and l + w - 1, add up
                // to 2 * l + w - 1. With l = 3 and w = 5 the columns are 3 to 7, and 3 maps to 7.
                // The middle column of an odd width maps to itself.
                const int mx = 2 * l + c.w - 1 - x;
                const int my = 2 * t + c.h - 1 - y;
                ASSERT_EQ(s.pixel(x, y), s.pixel(mx, y))
                    << label << " mirror x at " << x << "," << y;
                ASSERT_EQ(s.pixel(x, y), s.pixel(x, my))
                    << label << " mirror y at " << x << "," << y;
            }
        }
    }
}

TEST(SurfaceRoundRect, OutlineIsClosedAndBrushNeverTouchesOutside) {
    for (const RoundCase& c : RoundCases()) {
        // The free pixel around the box guarantees that the four neighbours looked up below are on
        // the surface, even for a pixel at the box edge.
        Surface s(c.w + 2, c.h + 2);
        s.roundRect(1, 1, 1 + c.w, 1 + c.h, c.ew, c.eh, Pen{kRed}, Brush::Solid(kBlue));
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h) + " e" +
                                  std::to_string(c.ew) + "x" + std::to_string(c.eh);
        for (int y = 1; y <= c.h; ++y) {
            for (int x = 1; x <= c.w; ++x) {
                if (s.pixel(x, y) != kBlue) {
                    continue;
                }
                // Only the four direct neighbours count. Pen pixels that touch just at their
                // corners still close the outline, because brush and white then never share a
                // side.
                for (const auto& [nx, ny] : std::vector<std::pair<int, int>>{
                         {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    ASSERT_NE(s.pixel(nx, ny), kWhite) << label << " brush at " << x << "," << y;
                }
            }
            // Each row of the box is reached by the shape, starting with the pen.
            int first = 1;
            // The bound is tested before the pixel, so a row with no paint stops at c.w + 1 and is
            // reported by the ASSERT_LE below.
            while (first <= c.w && s.pixel(first, y) == kWhite) {
                ++first;
            }
            ASSERT_LE(first, c.w) << label << " empty row " << y;
            ASSERT_EQ(s.pixel(first, y), kRed) << label << " row " << y;
        }
    }
}

TEST(SurfaceRoundRect, CornersRoundedEdgeMidpointsPainted) {
    for (int e : {4, 6, 10}) {
        Surface s(12, 10);
        s.roundRect(0, 0, 12, 10, e, e, Pen{kRed}, Brush::Hollow());
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {11, 0}, {0, 9}, {11, 9}}) {
            EXPECT_EQ(s.pixel(x, y), kWhite) << "corner " << x << "," << y << " e" << e;
        }
        // These points lie in the middle of each side on purpose. With e = 10 the ellipse is as
        // tall as the box, so the left and right sides have no straight part left, and only rows
        // around 4 and 5 can be relied on to touch columns 0 and 11.
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{5, 0}, {6, 9}, {0, 4}, {11, 5}}) {
            EXPECT_EQ(s.pixel(x, y), kRed) << "edge " << x << "," << y << " e" << e;
        }
        EXPECT_EQ(s.pixel(6, 5), kWhite) << "hollow inside, e" << e;
    }
}

TEST(SurfaceRoundRect, SmallEllipseGivesTheRectangle) {
    // One axis below 2 is enough to make the corners square, however large the other is, as in 1 x
    // 8; negative values count as too small too. The result is compared with rectangle itself, so
    // the two must agree on pen and brush pixels.
    for (const auto& [ew, eh] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 8}, {8, 1}, {-5, 4}}) {
        Surface round(8, 6), square(8, 6);
        round.roundRect(1, 1, 7, 5, ew, eh, Pen{kRed}, Brush::Solid(kBlue));
        square.rectangle(1, 1, 7, 5, Pen{kRed}, Brush::Solid(kBlue));
        EXPECT_EQ(Grid(round), Grid(square)) << ew << "x" << eh;
    }
}

TEST(SurfaceRoundRect, SwatchShape) {
    // A 10 x 8 swatch with a 4 x 4 corner ellipse: one pixel cut from each corner.
    Surface s(10, 8);
    s.roundRect(0, 0, 10, 8, 4, 4, Pen{kRed}, Brush::Solid(kBlue));
    EXPECT_EQ(Grid(s), Rows({
                           ".RRRRRRRR.",
                           "RBBBBBBBBR",
                           "RBBBBBBBBR",
                           "RBBBBBBBBR",
                           "RBBBBBBBBR",
                           "RBBBBBBBBR",
                           "RBBBBBBBBR",
                           ".RRRRRRRR.",
                       }));
}

TEST(SurfaceRoundRect, ClipsWithoutChangingTheVisiblePart) {
    Surface big(20, 20), small(8, 8);
    big.roundRect(2, 3, 18, 15, 9, 7, Pen{kRed}, Brush::Solid(kBlue));
    // The same 16 x 12 box moved by (-6, -8), which is why the comparison copies from (6, 8) of
    // the big surface. The curve has to be worked out from the full box: fitting the corners to
    // the visible part would change their shape.
    small.roundRect(-4, -5, 12, 7, 9, 7, Pen{kRed}, Brush::Solid(kBlue));
    Surface expected(8, 8);
    expected.bitBlt(0, 0, 8, 8, big, 6, 8, RasterOp::Copy);
    EXPECT_EQ(Grid(small), Grid(expected));
    Surface huge(4, 4);
    // The width of this box does not fit in an int. Only the alpha bytes are checked here, so the
    // test says nothing about which colours the visible pixels get.
    huge.roundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, Pen{kRed},
                   Brush::Solid(kBlue));
    EXPECT_TRUE(AllOpaque(huge));
}

// ---------------------------------------------------------------------------
// boxOutline

TEST(SurfaceBoxOutline, BothCornersIncluded) {
    // Here x1 and y1 are painted, so 1, 1, 4, 3 covers the same pixels for which rectangle needs
    // 5, 4. The corners may come in either order, and the inside is left as it was. In the clipped
    // row the left and bottom sides are off the surface, which leaves part of the top and one
    // pixel of the right side.
    struct Row {
        const char* name;
        int x0, y0, x1, y1;
        std::string expected;
    } rows[] = {
        {"box", 1, 1, 4, 3, Rows({"......", ".RRRR.", ".R..R.", ".RRRR.", "......"})},
        {"reversed corners", 4, 3, 1, 1, Rows({"......", ".RRRR.", ".R..R.", ".RRRR.", "......"})},
        {"single point", 2, 2, 2, 2, Rows({"......", "......", "..R...", "......", "......"})},
        {"just outside a button", -1, -1, 6, 5,
         Rows({"......", "......", "......", "......", "......"})},
        {"clipped", -1, 3, 2, 7, Rows({"......", "......", "......", "RRR...", "..R..."})},
    };
    for (const Row& r : rows) {
        Surface s(6, 5);
        s.boxOutline(r.x0, r.y0, r.x1, r.y1, kRed);
        EXPECT_EQ(Grid(s), r.expected) << r.name;
    }
}

// ---------------------------------------------------------------------------
// line

TEST(SurfaceLine, EndPointExcluded) {
    // The start is painted and the end is not, so reversing a line shifts it by one pixel: 5 to 1
    // paints columns 5 to 2. The shallow line rises 2 over 6, so y is x / 3 rounded to nearest: 0
    // for x = 0 and 1, 1 for x = 2 to 4, and 2 for x = 5. A zero length line paints nothing.
    struct Row {
        const char* name;
        int x0, y0, x1, y1;
        std::string expected;
    } rows[] = {
        {"horizontal", 1, 1, 5, 1, Rows({"......", ".RRRR.", "......", "......", "......"})},
        {"horizontal backwards", 5, 1, 1, 1,
         Rows({"......", "..RRRR", "......", "......", "......"})},
        {"vertical", 2, 0, 2, 4, Rows({"..R...", "..R...", "..R...", "..R...", "......"})},
        {"diagonal", 0, 0, 4, 4, Rows({"R.....", ".R....", "..R...", "...R..", "......"})},
        {"shallow", 0, 0, 6, 2, Rows({"RR....", "..RRR.", ".....R", "......", "......"})},
        {"zero length", 3, 3, 3, 3, Rows({"......", "......", "......", "......", "......"})},
        {"clipped", -2, 2, 9, 2, Rows({"......", "......", "RRRRRR", "......", "......"})},
    };
    for (const Row& r : rows) {
        Surface s(6, 5);
        s.line(r.x0, r.y0, r.x1, r.y1, kRed);
        EXPECT_EQ(Grid(s), r.expected) << r.name;
    }
}

TEST(SurfaceLine, ClippedPartMatchesTheUnclippedLine) {
    for (const auto& [x0, y0, x1, y1] : std::vector<std::tuple<int, int, int, int>>{
             {-7, -3, 12, 9}, {15, -4, -6, 10}, {3, -20, 5, 30}}) {
        Surface big(40, 60), small(8, 8);
        // The offset (10, 20) brings both end points of each case onto the 40 x 60 surface, so
        // this line is drawn without clipping. On the small surface the steps must still follow
        // the original end points; starting afresh at the border would round differently and move
        // some pixels.
        big.line(x0 + 10, y0 + 20, x1 + 10, y1 + 20, kRed);
        small.line(x0, y0, x1, y1, kRed);
        Surface expected(8, 8);
        expected.bitBlt(0, 0, 8, 8, big, 10, 20, RasterOp::Copy);
        EXPECT_EQ(Grid(small), Grid(expected)) << x0 << "," << y0 << " " << x1 << "," << y1;
    }
}

TEST(SurfaceLine, InvertTwiceRestoresTheSurface) {
    Surface s(9, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Gives neighbouring pixels different colours, so an inversion that hits the wrong
            // pixel or misses one cannot go unnoticed.
            s.setPixel(x, y, PackRgb(x * 25, y * 30, (x * y) % 256));
        }
    }
    const Surface original = s;
    s.line(0, 3, 9, 3, kRed, PenMode::Invert);
    s.line(4, 0, 4, 7, kRed, PenMode::Invert);  // crosses the first line at (4, 3)
    for (int x = 0; x < 9; ++x) {
        const ColorValue before = original.pixel(x, 3);
        // Each channel of white is 255, so the subtraction flips every channel without borrowing:
        // (0, 90, 0) at x = 0 becomes (255, 165, 255). At x = 4 both lines have passed, and the
        // second inversion has undone the first.
        const ColorValue expected = x == 4 ? before : (kWhite - before);
        EXPECT_EQ(s.pixel(x, 3), expected) << x;
    }
    EXPECT_EQ(s.pixel(4, 0), kWhite - original.pixel(4, 0));
    EXPECT_TRUE(AllOpaque(s));
    // The second round uses another pen colour and the opposite order. Both must make no
    // difference, since inverting depends only on the pixel already there.
    s.line(4, 0, 4, 7, kBlue, PenMode::Invert);
    s.line(0, 3, 9, 3, kBlue, PenMode::Invert);
    EXPECT_EQ(s, original);
}

// ---------------------------------------------------------------------------
// drawImage

TEST(SurfaceDrawImage, AlphaThresholdAndClipping) {
    ArgbImage img;
    img.width = 3;
    img.height = 2;
    // Alpha decides between drawing and skipping, with the limit at 0x80: 0x80 paints full blue
    // without blending, and 0x7F leaves the green below. Colour under a skipped alpha is ignored,
    // even white.
    img.pixels = {0xFFFF0000u, 0x800000FFu, 0x7F00FF00u,  // opaque red, half blue, under half
                  0x00FFFFFFu, 0xC0000000u, 0x01FF0000u};
    Surface s(4, 3, kGreen);
    s.drawImage(1, 1, img);
    EXPECT_EQ(Grid(s), Rows({"GGGG", "GRBG", "GG#G"}));
    EXPECT_TRUE(AllOpaque(s));

    Surface clipped(2, 2, kGreen);
    // Moves the image so that its pixel (1, 1), the black one, lands on (0, 0). Pixel (2, 1) lands
    // beside it, but its alpha of 1 leaves the surface green.
    clipped.drawImage(-1, -1, img);
    EXPECT_EQ(Grid(clipped), Rows({"#G", "GG"}));
}

TEST(SurfaceDrawImage, ShortPixelListDrawsWhatThereIs) {
    ArgbImage img;
    img.width = 3;
    img.height = 3;
    // Four pixels for a 3 x 3 image: three fill the first row and the fourth is (0, 1). The five
    // missing ones must be left undrawn rather than read past the end of the list.
    img.pixels = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu};
    Surface s(3, 3, kWhite);
    s.drawImage(0, 0, img);
    EXPECT_EQ(Grid(s), Rows({"RRR", "B..", "..."}));
}

}  // namespace
}  // namespace quelda
