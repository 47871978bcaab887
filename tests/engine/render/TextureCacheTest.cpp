// Pictures by relative path: sizes, changing pictures, missing and refused paths (logged
// once, size 0, listed), and what survives clearing the cache.
#include <gtest/gtest.h>

#include <vector>

#include "../support/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/node/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng::test {
namespace {

class TextureCacheTest : public EngineTest {
  protected:
    TextureCacheTest() {
        assets.solid("ui/a.png", 30, 20, {255, 0, 0, 255});
        assets.solid("ui/b.png", 8, 64, {0, 0, 255, 255});
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TextureCacheTest() override { setLogSink(nullptr); }
    int linesMentioning(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l.find(s) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

TEST_F(TextureCacheTest, SpriteSizeIsItsPictureAndFollowsPictureChanges) {
    auto s = Sprite::create(ctx(), "ui/a.png");
    EXPECT_EQ(s->contentSize(), (Size{30, 20}));
    s->setTexture("ui/b.png");
    EXPECT_EQ(s->contentSize(), (Size{8, 64}));
    EXPECT_EQ(s->texturePath(), "ui/b.png");
    auto empty = Sprite::create(ctx());
    EXPECT_EQ(empty->contentSize(), (Size{0, 0}));
    EXPECT_EQ(ctx().textures().get("ui/a.png"), ctx().textures().get("ui/a.png"));
    EXPECT_TRUE(ctx().textures().missing().empty());
}

TEST_F(TextureCacheTest, MissingPictureIsLoggedOnceHasNoSizeAndIsListed) {
    auto s = Sprite::create(ctx(), "ui/nope.png");
    auto again = Sprite::create(ctx(), "ui/nope.png");
    ctx().textures().removeAll();
    auto third = Sprite::create(ctx(), "ui/nope.png");
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    EXPECT_FALSE(third->hasPicture());
    EXPECT_EQ(linesMentioning("ui/nope.png"), 1);
    EXPECT_EQ(ctx().textures().missing(), std::vector<std::string>{"ui/nope.png"});
    // A sprite that loses its picture to a missing one loses its size too.
    auto shown = Sprite::create(ctx(), "ui/a.png");
    shown->setTexture("ui/nope.png");
    EXPECT_EQ(shown->contentSize(), (Size{0, 0}));
    scene->addChild(shown);
    EXPECT_TRUE(shot());  // drawing it is harmless
}

TEST_F(TextureCacheTest, PathsOutsideTheAssetFolderAreRefused) {
    assets.solid("inside.png", 4, 4, {1, 2, 3, 255});
    const char* refused[] = {"../inside.png", "/etc/passwd", "ui/../../x.png", "ui\\a.png", ""};
    for (const char* p : refused) {
        EXPECT_FALSE(isSafeRelativePath(p)) << p;
        EXPECT_EQ(ctx().textures().get(p), nullptr) << p;
    }
    EXPECT_TRUE(isSafeRelativePath("ui/a.png"));
    EXPECT_TRUE(isSafeRelativePath("ui/..x/a.png"));
    EXPECT_EQ(ctx().textures().missing().size(), 4u);  // every refused path but the empty one
}

TEST_F(TextureCacheTest, ClearingTheCacheKeepsWhatSpritesShow) {
    auto s = Sprite::create(ctx(), "ui/a.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    ctx().textures().removeAll();
    EXPECT_FALSE(ctx().textures().isCached("ui/a.png"));
    Shot shot = this->shot();
    EXPECT_EQ(pixelAt(shot.get(), 100, 1334 - 100), (Rgba{255, 0, 0, 255}));
    // Unused pictures go, used ones stay.
    ctx().textures().get("ui/b.png");
    ctx().textures().get("ui/a.png");
    s.reset();
    auto keep = Sprite::create(ctx(), "ui/b.png");
    scene->removeAllChildren();
    ctx().textures().removeUnused();
    EXPECT_TRUE(ctx().textures().isCached("ui/b.png"));
    EXPECT_FALSE(ctx().textures().isCached("ui/a.png"));
}

}  // namespace
}  // namespace eng::test
