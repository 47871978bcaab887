// System-font labels: fontconfig finds a font for the family and falls back, run by run, to
// one that has Korean and Japanese glyphs; the text is drawn (lit pixels), sized and wrapped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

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

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Every character of captions in the three languages is drawn as its own glyph, never as
// the missing-glyph box, whatever fonts the machine has: fontconfig's stand-in for "Arial"
// (Liberation Sans where it is installed, else DejaVu Sans) has no Hangul or kana.
TEST_F(SystemFont, CaptionsInEveryLanguageDrawNoMissingGlyphBox) {
    const char* captions[] = {
        "ETC : Providing useful options and The Safe Box that keeps the gangsters' money while "
        "you aren’t playing the game.",
        "은행털이 : 범죄자들을 고용하여 은행에서 직접 돈을 훔쳐옵니다. 켜두기만 해도 범죄자들은 "
        "계속 은행을 털어 돈을 벌어옵니다.",
        "銀行荒らし : 犯罪者達を雇って銀行で直接お金を盗みます。つけておくだけでも犯罪者達はずっと"
        "銀行を襲ってお金を稼いできます。",
    };
    FontLibrary& fonts = ctx().fonts();
    // A character no font has: the family's own font draws its box for it.
    SDL_Surface* box = fonts.renderLine("Arial", 30, "\U0010FFFD");
    ASSERT_NE(box, nullptr);
    for (const char* caption : captions) {
        SDL_Surface* whole = fonts.renderLine("Arial", 30, caption);
        ASSERT_NE(whole, nullptr) << caption;
        SDL_FreeSurface(whole);
        // Each character on its own (UTF-8 continuation bytes are 10xxxxxx).
        const std::string text = caption;
        for (size_t i = 0; i < text.size();) {
            size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                ++n;
            const std::string one = text.substr(i, n);
            i += n;
            if (one == " ") continue;
            SDL_Surface* glyph = fonts.renderLine("Arial", 30, one);
            ASSERT_NE(glyph, nullptr) << one;
            EXPECT_FALSE(samePixels(glyph, box)) << "\"" << one << "\" is drawn as a box";
            SDL_FreeSurface(glyph);
        }
    }
    SDL_FreeSurface(box);
}

// The help captions' "Arial" is drawn from a pixel font (Unifont, 16 pixels), never
// smoothed: at 30 and at 60 pixels it is the 16-pixel bitmap grown by 2 and by 4, every
// pixel fully lit or clear and every font pixel a whole square.
TEST_F(SystemFont, ArialIsAPixelFontGrownByAWholeFactor) {
    FontLibrary& fonts = ctx().fonts();
    ASSERT_NE(fonts.resolveFamily("Arial").find("unifont"), std::string::npos)
        << "fonts-unifont is not installed (scripts/install-deps.sh)";
    for (auto [size, factor] : {std::pair{30, 2}, {60, 4}, {16, 1}}) {
        for (const char* text :
             {"Hacking income : 12", "해킹수익 : 탭할때마다", "銀行荒らし : 雇って"}) {
            EXPECT_EQ(fonts.lineHeight("Arial", size), 16 * factor) << text;
            SDL_Surface* s = fonts.renderLine("Arial", size, text);
            ASSERT_NE(s, nullptr) << text;
            EXPECT_EQ(s->w, fonts.measureLine("Arial", size, text)) << text;
            EXPECT_EQ(s->w % factor, 0) << text;
            int lit = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                    const uint8_t a = row[x * 4 + 3];
                    ASSERT_TRUE(a == 0 || a == 255) << text << " at " << size;
                    const auto* corner =
                        static_cast<const uint8_t*>(s->pixels) + (y / factor * factor) * s->pitch;
                    ASSERT_EQ(a, corner[(x / factor * factor) * 4 + 3]) << text << " at " << size;
                    lit += a == 255;
                }
            EXPECT_GT(lit, 50 * factor * factor) << text;
            SDL_FreeSurface(s);
        }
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
