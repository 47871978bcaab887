#include "engine/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

inline uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// RGBA32 is bytes R, G, B, A in memory whatever the machine's byte order; read as one word
// (below) that is R in the low byte on the little-endian machines the game runs on.
static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
inline void blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    const uint32_t ia = 255 - a;
    d[0] = static_cast<uint8_t>(div255(r * a + d[0] * ia));
    d[1] = static_cast<uint8_t>(div255(g * a + d[1] * ia));
    d[2] = static_cast<uint8_t>(div255(b * a + d[2] * ia));
    d[3] = static_cast<uint8_t>(a + div255(d[3] * ia));
}

// One texel onto one pixel, with or without tint and opacity.
template <bool Modulate>
inline void put(uint8_t* d, const uint8_t* s, uint32_t tr, uint32_t tg, uint32_t tb,
                uint32_t opacity) {
    if constexpr (Modulate) {
        blend(d, div255(s[0] * tr), div255(s[1] * tg), div255(s[2] * tb), div255(s[3] * opacity));
    } else {
        const uint32_t a = s[3];
        if (a == 255) {
            std::memcpy(d, s, 4);
        } else if (a != 0) {
            blend(d, s[0], s[1], s[2], a);
        }
    }
}

// One texel onto a block of `rows` x `cols` pixels.
inline void fillBlock(uint8_t* d, int pitch, int rows, int cols, const uint8_t* t) {
    const uint32_t a = t[3];
    if (a == 0) return;
    if (a == 255) {
        uint32_t px;
        std::memcpy(&px, t, 4);
        for (int k = 0; k < rows; ++k)
            for (int i = 0; i < cols; ++i) std::memcpy(d + k * pitch + 4 * i, &px, 4);
        return;
    }
    // One texel blended over many pixels: its share is worked out once, and the pixels are
    // blended two at a time, two channels per 16-bit lane (R with B, G with A).
    constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull, kRound = 0x0001000100010001ull;
    const uint64_t ia = 255 - a;
    const uint64_t rb1 = (t[0] | uint64_t(t[2]) << 16) * a, ga1 = (t[1] | uint64_t(255) << 16) * a;
    const uint64_t srcRB = rb1 | rb1 << 32, srcGA = ga1 | ga1 << 32;
    auto mix = [&](uint64_t px) {
        uint64_t rb = (px & kLanes) * ia + srcRB;
        uint64_t ga = ((px >> 8) & kLanes) * ia + srcGA;
        rb = ((rb + kRound + ((rb >> 8) & kLanes)) >> 8) & kLanes;
        ga = (ga + kRound + ((ga >> 8) & kLanes)) & (kLanes << 8);
        return rb | ga;
    };
    for (int k = 0; k < rows; ++k) {
        uint8_t* p = d + k * pitch;
        int i = 0;
        for (; i + 2 <= cols; i += 2, p += 8) {
            uint64_t px;
            std::memcpy(&px, p, 8);
            px = mix(px);
            std::memcpy(p, &px, 8);
        }
        if (i < cols) {
            uint32_t one;
            std::memcpy(&one, p, 4);
            one = static_cast<uint32_t>(mix(one));
            std::memcpy(p, &one, 4);
        }
    }
}

// One texel row onto `rows` pixel rows, run by run.
void drawRuns(uint8_t* base, int pitch, int rows, const uint8_t* srow, const int* run, int runs) {
    for (int r = 0; r < runs; ++r) {
        fillBlock(base, pitch, rows, run[2 * r + 1], srow + run[2 * r] * 4);
        base += 4 * run[2 * r + 1];
    }
}

// The common pixel-art case, each texel covering K x K pixels: sizes known to the compiler.
template <int K>
void drawBlocks(uint8_t* base, int pitch, const uint8_t* srow, const int* run, int runs) {
    for (int r = 0; r < runs; ++r, base += 4 * K)
        fillBlock(base, pitch, K, K, srow + run[2 * r] * 4);
}

}  // namespace

SoftwareRaster::SoftwareRaster(SDL_Surface* target) : target_(target) {
    setClip(false);
    if (target_) cols_.resize(static_cast<size_t>(target_->w));
}

void SoftwareRaster::clear(Color3 c) {
    if (!target_) return;
    SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, c.r, c.g, c.b, 255));
}

void SoftwareRaster::setClip(bool on, int x0, int y0, int x1, int y1) {
    const int w = target_ ? target_->w : 0, h = target_ ? target_->h : 0;
    if (!on) {
        clipX0_ = clipY0_ = 0;
        clipX1_ = w;
        clipY1_ = h;
        return;
    }
    clipX0_ = std::clamp(x0, 0, w);
    clipY0_ = std::clamp(y0, 0, h);
    clipX1_ = std::clamp(x1, clipX0_, w);
    clipY1_ = std::clamp(y1, clipY0_, h);
}

void SoftwareRaster::drawImage(SDL_Surface* pic, int sx, int sy, int sw, int sh, const PixelMap& m,
                               Color3 tint, uint8_t opacity) {
    if (!target_ || !pic || sw <= 0 || sh <= 0 || opacity == 0) return;
    if (pic->format->format != SDL_PIXELFORMAT_RGBA32) return;
    sx = std::clamp(sx, 0, pic->w);
    sy = std::clamp(sy, 0, pic->h);
    sw = std::min(sw, pic->w - sx);
    sh = std::min(sh, pic->h - sy);
    if (sw <= 0 || sh <= 0) return;

    const double det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12) return;
    // Pixel -> texel.
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);

    // Pixels whose centres the picture may cover.
    const double us[4] = {0, double(sw), 0, double(sw)}, vs[4] = {0, 0, double(sh), double(sh)};
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (int k = 0; k < 4; ++k) {
        const double px = m.a * us[k] + m.c * vs[k] + m.tx, py = m.b * us[k] + m.d * vs[k] + m.ty;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    int x0 = std::max(clipX0_, static_cast<int>(std::ceil(minX - 0.5)));
    int x1 = std::min(clipX1_, static_cast<int>(std::ceil(maxX - 0.5)));
    int y0 = std::max(clipY0_, static_cast<int>(std::ceil(minY - 0.5)));
    int y1 = std::min(clipY1_, static_cast<int>(std::ceil(maxY - 0.5)));
    if (x0 >= x1 || y0 >= y1) return;

    const bool modulate = !(tint == Color3::White) || opacity != 255;
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, op = opacity;
    auto* dst = static_cast<uint8_t*>(target_->pixels);
    const auto* src = static_cast<const uint8_t*>(pic->pixels);
    const int dpitch = target_->pitch, spitch = pic->pitch;

    if (ib == 0 && ic == 0) {
        // Axis-aligned (the usual case): texel columns depend on x only, rows on y only.
        while (x0 < x1) {
            const double u = ia * (x0 + 0.5) + itx;
            if (u >= 0 && u < sw) break;
            ++x0;
        }
        while (x1 > x0) {
            const double u = ia * (x1 - 0.5) + itx;
            if (u >= 0 && u < sw) break;
            --x1;
        }
        if (x0 >= x1) return;
        // Runs of pixels that show the same texel column: a picture drawn at scale 2 reads
        // each texel once per row and writes it twice.
        if (cols_.size() < static_cast<size_t>(2 * (x1 - x0)))
            cols_.resize(static_cast<size_t>(2 * (x1 - x0)));
        int runs = 0;
        for (int x = x0; x < x1; ++x) {
            const int col =
                sx + std::clamp(static_cast<int>(std::floor(ia * (x + 0.5) + itx)), 0, sw - 1);
            if (runs > 0 && cols_[static_cast<size_t>(2 * runs - 2)] == col) {
                ++cols_[static_cast<size_t>(2 * runs - 1)];
            } else {
                cols_[static_cast<size_t>(2 * runs)] = col;
                cols_[static_cast<size_t>(2 * runs + 1)] = 1;
                ++runs;
            }
        }
        const int* run = cols_.data();
        // Runs [b2, e2) are all two pixels wide (a picture at scale 2; only the edge runs
        // may be cut short).
        int b2 = runs > 0 && run[1] != 2 ? 1 : 0;
        int e2 = runs > b2 && run[2 * runs - 1] != 2 ? runs - 1 : runs;
        for (int r = b2; r < e2; ++r)
            if (run[2 * r + 1] != 2) b2 = e2 = 0;
        // Rows that show the same texel row are drawn together: one look at each texel
        // covers a whole block of pixels.
        for (int y = y0; y < y1;) {
            const double v = id * (y + 0.5) + ity;
            if (!(v >= 0 && v < sh)) {
                ++y;
                continue;
            }
            const int row = static_cast<int>(v);
            int rows = 1;
            while (y + rows < y1) {
                const double nv = id * (y + rows + 0.5) + ity;
                if (!(nv >= 0 && nv < sh) || static_cast<int>(nv) != row) break;
                ++rows;
            }
            const uint8_t* srow = src + (sy + row) * spitch;
            uint8_t* base = dst + y * dpitch + x0 * 4;
            if (modulate) {
                for (int k = 0; k < rows; ++k) {
                    uint8_t* d = base + k * dpitch;
                    for (int r = 0; r < runs; ++r) {
                        const uint8_t* t = srow + run[2 * r] * 4;
                        for (int i = run[2 * r + 1]; i > 0; --i, d += 4)
                            put<true>(d, t, tr, tg, tb, op);
                    }
                }
            } else if (rows == 2 && e2 > b2) {
                const int head = b2 ? run[1] : 0;
                drawRuns(base, dpitch, rows, srow, run, b2);
                drawBlocks<2>(base + 4 * head, dpitch, srow, run + 2 * b2, e2 - b2);
                drawRuns(base + 4 * (head + 2 * (e2 - b2)), dpitch, rows, srow, run + 2 * e2,
                         runs - e2);
            } else {
                drawRuns(base, dpitch, rows, srow, run, runs);
            }
            y += rows;
        }
        return;
    }

    // Turned: map every pixel centre back into the picture.
    for (int y = y0; y < y1; ++y) {
        double u = ia * (x0 + 0.5) + ic * (y + 0.5) + itx;
        double v = ib * (x0 + 0.5) + id * (y + 0.5) + ity;
        uint8_t* drow = dst + y * dpitch;
        for (int x = x0; x < x1; ++x, u += ia, v += ib) {
            if (!(u >= 0 && u < sw && v >= 0 && v < sh)) continue;
            const uint8_t* s =
                src + (sy + static_cast<int>(v)) * spitch + (sx + static_cast<int>(u)) * 4;
            if (modulate)
                put<true>(drow + x * 4, s, tr, tg, tb, op);
            else
                put<false>(drow + x * 4, s, 0, 0, 0, 0);
        }
    }
}

void SoftwareRaster::fillRect(float fx0, float fy0, float fx1, float fy1, Color3 c,
                              uint8_t opacity) {
    if (!target_ || opacity == 0) return;
    const int x0 = std::max(clipX0_, static_cast<int>(std::ceil(fx0 - 0.5f)));
    const int x1 = std::min(clipX1_, static_cast<int>(std::ceil(fx1 - 0.5f)));
    const int y0 = std::max(clipY0_, static_cast<int>(std::ceil(fy0 - 0.5f)));
    const int y1 = std::min(clipY1_, static_cast<int>(std::ceil(fy1 - 0.5f)));
    auto* dst = static_cast<uint8_t*>(target_->pixels);
    for (int y = y0; y < y1; ++y) {
        uint8_t* d = dst + y * target_->pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, d += 4) blend(d, c.r, c.g, c.b, opacity);
    }
}

}  // namespace eng
