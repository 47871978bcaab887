/*
 * Runs the engine without a display. The constructor opens the store first and, if that succeeds,
 * builds the clock, audio, randomness and host calls and lends them to a Context. Each frame sets
 * the clock, stamps the audio, ticks the director and then calls the observer. Drawing is separate
 * from ticking, so frames cost no rendering until a picture is asked for. When the store fails to
 * open the other services stay null, which is why launch(), frame() and render() test ok() first.
 */
#include "engine/backend/headless/Runner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/Context.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/device/HostCalls.h"
#include "engine/device/Random.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowScale.h"

namespace eng::headless {

std::string defaultAssetRoot(const std::string& given) {
    if (!given.empty()) return given;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QRN_ASSETS"); env && *env) return env;
    // Like the game: beside the executable, never the current folder.
    std::string root = "assets/";
    if (char* base = SDL_GetBasePath()) {
        // SDL allocates the base path, so it is copied before being freed.
        root = std::string(base) + "assets/";
        SDL_free(base);
    }
    return root;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        log("screenshot %s: nothing to write", path.c_str());
        return false;
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        log("screenshot %s could not be written: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {
    const std::string root = defaultAssetRoot(options_.assetRoot);
    if (options_.savePath.empty()) {
        store_ = Store::inMemory();
        report_.outcome = OpenOutcome::Created;
    } else {
        store_ = Store::open(options_.savePath, report_);
    }
    if (!store_) {
        log("headless: the save could not be opened: %s", report_.message.c_str());
        return;
    }
    // Negated to catch NaN as well; seconds() divides by this value, so zero must not get through.
    if (!(options_.frameSeconds > 0)) options_.frameSeconds = 1.0 / 60;
    clock_ = std::make_unique<ManualClock>(options_.startClock);
    audio_ = std::make_unique<RecordingAudio>(root);
    random_ = std::make_unique<Random>(options_.seed);
    host_ = std::make_unique<HostCalls>();
    ctx_ = std::make_unique<Context>(ContextServices{*store_, *audio_, *clock_, *random_, *host_},
                                     root, options_.language);
    Director& d = ctx_->director();
    d.setFrameSize(options_.frameSize);
    d.setAnimationInterval(options_.frameSeconds);
    d.setMessageBoxHandler([this](const std::string& title, const std::string& text) {
        boxes_.emplace_back(title, text);
    });
}

Runner::~Runner() {
    // The context holds references to the store, clock, audio and other services, so it goes while
    // they still exist. The renderer likewise goes before the canvas it was given.
    ctx_.reset();
    renderer_.reset();
    if (canvas_) SDL_FreeSurface(canvas_);
}

Director& Runner::director() {
    return ctx_->director();
}

bool Runner::launch(Application& app) {
    if (!ok()) return false;
    director().setApplication(&app);
    return director().launch();
}

void Runner::frame() {
    if (!ok()) return;
    // Counted from the last time the clock was set, not summed frame by frame: at Unix-time
    // magnitudes each addition of 1/60 s would round, and hours of frames would drift.
    if (clock_->now() != lastTick_) {
        // Someone else moved the clock, for instance frame(dt) or a test, so counting restarts
        // from the new time.
        anchor_ = clock_->now();
        framesSinceAnchor_ = 0;
    }
    ++framesSinceAnchor_;
    // From anchor 100 at 1/60 s, frame 60 is computed as 100 + 60 * (1/60), with one rounding
    // instead of sixty.
    lastTick_ = anchor_ + static_cast<double>(framesSinceAnchor_) * options_.frameSeconds;
    clock_->set(lastTick_);
    // Set before the tick, so sounds played during it carry the coming frame's number and not the
    // last one's.
    audio_->setFrame(director().frameCount() + 1);
    director().tick(static_cast<float>(options_.frameSeconds));
    if (frameObserver_) frameObserver_();
}

void Runner::frame(double dt) {
    if (!ok()) return;
    // A nonzero dt takes the clock off lastTick_, which makes the next plain frame() set a new
    // anchor.
    clock_->set(clock_->now() + dt);
    audio_->setFrame(director().frameCount() + 1);
    director().tick(static_cast<float>(dt));
    if (frameObserver_) frameObserver_();
}

void Runner::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Runner::seconds(double s) {
    if (!(s > 0)) return;
    // Rounds up, less a hair for division error: at 1/60 s, 0.1 s is 6 frames even if the quotient
    // comes out just above 6, while 0.11 s (6.6) takes 7.
    frames(static_cast<int>(std::ceil(s / options_.frameSeconds - 1e-9)));
}

SDL_Surface* Runner::render() {
    if (!ok()) return nullptr;
    // As a window shows it: drawn at a whole scale, then stretched once to the window.
    const Viewport v = director().viewport();
    const DrawPlan plan = planDrawing(v);
    const int w = plan.drawn.pixelWidth, h = plan.drawn.pixelHeight;
    // The canvas is kept between pictures and remade only when the drawn size changes. The
    // renderer draws into it, so it is dropped first and made again with the new canvas.
    if (!canvas_ || canvas_->w != w || canvas_->h != h) {
        renderer_.reset();
        if (canvas_) SDL_FreeSurface(canvas_);
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!canvas_) {
            log("headless: no %dx%d picture: %s", w, h, SDL_GetError());
            return nullptr;
        }
        renderer_ = std::make_unique<Renderer>();
        renderer_->setCanvas(canvas_);
        renderer_->setSharpScaling(true);
    }
    director().drawScene(*renderer_);
    // The caller frees this picture, while canvas_ stays with the runner for the next one.
    return windowPicture(canvas_, v, plan);
}

bool Runner::screenshot(const std::string& pngPath) {
    SDL_Surface* s = render();
    // A failed render() gives null, which savePng() logs and answers with false.
    const bool ok = savePng(s, pngPath);
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng::headless
