/*
 * Chooses how a window's frames are drawn, on a GPU renderer or by the engine's own rasterizer,
 * then sets up and shows each frame that way. The free functions gather facts about the display
 * and drivers and judge them, and open() acts on the verdict, falling back to the rasterizer when
 * no renderer can be made or it proves to be a software GL. From then on a null renderer_ marks
 * the software way, and prepare() and present() branch on it. Each frame needs prepare(), then the
 * drawing, then present(). In software, the flags set by notice() and prepareSoftware() decide how
 * much is redrawn and shown.
 */
#include "engine/backend/sdl/Screen.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define QRN_LINUX_GRAPHICS 1
#endif

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRaster.h"

namespace eng::sdl {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for the negative values a
    // plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

#if defined(QRN_LINUX_GRAPHICS)
// An unset or empty variable counts as off, and so do 0, false, no and off in any case: "OFF"
// gives false, "1" gives true.
bool truthy(const char* v) {
    if (!v || !*v) return false;
    const std::string s = lowered(v);
    return s != "0" && s != "false" && s != "no" && s != "off";
}

// The kernel driver of each GPU render node, and NVIDIA's own driver by its device.
std::vector<std::string> renderNodeDrivers() {
    namespace fs = std::filesystem;
    std::vector<std::string> drivers;
    std::error_code ec;
    // With the error code, a missing /dev/dri yields an empty range instead of an exception.
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
        const std::string node = entry.path().filename().string();
        // Keeps only names that begin with renderD, so entries such as card0 are passed over.
        if (node.rfind("renderD", 0) != 0) continue;
        std::error_code linkError;
        // The link's last path component is the driver's name: a target ending in /drivers/i915
        // gives i915.
        const fs::path driver =
            fs::read_symlink("/sys/class/drm/" + node + "/device/driver", linkError);
        // Without /sys the node still says there is a GPU of some kind.
        drivers.push_back(linkError ? "unknown" : driver.filename().string());
    }
    // This may repeat a driver already listed above, which does no harm because worthTryingGpu()
    // only asks whether any entry fits.
    if (fs::exists("/dev/nvidiactl", ec) || fs::exists("/dev/nvidia0", ec))
        drivers.emplace_back("nvidia");
    return drivers;
}

// Asks the X server of `window` for direct rendering, through the Xlib SDL has loaded.
GraphicsFacts::Direct x11Direct(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the struct, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return GraphicsFacts::Direct::Unknown;
    // RTLD_NOLOAD gives a handle only if the library is already in the process. The handle still
    // counts as a reference, which the dlclose below gives back.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return GraphicsFacts::Direct::Unknown;
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    GraphicsFacts::Direct direct = GraphicsFacts::Direct::Unknown;
    if (query) {
        // No is claimed only once the server can be asked; every earlier way out leaves Unknown,
        // which does not rule out a GPU.
        direct = GraphicsFacts::Direct::No;
        for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(info.info.x11.display, name, &opcode, &event, &error))
                direct = GraphicsFacts::Direct::Yes;
        }
    }
    dlclose(xlib);
    return direct;
}
#endif

// The GL_RENDERER string of the current OpenGL context ("" if there is none).
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up through SDL, so this code needs no link to a GL library. A context must be
    // current, as it is just after SDL has made an OpenGL renderer.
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

// Looks for a known name anywhere in the string, ignoring case: "llvmpipe (LLVM, 256 bits)"
// matches. An empty string matches nothing, so a renderer that is not OpenGL passes as a GPU.
bool isSoftwareGl(std::string_view glRenderer) {
    const std::string lower = lowered(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

GraphicsFacts graphicsFacts(SDL_Window* window) {
    GraphicsFacts f;
    // Both calls can return null, which must not be assigned to a std::string.
    if (const char* video = SDL_GetCurrentVideoDriver()) f.videoDriver = video;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) f.renderDriver = hint;
#if defined(QRN_LINUX_GRAPHICS)
    f.onLinux = true;
    f.gpuDrivers = renderNodeDrivers();
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    // GALLIUM_DRIVER holds a driver name rather than a switch, so it goes through the same name
    // test as a renderer string.
    f.glForcedSoftware =
        truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE")) || (gallium && isSoftwareGl(gallium));
    if (f.videoDriver == "x11") f.x11Direct = x11Direct(window);
#else
    (void)window;
#endif
    return f;
}

// The order of the tests is the rule: a named render driver overrides every other fact, then come
// video drivers without a real display, then the Linux checks.
bool worthTryingGpu(const GraphicsFacts& f) {
    if (!f.renderDriver.empty()) return lowered(f.renderDriver) != "software";
    const std::string video = lowered(f.videoDriver);
    if (video == "offscreen" || video == "dummy" || video == "evdev") return false;
    // Elsewhere the system's GL is a GPU's, unless the renderer's name says otherwise.
    if (!f.onLinux) return true;
    if (f.glForcedSoftware || f.x11Direct == GraphicsFacts::Direct::No) return false;
    // Render nodes of drivers without a 3D engine of their own (virtual or display-only).
    static constexpr std::string_view kNoGpu[] = {"vgem", "vkms", "simpledrm", "udl"};
    // One driver outside the list is enough: vgem with i915 gives true, vgem alone or no driver at
    // all gives false. "unknown" counts as a GPU.
    return std::any_of(f.gpuDrivers.begin(), f.gpuDrivers.end(), [](const std::string& d) {
        return std::find(std::begin(kNoGpu), std::end(kNoGpu), d) == std::end(kNoGpu);
    });
}

Screen::Screen(SDL_Window* window) : window_(window) {}

// The texture belongs to the renderer and goes before it, since SDL frees a renderer's textures
// along with it. shown_ is not freed here because the window owns its surface.
Screen::~Screen() {
    if (drawn_) SDL_DestroyTexture(drawn_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
    if (converted_) SDL_FreeSurface(converted_);
}

bool Screen::open() {
    const GraphicsFacts facts = graphicsFacts(window_);
    if (worthTryingGpu(facts)) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    } else {
        std::string drivers;
        for (const std::string& d : facts.gpuDrivers) drivers += (drivers.empty() ? "" : ", ") + d;
        verbose("no GPU to draw with (video %s, render nodes: %s, direct rendering: %s)",
                facts.videoDriver.c_str(), drivers.empty() ? "none" : drivers.c_str(),
                facts.x11Direct == GraphicsFacts::Direct::Yes  ? "yes"
                : facts.x11Direct == GraphicsFacts::Direct::No ? "no"
                                                               : "unknown");
    }
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        const std::string name(info.name);
        // Covers opengl as well as names like opengles2. Other renderers leave the string empty,
        // and no GL function is asked for.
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
    // Making the surface is what reads the hint, so the hint must be set first.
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

// Only sets flags; prepareSoftware() and presentSoftware() act on them at the next frame. A resize
// loses the pixels and so asks for both a redraw and a full show, while an exposed window only
// needs showing again.
void Screen::notice(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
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
    // Set anew each frame, because the fallback at the end of this method may have turned it off.
    drawer.setSharpScaling(true);
    if (!renderer_) {
        prepareSoftware(drawer, window);
        return;
    }
    drawer.setTarget(renderer_);
    const DrawPlan plan = planDrawing(window);
    if (!plan.stretched) {
        // Drawing goes back to the window before the texture that may still be the target is
        // destroyed.
        SDL_SetRenderTarget(renderer_, nullptr);
        if (drawn_) SDL_DestroyTexture(drawn_);
        drawn_ = nullptr;
        return;
    }
    int w = 0, h = 0;
    if (drawn_) SDL_QueryTexture(drawn_, nullptr, nullptr, &w, &h);
    // The picture is kept from frame to frame and remade only when its size changes.
    if (!drawn_ || w != plan.drawn.pixelWidth || h != plan.drawn.pixelHeight) {
        if (drawn_) SDL_DestroyTexture(drawn_);
        drawn_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   plan.drawn.pixelWidth, plan.drawn.pixelHeight);
        if (!drawn_) log("no picture to draw the frame in: %s", SDL_GetError());
        if (drawn_) SDL_SetTextureScaleMode(drawn_, SDL_ScaleModeLinear);
    }
    // If the renderer refuses the texture as a target it is dropped, and present() then skips the
    // stretching copy.
    if (drawn_ && SDL_SetRenderTarget(renderer_, drawn_) != 0) {
        SDL_DestroyTexture(drawn_);
        drawn_ = nullptr;
    }
    // Bottom edges in line, as the drawn viewport has it.
    const float k = window.scale / plan.drawn.scale;
    drawnOnWindow_ = {0, window.pixelHeight - plan.drawn.pixelHeight * k, plan.drawn.pixelWidth * k,
                      plan.drawn.pixelHeight * k};
    // Without the picture (a renderer that cannot draw into textures) the frame goes
    // straight to the window, at the whole scale.
    if (!drawn_) drawer.setSharpScaling(false);
}

void Screen::prepareSoftware(Renderer& drawer, const Viewport& window) {
    drawer.setKeepsFrame(true);
    // Fetched every frame, since SDL may replace the surface when the window is resized and an old
    // pointer would then dangle.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    if (!shown) {
        drawer.setCanvas(nullptr);
        shown_ = nullptr;
        return;
    }
    // The size is compared as well as the pointer, because a new surface can land at the old
    // address.
    if (shown != shown_ || shown->w != shownWidth_ || shown->h != shownHeight_) lost_ = true;
    shown_ = shown;
    shownWidth_ = shown->w;
    shownHeight_ = shown->h;
    const DrawPlan plan = planDrawing(window);
    const uint32_t layout = shown->format->format;
    const bool drawable = SoftwareRaster::canDrawInto(layout);
    const int w = plan.drawn.pixelWidth, h = plan.drawn.pixelHeight;
    // A plan at a whole scale still counts as stretched when its size differs from the surface,
    // because the canvas could not be copied one to one.
    stretched_ = plan.stretched || w != shown->w || h != shown->h;
    // The inverse of the ratio used on the GPU way: a drawn scale of 2 in a window at 1.5 gives
    // about 1.33.
    drawnPerWindow_ = plan.drawn.scale / window.scale;
    SDL_Surface* target = shown;
    // Drawing goes straight into the window only when neither size nor layout stands in the way.
    // Otherwise it goes to canvas_, in the window's layout if the rasterizer can draw in it, else
    // in RGBA32.
    if (stretched_ || !drawable) {
        const uint32_t own = drawable ? layout : uint32_t{SDL_PIXELFORMAT_RGBA32};
        if (!canvas_ || canvas_->w != w || canvas_->h != h || canvas_->format->format != own) {
            if (canvas_) SDL_FreeSurface(canvas_);
            canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, own);
            if (!canvas_) log("no %dx%d picture to draw the window in: %s", w, h, SDL_GetError());
            // Without blending, a blit copies pixels as they are instead of mixing them by their
            // alpha.
            if (canvas_) SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
            // A new canvas holds nothing of the last frame, so drawing only the changed areas
            // would leave the rest blank.
            lost_ = true;
        }
        target = canvas_;
    }
    // Needed only when both problems meet: the stretch then writes RGBA32 here, and a blit
    // converts that to the window's layout.
    if (!drawable && stretched_ &&
        (!converted_ || converted_->w != shown->w || converted_->h != shown->h)) {
        if (converted_) SDL_FreeSurface(converted_);
        converted_ =
            SDL_CreateRGBSurfaceWithFormat(0, shown->w, shown->h, 32, SDL_PIXELFORMAT_RGBA32);
        if (converted_) SDL_SetSurfaceBlendMode(converted_, SDL_BLENDMODE_NONE);
    }
    if (drawer.canvas() != target) drawer.setCanvas(target);
    // Comes after the canvas is settled, since the steps above may set lost_. Everything redrawn
    // must also be shown, hence exposed_.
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
        // The picture cannot be copied to the window while it is itself the render target.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Blackens whatever part of the window the stretched picture does not cover.
        SDL_RenderClear(renderer_);
        SDL_RenderCopyF(renderer_, drawn_, nullptr, &drawnOnWindow_);
    }
    SDL_RenderPresent(renderer_);
}

void Screen::presentSoftware(const Renderer& drawer) {
    SDL_Surface* canvas = drawer.canvas();
    // Either is null when prepareSoftware() could not get a surface or make its canvas; the frame
    // is then skipped.
    if (!shown_ || !canvas) return;
    rects_.clear();
    // Areas come in canvas pixels and leave this loop as window pixels, the unit SDL expects for
    // the rectangles it shows.
    for (const Renderer::Area& band : drawer.changedAreas()) {
        int y0 = band.y0, y1 = band.y1, x0 = band.x0, x1 = band.x1;
        if (stretched_) {
            // The window pixels those drawn ones reach, stretched in (through a picture of
            // our own layout when the window's is not one the rasterizer draws in).
            SDL_Surface* into = converted_ ? converted_ : shown_;
            // The stretch must know both sizes and the scale before it can map rows and columns.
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
            // Sizes are equal here, so the same rectangle serves as source and destination, and
            // SDL converts the layout on the way.
            SDL_BlitSurface(canvas, &r, shown_, &r);
        }
        // Empty areas are left out, so a frame in which nothing changed updates nothing.
        if (y1 > y0 && x1 > x0) rects_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    int failed = 0;
    // A full update covers every changed area too, so the rectangles are not needed in that case.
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
