#pragma once
// Runs the scenes: one running scene, replaced plainly or through a fade; the frame
// (tick); the design resolution and the visible area; pause and resume; application
// events. The director never owns a window: a backend tells it the frame size, feeds input
// and calls tick() once per frame.
//
// tick(dt): queued input is dispatched, timers then actions advance (unless paused), a
// scene change asked for during the frame takes effect, the store commits what the frame
// set, and the scene is drawn if a renderer is attached.
//
// Paused: timers, actions and fades stand still; input is still dispatched, the scene still
// drawn and the store still committed (the player can still press "resume"). Stopped
// animation (the application is in the background): tick() does nothing at all.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/input/Input.h"
#include "engine/node/Scheduler.h"
#include "engine/render/Renderer.h"

namespace eng {

class Application;
class Assets;
class Context;
class Scene;
class Store;

enum class ResolutionPolicy { FixedWidth, FixedHeight };

class Director {
  public:
    // The context owns the director and is handed on to the application untouched; the
    // director itself commits `store` each frame and purges `assets`.
    Director(Context& ctx, Store& store, Assets& assets);
    ~Director();

    // ---- scenes ----
    // Starts the first scene at once (it enters immediately).
    void runWithScene(Ref<Scene> scene);
    // Replaces the running scene at the end of the current frame's updates (so a scene may
    // replace itself from its own callbacks). The old scene exits and is released.
    void replaceScene(Ref<Scene> scene);
    // The same through a fade: the running scene fades to `color` over the first half of
    // `seconds`, the new one fades in over the second half. The new scene enters when the
    // fade starts (runningScene() is the new scene from then on) and the old one exits when
    // the fade ends. Touches are ignored during the fade.
    void replaceSceneWithFade(Ref<Scene> scene, float seconds = 1, Color3 color = Color3::Black);
    Scene* runningScene() const { return running_.get(); }
    Ref<Scene> runningSceneRef() const { return running_; }
    // The scene fading out, while a fade runs.
    Scene* outgoingScene() const { return fade_.from.get(); }
    bool isInTransition() const { return fade_.active; }
    // 0..255 of the fade colour drawn over the scene now (0 when no fade runs).
    uint8_t fadeCover() const;

    // ---- resolution ----
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    // The set-up of a portrait game laid out once: fixed width on a frame at least as tall
    // as the design's proportions, fixed height on any wider one (landscape, 4:3, square),
    // where the design's own width stands upright in the middle between bars. The visible
    // area that results is kept (keepVisibleSize).
    void fitDesignResolution(float width, float height);
    Size designResolution() const { return design_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // Window size in pixels (set by the backend).
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    // Design units visible on screen: fixed width keeps the design width and the height
    // follows the window's proportions; fixed height the other way round.
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {0, 0}; }
    // A game that lays itself out once from the visible size asks to keep it: later window
    // sizes then scale that same area to fit, centred between black bars, instead of
    // showing more or less of the world.
    void keepVisibleSize(bool keep);
    bool keepsVisibleSize() const { return kept_.width > 0; }
    // Pixels per design unit.
    float contentScale() const;
    Viewport viewport() const;
    // Window pixel (y down) -> world design point.
    Vec2 pixelToDesign(Vec2 pixel) const;

    // ---- frame ----
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    void tick(float dt);
    uint64_t frameCount() const { return frames_; }
    // Seconds of game time ticked (not paused, not stopped).
    double totalTime() const { return totalTime_; }
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Asks the backend to quit after this frame.
    void end();
    bool isEnded() const { return ended_; }
    // Drops cached pictures nothing uses and cached fonts.
    void purgeCachedData();

    // ---- drawing ----
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    // Draws the running scene (and the fade) with `r`, whose viewport is set here.
    void drawScene(Renderer& r);
    void setClearColor(Color3 c) { clear_ = c; }

    // ---- input ----
    InputDispatcher& input() { return input_; }
    void touchBeganAtPixel(int id, Vec2 pixel) { input_.touchBegan(id, pixelToDesign(pixel)); }
    void touchMovedAtPixel(int id, Vec2 pixel) { input_.touchMoved(id, pixelToDesign(pixel)); }
    void touchEndedAtPixel(int id, Vec2 pixel) { input_.touchEnded(id, pixelToDesign(pixel)); }

    // ---- modal message box ----
    // The backend shows it; the headless backend records it.
    using MessageBoxHandler =
        std::function<void(const std::string& title, const std::string& text)>;
    void setMessageBoxHandler(MessageBoxHandler h) { messageBox_ = std::move(h); }
    void messageBox(const std::string& title, const std::string& text);

    // ---- application events ----
    // The backends call these; each goes to the application. Going to the background and
    // quitting also commit the store at once, since no frame follows.
    void setApplication(Application* app) { app_ = app; }
    Application* application() const { return app_; }
    bool launch();
    void enterBackground();
    void enterForeground();
    void quit();
    bool isInBackground() const { return background_; }

    Scheduler& scheduler() { return scheduler_; }
    Context& context() { return ctx_; }

  private:
    void applyPendingScene();
    void startScene(const Ref<Scene>& scene);
    void endScene(Ref<Scene>& scene);
    void advanceFade(float dt);

    Context& ctx_;
    Store& store_;
    Assets& assets_;
    Scheduler scheduler_;
    InputDispatcher input_;
    Renderer* renderer_ = nullptr;
    Application* app_ = nullptr;
    MessageBoxHandler messageBox_;

    Ref<Scene> running_;
    Ref<Scene> pending_;
    bool pendingFade_ = false;
    float pendingSeconds_ = 0;
    Color3 pendingColor_;
    struct Fade {
        bool active = false;
        Ref<Scene> from;
        double elapsed = 0, duration = 0;
        Color3 color;
    } fade_;

    Size design_{750, 1334};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size frame_{750, 1334};
    Size kept_;  // the visible size kept by keepVisibleSize (0 x 0 when not kept)
    // Pixels of black bar left and below the kept area.
    Vec2 barPixels() const;
    double interval_ = 1.0 / 60;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool background_ = false;
    Color3 clear_ = Color3::Black;
};

}  // namespace eng
