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
    // Points `drawer` at the frame's picture, drawn at a whole scale (planDrawing); the
    // canvas' own pixels are that picture's, stretched smoothly by the page when the
    // window's scale is not whole.
    void prepare(Renderer& drawer, const Viewport& window);
    void present(const Renderer& drawer);
    // Resizing a canvas clears it: everything is drawn and shown again.
    void notice(const SDL_Event& e);

  private:
    SDL_Window* window_;
    SDL_Surface* drawn_ = nullptr;  // what the rasterizer draws in, the canvas' pixels
    bool lost_ = true;
};

}  // namespace eng::web
