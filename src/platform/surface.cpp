#include "platform/surface.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>

namespace quelda {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// Coordinates are widened before adding sizes so that huge or negative arguments
// cannot overflow int.
using Wide = long long;

struct Span {
    Wide lo;  // first offset inside both surfaces
    Wide hi;  // one past the last
    bool empty() const { return lo >= hi; }
};

/// Offsets 0..n-1 with 0 <= d + o < dLimit and 0 <= s + o < sLimit.
Span ClipSpan(Wide d, Wide s, Wide n, Wide dLimit, Wide sLimit) {
    return {std::max<Wide>({0, -d, -s}), std::min<Wide>({n, dLimit - d, sLimit - s})};
}

}  // namespace

Surface::Surface(int width, int height, ColorValue fill) {
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   ToPixel(fill));
}

Surface Surface::FromPixels(int width, int height, std::vector<std::uint32_t> pixels) {
    Surface s;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return s;
    }
    s.width_ = width;
    s.height_ = height;
    s.pixels_ = std::move(pixels);
    return s;
}

std::uint32_t* Surface::row(int y) {
    assert(y >= 0 && y < height_);
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

const std::uint32_t* Surface::row(int y) const {
    assert(y >= 0 && y < height_);
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
}

ColorValue Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kNoColor;
    }
    return FromPixel(row(y)[x]);
}

void Surface::setPixel(int x, int y, ColorValue c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    row(y)[x] = ToPixel(c);
}

void Surface::fill(ColorValue c) {
    std::fill(pixels_.begin(), pixels_.end(), ToPixel(c));
}

void Surface::bitBlt(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                     RasterOp op) {
    if (w <= 0 || h <= 0) {
        return;
    }
    if (&src == this) {
        // Overlapping blocks must read the picture as it was before the copy.
        const Surface before = src;
        bitBlt(dx, dy, w, h, before, sx, sy, op);
        return;
    }
    const Span cx = ClipSpan(dx, sx, w, width_, src.width_);
    const Span cy = ClipSpan(dy, sy, h, height_, src.height_);
    if (cx.empty() || cy.empty()) {
        return;
    }
    for (Wide oy = cy.lo; oy < cy.hi; ++oy) {
        std::uint32_t* d = row(static_cast<int>(dy + oy)) + (dx + cx.lo);
        const std::uint32_t* s = src.row(static_cast<int>(sy + oy)) + (sx + cx.lo);
        const Wide n = cx.hi - cx.lo;
        // One loop per operation, each simple enough to be vectorised.
        switch (op) {
            case RasterOp::Copy:
                for (Wide i = 0; i < n; ++i) d[i] = s[i] | kOpaque;
                break;
            case RasterOp::Or:
                for (Wide i = 0; i < n; ++i) d[i] = d[i] | s[i] | kOpaque;
                break;
            case RasterOp::And:
                for (Wide i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | kOpaque;
                break;
        }
    }
}

void Surface::stretchBlt(int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw,
                         int sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    if (&src == this) {
        const Surface before = src;
        stretchBlt(dx, dy, dw, dh, before, sx, sy, sw, sh);
        return;
    }
    const Wide x0 = std::max<Wide>(0, -static_cast<Wide>(dx));
    const Wide x1 = std::min<Wide>(dw, static_cast<Wide>(width_) - dx);
    const Wide y0 = std::max<Wide>(0, -static_cast<Wide>(dy));
    const Wide y1 = std::min<Wide>(dh, static_cast<Wide>(height_) - dy);
    if (x0 >= x1) return;
    // The source column of destination column ox is (2 ox + 1) sw / (2 dw): the source
    // pixel whose extent holds the destination pixel's centre. Along a row it is kept
    // as quotient and remainder, without a division per pixel (a dropper move
    // stretches 2,500 of them).
    const Wide den = 2 * static_cast<Wide>(dw);
    const Wide stepQ = 2 * static_cast<Wide>(sw) / den, stepR = 2 * static_cast<Wide>(sw) % den;
    const Wide firstNum = (2 * x0 + 1) * sw;
    for (Wide oy = y0; oy < y1; ++oy) {
        // The source pixel whose extent holds the centre of destination pixel oy.
        const Wide srcY = sy + (2 * oy + 1) * sh / (2 * static_cast<Wide>(dh));
        const bool rowInside = srcY >= 0 && srcY < src.height_;
        const std::uint32_t* s = rowInside ? src.row(static_cast<int>(srcY)) : nullptr;
        std::uint32_t* d = row(static_cast<int>(dy + oy));
        Wide q = firstNum / den, r = firstNum % den;
        for (Wide ox = x0; ox < x1; ++ox) {
            const Wide srcX = sx + q;
            // Outside the source reads as black.
            d[dx + ox] = s && srcX >= 0 && srcX < src.width_ ? s[srcX] | kOpaque : kOpaque;
            q += stepQ;
            r += stepR;
            if (r >= den) {
                ++q;
                r -= den;
            }
        }
    }
}

namespace {

/// Fills the inclusive block (x0, y0)-(x1, y1), clipped to the surface.
void FillBlock(Surface& s, Wide x0, Wide y0, Wide x1, Wide y1, std::uint32_t p) {
    x0 = std::max<Wide>(x0, 0);
    y0 = std::max<Wide>(y0, 0);
    x1 = std::min<Wide>(x1, s.width() - 1);
    y1 = std::min<Wide>(y1, s.height() - 1);
    if (x0 > x1) {
        return;
    }
    for (Wide y = y0; y <= y1; ++y) {
        std::uint32_t* r = s.row(static_cast<int>(y));
        std::fill(r + x0, r + x1 + 1, p);
    }
}

}  // namespace

void Surface::rectangle(int left, int top, int right, int bottom, Pen pen, Brush brush) {
    const Wide l = left, t = top, r = right, b = bottom;
    if (r - l <= 0 || b - t <= 0 || empty()) {
        return;
    }
    if (brush.color) {
        FillBlock(*this, l + 1, t + 1, r - 2, b - 2, ToPixel(*brush.color));
    }
    const std::uint32_t p = ToPixel(pen.color);
    FillBlock(*this, l, t, r - 1, t, p);
    FillBlock(*this, l, b - 1, r - 1, b - 1, p);
    FillBlock(*this, l, t, l, b - 1, p);
    FillBlock(*this, r - 1, t, r - 1, b - 1, p);
}

void Surface::fillRect(int x, int y, int w, int h, ColorValue color) {
    if (w <= 0 || h <= 0 || empty()) {
        return;
    }
    FillBlock(*this, x, y, static_cast<Wide>(x) + w - 1, static_cast<Wide>(y) + h - 1,
              ToPixel(color));
}

namespace {

/// The rounded box: width w, height h (pixels 0..w-1, 0..h-1), corner ellipse ew x eh.
/// A pixel belongs to it when its centre lies inside the shape. Each row and each
/// column keeps at least its middle pixel(s), so that thin boxes with big corners
/// still show a closed outline. The tests depend only on the distance from the nearer
/// edge, so the shape is symmetric both ways.
class RoundShape {
  public:
    RoundShape(Wide w, Wide h, Wide ew, Wide eh)
        : w_(w),
          h_(h),
          a_(static_cast<double>(std::min(ew, w)) / 2.0),
          b_(static_cast<double>(std::min(eh, h)) / 2.0) {}

    /// Where line y of the shape begins, counted from either side (the line is one
    /// symmetric run); beyond the last column for lines outside the shape. A point is
    /// inside when it is past the corner's inset counted either way; both insets shrink
    /// away from the edges, so the first distance that passes is found by bisection.
    Wide LineStart(Wide y) const {
        if (y < 0 || y >= h_) {
            return w_;
        }
        const Wide fromTop = std::min(y, h_ - 1 - y);
        Wide lo = 0, hi = (w_ - 1) / 2;  // the middle column is always inside
        while (lo < hi) {
            const Wide mid = lo + (hi - lo) / 2;
            if (mid >= Inset(fromTop, b_, a_, w_) || fromTop >= Inset(mid, a_, b_, h_)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }

  private:
    /// How many pixels a line `fromEdge` pixels from one side loses at each end: the
    /// corner ellipse has radius `along` across the lines and `across` along them; a
    /// line of `length` pixels keeps at least its middle.
    static Wide Inset(Wide fromEdge, double along, double across, Wide length) {
        const double d = along - (static_cast<double>(fromEdge) + 0.5);
        if (d <= 0.0) {
            return 0;
        }
        const double q = 1.0 - (d / along) * (d / along);
        const double half = q > 0.0 ? across * std::sqrt(q) : 0.0;
        const Wide inset = static_cast<Wide>(std::ceil(across - half - 0.5));
        return std::clamp<Wide>(inset, 0, (length - 1) / 2);
    }

    Wide w_, h_;
    double a_, b_;  // ellipse radii
};

}  // namespace

void Surface::roundRect(int left, int top, int right, int bottom, int ew, int eh, Pen pen,
                        Brush brush) {
    const Wide w = static_cast<Wide>(right) - left;
    const Wide h = static_cast<Wide>(bottom) - top;
    if (w <= 0 || h <= 0 || empty()) {
        return;
    }
    if (ew <= 1 || eh <= 1) {
        rectangle(left, top, right, bottom, pen, brush);
        return;
    }
    const RoundShape shape(w, h, ew, eh);
    const std::uint32_t penPixel = ToPixel(pen.color);
    const std::uint32_t brushPixel = brush.color ? ToPixel(*brush.color) : 0;
    const Wide y0 = std::max<Wide>(0, -static_cast<Wide>(top));
    const Wide y1 = std::min<Wide>(h, static_cast<Wide>(height_) - top);
    const Wide x0 = std::max<Wide>(0, -static_cast<Wide>(left));
    const Wide x1 = std::min<Wide>(w, static_cast<Wide>(width_) - left);
    if (y0 >= y1 || x0 >= x1) {
        return;
    }
    // Each line's start with its neighbours', worked out once per line.
    Wide above = shape.LineStart(y0 - 1);
    Wide here = shape.LineStart(y0);
    for (Wide y = y0; y < y1; ++y) {
        const Wide below = shape.LineStart(y + 1);
        std::uint32_t* r = row(static_cast<int>(top + y));
        // Pixels first..last of the line (shape coordinates), inside the surface.
        const auto run = [&](Wide first, Wide last, std::uint32_t p) {
            first = std::max(first, x0);
            last = std::min(last, x1 - 1);
            if (first <= last) std::fill(r + (left + first), r + (left + last + 1), p);
        };
        // The line is the run [here, w - 1 - here]. The outline is every pixel of the
        // shape with a 4-neighbour outside it: the run's two ends, and what the
        // narrower of the lines above and below does not cover.
        const Wide end = w - 1 - here;
        const Wide cover = std::max(above, below);
        const Wide inner0 = std::max(here + 1, cover);
        const Wide inner1 = std::min(end - 1, w - 1 - cover);
        if (inner0 <= inner1) {
            run(here, inner0 - 1, penPixel);
            if (brush.color) run(inner0, inner1, brushPixel);
            run(inner1 + 1, end, penPixel);
        } else {
            run(here, end, penPixel);
        }
        above = here;
        here = below;
    }
}

void Surface::boxOutline(int x0, int y0, int x1, int y1, ColorValue color) {
    if (empty()) {
        return;
    }
    const Wide l = std::min(x0, x1), r = std::max(x0, x1);
    const Wide t = std::min(y0, y1), b = std::max(y0, y1);
    const std::uint32_t p = ToPixel(color);
    FillBlock(*this, l, t, r, t, p);
    FillBlock(*this, l, b, r, b, p);
    FillBlock(*this, l, t, l, b, p);
    FillBlock(*this, r, t, r, b, p);
}

void Surface::line(int x0, int y0, int x1, int y1, ColorValue color, PenMode mode) {
    const std::uint32_t p = ToPixel(color);
    Wide x = x0, y = y0;
    const Wide ex = x1, ey = y1;
    const Wide adx = ex > x ? ex - x : x - ex;
    const Wide ady = ey > y ? ey - y : y - ey;
    const Wide stepX = ex > x ? 1 : -1;
    const Wide stepY = ey > y ? 1 : -1;
    const Wide steps = std::max(adx, ady);  // the end point is not drawn
    Wide err = adx - ady;
    for (Wide i = 0; i < steps; ++i) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            std::uint32_t& d = row(static_cast<int>(y))[x];
            d = mode == PenMode::Invert ? (d ^ kRgbMask) | kOpaque : p;
        }
        const Wide e2 = 2 * err;
        if (e2 > -ady) {
            err -= ady;
            x += stepX;
        }
        if (e2 < adx) {
            err += adx;
            y += stepY;
        }
    }
}

void Surface::drawImage(int x, int y, const ArgbImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    const Wide iw = image.width;
    const Wide available = static_cast<Wide>(image.pixels.size());
    const Span cx = ClipSpan(x, 0, iw, width_, iw);
    const Span cy = ClipSpan(y, 0, image.height, height_, image.height);
    for (Wide oy = cy.lo; oy < cy.hi; ++oy) {
        std::uint32_t* d = row(static_cast<int>(y + oy));
        for (Wide ox = cx.lo; ox < cx.hi; ++ox) {
            const Wide index = oy * iw + ox;
            if (index >= available) {
                return;  // a short pixel list: draw what there is
            }
            const std::uint32_t s = image.pixels[static_cast<std::size_t>(index)];
            if ((s >> 24) >= 128) {
                d[x + ox] = (s & kRgbMask) | kOpaque;
            }
        }
    }
}

}  // namespace quelda
