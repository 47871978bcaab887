/*
 * Paints five flat bitmaps into a temporary directory, opens a harness with that directory as its
 * asset root, and on start() runs a scene whose rearmost node counts the touches that get through
 * to it. The pictures are on disk before the harness exists, and the scene is built inside the
 * launch callback, where a context is at hand.
 */
#include "UiFixture.h"

#include <SDL.h>

#include "engine/app/Context.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Scene.h"

namespace eng::test {

namespace {

// A free void function because gtest's fatal assertions can't sit in a constructor; a failed one
// leaves only this helper, and the constructor carries on.
void writePicture(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

}  // namespace

UiTest::UiTest() {
    writePicture(dir_.file("button.bmp"), 100, 50, 200, 40, 40);
    writePicture(dir_.file("button_on.bmp"), 100, 50, 40, 200, 40);
    writePicture(dir_.file("button_off.bmp"), 100, 50, 90, 90, 90);
    writePicture(dir_.file("wide.bmp"), 160, 60, 40, 40, 200);
    writePicture(dir_.file("block.bmp"), 40, 40, 255, 0, 0);
    HarnessOptions options;
    options.assetRoot = dir_.path();
    harness_ = std::make_unique<Harness>(options);
}

UiTest::~UiTest() {
    harness_.reset();  // before the application it runs
}

void UiTest::start(const std::function<void(Context&, Node& scene)>& build) {
    // Takes `build` by copy, since the callback is stored in `app_`.
    app_.launch = [this, build](Context& ctx) {
        auto scene = Scene::create();
        auto catcher = Node::create();
        auto listener = TouchListener::create();
        listener->swallow = true;
        listener->onBegan = [this](Touch&) {
            ++behindBegan_;
            return true;
        };
        catcher->addTouchListener(listener);
        scene->addChild(catcher, -1000);
        build(ctx, *scene);
        ctx.director().runWithScene(scene);
        return true;
    };
    ASSERT_TRUE(h().start(app_));
    h().frames(1);
}

}  // namespace eng::test
