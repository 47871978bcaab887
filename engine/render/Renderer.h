#pragma once
// Draws the scene graph into any SDL_Renderer (a window's), or straight into an RGBA32
// surface (setCanvas: headless pictures, software windows).
// Design coordinates (y up) are mapped to pixels (y down) by the viewport: pixel =
// design * scale, flipped vertically. Pictures are sampled nearest-neighbour.
//
// The draw walk allocates nothing: clip rectangles live on a fixed-depth stack.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/Types.h"
#include "engine/node/Node.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Texture;
class SoftwareRaster;
struct TextureBindings;

struct Viewport {
    int pixelWidth = 750, pixelHeight = 1334;
    float scale = 1;  // pixels per design unit
    Vec2 origin;      // design point drawn at the bottom-left pixel corner
};

// Destroy (or retarget) a Renderer before the SDL_Renderer it draws into: it owns the
// textures it made there.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Drops the textures made for the old target.
    void setTarget(SDL_Renderer* target);
    // Draws straight into an RGBA32 surface instead, with our own rasterizer (much faster than
    // SDL's software renderer for scaled pixel art). Null goes back to the SDL_Renderer.
    void setCanvas(SDL_Surface* canvas);
    SDL_Surface* canvas() const { return canvas_; }
    SDL_Renderer* target() const { return target_; }
    const std::shared_ptr<TextureBindings>& bindings() const { return bindings_; }
    void setViewport(const Viewport& v) { viewport_ = v; }
    const Viewport& viewport() const { return viewport_; }

    // Clears to `color` and resets the clip stack.
    void beginFrame(Color3 color = Color3::Black);
    // Draws `root` and everything below it.
    void drawTree(Node& root);

    // Draws `src` (pixels, y down; a zero-size src means the whole picture) of `texture`
    // onto the local rectangle `dst` (design units, y up) under `world`. Rotation and scale
    // come from `world`; SDL cannot shear, so a skewed transform is drawn unskewed.
    void drawTexture(Texture& texture, Rect src, Rect dst, const Affine& world, Color3 tint,
                     uint8_t opacity, bool flipX = false, bool flipY = false);
    // A filled local rectangle under `world` (axis-aligned bounds if rotated).
    void fillRect(Rect dst, const Affine& world, Color3 color, uint8_t opacity);
    // A filled rectangle over the whole target (fades).
    void fillScreen(Color3 color, uint8_t opacity);

    // Clipping: a world rectangle intersected with the current clip. Pops restore.
    void pushClip(Rect world);
    void popClip();
    // True if the current clip is empty (nothing can be drawn).
    bool clippedAway() const;

    // Counters for tests and benchmarks, reset by beginFrame.
    int drawCalls() const { return drawCalls_; }

    // Design point -> pixel (y down).
    Vec2 toPixels(Vec2 design) const;

  private:
    void applyClip();
    void drawOnCanvas(Texture& texture, Rect src, Rect dst, const Affine& world, Color3 tint,
                      uint8_t opacity, bool flipX, bool flipY);

    SDL_Renderer* target_;
    std::shared_ptr<TextureBindings> bindings_;
    SDL_Surface* canvas_ = nullptr;
    std::unique_ptr<SoftwareRaster> raster_;
    Viewport viewport_;
    static constexpr int kMaxClipDepth = 32;
    struct Clip {
        float x0, y0, x1, y1;  // pixels
    };
    std::array<Clip, kMaxClipDepth> clips_{};
    int clipDepth_ = 0;
    int overflow_ = 0;  // pushes past the stack's depth, which clip nothing more
    int drawCalls_ = 0;
};

}  // namespace eng
