#include "platform/qt/qt_image.h"

#include <QPixmap>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "settings/file_io.h"

namespace quelda {
namespace {

// Larger files could not be decoded under Qt's default allocation limit (256 MB
// for the decoded picture) anyway; refusing them first saves reading them.
constexpr std::uint64_t kMaxBmpBytes = 256u << 20;

std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

std::int64_t I32(std::string_view b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// The decoded size that the header promises, when the header makes sense and the
// bytes hold all it promises. The layouts: a 14-byte file header ("BM", the file's
// size, the pixels' offset), then an information header of 12 bytes (old OS/2) or
// 40 to 124 (Windows), then the colour table, then the rows, each padded to 4 bytes.
std::optional<std::pair<int, int>> CheckedBmpSize(std::string_view b) {
    constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint64_t size = b.size();
    const std::uint32_t fileSize = U32(b, 2);  // 0 from some writers: not known
    const std::uint64_t offset = U32(b, 10);
    const std::uint32_t infoSize = U32(b, 14);
    if (fileSize > size) return std::nullopt;  // cut short
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colours = 0;
    std::uint64_t entryBytes = 4;
    if (infoSize == 12) {
        width = U16(b, 18);
        height = U16(b, 20);
        planes = U16(b, 22);
        bits = U16(b, 24);
        entryBytes = 3;
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
               infoSize == 108 || infoSize == 124) {
        if (size < 14u + infoSize) return std::nullopt;
        width = I32(b, 18);
        height = I32(b, 22);  // negative: the rows run top down
        planes = U16(b, 26);
        bits = U16(b, 28);
        compression = U32(b, 30);
        colours = U32(b, 46);
    } else {
        return std::nullopt;
    }
    if (width <= 0 || height == 0 || planes != 1) return std::nullopt;
    const std::int64_t rows = height < 0 ? -height : height;
    if (width > 0x7FFFFFFF || rows > 0x7FFFFFFF) return std::nullopt;  // beyond any QImage
    // A skin is 400 x 306; 16 Mi pixels is far beyond any real one and keeps a tiny file
    // from claiming a huge picture (a run-length file can claim any size in 100 bytes).
    if (width * rows > (std::int64_t{1} << 24)) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    const bool rle = compression == kRle8 || compression == kRle4;
    if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) ||
        (compression == kBitFields && bits != 16 && bits != 32) || compression > kBitFields ||
        (rle && height < 0))
        return std::nullopt;
    // Run-length codes may skip pixels, which the format leaves undefined and the decoder
    // hands back uninitialised (two decodes of one file differ): such a skin is not used.
    if (rle) return std::nullopt;

    std::uint64_t headerEnd = 14u + infoSize;
    if (compression == kBitFields && infoSize == 40) headerEnd += 12;  // the three masks
    if (bits <= 8) {
        const std::uint64_t most = 1u << bits;
        const std::uint64_t entries = colours == 0 ? most : colours;
        if (entries > most) return std::nullopt;
        headerEnd += entries * entryBytes;
    }
    if (offset < headerEnd || offset > size) return std::nullopt;
    const std::uint64_t available = size - offset;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (static_cast<std::uint64_t>(rows) > available / stride) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(rows)};
}

// The content of the regular file at path, through the settings' file layer (which
// never opens a FIFO or device, and checks the opened file); nullopt for anything else
// or for more than Qt could decode.
std::optional<std::string> ReadRegularFile(const std::string& path) {
    fileio::Stamp stamp;
    if (fileio::Stat(path, stamp) != fileio::State::Present || stamp.size > kMaxBmpBytes)
        return std::nullopt;
    std::string bytes;
    if (fileio::ReadWhole(path, bytes, stamp) != fileio::State::Present ||
        bytes.size() > kMaxBmpBytes)  // a file still growing
        return std::nullopt;
    return bytes;
}

}  // namespace

QImage WrapSurface(const Surface& surface) {
    if (surface.empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                  surface.width() * 4, QImage::Format_RGB32);
}

QImage WrapSurfaceForPainting(Surface& surface) {
    if (surface.empty()) return {};
    return QImage(reinterpret_cast<uchar*>(surface.data()), surface.width(), surface.height(),
                  surface.width() * 4, QImage::Format_RGB32);
}

QImage EnlargedPart(const Surface& surface, int left, int top, int width, int height, int factor) {
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + width, surface.width());
    const int y1 = std::min(top + height, surface.height());
    if (x1 <= x0 || y1 <= y0 || factor < 1) return {};
    const int w = x1 - x0;
    QImage out(w * factor, (y1 - y0) * factor, QImage::Format_RGB32);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* from = surface.row(y) + x0;
        auto* first = reinterpret_cast<std::uint32_t*>(out.scanLine((y - y0) * factor));
        std::uint32_t* to = first;
        for (int x = 0; x < w; ++x, ++from) to = std::fill_n(to, factor, *from);
        // The other rows of the block repeat the first.
        for (int k = 1; k < factor; ++k)
            std::memcpy(out.scanLine((y - y0) * factor + k), first,
                        static_cast<std::size_t>(w * factor) * 4);
    }
    out.setDevicePixelRatio(factor);
    return out;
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

std::optional<Surface> DecodeBmp(std::string_view bytes) {
    if (bytes.size() > kMaxBmpBytes) return std::nullopt;
    const auto size = CheckedBmpSize(bytes);
    if (!size) return std::nullopt;
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "BMP") ||
        image.width() != size->first || image.height() != size->second)
        return std::nullopt;
    return SurfaceFromImage(image);
}

std::optional<Surface> LoadBmpFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes) return std::nullopt;
    return DecodeBmp(*bytes);
}

QImage ImageFromArgb(const ArgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return {};
    }
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(out.scanLine(y),
                    image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    static_cast<std::size_t>(image.width) * 4);
    }
    return out;
}

QCursor CursorFromArgb(const ArgbImage& image, Qt::CursorShape fallback) {
    const QImage picture = ImageFromArgb(image);
    if (picture.isNull()) return QCursor(fallback);
    return QCursor(QPixmap::fromImage(picture), image.hotX, image.hotY);
}

QRect ToQRect(const Rect& r) {
    return {r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0)};
}

}  // namespace quelda
