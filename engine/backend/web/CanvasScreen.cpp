#include "engine/backend/web/CanvasScreen.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

// The canvas' 2D context, opaque: the frame covers it whole.
EM_JS(int, qrn_canvas_2d_open, (), {
    const g = Module.canvas.getContext("2d", {alpha : false});
    if (!g) return 0;
    Module.qrnCanvas2d = g;
    return 1;
});
// The canvas' own pixels made `w` x `h` (which clears them: 1), else 0; drawn smooth by
// the page when they are stretched to its box, sharp when they are its pixels.
EM_JS(int, qrn_canvas_2d_size, (int w, int h, int smooth), {
    const c = Module.canvas;
    c.style.imageRendering = smooth ? "auto" : "";
    if (c.width == w && c.height == h) return 0;
    c.width = w;
    c.height = h;
    return 1;
});
// Puts [x, x + w) x [y, y + h) of the `width` x `height` RGBA picture at `pixels` (rows
// `width` * 4 bytes apart) on the canvas; the picture is read where it lies, not copied.
EM_JS(void, qrn_canvas_2d_put,
      (const void* pixels, int width, int height, int x, int y, int w, int h), {
          const g = Module.qrnCanvas2d;
          if (!g) return;
          const view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
          g.putImageData(new ImageData(view, width, height), 0, 0, x, y, w, h);
      });

namespace eng::web {

CanvasScreen::CanvasScreen(SDL_Window* window) : window_(window) {}

CanvasScreen::~CanvasScreen() {
    if (drawn_) SDL_FreeSurface(drawn_);
}

bool CanvasScreen::open() {
    if (!qrn_canvas_2d_open()) return false;
    log("renderer: the engine's own, on a 2D canvas");
    return true;
}

Size CanvasScreen::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void CanvasScreen::notice(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                      e.window.event == SDL_WINDOWEVENT_RESIZED))
        lost_ = true;
}

void CanvasScreen::prepare(Renderer& drawer, const Viewport& window) {
    drawer.setSharpScaling(true);
    drawer.setKeepsFrame(true);
    // At a scale that is not whole the frame is drawn at the whole one below and the
    // canvas keeps that size: the browser stretches it to the page as it composites the
    // page anyway, instead of a stretch of our own and more pixels to hand over.
    const DrawPlan plan = planDrawing(window);
    const int w = plan.drawn.pixelWidth, h = plan.drawn.pixelHeight;
    if (!drawn_ || drawn_->w != w || drawn_->h != h) {
        if (drawn_) SDL_FreeSurface(drawn_);
        drawn_ = w > 0 && h > 0
                     ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)
                     : nullptr;
        if (!drawn_ && w > 0 && h > 0)
            log("no %dx%d picture to draw the frame in: %s", w, h, SDL_GetError());
        if (drawn_) SDL_SetSurfaceBlendMode(drawn_, SDL_BLENDMODE_NONE);
        lost_ = true;
    }
    if (drawn_ && qrn_canvas_2d_size(w, h, plan.stretched ? 1 : 0)) lost_ = true;
    if (drawer.canvas() != drawn_) drawer.setCanvas(drawn_);
    if (lost_) {
        drawer.invalidate();
        lost_ = false;
    }
}

void CanvasScreen::present(const Renderer& drawer) {
    if (!drawn_ || drawer.canvas() != drawn_) return;
    for (const Renderer::Area& a : drawer.changedAreas()) {
        if (a.y1 > a.y0 && a.x1 > a.x0)
            qrn_canvas_2d_put(drawn_->pixels, drawn_->w, drawn_->h, a.x0, a.y0, a.x1 - a.x0,
                              a.y1 - a.y0);
    }
}

}  // namespace eng::web
