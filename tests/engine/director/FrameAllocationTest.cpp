// A steady frame allocates nothing: timers, actions, input dispatch, the store's frame end
// and the draw walk all reuse what they grew the first time. This program counts every heap
// allocation, so it is its own test executable.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../support/EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/render/Renderer.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements pair malloc with free; GCC cannot see that through inlined allocators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace eng::test {
namespace {

struct Clip : Node {
    bool clipRect(Rect& local) const override {
        local = {0, 0, 500, 500};
        return true;
    }
};

class FrameAllocation : public EngineTest {};

TEST_F(FrameAllocation, SteadyFramesAllocateNothing) {
    assets.solid("s.png", 16, 16, {200, 100, 50, 255});
    assets.text("f.fnt",
                "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
                "page id=0 file=\"s.png\"\n"
                "char id=48 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=0\n");
    auto clip = std::make_shared<Clip>();
    scene->addChild(clip);
    for (int i = 0; i < 100; ++i) {
        auto s = Sprite::create(ctx(), "s.png");
        s->setPosition(static_cast<float>(i * 7 % 700), static_cast<float>(i * 13 % 1300));
        s->setScale(2);
        s->setRotation(i % 3 == 0 ? 30.0f : 0.0f);
        s->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})));
        if (i % 5 == 0)
            s->schedule(
                "t", [](float) {}, i % 2 ? 0.0f : 0.5f);
        (i % 2 ? static_cast<Node*>(clip.get()) : scene.get())->addChild(s);
    }
    auto label = Label::createWithBMFont(ctx(), "f.fnt", "000");
    label->setPosition(300, 300);
    scene->addChild(label);
    auto l = TouchListener::create();
    l->onBegan = [](Touch&) { return true; };
    scene->addTouchListener(l);

    Shot canvas(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32));
    Renderer renderer;
    renderer.setCanvas(canvas.get());
    for (int i = 0; i < 90; ++i) {  // warm up: every list reaches its size
        frames(1);
        director().drawScene(renderer);
    }
    const long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        director().drawScene(renderer);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(renderer.drawCalls(), 100);
}

}  // namespace
}  // namespace eng::test
