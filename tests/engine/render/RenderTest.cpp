// Drawing through the software renderer, read back pixel by pixel: placement at every window
// scale, orientation (rotation clockwise, flips), tint and opacity, clipping, draw order.
#include <gtest/gtest.h>

#include "../support/EngineFixture.h"
#include "engine/node/Sprite.h"
#include "engine/render/Renderer.h"

namespace eng::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class Render : public EngineTest {
  protected:
    Render() {
        assets.solid("red.png", 20, 20, kRed);
        assets.solid("white.png", 20, 20, kWhite);
        // Quadrants as stored (y down): red top-left, green top-right, blue bottom-left,
        // white bottom-right.
        assets.picture("quad.png", 20, 20, [](int x, int y) {
            if (y < 10) return x < 10 ? kRed : kGreen;
            return x < 10 ? kBlue : kWhite;
        });
    }
    // Pixel of a design point on the current frame.
    Rgba at(SDL_Surface* s, float x, float y) {
        const float k = director().contentScale();
        return pixelAt(s, static_cast<int>(x * k),
                       static_cast<int>(director().frameSize().height - y * k));
    }
    Ref<Sprite> add(const std::string& path, Vec2 pos, int z = 0) {
        auto s = Sprite::create(ctx(), path);
        s->setPosition(pos);
        scene->addChild(s, z);
        return s;
    }
};

TEST_F(Render, PlacesDesignUnitsAtEveryWindowScale) {
    const Size frames[] = {{750, 1334}, {375, 667}, {1500, 2668}, {720, 1600}};
    auto s = add("red.png", {100, 100});
    s->setAnchorPoint({0, 0});
    s->setScale(2);  // covers 100..140 both ways
    for (Size f : frames) {
        director().setFrameSize(f);
        Shot shot = this->shot();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, static_cast<int>(f.width));
        EXPECT_EQ(at(shot.get(), 120, 120), kRed) << f.width;
        EXPECT_EQ(at(shot.get(), 101, 139), kRed) << f.width;
        EXPECT_EQ(at(shot.get(), 95, 120), kBlack) << f.width;
        EXPECT_EQ(at(shot.get(), 120, 145), kBlack) << f.width;
        EXPECT_EQ(at(shot.get(), 120, 95), kBlack) << f.width;
    }
}

TEST_F(Render, RotationIsClockwiseAndFlipsMirror) {
    struct Case {
        const char* what;
        float rotation, scaleX;
        bool flipX, flipY;
        Rgba topLeft, topRight, bottomLeft;
    };
    const Case cases[] = {
        {"as drawn", 0, 4, false, false, kRed, kGreen, kBlue},
        {"flipped x", 0, 4, true, false, kGreen, kRed, kWhite},
        {"flipped y", 0, 4, false, true, kBlue, kWhite, kRed},
        {"a quarter turn clockwise", 90, 4, false, false, kBlue, kRed, kWhite},
        {"half a turn", 180, 4, false, false, kWhite, kBlue, kGreen},
        {"negative scale x", 0, -4, false, false, kGreen, kRed, kWhite},
    };
    auto s = add("quad.png", {375, 667});
    s->setScaleY(4);  // 80 x 80 around the centre
    for (const Case& c : cases) {
        s->setRotation(c.rotation);
        s->setScaleX(c.scaleX);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        Shot shot = this->shot();
        EXPECT_EQ(at(shot.get(), 355, 687), c.topLeft) << c.what;
        EXPECT_EQ(at(shot.get(), 395, 687), c.topRight) << c.what;
        EXPECT_EQ(at(shot.get(), 355, 647), c.bottomLeft) << c.what;
    }
}

TEST_F(Render, TintAndOpacityAndItsCascade) {
    auto parent = add("white.png", {100, 100});
    parent->setColor({255, 0, 0});
    parent->setOpacity(128);
    auto child = Sprite::create(ctx(), "white.png");
    child->setPosition(200, 10);  // in the parent's coordinates: away from it
    parent->addChild(child);

    Shot shot = this->shot();
    const Rgba tinted = at(shot.get(), 100, 100);
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_EQ(tinted.g, 0);
    EXPECT_EQ(at(shot.get(), 290, 100), kWhite);  // opacity does not cascade by default

    parent->setCascadeOpacity(true);
    shot = this->shot();
    EXPECT_NEAR(at(shot.get(), 290, 100).g, 128, 2);
}

struct ClipNode : Node {
    Rect clip;
    bool clipRect(Rect& local) const override {
        local = clip;
        return true;
    }
};

TEST_F(Render, ClipsIntersectAndPopBack) {
    auto outer = std::make_shared<ClipNode>();
    outer->clip = {0, 0, 50, 50};
    outer->setPosition(100, 100);
    scene->addChild(outer);
    auto inner = std::make_shared<ClipNode>();
    inner->clip = {25, 25, 100, 100};
    outer->addChild(inner);
    auto big = Sprite::create(ctx(), "white.png");
    big->setScale(20);  // 400 x 400 around (0, 0)
    inner->addChild(big);
    auto after = Sprite::create(ctx(), "red.png");  // drawn after the inner clip is popped
    after->setPosition(5, 5);
    outer->addChild(after, 1);
    auto outside = add("red.png", {300, 300});  // after both clips

    Shot shot = this->shot();
    EXPECT_EQ(at(shot.get(), 140, 140), kWhite);  // inside both
    EXPECT_EQ(at(shot.get(), 115, 140), kBlack);  // outside the inner clip
    EXPECT_EQ(at(shot.get(), 160, 140), kBlack);  // outside the outer clip
    EXPECT_EQ(at(shot.get(), 102, 102), kRed);    // the outer clip alone
    EXPECT_EQ(at(shot.get(), 300, 300), kRed);
    (void)outside;

    inner->clip = {60, 60, 10, 10};  // nothing in common with the outer clip
    shot = this->shot();
    EXPECT_EQ(at(shot.get(), 140, 140), kBlack);
    EXPECT_EQ(at(shot.get(), 65, 65), kBlack);
}

TEST_F(Render, DrawOrderFollowsZWithTiesInInsertionOrder) {
    add("red.png", {100, 100});
    add("white.png", {105, 100});     // same z, added later: on top
    add("quad.png", {110, 100}, -1);  // below both
    auto parent = add("red.png", {300, 300});
    auto under = Sprite::create(ctx(), "white.png");
    under->setPosition(10, 10);
    parent->addChild(under, -1);  // drawn before its parent
    Shot shot = this->shot();
    EXPECT_EQ(at(shot.get(), 102, 100), kWhite);
    EXPECT_EQ(at(shot.get(), 300, 300), kRed);
}

TEST_F(Render, HiddenNodesAndTheirChildrenAreNotDrawn) {
    auto parent = add("red.png", {100, 100});
    auto child = Sprite::create(ctx(), "white.png");
    child->setPosition(110, 10);
    parent->addChild(child);
    parent->setVisible(false);
    Shot shot = this->shot();
    EXPECT_EQ(at(shot.get(), 100, 100), kBlack);
    EXPECT_EQ(at(shot.get(), 200, 100), kBlack);
}

TEST_F(Render, OwnRasterizerAgreesWithSdlsRenderer) {
    // The same scene through SDL's software renderer and through the headless rasterizer.
    assets.picture("art.png", 16, 12, [](int x, int y) {
        return Rgba{uint8_t(x * 16), uint8_t(y * 20), 128,
                    uint8_t(x == 0    ? 0
                            : y == 11 ? 128
                                      : 255)};
    });
    struct Look {
        Vec2 pos;
        float scale, rotation;
        bool flip;
        Color3 tint;
        uint8_t opacity;
    };
    const Look looks[] = {{{100, 100}, 2, 0, false, Color3::White, 255},
                          {{300, 150}, 3, 0, true, {255, 128, 0}, 200},
                          {{500, 300}, 4, 0, false, Color3::White, 90},
                          {{620.3f, 300.6f}, 2, 0, false, Color3::White, 255},
                          {{200, 500}, 2, 30, false, Color3::White, 255},
                          {{450, 700}, 3, 135, true, {0, 255, 255}, 255},
                          {{600, 1000}, 1.5f, -90, false, Color3::White, 255}};
    auto clip = std::make_shared<ClipNode>();
    clip->clip = {0, 0, 700, 900};
    scene->addChild(clip);
    for (const Look& l : looks) {
        auto s = Sprite::create(ctx(), "art.png");
        s->setPosition(l.pos);
        s->setScale(l.scale);
        s->setRotation(l.rotation);
        s->setFlippedX(l.flip);
        s->setColor(l.tint);
        s->setOpacity(l.opacity);
        clip->addChild(s);
    }
    Shot ours = shot();

    Shot theirs(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(theirs.get());
    ASSERT_NE(soft, nullptr);
    {
        Renderer r(soft);
        director().drawScene(r);
        SDL_RenderFlush(soft);
    }
    SDL_DestroyRenderer(soft);

    // Axis-aligned pictures agree exactly; turned ones may sample a pixel's neighbour where
    // the two round differently, but never anything farther away.
    auto close = [](Rgba a, Rgba b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    int lit = 0, differAligned = 0, farOff = 0;
    for (int y = 0; y < 1334; ++y)
        for (int x = 0; x < 750; ++x) {
            const Rgba a = pixelAt(ours.get(), x, y), b = pixelAt(theirs.get(), x, y);
            if (!(b == kBlack)) ++lit;
            if (close(a, b)) continue;
            if (1334 - y < 400) ++differAligned;  // the looks that are not turned
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = close(a, pixelAt(theirs.get(), x + dx, y + dy));
            farOff += !near;
        }
    EXPECT_GT(lit, 7000);
    EXPECT_EQ(differAligned, 0);
    EXPECT_LT(farOff, lit / 100) << farOff << " of " << lit;
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A kept visible size survives a resize: the same area, scaled to fit between bars, with
// nothing drawn in the bars and touches mapped through the same bars.
TEST_F(Render, AKeptVisibleSizeIsLetterboxedAfterAResize) {
    director().setFrameSize({750, 1334});
    director().keepVisibleSize(true);
    auto s = add("red.png", {0, 0});
    s->setAnchorPoint({0, 0});
    s->setScale(50);                        // far wider than the visible area
    director().setFrameSize({1500, 1334});  // twice as wide: bars of 375 px either side
    EXPECT_EQ(director().visibleSize(), (Size{750, 1334}));
    EXPECT_FLOAT_EQ(director().contentScale(), 1);
    const Vec2 left = director().pixelToDesign({375, 1334});
    EXPECT_NEAR(left.x, 0, 1e-3);
    EXPECT_NEAR(left.y, 0, 1e-3);
    Shot shot = this->shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(pixelAt(shot.get(), 100, 600), kBlack);   // left bar
    EXPECT_EQ(pixelAt(shot.get(), 400, 600), kRed);     // the kept area
    EXPECT_EQ(pixelAt(shot.get(), 1400, 600), kBlack);  // right bar, though the sprite is there
    director().setFrameSize({375, 1334});  // narrower: half scale, bars above and below
    EXPECT_FLOAT_EQ(director().contentScale(), 0.5f);
    const Vec2 top = director().pixelToDesign({0, 333.5f});
    EXPECT_NEAR(top.y, 1334, 1e-2);
    director().keepVisibleSize(false);
    EXPECT_EQ(director().visibleSize(), (Size{750, 2668}));
}

}  // namespace
}  // namespace eng::test
