#pragma once
// A decoded picture. The pixels stay in memory (an SDL surface) so the picture has a size
// before anything is drawn; the GPU or software texture is made on first draw, once per
// renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Renderer;
struct TextureBindings;

class Texture {
  public:
    // Takes ownership of `surface` (may be null: an empty picture); kept as RGBA32.
    Texture(std::string path, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool empty() const { return surface_ == nullptr; }
    SDL_Surface* surface() const { return surface_; }
    // The pixels in `sdlFormat`: the picture itself, or a copy made on first use (a window's
    // byte order, for the software rasterizer). Null if the picture is empty.
    SDL_Surface* surfaceIn(uint32_t sdlFormat);
    // Different for every texture ever made, so a texture made where another was freed is
    // never taken for it.
    uint64_t serial() const { return serial_; }
    // True when every pixel is fully opaque (worked out once).
    bool opaque();
    // A rectangle of texels [x0, x1) x [y0, y1), every one fully opaque: the picture less
    // its soft or rounded edges (empty for a picture with no such band; worked out once).
    struct Texels {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    const Texels& opaqueInside();

    // The texture for `renderer`, made on first use (null if the picture is empty or the
    // renderer refused it). Pixel art: nearest-neighbour sampling, alpha blending. A
    // texture lives in one renderer at a time.
    SDL_Texture* textureFor(Renderer& renderer);
    // Drops the renderer's copy (the pixels stay).
    void releaseTexture();

  private:
    std::string path_;
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* converted_ = nullptr;  // surfaceIn's copy
    uint64_t serial_;
    int opaque_ = -1;  // unknown until asked
    bool insideKnown_ = false;
    Texels inside_;
    int width_ = 0, height_ = 0;
    TextureBindings* bound_ = nullptr;
    std::weak_ptr<TextureBindings> boundRef_;
    SDL_Texture* texture_ = nullptr;
    TextureBindings* refusedBy_ = nullptr;
};

// The textures one renderer made, destroyed with it (a renderer frees its own textures, so
// they must never outlive it).
struct TextureBindings {
    explicit TextureBindings(SDL_Renderer* r) : renderer(r) {}
    ~TextureBindings();
    TextureBindings(const TextureBindings&) = delete;
    TextureBindings& operator=(const TextureBindings&) = delete;
    SDL_Renderer* renderer;
    std::unordered_map<Texture*, SDL_Texture*> made;
};

}  // namespace eng
