// A picture in memory and the drawing primitives used to make every asset.
//
// Coordinates are art pixels with the origin at the top-left corner and y
// growing downwards (image order, unlike the game's design units). Drawing
// outside the canvas is clipped silently. Colours with alpha 255 replace
// what is there; partly transparent ones are composited over it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"

namespace assetgen {

struct Point {
    int x = 0, y = 0;
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = kClear);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Reading outside the canvas gives a clear pixel.
    Rgba at(int x, int y) const { return inside(x, y) ? px_[index(x, y)] : kClear; }
    // Replaces the pixel, whatever its alpha.
    void put(int x, int y, Rgba c) {
        if (inside(x, y)) px_[index(x, y)] = c;
    }
    // Composites c over the pixel.
    void plot(int x, int y, Rgba c);

    const std::vector<Rgba>& pixels() const { return px_; }
    bool operator==(const Canvas&) const = default;

    // Shapes. Rectangles are given by their top-left corner and size;
    // circles and ellipses by their centre and radii.
    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void strokeRect(int x, int y, int w, int h, Rgba c);
    void hline(int x0, int x1, int y, Rgba c);
    void vline(int x, int y0, int y1, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void fillCircle(int cx, int cy, int r, Rgba c);
    void strokeCircle(int cx, int cy, int r, Rgba c);
    void fillEllipse(int cx, int cy, int rx, int ry, Rgba c);
    void strokeEllipse(int cx, int cy, int rx, int ry, Rgba c);
    void fillPolygon(const std::vector<Point>& pts, Rgba c);
    void fillTriangle(Point a, Point b, Point c, Rgba col) { fillPolygon({a, b, c}, col); }
    // A rectangle with its corners cut by r pixels (a pixel-art rounded box).
    void fillRoundRect(int x, int y, int w, int h, int r, Rgba c);
    // Flood fill of the 4-connected area of the colour at (x, y).
    void floodFill(int x, int y, Rgba c);

    // Ordered (Bayer 4x4) dither between a and b: t = 0 all a, t = 1 all b.
    void ditherRect(int x, int y, int w, int h, Rgba a, Rgba b, float t);
    // Vertical bands through the given colours from top to bottom, with a
    // dithered seam between neighbours.
    void verticalGradient(int x, int y, int w, int h, const std::vector<Rgba>& stops);

    // Copies src with its top-left corner at (x, y), compositing by alpha.
    void blit(const Canvas& src, int x, int y, bool flipX = false);
    // Copies only where src is opaque, replacing (no compositing).
    void stamp(const Canvas& src, int x, int y);

    // Transparent pixels 4-adjacent to an opaque one become c (a one-pixel
    // outline around every shape). `diagonal` also uses the corners.
    void outline(Rgba c, bool diagonal = false);
    // Simple light from the top-left: the lit edge of each filled shape
    // becomes one ramp step lighter, the far edge one step darker. Pixels of
    // colour `skip` (the outline) are left alone.
    void rimShade(Rgba skip = pal::Ink);
    // Every pixel through f (alpha included).
    void map(const std::function<Rgba(Rgba)>& f);
    // Replace every pixel of colour from by to.
    void replace(Rgba from, Rgba to);

    Canvas scaled(int factor) const;  // whole factor, nearest neighbour
    Canvas flippedX() const;
    Canvas cropped(int x, int y, int w, int h) const;
    // Grow the canvas by the given margins, keeping the picture in place.
    Canvas padded(int left, int top, int right, int bottom) const;
    // The bounding box of pixels with alpha > 0, as {x, y, w, h}; all zero if none.
    std::vector<int> opaqueBounds() const;

  private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
    }
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// Composite src over dst.
Rgba over(Rgba dst, Rgba src);

}  // namespace assetgen
