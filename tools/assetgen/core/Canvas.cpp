/*
 * Pixel drawing on an RGBA grid: shapes, fills, dithering, copying and whole-picture effects. Most
 * shapes come down to plot(), which clips to the canvas and blends through over(), so they may
 * hang over the edges and may use translucent colours. Effects that look at neighbouring pixels
 * read from a copy of the canvas, so that their own changes don't feed back. The scaling,
 * flipping, cropping and padding methods return a new canvas and leave this one as it was.
 */
#include "core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

// Colours aren't premultiplied, so each is weighted by its alpha and the sum divided by the
// resulting alpha.
Rgba over(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    // Integer "over" so results never depend on floating point details.
    unsigned sa = src.a, da = dst.a;
    // Half-transparent source (128) over half-transparent destination (128): 128 + 128 * 127 / 255
    // = 191.
    unsigned outA = sa + da * (255 - sa) / 255;
    if (outA == 0) return kClear;
    auto ch = [&](unsigned s, unsigned d) {
        // Adding outA / 2 rounds the final division to nearest. Source 200 at alpha 128 over an
        // opaque 100 gives 38427 / 255, so 150.
        return static_cast<uint8_t>((s * sa + d * da * (255 - sa) / 255 + outA / 2) / outA);
    };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), static_cast<uint8_t>(outA)};
}

// A negative size becomes an empty canvas.
Canvas::Canvas(int width, int height, Rgba fill)
    : w_(std::max(0, width)),
      h_(std::max(0, height)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), fill) {}

void Canvas::plot(int x, int y, Rgba c) {
    if (!inside(x, y)) return;
    Rgba& p = px_[index(x, y)];
    p = over(p, c);
}

// Overwrites every pixel, alpha included, unlike fillRect, which blends.
void Canvas::fill(Rgba c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clipping first keeps the loops short for a rectangle far larger than the canvas; a negative
    // size draws nothing.
    int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) plot(xx, yy, c);
}

void Canvas::strokeRect(int x, int y, int w, int h, Rgba c) {
    if (w <= 0 || h <= 0) return;
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    // The sides leave out the top and bottom rows, and a one-pixel width draws a single side, so a
    // translucent colour isn't blended twice there.
    for (int yy = y + 1; yy < y + h - 1; ++yy) {
        plot(x, yy, c);
        if (w > 1) plot(x + w - 1, yy, c);
    }
}

// Both ends are included and may come in either order.
void Canvas::hline(int x0, int x1, int y, Rgba c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) plot(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Rgba c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) plot(x, y, c);
}

// Bresenham's algorithm with both ends included. dy is kept negative so that one error term serves
// both axes; when both tests pass, the step is diagonal. From (0,0) to (2,1) it plots (0,0),
// (1,1), (2,1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Canvas::fillCircle(int cx, int cy, int r, Rgba c) {
    fillEllipse(cx, cy, r, r, c);
}
void Canvas::strokeCircle(int cx, int cy, int r, Rgba c) {
    strokeEllipse(cx, cy, r, r, c);
}

namespace {
// Whether (dx, dy) lies inside the ellipse of radii rx, ry (pixel centres,
// slightly generous so small circles look round).
bool inEllipse(int dx, int dy, int rx, int ry) {
    // A zero radius would otherwise flatten to a line; here it leaves just the centre pixel.
    if (rx <= 0 || ry <= 0) return dx == 0 && dy == 0;
    // The extra half pixel decides small shapes: radius 1 fills a full 3 x 3 block, as 2 / 2.25 is
    // below 1, while radius 2 gives a 5 x 5 block without its corners.
    double fx = static_cast<double>(dx) / (rx + 0.5), fy = static_cast<double>(dy) / (ry + 0.5);
    return fx * fx + fy * fy <= 1.0;
}
}  // namespace

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, Rgba c) {
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (inEllipse(dx, dy, rx, ry)) plot(cx + dx, cy + dy, c);
}

void Canvas::strokeEllipse(int cx, int cy, int rx, int ry, Rgba c) {
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
            if (!inEllipse(dx, dy, rx, ry)) continue;
            // A pixel is on the rim if a direct neighbour falls outside, so the stroke lies within
            // the area fillEllipse would cover.
            bool edge = !inEllipse(dx + 1, dy, rx, ry) || !inEllipse(dx - 1, dy, rx, ry) ||
                        !inEllipse(dx, dy + 1, rx, ry) || !inEllipse(dx, dy - 1, rx, ry);
            if (edge) plot(cx + dx, cy + dy, c);
        }
}

void Canvas::fillPolygon(const std::vector<Point>& pts, Rgba c) {
    if (pts.size() < 3) return;
    int minY = pts[0].y, maxY = pts[0].y;
    for (auto p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Scanline fill at pixel centres, plus the edges themselves so thin
    // shapes keep their outline pixels.
    for (int y = minY; y <= maxY; ++y) {
        std::vector<double> xs;
        // Corners have whole coordinates, so a scanline at y + 0.5 never passes through one. Each
        // crossing is counted once, level edges are never hit, and the division below can't be by
        // zero.
        double sy = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            Point a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.y + 0.0 <= sy && b.y + 0.0 > sy) || (b.y + 0.0 <= sy && a.y + 0.0 > sy)) {
                double t = (sy - a.y) / static_cast<double>(b.y - a.y);
                xs.push_back(a.x + t * (b.x - a.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Crossings pair up left to right, so where the outline overlaps itself the fill follows
        // the even-odd rule.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Keeps pixels whose centres lie between the crossings: 2.0 and 5.0 fill x = 2 to 4.
            int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
            int x1 = static_cast<int>(std::floor(xs[i + 1] - 0.5));
            for (int x = x0; x <= x1; ++x) plot(x, y, c);
        }
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        line(a.x, a.y, b.x, b.y, c);
    }
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int r, Rgba c) {
    // Limits the radius to half the shorter side, so opposite corners can't overlap: 10 x 6 with r
    // = 8 uses 3.
    r = std::max(0, std::min(r, std::min(w, h) / 2));
    for (int yy = 0; yy < h; ++yy) {
        int inset = 0;
        int edge = std::min(yy, h - 1 - yy);
        if (edge < r) {
            // Cut a quarter circle of radius r.
            double d = r - edge - 0.5;
            // With r = 4 the rows from the edge inwards are inset by 2, 1, 0 and 0 pixels.
            inset = static_cast<int>(std::round(r - std::sqrt(std::max(0.0, r * r - d * d))));
        }
        hline(x + inset, x + w - 1 - inset, y + yy, c);
    }
}

void Canvas::floodFill(int x, int y, Rgba c) {
    if (!inside(x, y)) return;
    Rgba target = at(x, y);
    // Without this the filled pixels would still match the target and the loop would never end.
    if (target == c) return;
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        Point p = stack.back();
        stack.pop_back();
        // A pixel can be pushed by several neighbours; once filled it no longer matches and is
        // dropped here. The explicit stack keeps large areas from exhausting the call stack.
        if (!inside(p.x, p.y) || at(p.x, p.y) != target) continue;
        put(p.x, p.y, c);
        stack.push_back({p.x + 1, p.y});
        stack.push_back({p.x - 1, p.y});
        stack.push_back({p.x, p.y + 1});
        stack.push_back({p.x, p.y - 1});
    }
}

namespace {
// Holds 0 to 15 once each, so a level of n picks exactly n cells out of 16.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
}

void Canvas::ditherRect(int x, int y, int w, int h, Rgba a, Rgba b, float t) {
    // Level 0 is all `a` and 16 all `b`; t = 0.5 gives 8, which is a checkerboard.
    int level = static_cast<int>(std::lround(std::clamp(t, 0.0f, 1.0f) * 16.0f));
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // The pattern is tied to canvas coordinates, not to the rectangle, so adjoining
            // rectangles continue it; verticalGradient relies on that when it dithers one row at a
            // time. The second modulo handles negative positions: -1 becomes 3.
            int bx = ((xx % 4) + 4) % 4, by = ((yy % 4) + 4) % 4;
            plot(xx, yy, kBayer[by][bx] < level ? b : a);
        }
}

void Canvas::verticalGradient(int x, int y, int w, int h, const std::vector<Rgba>& stops) {
    if (stops.empty() || h <= 0) return;
    if (stops.size() == 1) return fillRect(x, y, w, h, stops[0]);
    int n = static_cast<int>(stops.size());
    for (int yy = 0; yy < h; ++yy) {
        // Spreads the rows over 0 to n - 1. With 3 stops and 9 rows, row 2 is at 0.5, an even mix
        // of the first two, and row 4 at 1.0 is purely the second. max() avoids dividing by zero
        // for a single row.
        double pos = static_cast<double>(yy) / std::max(1, h - 1) * (n - 1);
        // The last row lands on n - 1; holding i at n - 2 keeps i + 1 in range and gives t = 1,
        // the final stop.
        int i = std::min(n - 2, static_cast<int>(pos));
        float t = static_cast<float>(pos - i);
        // Solid bands with a dithered seam in the middle third of each step.
        float u = std::clamp((t - 0.33f) / 0.34f, 0.0f, 1.0f);
        ditherRect(x, y + yy, w, 1, stops[static_cast<size_t>(i)],
                   stops[static_cast<size_t>(i) + 1], u);
    }
}

void Canvas::blit(const Canvas& src, int x, int y, bool flipX) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            // The flip changes only which source column is read, so the picture covers the same
            // area either way.
            Rgba c = src.px_[src.index(flipX ? src.w_ - 1 - sx : sx, sy)];
            if (c.a) plot(x + sx, y + sy, c);
        }
}

void Canvas::stamp(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            Rgba c = src.px_[src.index(sx, sy)];
            // Takes over only fully opaque pixels; translucent ones are dropped, where blit would
            // blend them.
            if (c.a == 255) put(x + sx, y + sy, c);
        }
}

void Canvas::outline(Rgba c, bool diagonal) {
    // Reading the copy keeps the outline one pixel thick; otherwise each new pixel would count as
    // a neighbour of the next.
    Canvas src = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Only fully clear pixels are painted, so the outline grows outwards and needs a free
            // margin around the art.
            if (src.at(x, y).a) continue;
            bool near = src.at(x + 1, y).a || src.at(x - 1, y).a || src.at(x, y + 1).a ||
                        src.at(x, y - 1).a;
            if (!near && diagonal)
                near = src.at(x + 1, y + 1).a || src.at(x - 1, y - 1).a || src.at(x - 1, y + 1).a ||
                       src.at(x + 1, y - 1).a;
            if (near) put(x, y, c);
        }
}

// Shades as if lit from the top left. Pixels of the `skip` colour, whatever their alpha, count as
// empty: they aren't shaded, and their neighbours get an edge there.
void Canvas::rimShade(Rgba skip) {
    Canvas src = *this;
    auto solid = [&](int x, int y) {
        Rgba p = src.at(x, y);
        return p.a != 0 && p.withAlpha(255) != skip.withAlpha(255);
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!solid(x, y)) continue;
            Rgba p = src.at(x, y);
            bool litEdge = !solid(x - 1, y) || !solid(x, y - 1);
            bool darkEdge = !solid(x + 1, y) || !solid(x, y + 1);
            // A pixel with both kinds of edge, as in a line one pixel wide, keeps its colour.
            if (darkEdge && !litEdge)
                put(x, y, palette::darker(p));
            else if (litEdge && !darkEdge)
                put(x, y, palette::lighter(p));
        }
}

void Canvas::map(const std::function<Rgba(Rgba)>& f) {
    for (auto& p : px_) p = f(p);
}

// Needs an exact match, so near shades stay.
void Canvas::replace(Rgba from, Rgba to) {
    for (auto& p : px_)
        if (p == from) p = to;
}

Canvas Canvas::scaled(int factor) const {
    // Factors of 1 and below return a plain copy.
    if (factor <= 1) return *this;
    Canvas out(w_ * factor, h_ * factor);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x)
            out.px_[out.index(x, y)] = px_[index(x / factor, y / factor)];
    return out;
}

Canvas Canvas::flippedX() const {
    Canvas out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.px_[out.index(x, y)] = px_[index(w_ - 1 - x, y)];
    return out;
}

Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.put(xx, yy, at(x + xx, y + yy));
    return out;
}

Canvas Canvas::padded(int left, int top, int right, int bottom) const {
    Canvas out(w_ + left + right, h_ + top + bottom);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.put(x + left, y + top, at(x, y));
    return out;
}

// Returns x, y, width and height; any alpha above zero counts. Pixels at (2,3) and (5,4) alone
// give {2, 3, 4, 2}.
std::vector<int> Canvas::opaqueBounds() const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (px_[index(x, y)].a) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    // x1 is still at its starting value only if no pixel was found.
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace assetgen
