#pragma once
// What the frame is drawn on in a window: a GPU renderer where the machine has one, else
// the engine's own rasterizer into a picture that is copied to the window (faster than
// SDL's software renderer for scaled pixel art). Either way the engine's Renderer draws
// into it and present() shows the frame.
//
// An OpenGL that draws on the processor (Mesa's llvmpipe, softpipe, swrast, SwiftShader: a VM, a
// remote desktop, a machine without drivers) counts as no GPU: it costs several times the CPU of
// our rasterizer. SDL_RENDER_DRIVER set to a GPU driver is obeyed all the same.
//
// Which way is chosen before any OpenGL context exists, from what SDL and the system tell:
// making one to read its renderer's name loads the whole GL driver (Mesa: some 60 MB, 30
// threads and a sixth of a second) even where the frame is then drawn on the processor.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/WindowScale.h"

namespace eng::sdl {

// True for an OpenGL renderer string of a rasterizer that runs on the processor.
bool isSoftwareGl(std::string_view glRenderer);

// What can be known of the machine's graphics without making an OpenGL context.
struct GraphicsFacts {
    std::string videoDriver;   // SDL's: x11, wayland, kmsdrm, windows, cocoa, offscreen, ...
    std::string renderDriver;  // SDL_RENDER_DRIVER as set ("" = not set)
    // Linux: the kernel drivers of the GPU render nodes (/dev/dri/renderD*: i915, amdgpu,
    // nouveau, vgem, ...), "nvidia" for NVIDIA's own driver; and whether Mesa is told to
    // draw on the processor (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER=llvmpipe).
    bool onLinux = false;
    std::vector<std::string> gpuDrivers;
    bool glForcedSoftware = false;
    // X11: whether the display offers direct rendering (DRI2, DRI3 or NVIDIA's GLX); a
    // virtual X server (Xvfb) offers none, whatever the machine has. Unknown elsewhere.
    enum class Direct { Unknown, Yes, No } x11Direct = Direct::Unknown;
};

// The facts of this machine and of SDL's video (initialised), for `window` (may be null).
GraphicsFacts graphicsFacts(SDL_Window* window);

// True when the GPU way is worth trying: a renderer is named, or the system has a GPU that
// this display can draw with. A GPU renderer that turns out to be a software GL is still
// left for the rasterizer once made.
bool worthTryingGpu(const GraphicsFacts& facts);

class Screen {
  public:
    // Owns nothing of the window, which must outlive the screen.
    explicit Screen(SDL_Window* window);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Picks the GPU or the software way (logged). False, with SDL's error, if neither works.
    bool open();
    bool isSoftware() const { return renderer_ == nullptr; }
    // The window's size in pixels.
    Size pixelSize() const;
    // Points `drawer` at what this frame is drawn on, for a window seen through `window`
    // (the director's viewport). Pixel art is drawn at a whole scale: straight into the
    // window when its scale is whole, else into a picture stretched smoothly to it. In
    // software the window's own pixels are drawn in, in their own layout, and only the areas
    // that changed are drawn and shown. Call before each frame is drawn.
    void prepare(Renderer& drawer, const Viewport& window);
    // Shows what `drawer` drew.
    void present(const Renderer& drawer);
    // A window event: the window's pixels lost (resized) or to be shown again (exposed).
    void notice(const SDL_Event& e);

  private:
    void prepareSoftware(Renderer& drawer, const Viewport& window);
    void presentSoftware(const Renderer& drawer);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    // GPU: the picture drawn at a whole scale when the window's is not.
    SDL_Texture* drawn_ = nullptr;
    SDL_FRect drawnOnWindow_{};
    // Software: the window's pixels, and a picture of our own when they are not drawn in
    // directly (a stretched frame, or a window layout the rasterizer cannot draw in).
    SDL_Surface* shown_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    SDL_Surface* canvas_ = nullptr;
    SDL_Surface* converted_ = nullptr;  // window-sized RGBA32, for such a layout
    double drawnPerWindow_ = 1;
    bool stretched_ = false;
    bool lost_ = true;     // the window's pixels must all be drawn again
    bool exposed_ = true;  // ... or at least all shown again
    SmoothStretch stretch_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace eng::sdl
