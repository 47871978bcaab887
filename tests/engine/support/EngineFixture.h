// A running scene on the headless backend, over an asset folder the test fills with the
// pictures and files it needs. Pixels of a rendered frame can be read back.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/app/Context.h"
#include "engine/backend/headless/Runner.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace eng {
// Readable values in failure messages.
inline void PrintTo(const Size& s, std::ostream* o) {
    *o << s.width << "x" << s.height;
}
inline void PrintTo(const Vec2& v, std::ostream* o) {
    *o << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Rect& r, std::ostream* o) {
    *o << "(" << r.origin.x << ", " << r.origin.y << " " << r.size.width << "x" << r.size.height
       << ")";
}
}  // namespace eng

namespace eng::test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// A fresh folder, removed afterwards.
class TempAssets {
  public:
    const std::string& root() const { return dir_.path(); }

    // A PNG of w x h whose pixel (x, y) (y down, as stored) is `at(x, y)`.
    void picture(const std::string& rel, int w, int h, const std::function<Rgba(int, int)>& at) {
        std::filesystem::create_directories(std::filesystem::path(dir_.file(rel)).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = at(x, y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        ASSERT_EQ(IMG_SavePNG(s, dir_.file(rel).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    void solid(const std::string& rel, int w, int h, Rgba c) {
        picture(rel, w, h, [c](int, int) { return c; });
    }
    void text(const std::string& rel, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(dir_.file(rel)).parent_path());
        std::ofstream(dir_.file(rel), std::ios::binary) << content;
    }

  private:
    TempDir dir_{"qrn-engine"};
};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Shot = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Pixel (x, y) of an RGBA32 surface, y down from the top of the window.
inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

class EngineTest : public testing::Test {
  protected:
    explicit EngineTest(Size frame = {750, 1334}) {
        headless::RunnerOptions o;
        o.assetRoot = assets.root();
        o.frameSize = frame;
        runner = std::make_unique<headless::Runner>(o);
        scene = Scene::create();
        runner->director().runWithScene(scene);
    }

    Context& ctx() { return runner->context(); }
    Director& director() { return runner->director(); }
    void frames(int n = 1) { runner->frames(n); }
    Shot shot() { return Shot(runner->render()); }

    TempAssets assets;
    std::unique_ptr<headless::Runner> runner;
    Ref<Scene> scene;
};

}  // namespace eng::test
