/*
 * Draws at a whole scale and reaches a fractional window scale with one bilinear stretch.
 * planDrawing() picks the whole scale and the drawn size; windowPicture() then duplicates the
 * drawn surface or stretches it through a SmoothStretch. There, prepare() tabulates source
 * positions and weights, and run() filters source rows across into two 16-bit row buffers and
 * blends those down into each window row. prepare() has to come first, since run() draws nothing
 * when the surfaces differ from the prepared sizes. The row buffers belong to the object, so one
 * object cannot run on two threads at once.
 */
#include "engine/render/WindowScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 where the processor has it, chosen when the program runs; the browser build and
// other processors keep the portable loops.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define QRN_X86_KERNELS 1
#endif

namespace eng {

// A scale within 0.001 of a whole number is drawn directly, and so is zero, a negative or NaN,
// since `!(scale > 0)` catches all three. At scale 1.35 and 1000 pixels wide, `whole` is 1, the
// ratio 0.7407 and the drawn width 740.74, rounded up to 741. At 0.5 `whole` stays 1, so the drawn
// picture is twice the window's size and the stretch shrinks it.
DrawPlan planDrawing(const Viewport& window) {
    DrawPlan p;
    p.drawn = window;
    const float whole = std::max(1.0f, std::floor(window.scale + 1e-3f));
    if (!(window.scale > 0) || std::fabs(window.scale - whole) < 1e-3f) return p;
    p.stretched = true;
    p.drawn.scale = whole;
    const double ratio = static_cast<double>(whole) / window.scale;
    p.drawn.pixelWidth = static_cast<int>(std::ceil(window.pixelWidth * ratio - 1e-3));
    p.drawn.pixelHeight = static_cast<int>(std::ceil(window.pixelHeight * ratio - 1e-3));
    return p;
}

SDL_Surface* windowPicture(SDL_Surface* drawn, const Viewport& window, const DrawPlan& plan) {
    if (!drawn) return nullptr;
    if (!plan.stretched) return SDL_DuplicateSurface(drawn);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, window.pixelWidth, window.pixelHeight, 32,
                                                      drawn->format->format);
    if (!out) return nullptr;
    SmoothStretch stretch;
    // The ratio comes from the scales, not from the widths: 741 / 1000 is 0.741 where the true
    // step is 0.7407, and the picture would drift across the window.
    stretch.prepare(drawn->w, drawn->h, out->w, out->h, plan.drawn.scale / window.scale);
    stretch.run(drawn, out, 0, out->h);
    return out;
}

namespace {
// Channel differences lie in -255..255, so the largest product is 255 * 128 = 32640, just under
// 32767. One more bit would overflow the 16-bit lanes of the SIMD kernels.
constexpr int kWeightBits = 7;  // (b - a) * weight stays within 16 bits
constexpr double kWeightOne = 1 << kWeightBits;

// First source index and the next one's weight for each of `n` target positions, the
// target's centre at `(i + 0.5) * ratio - 0.5 + offset` in source pixels.
void weights(int n, int sourceSize, double ratio, double offset, std::vector<int>& first,
             std::vector<int16_t>& weight) {
    // With a ratio of 0.5 over 2 source pixels, targets 0 to 3 fall at -0.25, 0.25, 0.75 and 1.25,
    // clamped to 0, 0.25, 0.75 and 1. The index is 0 for all four and the weights are 0, 32, 96
    // and 128. With a positive ratio the indices never decrease, which the binary searches in
    // windowRowsOf() and windowColumnsOf() need.
    first.resize(static_cast<size_t>(n));
    weight.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double at = (i + 0.5) * ratio - 0.5 + offset;
        at = std::clamp(at, 0.0, static_cast<double>(sourceSize - 1));
        int k = static_cast<int>(at);
        // The last source pixel is reached as the neighbour of the one before it, at full weight,
        // so index k + 1 stays inside the source. A single source pixel gets index 0 and weight 0.
        if (k >= sourceSize - 1) k = std::max(0, sourceSize - 2);
        first[static_cast<size_t>(i)] = k;
        const double w = sourceSize > 1 ? (at - k) : 0;
        weight[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(w * kWeightOne));
    }
}

// A row's columns: first source column, the next one's weight, and that weight four times.
struct Columns {
    const int* col;
    const int16_t* wx;
    const int16_t* wx4;
};

// Finishes the columns the SIMD kernels leave, so its rounding has to match theirs. The shift
// rounds toward minus infinity: from 10 to 5 at weight 32 gives -160 >> 7 = -2, so 8.
void filterPortable(const uint8_t* s, int16_t* out, const Columns& k, int x, int x1) {
    for (; x < x1; ++x) {
        const uint8_t* p = s + 4 * k.col[x];
        const int w = k.wx[x];
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = static_cast<int16_t>(p[c] + (((p[4 + c] - p[c]) * w) >> kWeightBits));
    }
}

// Two filtered rows blended down into window pixels.
void blendPortable(const int16_t* a, const int16_t* b, uint8_t* d, int wy, int x, int x1) {
    for (; x < x1; ++x)
        for (int c = 0; c < 4; ++c) {
            const int av = a[4 * x + c], bv = b[4 * x + c];
            d[4 * x + c] = static_cast<uint8_t>(av + (((bv - av) * wy) >> kWeightBits));
        }
}

#if defined(__SSE2__)
constexpr bool kHaveSse2 = true;

// Each returns the first column it left for a narrower kernel.
int filterSse2(const uint8_t* s, int16_t* out, const Columns& k, int x, int x1) {
    // Each 8-byte load takes in texels col[x] and col[x] + 1, which exist because weights() stops
    // at sourceSize - 2. A source one pixel wide must not come here.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 2 <= x1; x += 2) {
        // Each load is a texel and its right neighbour.
        const __m128i p0 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k.col[x])), zero);
        const __m128i p1 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k.col[x + 1])), zero);
        const __m128i a = _mm_unpacklo_epi64(p0, p1), b = _mm_unpackhi_epi64(p0, p1);
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.wx4 + 4 * x));
        const __m128i r =
            _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), w), kWeightBits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), r);
    }
    return x;
}

int blendSse2(const int16_t* a, const int16_t* b, uint8_t* d, int wy, int x, int x1) {
    const __m128i w = _mm_set1_epi16(static_cast<int16_t>(wy));
    for (; x + 4 <= x1; x += 4) {
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * x));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * x));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * x + 8));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * x + 8));
        const __m128i r0 = _mm_add_epi16(
            a0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b0, a0), w), kWeightBits));
        const __m128i r1 = _mm_add_epi16(
            a1, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b1, a1), w), kWeightBits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_packus_epi16(r0, r1));
    }
    return x;
}
#else
constexpr bool kHaveSse2 = false;
#endif

#if defined(QRN_X86_KERNELS)
// Four window pixels a step: texel pairs gathered, their first and second texels parted.
__attribute__((target("avx2"))) int filterAvx2(const uint8_t* s, int16_t* out, const Columns& k,
                                               int x, int x1) {
    for (; x + 4 <= x1; x += 4) {
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k.col[x]));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k.col[x + 1]));
        const __m128i p2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k.col[x + 2]));
        const __m128i p3 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 4 * k.col[x + 3]));
        // [a0 b0 a1 b1] and [a2 b2 a3 b3] -> [a0 a1 b0 b1], [a2 a3 b2 b3].
        const __m128i lo = _mm_shuffle_epi32(_mm_unpacklo_epi64(p0, p1), 0xD8);
        const __m128i hi = _mm_shuffle_epi32(_mm_unpacklo_epi64(p2, p3), 0xD8);
        // The low halves of `lo` and `hi` are the four left texels and the high halves the four
        // right ones, so the widened pixels are already in order and the result needs no permute.
        const __m256i a = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(lo, hi));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_unpackhi_epi64(lo, hi));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k.wx4 + 4 * x));
        const __m256i r = _mm256_add_epi16(
            a, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(b, a), w), kWeightBits));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x), r);
    }
    return x;
}

// The target attribute allows AVX2 here in a build that does not assume it, so a processor without
// AVX2 must never reach this call. run() goes by kernel_, which is set only after asking
// available().
__attribute__((target("avx2"))) int blendAvx2(const int16_t* a, const int16_t* b, uint8_t* d,
                                              int wy, int x, int x1) {
    const __m256i w = _mm256_set1_epi16(static_cast<int16_t>(wy));
    for (; x + 8 <= x1; x += 8) {
        const auto* pa = reinterpret_cast<const __m256i*>(a + 4 * x);
        const auto* pb = reinterpret_cast<const __m256i*>(b + 4 * x);
        const __m256i a0 = _mm256_loadu_si256(pa), a1 = _mm256_loadu_si256(pa + 1);
        const __m256i b0 = _mm256_loadu_si256(pb), b1 = _mm256_loadu_si256(pb + 1);
        const __m256i r0 = _mm256_add_epi16(
            a0, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(b0, a0), w), kWeightBits));
        const __m256i r1 = _mm256_add_epi16(
            a1, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(b1, a1), w), kWeightBits));
        // packus works within each 128-bit half: put the four 64-bit quarters back in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * x),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(r0, r1), 0xD8));
    }
    return x;
}
#endif

}  // namespace

// Equal arguments return at once and keep the tables. Columns start at the left edge with no
// offset, while rows are shifted by what the drawn picture has over: 100 window rows at ratio
// 0.7407 span 74.07 of 75 drawn rows, so the offset is 0.93.
void SmoothStretch::prepare(int drawnWidth, int drawnHeight, int windowWidth, int windowHeight,
                            double drawnPerWindow) {
    if (drawnWidth == sw_ && drawnHeight == sh_ && windowWidth == dw_ && windowHeight == dh_ &&
        drawnPerWindow == ratio_)
        return;
    sw_ = drawnWidth, sh_ = drawnHeight, dw_ = windowWidth, dh_ = windowHeight;
    ratio_ = drawnPerWindow;
    weights(dw_, sw_, ratio_, 0, col_, wx_);
    // Each column's weight once per channel, ready to load two pixels' worth at a time.
    wx4_.assign(static_cast<size_t>(dw_) * 4 + 8, 0);
    for (size_t x = 0; x < wx_.size(); ++x) std::fill_n(&wx4_[4 * x], 4, wx_[x]);
    // Bottom edges in line: the drawn picture's rows above the window's top are skipped.
    weights(dh_, sh_, ratio_, sh_ - dh_ * ratio_, row_, wy_);
    upper_.assign(static_cast<size_t>(dw_) * 4 + 8, 0);
    lower_.assign(static_cast<size_t>(dw_) * 4 + 8, 0);
    upperRow_ = lowerRow_ = -1;
}

// The search starts from y0 - 1 because a window row whose first source row is y0 - 1 also blends
// in y0. With row_ = 0, 0, 1, 1, 2, drawn rows [1, 2) give window rows [0, 4).
void SmoothStretch::windowRowsOf(int y0, int y1, int& out0, int& out1) const {
    // Row y reads source rows row_[y] and row_[y] + 1.
    const auto lo = std::lower_bound(row_.begin(), row_.end(), y0 - 1);
    const auto hi = std::lower_bound(row_.begin(), row_.end(), y1);
    out0 = static_cast<int>(lo - row_.begin());
    out1 = static_cast<int>(hi - row_.begin());
}

void SmoothStretch::windowColumnsOf(int x0, int x1, int& out0, int& out1) const {
    const auto lo = std::lower_bound(col_.begin(), col_.end(), x0 - 1);
    const auto hi = std::lower_bound(col_.begin(), col_.end(), x1);
    out0 = static_cast<int>(lo - col_.begin());
    out1 = static_cast<int>(hi - col_.begin());
}

bool SmoothStretch::available(Kernel k) {
    switch (k) {
        case Kernel::Portable:
            return true;
        case Kernel::Sse2:
            return kHaveSse2;
        case Kernel::Avx2:
#if defined(QRN_X86_KERNELS)
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

std::string SmoothStretch::kernelName(Kernel k) {
    switch (k) {
        case Kernel::Portable:
            return "portable";
        case Kernel::Sse2:
            return "SSE2";
        case Kernel::Avx2:
            return "AVX2";
    }
    return "?";
}

SmoothStretch::Kernel SmoothStretch::bestKernel() {
    for (Kernel k : {Kernel::Avx2, Kernel::Sse2})
        if (available(k)) return k;
    return Kernel::Portable;
}

void SmoothStretch::useKernel(Kernel k) {
    // A kernel the machine lacks is replaced by the best one, not by Portable, so kernel() may
    // differ from what was asked.
    kernel_ = available(k) ? k : bestKernel();
}

// One source row filtered across to the window's width, 16 bits a channel.
void SmoothStretch::filterRow(const uint8_t* s, int16_t* out, int x0, int x1) const {
    // One source column has no right neighbour to load, so its texel fills the whole range.
    if (sw_ < 2) {
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) out[4 * x + c] = s[c];
        return;
    }
    const Columns cols{col_.data(), wx_.data(), wx4_.data()};
    int x = x0;
#if defined(QRN_X86_KERNELS)
    // Each kernel passes on the column where it stopped: for columns 0 to 6, AVX2 does 0-3, SSE2
    // 4-5 and the portable loop 6.
    if (kernel_ == Kernel::Avx2) x = filterAvx2(s, out, cols, x, x1);
#endif
#if defined(__SSE2__)
    if (kernel_ != Kernel::Portable) x = filterSse2(s, out, cols, x, x1);
#endif
    filterPortable(s, out, cols, x, x1);
}

void SmoothStretch::run(const SDL_Surface* drawn, SDL_Surface* window, int y0, int y1, int x0,
                        int x1) {
    // The tables hold indices for the prepared sizes only and would reach outside a smaller
    // surface.
    if (!drawn || !window || drawn->w != sw_ || drawn->h != sh_ || window->w != dw_ ||
        window->h != dh_ || sh_ < 1)
        return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, dh_);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, dw_);
    const auto* src = static_cast<const uint8_t*>(drawn->pixels);
    // The drawn picture may have changed since the rows were filtered.
    upperRow_ = lowerRow_ = -1;
    for (int y = y0; y < y1; ++y) {
        const int r = row_[static_cast<size_t>(y)];
        const int r2 = std::min(r + 1, sh_ - 1);
        // Going down one source row, from 3 to 4, the old lower row becomes the upper one:
        // swapping the buffers saves filtering it again, and only row 5 is filtered below. Window
        // rows that share a source row filter nothing new.
        if (upperRow_ != r) {
            if (lowerRow_ == r) {
                std::swap(upper_, lower_);
                std::swap(upperRow_, lowerRow_);
            } else {
                filterRow(src + static_cast<ptrdiff_t>(r) * drawn->pitch, upper_.data(), x0, x1);
                upperRow_ = r;
            }
        }
        if (lowerRow_ != r2) {
            filterRow(src + static_cast<ptrdiff_t>(r2) * drawn->pitch, lower_.data(), x0, x1);
            lowerRow_ = r2;
        }
        auto* d = static_cast<uint8_t*>(window->pixels) + static_cast<ptrdiff_t>(y) * window->pitch;
        const int16_t wy = wy_[static_cast<size_t>(y)];
        const int16_t* a = upper_.data();
        const int16_t* b = lower_.data();
        int x = x0;
#if defined(QRN_X86_KERNELS)
        if (kernel_ == Kernel::Avx2) x = blendAvx2(a, b, d, wy, x, x1);
#endif
#if defined(__SSE2__)
        if (kernel_ != Kernel::Portable) x = blendSse2(a, b, d, wy, x, x1);
#endif
        blendPortable(a, b, d, wy, x, x1);
    }
}

}  // namespace eng
