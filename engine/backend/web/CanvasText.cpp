// System-font labels in the browser: the page's canvas draws the line (with whatever fonts
// the browser has for Korean and Japanese) and hands its pixels over, white on clear, to
// be tinted when drawn. Bitmap fonts are the same as on the desktop.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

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
    return canvasLine(family, pixelSize, text, false).width;
}

int FontLibrary::lineHeight(const std::string& family, int pixelSize) {
    if (pixelSize <= 0) return 0;
    return canvasLine(family, pixelSize, "Hg", false).height;
}

SDL_Surface* FontLibrary::renderLine(const std::string& family, int pixelSize,
                                     const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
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
