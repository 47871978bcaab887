/*
 * Loads pictures by relative path and shares one Texture among all who ask get() for the same
 * path. A request goes through the path check, the header check, the decoder and a conversion to
 * RGBA32, and a failure at any step is remembered so that later requests return null without
 * touching the disk. The retry list (failed_) and the report list (missing_) are separate:
 * removing entries allows a new attempt, while clearMissing() also forgets what was reported.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace eng {

// Looks at each piece between slashes and refuses one that is exactly two dots: "a/../b" fails,
// "a..b/c" passes. Backslashes are refused because Windows treats them as separators, and a NUL
// because it would cut the path short once passed on as a C string.
bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

namespace {

// The sides are tested first, so the product is only formed from values within the limit, never
// from raw four-byte header numbers.
bool sizeIsSane(long long w, long long h) {
    return w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

// Whether a picture's header allows decoding it: its size comes from the header, so an
// absurd one costs nothing. PNG and BMP are read this way; any other format (a GIF or a
// JPEG under a .png name, declaring any size it likes) is refused before a decoder makes
// room for it. `why` says what is wrong.
bool headerAllows(const std::string& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // missing: the decoder says so
    // 26 bytes reach just past a BMP's height at offsets 22 to 25; a PNG's width and height end
    // earlier, at 23. A shorter file counts as neither format.
    unsigned char h[26] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const bool whole = in.gcount() == static_cast<std::streamsize>(sizeof h);
    auto be32 = [](const unsigned char* p) {
        return static_cast<long long>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 |
                                      uint32_t(p[2]) << 8 | uint32_t(p[3]));
    };
    // Built unsigned, then cast to get the sign back: bytes FE FF FF FF read as -2, a top-down
    // picture 2 rows high.
    auto le32 = [](const unsigned char* p) {
        return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                    uint32_t(p[3]) << 24);
    };
    long long w = 0, ht = 0;
    if (whole && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(h + 12, "IHDR", 4) == 0) {
        w = be32(h + 16);
        ht = be32(h + 20);
    } else if (whole && h[0] == 'B' && h[1] == 'M') {
        // A BMP stored top-down gives its height as a negative number.
        w = std::llabs(static_cast<long long>(le32(h + 18)));
        ht = std::llabs(static_cast<long long>(le32(h + 22)));
    } else {
        why = file + ": not a PNG or BMP picture";
        return false;
    }
    if (sizeIsSane(w, ht)) return true;
    why = file + ": " + std::to_string(w) + " x " + std::to_string(ht) +
          " pixels, more than a picture may have";
    return false;
}

}  // namespace

TextureCache::TextureCache(std::string assetRoot) : root_(std::move(assetRoot)) {}
TextureCache::~TextureCache() = default;

void TextureCache::setAssetRoot(std::string root) {
    root_ = std::move(root);
    // Entries are keyed by the path under the root, so old ones would answer for files of the new
    // root.
    removeAll();
}

std::string TextureCache::fullPath(const std::string& path) const {
    if (!isSafeRelativePath(path)) return "";
    if (root_.empty()) return path;
    // "assets" and "assets/" give the same result.
    return root_.back() == '/' ? root_ + path : root_ + "/" + path;
}

Ref<Texture> TextureCache::get(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    if (failed_.count(path)) return nullptr;

    const std::string file = fullPath(path);
    std::string why;
    SDL_Surface* loaded = nullptr;
    if (file.empty()) {
        why = "not a plain relative asset path";
    } else if (headerAllows(file, why)) {
        loaded = IMG_Load(file.c_str());
        if (!loaded) why = file + ": " + IMG_GetError();
    }
    // Another format may only say its size once decoded.
    if (loaded && !sizeIsSane(loaded->w, loaded->h)) {
        why = file + ": " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) +
              " pixels, more than a picture may have";
        SDL_FreeSurface(loaded);
        loaded = nullptr;
    }
    SDL_Surface* rgba = nullptr;
    if (loaded) {
        // Converting here lets a failure be reported as a missing picture; the Texture constructor
        // then finds RGBA32 and skips its own conversion.
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        failed_.insert(path);
        // missing_ survives remove() and removeAll(), so a path that fails again after a retry is
        // neither listed nor logged twice.
        if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
            missing_.push_back(path);
            if (file.empty() || !loaded)
                log("missing picture %s (%s)", path.c_str(), why.c_str());
            else
                log("missing picture %s (%s: %s)", path.c_str(), file.c_str(), SDL_GetError());
        }
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(path, rgba);
    textures_.emplace(path, tex);
    return tex;
}

bool TextureCache::isCached(const std::string& path) const {
    return textures_.count(path) > 0;
}

// Also lifts a remembered failure, so the next get() reads the file again. Anyone still holding
// the old texture keeps it, beside the newly loaded one.
void TextureCache::remove(const std::string& path) {
    textures_.erase(path);
    failed_.erase(path);
}

void TextureCache::removeAll() {
    textures_.clear();
    failed_.clear();
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map holds the only reference.
        if (it->second.use_count() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::clearMissing() {
    missing_.clear();
    failed_.clear();
}

void TextureCache::releaseRendererTextures() {
    // The entries and their pixels stay, and textureFor() makes each texture again when next
    // asked. Textures dropped from the cache but still held elsewhere are not reached.
    for (auto& [path, tex] : textures_) tex->releaseTexture();
}

}  // namespace eng
