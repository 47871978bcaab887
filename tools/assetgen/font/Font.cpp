// font/qrnfont.fnt and its page: the bitmap font of every number and label the
// game writes at run time. One font pixel is one page pixel, so the game's
// scales of 1.5 to 4 keep it crisp.
#include <cstdio>
#include <string>

#include "core/Modules.h"
#include "font/Glyphs.h"

namespace assetgen::font {

namespace {

constexpr int kPageWidth = 256;
// 20 rows of cell plus one give 21, the same step generate uses between rows of the page.
constexpr int kLineHeight = kCellHeight + 1;

// One glyph's picture and its place on the page. art points into the list behind glyphs(), which
// must outlive this.
struct Placed {
    const GlyphArt* art;
    Canvas pixels;
    int x = 0, y = 0;
    bool blank = false;
};

// Doubles from 1: 41 gives 64, 64 stays 64, and zero or less gives 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

// Places every glyph first, since the page's height is known only after the last one, then draws
// the page and writes the description from the same positions.
void generate(AssetSink& sink) {
    std::vector<Placed> placed;
    int x = 0, y = 0;
    for (const GlyphArt& g : glyphs()) {
        Placed p{&g, drawGlyph(g)};
        // A glyph without opaque pixels, such as a space, takes no room on the page but still gets
        // its char line, so its advance counts.
        p.blank = p.pixels.opaqueBounds()[2] == 0;
        if (!p.blank) {
            // Fills rows from left to right with a one-pixel gap. Glyphs 12 wide start at 0, 13,
            // 26 and so on; the twentieth would start at 247 and end at 259, past 256, so it opens
            // the next row.
            if (x + p.pixels.width() > kPageWidth) {
                x = 0;
                y += kCellHeight + 1;
            }
            p.x = x;
            p.y = y;
            x += p.pixels.width() + 1;
        }
        placed.push_back(std::move(p));
    }
    // y is the top of the last row: with two rows it is 21, and 21 + 20 = 41 gives a page 64 high.
    const int pageHeight = nextPowerOfTwo(y + kCellHeight);
    Canvas page(kPageWidth, pageHeight);
    for (const Placed& p : placed)
        if (!p.blank) page.blit(p.pixels, p.x, p.y);

    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"QRN Pixel\" size=%d bold=0 italic=0 charset=\"\" unicode=1 "
                  "stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1 outline=1\n",
                  kCellHeight);
    fnt += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  kLineHeight, kBaseline, kPageWidth, pageHeight);
    fnt += line;
    fnt += "page id=0 file=\"qrnfont.png\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", placed.size());
    fnt += line;
    for (const Placed& p : placed) {
        const int w = p.blank ? 0 : p.pixels.width();
        const int h = p.blank ? 0 : p.pixels.height();
        std::snprintf(line, sizeof line,
                      "char id=%-5u x=%-4d y=%-4d width=%-3d height=%-3d xoffset=0 yoffset=0 "
                      "xadvance=%-3d page=0 chnl=15\n",
                      static_cast<unsigned>(p.art->code), p.x, p.y, w, h, advance(*p.art));
        fnt += line;
    }

    sink.png(
        "font/qrnfont.png", page, 2,
        "page of the bitmap font: white outlined letters, digits and punctuation, a gold "
        "coin for '#' and a blue gem for '@'; one font pixel per page pixel, drawn at 1.5 to 4");
    sink.file("font/qrnfont.fnt", std::vector<uint8_t>(fnt.begin(), fnt.end()), "-",
              "text BMFont description of font/qrnfont.png: " + std::to_string(placed.size()) +
                  " characters, line height " + std::to_string(kLineHeight) + ", base " +
                  std::to_string(kBaseline));
}

}  // namespace assetgen::font
