/*
 * Holds a picture's pixels in memory as RGBA32 and derives from them, on demand, opacity facts, a
 * copy in another byte order and a texture in one SDL renderer. The Texture keeps a weak reference
 * to the renderer's bindings, which map the Texture's address back to its SDL texture, so
 * whichever side goes first destroys that texture exactly once. Nothing here resets the opacity
 * answers, so the pixels must not change once they have been asked for.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
std::atomic<uint64_t> nextSerial{1};
}

Texture::Texture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(surface), serial_(nextSerial++) {
    if (surface_ && surface_->format->format != SDL_PIXELFORMAT_RGBA32) {
        // One pixel layout everywhere: the software rasterizer reads RGBA32 only.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion made a new surface, so the old one goes either way. If it failed,
        // surface_ becomes null and this is an empty picture of size 0 x 0.
        SDL_FreeSurface(surface_);
        surface_ = rgba;
    }
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    // The bindings' map is keyed by this object's address, so the entry must go before the object
    // does.
    releaseTexture();
    if (converted_) SDL_FreeSurface(converted_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Texture::opaque() {
    if (opaque_ < 0) {
        opaque_ = surface_ != nullptr;
        // RGBA32: alpha is every fourth byte.
        for (int y = 0; surface_ && opaque_ && y < surface_->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
            for (int x = 0; x < surface_->w; ++x)
                if (row[4 * x + 3] != 255) {
                    opaque_ = 0;
                    break;
                }
        }
    }
    return opaque_ == 1;
}

// Intersects the spans of a run of similar rows; the result need not be the largest opaque
// rectangle. Take 16 x 16 texels with rounded corners: row 0 is opaque over [4, 12), row 1 over
// [2, 14), rows 2 to 13 over [0, 16), and the bottom mirrors the top. widest is 16, so a row needs
// 12: rows 0 and 15 drop out, rows 1 to 14 share [2, 14), and the answer is {2, 1, 14, 15}.
const Texture::Texels& Texture::opaqueInside() {
    if (insideKnown_) return inside_;
    insideKnown_ = true;
    if (!surface_) return inside_;
    // Each row's opaque span, if the row is opaque from its first opaque pixel to its last.
    const int w = surface_->w, h = surface_->h;
    std::vector<std::pair<int, int>> span(static_cast<size_t>(h), {0, 0});
    int widest = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        int l = 0, r = w;
        while (l < w && row[4 * l + 3] != 255) ++l;
        while (r > l && row[4 * r - 1] != 255) --r;
        bool whole = r > l;
        for (int x = l; whole && x < r; ++x) whole = row[4 * x + 3] == 255;
        if (whole) span[static_cast<size_t>(y)] = {l, r};
        if (whole) widest = std::max(widest, r - l);
    }
    // The most rows in a run whose spans are (nearly) the widest, and what they share.
    constexpr int kInset = 4;
    long best = 0;
    for (int y = 0; y < h;) {
        if (widest == 0 ||
            span[static_cast<size_t>(y)].second - span[static_cast<size_t>(y)].first <
                widest - kInset) {
            ++y;
            continue;
        }
        int l = 0, r = w, end = y;
        for (; end < h; ++end) {
            const auto [sl, sr] = span[static_cast<size_t>(end)];
            if (sr - sl < widest - kInset) break;
            l = std::max(l, sl);
            r = std::min(r, sr);
        }
        if (r > l && long(r - l) * (end - y) > best) {
            best = long(r - l) * (end - y);
            inside_ = {l, y, r, end};
        }
        y = end;
    }
    return inside_;
}

SDL_Surface* Texture::surfaceIn(uint32_t format) {
    if (!surface_ || surface_->format->format == format) return surface_;
    if (converted_ && converted_->format->format == format) return converted_;
    // Only one copy is kept, so asking for another format invalidates the pointer returned
    // earlier.
    if (converted_) SDL_FreeSurface(converted_);
    converted_ = SDL_ConvertSurfaceFormat(surface_, format, 0);
    if (!converted_) log("picture %s could not be converted: %s", path_.c_str(), SDL_GetError());
    return converted_;
}

SDL_Texture* Texture::textureFor(Renderer& renderer) {
    TextureBindings* b = renderer.bindings().get();
    if (!b || !surface_) return nullptr;
    // New bindings may be allocated where destroyed ones were; the expired weak reference tells
    // them apart.
    if (bound_ == b && !boundRef_.expired()) return texture_;
    if (refusedBy_ == b) return nullptr;
    releaseTexture();
    texture_ = SDL_CreateTextureFromSurface(b->renderer, surface_);
    if (!texture_) {
        log("picture %s could not be made a texture: %s", path_.c_str(), SDL_GetError());
        refusedBy_ = b;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    b->made[this] = texture_;
    bound_ = b;
    boundRef_ = renderer.bindings();
    return texture_;
}

void Texture::releaseTexture() {
    if (auto b = boundRef_.lock()) {
        b->made.erase(this);
        if (texture_) SDL_DestroyTexture(texture_);
    }
    // If the renderer's bindings are gone, they already destroyed the texture.
    texture_ = nullptr;
    bound_ = nullptr;
    boundRef_.reset();
}

TextureBindings::~TextureBindings() {
    // The last strong reference is gone by now, so releaseTexture() can no longer lock these
    // bindings and change the map during the loop.
    for (auto& [tex, sdl] : made) SDL_DestroyTexture(sdl);
}

}  // namespace eng
