// One frame of 300 sprites, 64 x 64 pixels drawn at scale 2, on a 750 x 1334 software target:
// - EngineSprites: the engine's software path (its own rasterizer into a surface, as the
//   headless backend and a window without a GPU draw);
// - EngineSpritesOnSdlSoftware: the engine's Renderer driving SDL's software renderer;
// - PlainSdlSprites: the same picture at the same rectangles with plain SDL calls
//   (SDL_RenderCopyF) on SDL's software renderer.
// Target: 4 ms or less, and within 1.3 x of plain SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/backend/headless/Runner.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

using eng::Ref;

constexpr int kWidth = 750, kHeight = 1334, kSprites = 300, kSide = 64;
constexpr float kScale = 2;

// A round picture with clear corners and a soft edge, so blending does real work.
SDL_Surface* picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 4), p[2] = 160;
            p[3] = d < 28 ? 255 : d < 32 ? 128 : 0;
        }
    return s;
}

// Where sprite i sits: a grid over the whole screen, overlapping like a busy scene.
eng::Vec2 place(int i) {
    return {40 + static_cast<float>(i % 15) * 48, 60 + static_cast<float>(i / 15) * 64};
}

struct SoftwareTarget {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The same frame with plain SDL calls.
class PlainFrame {
  public:
    explicit PlainFrame(SDL_Renderer* r) : r_(r), pic_(picture()) {
        tex_ = SDL_CreateTextureFromSurface(r, pic_);
        SDL_SetTextureScaleMode(tex_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
        const float side = kSide * kScale;
        for (int i = 0; i < kSprites; ++i) {
            const eng::Vec2 p = place(i);  // the sprite's centre, y up
            rects_.push_back({p.x - side / 2, kHeight - p.y - side / 2, side, side});
        }
    }
    ~PlainFrame() {
        SDL_DestroyTexture(tex_);
        SDL_FreeSurface(pic_);
    }
    void draw() {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        for (const SDL_FRect& rect : rects_) SDL_RenderCopyF(r_, tex_, nullptr, &rect);
        SDL_RenderFlush(r_);
    }

  private:
    SDL_Renderer* r_;
    SDL_Surface* pic_;
    SDL_Texture* tex_ = nullptr;
    std::vector<SDL_FRect> rects_;
};

// Pixels that differ by more than rounding between two frames of the same size.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > 2) {
                    ++n;
                    break;
                }
        }
    return n;
}

// The scene every engine variant draws.
struct SpriteScene {
    eng::headless::Runner runner;
    Ref<eng::Scene> scene = eng::Scene::create();
    SpriteScene() {
        auto texture = std::make_shared<eng::Texture>("bench/round.png", picture());
        for (int i = 0; i < kSprites; ++i) {
            auto s = eng::Sprite::create(runner.context());
            s->setTexture(texture);
            s->setPosition(place(i));
            s->setScale(kScale);
            scene->addChild(s);
        }
        runner.director().runWithScene(scene);
    }
};

void EngineSprites(benchmark::State& state) {
    SpriteScene s;
    SoftwareTarget target;
    eng::Renderer renderer;
    renderer.setCanvas(target.surface);
    for (auto _ : state) {
        s.runner.director().drawScene(renderer);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
    // The comparison only holds if both draw the same picture.
    SoftwareTarget plain;
    PlainFrame(plain.renderer).draw();
    state.counters["pixels_unlike_plain_sdl"] = differingPixels(target.surface, plain.surface);
}
BENCHMARK(EngineSprites)->Unit(benchmark::kMillisecond);

void EngineSpritesOnSdlSoftware(benchmark::State& state) {
    SpriteScene s;
    SoftwareTarget target;
    eng::Renderer renderer(target.renderer);
    for (auto _ : state) {
        s.runner.director().drawScene(renderer);
        SDL_RenderFlush(target.renderer);
    }
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(EngineSpritesOnSdlSoftware)->Unit(benchmark::kMillisecond);

void PlainSdlSprites(benchmark::State& state) {
    SoftwareTarget target;
    PlainFrame frame(target.renderer);
    for (auto _ : state) frame.draw();
}
BENCHMARK(PlainSdlSprites)->Unit(benchmark::kMillisecond);

}  // namespace
