/*
 * Gets each frame of the engine onto the window, either through an SDL GPU renderer or through a
 * picture filled by the engine's own rasterizer. open() picks the way once and leaves renderer_
 * null for software, which the drawing calls then branch on. A frame runs as prepare(), the
 * caller's drawing, then present(): prepare() aims the drawer and records the sizes and scale by
 * which present() places or stretches the result. notice() only sets lost_ and exposed_, which the
 * software path reads and clears at the next frame.
 */
#include "engine/backend/sdl/Screen.h"

#include <cctype>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRaster.h"

namespace eng::sdl {

// The comparison is in lower case, so "Software Rasterizer" matches as well. A name that holds
// none of the four words counts as a GPU.
bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The cast keeps bytes above 127 from reaching tolower as negative values, which would be
    // undefined behaviour.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

namespace {

// The GL_RENDERER string of the current OpenGL context ("" if there is none).
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // The query needs a current context, so open() asks only once the renderer exists. A function
    // that is not found and a null name both end as an empty string.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// True when the player named the render driver (SDL_RENDER_DRIVER): then it is used as it is.
bool driverChosen() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return hint && *hint;
}

}  // namespace

Screen::Screen(SDL_Window* window) : window_(window) {}

Screen::~Screen() {
    // The texture goes before its renderer, because SDL_DestroyRenderer frees the renderer's
    // textures too. shown_ is not freed here: that surface belongs to the window.
    if (drawn_) SDL_DestroyTexture(drawn_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (converted_) SDL_FreeSurface(converted_);
}

bool Screen::open() {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        const std::string name(info.name);
        // The prefix test takes in "opengl" as well as "opengles2"; other drivers have no GL name
        // to ask for.
        const std::string gl = name.rfind("opengl", 0) == 0 ? glRendererName() : "";
        if (!isSoftwareGl(gl) || driverChosen()) {
            std::string shown = name;
            if (!gl.empty()) shown += " (" + gl + ")";
            if (info.flags & SDL_RENDERER_PRESENTVSYNC) shown += ", vsync";
            log("renderer: %s", shown.c_str());
            return true;
        }
        log("renderer: %s draws on the processor; the engine's own rasterizer is faster",
            gl.c_str());
    }
    // No GPU (or SDL_RENDER_DRIVER=software): our rasterizer draws, the window surface shows.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // The renderer has to be gone before SDL_GetWindowSurface, since SDL does not allow a window
    // surface and a renderer on the same window.
    renderer_ = nullptr;
    // The window's pixels go to the display as they are (X11 shared memory), not through a
    // texture of one more (GL) renderer that SDL would otherwise put behind the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) return false;
    log("renderer: software");
    return true;
}

Size Screen::pixelSize() const {
    int w = 0, h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Screen::notice(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // A resize asks for a full redraw and a full show. The exposure cases below leave the
            // drawn pixels valid and ask only for the show.
            lost_ = true;
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            exposed_ = true;
            break;
        default:
            break;
    }
}

void Screen::prepare(Renderer& drawer, const Viewport& window) {
    drawer.setSharpScaling(true);
    if (!renderer_) {
        prepareSoftware(drawer, window);
        return;
    }
    drawer.setTarget(renderer_);
    const DrawPlan plan = planDrawing(window);
    // At a whole scale the frame goes straight to the window, and a picture left over from an
    // earlier stretched size is dropped.
    if (!plan.stretched) {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (drawn_) SDL_DestroyTexture(drawn_);
        drawn_ = nullptr;
        return;
    }
    int w = 0, h = 0;
    if (drawn_) SDL_QueryTexture(drawn_, nullptr, nullptr, &w, &h);
    // The texture is kept from frame to frame and made anew only when its planned size changes.
    if (!drawn_ || w != plan.drawn.pixelWidth || h != plan.drawn.pixelHeight) {
        if (drawn_) SDL_DestroyTexture(drawn_);
        drawn_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   plan.drawn.pixelWidth, plan.drawn.pixelHeight);
        if (!drawn_) log("no picture to draw the frame in: %s", SDL_GetError());
        if (drawn_) SDL_SetTextureScaleMode(drawn_, SDL_ScaleModeLinear);
    }
    if (drawn_ && SDL_SetRenderTarget(renderer_, drawn_) != 0) {
        SDL_DestroyTexture(drawn_);
        drawn_ = nullptr;
    }
    // Bottom edges in line, as the drawn viewport has it.
    const float k = window.scale / plan.drawn.scale;
    // With a window scale of 1.5 and a picture drawn at 2, k is 0.75. A picture 1336 rows high
    // then covers 1002 window rows, and in a window of 1000 rows it starts at y = -2, so the
    // surplus is cut at the top and not at the bottom.
    drawnOnWindow_ = {0, window.pixelHeight - plan.drawn.pixelHeight * k, plan.drawn.pixelWidth * k,
                      plan.drawn.pixelHeight * k};
    // Without the picture (a renderer that cannot draw into textures) the frame goes
    // straight to the window, at the whole scale.
    if (!drawn_) drawer.setSharpScaling(false);
}

void Screen::prepareSoftware(Renderer& drawer, const Viewport& window) {
    drawer.setKeepsFrame(true);
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) {
        drawer.setCanvas(nullptr);
        shown_ = nullptr;
        return;
    }
    // SDL can hand out a new surface after a resize, so the pointer is compared along with the
    // size. In either case nothing drawn earlier can be relied on.
    if (shown != shown_ || shown->w != shownWidth_ || shown->h != shownHeight_) lost_ = true;
    shown_ = shown;
    shownWidth_ = shown->w;
    shownHeight_ = shown->h;
    const DrawPlan plan = planDrawing(window);
    const uint32_t layout = shown->format->format;
    const bool drawable = SoftwareRaster::canDrawInto(layout);
    const int w = plan.drawn.pixelWidth, h = plan.drawn.pixelHeight;
    stretched_ = plan.stretched || w != shown->w || h != shown->h;
    drawnPerWindow_ = plan.drawn.scale / window.scale;
    SDL_Surface* target = shown;
    // The rasterizer draws right into the window surface only if the sizes agree and the layout
    // suits it. Otherwise it draws into canvas_, in the window's layout if possible and in RGBA32
    // if not. A stretched frame in an unsuitable layout also needs converted_, where it is
    // stretched before the blit into the window's layout.
    if (stretched_ || !drawable) {
        const uint32_t own = drawable ? layout : uint32_t{SDL_PIXELFORMAT_RGBA32};
        if (!canvas_ || canvas_->w != w || canvas_->h != h || canvas_->format->format != own) {
            if (canvas_) SDL_FreeSurface(canvas_);
            canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, own);
            if (!canvas_) log("no %dx%d picture to draw the window in: %s", w, h, SDL_GetError());
            // Without blending, a blit copies the pixels as they are, whatever their alpha.
            if (canvas_) SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
            lost_ = true;
        }
        target = canvas_;
    }
    if (!drawable && stretched_ &&
        (!converted_ || converted_->w != shown->w || converted_->h != shown->h)) {
        if (converted_) SDL_FreeSurface(converted_);
        converted_ =
            SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_RGBA32);
        if (converted_) SDL_SetSurfaceBlendMode(converted_, SDL_BLENDMODE_NONE);
    }
    if (drawer.canvas() != target) drawer.setCanvas(target);
    // Reached after every reason for a redraw has been gathered: a resize, another window surface
    // or a new canvas_. The redraw also sets exposed_, so that present() shows the whole window.
    if (lost_) {
        drawer.invalidate();
        exposed_ = true;
        lost_ = false;
    }
}

void Screen::present(const Renderer& drawer) {
    if (!renderer_) {
        presentSoftware(drawer);
        return;
    }
    if (drawn_) {
        // The target returns to the window before the copy. The clear paints black wherever the
        // picture does not reach.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopyF(renderer_, drawn_, nullptr, &drawnOnWindow_);
    }
    SDL_RenderPresent(renderer_);
}

void Screen::presentSoftware(const Renderer& drawer) {
    SDL_Surface* canvas = drawer.canvas();
    if (!shown_ || !canvas) return;
    rects_.clear();
    // Each area is given in canvas pixels, with x1 and y1 exclusive. When the canvas is the window
    // surface itself, its pixels are already in place and only the rectangle is noted.
    for (const Renderer::Area& band : drawer.changedAreas()) {
        int y0 = band.y0, y1 = band.y1, x0 = band.x0, x1 = band.x1;
        if (stretched_) {
            // The window pixels those drawn ones reach, stretched in (through a picture of
            // our own layout when the window's is not one the rasterizer draws in).
            SDL_Surface* into = converted_ ? converted_ : shown_;
            stretch_.prepare(canvas->w, canvas->h, shown_->w, shown_->h, drawnPerWindow_);
            stretch_.windowRowsOf(y0, y1, y0, y1);
            stretch_.windowColumnsOf(x0, x1, x0, x1);
            stretch_.run(canvas, into, y0, y1, x0, x1);
            if (into != shown_) {
                SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
                SDL_BlitSurface(into, &r, shown_, &r);
            }
        } else if (canvas != shown_) {
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_BlitSurface(canvas, &r, shown_, &r);
        }
        if (y1 > y0 && x1 > x0) rects_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    int failed = 0;
    // After an exposure the whole surface is sent, because areas that did not change may be
    // missing on the display too. Otherwise only the changed rectangles go out, and a frame
    // without changes sends nothing.
    if (exposed_) {
        failed = SDL_UpdateWindowSurface(window_);
        exposed_ = false;
    } else if (!rects_.empty()) {
        failed =
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
    if (failed != 0) verbose("frame not shown: %s", SDL_GetError());
}

}  // namespace eng::sdl
