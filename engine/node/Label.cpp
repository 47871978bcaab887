/*
 * Lays out and draws text from two kinds of font. With a bitmap font, layout turns the text into a
 * list of quads cut from the font's page pictures; with a system font, it renders all lines into
 * one texture. Both share the line breaking and alignment helpers, and changing the text,
 * alignment or dimensions lays the label out again. The content size comes from layout at scale 1,
 * while draw() may render system text again at a larger scale without changing that size.
 */
#include "engine/node/Label.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/node/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"
#include "engine/text/FontLibrary.h"

namespace eng {

namespace {

// Splits at newlines and, with a width, wraps at spaces; a word wider than the width (or
// text without spaces, as Japanese is written) is broken between characters.
std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure) {
    // The result has at least one line, and an empty paragraph keeps its place as an empty line:
    // "a\n" gives "a" and "".
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || measure(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            // The bound includes para.size(), so a trailing space yields one last empty word
            // instead of reading past the end.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line;
                if (!candidate.empty()) candidate += ' ';
                candidate += word;
                if (measure(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    // The word didn't fit behind the current line, so that line is closed and the
                    // word starts a new one. The loop below also handles a word that fits by
                    // itself: it is gathered whole into piece and becomes the open line.
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // Break an over-long word between characters (UTF-8 aware).
                    std::string piece;
                    for (size_t k = 0; k < word.size();) {
                        size_t len = 1;
                        const unsigned char c = static_cast<unsigned char>(word[k]);
                        // The lead byte tells how many bytes the character takes, so a break never
                        // falls inside a well-formed one.
                        if (c >= 0xF0)
                            len = 4;
                        else if (c >= 0xE0)
                            len = 3;
                        else if (c >= 0xC0)
                            len = 2;
                        std::string next = piece + word.substr(k, len);
                        // A line takes at least one character even if that alone is too wide;
                        // otherwise empty lines would be pushed. With a width of 25 and characters
                        // 10 wide, "abcde" gives "ab" and "cd", and "e" stays open for the next
                        // word.
                        if (!piece.empty() && measure(next) > maxWidth) {
                            lines.push_back(piece);
                            piece = word.substr(k, len);
                        } else {
                            piece = next;
                        }
                        k += len;
                    }
                    line = piece;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

float alignOffset(TextAlign a, float box, float line) {
    switch (a) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            // Rounded down to keep a line off half units: a box of 101 and a line of 50 give 25. A
            // line wider than its box gets a negative offset and sticks out on both sides.
            return std::floor((box - line) / 2);
        case TextAlign::Right:
            return box - line;
    }
    return 0;
}

}  // namespace

Label::Label(Assets& assets) : assets_(assets) {
    setAnchorPoint({0.5f, 0.5f});
}
Label::~Label() = default;

Ref<Label> Label::createWithBMFont(Assets& assets, const std::string& fntPath,
                                   const std::string& text) {
    auto l = std::make_shared<Label>(assets);
    l->isBMFont_ = true;
    l->fontPath_ = fntPath;
    l->bmfont_ = assets.fonts().bmfont(fntPath);
    if (l->bmfont_) {
        // Pages are named relative to the .fnt file's folder.
        const size_t slash = fntPath.rfind('/');
        // For "fonts/a.fnt" this is "fonts/", slash included; a path without a folder gives "". A
        // page is pushed whatever the cache returns, so that positions in pages_ keep matching the
        // page numbers in the glyphs.
        const std::string dir = slash == std::string::npos ? "" : fntPath.substr(0, slash + 1);
        for (const std::string& page : l->bmfont_->pages())
            l->pages_.push_back(assets.textures().get(dir + page));
    }
    l->text_ = text;
    l->layout();
    return l;
}

Ref<Label> Label::createWithSystemFont(Assets& assets, const std::string& text,
                                       const std::string& family, float pointSize) {
    auto l = std::make_shared<Label>(assets);
    l->fontPath_ = family;
    l->family_ = family;
    l->pointSize_ = pointSize > 0 ? pointSize : 1;
    l->text_ = text;
    l->layout();
    return l;
}

void Label::setString(const std::string& text) {
    // Layout is costly, above all for system text, which it renders anew, so setting the same
    // string each frame costs only this comparison.
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setAlignment(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    layout();
}

void Label::setDimensions(float width, float height) {
    // Zero means the side is free and follows the text, and negative values are treated as zero. A
    // width above zero also turns on wrapping.
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    layout();
}

bool Label::hasFont() const {
    if (isBMFont_) return bmfont_ != nullptr;
    return !assets_.fonts().resolveFamily(family_).empty();
}

// System text starts at scale 1 because only that pass sets the content size. This also resets
// renderedScale_, so the next draw() renders the new text at the screen's scale if that differs.
void Label::layout() {
    if (isBMFont_)
        layoutBMFont();
    else
        layoutSystem(1);
}

// Fills glyphs_ with one quad per visible character, in label units with y growing upwards from
// the bottom of the box. Without a font the size is zero, but empty text still takes up the set
// dimensions.
void Label::layoutBMFont() {
    glyphs_.clear();
    if (!bmfont_) {
        setContentSize({});
        return;
    }
    if (text_.empty()) {
        setContentSize(dimensions_);
        return;
    }
    const BMFont& f = *bmfont_;
    // Must add up kerning and advances just as the placing loop below does, or lines would be
    // wrapped and aligned by a width they don't have. A character the font lacks adds no advance
    // but still counts as the previous one for kerning.
    auto advance = [&f](const std::vector<uint32_t>& cps) {
        int pen = 0;
        uint32_t prev = 0;
        for (uint32_t cp : cps) {
            if (prev) pen += f.kerning(prev, cp);
            if (const BMGlyph* g = f.glyph(cp)) pen += g->xadvance;
            prev = cp;
        }
        return pen;
    };
    auto measure = [&](const std::string& s) { return static_cast<float>(advance(decodeUtf8(s))); };
    const std::vector<std::string> lines = breakLines(text_, dimensions_.width, measure);
    float widest = 0;
    std::vector<float> widths;
    for (auto& l : lines) {
        widths.push_back(measure(l));
        widest = std::max(widest, widths.back());
    }
    const float lh = static_cast<float>(f.lineHeight());
    const float w = dimensions_.width > 0 ? dimensions_.width : widest;
    const float h =
        dimensions_.height > 0 ? dimensions_.height : lh * static_cast<float>(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        // Lines run down from the top edge. Two lines of height 40 give h = 80 and tops at 80 and
        // 40; a glyph in the first with yoffset 5 and height 30 has its bottom at 45.
        const float top = h - lh * static_cast<float>(k);
        float pen = alignOffset(align_, w, widths[k]);
        uint32_t prev = 0;
        for (uint32_t cp : decodeUtf8(lines[k])) {
            if (prev) pen += static_cast<float>(f.kerning(prev, cp));
            prev = cp;
            const BMGlyph* g = f.glyph(cp);
            if (!g) continue;
            // A glyph without a picture, such as a space, gets no quad but still moves the pen.
            if (g->width > 0 && g->height > 0) {
                Glyph q;
                q.page = g->page;
                q.src = {static_cast<float>(g->x), static_cast<float>(g->y),
                         static_cast<float>(g->width), static_cast<float>(g->height)};
                q.pos = {pen + static_cast<float>(g->xoffset),
                         top - static_cast<float>(g->yoffset + g->height)};
                glyphs_.push_back(q);
            }
            pen += static_cast<float>(g->xadvance);
        }
    }
    setContentSize({w, h});
}

// Renders the text into one surface, with font size, wrapping width and box all multiplied by
// renderScale. Scales other than 1 replace only the texture, so the node's size doesn't depend on
// the window.
void Label::layoutSystem(float renderScale) {
    FontLibrary& fonts = assets_.fonts();
    const int px = std::max(1, static_cast<int>(std::lround(pointSize_ * renderScale)));
    if (text_.empty()) {
        rendered_.reset();
        // Recorded even with nothing rendered, so that draw() doesn't repeat the layout every
        // frame.
        renderedScale_ = renderScale;
        if (renderScale == 1) setContentSize(dimensions_);
        return;
    }
    auto measure = [&](const std::string& s) {
        return static_cast<float>(fonts.measureLine(family_, px, s));
    };
    const std::vector<std::string> lines =
        breakLines(text_, dimensions_.width * renderScale, measure);
    const int lineH = fonts.lineHeight(family_, px);
    std::vector<SDL_Surface*> parts;
    int widest = 0;
    for (auto& l : lines) {
        // An empty line leaves a null entry, so that the index still gives each later line its
        // row.
        SDL_Surface* s = l.empty() ? nullptr : fonts.renderLine(family_, px, l);
        parts.push_back(s);
        if (s) widest = std::max(widest, s->w);
    }
    const int w = dimensions_.width > 0
                      ? static_cast<int>(std::lround(dimensions_.width * renderScale))
                      : widest;
    int h = dimensions_.height > 0 ? static_cast<int>(std::lround(dimensions_.height * renderScale))
                                   : lineH * static_cast<int>(lines.size());
    // A single line may be rendered taller than the font's line height; with a free height the box
    // grows so that it isn't cut off.
    for (auto* s : parts)
        if (s && lines.size() == 1 && dimensions_.height <= 0) h = std::max(h, s->h);
    SDL_Surface* all = nullptr;
    if (w > 0 && h > 0 && lineH > 0) {
        all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (all) {
            // Transparent white, not black, so that smoothing at the letters' edges mixes in no
            // dark colour.
            SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
            for (size_t k = 0; k < parts.size(); ++k) {
                if (!parts[k]) continue;
                const int x = static_cast<int>(
                    alignOffset(align_, static_cast<float>(w), static_cast<float>(parts[k]->w)));
                SDL_Rect at{x, lineH * static_cast<int>(k), parts[k]->w, parts[k]->h};
                // Copies the line's pixels with their alpha; blending would combine them with the
                // empty background instead.
                SDL_SetSurfaceBlendMode(parts[k], SDL_BLENDMODE_NONE);
                SDL_BlitSurface(parts[k], nullptr, all, &at);
            }
        }
    }
    // The line surfaces are freed here whether or not the combined one could be made; that one is
    // handed to the texture.
    for (auto* s : parts)
        if (s) SDL_FreeSurface(s);
    rendered_ = all ? std::make_shared<Texture>("text:" + text_, all) : nullptr;
    renderedScale_ = renderScale;
    if (renderScale == 1) {
        setContentSize(all ? Size{static_cast<float>(w), static_cast<float>(h)} : Size{});
    }
}

void Label::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (isBMFont_) {
        for (const Glyph& g : glyphs_) {
            // A glyph whose page number is out of range or whose picture is absent is skipped, and
            // the rest of the text still appears.
            if (g.page < 0 || static_cast<size_t>(g.page) >= pages_.size()) continue;
            Texture* page = pages_[static_cast<size_t>(g.page)].get();
            if (!page) continue;
            renderer.drawTexture(*page, g.src,
                                 {g.pos.x, g.pos.y, g.src.size.width, g.src.size.height}, world,
                                 color(), opacity);
        }
        return;
    }
    // Text is drawn at the screen's resolution so that it stays sharp on big windows; the
    // layout (content size) is always the one at scale 1.
    const float wanted = std::clamp(std::round(renderer.viewport().scale * 2) / 2, 1.0f, 4.0f);
    if (wanted != renderedScale_) layoutSystem(wanted);
    if (!rendered_) return;
    const Size s = contentSize();
    // The texture is fitted into the size found at scale 1, so a larger rendering adds detail, not
    // size.
    renderer.drawTexture(*rendered_, {}, {0, 0, s.width, s.height}, world, color(), opacity);
}

std::string Label::describe() const {
    // Replaces the first four characters of the node's own description, which must have at least
    // that many, since substr throws when it starts past the end.
    std::string s = "Label" + Node::describe().substr(4) + " \"" + text_ + "\"";
    s += isBMFont_ ? " font=" + fontPath_ : " system=" + family_;
    if (isBMFont_ && !bmfont_) s += " (no font)";
    return s;
}

}  // namespace eng
