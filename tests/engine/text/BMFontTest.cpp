// The text BMFont format and bitmap-font labels: what a damaged file says (file and line),
// sizes that follow the text, kerning, lines and alignment, and glyphs drawn where they belong.
#include <gtest/gtest.h>

#include <vector>

#include "../support/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/node/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"
#include "engine/text/FontLibrary.h"

namespace eng::test {
namespace {

// 'A' (red, advance 9), 'B' (green, advance 10, drawn 1 to the right), ' ' (advance 5),
// "AB" kerned by -2; lines 12 high.
const char* const kFont =
    "info face=\"Tiny Font\" size=10 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\n"
    "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"tiny.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

TEST(BMFontParse, ReadsMetricsGlyphsAndKerning) {
    std::string error;
    auto f = BMFont::parse(kFont, "tiny.fnt", error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->lineHeight(), 12);
    EXPECT_EQ(f->base(), 10);
    EXPECT_EQ(f->pages(), std::vector<std::string>{"tiny.png"});
    ASSERT_NE(f->glyph('B'), nullptr);
    EXPECT_EQ(f->glyph('B')->x, 8);
    EXPECT_EQ(f->glyph('B')->xoffset, 1);
    // A character without a char line gives null, not a substitute glyph, so callers have to
    // check.
    EXPECT_EQ(f->glyph('Z'), nullptr);
    EXPECT_EQ(f->kerning('A', 'B'), -2);
    // Kerning belongs to an ordered pair: the file names 65 then 66, and the reverse order gets 0.
    EXPECT_EQ(f->kerning('B', 'A'), 0);
}

TEST(BMFontParse, DamagedFilesNameTheFileAndLine) {
    const std::string common = "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1\n";
    const std::string page = "page id=0 file=\"tiny.png\"\n";
    const std::string glyph =
        "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=0\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "f.fnt:1: no common line"},
        {"common lineHeight=x base=10\n", "f.fnt:1: lineHeight=x is not a whole number"},
        {common + page + "char id=65 x=0 y=0 width=8 xadvance=9\n", "f.fnt:3: missing height"},
        {common + "page id=0 file=\"tiny.png\n", "f.fnt:2: unclosed quote in file"},
        {common + "page id=1 file=\"b.png\"\n", "f.fnt:2: page id 1 out of order"},
        {common + page + "char id=65 x=30 y=0 width=8 height=10 xadvance=9\n",
         "f.fnt:3: glyph lies outside its page"},
        {common + page + glyph + "char id=66 x=0 y=0 width=1 height=1 xadvance=1 page=3\n",
         "f.fnt:4: char on page 3, which is not declared"},
        {common + page + "bogus a=1\n", "f.fnt:3: unknown line \"bogus\""},
        {common + page + "char id=65 x=0 y\n", "f.fnt:3: expected key=value, found \"y\""},
        {common + page, "f.fnt:2: no char"},
        {"common lineHeight=12 base=10 pages=2\n" + page + glyph,
         "f.fnt:1: pages=2 but 1 page lines"},
        {std::string("\x89PNG\0\0", 6), "f.fnt:1: not a text BMFont file"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a parse that fails without a message cannot pass on the text
        // left by the case before.
        std::string error;
        EXPECT_EQ(BMFont::parse(c.text, "f.fnt", error), nullptr) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(Utf8, DecodesAndReplacesWhatIsNotText) {
    // One, two, three and four byte sequences in turn. For C3 A9 the low bits 3 and 0x29 join as 3
    // * 64 + 0x29 = 0xE9.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xEA\xB0\x80\xF0\x9F\x92\xB0"),
              (std::vector<uint32_t>{'a', 0xE9, 0xAC00, 0x1F4B0}));
    // A stray continuation byte, an overlong '/', a cut-off sequence, a surrogate.
    EXPECT_EQ(decodeUtf8("\x80\xC0\xAF\xE2\x82"),
              (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
    // Joined up, these bytes would be 0xD800, which is no character. Each rejected byte gives its
    // own U+FFFD, so three bytes give three, just as the five bytes above give five.
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));
}

class BMFontLabel : public EngineTest {
  protected:
    // The files are written before any label asks for the font. The page is named "tiny.png" in
    // the font file but is placed in font/, because page names are taken relative to the font
    // file's folder.
    BMFontLabel() {
        assets.text("font/tiny.fnt", kFont);
        // Columns 0..7 are A's box and 8..15 are B's, matching x=0 and x=8 in the char lines, so a
        // pixel's colour tells which glyph was drawn there.
        assets.picture("font/tiny.png", 32, 16, [](int x, int) {
            return x < 8 ? Rgba{255, 0, 0, 255} : x < 16 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 0, 0};
        });
    }
    Ref<Label> label(const std::string& text) {
        return Label::createWithBMFont(ctx(), "font/tiny.fnt", text);
    }
};

TEST_F(BMFontLabel, ContentSizeFollowsTheText) {
    struct Case {
        const char* text;
        Size size;
    };
    // "AB" is 9 - 2 + 10 = 17 wide, while "BA" has no kerning and gets 19. "A B" is 9 + 5 + 10 =
    // 24. Two lines take the wider one's width and 2 * 12 in height. Z has no glyph and adds
    // nothing, so "AZ" is as wide as "A". No text gives no height either.
    const Case cases[] = {
        {"AB", {17, 12}},    {"BA", {19, 12}}, {"A B", {24, 12}},
        {"A\nAB", {17, 24}}, {"AZ", {9, 12}},  {"", {0, 0}},
    };
    auto l = label("");
    for (const Case& c : cases) {
        l->setString(c.text);
        EXPECT_EQ(l->contentSize(), c.size) << c.text;
        // The same text given at creation must measure the same as text set later on a label that
        // has already held other strings.
        EXPECT_EQ(label(c.text)->contentSize(), c.size) << c.text;
    }
    l->setDimensions(100, 40);  // a fixed box, even with no text
    EXPECT_EQ(l->contentSize(), (Size{100, 40}));
    EXPECT_TRUE(ctx().textures().missing().empty());
}

TEST_F(BMFontLabel, WrapsAtSpacesWithinAWidth) {
    auto l = label("A B A");
    l->setDimensions(30, 0);  // "A B" is 24 wide, "A B A" 38
    // The width reported is the box's 30, not the 24 of the longest line. A height of 0 lets the
    // label grow with its lines: "A B" and "A" make 2 * 12.
    EXPECT_EQ(l->contentSize(), (Size{30, 24}));
}

TEST_F(BMFontLabel, GlyphsLandWhereLinesAndAlignmentPutThem) {
    // Two lines, "A" over "AB" (17 wide): the lone A moves with the alignment.
    struct Case {
        TextAlign align;
        float redAt, blackAt;  // x of a point on line 1 that is (or is not) inside the A
    };
    const Case cases[] = {
        {TextAlign::Left, 104, 112}, {TextAlign::Center, 110, 102}, {TextAlign::Right, 112, 104}};
    auto l = label("A\nAB");
    l->setAnchorPoint({0, 0});
    l->setPosition(100, 100);
    scene->addChild(l);
    for (const Case& c : cases) {
        // Changed on a label already in the scene, so the glyphs have to be laid out again without
        // the text being set.
        l->setAlignment(c.align);
        Shot s = shot();
        // Line 1 glyphs cover y 112..122, line 2 (the kerned "AB") y 100..110.
        EXPECT_EQ(pixelAt(s.get(), static_cast<int>(c.redAt), 1334 - 117), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(s.get(), static_cast<int>(c.blackAt), 1334 - 117), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(pixelAt(s.get(), 112, 1334 - 105), (Rgba{0, 255, 0, 255}));
    }
    l->setColor({0, 0, 255});  // a tint multiplies the page's colours
    Shot s = shot();
    // Pure green times pure blue is 0 in every channel, so the B turns black.
    EXPECT_EQ(pixelAt(s.get(), 112, 1334 - 105), (Rgba{0, 0, 0, 255}));
}

TEST_F(BMFontLabel, DamagedFontIsReportedOnceAndDrawsNothing) {
    // "xadvance=10" stands only in B's char line, the sixth of the file, which is the line number
    // the log must name.
    assets.text("font/bad.fnt", std::string(kFont).replace(std::string(kFont).find("xadvance=10"),
                                                           11, "xadvance=?"));
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto a = Label::createWithBMFont(ctx(), "font/bad.fnt", "AB");
    auto b = Label::createWithBMFont(ctx(), "font/bad.fnt", "A");
    auto gone = Label::createWithBMFont(ctx(), "font/none.fnt", "A");
    // Put back before the first ASSERT, which leaves the test at once when it fails: the sink
    // refers to the local `lines` and must not outlive it.
    setLogSink(nullptr);
    // Three labels but two lines: the second label on bad.fnt adds no report, and the absent file
    // has its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("font/bad.fnt:6: xadvance=? is not a whole number"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("font/none.fnt"), std::string::npos);
    EXPECT_FALSE(a->hasFont());
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    // Setting text and drawing must still work on a label without a font.
    a->setString("BA");
    scene->addChild(a);
    EXPECT_TRUE(shot());
    // The damaged font is listed as missing along with the absent one.
    EXPECT_EQ(runner->context().fonts().missing().size(), 2u);
}

// A damaged font's absurd advances and kerning would overflow the line's width: they are
// bounded (and told once), and the label stays drawable.
TEST_F(BMFontLabel, AbsurdAdvancesAreBoundedAndTold) {
    std::string text = kFont;
    // The largest 32-bit int as an advance, and the smallest as kerning below: adding even two
    // such advances would overflow.
    text.replace(text.find("xadvance=9"), 10, "xadvance=2147483647");
    text.replace(text.find("amount=-2"), 9, "amount=-2147483648");
    assets.text("font/huge.fnt", text);
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto l = Label::createWithBMFont(ctx(), "font/huge.fnt", std::string(600, 'A') + "AB");
    setLogSink(nullptr);
    ASSERT_TRUE(l->hasFont());
    // The text holds 601 A's and one B. Each A is cut to 4096, the one "AB" pair to -4096, and B
    // keeps its 10. The sum, 2457610, is small enough for a float to hold exactly.
    EXPECT_EQ(l->contentSize().width, 601.0f * 4096 - 4096 + 10);
    // One line covers the whole font, however many glyphs use it; the kerning is the "1 more".
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("font/huge.fnt:5: xadvance=2147483647 is beyond any glyph; taken as "
                            "4096 (and 1 more)"),
              std::string::npos)
        << lines[0];
    scene->addChild(l);
    EXPECT_TRUE(shot());
}

TEST_F(BMFontLabel, MissingPageIsListedAndTheLabelKeepsItsSize) {
    assets.text("font/nopage.fnt",
                std::string(kFont).replace(std::string(kFont).find("tiny.png"), 8, "gone.png"));
    auto l = Label::createWithBMFont(ctx(), "font/nopage.fnt", "AB");
    // The size comes from the font file's numbers alone, 9 - 2 + 10 wide, so a layout holds even
    // when the picture is absent.
    EXPECT_EQ(l->contentSize(), (Size{17, 12}));
    // The font itself parsed well, so the loss is listed with the textures, under the page's path
    // beside the font file.
    EXPECT_EQ(ctx().textures().missing(), std::vector<std::string>{"font/gone.png"});
    scene->addChild(l);
    EXPECT_TRUE(shot());
}

}  // namespace
}  // namespace eng::test
