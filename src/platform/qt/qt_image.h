#pragma once
// Surface and ArgbImage as QImage. A Surface row is 0xFFRRGGBB without padding,
// exactly QImage::Format_RGB32, so wrapping costs nothing.

#include <QImage>

#include "platform/surface.h"

namespace quelda {

/// A read-only QImage over the surface's pixels (no copy); valid while the surface
/// is neither resized nor destroyed. Null for an empty surface.
QImage WrapSurface(const Surface& surface);
/// The same, writable: painting on the image paints on the surface.
QImage WrapSurfaceForPainting(Surface& surface);
/// A copy of any QImage as a surface (converted to RGB32, alpha dropped).
Surface SurfaceFromImage(const QImage& image);
/// An ARGB32 copy of the image (alpha kept); null for an empty or inconsistent image.
QImage ImageFromArgb(const ArgbImage& image);

}  // namespace quelda
