#include "font/PixelText.h"

#include "core/Text.h"
#include "font/Glyphs.h"

namespace assetgen::font {

namespace {

const GlyphArt& glyphFor(char32_t c) {
    const GlyphArt* g = find(c);
    return g ? *g : *find(U'?');
}

}  // namespace

Canvas pixelText(std::string_view text, const PixelStyle& style) {
    const std::u32string codes = decodeUtf8(text);
    int width = 1;
    for (char32_t c : codes) width += advance(glyphFor(c));
    // Letter bodies first, at font resolution; the outline is added after
    // scaling so that it stays one art pixel wide at any scale.
    Canvas body(width + 1, kCellHeight);
    int pen = 0;
    for (char32_t c : codes) {
        const GlyphArt& g = glyphFor(c);
        Canvas glyph = drawGlyph(g);
        glyph.map([&](Rgba p) {
            if (p == pal::Ink) return kClear;
            if (p == pal::White) return style.top;
            if (p == pal::Grey5 || p == pal::Grey4) return style.bottom;
            return p;  // the coin and the gem keep their colours
        });
        body.blit(glyph, pen, 0);
        pen += advance(g);
    }
    if (style.scale > 1) body = body.scaled(style.scale);
    if (!style.outline.clear()) body.outline(style.outline, true);
    if (style.shadow.clear()) return body;
    Canvas out(body.width(), body.height() + 1);
    Canvas drop = body;
    drop.map([&](Rgba p) { return p.clear() ? p : style.shadow; });
    out.blit(drop, 0, 1);
    out.blit(body, 0, 0);
    return out;
}

}  // namespace assetgen::font
