/*
 * Checks the ways pixels pass between Surface, QImage, ArgbImage and BMP data, comparing them
 * exactly. Small known surfaces from Pattern and Skin are wrapped, or saved through Qt's own BMP
 * writer and read back by DecodeBmp or LoadBitmap. For the refusal tests, BmpOf gives a valid file
 * in memory, which is cut short or has header fields overwritten by Put32 and Put16 before it goes
 * to DecodeBmp. The LoadBitmap tests work on real files in a temporary directory, through the
 * shared platform behind test::Qt().
 */
#include "platform/qt/qt_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>

#include "qt_test_env.h"

namespace quelda {
namespace {

// All six pixels differ, so swapped channels, rows or columns show up. (2, 1) keeps the white fill
// until the painting test overwrites it.
Surface Pattern() {
    Surface s(3, 2, kWhite);
    s.setPixel(0, 0, 0x000000);
    s.setPixel(1, 0, 0x0000FF);  // red (ColorValue is R + 256 G + 65536 B)
    s.setPixel(2, 0, 0x00FF00);
    s.setPixel(0, 1, 0xFF0000);
    s.setPixel(1, 1, 0x123456);
    return s;
}

TEST(SurfaceImage, WrapSharesThePixelsWithoutCopying) {
    Surface s = Pattern();
    const QImage image = WrapSurface(s);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    // Equal addresses prove the sharing. The image owns no pixels, so the surface must outlive it.
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(s.data()));
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            EXPECT_EQ(image.pixel(x, y), s.row(y)[x]) << x << "," << y;
        }
    }
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(255, 0, 0));
    EXPECT_TRUE(WrapSurface(Surface()).isNull());
}

TEST(SurfaceImage, RoundTripIsPixelExactAndPaintingReachesTheSurface) {
    Surface s = Pattern();
    EXPECT_EQ(SurfaceFromImage(WrapSurface(s)), s);
    QImage painted = WrapSurfaceForPainting(s);
    painted.setPixel(2, 1, qRgb(1, 2, 3));
    // The QRgb 0xFF010203 written through the image reads back in ColorValue order as 0x030201: 1
    // + 512 + 196608.
    EXPECT_EQ(s.pixel(2, 1), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(s.row(1)[2] >> 24, 0xFFu);
}

// A scaled screen shows each back-image pixel as a whole block of device pixels.
TEST(SurfaceImage, EnlargedPartRepeatsEachPixelAsABlockAndClipsToTheSurface) {
    Surface s(5, 4);
    // The low bits are unique because x stays below 16: pixel (3, 2) holds 35.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            s.row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(y * 16 + x);
    struct Row {
        const char* name;
        int left, top, width, height, factor;
        int x0, y0, w, h;  // the part after clipping
    };
    // The third row asks for columns -2 to 17 and rows -1 to 18. Only 5 x 4 of those exist, so its
    // image is 10 x 8 and starts at surface pixel (0, 0).
    const Row rows[] = {
        {"inside, factor 2", 1, 1, 3, 2, 2, 1, 1, 3, 2},
        {"whole, factor 3", 0, 0, 5, 4, 3, 0, 0, 5, 4},
        {"clipped on every side", -2, -1, 20, 20, 2, 0, 0, 5, 4},
        {"factor 1 copies", 2, 0, 2, 4, 1, 2, 0, 2, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QImage image = EnlargedPart(s, r.left, r.top, r.width, r.height, r.factor);
        ASSERT_EQ(image.width(), r.w * r.factor);
        ASSERT_EQ(image.height(), r.h * r.factor);
        EXPECT_EQ(image.devicePixelRatio(), r.factor);
        // Integer division maps a device pixel back to its source: in the first row, image pixel
        // (5, 3) comes from column 1 + 5 / 2 = 3 and row 1 + 3 / 2 = 2.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), s.row(r.y0 + y / r.factor)[r.x0 + x / r.factor])
                    << x << "," << y;
    }
    EXPECT_TRUE(EnlargedPart(s, 5, 0, 3, 3, 2).isNull()) << "right of the surface";
    EXPECT_TRUE(EnlargedPart(s, 0, 0, 0, 3, 2).isNull()) << "empty";
    EXPECT_TRUE(EnlargedPart(Surface(), 0, 0, 3, 3, 2).isNull());
}

TEST(SurfaceImage, ArgbImageKeepsAlphaAndRejectsInconsistentSizes) {
    ArgbImage argb{2, 1, 0, 0, {0x80112233u, 0x00FFFFFFu}};
    const QImage image = ImageFromArgb(argb);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
    // One pixel is left for a 2 x 1 image, so converting it would read past the end of the pixels.
    argb.pixels.pop_back();
    EXPECT_TRUE(ImageFromArgb(argb).isNull());
}

TEST(LoadBitmap, ReadsABmpPixelExactAndRefusesDamagedFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Surface s = Pattern();
    const QString good = dir.filePath(QStringLiteral("skin.bmp"));
    ASSERT_TRUE(WrapSurface(s).save(good, "BMP"));
    const auto loaded = test::Qt().LoadBitmap(good.toStdString());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, s);

    const QString damaged = dir.filePath(QStringLiteral("damaged.bmp"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal holds 13 bytes and its terminating zero makes 14, while the size field in it
    // says 16.
    file.write("BM\x10\x00\x00\x00garbage", 14);
    file.close();
    EXPECT_FALSE(test::Qt().LoadBitmap(damaged.toStdString()).has_value());
    EXPECT_FALSE(test::Qt().LoadBitmap(dir.filePath(QStringLiteral("missing.bmp")).toStdString()));
}

// 41 x 30, so that each 24-bit row carries one byte of padding, and no two rows
// alike.
Surface Skin() {
    Surface s(41, 30, kWhite);
    for (int y = 0; y < s.height(); ++y) {
        // Red, green and blue stay within a byte each (at most 240, 232 and 63), so none carries
        // into the next: (7, 2) gives 42, 16 and 5.
        for (int x = 0; x < s.width(); ++x)
            s.setPixel(x, y, (x * 6) + (y * 8 << 8) + (x ^ y) * 65536);
    }
    return s;
}

// The file Qt's writer makes of a surface (24 bits, bottom-up rows, no colour table).
std::string BmpOf(const Surface& s) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WrapSurface(s).save(&buffer, "BMP")) return {};
    return bytes.toStdString();
}

constexpr std::size_t kPixelsAt = 54;  // 14 + 40: where Qt's writer puts the rows
constexpr std::size_t kStride = 124;   // 41 x 3 bytes and one of padding

// Writes v little-endian, as BMP stores its numbers, over bytes already there: 1025 becomes 01 04
// 00 00. The string doesn't grow, so at + 4 must not exceed its size.
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
}

TEST(DecodeBmp, AFileCutShortIsRefusedNotShownPartlyBlack) {
    const Surface skin = Skin();
    const std::string whole = BmpOf(skin);
    // 54 + 124 * 30 = 3774 bytes. This confirms the two constants from which the lengths below are
    // built.
    ASSERT_EQ(whole.size(), kPixelsAt + kStride * 30);
    ASSERT_EQ(DecodeBmp(whole), skin);
    struct Row {
        const char* name;
        std::size_t length;
    };
    for (const Row& row :
         {Row{"Nothing", 0}, Row{"FileHeaderOnly", 14}, Row{"BothHeadersOnly", kPixelsAt},
          Row{"OneRow", kPixelsAt + kStride}, Row{"HalfThePixels", kPixelsAt + kStride * 15},
          Row{"LastRowWithoutPadding", whole.size() - 1}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeBmp(whole.substr(0, row.length)), std::nullopt);
        // Even with a file-size field that agrees: the rows decide.
        std::string cut = whole.substr(0, row.length);
        // The field takes bytes 2 to 5, so a shorter string has no room for it.
        if (cut.size() >= 6) Put32(cut, 2, static_cast<std::uint32_t>(cut.size()));
        EXPECT_EQ(DecodeBmp(cut), std::nullopt);
    }
    EXPECT_EQ(DecodeBmp(whole + "trailing bytes"), skin);
}

TEST(DecodeBmp, AHeaderThatMakesNoSenseIsRefused) {
    const Surface skin = Skin();
    const std::string whole = BmpOf(skin);
    struct Row {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    // Offsets used below: 2 file size, 10 start of the pixels, 14 header size, 18 width, 22
    // height, 26 planes, 28 bits per pixel, 30 compression, 46 colours used.
    const Row rows[] = {
        {"NoSignature", [](std::string& b) { b[1] = 'X'; }},
        {"FileSizeBeyondTheFile",
         [](std::string& b) { Put32(b, 2, static_cast<std::uint32_t>(b.size() + 1)); }},
        {"PixelsInsideTheHeader", [](std::string& b) { Put32(b, 10, 40); }},
        {"PixelsPastTheEnd",
         [](std::string& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size() + 1)); }},
        {"UnknownHeaderSize", [](std::string& b) { Put32(b, 14, 41); }},
        {"ZeroWidth", [](std::string& b) { Put32(b, 18, 0); }},
        {"NegativeWidth", [](std::string& b) { Put32(b, 18, static_cast<std::uint32_t>(-41)); }},
        {"ZeroHeight", [](std::string& b) { Put32(b, 22, 0); }},
        {"HugeHeight", [](std::string& b) { Put32(b, 22, 0x7FFFFFFF); }},
        {"MostNegativeHeight", [](std::string& b) { Put32(b, 22, 0x80000000u); }},
        {"HugeWidthOverflowingTheRowSize",
         [](std::string& b) {
             // A row would take 4 * 0x7FFFFFFF = 0x1FFFFFFFC bytes, which 32-bit arithmetic cuts
             // to 0xFFFFFFFC.
             Put32(b, 18, 0x7FFFFFFF);
             Put16(b, 28, 32);
         }},
        {"TwoPlanes", [](std::string& b) { Put16(b, 26, 2); }},
        {"SevenBits", [](std::string& b) { Put16(b, 28, 7); }},
        {"UnknownCompression", [](std::string& b) { Put32(b, 30, 4); }},
        {"RunLengthAt24Bits", [](std::string& b) { Put32(b, 30, 1); }},
        // A well-formed run-length file may leave pixels undefined: never used as a skin.
        {"RunLength8",
         [](std::string& b) {
             Put16(b, 28, 8);
             Put32(b, 30, 1);
         }},
        // A complete 1-bit file of 16384 x 1025: one row more than the 16 Mi pixels any
        // skin may have.
        {"MorePixelsThanAnySkin",
         [](std::string& b) {
             const std::uint32_t offset = 14 + 40 + 2 * 4;  // the two palette entries
             // 16384 pixels at one bit fill 2048 bytes, already a multiple of four, and 1025 such
             // rows bring the file to 2099262 bytes. Size and offset are then made to match, so
             // that neither is a reason to refuse it.
             b.resize(offset + 2048u * 1025u, '\0');
             Put32(b, 2, static_cast<std::uint32_t>(b.size()));
             Put32(b, 10, offset);
             Put32(b, 18, 16384);
             Put32(b, 22, 1025);
             Put16(b, 28, 1);
             Put32(b, 46, 0);
         }},
        {"MoreColoursThanTheDepthHas",
         [](std::string& b) {
             Put16(b, 28, 1);
             Put32(b, 46, 3);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = whole;
        row.damage(bytes);
        EXPECT_EQ(DecodeBmp(bytes), std::nullopt);
    }
    // Rows stored top down are a valid file: the same picture upside down.
    std::string topDown = whole;
    // Only the sign of the height changes. The stored rows stay as they were, so the first one,
    // the skin's row 29, becomes the top.
    Put32(topDown, 22, static_cast<std::uint32_t>(-30));
    const auto flipped = DecodeBmp(topDown);
    ASSERT_TRUE(flipped.has_value());
    ASSERT_EQ(flipped->height(), 30);
    for (int y = 0; y < 30; ++y) EXPECT_EQ(flipped->pixel(7, y), skin.pixel(7, 29 - y)) << y;
}

// Ends the test binary with SIGALRM should an open block instead of returning.
struct Watchdog {
    Watchdog() { ::alarm(20); }
    // Cancels the alarm, which would otherwise go off during a later test.
    ~Watchdog() { ::alarm(0); }
};

TEST(LoadBitmap, OnlyARegularFileIsOpenedAndAFifoNeverBlocks) {
    const Watchdog watchdog;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&](const char* name) {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    };
    const Surface skin = Skin();
    ASSERT_TRUE(WrapSurface(skin).save(QString::fromStdString(path("skin.bmp")), "BMP"));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(path("fifo.bmp").c_str(), 0600), 0);
    // A relative target is resolved from the link's own directory, so the bare name is enough.
    ASSERT_EQ(::symlink("fifo.bmp", path("linktofifo.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("skin.bmp", path("linktoskin.bmp").c_str()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));
    struct Row {
        const char* name;
        const char* file;
        bool loads;
    };
    for (const Row& row :
         {Row{"RegularFile", "skin.bmp", true}, Row{"LinkToFile", "linktoskin.bmp", true},
          Row{"Fifo", "fifo.bmp", false}, Row{"LinkToFifo", "linktofifo.bmp", false},
          Row{"Folder", "folder.bmp", false}, Row{"Missing", "none.bmp", false}}) {
        SCOPED_TRACE(row.name);
        // FileExists must agree with LoadBitmap: links are followed, and what they lead to must be
        // a regular file.
        EXPECT_EQ(test::Qt().FileExists(path(row.file)), row.loads);
        const auto loaded = test::Qt().LoadBitmap(path(row.file));
        EXPECT_EQ(loaded.has_value(), row.loads);
        if (loaded) {
            EXPECT_EQ(*loaded, skin);
        }
    }
    EXPECT_FALSE(test::Qt().LoadBitmap("/dev/zero").has_value());  // a device, endless
}

}  // namespace
}  // namespace quelda
