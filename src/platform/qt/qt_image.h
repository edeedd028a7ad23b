#pragma once
// Surface and ArgbImage as QImage. A Surface row is 0xFFRRGGBB without padding,
// exactly QImage::Format_RGB32, so wrapping costs nothing.

#include <QCursor>
#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace quelda {

/// A read-only QImage over the surface's pixels (no copy); valid while the surface
/// is neither resized nor destroyed. Null for an empty surface.
QImage WrapSurface(const Surface& surface);
/// The same, writable: painting on the image paints on the surface.
QImage WrapSurfaceForPainting(Surface& surface);
/// The part of a surface at `left`, `top` of `width` x `height`, each pixel as a `factor` x
/// `factor` block (nearest neighbour: pixel art stays crisp), with the device pixel ratio `factor`,
/// so that painting it at the part's logical position on a screen of that factor copies it pixel
/// for pixel. The part is clipped to the surface; null when nothing is left.
QImage EnlargedPart(const Surface& surface, int left, int top, int width, int height, int factor);
/// A copy of any QImage as a surface (converted to RGB32, alpha dropped).
Surface SurfaceFromImage(const QImage& image);
/// The bytes of a BMP file as a surface. nullopt for a header that makes no sense
/// (sizes, bit depth, compression, where the pixels start) or promises more bytes
/// than there are, which Qt alone would decode as a partly black picture, and for
/// anything Qt cannot decode.
std::optional<Surface> DecodeBmp(std::string_view bytes);
/// The BMP file at path as a surface, read only when it is a regular file (symlinks
/// followed) and never waiting on a FIFO; nullopt when it cannot be read or decoded.
std::optional<Surface> LoadBmpFile(const std::string& path);
/// An ARGB32 copy of the image (alpha kept); null for an empty or inconsistent image.
QImage ImageFromArgb(const ArgbImage& image);
/// A cursor of the picture with its hot spot; `fallback` for a picture Qt cannot take.
QCursor CursorFromArgb(const ArgbImage& image, Qt::CursorShape fallback);

/// The same rectangle as Qt counts it (an empty one for a negative size).
QRect ToQRect(const Rect& r);
/// A Qt rectangle as ours (right and bottom exclusive).
inline Rect FromQRect(const QRect& r) {
    return Rect::fromSize(r.x(), r.y(), r.width(), r.height());
}

}  // namespace quelda
