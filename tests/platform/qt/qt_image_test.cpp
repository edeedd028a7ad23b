#include "platform/qt/qt_image.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_test_env.h"

namespace quelda {
namespace {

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
    EXPECT_EQ(s.pixel(2, 1), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(s.row(1)[2] >> 24, 0xFFu);
}

TEST(SurfaceImage, ArgbImageKeepsAlphaAndRejectsInconsistentSizes) {
    ArgbImage argb{2, 1, 0, 0, {0x80112233u, 0x00FFFFFFu}};
    const QImage image = ImageFromArgb(argb);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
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
    file.write("BM\x10\x00\x00\x00garbage", 14);
    file.close();
    EXPECT_FALSE(test::Qt().LoadBitmap(damaged.toStdString()).has_value());
    EXPECT_FALSE(test::Qt().LoadBitmap(dir.filePath(QStringLiteral("missing.bmp")).toStdString()));
}

}  // namespace
}  // namespace quelda
