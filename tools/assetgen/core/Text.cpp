/*
 * Turns UTF-8 text into pictures with FreeType. Text is decoded to code points, each one becomes a
 * cached glyph mask, and the masks are coloured and composited onto a canvas, with an outline and
 * a shadow added last. Unsmoothed text in a language other than English tries bitmap strikes first
 * and falls back to scalable faces where a strike lacks the character. Wrapping measures with the
 * same glyphs that rendering draws, and fitting repeats wrap and render at falling sizes. The
 * FreeType library, the open faces and the glyph cache are shared by all of these steps and live
 * as long as the renderer.
 */
#include "core/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

const char* kLatinRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The two .ttc files are collections holding several faces, so openCjk() has to pick one by family
// name.
const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Korean and Japanese are drawn from a bitmap font made for small sizes, so every stroke
// lands on whole art pixels; larger text is the same bitmap grown by a whole factor.
struct PixelFace {
    const char* path;
    int pixels;  // the strike's height
};
const PixelFace kPixelFaces[] = {{"/usr/share/fonts/X11/misc/b10.pcf.gz", 10},
                                 {"/usr/share/fonts/X11/misc/b12.pcf.gz", 12},
                                 {"/usr/share/fonts/X11/misc/b14.pcf.gz", 14},
                                 {"/usr/share/fonts/X11/misc/b16.pcf.gz", 16}};
// Sizes the loops and face arrays for both tables. The plain and heavy tables must keep this
// length and list the same heights in the same order, because one index from pixelPlan() is used
// for both.
constexpr int kPixelFaceCount = 4;
// The same strikes drawn bold, for headers and titles (TextStyle::heavy).
const PixelFace kHeavyPixelFaces[] = {{"/usr/share/fonts/X11/misc/b10_b.pcf.gz", 10},
                                      {"/usr/share/fonts/X11/misc/b12_b.pcf.gz", 12},
                                      {"/usr/share/fonts/X11/misc/b14_b.pcf.gz", 14},
                                      {"/usr/share/fonts/X11/misc/b16_b.pcf.gz", 16}};

// The strike and the whole factor whose product comes closest to `size` without
// passing it (a larger strike wins a tie); never below the smallest strike.
struct PixelPlan {
    // These defaults are the plan for any size under 10, where no candidate fits: the 10-pixel
    // strike, not enlarged.
    int face = 0;
    int factor = 1;
};
// Tries every strike at factors 1 to 8. For size 30 the candidates include 10x3 = 30, 12x2 = 24
// and 14x2 = 28, so the result is the 10-pixel strike at factor 3. The largest possible result is
// 16x8 = 128 pixels, whatever the size asked for.
PixelPlan pixelPlan(int size) {
    PixelPlan best;
    int bestPixels = 0;
    for (int f = 0; f < kPixelFaceCount; ++f)
        for (int k = 1; k <= 8; ++k) {
            const int px = kPixelFaces[f].pixels * k;
            // The >= lets a later, larger strike replace an equal product: at size 48, 12x4 is
            // found first and 16x3 then takes its place.
            if (px <= size && px >= bestPixels) best = {f, k}, bestPixels = px;
        }
    return best;
}

bool usesPixelFace(const TextStyle& s) {
    return s.language != Language::English && !s.smooth;
}

// These ranges decide two things: which characters skip the Latin face in faceFor(), and where
// wrap() may break without a space. They include CJK punctuation and the full-width forms, so
// wrap() has to treat closing marks separately.
bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x30FF);
}

// Appends one code point as one to four bytes, the lead byte carrying the high bits and each later
// byte six more. U+AC00 becomes EA B0 80. wrap() uses it to turn its pieces back into the UTF-8
// that measure() and render() take.
void encodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Malformed input does not stop decoding: a bad lead byte, a sequence cut off by the end of the
// text or a wrong continuation byte gives one U+FFFD and moves on a single byte, so decoding picks
// up again at the next valid lead byte.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: EA >> 4 is 14, so three bytes follow this
        // pattern. A stray continuation byte matches none of the cases and gives 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // Keeps only the payload bits of the lead byte; the loop below shifts in six bits per
        // continuation byte. For EA B0 80 the value goes A, 2B0, AC00.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += static_cast<size_t>(len);
    }
    return out;
}

// Owns every FreeType handle. Glyph cache keys contain face handles, so the faces must stay open
// for as long as the cache is used.
struct TextRenderer::Impl {
    FT_Library lib = nullptr;
    FT_Face latin[2] = {nullptr, nullptr};  // regular, bold
    FT_Face korean[2] = {nullptr, nullptr};
    FT_Face japanese[2] = {nullptr, nullptr};
    FT_Face pixel[kPixelFaceCount] = {};
    FT_Face heavyPixel[kPixelFaceCount] = {};

    // Faces are released before the library, since closing the library also destroys any face
    // still open in it. The null checks matter when the constructor throws halfway: the handles
    // opened so far are released and the rest are still null.
    ~Impl() {
        for (FT_Face* set : {latin, korean, japanese})
            for (int i = 0; i < 2; ++i)
                if (set[i]) FT_Done_Face(set[i]);
        for (FT_Face* set : {pixel, heavyPixel})
            for (int i = 0; i < kPixelFaceCount; ++i)
                if (set[i]) FT_Done_Face(set[i]);
        if (lib) FT_Done_FreeType(lib);
    }

    static void requireFile(const char* path, const char* package) {
        if (!std::filesystem::exists(path))
            throw std::runtime_error(std::string("font not found: ") + path +
                                     " (install the Debian package " + package + ")");
    }

    FT_Face open(const char* path, long index) {
        FT_Face f = nullptr;
        if (FT_New_Face(lib, path, index, &f))
            throw std::runtime_error(std::string("cannot read the font ") + path);
        return f;
    }

    // The face of a collection whose family name ends in the given tag ("KR", "JP").
    FT_Face openCjk(const char* path, const char* tag) {
        // Opened only to learn how many faces the collection holds.
        FT_Face probe = open(path, 0);
        long n = probe->num_faces;
        FT_Done_Face(probe);
        for (long i = 0; i < n; ++i) {
            FT_Face f = open(path, i);
            std::string family = f->family_name ? f->family_name : "";
            if (family.size() >= 2 && family.ends_with(tag)) return f;
            FT_Done_Face(f);
        }
        // With no matching family name the first face of the collection is used instead of
        // failing.
        return open(path, 0);
    }

    // Picks a scalable face in order of preference: Latin for characters outside the CJK ranges,
    // then the CJK face of the style's language, then the other CJK face. Any language but Korean
    // prefers the Japanese face. If none has the character, the Latin face is returned and its
    // missing-glyph shape gets drawn.
    FT_Face faceFor(char32_t c, const TextStyle& s) {
        int b = s.bold ? 1 : 0;
        FT_Face l = latin[b];
        if (!isCjk(c) && FT_Get_Char_Index(l, c)) return l;
        FT_Face cjk = s.language == Language::Korean ? korean[b] : japanese[b];
        if (FT_Get_Char_Index(cjk, c)) return cjk;
        FT_Face other = s.language == Language::Korean ? japanese[b] : korean[b];
        if (FT_Get_Char_Index(other, c)) return other;
        return l;
    }

    FT_Face openPixel(const char* path) {
        FT_Face f = open(path, 0);
        // Bitmap fonts have fixed sizes, so a strike is selected rather than scaled. It stays
        // selected, and ascent() and descent() read its metrics later.
        if (f->num_fixed_sizes > 0) FT_Select_Size(f, 0);
        FT_Select_Charmap(f, FT_ENCODING_UNICODE);
        return f;
    }

    // Ascent and descent of a line in pixels.
    int ascent(const TextStyle& s) const {
        // Scalable faces use fixed shares of the size instead of font metrics, so Latin and CJK
        // glyphs on one line share a baseline. Size 16 gives an ascent of 16 (15.2 rounded up) and
        // a descent of 4.
        if (!usesPixelFace(s)) return static_cast<int>(std::ceil(s.size * 0.95));
        const PixelPlan p = pixelPlan(s.size);
        // The metrics are in 1/64 pixel; adding 63 before the shift rounds up. Rounding comes
        // before the factor, so the result is a whole number of enlarged pixels. The plain strike
        // is measured for heavy text too, which keeps the line height the same for both.
        return static_cast<int>((pixel[p.face]->size->metrics.ascender + 63) >> 6) * p.factor;
    }
    int descent(const TextStyle& s) const {
        if (!usesPixelFace(s)) return static_cast<int>(std::ceil(s.size * 0.25));
        const PixelPlan p = pixelPlan(s.size);
        // FreeType gives the descender as a negative number below the baseline, hence the minus
        // sign.
        return static_cast<int>((-pixel[p.face]->size->metrics.descender + 63) >> 6) * p.factor;
    }

    // Left and top place the mask relative to the pen and the baseline, with top counted upwards;
    // advance moves the pen.
    struct Glyph {
        int left = 0, top = 0, advance = 0;
        Canvas mask;  // alpha only: white with coverage as alpha
    };
    // Colour is left out of the key because masks hold only coverage, and bold is implied by the
    // face. The number is the factor for bitmap faces and the pixel size for scalable ones; the
    // two cannot clash because the faces differ. Map entries do not move when others are added, so
    // returned glyph references stay valid.
    std::map<std::tuple<FT_Face, int, bool, char32_t>, Glyph> cache;

    // A glyph of the bitmap face grown by the plan's factor; null if the face lacks it.
    const Glyph* pixelGlyph(char32_t c, const TextStyle& s) {
        const PixelPlan p = pixelPlan(s.size);
        // Grown by two or more, the plain strokes are already whole art pixels thick, and
        // under 14 pixels the bold strokes run together: the bold strike only between.
        const bool bold = s.heavy && p.factor == 1 && kPixelFaces[p.face].pixels >= 14;
        FT_Face f = (bold ? heavyPixel : pixel)[p.face];
        auto key = std::make_tuple(f, p.factor, false, c);
        if (auto it = cache.find(key); it != cache.end()) return &it->second;
        // Null sends glyph() on to the scalable faces, so one line can mix both kinds.
        if (!FT_Get_Char_Index(f, c)) return nullptr;
        Glyph g;
        // If loading fails, the empty glyph is still cached, taking no room on the line and not
        // being tried again.
        if (FT_Load_Char(f, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
            FT_GlyphSlot slot = f->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            const int k = p.factor;
            g.left = slot->bitmap_left * k;
            g.top = slot->bitmap_top * k;
            // The advance is also in 1/64 pixel; adding 32 rounds it to the nearest pixel before
            // it is enlarged.
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6) * k;
            g.mask = Canvas(static_cast<int>(bm.width) * k, static_cast<int>(bm.rows) * k);
            for (unsigned y = 0; y < bm.rows; ++y)
                for (unsigned x = 0; x < bm.width; ++x) {
                    // The pitch is the signed byte distance between rows and can be negative, so
                    // the row number is made signed before multiplying.
                    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
                    // One-bit rows pack eight pixels per byte, leftmost in the highest bit: x = 10
                    // is bit 0x20 of the second byte.
                    const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                        ? (row[x / 8] & (0x80 >> (x % 8))) != 0
                                        : row[x] > 127;
                    if (on)
                        g.mask.fillRect(static_cast<int>(x) * k, static_cast<int>(y) * k, k, k,
                                        pal::White);
                }
        }
        return &cache.emplace(key, std::move(g)).first->second;
    }

    const Glyph& glyph(char32_t c, const TextStyle& s) {
        if (usesPixelFace(s))
            if (const Glyph* g = pixelGlyph(c, s)) return *g;
        FT_Face f = faceFor(c, s);
        auto key = std::make_tuple(f, s.size, s.smooth, c);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        Glyph g;
        // A scalable face is shared by all sizes, so the size must be set before each load; the
        // last one set may belong to another style.
        FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1, s.size)));
        // Smooth text gets grey coverage values; otherwise each pixel is fully on or off, which
        // keeps hard pixel edges.
        FT_Int32 flags = FT_LOAD_RENDER | (s.smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
        if (FT_Load_Char(f, c, flags) == 0) {
            FT_GlyphSlot slot = f->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            g.mask = Canvas(static_cast<int>(bm.width), static_cast<int>(bm.rows));
            for (unsigned y = 0; y < bm.rows; ++y)
                for (unsigned x = 0; x < bm.width; ++x) {
                    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
                    uint8_t a = 0;
                    if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                        a = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                    else
                        a = row[x];
                    if (a)
                        g.mask.put(static_cast<int>(x), static_cast<int>(y),
                                   pal::White.withAlpha(a));
                }
        }
        return cache.emplace(key, std::move(g)).first->second;
    }
};

// Lists the same files the constructor requires.
std::vector<std::string> TextRenderer::fontPaths() {
    std::vector<std::string> out = {kLatinRegular, kLatinBold, kCjkRegular, kCjkBold};
    for (const PixelFace& f : kPixelFaces) out.emplace_back(f.path);
    for (const PixelFace& f : kHeavyPixelFaces) out.emplace_back(f.path);
    return out;
}

// All files are checked before FreeType starts, so a missing font is reported with the package to
// install. Any failure throws, and the handles already opened are released by Impl's destructor.
TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {
    Impl::requireFile(kLatinRegular, "fonts-dejavu-core");
    Impl::requireFile(kLatinBold, "fonts-dejavu-core");
    Impl::requireFile(kCjkRegular, "fonts-noto-cjk");
    Impl::requireFile(kCjkBold, "fonts-noto-cjk");
    for (const PixelFace& f : kPixelFaces) Impl::requireFile(f.path, "xfonts-efont-unicode");
    for (const PixelFace& f : kHeavyPixelFaces)
        Impl::requireFile(f.path, "xfonts-efont-unicode-ib");
    if (FT_Init_FreeType(&impl_->lib)) throw std::runtime_error("FreeType could not start");
    impl_->latin[0] = impl_->open(kLatinRegular, 0);
    impl_->latin[1] = impl_->open(kLatinBold, 0);
    impl_->korean[0] = impl_->openCjk(kCjkRegular, "KR");
    impl_->korean[1] = impl_->openCjk(kCjkBold, "KR");
    impl_->japanese[0] = impl_->openCjk(kCjkRegular, "JP");
    impl_->japanese[1] = impl_->openCjk(kCjkBold, "JP");
    for (int i = 0; i < kPixelFaceCount; ++i) {
        impl_->pixel[i] = impl_->openPixel(kPixelFaces[i].path);
        impl_->heavyPixel[i] = impl_->openPixel(kHeavyPixelFaces[i].path);
    }
}

TextRenderer::~TextRenderer() = default;

int TextRenderer::lineHeight(const TextStyle& s) const {
    return impl_->ascent(s) + impl_->descent(s) + s.lineGap;
}

// Sums the advances only, so ink reaching past the last advance is not counted, though render()
// does make room for it. Expects a single line: a newline is not treated as a break here.
int TextRenderer::measure(std::string_view line, const TextStyle& s) {
    int w = 0;
    for (char32_t c : decodeUtf8(line)) w += impl_->glyph(c, s).advance;
    return w;
}

// Splits at newlines, measures each line, draws the glyphs, then adds outline and shadow. Empty
// text still counts as one line, and a trailing newline adds an empty one, so the height stays
// predictable.
Canvas TextRenderer::render(std::string_view utf8, const TextStyle& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = utf8.find('\n', start);
        lines.emplace_back(utf8.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    int widest = 0;
    std::vector<int> widths;
    for (auto& l : lines) {
        // Include glyph overhangs past the advance (italics, wide CJK marks).
        int w = 0, right = 0, pen = 0;
        for (char32_t c : decodeUtf8(l)) {
            const auto& g = impl_->glyph(c, s);
            right = std::max(right, pen + g.left + g.mask.width());
            pen += g.advance;
        }
        w = std::max(pen, right);
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    // An outline or shadow colour with alpha 0 turns that effect off, whatever its width or
    // offset.
    int pad = s.outline.a ? s.outlineWidth : 0;
    int shadow = s.shadow.a ? s.shadowOffset : 0;
    int lh = lineHeight(s);
    // The gap belongs between lines only, so the last one is taken off. Two lines at size 16 with
    // a gap of 2 are 2 x 22 - 2 = 42 pixels high when scalable faces are used.
    int height = lh * static_cast<int>(lines.size()) - s.lineGap;
    Canvas text(widest + 2 * pad, height + 2 * pad);
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = pad;
        if (s.align == TextStyle::Align::Center) x += (widest - widths[i]) / 2;
        if (s.align == TextStyle::Align::Right) x += widest - widths[i];
        int baseline = pad + static_cast<int>(i) * lh + impl_->ascent(s);
        for (char32_t c : decodeUtf8(lines[i])) {
            const auto& g = impl_->glyph(c, s);
            for (int y = 0; y < g.mask.height(); ++y)
                for (int xx = 0; xx < g.mask.width(); ++xx) {
                    // Coverage is multiplied by the text colour's own alpha below: coverage 128
                    // with alpha 128 gives 64.
                    uint8_t a = g.mask.at(xx, y).a;
                    if (a)
                        text.plot(x + g.left + xx, baseline - g.top + y,
                                  s.color.withAlpha(static_cast<uint8_t>(a * s.color.a / 255)));
                }
            x += g.advance;
        }
    }
    if (pad) {
        // Outline rings grow one pixel at a time; later rings include corners
        // so thick outlines stay round.
        for (int r = 0; r < pad; ++r) text.outline(s.outline, r > 0);
    }
    if (!shadow) return text;
    // Grows only to the right and bottom, the side the shadow falls on.
    Canvas out(text.width() + shadow, text.height() + shadow);
    Canvas shade = text;
    // Taken from the outlined text, so the shadow has the outline's shape too. Each pixel keeps
    // its own alpha; the alpha of the shadow colour only switches the shadow on.
    shade.map([&](Rgba p) { return p.a ? s.shadow.withAlpha(p.a) : p; });
    out.blit(shade, shadow, shadow);
    out.blit(text, 0, 0);
    return out;
}

// Fills lines greedily: pieces are added until the next would pass maxWidth. Newlines in the input
// always break, and an empty paragraph gives an empty line, so blank lines survive.
std::vector<std::string> TextRenderer::wrap(std::string_view utf8, int maxWidth,
                                            const TextStyle& s) {
    std::vector<std::string> out;
    for (const auto& para : [&] {
             std::vector<std::u32string> ps;
             std::u32string cur;
             for (char32_t c : decodeUtf8(utf8)) {
                 if (c == U'\n')
                     ps.push_back(cur), cur.clear();
                 else
                     cur += c;
             }
             ps.push_back(cur);
             return ps;
         }()) {
        // Break opportunities: after a space, and around every CJK character.
        std::vector<std::u32string> pieces;
        std::u32string cur;
        for (char32_t c : para) {
            // The listed closing marks do not start a new piece, so they are never parted from an
            // ideograph directly before them.
            if (isCjk(c) && c != U'、' && c != U'。' && c != U'」' && c != U'）') {
                if (!cur.empty()) pieces.push_back(cur), cur.clear();
                cur += c;
                continue;
            }
            cur += c;
            if (c == U' ' || c == U'、' || c == U'。') pieces.push_back(cur), cur.clear();
        }
        if (!cur.empty()) pieces.push_back(cur);
        std::u32string line;
        // Measures the joined text again for every piece added; the glyph cache keeps this cheap.
        auto width = [&](const std::u32string& t) {
            std::string u;
            for (char32_t c : t) encodeUtf8(c, u);
            // Trailing spaces do not count against the width.
            while (!u.empty() && u.back() == ' ') u.pop_back();
            return measure(u, s);
        };
        auto flush = [&] {
            std::string u;
            for (char32_t c : line) encodeUtf8(c, u);
            while (!u.empty() && u.back() == ' ') u.pop_back();
            out.push_back(u);
            line.clear();
        };
        for (auto& p : pieces) {
            // A piece wider than maxWidth is not split. It gets a line to itself, because an empty
            // line accepts any piece, so callers must allow for lines that are too wide.
            if (!line.empty() && width(line + p) > maxWidth) flush();
            line += p;
        }
        flush();
    }
    return out;
}

// Lowers the size one step at a time until the picture fits both limits. The style is a copy, so
// the caller's is untouched. At size 6 or below the picture is returned even if it is too big.
Canvas TextRenderer::renderFit(std::string_view utf8, TextStyle style, int maxWidth,
                               int maxHeight) {
    for (;;) {
        // Room taken by the effects: an outline on both sides, a shadow on one. Width 2 and offset
        // 1 make 5, so a limit of 100 leaves 95 for the words.
        int extra = 2 * (style.outline.a ? style.outlineWidth : 0) +
                    (style.shadow.a ? style.shadowOffset : 0);
        // Wrapped again from the original text each time, since a smaller size may fit more words
        // on a line.
        auto lines = wrap(utf8, maxWidth - extra, style);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
        Canvas c = render(joined, style);
        // Checks the finished picture, not the measured widths, so overhanging ink and unsplit
        // pieces count. With bitmap strikes several steps may change nothing: sizes 19 down to 16
        // all use the 16-pixel strike.
        if ((c.width() <= maxWidth && c.height() <= maxHeight) || style.size <= 6) return c;
        style.size -= 1;
    }
}

}  // namespace assetgen
