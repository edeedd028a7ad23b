// Feeds arbitrary bytes to the skin loader's decoder (DecodeBmp: the header check,
// Qt's BMP reader, the copy into a surface; LoadBmpFile reads the file and calls it)
// and checks what must hold whatever the file holds: no crash, and a decoded picture
// is the one Qt decodes from the same bytes, within Qt's allocation limit, every
// pixel opaque. Qt itself is not instrumented: only our code guides the fuzzer.

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/qt/qt_image.h"

namespace {

using quelda::fuzz::Check;

using namespace quelda;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's warnings on damaged files would cost more than the decoding.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<Surface> surface = DecodeBmp(bytes);
    if (!surface) return 0;
    const QImage image =
        QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<int>(size)), "BMP");
    Check(!image.isNull(), "a surface from bytes Qt does not decode");
    Check(surface->width() == image.width() && surface->height() == image.height(),
          "surface size differs from the picture");
    const std::int64_t pixelBytes = std::int64_t{surface->width()} * surface->height() * 4;
    Check(pixelBytes <= std::int64_t{QImageReader::allocationLimit()} * 1024 * 1024,
          "surface beyond the allocation limit");
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Run-length files (compression 1 or 2) may leave pixels undefined: never a skin.
    const bool runLength = size >= 34 && data[14] >= 40 && (data[30] == 1 || data[30] == 2);
    Check(!runLength, "a run-length file gave a surface");
    // Every row's ends and middle; a full comparison would dominate the run time.
    for (int y = 0; y < surface->height(); ++y) {
        const std::uint32_t* row = surface->row(y);
        for (const int x : {0, surface->width() / 2, surface->width() - 1}) {
            Check((row[x] >> 24) == 0xFF, "a pixel not opaque");
            Check(row[x] == (rgb.pixel(x, y) | 0xFF000000u), "a pixel differs from the picture");
        }
    }
    return 0;
}
