// The rasterizer's axis-aligned drawing, pixel for pixel against a plain model: every pixel
// whose centre falls inside the picture shows the texel under that centre, tinted, faded and
// blended with SDL's blend equation. The rasterizer draws whole blocks and runs of texels at
// once; the model looks at each pixel on its own, so a block cut short, a run drawn one texel
// off or a clip ignored shows up as a differing pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/SoftwareRaster.h"

namespace eng::test {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface rgba(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
}
uint8_t* at(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Rows of clear, opaque and half-covered texels in runs long and short, so that every way
// of drawing a stretch of a row is used: 13 wide, so runs do not come out even.
Surface art() {
    static const char* rows[] = {"..##hh#.h#.#h", "#############", ".............", "hhhhhhhhh#h.#",
                                 "#.#.#.#.#.#.#", "....####hh..#", "h..h..h..h..h"};
    Surface s = rgba(13, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            uint8_t* p = at(s.get(), x, y);
            p[0] = static_cast<uint8_t>(20 * x), p[1] = static_cast<uint8_t>(35 * y), p[2] = 200;
            p[3] = rows[y][x] == '#'   ? 255
                   : rows[y][x] == 'h' ? static_cast<uint8_t>(60 + 20 * y)
                                       : 0;
        }
    return s;
}

// A background that blending has to keep: varied colours and alpha.
Surface canvas() {
    Surface s = rgba(48, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            uint8_t* p = at(s.get(), x, y);
            p[0] = static_cast<uint8_t>(x * 5), p[1] = static_cast<uint8_t>(y * 6);
            p[2] = static_cast<uint8_t>((x + y) * 3), p[3] = static_cast<uint8_t>(128 + x + y);
        }
    return s;
}

struct Case {
    const char* what;
    double scaleX, scaleY, x, y;  // texel -> pixel: p = scale * texel + (x, y)
    int sx = 0, sy = 0, sw = 13, sh = 7;
    Color3 tint = Color3::White;
    uint8_t opacity = 255;
    bool clip = false;  // to [5, 33) x [4, 30)
};

// What the pixels must be, one at a time.
void model(SDL_Surface* pic, const Case& c, SDL_Surface* out) {
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x) {
            if (c.clip && !(x >= 5 && x < 33 && y >= 4 && y < 30)) continue;
            const double u = (x + 0.5 - c.x) / c.scaleX, v = (y + 0.5 - c.y) / c.scaleY;
            if (!(u >= 0 && u < c.sw && v >= 0 && v < c.sh)) continue;
            const uint8_t* t = at(pic, c.sx + static_cast<int>(u), c.sy + static_cast<int>(v));
            const uint32_t r = div255(t[0] * c.tint.r), g = div255(t[1] * c.tint.g),
                           b = div255(t[2] * c.tint.b), a = div255(t[3] * c.opacity);
            uint8_t* d = at(out, x, y);
            const uint32_t ia = 255 - a;
            d[0] = static_cast<uint8_t>(div255(r * a + d[0] * ia));
            d[1] = static_cast<uint8_t>(div255(g * a + d[1] * ia));
            d[2] = static_cast<uint8_t>(div255(b * a + d[2] * ia));
            d[3] = static_cast<uint8_t>(a + div255(d[3] * ia));
        }
}

TEST(SoftwareRaster, AxisAlignedPicturesMatchThePixelModel) {
    const Case cases[] = {
        {"scale 1", 1, 1, 3, 2},
        {"scale 2", 2, 2, 4, 6},
        {"scale 3 by 2", 3, 2, 2, 5},
        {"scale 2 between pixels", 2, 2, 4.25, 6.75},
        {"scale 2 flipped both ways", -2, -2, 40, 30},
        {"scale 4, part of the picture", 4, 4, 1, 1, 2, 1, 9, 5},
        {"scale 2 tinted and faded", 2, 2, 4, 6, 0, 0, 13, 7, {255, 128, 40}, 180},
        {"scale 1 tinted", 1, 1, 3, 2, 0, 0, 13, 7, {90, 255, 200}, 255},
        {"scale 2 cut by the left and top edges", 2, 2, -9, -5},
        {"scale 4 wider than the canvas", 4, 4, -3, 20},
        {"scale 2 cut by a clip rectangle", 2, 2, 1, 1, 0, 0, 13, 7, Color3::White, 255, true},
        {"scale 3 faded in a clip rectangle", 3, 3, 2, 2, 0, 0, 13, 7, Color3::White, 100, true},
        {"half size", 0.5, 0.5, 10, 10},
        {"scale 1.5", 1.5, 1.5, 3.25, 2.25},
    };
    Surface pic = art();
    for (const Case& c : cases) {
        Surface ours = canvas(), expected = canvas();
        SoftwareRaster raster(ours.get());
        if (c.clip) raster.setClip(true, 5, 4, 33, 30);
        PixelMap m;
        m.a = c.scaleX, m.d = c.scaleY, m.tx = c.x, m.ty = c.y;
        raster.drawImage(pic.get(), c.sx, c.sy, c.sw, c.sh, m, c.tint, c.opacity);
        model(pic.get(), c, expected.get());
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                if (std::memcmp(at(ours.get(), x, y), at(expected.get(), x, y), 4) != 0) {
                    if (differing++ == 0) firstX = x, firstY = y;
                }
        EXPECT_EQ(differing, 0) << c.what << ": first at (" << firstX << ", " << firstY << ")";
    }
}

}  // namespace
}  // namespace eng::test
