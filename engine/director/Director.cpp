/*
 * Runs each frame and holds the scene on show. A tick passes input on, moves the scheduler and any
 * fade along, swaps in the scene asked for, closes the store's frame and draws. A replacement
 * scene is only noted in pending_ until the tick reaches applyPendingScene, so a scene can ask for
 * its own replacement while its code is still running. The frame, design and kept sizes together
 * give contentScale, which both the viewport and pixelToDesign use, so touches land where things
 * are drawn.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/node/Assets.h"
#include "engine/node/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"

namespace eng {

Director::Director(Context& ctx, Store& store, Assets& assets)
    : ctx_(ctx), store_(store), assets_(assets) {}

Director::~Director() {
    // Scenes leave properly, so their nodes drop out of the scheduler before it goes.
    if (fade_.from) endScene(fade_.from);
    if (running_) endScene(running_);
    pending_.reset();
}

// ---- scenes ----

void Director::startScene(const Ref<Scene>& scene) {
    // The scheduler and size are in place before onEnter, so a scene can schedule work and lay
    // itself out there.
    scene->setScheduler(&scheduler_);
    scene->setContentSize(visibleSize());
    if (!scene->isRunning()) scene->onEnter();
}

void Director::endScene(Ref<Scene>& scene) {
    if (!scene) return;
    // The member is emptied first and the local reference keeps the scene alive through onExit;
    // the scheduler is taken away only after that.
    Ref<Scene> leaving = std::move(scene);
    scene.reset();
    if (leaving->isRunning()) leaving->onExit();
    leaving->setScheduler(nullptr);
}

// Starts the scene at once, without waiting for a tick, unless one is already running.
void Director::runWithScene(Ref<Scene> scene) {
    if (!scene) {
        log("runWithScene: no scene given");
        return;
    }
    if (running_) {
        log("runWithScene: a scene is already running; replacing it");
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    startScene(running_);
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene) {
        log("replaceScene: no scene given");
        return;
    }
    // The last request before the swap wins, and a plain one also cancels a fade asked for
    // earlier.
    pending_ = std::move(scene);
    pendingFade_ = false;
}

void Director::replaceSceneWithFade(Ref<Scene> scene, float seconds, Color3 color) {
    if (!scene) {
        log("replaceSceneWithFade: no scene given");
        return;
    }
    pending_ = std::move(scene);
    // A length of zero or less becomes a plain cut.
    pendingFade_ = seconds > 0;
    pendingSeconds_ = seconds;
    pendingColor_ = color;
}

void Director::applyPendingScene() {
    if (!pending_) return;
    Ref<Scene> next = std::move(pending_);
    pending_.reset();
    if (next == running_) return;
    input_.cancelAll();
    if (fade_.active) {
        // A new change during a fade: the fade's old scene goes now.
        endScene(fade_.from);
        fade_ = Fade{};
    }
    // A fade needs an old scene to cover, so without one the new scene starts directly.
    if (!pendingFade_ || !running_) {
        endScene(running_);
        running_ = std::move(next);
        startScene(running_);
        return;
    }
    fade_.active = true;
    // The old scene is not ended here: both scenes stay on the scheduler until advanceFade ends
    // this one.
    fade_.from = std::move(running_);
    fade_.elapsed = 0;
    fade_.duration = pendingSeconds_;
    fade_.color = pendingColor_;
    running_ = std::move(next);
    startScene(running_);
}

void Director::advanceFade(float dt) {
    if (!fade_.active) return;
    fade_.elapsed += dt;
    // The small allowance keeps a sum of frame times that lands a hair short from costing one more
    // frame.
    if (fade_.elapsed + 1e-6 >= fade_.duration) {
        endScene(fade_.from);
        fade_ = Fade{};
    }
}

uint8_t Director::fadeCover() const {
    if (!fade_.active || fade_.duration <= 0) return 0;
    const double half = fade_.duration / 2;
    // Rises to full cover at the midpoint and falls again: in a 1 s fade, 0.25 s and 0.75 s both
    // give 0.5, rounded to 128.
    const double t =
        fade_.elapsed < half ? fade_.elapsed / half : (fade_.duration - fade_.elapsed) / half;
    return static_cast<uint8_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
}

// ---- resolution ----

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    // Written as a negated test so that NaN is refused too.
    if (!(width > 0) || !(height > 0)) {
        log("setDesignResolution: %gx%g is not a size; keeping %gx%g", static_cast<double>(width),
            static_cast<double>(height), static_cast<double>(design_.width),
            static_cast<double>(design_.height));
        return;
    }
    design_ = {width, height};
    policy_ = policy;
    if (running_) running_->setContentSize(visibleSize());
}

void Director::fitDesignResolution(float width, float height) {
    // Compared as products: a 1080 x 1920 frame is a hair wider than 750 x 1334.
    const bool wider = frame_.width * height > width * frame_.height;
    setDesignResolution(width, height,
                        wider ? ResolutionPolicy::FixedHeight : ResolutionPolicy::FixedWidth);
    keepVisibleSize(true);
    // A wider frame keeps just the design size and gets bars at its sides; a taller one keeps the
    // extra height it shows. The comparison fails if setDesignResolution refused the size.
    if (wider && design_ == Size{width, height}) kept_ = design_;
}

void Director::setFrameSize(Size pixels) {
    if (!(pixels.width >= 1) || !(pixels.height >= 1)) {
        log("setFrameSize: %gx%g pixels is not a window size; keeping %gx%g",
            static_cast<double>(pixels.width), static_cast<double>(pixels.height),
            static_cast<double>(frame_.width), static_cast<double>(frame_.height));
        return;
    }
    frame_ = pixels;
    if (running_) running_->setContentSize(visibleSize());
}

void Director::keepVisibleSize(bool keep) {
    // Cleared first, because visibleSize answers with the kept size while there is one.
    kept_ = Size{};
    if (keep) kept_ = visibleSize();
}

float Director::contentScale() const {
    // The smaller ratio lets the whole kept area fit: 750 x 1334 in a 1500 x 1334 frame gives
    // min(2, 1) = 1, leaving 375 pixels on each side for barPixels.
    if (keepsVisibleSize())
        return std::min(frame_.width / kept_.width, frame_.height / kept_.height);
    return policy_ == ResolutionPolicy::FixedWidth ? frame_.width / design_.width
                                                   : frame_.height / design_.height;
}

Vec2 Director::barPixels() const {
    if (!keepsVisibleSize()) return {0, 0};
    const float s = contentScale();
    return {(frame_.width - kept_.width * s) / 2, (frame_.height - kept_.height * s) / 2};
}

Size Director::visibleSize() const {
    if (keepsVisibleSize()) return kept_;
    const float s = contentScale();
    // The fixed side stays as designed and the other follows the frame: 750 wide in 1500 x 3000
    // pixels has scale 2 and shows 1500 units of height.
    if (policy_ == ResolutionPolicy::FixedWidth) return {design_.width, frame_.height / s};
    return {frame_.width / s, design_.height};
}

Viewport Director::viewport() const {
    Viewport v;
    v.pixelWidth = static_cast<int>(std::lround(frame_.width));
    v.pixelHeight = static_cast<int>(std::lround(frame_.height));
    v.scale = contentScale();
    // The bars shift where the origin lands, so the origin moves out by their width.
    v.origin = visibleOrigin() - barPixels() * (1 / v.scale);
    return v;
}

// Pixel y runs down from the top and design y runs up, hence the subtraction from the frame's
// height. It must use the same origin and scale as viewport().
Vec2 Director::pixelToDesign(Vec2 pixel) const {
    const float s = contentScale();
    const Vec2 o = visibleOrigin() - barPixels() * (1 / s);
    return {o.x + pixel.x / s, o.y + (frame_.height - pixel.y) / s};
}

// ---- frame ----

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0) || seconds > 1) {
        log("setAnimationInterval: %g s is not a frame interval; keeping %g", seconds, interval_);
        return;
    }
    interval_ = seconds;
}

void Director::tick(float dt) {
    if (!animating_) return;
    if (!(dt >= 0)) dt = 0;  // NaN or a clock that went back
    ++frames_;
    // During a fade no scene is handed to the input, so neither the leaving nor the arriving one
    // is touched.
    input_.dispatch(fade_.active ? nullptr : running_.get());
    // Pausing stops only the scheduler, the total time and the fade; input, scene changes, the
    // store and drawing go on.
    if (!paused_) {
        totalTime_ += dt;
        scheduler_.update(dt);
        advanceFade(dt);
    }
    // After the scheduler, so its callbacks have finished before a scene goes, and before
    // endFrame, so what onExit and onEnter store belongs to this frame.
    applyPendingScene();
    store_.endFrame();
    if (renderer_) drawScene(*renderer_);
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}
void Director::stopAnimation() {
    animating_ = false;
}
void Director::startAnimation() {
    animating_ = true;
}
void Director::end() {
    ended_ = true;
}

void Director::purgeCachedData() {
    assets_.textures().removeUnused();
    assets_.fonts().purge();
}

void Director::drawScene(Renderer& r) {
    r.setViewport(viewport());
    r.beginFrame(clear_);
    // Between bars, nothing may spill out of the kept area.
    const bool bars = keepsVisibleSize();
    if (bars) r.pushClip(Rect(visibleOrigin(), kept_));
    if (!fade_.active) {
        if (running_) running_->visit(r, Affine::Identity, 255);
    } else {
        // The old scene until it is fully covered, then the new one coming out of the colour.
        const bool firstHalf = fade_.elapsed < fade_.duration / 2;
        Scene* shown = firstHalf ? fade_.from.get() : running_.get();
        if (shown) shown->visit(r, Affine::Identity, 255);
        r.fillScreen(fade_.color, fadeCover());
    }
    if (bars) r.popClip();
    r.endFrame();
}

// ---- message box and application events ----

void Director::messageBox(const std::string& title, const std::string& text) {
    log("message box: %s: %s", title.c_str(), text.c_str());
    if (messageBox_) messageBox_(title, text);
}

bool Director::launch() {
    if (!app_) {
        log("launch: no application");
        return false;
    }
    return app_->onLaunched(ctx_);
}

void Director::enterBackground() {
    // A repeated event does nothing, so the application hears of each switch once.
    if (background_) return;
    background_ = true;
    input_.cancelAll();
    if (app_) app_->onEnterBackground();
    store_.flush();  // no frame may follow
}

void Director::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (app_) app_->onEnterForeground();
}

void Director::quit() {
    // Not guarded by background_, so quitting from the background still calls onQuit; the flush
    // comes after it to include what it saved.
    if (app_) app_->onQuit();
    store_.flush();
    ended_ = true;
}

}  // namespace eng
