#pragma once
// Draws pictures and fills into any SDL_Renderer (a window's), or straight into a 32-bit
// surface (setCanvas: headless pictures, software windows). The scene graph walks itself
// into it (Node::visit).
// Design coordinates (y up) are mapped to pixels (y down) by the viewport: pixel =
// design * scale, flipped vertically. Pictures are sampled nearest-neighbour.
//
// The draw walk allocates nothing: clip rectangles live on a fixed-depth stack.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Types.h"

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
    // Draws straight into a 32-bit surface instead (RGBA32, or a window's own layout: see
    // SoftwareRaster), with our own rasterizer (much faster than SDL's software renderer for
    // scaled pixel art). Null goes back to the SDL_Renderer.
    void setCanvas(SDL_Surface* canvas);
    SDL_Surface* canvas() const { return canvas_; }
    SDL_Renderer* target() const { return target_; }
    const std::shared_ptr<TextureBindings>& bindings() const { return bindings_; }
    // The window's viewport. With sharp scaling the frame is drawn at planDrawing(v).drawn
    // instead (a whole scale), for the backend to stretch to the window.
    void setViewport(const Viewport& v);
    // The viewport drawn at.
    const Viewport& viewport() const { return viewport_; }
    void setSharpScaling(bool on) { sharp_ = on; }

    // On a canvas that keeps what was drawn (a window's pixels): each frame is written down
    // and compared with the one before; only the areas where they differ (where a call
    // that differs drew or draws now) are drawn again, at endFrame, and a frame like the
    // last draws nothing. Off (the default), every
    // call draws at once.
    void setKeepsFrame(bool on);
    // Everything is drawn again next frame (the canvas lost its pixels).
    void invalidate() { full_ = true; }
    struct Area {
        int y0, y1;  // canvas pixel rows [y0, y1)
        int x0, x1;  // and columns [x0, x1)
    };
    // The areas the last endFrame changed (drawn again, or moved there from elsewhere in
    // the canvas; they do not overlap); in immediate mode, the whole canvas.
    const std::vector<Area>& changedAreas() const { return changed_; }
    // The one of them that was moved there rather than drawn (empty if none): a list
    // scrolled or the city dragged by whole pixels.
    const Area& movedArea() const { return moved_; }

    // Clears to `color` and resets the clip stack.
    void beginFrame(Color3 color = Color3::Black);
    // Ends the frame begun by beginFrame (in keep-frame mode, draws what changed).
    void endFrame();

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
    // What a call draws, wherever on whole pixels it draws it.
    struct OpLook {
        uint8_t kind, opacity, color[3];
        uint64_t serial;
        int src[4];
        double map[6];  // the pixel map, its translation's fraction; a fill's size
        bool operator==(const OpLook& o) const;
    };
    // One drawing call of a kept frame, as the rasterizer takes it.
    struct Op {
        enum class Kind : uint8_t { Image, Fill, Clip } kind;
        uint8_t opacity = 255;
        bool clipOn = false;
        bool covers = false;  // Image: every pixel in [x0, x1) x [y0, y1) is set, opaque
        Color3 color;
        uint64_t serial = 0;             // Image: the texture's
        SDL_Surface* picture = nullptr;  // Image; never read from an old frame
        int sx = 0, sy = 0, sw = 0, sh = 0;
        double m[6] = {};    // Image: the pixel map; Fill: x0, y0, x1, y1
        int clip[4] = {};    // Clip: x0, y0, x1, y1
        int y0 = 0, y1 = 0;  // the pixel rows it can touch
        int x0 = 0, x1 = 0;  // ... and columns
        int in[4] = {};      // x0, y0, x1, y1 of pixels it surely sets opaque (may be empty)
        bool sameAs(const Op& o) const;
        OpLook look() const;
        Vec2 place() const;  // the whole pixel its translation falls in
        // True when the call, moved by whole pixels give or take a rounding error, sets the
        // same pixels moved (no pixel centre or edge on a texel's edge); axis-aligned only.
        bool drawnAlikeWhenMoved() const;
        // True when it is `was` moved by exactly (dx, dy) pixels, with no rounding error
        // (a scroll view's content is drawn on whole design units).
        bool movedExactly(const Op& was, int dx, int dy) const;
    };
    void applyClip();
    void drawOnCanvas(Texture& texture, Rect src, Rect dst, const Affine& world, Color3 tint,
                      uint8_t opacity, bool flipX, bool flipY);
    void fillOnCanvas(float x0, float y0, float x1, float y1, Color3 color, uint8_t opacity);
    // Limits the rasterizer (or, keeping frames, the calls written down after it).
    void clipRaster(bool on, int x0, int y0, int x1, int y1);
    void markChangedAreas();
    // How many calls at the start, and at the end, are alike in this frame and the last.
    std::pair<size_t, size_t> commonEnds() const;
    // Finds a part of the frame that moved by whole pixels and marks only what must be
    // drawn again around it; false (nothing marked) if there is none.
    bool markMoved();
    void moveKeptPixels();
    void replay();

    SDL_Renderer* target_;
    std::shared_ptr<TextureBindings> bindings_;
    SDL_Surface* canvas_ = nullptr;
    std::unique_ptr<SoftwareRaster> raster_;
    Viewport window_, viewport_;
    bool sharp_ = false;
    bool keep_ = false;
    bool full_ = true;  // keep-frame: the next frame draws everything
    Color3 clearColor_, lastClear_;
    std::vector<Op> ops_, lastOps_;
    std::vector<uint8_t> dirty_;  // per tile of the canvas, when changes are all over
    std::vector<Area> changed_;
    std::vector<Area> shown_;      // endFrame: the changed areas apart from the moved one
    std::vector<int> clipAt_;      // replay: the clip call in force at each call
    std::vector<int> lastClipAt_;  // ... in the last frame
    Area moved_{0, 0, 0, 0};       // pixels moved by (moveX_, moveY_) this frame
    int moveX_ = 0, moveY_ = 0;
    int clipRows_[2] = {0, 1 << 30};  // the rows the current clip lets through
    int clipCols_[2] = {0, 1 << 30};  // ... and columns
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
