// System-font labels in the browser: the page's canvas draws the line (with whatever fonts
// the browser has for Korean and Japanese) and hands its pixels over, white on clear, to
// be tinted when drawn. "Arial", the help captions' family, is drawn from the pixel glyphs
// the page ships (font/captions.glyphs, made from Unifont as the desktop draws it at its
// 16-pixel grid, grown by a whole factor), so the captions are the desktop's pixels.
// Bitmap fonts are the same as on the desktop.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"
#include "engine/text/FontLibrary.h"

// Fills out[0..3] with width, height, ascent and a malloc'd RGBA buffer (0 when there is
// nothing to draw); measure-only when `draw` is 0.
EM_JS(void, qrn_canvas_text, (const char* family, int px, const char* text, int draw, int* out), {
    const c = Module.qrnTextCanvas || (Module.qrnTextCanvas = document.createElement("canvas"));
    const g = c.getContext("2d", {willReadFrequently : true});
    const font = px + "px '" + UTF8ToString(family) + "', sans-serif";
    g.font = font;
    const s = UTF8ToString(text);
    const m = g.measureText(s);
    const ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.8);
    const descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.25);
    const w = Math.ceil(m.width);
    const h = ascent + descent;
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = ascent;
    HEAP32[(out >> 2) + 3] = 0;
    if (!draw || w <= 0 || h <= 0) return;
    if (c.width < w) c.width = w;
    if (c.height < h) c.height = h;
    g.font = font;  // resizing the canvas resets its state
    g.clearRect(0, 0, w, h);
    g.fillStyle = "#fff";
    g.textBaseline = "alphabetic";
    g.fillText(s, 0, ascent);
    const pixels = g.getImageData(0, 0, w, h).data;
    const at = _malloc(pixels.length);
    if (!at) return;
    HEAPU8.set(pixels, at);
    HEAP32[(out >> 2) + 3] = at;
});

namespace eng {

namespace {

constexpr const char* kPixelFamily = "Arial";
constexpr int kGrid = 16;
constexpr const char* kGlyphFile = "font/captions.glyphs";

struct Glyph {
    int width = 0;
    std::vector<uint8_t> rows;  // each row's bits, left to right, in whole bytes
};

struct PixelGlyphs {
    int height = 0;
    std::map<uint32_t, Glyph> glyphs;
    std::set<uint32_t> missing;  // logged once each
};

int hexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

PixelGlyphs readGlyphs(const std::string& path) {
    PixelGlyphs g;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "qrn-glyphs 1 %d", &g.height) != 1 ||
        g.height <= 0 || g.height > 64) {
        log("%s cannot be read: the help captions are drawn by the browser", path.c_str());
        return {};
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string cp, hex;
        Glyph glyph;
        if (!(fields >> cp >> glyph.width >> hex) || glyph.width <= 0 || glyph.width > 64) continue;
        const size_t bytes = static_cast<size_t>((glyph.width + 7) / 8 * g.height);
        if (hex.size() != bytes * 2) continue;
        for (size_t i = 0; i < bytes; ++i) {
            const int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) break;
            glyph.rows.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        if (glyph.rows.size() == bytes)
            g.glyphs[static_cast<uint32_t>(std::strtoul(cp.c_str(), nullptr, 16))] = glyph;
    }
    return g;
}

// The glyphs under `root`, read once.
PixelGlyphs& pixelGlyphs(const std::string& root) {
    static std::map<std::string, PixelGlyphs> read;
    auto it = read.find(root);
    if (it == read.end()) it = read.emplace(root, readGlyphs(root + kGlyphFile)).first;
    return it->second;
}

// The glyphs of `text` in order; false when one is missing (the browser draws the line).
bool pixelLine(PixelGlyphs& g, const std::string& text, std::vector<const Glyph*>& out) {
    out.clear();
    if (g.height == 0) return false;
    for (uint32_t cp : decodeUtf8(text)) {
        auto it = g.glyphs.find(cp);
        if (it == g.glyphs.end()) {
            if (g.missing.insert(cp).second)
                log("no caption glyph for U+%04X: the line is drawn by the browser", cp);
            return false;
        }
        out.push_back(&it->second);
    }
    return true;
}

int factorFor(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixelSize) / kGrid)));
}

struct Drawn {
    int width = 0, height = 0, ascent = 0;
    unsigned char* pixels = nullptr;
};

Drawn canvasLine(const std::string& family, int pixelSize, const std::string& text, bool draw) {
    // The family goes into a CSS font in quotes: nothing in it may end them.
    std::string name;
    for (char ch : family)
        if (ch != '\'' && ch != '"' && ch != '\\' && ch != ';') name += ch;
    int out[4] = {};
    qrn_canvas_text(name.c_str(), pixelSize, text.c_str(), draw ? 1 : 0, out);
    // The page hands the buffer's address over as a 32-bit int, a wasm32 pointer.
    return {out[0], out[1], out[2],
            reinterpret_cast<unsigned char*>(  // NOLINT(performance-no-int-to-ptr)
                static_cast<uintptr_t>(out[3]))};
}

}  // namespace

std::string FontLibrary::resolveFamily(const std::string& family) {
    return family;  // the browser finds the font
}

std::string FontLibrary::fontFileFor(const std::string& family, uint32_t) {
    return family;
}

int FontLibrary::measureLine(const std::string& family, int pixelSize, const std::string& text) {
    if (text.empty() || pixelSize <= 0) return 0;
    std::vector<const Glyph*> line;
    if (family == kPixelFamily && pixelLine(pixelGlyphs(textures_.assetRoot()), text, line)) {
        int width = 0;
        for (const Glyph* g : line) width += g->width;
        return width * factorFor(pixelSize);
    }
    return canvasLine(family, pixelSize, text, false).width;
}

int FontLibrary::lineHeight(const std::string& family, int pixelSize) {
    if (pixelSize <= 0) return 0;
    if (family == kPixelFamily) {
        const int h = pixelGlyphs(textures_.assetRoot()).height;
        if (h > 0) return h * factorFor(pixelSize);
    }
    return canvasLine(family, pixelSize, "Hg", false).height;
}

SDL_Surface* FontLibrary::renderLine(const std::string& family, int pixelSize,
                                     const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    std::vector<const Glyph*> line;
    PixelGlyphs& glyphs = pixelGlyphs(textures_.assetRoot());
    if (family == kPixelFamily && pixelLine(glyphs, text, line)) {
        const int k = factorFor(pixelSize);
        int width = 0;
        for (const Glyph* g : line) width += g->width;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width * k, glyphs.height * k, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
        if (!out) return nullptr;
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        const uint32_t ink = SDL_MapRGBA(out->format, 255, 255, 255, 255);
        int x0 = 0;
        for (const Glyph* g : line) {
            const int rowBytes = (g->width + 7) / 8;
            for (int y = 0; y < glyphs.height; ++y)
                for (int x = 0; x < g->width; ++x) {
                    if (!(g->rows[static_cast<size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8))))
                        continue;
                    for (int dy = 0; dy < k; ++dy) {
                        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                                (y * k + dy) * out->pitch);
                        for (int dx = 0; dx < k; ++dx) row[(x0 + x) * k + dx] = ink;
                    }
                }
            x0 += g->width;
        }
        return out;
    }
    Drawn d = canvasLine(family, pixelSize, text, true);
    if (!d.pixels) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, d.width, d.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        for (int y = 0; y < d.height; ++y)
            std::memcpy(static_cast<unsigned char*>(out->pixels) + y * out->pitch,
                        d.pixels + static_cast<size_t>(y) * d.width * 4,
                        static_cast<size_t>(d.width) * 4);
    }
    std::free(d.pixels);
    return out;
}

}  // namespace eng
