// The generator's building blocks: PNG files, the canvas, the palette, the
// sink and the text renderer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "core/Assets.h"
#include "core/Color.h"
#include "core/Png.h"
#include "core/Sheet.h"
#include "core/Text.h"
#include "core/Tree.h"

using namespace assetgen;

namespace {

// A 37 x 23 test picture with at most the given number of colours. Each k has one colour, and its
// remainder by 3 picks the alpha: clear, half or opaque. k = 4 gives (12, 251, 20, 128). Values
// past 255 wrap in the casts, so k = 100 has red 300 - 256 = 44.
Canvas sample(int colours) {
    Canvas c(37, 23);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            int k = (x * 7 + y * 13) % colours;
            c.put(x, y,
                  {static_cast<uint8_t>(k * 3), static_cast<uint8_t>(255 - k),
                   static_cast<uint8_t>(k * 5 % 256),
                   static_cast<uint8_t>(k % 3 == 0   ? 0
                                        : k % 3 == 1 ? 128
                                                     : 255)});
        }
    return c;
}

// Transparent pixels decode as (0,0,0,0) whatever colour they were drawn with.
Canvas normalised(Canvas c) {
    // Only alpha 0 is changed; a half-transparent pixel keeps its colour, and the round trip must
    // keep it too.
    c.map([](Rgba p) { return p.a ? p : kClear; });
    return c;
}

TEST(AssetPng, RoundTripsPalettedAndTrueColourPictures) {
    // The counts lie on both sides of 256, the most entries a PNG palette can hold, so a picture
    // may need either form of the format.
    for (int colours : {2, 3, 16, 200, 256, 257, 900}) {
        SCOPED_TRACE(colours);
        Canvas in = sample(colours);
        Canvas out;
        std::string error;
        ASSERT_TRUE(decodePng(encodePng(in), out, error)) << error;
        EXPECT_EQ(out, normalised(in));
    }
}

// The two pictures are drawn separately, so equal bytes mean the encoder depends on the pixels
// alone. pngSize must then read the same 37 x 23 back from the encoded bytes.
TEST(AssetPng, SamePictureGivesSameBytes) {
    Canvas a = sample(40), b = sample(40);
    EXPECT_EQ(encodePng(a), encodePng(b));
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(encodePng(a), w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 23);
}

// Three kinds of damage: no data, bytes that are not a PNG signature, and a real file cut in half.
// The decoder answers false with a reason, while the encoder throws when given an empty canvas.
TEST(AssetPng, DamagedDataIsRefusedWithAReason) {
    auto bytes = encodePng(sample(5));
    std::vector<std::vector<uint8_t>> bad = {
        {}, {1, 2, 3}, std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)};
    for (const auto& b : bad) {
        Canvas c;
        std::string error;
        EXPECT_FALSE(decodePng(b, c, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_THROW(encodePng(Canvas()), std::runtime_error);
}

TEST(AssetCanvas, OutlineRingsShapesAndClipsAtTheEdges) {
    Canvas c(5, 5);
    c.put(2, 2, pal::Red2);
    c.put(0, 0, pal::Red2);
    c.outline(pal::Ink);
    EXPECT_EQ(c.at(2, 2), pal::Red2);
    // The first four surround the pixel at (2, 2). The last two belong to the corner pixel, whose
    // other neighbours fall outside the canvas and are dropped.
    for (auto [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 0}, {0, 1}})
        EXPECT_EQ(c.at(x, y), pal::Ink) << x << "," << y;
    EXPECT_EQ(c.at(3, 3), kClear);   // diagonal only
    EXPECT_EQ(c.at(-1, 0), kClear);  // outside reads clear
    Canvas d(5, 5);
    d.put(2, 2, pal::Red2);
    d.outline(pal::Ink, true);  // with corners
    EXPECT_EQ(d.at(1, 1), pal::Ink);
    EXPECT_EQ(d.at(3, 3), pal::Ink);
    // Two steps away from the pixel: the ring is one pixel wide, with or without corners.
    EXPECT_EQ(d.at(4, 4), kClear);
}

TEST(AssetCanvas, ScalingAndFlippingKeepEveryPixel) {
    Canvas c(2, 1);
    c.put(0, 0, pal::Red2);
    c.put(1, 0, pal::Blue2);
    // Each pixel becomes a 2 x 2 block: the red one covers x 0 to 1 and the blue one starts at x =
    // 2, on both rows.
    Canvas s = c.scaled(2);
    ASSERT_EQ(s.width(), 4);
    ASSERT_EQ(s.height(), 2);
    EXPECT_EQ(s.at(1, 1), pal::Red2);
    EXPECT_EQ(s.at(2, 0), pal::Blue2);
    EXPECT_EQ(c.flippedX().at(0, 0), pal::Blue2);
}

TEST(AssetPalette, ShadingStaysOnTheRamp) {
    // Run over the whole palette, since a single colour whose shade left it would put a stray
    // colour into the pictures.
    for (Rgba c : palette::all()) {
        EXPECT_TRUE(palette::contains(palette::darker(c)));
        EXPECT_TRUE(palette::contains(palette::lighter(c)));
    }
    EXPECT_EQ(palette::darker(pal::Red2), pal::Red1);
    EXPECT_EQ(palette::lighter(pal::Red2), pal::Red3);
    EXPECT_EQ(palette::darker(pal::Red0), pal::Red0);  // the end of a ramp stays
    // A colour slightly off the palette snaps to the closest entry.
    EXPECT_EQ(palette::nearest({201, 47, 50, 255}), pal::Red2);
    // Off the palette, a step still moves in brightness.
    Rgba odd{123, 77, 200, 255};
    EXPECT_NE(palette::darker(odd), palette::lighter(odd));
}

TEST(AssetSinkRules, PicturesKeepOneArtPixelOnTwoDesignUnits) {
    AssetSink sink;
    Canvas art(3, 2, pal::Gold2);
    // A picture drawn at scale 2 is stored as it is, 3 x 2. At scale 1 it is doubled to 6 x 4,
    // though the manifest still names scale 1. Scale 3 is refused with an exception.
    sink.picture("a/at_two.png", art, 2, "drawn at scale 2");
    sink.picture("a/at_one.png", art, 1, "drawn at scale 1");
    EXPECT_EQ(sink.find("a/at_two.png")->size, "3 x 2");
    EXPECT_EQ(sink.find("a/at_one.png")->size, "6 x 4");
    EXPECT_EQ(sink.find("a/at_one.png")->scale, "1");
    EXPECT_THROW(sink.picture("a/at_three.png", art, 3, "no"), std::runtime_error);
}

TEST(AssetSinkRules, RefusesBadPathsAndDuplicates) {
    AssetSink sink;
    Canvas art(1, 1, pal::Gold2);
    // Absolute paths, steps up, empty or "." parts, spaces, a bare folder and the manifest's own
    // name. badPath gives the reason as text, and an empty text means the path is good.
    for (const char* bad : {"", "/abs.png", "../up.png", "a//b.png", "a/./b.png", "sp ace.png",
                            "MANIFEST.md", "dir/"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AssetSink::badPath(bad).empty());
        EXPECT_THROW(sink.png(bad, art, 2, "x"), std::runtime_error);
    }
    // The path is fine the first time, so the next refusal is for the duplicate alone. The one
    // after it is for the extension, which png() requires to be a PNG's.
    sink.png("ok/one.png", art, 2, "x");
    EXPECT_THROW(sink.png("ok/one.png", art, 2, "again"), std::runtime_error);
    EXPECT_THROW(sink.png("ok/not_a_png.wav", art, 2, "x"), std::runtime_error);
}

TEST(AssetSinkRules, ManifestRowsEscapeTheirCells) {
    AssetSink sink;
    // A bare | would open a new cell and a line break would end the row, so the first gets a
    // backslash and the second becomes a space. The "-" stands in the scale column, as file() is
    // given no scale.
    sink.file("sound/a.wav", {1, 2, 3}, "0.5 s", "a | b\nc");
    std::string m = sink.manifest();
    EXPECT_NE(m.find("| sound/a.wav | 0.5 s | - | a \\| b c |"), std::string::npos) << m;
}

TEST(AssetText, DrawsLatinKoreanAndJapaneseGlyphs) {
    TextRenderer text;
    TextStyle s;
    s.size = 14;
    for (auto [words, lang] : {std::pair{"HIRE", Language::English},
                               {"고용", Language::Korean},
                               {"雇う", Language::Japanese}}) {
        // The language goes into the style before each call, since the renderer gets it from there
        // and not from the words. The limits below are loose minimums, so they hold without fixing
        // exact glyph shapes.
        s.language = lang;
        Canvas c = text.render(words, s);
        auto b = c.opaqueBounds();
        EXPECT_GT(b[2], 10) << words;  // ink across most of the line
        EXPECT_GT(b[3], 6) << words;
        EXPECT_GT(text.measure(words, s), 10) << words;
    }
}

TEST(AssetText, WrapsAtSpacesAndBetweenCjkCharactersAndFits) {
    TextRenderer text;
    TextStyle s;
    s.size = 12;
    // The width limit is measured from the words that should fit, so the test doesn't depend on
    // the font's actual widths.
    auto lines = text.wrap("steal the gold today", text.measure("steal the gold", s), s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "steal the gold");
    EXPECT_EQ(lines[1], "today");
    s.language = Language::Korean;
    // Six characters without a space, in the width of the first three: the line has to break
    // between characters and gives two lines.
    auto cjk = text.wrap("금고를털어라", text.measure("금고를", s), s);
    EXPECT_EQ(cjk.size(), 2u);
    s.language = Language::English;
    // renderFit must bring the sentence inside the 60 x 30 box in both directions.
    Canvas fit = text.renderFit("a long sentence that must shrink to fit", s, 60, 30);
    EXPECT_LE(fit.width(), 60);
    EXPECT_LE(fit.height(), 30);
}

// Korean and Japanese come from a bitmap font: one-bit pixels, and above its
// strikes the same bitmap grown by whole factors, so strokes stay whole pixels.
TEST(AssetText, KoreanAndJapaneseAreWholePixelBitmapsAtEverySize) {
    TextRenderer text;
    for (auto [words, lang] :
         {std::pair{"업그레이드", Language::Korean}, {"銀行荒らし", Language::Japanese}}) {
        for (int size : {12, 14, 24, 28}) {
            TextStyle s;
            s.size = size;
            s.language = lang;
            const Canvas c = text.render(words, s);
            // 12 and 14 are drawn at their own size; 24 and 28 are those same two, doubled.
            const int factor = size >= 24 ? 2 : 1;
            int ink = 0;
            for (int y = 0; y < c.height(); ++y)
                for (int x = 0; x < c.width(); ++x) {
                    const Rgba p = c.at(x, y);
                    ASSERT_TRUE(p.a == 0 || p.a == 255) << words << " at " << size;
                    if (!p.a) continue;
                    ++ink;
                    // Each grown pixel is a whole factor x factor block on the grid.
                    const int bx = x / factor * factor, by = y / factor * factor;
                    // With factor 2, an inked pixel at x = 5 belongs to the block of x 4 and 5,
                    // and all four of the block's pixels must be inked. With factor 1 the block is
                    // the pixel itself.
                    for (int yy = by; yy < by + factor; ++yy)
                        for (int xx = bx; xx < bx + factor; ++xx)
                            ASSERT_EQ(c.at(xx, yy).a, 255) << words << " at " << size;
                }
            // The least ink grows with the area of a block: 20 pixels at factor 1, 80 at factor 2.
            EXPECT_GT(ink, 20 * factor * factor) << words << " at " << size;
            // The line height less its gap must be a multiple of the factor, as whole grown pixels
            // are. At factor 1 both sides are 0.
            EXPECT_EQ(text.lineHeight(s) % factor, s.lineGap % factor) << words << " at " << size;
        }
    }
}

// Headers take the bold strike at its own size (more ink on the same line box) and the
// plain strike where grown, whose strokes are already two pixels thick.
TEST(AssetText, HeavyKoreanAndJapaneseAreBoldOnlyAtTheStrikesOwnSize) {
    TextRenderer text;
    // Counts the pixels that are not fully clear.
    auto ink = [](const Canvas& c) {
        int n = 0;
        for (const Rgba& p : c.pixels()) n += p.a ? 1 : 0;
        return n;
    };
    for (auto [words, lang] :
         {std::pair{"회사 기록", Language::Korean}, {"会社の記録", Language::Japanese}}) {
        for (int size : {14, 16, 20}) {
            TextStyle plain;
            plain.size = size;
            plain.language = lang;
            TextStyle heavy = plain;
            heavy.heavy = true;
            const Canvas p = text.render(words, plain), h = text.render(words, heavy);
            // Bold must not change the height, or a heavy header would take a different line box
            // from plain text.
            EXPECT_EQ(p.height(), h.height()) << words << " at " << size;
            // 20 is the 10-pixel strike doubled, so heavy has to give the very same picture. At 14
            // and 16 bold needs over a quarter more ink: a plain 200 calls for at least 251.
            if (size == 20)
                EXPECT_TRUE(p == h) << words << " grown from the 10-pixel strike";
            else
                EXPECT_GT(ink(h), ink(p) * 5 / 4) << words << " at " << size;
        }
    }
}

TEST(AssetText, DecodesBrokenUtf8AsReplacementCharacters) {
    // The literal is split because a hex escape takes all the hex digits that follow: "\xffb"
    // would be read as one escape. The bad byte becomes one replacement character and the letters
    // around it survive.
    EXPECT_EQ(decodeUtf8("a\xff"
                         "b"),
              U"a\uFFFDb");
    // The first two bytes of a three-byte character: each of them gives a replacement character of
    // its own.
    EXPECT_EQ(decodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD");
    EXPECT_EQ(decodeUtf8("한"), U"한");
}

}  // namespace

namespace {

TEST(AssetSheet, ShowsPicturesAtTheirDrawnScaleAndSplitsLongSheetsBetweenRows) {
    AssetSink sink;
    // Pictures 0, 2 and 4 go to folder f0, and 1, 3 and 5 to f1, so that the filter by folder
    // below has something to choose between.
    for (int k = 0; k < 6; ++k)
        sink.picture("f" + std::to_string(k % 2) + "/p" + std::to_string(k) + ".png",
                     Canvas(40, 30, pal::Red2), 2, "x");
    // An empty filter takes all the pictures, and the height limit is far above what six of them
    // need, so they must share one sheet.
    auto one = contactSheet(sink, {}, 400, 100000);
    ASSERT_EQ(one.size(), 1u);
    // Drawn at scale 2: each 40 x 30 picture covers 80 x 60 of the sheet.
    int red = 0;
    for (Rgba p : one[0].pixels()) red += p == pal::Red2;
    EXPECT_EQ(red, 6 * 80 * 60);
    // The same pictures with pages of at most 150 pixels. Counting the red ones over all pages
    // shows that none was lost, cut or drawn twice.
    auto pages = contactSheet(sink, {}, 400, 150);
    EXPECT_GT(pages.size(), 1u);
    int total = 0;
    for (const Canvas& page : pages) {
        EXPECT_LE(page.height(), 150);
        for (Rgba p : page.pixels()) total += p == pal::Red2;
    }
    EXPECT_EQ(total, red);  // no picture is cut by a page break
    // The filter goes by the start of the path. When nothing matches, there are no pages at all
    // rather than an empty one.
    EXPECT_EQ(contactSheet(sink, {"f1/"}, 400).size(), 1u);
    EXPECT_TRUE(contactSheet(sink, {"none/"}, 400).empty());
}

}  // namespace

namespace {

// A folder compared with what the generator makes: each kind of difference
// is named, and a matching file is not.
TEST(AssetTree, ComparisonNamesMissingDifferingAndExtraFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test runs side by side apart, and the removal clears what an earlier
    // process with the same id may have left.
    fs::path root = fs::temp_directory_path() / ("assets_tree_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // What the generator would make. On disk below, same.png agrees, changed.png has two bytes
    // instead of one, gone.png is absent, and left/over.png is not in this list.
    TreeFiles made = {{"same.png", {1, 2}}, {"sub/changed.png", {3}}, {"sub/gone.png", {4}}};
    ASSERT_TRUE(writeFile(root / "same.png", {1, 2}));
    ASSERT_TRUE(writeFile(root / "sub/changed.png", {3, 3}));
    ASSERT_TRUE(writeFile(root / "left/over.png", {5}));
    // The order matters to the checks: differences among the made files come first, by path, and
    // files found only in the folder follow. left/over.png is therefore last, although its name
    // would sort first.
    auto d = compareTree(made, root);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].kind, TreeDifference::Kind::Differs);
    EXPECT_EQ(d[0].path, "sub/changed.png");
    // The size of the file on disk, not of the one the generator makes.
    EXPECT_EQ(d[0].bytesThere, 2u);
    EXPECT_EQ(d[1].kind, TreeDifference::Kind::Missing);
    EXPECT_EQ(d[1].path, "sub/gone.png");
    EXPECT_EQ(d[2].kind, TreeDifference::Kind::Extra);
    EXPECT_EQ(d[2].path, "left/over.png");
    // Only a folder with our manifest counts as a generated tree (pruning it is safe).
    EXPECT_FALSE(isGeneratedTree(root));
    AssetSink none;
    // Even the manifest of an empty sink is recognised as the generator's.
    std::string m = none.manifest();
    ASSERT_TRUE(writeFile(root / "MANIFEST.md", std::vector<uint8_t>(m.begin(), m.end())));
    EXPECT_TRUE(isGeneratedTree(root));
    // A file of the right name with other content doesn't count: the check reads the text, so a
    // folder with someone's own MANIFEST.md is not taken for a generated one.
    ASSERT_TRUE(writeFile(root / "MANIFEST.md", {'#', ' ', 'N', 'o', 't', 'e', 's'}));
    EXPECT_FALSE(isGeneratedTree(root));
    fs::remove_all(root);
    // A tree made from a sink holds its manifest too.
    AssetSink sink;
    sink.file("a.txt", {7}, "-", "x");
    // The sink was given one file. The manifest is added by treeFiles, so comparing or writing the
    // tree covers it like the others.
    auto files = treeFiles(sink);
    EXPECT_EQ(files.count("a.txt"), 1u);
    EXPECT_EQ(files.count("MANIFEST.md"), 1u);
}

}  // namespace
