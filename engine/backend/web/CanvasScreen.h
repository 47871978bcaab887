#pragma once
// The frame drawn by the engine's own rasterizer and handed to the page's canvas through
// its 2D context, for a browser whose WebGL is a software GPU (SwiftShader, llvmpipe):
// there every WebGL frame is composited on the processor at many times the cost of
// drawing it ourselves. Only the areas a frame changed are put on the canvas, so a still
// frame costs the browser nothing.
//
// The canvas must have no WebGL context (a canvas has one kind of context for good): the
// SDL renderer is not made when this screen is used.
#include <SDL.h>

#include "engine/base/Types.h"
#include "engine/render/WindowScale.h"

namespace eng {
class Renderer;
}

namespace eng::web {

class CanvasScreen {
  public:
    // Owns nothing of the window, which must outlive the screen.
    explicit CanvasScreen(SDL_Window* window);
    ~CanvasScreen();
    CanvasScreen(const CanvasScreen&) = delete;
    CanvasScreen& operator=(const CanvasScreen&) = delete;

    // The canvas' 2D context; false if the browser gives none.
    bool open();
    // The canvas' size in pixels.
    Size pixelSize() const;
    // As sdl::Screen::prepare: at a whole scale, into the canvas' own pixels when its scale
    // is whole, else into a picture stretched smoothly to them.
    void prepare(Renderer& drawer, const Viewport& window);
    void present(const Renderer& drawer);
    // Resizing a canvas clears it: everything is drawn and shown again.
    void notice(const SDL_Event& e);

  private:
    SDL_Window* window_;
    SDL_Surface* drawn_ = nullptr;  // what the rasterizer draws in
    SDL_Surface* shown_ = nullptr;  // the canvas' pixels, when the drawn picture is stretched
    bool stretched_ = false;
    double drawnPerWindow_ = 1;
    bool lost_ = true;
    SmoothStretch stretch_;
};

}  // namespace eng::web
