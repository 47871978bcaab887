#include "engine/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline uint32_t load32(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
inline void store32(uint8_t* p, uint32_t w) {
    std::memcpy(p, &w, 4);
}
inline void store64(uint8_t* p, uint64_t w) {
    std::memcpy(p, &w, 8);
}

// A texel as drawn: tinted and faded as put<true> does it, or as it is.
struct Untinted {
    uint32_t operator()(uint32_t px) const { return px; }
};
struct Tinted {
    uint32_t r, g, b, opacity;
    uint32_t operator()(uint32_t px) const {
        return div255((px & 0xFF) * r) | div255((px >> 8 & 0xFF) * g) << 8 |
               div255((px >> 16 & 0xFF) * b) << 16 | div255((px >> 24) * opacity) << 24;
    }
};

// What one partly transparent texel (R, G, B, A in the word's bytes from the low end) does
// to the pixels under it, as blend() does it, two pixels at a time. Its share is worked out
// once for the whole block it covers.
#if defined(__SSE2__)
// All eight channels of two pixels in one register: about half the work of the portable
// version below, and blending is most of the time a soft-edged picture takes.
class Blender {
  public:
    explicit Blender(uint32_t px) {
        const int a = static_cast<int>(px >> 24);
        src_ = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(px | 0xFF000000u)), zero_);
        src_ = _mm_mullo_epi16(src_, _mm_set1_epi16(static_cast<short>(a)));
        src_ = _mm_unpacklo_epi64(src_, src_);
        ia_ = _mm_set1_epi16(static_cast<short>(255 - a));
    }
    void two(uint8_t* p) const {
        auto* q = reinterpret_cast<__m128i*>(p);
        _mm_storel_epi64(q, mix(_mm_loadl_epi64(q)));
    }
    void one(uint8_t* p) const {
        const __m128i x = mix(_mm_cvtsi32_si128(static_cast<int>(load32(p))));
        store32(p, static_cast<uint32_t>(_mm_cvtsi128_si32(x)));
    }

  private:
    __m128i mix(__m128i p) const {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero_), ia_), src_);
        x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one_), _mm_srli_epi16(x, 8)), 8);
        return _mm_packus_epi16(x, x);
    }
    const __m128i zero_ = _mm_setzero_si128(), one_ = _mm_set1_epi16(1);
    __m128i src_, ia_;
};
#else
// Two channels per 16-bit lane of a 64-bit word (R with B, G with A).
class Blender {
  public:
    explicit Blender(uint32_t px) : ia_(255 - (px >> 24)) {
        const uint64_t a = px >> 24;
        const uint64_t rb = (px & 0x00FF00FFu) * a, ga = ((px >> 8 & 0xFFu) | 255u << 16) * a;
        srcRB_ = rb | rb << 32;
        srcGA_ = ga | ga << 32;
    }
    void two(uint8_t* p) const {
        uint64_t w;
        std::memcpy(&w, p, 8);
        store64(p, mix(w));
    }
    void one(uint8_t* p) const { store32(p, static_cast<uint32_t>(mix(load32(p)))); }

  private:
    uint64_t mix(uint64_t p) const {
        constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull, kRound = 0x0001000100010001ull;
        uint64_t rb = (p & kLanes) * ia_ + srcRB_;
        uint64_t ga = ((p >> 8) & kLanes) * ia_ + srcGA_;
        rb = ((rb + kRound + ((rb >> 8) & kLanes)) >> 8) & kLanes;
        ga = (ga + kRound + ((ga >> 8) & kLanes)) & (kLanes << 8);
        return rb | ga;
    }
    uint64_t ia_, srcRB_, srcGA_;
};
#endif

// One partly transparent texel over `rows` x `cols` pixels.
inline void blendBlock(uint8_t* d, int pitch, int rows, int cols, uint32_t px) {
    const Blender blender(px);
    for (int k = 0; k < rows; ++k, d += pitch) {
        uint8_t* p = d;
        int i = 0;
        for (; i + 2 <= cols; i += 2, p += 8) blender.two(p);
        if (i < cols) blender.one(p);
    }
}

// One texel (as drawn) onto a block of `rows` x `cols` pixels.
inline void fillBlock(uint8_t* d, int pitch, int rows, int cols, uint32_t px) {
    const uint32_t a = px >> 24;
    if (a == 0) return;
    if (a != 255) {
        blendBlock(d, pitch, rows, cols, px);
        return;
    }
    for (int k = 0; k < rows; ++k, d += pitch)
        for (int i = 0; i < cols; ++i) store32(d + 4 * i, px);
}

// `n` texels, `step` bytes apart in the picture, each onto a block of `rows` x `cols` pixels
// side by side: the usual pixel art case, a picture drawn at a whole scale. Sizes the
// compiler knows (K, Rows > 0) make the opaque blocks a few plain stores; 0 means the
// arguments give them. Texels are looked at four at a time: pixel art is mostly clear or
// opaque areas, which then cost one test per four.
template <int K, int Rows, class Look>
void drawSpan(uint8_t* d, int pitch, int rows, int cols, const uint8_t* t, ptrdiff_t step, int n,
              Look look) {
    if constexpr (K > 0) cols = K;
    if constexpr (Rows > 0) rows = Rows;
    auto opaque = [&](uint8_t* p, uint32_t px) {
        if constexpr (K == 2) {
            const uint64_t two = px | uint64_t(px) << 32;
            for (int k = 0; k < rows; ++k) store64(p + k * pitch, two);
        } else {
            for (int k = 0; k < rows; ++k)
                for (int i = 0; i < cols; ++i) store32(p + k * pitch + 4 * i, px);
        }
    };
    auto one = [&](uint8_t* p, uint32_t px) {
        const uint32_t a = px >> 24;
        if (a == 255)
            opaque(p, px);
        else if (a != 0)
            blendBlock(p, pitch, rows, cols, px);
    };
    for (; n >= 4; n -= 4, t += 4 * step, d += 16 * cols) {
        uint32_t p[4];
        for (int i = 0; i < 4; ++i) p[i] = look(load32(t + i * step));
        if ((p[0] | p[1] | p[2] | p[3]) < 0x01000000u) continue;  // all clear
        if ((p[0] & p[1] & p[2] & p[3]) >= 0xFF000000u) {
            if constexpr (K == 2) {
                // Written as plain stores of each texel twice, which compilers turn into a
                // few wide ones.
                for (int k = 0; k < rows; ++k)
                    for (int i = 0; i < 4; ++i) {
                        store32(d + k * pitch + 8 * i, p[i]);
                        store32(d + k * pitch + 8 * i + 4, p[i]);
                    }
            } else {
                for (int i = 0; i < 4; ++i) opaque(d + 4 * cols * i, p[i]);
            }
            continue;
        }
        for (int i = 0; i < 4; ++i) one(d + 4 * cols * i, p[i]);
    }
    for (; n > 0; --n, t += step, d += 4 * cols) one(d, look(load32(t)));
}

// One texel row onto `rows` pixel rows. `run` holds (texel column, pixels) pairs along the
// row; runs [b, e) are all `cols` pixels wide, `step` texels apart (b = e = 0 when they
// are not), so they are drawn as one span.
template <class Look>
void drawRow(uint8_t* d, int pitch, int rows, const uint8_t* srow, const int* run, int runs, int b,
             int e, int cols, int step, Look look) {
    for (int r = 0; r < b; ++r) {
        fillBlock(d, pitch, rows, run[2 * r + 1], look(load32(srow + run[2 * r] * 4)));
        d += 4 * run[2 * r + 1];
    }
    if (e > b) {
        const uint8_t* t = srow + run[2 * b] * 4;
        const ptrdiff_t stride = ptrdiff_t(step) * 4;
        if (cols == 2 && rows == 2)
            drawSpan<2, 2>(d, pitch, rows, cols, t, stride, e - b, look);
        else if (cols == 1 && rows == 1)
            drawSpan<1, 1>(d, pitch, rows, cols, t, stride, e - b, look);
        else
            drawSpan<0, 0>(d, pitch, rows, cols, t, stride, e - b, look);
        d += 4 * cols * (e - b);
    }
    for (int r = e; r < runs; ++r) {
        fillBlock(d, pitch, rows, run[2 * r + 1], look(load32(srow + run[2 * r] * 4)));
        d += 4 * run[2 * r + 1];
    }
}

}  // namespace

int SoftwareRaster::firstPixel(double edge) {
    return static_cast<int>(std::ceil(edge - 0.5 - kEdgeBias));
}

bool SoftwareRaster::canDrawInto(uint32_t f) {
    // Bytes R, G, B, A/X or B, G, R, A/X (the machine is little-endian, see above).
    return f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_XBGR8888 ||
           f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_XRGB8888;
}

SoftwareRaster::SoftwareRaster(SDL_Surface* target) : target_(target) {
    if (target_ && !canDrawInto(target_->format->format)) target_ = nullptr;
    const uint32_t f = target_ ? target_->format->format : 0;
    blueFirst_ = f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_XRGB8888;
    setClip(false);
    if (target_) cols_.resize(static_cast<size_t>(target_->w));
}

uint32_t SoftwareRaster::pictureFormat() const {
    return blueFirst_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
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
    if (pic->format->format != pictureFormat()) return;
    if (blueFirst_) std::swap(tint.r, tint.b);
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
    int x0 = std::max(clipX0_, firstPixel(minX));
    int x1 = std::min(clipX1_, firstPixel(maxX));
    int y0 = std::max(clipY0_, firstPixel(minY));
    int y1 = std::min(clipY1_, firstPixel(maxY));
    if (x0 >= x1 || y0 >= y1) return;

    const bool modulate = !(tint == Color3::White) || opacity != 255;
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, op = opacity;
    auto* dst = static_cast<uint8_t*>(target_->pixels);
    const auto* src = static_cast<const uint8_t*>(pic->pixels);
    const int dpitch = target_->pitch, spitch = pic->pitch;

    if (ib == 0 && ic == 0) {
        // Axis-aligned (the usual case): texel columns depend on x only, rows on y only.
        while (x0 < x1) {
            const double u = ia * (x0 + 0.5) + itx + kEdgeBias;
            if (u >= 0 && u < sw) break;
            ++x0;
        }
        while (x1 > x0) {
            const double u = ia * (x1 - 0.5) + itx + kEdgeBias;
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
                sx + std::clamp(static_cast<int>(std::floor(ia * (x + 0.5) + itx + kEdgeBias)), 0,
                                sw - 1);
            if (runs > 0 && cols_[static_cast<size_t>(2 * runs - 2)] == col) {
                ++cols_[static_cast<size_t>(2 * runs - 1)];
            } else {
                cols_[static_cast<size_t>(2 * runs)] = col;
                cols_[static_cast<size_t>(2 * runs + 1)] = 1;
                ++runs;
            }
        }
        const int* run = cols_.data();
        // The middle runs, between a first and a last one that the edges may cut short,
        // usually cover the same number of pixels each, one texel column after another.
        int b = runs > 1 && run[1] != run[3] ? 1 : 0;
        int e = runs > b + 1 && run[2 * runs - 1] != run[2 * b + 1] ? runs - 1 : runs;
        const int cols = run[2 * b + 1];
        const int step = e - b > 1 ? run[2 * b + 2] - run[2 * b] : 1;
        for (int r = b + 1; r < e && e > b; ++r)
            if (run[2 * r + 1] != cols || run[2 * r] - run[2 * r - 2] != step) b = e = 0;
        // Rows that show the same texel row are drawn together: one look at each texel
        // covers a whole block of pixels.
        for (int y = y0; y < y1;) {
            const double v = id * (y + 0.5) + ity + kEdgeBias;
            if (!(v >= 0 && v < sh)) {
                ++y;
                continue;
            }
            const int row = static_cast<int>(v);
            int rows = 1;
            while (y + rows < y1) {
                const double nv = id * (y + rows + 0.5) + ity + kEdgeBias;
                if (!(nv >= 0 && nv < sh) || static_cast<int>(nv) != row) break;
                ++rows;
            }
            const uint8_t* srow = src + (sy + row) * spitch;
            uint8_t* base = dst + y * dpitch + x0 * 4;
            if (modulate)
                drawRow(base, dpitch, rows, srow, run, runs, b, e, cols, step,
                        Tinted{tr, tg, tb, op});
            else
                drawRow(base, dpitch, rows, srow, run, runs, b, e, cols, step, Untinted{});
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
    if (blueFirst_) std::swap(c.r, c.b);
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
