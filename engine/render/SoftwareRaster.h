#pragma once
// Draws pictures straight into a 32-bit surface, for rendering without a GPU (the headless
// backend's screenshots, a window's software fallback). The target is RGBA32 or a
// window's own blue-first layout (ARGB8888, RGB888: bytes B, G, R, A/X), so a window is
// drawn in without a conversion; pictures must then be in the same byte order
// (pictureFormat()). SDL's own software renderer blends
// scaled pictures through a generic per-pixel path that is several times slower than this;
// pixel art is almost always drawn scaled, so this covers the cases the game draws: nearest-
// neighbour sampling at any scale, rotation and flips, colour tint and opacity, alpha
// blending as SDL_BLENDMODE_BLEND does it, and one clip rectangle.
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Surface;

namespace eng {

// Maps texel coordinates (x right, y down, in the picture) to pixel coordinates of the
// target (x right, y down): p = (a*u + c*v + tx, b*u + d*v + ty).
struct PixelMap {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

class SoftwareRaster {
  public:
    // `target` must be drawable (canDrawInto) and outlive the raster.
    explicit SoftwareRaster(SDL_Surface* target);

    // True for the 32-bit layouts the raster draws in.
    static bool canDrawInto(uint32_t sdlFormat);
    SDL_Surface* target() const { return target_; }
    // The layout pictures must have to be drawn on this target.
    uint32_t pictureFormat() const;
    void clear(Color3 color);
    // Pixel rectangle [x0, x1) x [y0, y1) that drawing is limited to; the whole target when
    // `on` is false.
    void setClip(bool on, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0);

    // Draws the `sw` x `sh` texels at (sx, sy) of `picture` (in pictureFormat()) through `map`.
    void drawImage(SDL_Surface* picture, int sx, int sy, int sw, int sh, const PixelMap& map,
                   Color3 tint, uint8_t opacity);
    // A filled pixel rectangle (edges at pixel centres are inside).
    void fillRect(float x0, float y0, float x1, float y1, Color3 color, uint8_t opacity);

    // A pixel centre or a picture's edge that lands on a texel's edge, give or take a
    // rounding error, is taken as past it: the same picture moved by whole pixels, which
    // rounds differently, then sets the same pixels moved. Axis-aligned pictures.
    static constexpr double kEdgeBias = 1e-7;
    // The first pixel whose centre lies at or past a picture's edge at `edge` (pixels).
    static int firstPixel(double edge);

  private:
    SDL_Surface* target_;
    bool blueFirst_ = false;  // byte 0 of a pixel is blue
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    std::vector<int> cols_;  // (texel column, pixels) runs along a row, reused
};

}  // namespace eng
