#include "engine/backend/sdl/Screen.h"

#include <cctype>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng::sdl {

bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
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
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
}

bool Screen::open() {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        const std::string name(info.name);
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

void Screen::prepare(Renderer& drawer) {
    if (renderer_) {
        drawer.setTarget(renderer_);
        return;
    }
    const Size s = pixelSize();
    const int w = static_cast<int>(s.width), h = static_cast<int>(s.height);
    if (canvas_ && canvas_->w == w && canvas_->h == h) return;
    drawer.setCanvas(nullptr);
    if (canvas_) SDL_FreeSurface(canvas_);
    canvas_ = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)
                             : nullptr;
    if (!canvas_) log("no %dx%d picture to draw the window in: %s", w, h, SDL_GetError());
    drawer.setCanvas(canvas_);
}

void Screen::present() {
    if (renderer_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    if (!canvas_) return;
    // The window's surface is made again after a resize, so it is asked for each frame.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown || SDL_BlitSurface(canvas_, nullptr, shown, nullptr) != 0 ||
        SDL_UpdateWindowSurface(window_) != 0)
        verbose("frame not shown: %s", SDL_GetError());
}

}  // namespace eng::sdl
