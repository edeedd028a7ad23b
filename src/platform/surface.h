#pragma once
// A 32-bit pixel image with the raster operations the skinned windows need.
// Pixel format: 0xFFRRGGBB per pixel (xRGB, the alpha byte always 0xFF), rows top
// to bottom, no padding. The same layout as QImage::Format_RGB32, so the Qt layer
// can show a surface without converting it. Every operation clips to both the
// destination and the source; nothing reads or writes outside the pixel buffer.

#include <cstdint>
#include <optional>
#include <vector>

#include "colour/colour.h"
#include "platform/geometry.h"

namespace quelda {

enum class RasterOp {
    Copy,  // destination = source
    Or,    // destination |= source (mask pass: white where the sprite is)
    And,   // destination &= source (picture pass)
};

enum class PenMode {
    Copy,    // pixels take the pen colour
    Invert,  // each pixel takes the inverse of its colour; drawing twice removes the line
};

/// A one-pixel pen and a brush; a brush without a colour is hollow.
struct Pen {
    ColorValue color = 0;
};
struct Brush {
    std::optional<ColorValue> color;  // nullopt: hollow
    static Brush Hollow() { return Brush{}; }
    static Brush Solid(ColorValue c) { return Brush{c}; }
};

/// A 32-bit image with its own transparency, for the dropper cursor and the icon:
/// 0xAARRGGBB, alpha 0 transparent, 255 opaque.
struct ArgbImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels;
};

class Surface {
  public:
    Surface() = default;
    /// A width x height surface filled with `fill`. Negative sizes give an empty surface.
    Surface(int width, int height, ColorValue fill = kWhite);
    /// A width x height surface that takes `pixels` (0xFFRRGGBB, row by row) as they
    /// are; empty unless there are exactly width x height of them.
    static Surface FromPixels(int width, int height, std::vector<std::uint32_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    /// Direct row access (0xFFRRGGBB); y must be inside 0..height-1.
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    /// The ColorValue at (x, y); -1 outside the surface.
    ColorValue pixel(int x, int y) const;
    void setPixel(int x, int y, ColorValue c);
    void fill(ColorValue c);

    /// BitBlt: w x h pixels from src at (sx, sy) to (dx, dy), combined by op.
    void bitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op);

    /// StretchBlt with copy: src rectangle (sx, sy, sw, sh) scaled to (dx, dy, dw, dh) by
    /// nearest pixel (an integer factor gives exact blocks, no smoothing).
    void stretchBlt(int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw,
                    int sh);

    /// GDI Rectangle: covers (left, top) to (right, bottom) without the right and bottom
    /// edges; outline in the pen colour, inside in the brush (unless hollow).
    void rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush);

    /// The w x h block at (x, y) in one colour, clipped; nothing for w or h <= 0.
    void fillRect(int x, int y, int w, int h, ColorValue color);

    /// GDI RoundRect: like rectangle with corners of an ellipse ew x eh.
    void roundRect(int left, int top, int right, int bottom, int ew, int eh, Pen pen, Brush brush);

    /// A one-pixel box outline from (x0, y0) to (x1, y1), both corners included.
    void boxOutline(int x0, int y0, int x1, int y1, ColorValue color);

    /// MoveToEx/LineTo: a one-pixel line from (x0, y0) towards (x1, y1), end point excluded.
    void line(int x0, int y0, int x1, int y1, ColorValue color, PenMode mode = PenMode::Copy);

    /// Draws an ARGB image at (x, y), leaving pixels with alpha below 128 unchanged.
    void drawImage(int x, int y, const ArgbImage& image);

    friend bool operator==(const Surface&, const Surface&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

/// ColorValue (R + 256G + 65536B) to and from the 0xFFRRGGBB pixel format.
constexpr std::uint32_t ToPixel(ColorValue c) {
    const auto u = static_cast<std::uint32_t>(c);
    return 0xFF000000u | ((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu);
}
constexpr ColorValue FromPixel(std::uint32_t p) {
    return static_cast<ColorValue>(((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16));
}

}  // namespace quelda
