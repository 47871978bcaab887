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
    if (shown_) SDL_FreeSurface(shown_);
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

namespace {

// A picture of `w` x `h` in the canvas' byte order (R, G, B, A), kept while the size holds.
bool fit(SDL_Surface*& s, int w, int h) {
    if (s && s->w == w && s->h == h) return false;
    if (s) SDL_FreeSurface(s);
    s = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)
                       : nullptr;
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    if (!s && w > 0 && h > 0)
        log("no %dx%d picture to draw the frame in: %s", w, h, SDL_GetError());
    return true;
}

}  // namespace

void CanvasScreen::prepare(Renderer& drawer, const Viewport& window) {
    drawer.setSharpScaling(true);
    drawer.setKeepsFrame(true);
    const Size size = pixelSize();
    const DrawPlan plan = planDrawing(window);
    const int cw = static_cast<int>(size.width), ch = static_cast<int>(size.height);
    stretched_ = plan.stretched || plan.drawn.pixelWidth != cw || plan.drawn.pixelHeight != ch;
    drawnPerWindow_ = plan.drawn.scale / window.scale;
    if (fit(drawn_, plan.drawn.pixelWidth, plan.drawn.pixelHeight)) lost_ = true;
    if (stretched_ && fit(shown_, cw, ch)) lost_ = true;
    if (drawer.canvas() != drawn_) drawer.setCanvas(drawn_);
    if (lost_) {
        drawer.invalidate();
        lost_ = false;
    }
}

void CanvasScreen::present(const Renderer& drawer) {
    if (!drawn_ || drawer.canvas() != drawn_) return;
    SDL_Surface* out = stretched_ ? shown_ : drawn_;
    if (!out) return;
    if (stretched_) stretch_.prepare(drawn_->w, drawn_->h, out->w, out->h, drawnPerWindow_);
    for (const Renderer::Area& a : drawer.changedAreas()) {
        int y0 = a.y0, y1 = a.y1, x0 = a.x0, x1 = a.x1;
        if (stretched_) {
            stretch_.windowRowsOf(y0, y1, y0, y1);
            stretch_.windowColumnsOf(x0, x1, x0, x1);
            stretch_.run(drawn_, out, y0, y1, x0, x1);
        }
        if (y1 > y0 && x1 > x0)
            qrn_canvas_2d_put(out->pixels, out->w, out->h, x0, y0, x1 - x0, y1 - y0);
    }
}

}  // namespace eng::web
