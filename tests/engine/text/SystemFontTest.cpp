// System-font labels: fontconfig finds a font for the family and falls back, run by run, to
// one that has Korean and Japanese glyphs; the text is drawn (lit pixels), sized and wrapped.
#include <gtest/gtest.h>

#include "../support/EngineFixture.h"
#include "engine/node/Label.h"
#include "engine/text/FontLibrary.h"

namespace eng::test {
namespace {

class SystemFont : public EngineTest {
  protected:
    // Lit pixels inside the label's box on screen.
    int litPixels(const Label& l) {
        Shot s = shot();
        const Rect b = l.boundingBox();
        int lit = 0;
        for (int y = static_cast<int>(1334 - b.maxY()); y < static_cast<int>(1334 - b.minY()); ++y)
            for (int x = static_cast<int>(b.minX()); x < static_cast<int>(b.maxX()); ++x)
                lit += pixelAt(s.get(), x, y).g > 128;
        return lit;
    }
};

TEST_F(SystemFont, KoreanAndJapaneseFallBackToAFontThatHasThem) {
    FontLibrary& fonts = ctx().fonts();
    // Arial is not installed here: fontconfig's stand-in draws Latin text itself.
    const std::string latin = fonts.fontFileFor("Arial", 'A');
    ASSERT_FALSE(latin.empty());
    for (uint32_t cp : {0xAC00u /* 가 */, 0x65E5u /* 日 */, 0x3042u /* あ */}) {
        const std::string file = fonts.fontFileFor("Arial", cp);
        EXPECT_NE(file, latin) << std::hex << cp;
        EXPECT_NE(file.find("CJK"), std::string::npos) << file;
    }
}

TEST_F(SystemFont, MixedScriptTextIsDrawnAndSized) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {{"Gold 123"}, {"골드 획득"}, {"ゴールド獲得"}, {"Tap 탭 タップ"}};
    for (const Case& c : cases) {
        auto l = Label::createWithSystemFont(ctx(), c.text, "Arial", 30);
        l->setPosition(375, 667);
        l->setColor({0, 255, 0});
        scene->addChild(l);
        EXPECT_GT(l->contentSize().width, 30) << c.text;
        EXPECT_GE(l->contentSize().height, 30) << c.text;
        EXPECT_LT(l->contentSize().height, 60) << c.text;
        EXPECT_GT(litPixels(*l), 100) << c.text;
        l->removeFromParent();
    }
}

TEST_F(SystemFont, LongerTextIsWiderAndAWrapBoxAddsLines) {
    auto one = Label::createWithSystemFont(ctx(), "hack the bank", "DejaVu Sans", 20);
    auto two = Label::createWithSystemFont(ctx(), "hack the bank", "DejaVu Sans", 20);
    two->setString("hack the bank now");
    EXPECT_GT(two->contentSize().width, one->contentSize().width);
    const float lineH = one->contentSize().height;
    two->setDimensions(one->contentSize().width + 2, 0);
    EXPECT_NEAR(two->contentSize().height, 2 * lineH, 1);
    EXPECT_NEAR(two->contentSize().width, one->contentSize().width + 2, 0.01);
    two->setString("");
    EXPECT_EQ(two->contentSize().height, 0);
}

TEST_F(SystemFont, StaysTheSameSizeOnABiggerWindow) {
    auto l = Label::createWithSystemFont(ctx(), "골드 Gold", "Arial", 30);
    const Size before = l->contentSize();
    l->setColor({0, 255, 0});
    scene->addChild(l);
    director().setFrameSize({1500, 2668});
    Shot s = shot();  // drawn from text rendered at twice the size
    EXPECT_EQ(l->contentSize(), before);
    int lit = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) lit += pixelAt(s.get(), x, y).g > 128;
    EXPECT_GT(lit, 400);
}

}  // namespace
}  // namespace eng::test
