// The built-in skin as the windows read it: sprite masks and pictures, sampled colours,
// the dropper cursor, the icon, and the template file written beside the program.

#include "resources/builtin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quelda {
namespace {

// Holds the built-in pictures to the fixed coordinates and colours that the drawing code depends
// on. kSprites lists where masks and pictures lie, and the sprite test both inspects those pixels
// and replays the drawing with bitBlt. Rgb builds a colour with red in the lowest byte, the order
// in which Luminance and Distance take it apart again. BuiltinSkin() returns a reference to one
// shared surface that ReleaseBuiltinSkin() gives up, so the release test compares against a copy.
// The last two tests read files, one from a directory fixed at build time, the other from one
// named by an environment variable.
constexpr ColorValue Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
constexpr ColorValue kBlackValue = 0;

// One mask serves all pictures of a sprite, and picture i starts at picX + i * stepX, picY + i *
// stepY. The main close button has its pictures at columns 120, 140 and 160 and its mask at 180.
// The wide favourite scroll bars step downwards instead: rows 34, 44 and 54, mask at 64.
struct SpriteRow {
    const char* name;
    int w, h;
    int maskX, maskY;
    int picX, picY;  // the first picture
    int stepX, stepY;
    int count;
};

// Every sprite the windows draw: mask position, first picture and the step to the next.
const SpriteRow kSprites[] = {
    {"main close", 20, 20, 180, 0, 120, 0, 20, 0, 3},
    {"main minimum", 20, 20, 180, 20, 120, 20, 20, 0, 3},
    {"main HSB button", 20, 20, 180, 40, 120, 40, 20, 0, 3},
    {"main sample button", 20, 20, 180, 60, 120, 60, 20, 0, 3},
    {"main favourite button", 20, 20, 180, 80, 120, 80, 20, 0, 3},
    {"main others button", 20, 20, 180, 100, 120, 100, 20, 0, 3},
    {"HSB close", 20, 12, 90, 162, 30, 162, 20, 0, 3},
    {"HSB hue knob", 7, 7, 51, 174, 30, 174, 7, 0, 3},
    {"HSB saturation knob", 7, 7, 79, 174, 58, 174, 7, 0, 3},
    {"HSB brightness knob", 7, 7, 107, 174, 86, 174, 7, 0, 3},
    {"sample close", 20, 12, 90, 193, 30, 193, 20, 0, 3},
    {"sample scroll toward the start", 10, 70, 70, 215, 40, 215, 10, 0, 3},
    {"sample scroll toward the end", 10, 70, 30, 215, 0, 215, 10, 0, 3},
    {"sample knob", 7, 7, 66, 205, 45, 205, 7, 0, 3},
    {"favourite close", 20, 12, 290, 12, 230, 12, 20, 0, 3},
    {"favourite scroll toward the start", 130, 10, 200, 64, 200, 34, 0, 10, 3},
    {"favourite scroll toward the end", 130, 10, 200, 104, 200, 74, 0, 10, 3},
    {"favourite add", 17, 17, 251, 114, 200, 114, 17, 0, 3},
    {"favourite delete", 17, 17, 251, 131, 200, 131, 17, 0, 3},
    {"favourite rename", 17, 17, 251, 148, 200, 148, 17, 0, 3},
    {"favourite lift", 17, 17, 319, 114, 268, 114, 17, 0, 3},
    {"favourite drop", 17, 17, 319, 131, 268, 131, 17, 0, 3},
    {"others close", 20, 12, 290, 177, 230, 177, 20, 0, 3},
    {"others Reverse", 50, 15, 350, 195, 200, 195, 50, 0, 3},
    {"others Randomize", 44, 15, 332, 210, 200, 210, 44, 0, 3},
    {"others mode", 50, 15, 200, 240, 200, 225, 50, 0, 4},
};

// WCAG contrast ratio of two colours, 1 (same) to 21 (black on white).
double Luminance(ColorValue c) {
    // Undoes the sRGB curve so that the channels can be added as light. The three weights add up
    // to 1, which gives 0 for black and 1 for white.
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
}
double Contrast(ColorValue a, ColorValue b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The order of the arguments does not matter, and the added 0.05 keeps the divisor above zero.
    // White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Euclidean distance in RGB, 0 to about 441.
double Distance(ColorValue a, ColorValue b) {
    // Channels are subtracted separately, since a difference of the packed values would let red
    // borrow from green. Unlike Contrast, this tells apart two hues of equal brightness.
    const int dr = (a & 0xFF) - (b & 0xFF);
    const int dg = ((a >> 8) & 0xFF) - ((b >> 8) & 0xFF);
    const int db = ((a >> 16) & 0xFF) - ((b >> 16) & 0xFF);
    return std::sqrt(double(dr * dr + dg * dg + db * db));
}

TEST(BuiltinSkinTest, Is400By306) {
    EXPECT_EQ(BuiltinSkin().width(), 400);
    EXPECT_EQ(BuiltinSkin().height(), 306);
    EXPECT_EQ(&BuiltinSkin(), &BuiltinSkin());  // built once
}

TEST(BuiltinSkinTest, ReleasedSkinComesBackTheSame) {
    // A copy, not a reference, because the shared surface is released next.
    const Surface before = BuiltinSkin();
    ReleaseBuiltinSkin();
    ReleaseBuiltinSkin();  // twice is harmless
    const Surface& after = BuiltinSkin();
    ASSERT_EQ(after.width(), before.width());
    ASSERT_EQ(after.height(), before.height());
    // Compares the raw words, alpha included. The two size checks above must come first, as the
    // range of 400 * 306 words relies on them.
    EXPECT_TRUE(std::equal(before.data(), before.data() + 400 * 306, after.data()));
}

// The mask is black and white only; where it is black every picture is white, so the
// OR-then-AND drawing leaves the background there; drawn over a patterned background the
// sprite shows its picture inside the shape and the background outside.
TEST(BuiltinSkinTest, SpritesShowThePictureInsideTheMaskAndTheBackgroundOutside) {
    const Surface& skin = BuiltinSkin();
    for (const SpriteRow& s : kSprites) {
        SCOPED_TRACE(s.name);
        int inside = 0;
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                const ColorValue m = skin.pixel(s.maskX + x, s.maskY + y);
                ASSERT_TRUE(m == kWhite || m == kBlackValue)
                    << "mask " << x << "," << y << " = " << m;
                // Adds 1 for each white mask pixel. The total has to end above zero, since an
                // entirely black mask would meet all the other conditions while showing nothing.
                inside += m == kWhite;
                if (m == kWhite) continue;
                for (int i = 0; i < s.count; ++i)
                    ASSERT_EQ(skin.pixel(s.picX + i * s.stepX + x, s.picY + i * s.stepY + y),
                              kWhite)
                        << "picture " << i << " at " << x << "," << y;
            }
        }
        EXPECT_GT(inside, 0);

        Surface pattern(s.w, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                pattern.setPixel(x, y, Rgb(x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256));
        for (int i = 0; i < s.count; ++i) {
            const int px = s.picX + i * s.stepX;
            const int py = s.picY + i * s.stepY;
            // Each picture starts from a fresh background, because the two copies below change the
            // surface.
            Surface window = pattern;
            // The order matters. Where the mask is white, Or turns the background white and And
            // then leaves exactly the picture. Where it is black, Or keeps the background and And
            // with the picture's white keeps it again: 0x25 | 0x00 is 0x25, and 0x25 & 0xFF is
            // 0x25.
            window.bitBlt(0, 0, s.w, s.h, skin, s.maskX, s.maskY, RasterOp::Or);
            window.bitBlt(0, 0, s.w, s.h, skin, px, py, RasterOp::And);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    const bool in = skin.pixel(s.maskX + x, s.maskY + y) == kWhite;
                    ASSERT_EQ(window.pixel(x, y),
                              in ? skin.pixel(px + x, py + y) : pattern.pixel(x, y))
                        << "picture " << i << " at " << x << "," << y;
                }
        }
    }
}

// The main window's hit test uses the same triangles as the close and minimum pictures.
TEST(BuiltinSkinTest, MainButtonMasksMatchTheHitAreas) {
    const Surface& skin = BuiltinSkin();
    struct Row {
        const char* name;
        int maskY;
        bool (*white)(int x, int y);
    };
    // Both triangles include the diagonal, so at (5, 5) the close and the minimum mask are both
    // white. Changing a shape in the skin means changing the hit test with it.
    const Row rows[] = {
        {"close: column >= row", 0, [](int x, int y) { return x >= y; }},
        {"minimum: column <= row", 20, [](int x, int y) { return x <= y; }},
        {"HSB: whole square", 40, [](int, int) { return true; }},
        {"sample: whole square", 60, [](int, int) { return true; }},
        {"favourite: whole square", 80, [](int, int) { return true; }},
        {"others: whole square", 100, [](int, int) { return true; }},
    };
    for (const Row& r : rows)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(skin.pixel(180 + x, r.maskY + y), r.white(x, y) ? kWhite : kBlackValue)
                    << r.name << " at " << x << "," << y;
}

TEST(BuiltinSkinTest, SampledColoursOfTheMainWindow) {
    struct Row {
        const char* name;
        int x, y;
        ColorValue expected;
    };
    // The sample points lie five columns apart on row 125, and each is a single pixel, so shifting
    // this strip in the skin changes the colours that are read.
    const Row rows[] = {
        {"code box background", 122, 125, kWhite},    {"code box text", 127, 125, kBlackValue},
        {"FrameColor", 132, 125, Rgb(150, 180, 255)}, {"SelFrameColor", 137, 125, Rgb(255, 127, 0)},
        {"message text", 142, 125, kWhite},
    };
    for (const Row& r : rows) EXPECT_EQ(BuiltinSkin().pixel(r.x, r.y), r.expected) << r.name;
}

TEST(BuiltinSkinTest, MessageTextReadsOnTheWholeMessageLine) {
    const Surface& skin = BuiltinSkin();
    // Checked for every background pixel, because the message can cover any part of the line. With
    // white text, 4.5 requires a background luminance of at most 1.05 / 4.5 - 0.05, about 0.18.
    const ColorValue text = skin.pixel(142, 125);
    for (int y = 135; y < 147; ++y)
        for (int x = 51; x < 117; ++x)
            ASSERT_GE(Contrast(text, skin.pixel(x, y)), 4.5) << x << "," << y;
}

// List background, text and frame colours of the sample and favourite windows.
TEST(BuiltinSkinTest, ListColoursAreReadableAndDistinct) {
    const Surface& skin = BuiltinSkin();
    struct Row {
        const char* name;
        ColorValue back, frame, selFrame, text;
    };
    // The -1 marks a list without a text colour of its own. Packed colours are never negative, so
    // it cannot be mistaken for one.
    const Row rows[] = {
        {"sample", skin.pixel(32, 210), skin.pixel(37, 210), skin.pixel(42, 210), -1},
        {"favourite", skin.pixel(232, 29), skin.pixel(242, 29), skin.pixel(247, 29),
         skin.pixel(237, 29)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_GE(Contrast(r.frame, r.back), 1.5);
        EXPECT_GE(Contrast(r.selFrame, r.back), 1.5);
        // Measured as a distance and not as contrast, since two frames may be equally bright and
        // still differ clearly in hue.
        EXPECT_GE(Distance(r.frame, r.selFrame), 100.0) << "the selection stands out by hue";
        if (r.text != -1) {
            EXPECT_GE(Contrast(r.text, r.back), 7.0);
        }
    }
}

TEST(DropperCursorTest, TipAtTheHotSpotAndDrawnInsideTheDropperButton) {
    const ArgbImage& c = DropperCursor();
    ASSERT_EQ(c.width, 32);
    ASSERT_EQ(c.height, 32);
    ASSERT_EQ(c.pixels.size(), 32u * 32u);
    // The hot spot is the lower left pixel of the 16 x 16 area that holds the drawing. It and its
    // diagonal neighbour must be opaque, so the tip really lies on the pixel being picked.
    EXPECT_EQ(c.hotX, 0);
    EXPECT_EQ(c.hotY, 15);
    auto at = [&c](int x, int y) { return c.pixels[static_cast<std::size_t>(y * 32 + x)]; };
    EXPECT_EQ(at(0, 15) >> 24, 0xFFu) << "the hot spot itself";
    EXPECT_EQ(at(1, 14) >> 24, 0xFFu);
    int dark = 0;
    int light = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t p = at(x, y);
            const std::uint32_t a = p >> 24;
            ASSERT_TRUE(a == 0 || a == 255)
                << x << "," << y;  // hard edges: a cursor has no blending
            if (a == 0) continue;
            // The others window repaints only (-2..17, -2..17) of the picture when the
            // dropper is lifted off its button.
            ASSERT_TRUE(x < 16 && y < 16) << "opaque at " << x << "," << y;
            const ColorValue v = FromPixel(p);
            // Counts clearly dark and clearly light pixels by luminance; those between 0.05 and
            // 0.7 count for neither.
            dark += Luminance(v) < 0.05;
            light += Luminance(v) > 0.7;
        }
    }
    EXPECT_GT(dark, 10) << "an outline that shows on light screens";
    EXPECT_GT(light, 5) << "a body that shows on dark screens";
}

TEST(AppIconTest, ThirtyTwoSquareWithTransparentCorners) {
    const ArgbImage& icon = AppIcon();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.pixels.size(), 32u * 32u);
    // Index 0 is the top-left corner, and 16 * 32 + 16 is column 16 of row 16, in the middle.
    EXPECT_EQ(icon.pixels[0] >> 24, 0u);
    EXPECT_EQ(icon.pixels[16 * 32 + 16] >> 24, 0xFFu);
    // The outer and the inner swatch differ in colour.
    EXPECT_NE(icon.pixels[16 * 32 + 16], icon.pixels[16 * 32 + 5]);
}

// skin-template.bmp beside the program is the built-in skin, pixel for pixel, so a user's
// img.bmp started from it keeps the layout.
TEST(SkinTemplateTest, TemplateFileIsTheBuiltinSkin) {
    const char* dir = QUELDA_TEST_BUILD_DIR;
    // Binary mode matters: a text stream on Windows would translate line breaks and shift the
    // pixel data.
    std::ifstream in(std::string(dir) + "/skin-template.bmp", std::ios::binary);
    ASSERT_TRUE(in) << "no skin-template.bmp in " << dir;
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    // The file header has 14 bytes and the info header 40. This check covers the fixed offsets
    // read below, the highest of which ends at byte 33.
    ASSERT_GE(d.size(), 54u);
    // BMP numbers are stored with the lowest byte first, so they are put together byte by byte,
    // whatever the byte order of the machine.
    auto u32 = [&d](std::size_t at) {
        return static_cast<std::uint32_t>(d[at] | d[at + 1] << 8 | d[at + 2] << 16 |
                                          d[at + 3] << 24);
    };
    ASSERT_EQ(d[0], 'B');
    ASSERT_EQ(d[1], 'M');
    const std::uint32_t offset = u32(10);
    ASSERT_EQ(u32(18), 400u);
    ASSERT_EQ(u32(22), 306u);  // positive height: bottom-up rows
    // 24 bits per pixel, and the next check requires compression 0, so the pixels can be read
    // directly as three bytes each.
    ASSERT_EQ(d[28], 24);
    ASSERT_EQ(u32(30), 0u);
    // A row takes 400 * 3 = 1200 bytes. BMP rows are padded to a multiple of four, which 1200
    // already is, so the rows follow each other without gaps.
    ASSERT_GE(d.size(), offset + 1200u * 306u);
    const Surface& skin = BuiltinSkin();
    for (int y = 0; y < 306; ++y) {
        // The rows are stored from the bottom up: the skin's row 0 is the last one in the file,
        // 305 * 1200 bytes after the start of the pixels.
        const std::size_t row = offset + static_cast<std::size_t>(305 - y) * 1200;
        for (int x = 0; x < 400; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x) * 3;
            // The file stores blue, green, red, hence the reversed indices.
            ASSERT_EQ(Rgb(d[p + 2], d[p + 1], d[p]), skin.pixel(x, y)) << x << "," << y;
        }
    }
}

// The help commands open the guide at these anchors; it must work offline.
TEST(UserGuideTest, HasEveryHelpAnchorAndNoScriptsOrExternalResources) {
    const char* dir = std::getenv("QUELDA_SOURCE_DIR");
    // Without the variable the test is skipped, not failed.
    if (dir == nullptr) GTEST_SKIP() << "QUELDA_SOURCE_DIR is not set";
    std::ifstream in(std::string(dir) + "/resources/quelda.html", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* id : {"context-0", "context-14", "context-18", "context-19", "context-20",
                           "main", "hsb", "sample", "favorites", "others", "menus"})
        EXPECT_NE(text.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
    // A plain text search, so even an ordinary link to a web page fails. The prefix "http" covers
    // https as well.
    for (const char* banned : {"<script", "src=\"http", "href=\"http", "@import", "url("})
        EXPECT_EQ(text.find(banned), std::string::npos) << banned;
    EXPECT_NE(text.find("1.01"), std::string::npos) << "the version";
}

}  // namespace
}  // namespace quelda
