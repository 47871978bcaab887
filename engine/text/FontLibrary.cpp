/*
 * Finds, loads and caches the fonts that labels draw with: bitmap fonts read from asset files, and
 * system fonts found through fontconfig and drawn with SDL_ttf. A family name leads to a chain of
 * faces, which faceFor() lengthens when a character needs another font. splitRuns() cuts a line
 * into stretches drawn by one font each, and measuring and rendering both work from those runs so
 * that they agree. Some families are replaced by a pixel font, which is drawn at its own grid size
 * and enlarged by a whole factor. Failed lookups are cached as well as successful ones. In a
 * browser build only the bitmap font part is compiled.
 */
#include "engine/text/FontLibrary.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"

namespace eng {

#ifndef __EMSCRIPTEN__
namespace {

// Appends a UTF-8 encoding of `cp`.
void appendUtf8(std::string& out, uint32_t cp) {
    // The number of bytes follows from the size of cp. U+20AC takes three: 0xE0|2, 0x80|2 and
    // 0x80|0x2C, that is E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace
#endif

FontLibrary::FontLibrary(TextureCache& textures) : textures_(textures) {}

// The order matters: purge() closes the open fonts while SDL_ttf is still running, and the
// character sets are released before the fontconfig configuration goes.
FontLibrary::~FontLibrary() {
    purge();
#ifndef __EMSCRIPTEN__
    for (auto& [family, c] : chains_)
        for (FaceFile& f : c.faces)
            if (f.charset) FcCharSetDestroy(static_cast<FcCharSet*>(f.charset));
    if (fc_) FcConfigDestroy(static_cast<FcConfig*>(fc_));
    if (ttfReady_) TTF_Quit();
#endif
}

// Forgets loaded fonts and bitmap font failures, so a file that was missing is tried again on the
// next request. The family chains stay, since they hold only paths and character sets. A TTF_Font
// pointer taken from open() is dead after this, while a bitmap font lives on for whoever still
// shares it.
void FontLibrary::purge() {
    bmfonts_.clear();
    bmfontFailed_.clear();
#ifndef __EMSCRIPTEN__
    for (auto& [key, font] : open_) TTF_CloseFont(font);
#endif
    open_.clear();
}

// Reports only what has been asked for so far: bitmap fonts that failed since the last purge, and
// families for which no face was found.
std::vector<std::string> FontLibrary::missing() const {
    std::vector<std::string> out;
    for (auto& [path, failed] : bmfontFailed_) out.push_back(path);
    for (auto& [family, c] : chains_)
        if (c.faces.empty()) out.push_back("font family " + family);
    return out;
}

// Both outcomes are cached by asset path, so a broken font is read and logged once and then
// answers null until purge().
std::shared_ptr<const BMFont> FontLibrary::bmfont(const std::string& fntPath) {
    if (auto it = bmfonts_.find(fntPath); it != bmfonts_.end()) return it->second;
    if (bmfontFailed_.count(fntPath)) return nullptr;
    // An empty result means the path was refused, and nothing is opened.
    const std::string file = textures_.fullPath(fntPath);
    std::string error;
    std::shared_ptr<BMFont> font;
    if (file.empty()) {
        error = fntPath + ": not a plain relative asset path";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = fntPath + ": cannot be read (" + file + ")";
        } else {
            std::ostringstream text;
            text << in.rdbuf();
            // The asset path is passed as the file name, so a parse error starts with the path the
            // game uses.
            font = BMFont::parse(text.str(), fntPath, error);
        }
    }
    if (!font) {
        log("bitmap font %s", error.c_str());
        bmfontFailed_[fntPath] = true;
        return nullptr;
    }
    bmfonts_[fntPath] = font;
    return font;
}

// The browser draws system-font text itself (engine/backend/web/CanvasText.cpp).
#ifndef __EMSCRIPTEN__
namespace {

// The language whose fonts draw `cp` best, as a hint among fonts that all have it: Korean
// for Hangul, Japanese for kana and kanji (the only language here that writes Han).
const char* languageHint(uint32_t cp) {
    // The Hangul blocks are jamo, compatibility jamo and syllables. The Japanese ranges below take
    // in kana, Han and the full-width forms. Other characters get no language hint.
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
        (cp >= 0xAC00 && cp <= 0xD7AF))
        return "ko";
    if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) ||
        (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
        return "ja";
    return nullptr;
}

// A pattern asking for `family` (and, when given, a font that has `cp`), built field by
// field rather than parsed so that no family name can change the query.
FcPattern* familyPattern(FcConfig* cfg, const std::string& family, const uint32_t* cp) {
    // The caller owns the pattern and must destroy it.
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (cp) {
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, *cp);
        FcPatternAddCharSet(pat, FC_CHARSET, wanted);
        // The pattern keeps its own hold on the set, so the local one is released here.
        FcCharSetDestroy(wanted);
        if (const char* lang = languageHint(*cp))
            FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        // Asks for outline fonts, because the face will be opened at whatever pixel size a label
        // needs.
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    }
    // fontconfig expects both substitutions before a match or sort: the first applies the
    // configured aliases, the second fills in what is still unset.
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    return pat;
}

// The file, face index and characters of a matched font; false when it names no file.
bool faceOf(FcPattern* font, std::string& path, int& index, FcCharSet*& charset) {
    // The string belongs to the pattern, so it is copied into path. The character set is only
    // borrowed, and a caller that keeps it must copy it before the pattern is destroyed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    path = reinterpret_cast<const char*>(file);
    index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    charset = nullptr;
    FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
    return true;
}

}  // namespace

// The one place a family name becomes a font: fontconfig's best match for the name (its
// stand-in when the family itself is not installed).
FontLibrary::Chain& FontLibrary::chain(const std::string& family) {
    if (auto it = chains_.find(family); it != chains_.end()) return it->second;
    // The entry is made before the search, so a family that finds nothing keeps an empty chain and
    // is not searched for or logged again.
    Chain& out = chains_[family];
    if (!fc_) fc_ = FcInitLoadConfigAndFonts();
    auto* cfg = static_cast<FcConfig*>(fc_);
    if (!cfg) {
        log("fontconfig could not be set up; system-font labels draw nothing");
        return out;
    }
    FcPattern* pat = familyPattern(cfg, family, nullptr);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pat, &result);
    FcPatternDestroy(pat);
    FaceFile f;
    FcCharSet* charset = nullptr;
    if (match && faceOf(match, f.path, f.index, charset)) {
        // The match is destroyed below and would take its character set with it, so the chain
        // keeps a reference of its own. The destructor releases it.
        f.charset = charset ? FcCharSetCopy(charset) : nullptr;
        out.faces.push_back(f);
    }
    if (match) FcPatternDestroy(match);
    if (out.faces.empty()) log("no font found for family \"%s\"", family.c_str());
    return out;
}

// Tries the faces already in the chain, then the characters known to have no font, and only then
// asks fontconfig. A character no font covers gets the family's first face, which draws its
// missing-glyph box. Null comes back only for an empty chain.
const FontLibrary::FaceFile* FontLibrary::faceFor(Chain& c, const std::string& family,
                                                  uint32_t cp) {
    if (c.faces.empty()) return nullptr;
    auto has = [cp](const FaceFile& f) {
        return f.charset && FcCharSetHasChar(static_cast<FcCharSet*>(f.charset), cp);
    };
    for (const FaceFile& f : c.faces)
        if (has(f)) return &f;
    // Sorting all installed fonts is slow, so a character that found nothing once is remembered
    // and not searched for again.
    if (std::find(c.uncovered.begin(), c.uncovered.end(), cp) != c.uncovered.end())
        return &c.faces.front();
    // Fonts in order of likeness to the family; the first that really has the glyph.
    auto* cfg = static_cast<FcConfig*>(fc_);
    FcPattern* pat = familyPattern(cfg, family, &cp);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the full list. Trimming would leave out fonts that add no characters beyond
    // the ones before them.
    FcFontSet* sorted = FcFontSort(cfg, pat, FcFalse, nullptr, &result);
    FcPatternDestroy(pat);
    FaceFile found;
    // The pattern only states a preference, so a font high in the list may still lack the
    // character. Each one's own character set is checked until one has it.
    for (int i = 0; sorted && i < sorted->nfont && found.path.empty(); ++i) {
        FcCharSet* charset = nullptr;
        FaceFile f;
        if (faceOf(sorted->fonts[i], f.path, f.index, charset) && charset &&
            FcCharSetHasChar(charset, cp)) {
            f.charset = FcCharSetCopy(charset);
            found = f;
        }
    }
    if (sorted) FcFontSetDestroy(sorted);
    if (found.path.empty()) {
        c.uncovered.push_back(cp);
        return &c.faces.front();
    }
    verbose("font %s draws U+%04X for \"%s\"", found.path.c_str(), cp, family.c_str());
    // The face joins the chain, so later characters it covers are found in the first loop without
    // another sort.
    c.faces.push_back(found);
    return &c.faces.back();
}

namespace {

// Families drawn from a pixel font, the font's family and its pixel size.
struct PixelStandIn {
    const char* family;
    const char* pixelFamily;
    int grid;
};
// Arial is drawn from Unifont-JP, whose glyphs are laid out on a 16-pixel grid. A further row is
// all another family needs.
constexpr PixelStandIn kPixelStandIns[] = {{"Arial", "Unifont-JP", 16}};

// True when fontconfig has `family` itself, not a stand-in for it.
bool installed(FcConfig* cfg, const std::string& family) {
    // fontconfig answers with its nearest font even for an unknown name, so a match alone proves
    // nothing. The name of the font it found is compared with the one asked for, ignoring case.
    FcPattern* pat = familyPattern(cfg, family, nullptr);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* found = nullptr;
    const bool same =
        FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found &&
        FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
    FcPatternDestroy(match);
    return same;
}

// `native` grown by a whole factor, nearest neighbour; takes ownership of `native`.
SDL_Surface* grown(SDL_Surface* native, int factor) {
    // With a factor of 1 the same surface is handed back. Otherwise the source is freed even when
    // the larger surface cannot be made, and the result is then null.
    if (!native || factor <= 1) return native;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, native->w * factor, native->h * factor, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_LockSurface(native);
        SDL_LockSurface(out);
        for (int y = 0; y < out->h; ++y) {
            // With a factor of 3, output rows 0 to 2 all read source row 0, and columns repeat in
            // the same way. The pitch counts bytes, so the row is found through a byte pointer.
            // Pixels are copied as 32-bit values, so the source must be RGBA32, as renderRuns()
            // makes it.
            const auto* src = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(native->pixels) + (y / factor) * native->pitch);
            auto* dst =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x) dst[x] = src[x / factor];
        }
        SDL_UnlockSurface(out);
        SDL_UnlockSurface(native);
    }
    SDL_FreeSurface(native);
    return out;
}

int factorFor(int pixelSize, int grid) {
    // Rounds to the nearest whole factor and never below 1. On a grid of 16, size 20 gives 1.25
    // and so 1, size 24 gives 1.5 and so 2, and size 5 still gives 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixelSize) / grid)));
}

}  // namespace

// Answers which family really draws the wanted one, and on what grid. The answer is cached on the
// first call, so the check for the pixel font and its log line happen once per family.
const FontLibrary::PixelGrid& FontLibrary::pixelGrid(const std::string& family) {
    if (auto it = grids_.find(family); it != grids_.end()) return it->second;
    PixelGrid& g = grids_[family];
    g.family = family;
    for (const PixelStandIn& p : kPixelStandIns) {
        if (family != p.family) continue;
        if (!fc_) fc_ = FcInitLoadConfigAndFonts();
        if (fc_ && installed(static_cast<FcConfig*>(fc_), p.pixelFamily)) {
            g.family = p.pixelFamily;
            g.grid = p.grid;
        } else {
            log("font family \"%s\" is not installed (fonts-unifont); \"%s\" is drawn smooth",
                p.pixelFamily, p.family);
        }
    }
    return g;
}

// Gives the file of the family's first face, after any pixel font replacement, or an empty string
// when no font was found.
std::string FontLibrary::resolveFamily(const std::string& wanted) {
    const std::string& family = pixelGrid(wanted).family;
    const Chain& c = chain(family);
    return c.faces.empty() ? std::string() : c.faces.front().path;
}

TTF_Font* FontLibrary::open(const FaceFile& f, int pixelSize) {
    // The size is part of the key because a TTF_Font is opened at one size. The face index is too,
    // since one collection file can hold several faces.
    const auto key = std::make_pair(f.path + "#" + std::to_string(f.index), pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            log("SDL_ttf could not start: %s", TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
    if (!font) log("font %s could not be opened: %s", f.path.c_str(), TTF_GetError());
    open_[key] = font;  // a failure is remembered too, so it is not retried every frame
    return font;
}

// Consecutive characters with the same font share a run, so SDL_ttf can still apply kerning
// between them. If "B" needs another font, "AAB" becomes the runs "AA" and "B". Without any face
// for the family the result is empty.
void FontLibrary::splitRuns(const std::string& family, int pixelSize, const std::string& text,
                            std::vector<Run>& runs) {
    runs.clear();
    Chain& c = chain(family);
    if (c.faces.empty()) return;
    TTF_Font* primary = open(c.faces.front(), pixelSize);
    for (uint32_t cp : decodeUtf8(text)) {
        const FaceFile* face = faceFor(c, family, cp);
        TTF_Font* pick = face ? open(*face, pixelSize) : nullptr;
        // A fallback file that cannot be opened gives way to the family's first font. A character
        // is dropped only when that one is not open either.
        if (!pick) pick = primary;
        if (!pick) continue;
        if (runs.empty() || runs.back().font != pick) runs.push_back({pick, {}});
        // The text is encoded again from code points, so invalid bytes reach SDL_ttf as U+FFFD and
        // not as broken UTF-8.
        appendUtf8(runs.back().text, cp);
    }
}

// Applies the same replacement and fallback as drawing does, so the answer is the file chosen for
// this character, or an empty string for a family without fonts.
std::string FontLibrary::fontFileFor(const std::string& wanted, uint32_t codepoint) {
    const std::string& family = pixelGrid(wanted).family;
    Chain& c = chain(family);
    const FaceFile* f = faceFor(c, family, codepoint);
    return f ? f->path : std::string();
}

int FontLibrary::measureLine(const std::string& wanted, int pixelSize, const std::string& text) {
    const PixelGrid& g = pixelGrid(wanted);
    if (g.grid) return measureLine(g.family, g.grid, text) * factorFor(pixelSize, g.grid);
    const std::string& family = wanted;
    std::vector<Run> runs;
    splitRuns(family, pixelSize, text, runs);
    int width = 0;
    for (auto& r : runs) {
        int w = 0, h = 0;
        // A run that cannot be measured adds nothing to the width.
        if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) width += w;
    }
    return width;
}

// Uses the family's first face only, so the height does not depend on which fallback fonts a text
// happens to need. It is 0 when no font can be opened.
int FontLibrary::lineHeight(const std::string& wanted, int pixelSize) {
    const PixelGrid& g = pixelGrid(wanted);
    if (g.grid) return lineHeight(g.family, g.grid) * factorFor(pixelSize, g.grid);
    const std::string& family = wanted;
    const Chain& c = chain(family);
    if (c.faces.empty()) return 0;
    TTF_Font* f = open(c.faces.front(), pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

// The caller owns the returned surface and must free it. Null means there was nothing to draw or
// drawing failed. Pixel fonts are rendered at grid size with hard edges and then enlarged; other
// fonts are rendered smooth at the size asked for.
SDL_Surface* FontLibrary::renderLine(const std::string& family, int pixelSize,
                                     const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const PixelGrid& g = pixelGrid(family);
    if (g.grid)
        return grown(renderRuns(g.family, g.grid, text, true), factorFor(pixelSize, g.grid));
    return renderRuns(family, pixelSize, text, false);
}

// Works in two passes: the first measures all runs to size the surface, the second draws each one
// at its place.
SDL_Surface* FontLibrary::renderRuns(const std::string& family, int pixelSize,
                                     const std::string& text, bool solid) {
    std::vector<Run> runs;
    splitRuns(family, pixelSize, text, runs);
    if (runs.empty()) return nullptr;
    int width = 0, ascent = 0, descent = 0;
    for (auto& r : runs) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        width += w;
        // The largest ascent and descent are taken separately, because they may come from
        // different fonts. Fonts with 12 above and 4 below, and 14 above and 3 below, need 18
        // rows, and the first is then drawn 2 rows down. SDL_ttf gives the descent as a negative
        // number, hence the minus sign.
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, -TTF_FontDescent(r.font));
    }
    // At least the family's own line height, so a line does not come out shorter than lineHeight()
    // promised.
    const int height = std::max(ascent + descent, lineHeight(family, pixelSize));
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // The background is white with zero alpha, the same colour as the text, so only alpha tells
    // them apart and smoothed edges pick up no dark fringe.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (auto& r : runs) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        // Solid rendering has no half-covered edge pixels, which would turn into grey blocks once
        // enlarged.
        SDL_Surface* part = solid ? TTF_RenderUTF8_Solid(r.font, r.text.c_str(), white)
                                  : TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
        if (part) {
            // Runs sit on one baseline whatever font drew them.
            SDL_Rect at{x, ascent - TTF_FontAscent(r.font), part->w, part->h};
            // Copies the run's pixels with their alpha as they are, instead of blending them onto
            // the clear background.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(part, nullptr, out, &at);
            SDL_FreeSurface(part);
        }
        // Moves on by the measured width and not the width of the drawn part, which keeps
        // positions in step with the total. A run that failed to render leaves a gap of its own
        // width.
        x += w;
    }
    return out;
}

#endif  // __EMSCRIPTEN__

}  // namespace eng
