#pragma once
// What the frame is drawn on in a window: a GPU renderer where the machine has one, else
// the engine's own rasterizer into a picture that is copied to the window (faster than
// SDL's software renderer for scaled pixel art). Either way the engine's Renderer draws
// into it and present() shows the frame.
//
// An OpenGL that draws on the processor (Mesa's llvmpipe, softpipe, swrast: a VM, a remote
// desktop, a machine without drivers) counts as no GPU: it costs several times the CPU of
// our rasterizer. SDL_RENDER_DRIVER set to a GPU driver is obeyed all the same.
#include <SDL.h>

#include <string_view>

#include "engine/base/Types.h"

namespace eng {
class Renderer;
}

namespace eng::sdl {

// True for an OpenGL renderer string of a rasterizer that runs on the processor.
bool isSoftwareGl(std::string_view glRenderer);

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
    // Points `drawer` at what this frame is drawn on; in software, a new picture when the
    // window's size has changed. Call before each frame is drawn.
    void prepare(Renderer& drawer);
    // Shows what was drawn.
    void present();

  private:
    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* canvas_ = nullptr;  // software: RGBA32, the window's pixel size
};

}  // namespace eng::sdl
