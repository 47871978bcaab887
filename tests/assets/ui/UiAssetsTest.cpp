// The bitmap font holds every character the game writes, with a coin for
// '#' and a gem for '@'; every localized picture exists in the three
// language folders at one size, on the game's palette, with its own
// language's text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/Png.h"
#include "engine/text/BMFont.h"

namespace fs = std::filesystem;

namespace {

fs::path assets() {
    const char* v = std::getenv("QRN_ASSETS");
    return v ? fs::path(v) : fs::path();
}

std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

assetgen::Canvas picture(const fs::path& p) {
    assetgen::Canvas c;
    std::string error;
    EXPECT_TRUE(assetgen::decodePng(readAll(p), c, error)) << p << ": " << error;
    return c;
}

struct Font {
    std::shared_ptr<eng::BMFont> font;
    assetgen::Canvas page;
};

Font loadFont() {
    Font f;
    const fs::path fnt = assets() / "font/qrnfont.fnt";
    const std::vector<uint8_t> bytes = readAll(fnt);
    std::string error;
    f.font = eng::BMFont::parse(std::string(bytes.begin(), bytes.end()), fnt.string(), error);
    EXPECT_TRUE(f.font) << error;
    if (f.font && f.font->pages().size() == 1)
        f.page = picture(fnt.parent_path() / f.font->pages()[0]);
    return f;
}

// Average colour of the opaque pixels under a glyph.
assetgen::Rgba glyphColour(const Font& f, char32_t c) {
    const eng::BMGlyph* g = f.font->glyph(c);
    long r = 0, gr = 0, b = 0, n = 0;
    for (int y = g->y; y < g->y + g->height; ++y)
        for (int x = g->x; x < g->x + g->width; ++x) {
            const assetgen::Rgba p = f.page.at(x, y);
            if (p.a < 255 || (p.r < 60 && p.g < 60 && p.b < 60)) continue;  // outline
            r += p.r, gr += p.g, b += p.b, ++n;
        }
    if (n == 0) return {};
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(gr / n), static_cast<uint8_t>(b / n),
            255};
}

TEST(BitmapFont, HasEveryCharacterTheGameWritesInsideItsPage) {
    const Font f = loadFont();
    ASSERT_TRUE(f.font);
    ASSERT_FALSE(f.page.empty());
    EXPECT_EQ(f.page.width(), f.font->scaleW());
    EXPECT_EQ(f.page.height(), f.font->scaleH());
    // Numbers with every suffix, prices, timers, the labels of the rows, the
    // title and the missions, and what printf gives for odd amounts.
    const std::string written =
        "0123456789 KMBSU +-.,:%/!?' #@ Tap to Start GPS X 1.2 Fail taps left 7f 30F "
        "inf nan -inf 00:00:00";
    for (char32_t c : eng::decodeUtf8(written)) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c)));
        const eng::BMGlyph* g = f.font->glyph(c);
        ASSERT_NE(g, nullptr) << "missing glyph";
        EXPECT_GT(g->xadvance, 0);
        EXPECT_LE(g->x + g->width, f.page.width());
        EXPECT_LE(g->y + g->height, f.page.height());
        EXPECT_LE(g->height, f.font->lineHeight());
        if (c != U' ') {
            EXPECT_GT(g->width, 0) << "blank glyph";
        }
    }
    for (char32_t c = U'a'; c <= U'z'; ++c) EXPECT_NE(f.font->glyph(c), nullptr);
    for (char32_t c = U'A'; c <= U'Z'; ++c) EXPECT_NE(f.font->glyph(c), nullptr);
}

TEST(BitmapFont, DrawsTheCoinGoldAndTheGemBlueAndLettersWhite) {
    const Font f = loadFont();
    ASSERT_TRUE(f.font);
    for (char32_t c : {U'#', U'@', U'K'}) ASSERT_NE(f.font->glyph(c), nullptr);
    const assetgen::Rgba coin = glyphColour(f, U'#'), gem = glyphColour(f, U'@'),
                         letter = glyphColour(f, U'K');
    EXPECT_GT(coin.r, coin.b + 80) << "the coin is not gold";
    EXPECT_GT(coin.g, coin.b + 40) << "the coin is not gold";
    EXPECT_GT(gem.b, gem.r + 60) << "the gem is not blue";
    // Labels are tinted by the game, so the letters themselves are white.
    EXPECT_GT(letter.r, 200);
    EXPECT_GT(letter.g, 200);
    EXPECT_GT(letter.b, 200);
}

std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    if (!fs::is_directory(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".png")
            out.insert(fs::relative(e.path(), root).generic_string());
    return out;
}

TEST(LocalizedPictures, ExistInEveryLanguageAtOneSizeOnThePaletteWithTheirOwnText) {
    const std::set<std::string> ko = filesUnder(assets() / "ui_kor");
    const std::set<std::string> ja = filesUnder(assets() / "ui_jpn");
    ASSERT_FALSE(ko.empty());
    EXPECT_EQ(ko, ja) << "the Korean and Japanese folders hold different pictures";
    // What the game reads from the language folders, from each kind.
    for (const char* must :
         {"button_hacking.png", "button_option_on.png", "info_text.png", "intro_text.png",
          "end_text.png", "nwork.png", "hacking/pcname_20.png", "bankjob/mobname_28.png",
          "etc/button_ok_locked.png", "mission/mission_text11.png", "tutorial/tuto5.png",
          "event/button_corruptgem_nem.png", "safebox/safename_01.png"})
        EXPECT_TRUE(ko.count(must)) << must;
    for (const std::string& rel : ko) {
        SCOPED_TRACE(rel);
        const fs::path en = assets() / "ui" / rel;
        ASSERT_TRUE(fs::is_regular_file(en)) << "no English picture";
        const assetgen::Canvas e = picture(en), k = picture(assets() / "ui_kor" / rel),
                               j = picture(assets() / "ui_jpn" / rel);
        EXPECT_EQ(e.width(), k.width());
        EXPECT_EQ(e.height(), k.height());
        EXPECT_EQ(e.width(), j.width());
        EXPECT_EQ(e.height(), j.height());
        // One palette for the whole game, and no half-transparent pixels.
        for (const assetgen::Canvas* c : {&e, &k, &j}) {
            int off = 0;
            for (const assetgen::Rgba& p : c->pixels())
                if (p.a != 0 && (p.a != 255 || !assetgen::palette::contains(p))) ++off;
            EXPECT_EQ(off, 0) << "pixels off the palette";
        }
        // Localized pictures carry words, so the languages differ; the exceptions are
        // the blacklist's last dossier, whose name is unknown, and the retirement's
        // locked button, whose "30F" every reader takes for a floor.
        if (rel != "event/blist16.png" && rel != "etc/button_ok_locked.png") {
            EXPECT_FALSE(e == k) << "the Korean picture is the English one";
        }
    }
}

}  // namespace
