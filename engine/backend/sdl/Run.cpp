#include "engine/backend/sdl/Run.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/app/Context.h"
#include "engine/backend/sdl/Desktop.h"
#include "engine/backend/sdl/Events.h"
#include "engine/backend/sdl/Screen.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/WindowPlace.h"
#include "engine/base/Log.h"
#include "engine/base/MessageText.h"
#include "engine/device/Clock.h"
#include "engine/device/HostCalls.h"
#include "engine/device/Random.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"

namespace eng::sdl {

namespace {

// The longest frame time passed on: after a stall (a modal box, a debugger, a slow disk)
// the game goes on from where it was instead of jumping ahead.
constexpr double kMaxFrameSeconds = 0.1;

// A signal handler may only set a flag; the loop looks at it every frame.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void onQuitSignal(int) {
    quitSignal = 1;
}

// SIGINT and SIGTERM end the loop the way closing the window does, for as long as run()
// runs; the handlers that were there before come back afterwards.
class QuitSignals {
  public:
    QuitSignals() {
        quitSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onQuitSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    ~QuitSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    bool raised() const { return quitSignal != 0; }

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// Where no display answers SDL falls back on a window nobody sees: a game there would play
// on unseen, never to be closed, holding the save against every later start. Only a
// driver asked for by name (tests, a deliberate headless run) may be such a one.
bool unseenUnasked(std::string_view video) {
    if (video != "offscreen" && video != "dummy") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || *asked == '\0';
}

std::string assetsBesideExecutable() {
    char* base = SDL_GetBasePath();
    if (!base) {
        log("the program's folder is unknown (%s); reading assets from ./assets", SDL_GetError());
        return "assets/";
    }
    std::string root = assetRootFor(base, "qrn");
    SDL_free(base);
    return root;
}

Size windowSizeFor(const RunOptions& o) {
    if (o.windowWidth > 0 && o.windowHeight > 0)
        return {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        log("display size unknown (%s); using a small window", SDL_GetError());
        return fitWindow({450, 800}, o.design);
    }
    return fitWindow({static_cast<float>(usable.w), static_cast<float>(usable.h)}, o.design);
}

// Keeps frames at least `interval` apart when the display does not (no vsync, or a
// faster one). Sleeps in whole milliseconds and leaves the last one to the present, so
// a vsynced present is never pushed past its refresh.
class FramePacer {
  public:
    FramePacer() : freq_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
    double seconds() const { return static_cast<double>(SDL_GetPerformanceCounter()) / freq_; }
    void wait(double interval) {
        const double now = seconds();
        // Deadlines follow each other by the interval, so sleeping a little short or long
        // one frame is made up the next; far behind (a stall), they start again from now.
        next_ = (started_ ? next_ : now) + interval;
        started_ = true;
        if (next_ < now - interval) next_ = now;
        next_ = std::min(next_, now + 2 * interval);  // a clock that jumped back
        const double left = next_ - now;
        if (left > 0.0015) SDL_Delay(static_cast<Uint32>((left - 0.0005) * 1000));
    }

  private:
    double freq_;
    double next_ = 0;
    bool started_ = false;
};

// The window goes after everything drawn in it.
struct WindowHandle {
    SDL_Window* window = nullptr;
    ~WindowHandle() {
        if (window) SDL_DestroyWindow(window);
    }
};

Size pointSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void toggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("full screen could not be %s: %s", full ? "left" : "entered", SDL_GetError());
}

// The wall clock, held still for a moment: leaving after the machine slept is dated when
// the sleep began, so the time away counts.
class HoldableClock final : public Clock {
  public:
    double now() const override { return held_ ? at_ : system_.now(); }
    void hold(double at) {
        held_ = true;
        at_ = at;
    }
    void release() { held_ = false; }

  private:
    SystemClock system_;
    bool held_ = false;
    double at_ = 0;
};

// More wall time than steady time between two frames: the machine was asleep.
constexpr double kSleepSeconds = 30;

using ShowBox = std::function<void(const std::string&, const std::string&, bool logged)>;

// The save made on the way out failed. A player who closed the window chooses between
// trying again and quitting anyway; a signal leaves no one to ask, so it retries for a
// short while. What stays unsaved is logged by the store as it closes.
void finishSaving(Store& store, const RunOptions& o, bool canAsk, SDL_Window* window) {
    // The player is leaving: no box to say saving works again.
    store.setProblemListener(nullptr);
    const auto ask = [&](const std::string& text) -> int {  // 1 retry, 0 quit, -1 no box
        if (o.askRetry) return o.askRetry(o.title, text) ? 1 : 0;
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Quit anyway"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Try again"},
        };
        const std::string shown = messageBoxText(text);
        const SDL_MessageBoxData box{
            SDL_MESSAGEBOX_WARNING, window, o.title.c_str(), shown.c_str(), 2, buttons, nullptr};
        int id = -1;
        if (SDL_ShowMessageBox(&box, &id) != 0) return -1;
        return id == 1 ? 1 : 0;
    };
    while (canAsk && store.pendingCount() > 0) {
        const int answer = ask("The game could not be saved (" + store.lastError() +
                               "). If you quit now, what you did since the last save is lost.");
        if (answer == 0) return;
        if (answer < 0) break;
        store.flush();
    }
    if (store.pendingCount() > 0) {
        log("saving before quitting fails (%s); trying again for %.0f s", store.lastError().c_str(),
            o.signalSaveSeconds);
        store.flushRetrying(o.signalSaveSeconds);
    }
}

// Everything that lives between opening the save and closing the window, torn down in
// the order the parts depend on each other: scenes (in the context) before the textures'
// renderer, the renderer before the window, the store last.
int runOpened(Application& app, const RunOptions& o, const std::string& root, Store& store,
              const OpenReport& report, const ShowBox& showBox, SDL_Window*& shownOn) {
    const auto show = [&](const std::string& title, const std::string& text) {
        showBox(title, text, false);
    };
    const QuitSignals signals;
    WindowHandle sdl;
    const Size size = windowSizeFor(o);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                static_cast<int>(size.height)};
    const bool placeKept = !o.windowPlacePath.empty() && o.windowWidth <= 0 && !o.fullscreen;
    if (placeKept) {
        if (auto kept = readWindowPlace(o.windowPlacePath)) {
            std::vector<SDL_Rect> displays;
            for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
                SDL_Rect d{};
                if (SDL_GetDisplayUsableBounds(i, &d) == 0) displays.push_back(d);
            }
            if (auto placed = placeOnDisplays(*kept, displays, o.design))
                at = {placed->x, placed->y, placed->width, placed->height};
        }
    }
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made as big as the display in the first place: without a window manager (a bare
        // X server) asking for full screen changes only what SDL believes the size is.
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) at = display;
    }
    sdl.window = SDL_CreateWindow(o.title.c_str(), at.x, at.y, at.w, at.h, flags);
    if (!sdl.window) {
        show(o.title, "The game window could not be opened: " + std::string(SDL_GetError()));
        return 1;
    }
    SDL_SetWindowMinimumSize(sdl.window, 180, 240);
    shownOn = sdl.window;
    Screen screen(sdl.window);
    if (!screen.open()) {
        show(o.title, "The game cannot draw on this display: " + std::string(SDL_GetError()));
        shownOn = nullptr;
        return 1;
    }
    // Making a renderer can recreate the window, which queues "hidden" and "shown": they
    // are not the player minimising it.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    SdlAudio audio({root, o.mute});
    HoldableClock systemClock;
    Clock& clock = o.session ? o.session->clock() : systemClock;
    Random random(o.session ? o.session->seed() : Random::entropySeed());
    HostCalls host;
    const std::string language = o.language.empty() ? systemLanguage() : o.language;
    verbose("assets: %s; language: %s", root.c_str(), language.c_str());

    int exitCode = 0;
    {
        Renderer drawer;
        Context ctx(ContextServices{store, audio, clock, random, host}, root, language);
        Director& director = ctx.director();
        // The director logs each message; the store logs its own troubles.
        director.setMessageBoxHandler(
            [&](const std::string& title, const std::string& text) { showBox(title, text, true); });
        director.setRenderer(&drawer);
        store.setProblemListener([&](const std::string& text) { showBox(o.title, text, true); });

        EventRouter router(director, [&] { return screen.pixelSize(); });
        router.setWindowSize(pointSize(sdl.window), screen.pixelSize());
        screen.prepare(drawer, director.viewport());
        director.setApplication(&app);
        if (!report.message.empty()) showBox(o.title, report.message, true);

        if (!director.launch()) {
            log("the game did not start");
            exitCode = 1;
        } else {
            FramePacer pacer;
            double last = pacer.seconds() - director.animationInterval();
            double lastWall = 0;
            long frames = 0;
            bool quit = false, bySignal = false;
            while (!quit && !director.isEnded()) {
                SDL_Event e;
                // With animation stopped (in the background) nothing is drawn: wait for the
                // window to come back instead of spinning.
                const bool idle = !director.isAnimating();
                if (idle && SDL_WaitEventTimeout(&e, 100)) {
                    screen.notice(e);
                    if (router.handle(e) == EventRouter::Outcome::Quit) quit = true;
                }
                while (!quit && SDL_PollEvent(&e)) {
                    screen.notice(e);
                    switch (router.handle(e)) {
                        case EventRouter::Outcome::Quit:
                            quit = true;
                            break;
                        case EventRouter::Outcome::ToggleFullscreen:
                            toggleFullscreen(sdl.window);
                            break;
                        case EventRouter::Outcome::None:
                            break;
                    }
                }
                if (signals.raised()) quit = bySignal = true;
                if (quit) break;

                const double now = pacer.seconds();
                if (!o.session) {
                    const double wall = systemClock.now();
                    if (director.isAnimating() && lastWall > 0 &&
                        (wall - lastWall) - (now - last) > kSleepSeconds) {
                        log("the computer slept for %.0f s: coming back as from the background",
                            wall - lastWall);
                        systemClock.hold(lastWall);
                        router.awayAndBack();
                        systemClock.release();
                    }
                    lastWall = wall;
                }
                const double dt = std::clamp(now - last, 0.0, kMaxFrameSeconds);
                last = now;
                const bool drawn = director.isAnimating();
                screen.prepare(drawer, director.viewport());
                director.tick(static_cast<float>(o.session ? o.session->frameStep(dt) : dt));
                if (o.session) o.session->frameDone();
                if (drawn) screen.present(drawer);
                if (o.maxFrames > 0 && ++frames >= o.maxFrames) quit = true;
                if (!idle) pacer.wait(director.animationInterval());
            }
            if (quit) {
                director.quit();  // the application saves; the store is flushed
            } else {
                store.flush();  // the game ended itself (its exit prompt), saved already
            }
            // Whichever way out, a save that fails asks the same question.
            if (store.pendingCount() > 0) finishSaving(store, o, !bySignal, sdl.window);
        }
        director.setRenderer(nullptr);
        store.setProblemListener(nullptr);
    }
    // A full-screen, minimised or maximised window keeps the place it had before.
    const Uint32 state = SDL_GetWindowFlags(sdl.window);
    if (placeKept && (state & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED |
                               SDL_WINDOW_HIDDEN)) == 0) {
        WindowPlace place;
        SDL_GetWindowPosition(sdl.window, &place.x, &place.y);
        SDL_GetWindowSize(sdl.window, &place.width, &place.height);
        writeWindowPlace(o.windowPlacePath, place);
    }
    shownOn = nullptr;
    return exitCode;
}

}  // namespace

int run(Application& app, const RunOptions& o) {
    // Our own handlers turn SIGINT/SIGTERM into a quit the application can save on.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // One finger is one touch: no touches made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front is a tap too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    SDL_Window* shownOn = nullptr;
    // Where no box can be shown the words go to stderr, unless they are logged already.
    const ShowBox showBox = [&](const std::string& title, const std::string& text, bool logged) {
        const std::string shown = messageBoxText(text);
        if (o.messageBox) {
            o.messageBox(title, shown);
            return;
        }
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), shown.c_str(),
                                     shownOn) != 0) {
            verbose("message box not shown: %s", SDL_GetError());
            if (!logged) log("%s", text.c_str());
        }
    };

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("%s cannot start: no display (%s)", o.title.c_str(), SDL_GetError());
        return 1;
    }
    if (const char* video = SDL_GetCurrentVideoDriver(); video && unseenUnasked(video)) {
        log("%s cannot start: no display (no X or Wayland display answers; set DISPLAY)",
            o.title.c_str());
        SDL_Quit();
        return 1;
    }

    const std::string root = o.assetRoot.empty() ? assetsBesideExecutable() : o.assetRoot;
    const bool slash = !root.empty() && root.back() == '/';
    if (!o.requiredAsset.empty() &&
        !std::ifstream(root + (slash ? "" : "/") + o.requiredAsset).good()) {
        showBox(o.title,
                "The game's pictures and sounds were not found: the folder " + root + " has no " +
                    o.requiredAsset +
                    ". Build the game again (bash scripts/play.sh) or reinstall it.",
                false);
        SDL_Quit();
        return 1;
    }

    std::unique_ptr<Store> store;
    OpenReport report;
    const std::string savePath = o.savePath.empty() ? defaultSavePath() : o.savePath;
    if (savePath.empty()) {
        store = Store::inMemory();
        report.outcome = OpenOutcome::Created;
        report.message =
            "There is no folder to keep the saved game in, so this game will not be saved. "
            "Start the game with --save PATH to choose a file.";
    } else {
        store = Store::open(savePath, report, o.storeOptions);
    }
    int exitCode = 1;
    if (!store) {
        showBox(o.title, report.message, true);  // the store logged it
    } else {
        exitCode = runOpened(app, o, root, *store, report, showBox, shownOn);
        store.reset();  // commits anything left and lets go of the lock
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace eng::sdl
