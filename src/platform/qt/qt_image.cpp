#include "platform/qt/qt_image.h"

#include <cstring>

namespace quelda {

QImage WrapSurface(const Surface& surface) {
    if (surface.empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(),
                  surface.height(), surface.width() * 4, QImage::Format_RGB32);
}

QImage WrapSurfaceForPainting(Surface& surface) {
    if (surface.empty()) return {};
    return QImage(reinterpret_cast<uchar*>(surface.data()), surface.width(), surface.height(),
                  surface.width() * 4, QImage::Format_RGB32);
}

Surface SurfaceFromImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Surface surface(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::uint32_t* dst = surface.row(y);
        for (int x = 0; x < rgb.width(); ++x) dst[x] = src[x] | 0xFF000000u;
    }
    return surface;
}

QImage ImageFromArgb(const ArgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return {};
    }
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(out.scanLine(y), image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    static_cast<std::size_t>(image.width) * 4);
    }
    return out;
}

}  // namespace quelda
