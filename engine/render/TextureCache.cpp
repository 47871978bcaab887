#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace eng {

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

TextureCache::TextureCache(std::string assetRoot) : root_(std::move(assetRoot)) {}
TextureCache::~TextureCache() = default;

void TextureCache::setAssetRoot(std::string root) {
    root_ = std::move(root);
    removeAll();
}

std::string TextureCache::fullPath(const std::string& path) const {
    if (!isSafeRelativePath(path)) return "";
    if (root_.empty()) return path;
    return root_.back() == '/' ? root_ + path : root_ + "/" + path;
}

Ref<Texture> TextureCache::get(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    if (failed_.count(path)) return nullptr;

    const std::string file = fullPath(path);
    SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
    SDL_Surface* rgba = nullptr;
    if (loaded) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        failed_.insert(path);
        if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
            missing_.push_back(path);
            if (file.empty())
                log("missing picture %s: not a plain relative asset path", path.c_str());
            else
                log("missing picture %s (%s: %s)", path.c_str(), file.c_str(), IMG_GetError());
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
    for (auto& [path, tex] : textures_) tex->releaseTexture();
}

}  // namespace eng
