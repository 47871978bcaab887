// The smooth stretch from the frame drawn at a whole scale to a window at a fractional one,
// per million window pixels, for each way the processor can run it (portable, SSE2, AVX2
// where the machine has them): a whole window (a frame drawn afresh) and a band a fifth of
// its height (a changed area), at the window sizes the game opens on phones' and desktops'
// screens. The drawn picture is a frame of noise, so nothing is skipped for being flat.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/render/WindowScale.h"

namespace {

struct Pictures {
    SDL_Surface* drawn = nullptr;
    SDL_Surface* window = nullptr;
    eng::DrawPlan plan;
    eng::Viewport view;
    Pictures(int width, int height) {
        view.pixelWidth = width;
        view.pixelHeight = height;
        view.scale = static_cast<float>(width) / 750;
        plan = eng::planDrawing(view);
        drawn = SDL_CreateRGBSurfaceWithFormat(0, plan.drawn.pixelWidth, plan.drawn.pixelHeight, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
        window = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        std::mt19937 noise(7);
        auto* p = static_cast<uint32_t*>(drawn->pixels);
        for (int i = 0; i < drawn->w * drawn->h; ++i) p[i] = noise();
    }
    ~Pictures() {
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(window);
    }
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
};

void Stretch(benchmark::State& state) {
    const auto kernel = static_cast<eng::SmoothStretch::Kernel>(state.range(2));
    if (!eng::SmoothStretch::available(kernel)) return state.SkipWithError("not on this processor");
    Pictures p(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool band = state.range(3) != 0;
    eng::SmoothStretch stretch;
    stretch.useKernel(kernel);
    stretch.prepare(p.drawn->w, p.drawn->h, p.window->w, p.window->h,
                    p.plan.drawn.scale / p.view.scale);
    const int y0 = band ? p.window->h * 2 / 5 : 0;
    const int y1 = band ? y0 + p.window->h / 5 : p.window->h;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        stretch.run(p.drawn, p.window, y0, y1);
        benchmark::DoNotOptimize(p.window->pixels);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double megapixels = static_cast<double>(y1 - y0) * p.window->w / 1e6;
    state.counters["ms_per_Mpx"] =
        seconds * 1e3 / (megapixels * static_cast<double>(state.iterations()));
    state.SetLabel(eng::SmoothStretch::kernelName(kernel) + (band ? ", a band" : ", whole"));
}

void cases(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{736, 1309}, std::pair{1016, 1807}, std::pair{1080, 1920}})
        for (int kernel = 0; kernel < 3; ++kernel)
            for (int band = 0; band < 2; ++band) b->Args({w, h, kernel, band});
}

BENCHMARK(Stretch)->Apply(cases)->Unit(benchmark::kMicrosecond);

}  // namespace
