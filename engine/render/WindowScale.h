#pragma once
// How a frame reaches a window whose pixels per design unit are not a whole number. Pixel
// art drawn nearest-neighbour at such a scale shows uneven pixels (at 1.35, some art
// pixels 2 screen pixels wide and some 3), so the frame is drawn at the largest whole
// scale that fits (at least 1) and then stretched once, smoothly, to the window.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Surface;

namespace eng {

struct DrawPlan {
    // What is drawn: a whole scale, the same design origin, enough pixels to cover the window.
    Viewport drawn;
    // True when the drawn picture is then stretched to the window; false when it is the
    // window's own pixels (the window's scale is whole).
    bool stretched = false;
};

DrawPlan planDrawing(const Viewport& window);

// The window's picture of a frame drawn by `plan` into `drawn` (a new RGBA32 surface the
// caller frees; null if there is no memory for it): `drawn` itself when not stretched.
SDL_Surface* windowPicture(SDL_Surface* drawn, const Viewport& window, const DrawPlan& plan);

// Stretches a drawn picture onto the window's pixels with bilinear filtering, the way a
// GPU samples a texture with linear filtering: window pixel centres map back to the
// picture through the plan, with the bottom edges of both in line (y runs down, so the
// drawn picture's extra rows, if any, lie above the window's top). Both surfaces are 32-bit
// of the same layout; the channels are blended alike, whatever their order.
class SmoothStretch {
  public:
    // How the processor runs it: the same results whichever runs.
    enum class Kernel { Portable, Sse2, Avx2 };
    static bool available(Kernel k);
    static std::string kernelName(Kernel k);
    // The fastest the processor has, unless told otherwise (tests, benchmarks).
    void useKernel(Kernel k);
    Kernel kernel() const { return kernel_; }

    // Sizes in pixels; `drawnPerWindow` is the drawn scale over the window's.
    void prepare(int drawnWidth, int drawnHeight, int windowWidth, int windowHeight,
                 double drawnPerWindow);
    // Window rows [y0, y1), columns [x0, x1), from `drawn` into `window` (both of the
    // prepared sizes).
    void run(const SDL_Surface* drawn, SDL_Surface* window, int y0, int y1, int x0 = 0,
             int x1 = 1 << 30);
    // The window rows that drawn rows [y0, y1) reach; the same for columns.
    void windowRowsOf(int y0, int y1, int& out0, int& out1) const;
    void windowColumnsOf(int x0, int x1, int& out0, int& out1) const;

  private:
    void filterRow(const uint8_t* src, int16_t* out, int x0, int x1) const;

    Kernel kernel_ = bestKernel();
    static Kernel bestKernel();
    int sw_ = 0, sh_ = 0, dw_ = 0, dh_ = 0;
    double ratio_ = 1;
    std::vector<int> col_, row_;          // first source column / row of each window pixel
    std::vector<int16_t> wx_, wy_;        // weight of the next one, 0..128
    std::vector<int16_t> wx4_;            // wx_, each four times
    std::vector<int16_t> upper_, lower_;  // filtered source rows, reused while they serve
    int upperRow_ = -1, lowerRow_ = -1;
};

}  // namespace eng
