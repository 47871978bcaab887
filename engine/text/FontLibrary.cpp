#include "engine/text/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"

namespace eng {

namespace {

// Appends a UTF-8 encoding of `cp`.
void appendUtf8(std::string& out, uint32_t cp) {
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

FontLibrary::FontLibrary(TextureCache& textures) : textures_(textures) {}

FontLibrary::~FontLibrary() {
    purge();
    if (fc_) FcConfigDestroy(static_cast<FcConfig*>(fc_));
    if (ttfReady_) TTF_Quit();
}

void FontLibrary::purge() {
    bmfonts_.clear();
    bmfontFailed_.clear();
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
}

std::vector<std::string> FontLibrary::missing() const {
    std::vector<std::string> out;
    for (auto& [path, failed] : bmfontFailed_) out.push_back(path);
    for (auto& [family, faces] : chains_)
        if (faces.empty()) out.push_back("font family " + family);
    return out;
}

std::shared_ptr<const BMFont> FontLibrary::bmfont(const std::string& fntPath) {
    if (auto it = bmfonts_.find(fntPath); it != bmfonts_.end()) return it->second;
    if (bmfontFailed_.count(fntPath)) return nullptr;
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

const std::vector<FontLibrary::FaceFile>& FontLibrary::chain(const std::string& family) {
    if (auto it = chains_.find(family); it != chains_.end()) return it->second;
    std::vector<FaceFile>& out = chains_[family];
    if (!fc_) fc_ = FcInitLoadConfigAndFonts();
    auto* cfg = static_cast<FcConfig*>(fc_);
    if (!cfg) {
        log("fontconfig could not be set up; system-font labels draw nothing");
        return out;
    }
    // The family first, then the same family asked for Korean and Japanese: fontconfig
    // answers with the closest font that covers those languages.
    const char* langs[] = {nullptr, "ko", "ja", "zh-cn"};
    for (const char* lang : langs) {
        FcPattern* pat = FcPatternCreate();
        // Built field by field, not parsed, so no family name can change the query.
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        FcConfigSubstitute(cfg, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(cfg, pat, &result);
        FcPatternDestroy(pat);
        if (!match) continue;
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FaceFile f{reinterpret_cast<const char*>(path), index};
            const bool seen = std::any_of(out.begin(), out.end(), [&](const FaceFile& o) {
                return o.path == f.path && o.index == f.index;
            });
            if (!seen) out.push_back(f);
        }
        FcPatternDestroy(match);
    }
    if (out.empty()) log("no font found for family \"%s\"", family.c_str());
    return out;
}

std::string FontLibrary::resolveFamily(const std::string& family) {
    const auto& c = chain(family);
    return c.empty() ? std::string() : c.front().path;
}

TTF_Font* FontLibrary::open(const FaceFile& f, int pixelSize) {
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

void FontLibrary::splitRuns(const std::string& family, int pixelSize, const std::string& text,
                            std::vector<Run>& runs) {
    runs.clear();
    const auto& faces = chain(family);
    std::vector<TTF_Font*> fonts;
    for (auto& f : faces)
        if (TTF_Font* font = open(f, pixelSize)) fonts.push_back(font);
    if (fonts.empty()) return;
    for (uint32_t cp : decodeUtf8(text)) {
        TTF_Font* pick = fonts.front();
        for (TTF_Font* f : fonts) {
            if (TTF_GlyphIsProvided32(f, cp)) {
                pick = f;
                break;
            }
        }
        if (runs.empty() || runs.back().font != pick) runs.push_back({pick, {}});
        appendUtf8(runs.back().text, cp);
    }
}

std::string FontLibrary::fontFileFor(const std::string& family, uint32_t codepoint) {
    const auto& faces = chain(family);
    for (auto& f : faces) {
        TTF_Font* font = open(f, 16);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) return f.path;
    }
    return faces.empty() ? std::string() : faces.front().path;
}

int FontLibrary::measureLine(const std::string& family, int pixelSize, const std::string& text) {
    std::vector<Run> runs;
    splitRuns(family, pixelSize, text, runs);
    int width = 0;
    for (auto& r : runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) width += w;
    }
    return width;
}

int FontLibrary::lineHeight(const std::string& family, int pixelSize) {
    const auto& faces = chain(family);
    if (faces.empty()) return 0;
    TTF_Font* f = open(faces.front(), pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

SDL_Surface* FontLibrary::renderLine(const std::string& family, int pixelSize,
                                     const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    std::vector<Run> runs;
    splitRuns(family, pixelSize, text, runs);
    if (runs.empty()) return nullptr;
    int width = 0, ascent = 0, descent = 0;
    for (auto& r : runs) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        width += w;
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, -TTF_FontDescent(r.font));
    }
    const int height = std::max(ascent + descent, lineHeight(family, pixelSize));
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (auto& r : runs) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        SDL_Surface* part = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
        if (part) {
            // Runs sit on one baseline whatever font drew them.
            SDL_Rect at{x, ascent - TTF_FontAscent(r.font), part->w, part->h};
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(part, nullptr, out, &at);
            SDL_FreeSurface(part);
        }
        x += w;
    }
    return out;
}

}  // namespace eng
