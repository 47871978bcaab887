// Pictures by relative path: sizes, changing pictures, missing and refused paths (logged
// once, size 0, listed), and what survives clearing the cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/node/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng::test {
namespace {

// Each test gets its own fixture, with two solid pictures in the asset folder and a log sink that
// collects lines, so a request can be judged by its result and by what it logged. Pictures are
// asked for through sprites or straight from the context's cache; sizes, pointers and the missing
// list are then read back. A sprite keeps its picture apart from the cache, so clearing the cache
// does not blank what is on screen.
class TextureCacheTest : public EngineTest {
  protected:
    TextureCacheTest() {
        assets.solid("ui/a.png", 30, 20, {255, 0, 0, 255});
        assets.solid("ui/b.png", 8, 64, {0, 0, 255, 255});
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink captures this, so it is removed before lines is destroyed; a message logged while
    // the base fixture is torn down would otherwise go to a dead vector.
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
    // Clearing here shows that a failure is remembered apart from the cached pictures: the third
    // request must not log a second line.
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

// A PNG of a few bytes whose header declares w x h pixels (the header's checksum is
// right; the picture data is not there).
std::string pngDeclaring(uint32_t w, uint32_t h) {
    std::string ihdr = "IHDR";
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr += static_cast<char>(v >> shift);
    // Eight bits a channel, RGBA, then three zero bytes for compression, filter and no interlace.
    // The explicit length keeps the zeros, at which a plain literal would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : ihdr) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    crc ^= 0xffffffffu;
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length, 13, counts width, height and the five bytes after them (4 + 4 + 5) but not the
    // type's four letters, although the checksum covers those too.
    png += std::string("\x00\x00\x00\x0d", 4) + ihdr;
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(crc >> shift);
    return png;
}

TEST_F(TextureCacheTest, APictureDeclaringAnAbsurdSizeIsRefusedFromItsHeaderAndLoggedOnce) {
    assets.text("ui/huge.png", pngDeclaring(60000, 60000));
    // Only 90,000 pixels in all, so this one has to be refused for its long side, not its area.
    assets.text("ui/long.png", pngDeclaring(9000, 10));
    assets.solid("ui/fine.png", 2048, 4, {1, 2, 3, 255});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ctx().textures().get("ui/huge.png"), nullptr);
        EXPECT_EQ(ctx().textures().get("ui/long.png"), nullptr);
    }
    EXPECT_EQ(linesMentioning("60000 x 60000 pixels"), 1);
    EXPECT_EQ(linesMentioning("ui/huge.png"), 1);
    EXPECT_EQ(linesMentioning("9000 x 10 pixels"), 1);
    EXPECT_EQ(ctx().textures().missing(), (std::vector<std::string>{"ui/huge.png", "ui/long.png"}));
    ASSERT_NE(ctx().textures().get("ui/fine.png"), nullptr);
    EXPECT_EQ(ctx().textures().get("ui/fine.png")->width(), 2048);
}

// A BMP header declaring 30000 x 30000 pixels under a picture's name: its decoder would
// make room for it first. A format whose size is not read from its header is refused.
TEST_F(TextureCacheTest, AFileThatIsNotAPngIsRefusedBeforeItIsDecodedIfItsSizeIsAbsurd) {
    std::string bmp = "BM";
    auto le32 = [&](uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) bmp += static_cast<char>(v >> shift);
    };
    le32(54);  // file size, as the header says
    le32(0);
    le32(54);  // where the pixels start
    le32(40);  // the info header
    le32(30000);
    le32(30000);
    bmp += std::string("\x01\x00\x20\x00", 4);  // one plane, 32 bits
    bmp += std::string(24, '\0');
    assets.text("ui/bmp.png", bmp);
    assets.text("ui/gif.png", "GIF89a\xff\xff\xff\xff" + std::string(32, '\0'));
    EXPECT_EQ(ctx().textures().get("ui/bmp.png"), nullptr);
    EXPECT_EQ(ctx().textures().get("ui/gif.png"), nullptr);
    EXPECT_EQ(linesMentioning("30000 x 30000 pixels"), 1);
    EXPECT_EQ(linesMentioning("ui/gif.png: not a PNG or BMP picture"), 1);
}

TEST_F(TextureCacheTest, PathsOutsideTheAssetFolderAreRefused) {
    assets.solid("inside.png", 4, 4, {1, 2, 3, 255});
    const char* refused[] = {"../inside.png", "/etc/passwd", "ui/../../x.png", "ui\\a.png", ""};
    for (const char* p : refused) {
        EXPECT_FALSE(isSafeRelativePath(p)) << p;
        EXPECT_EQ(ctx().textures().get(p), nullptr) << p;
    }
    EXPECT_TRUE(isSafeRelativePath("ui/a.png"));
    // Two dots are refused only as a whole step of the path; ..x is an ordinary folder name.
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
    // The scene still holds this sprite until it is emptied below. keep is in no scene, yet being
    // alive is enough to make b.png count as used.
    s.reset();
    auto keep = Sprite::create(ctx(), "ui/b.png");
    scene->removeAllChildren();
    ctx().textures().removeUnused();
    EXPECT_TRUE(ctx().textures().isCached("ui/b.png"));
    EXPECT_FALSE(ctx().textures().isCached("ui/a.png"));
}

}  // namespace
}  // namespace eng::test
