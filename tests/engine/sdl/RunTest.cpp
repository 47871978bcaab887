// The whole desktop loop on SDL's dummy video and audio drivers: launch, input arriving
// as touches and keys, background and back, the ways a run ends (and whether the game
// saved on the way out), measured frame time, a second copy refused.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "../store/FaultVfs.h"
#include "../support/EngineFixture.h"
#include "../support/LogCapture.h"
#include "engine/app/Context.h"
#include "engine/backend/sdl/Run.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/store/Store.h"

namespace eng::test {
namespace {

// Each test hands a scripted game to the real sdl::run and checks what is left once it returns.
// The script runs one step a frame from a scheduled callback; a step queues SDL events, raises a
// signal or calls the director, and the loop acts on it after the step. What comes back to the
// game is written to its seen and dts, message boxes go to the fixture's boxes, and the save file
// is opened again to see what was committed. Since a save in use cannot be opened twice, that last
// check has to wait until the run is over.
void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

// For button events only, since it fills the button part of the event union. x and y are window
// points counted from the top left, not design units.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
}

// Sends no release; the game notes only presses.
void pushKey(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

// A game that plays a script, one step a frame, and writes down what reaches it.
struct ScriptedGame : Application {
    std::vector<std::function<void(Director&)>> steps;
    std::ostringstream seen;
    // One entry a frame, so its length is also the script's position.
    std::vector<float> dts;
    // Stays null until onLaunched, which lets a test tell that a refused run never launched the
    // game.
    Context* ctx = nullptr;
    Size frameAtLaunch;

    bool onLaunched(Context& c) override {
        ctx = &c;
        Director& d = c.director();
        // Read before the design resolution is set, so it records the window's own size as the
        // game first finds it.
        frameAtLaunch = d.frameSize();
        d.setDesignResolution(750, 1334, ResolutionPolicy::FixedWidth);
        auto scene = Scene::create();
        auto touch = TouchListener::create();
        touch->onBegan = [this](Touch& t) {
            seen << "touch(" << t.location().x << "," << t.location().y << ") ";
            return true;
        };
        scene->addTouchListener(touch);
        auto keys = KeyListener::create();
        keys->onPressed = [this](KeyCode k) { seen << keyName(k) << " "; };
        scene->addKeyListener(keys);
        scene->schedule("script", [this, &d](float dt) {
            dts.push_back(dt);
            // dt has just been added, so the size is this frame's number counted from 1: frame 1
            // runs steps[0]. Past the last step nothing happens and frames go on until something
            // ends the run.
            if (dts.size() <= steps.size()) steps[dts.size() - 1](d);
        });
        d.runWithScene(scene);
        return true;
    }
    void onEnterBackground() override { seen << "bg "; }
    void onEnterForeground() override { seen << "fg "; }
    void onQuit() override {
        seen << "quit ";
        ctx->store().setInt("savedOnQuit", 1);  // committed by the backend, not by us
    }
};

class Run : public testing::Test {
  protected:
    Run() {
        // SDL reads the driver names when it starts its video and audio, so they are set before
        // any run; the 1 replaces values already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.savePath = assets.root() + "/save.sqlite";
        options.assetRoot = assets.root();
        // Half the 750 x 1334 design each way, so one window point is two design units.
        options.windowWidth = 375;
        options.windowHeight = 667;
        options.language = "ko";
        // Collects the boxes as text, so that no test waits for someone to close one.
        options.messageBox = [this](const std::string& title, const std::string& text) {
            boxes << title << ": " << text << "\n";
        };
    }
    // Call it only after the run has returned and let go of the save. 1 means onQuit's value was
    // committed, 0 that the save opened without it, and -1 that the save did not open at all.
    int savedOnQuit() {
        OpenReport report;
        auto store = Store::open(options.savePath, report);
        return store ? store->getInt("savedOnQuit") : -1;
    }
    TempAssets assets;
    sdl::RunOptions options;
    ScriptedGame game;
    std::ostringstream boxes;
};

TEST_F(Run, InputReachesTheGameAndClosingSavesOnQuit) {
    const auto nothing = [](Director&) {};
    game.steps = {
        [](Director&) {
            // Window point (100, 200) on a half-size window: design (200, 1334 - 400).
            pushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
            pushMouse(SDL_MOUSEBUTTONUP, 100, 200);
        },
        [](Director&) { pushKey(SDLK_ESCAPE); },
        [](Director&) { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED); },
        [](Director&) { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED); },
        [this](Director& d) { d.messageBox("Title", "text for " + game.ctx->language()); },
        nothing,
        [](Director&) { push(SDL_QUIT); },
    };
    EXPECT_EQ(sdl::run(game, options), 0);
    EXPECT_EQ(game.frameAtLaunch, Size(375, 667));
    EXPECT_EQ(game.seen.str(), "touch(200,934) back bg fg quit ");
    EXPECT_EQ(boxes.str(), "Title: text for ko\n");
    // Seven steps and seven frames: the quit queued in the last step ends the run before another
    // frame is measured.
    EXPECT_EQ(game.dts.size(), game.steps.size());
    EXPECT_EQ(savedOnQuit(), 1);
}

TEST_F(Run, EveryWayOfQuittingSavesAndEndingDoesNot) {
    struct Case {
        const char* name;
        std::function<void(Director&)> last;
        bool quits;
    };
    const Case cases[] = {
        {"SDL_QUIT", [](Director&) { push(SDL_QUIT); }, true},
        {"window closed", [](Director&) { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE); }, true},
        {"SIGTERM", [](Director&) { std::raise(SIGTERM); }, true},
        {"SIGINT", [](Director&) { std::raise(SIGINT); }, true},
        {"director.end()", [](Director& d) { d.end(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, because the length of dts is the script's position and a used
        // one would start past its steps.
        ScriptedGame g;
        g.steps = {[](Director&) {}, c.last};
        // A save of its own too: a 1 left by an earlier case would hide that director.end() skips
        // onQuit and leaves 0.
        options.savePath = assets.root() + "/" + c.name + ".sqlite";
        EXPECT_EQ(sdl::run(g, options), 0);
        EXPECT_EQ(g.seen.str(), c.quits ? "quit " : "");
        EXPECT_EQ(savedOnQuit(), c.quits ? 1 : 0);
        EXPECT_LE(g.dts.size(), 3u);  // the run ended within a frame of being asked
    }
}

TEST_F(Run, FrameTimeIsPacedAndAStallIsClamped) {
    options.maxFrames = 40;
    game.steps.assign(40, [](Director&) {});
    // The step runs after its frame's dt is noted, so the delay in the 21st frame, dts[20], shows
    // up in dts[21]: 0.4 s, cut to 0.1.
    game.steps[20] = [](Director&) { SDL_Delay(400); };
    EXPECT_EQ(sdl::run(game, options), 0);
    ASSERT_EQ(game.dts.size(), 40u);
    double sum = 0;
    for (size_t i = 0; i < game.dts.size(); ++i) {
        EXPECT_GT(game.dts[i], 0) << i;
        EXPECT_LE(game.dts[i], 0.1f) << i;
        // The stalled frame is left out of the mean, which leaves 39 frames.
        if (i != 21) sum += game.dts[i];
    }
    EXPECT_FLOAT_EQ(game.dts[21], 0.1f);  // the frame after the stall
    // No vsync on the dummy display: the loop itself keeps frames about 1/60 s apart.
    EXPECT_GE(sum / 39, 0.014);
    EXPECT_EQ(game.seen.str(), "quit ");  // reaching the frame limit closes as a player would
}

// The program's one window (ids count up over the whole test run).
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// What the window shows at design point `p` now (as 0xRRGGBB), reading the frame with
// the director's current scale.
Uint32 shownAt(Director& d, Vec2 p) {
    SDL_Surface* s = SDL_GetWindowSurface(theWindow());
    // Neither of the colours the test expects, so a missing surface shows up as a mismatch.
    if (!s) return 0xdead;
    const float k = d.contentScale();
    // Design y counts up and surface rows count down, hence the subtraction. In a 375 x 667 window
    // k is 0.5, so (375, 667) reads column 187, row 333.
    SDL_Rect one{static_cast<int>(p.x * k), static_cast<int>(d.frameSize().height - p.y * k), 1, 1};
    // Blitting into a surface of known format converts the pixel, whatever format the window uses;
    // the mask then drops the unused top byte.
    SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
    SDL_BlitSurface(s, &one, probe, nullptr);
    const Uint32 px = *static_cast<Uint32*>(probe->pixels) & 0xffffff;
    // Only the probe is freed: the window's surface belongs to the window.
    SDL_FreeSurface(probe);
    return px;
}

TEST_F(Run, FramesAreShownAndFollowAResizeAtOnce) {
    std::ostringstream shown;
    // Inside the red field, and above it.
    const auto look = [&](Director& d) {
        // std::hex changes only the integer colours; the sizes are floating point and still print
        // in decimal.
        shown << std::hex << d.frameSize().width << "x" << d.frameSize().height << ":"
              << shownAt(d, {375, 667}) << "," << shownAt(d, {375, 1200}) << " ";
    };
    const auto nothing = [](Director&) {};
    game.steps = {
        [](Director& d) {
            // Covers 175 to 575 across and 467 to 867 up, so the first point looked at is its
            // middle and the second lies well above it.
            auto red = LayerColor::create({255, 0, 0}, 255, {400, 400});
            red->setPosition(175, 467);
            d.runningScene()->addChild(red);
        },
        nothing,
        look,
        [](Director&) { SDL_SetWindowSize(theWindow(), 300, 800); },
        nothing,  // the frame size follows the window here; this frame is drawn at it
        look,     // and shown by now
        [](Director&) { push(SDL_QUIT); },
    };
    EXPECT_EQ(sdl::run(game, options), 0);
    EXPECT_EQ(shown.str(), "375x667:ff0000,0 300x800:ff0000,0 ");
}

TEST_F(Run, ASecondCopyOnTheSameSaveIsRefusedWithAMessage) {
    OpenReport held;
    // Kept open for the whole test; holding it is what makes the run find the save in use.
    auto first = Store::open(options.savePath, held);
    ASSERT_TRUE(first);
    EXPECT_EQ(sdl::run(game, options), 1);
    EXPECT_EQ(game.ctx, nullptr);  // never launched
    EXPECT_NE(boxes.str().find("already running"), std::string::npos) << boxes.str();
}

TEST_F(Run, AssetsAreFoundBesideTheProgram) {
    options.assetRoot.clear();
    std::string root;
    game.steps = {[&](Director& d) {
        root = d.context().assetRoot();
        push(SDL_QUIT);
    }};
    EXPECT_EQ(sdl::run(game, options), 0);
    // SDL's path ends in a separator, so assets/ is appended directly. The string is the caller's
    // to free.
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(root, std::string(base) + "assets/");
    SDL_free(base);
}

TEST_F(Run, WithoutItsAssetsTheGameSaysWhereItLookedAndDoesNotStart) {
    options.requiredAsset = "logo.png";
    EXPECT_EQ(sdl::run(game, options), 1);
    EXPECT_EQ(game.ctx, nullptr);
    EXPECT_NE(boxes.str().find(assets.root()), std::string::npos) << boxes.str();
    EXPECT_NE(boxes.str().find("logo.png"), std::string::npos) << boxes.str();
    // The asset check has to come before the save is opened, or a failed start would leave a new
    // save file behind.
    EXPECT_FALSE(std::filesystem::exists(options.savePath)) << "nothing was touched";

    // Not a real image: the file only has to be there for the run to start.
    assets.text("logo.png", "picture");
    game.steps = {[](Director&) { push(SDL_QUIT); }};
    EXPECT_EQ(sdl::run(game, options), 0) << boxes.str();
}

// Without a display SDL falls back on a window nobody sees: the game would play on,
// unseen and impossible to close, holding the save's lock against every later start.
TEST_F(Run, WithoutADisplayTheGameDoesNotStartUnseen) {
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console SDL could draw on";
    unsetenv("SDL_VIDEODRIVER");
    const auto kept = [](const char* name) {
        const char* value = getenv(name);
        return std::string(value ? value : "");
    };
    const std::string display = kept("DISPLAY"), wayland = kept("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    LogCapture log;
    game.steps = {[](Director&) { push(SDL_QUIT); }};
    const int status = sdl::run(game, options);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(game.ctx, nullptr);
    EXPECT_TRUE(log.contains("no display")) << testing::PrintToString(log.lines);
    EXPECT_FALSE(std::filesystem::exists(options.savePath)) << "the save was not taken";
}

// What a game that quits by itself does: it saves, then ends the run.
void SaveAndEnd(Director& d) {
    d.context().store().setInt("savedOnQuit", 1);
    d.end();
}

TEST_F(Run, QuittingWhileSavesFailAsksOrRetriesAndSaysWhatIsLost) {
    struct Case {
        const char* name;
        std::function<void(Director&)> quit;
        std::vector<bool> answers;  // to "try again?", in turn; a last "yes" ends the fault
        bool saved;
    };
    const Case cases[] = {
        {"window closed, tried again", [](Director&) { push(SDL_QUIT); }, {true, true}, true},
        {"window closed, quit anyway", [](Director&) { push(SDL_QUIT); }, {true, false}, false},
        {"SIGTERM", [](Director&) { std::raise(SIGTERM); }, {}, false},
        // The game's own way out (its exit prompt's yes) saved, then ended the run.
        {"ended by the game, tried again", SaveAndEnd, {true, true}, true},
        {"ended by the game, quit anyway", SaveAndEnd, {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedGame g;
        g.steps = {[](Director&) { faultvfs::inject(faultvfs::Fault::DiskFull); }, c.quit};
        options.savePath = assets.root() + "/" + c.name + ".sqlite";
        options.storeOptions.vfs = faultvfs::name();
        options.signalSaveSeconds = 0.3;
        size_t asked = 0;
        options.askRetry = [&](const std::string&, const std::string& text) {
            EXPECT_NE(text.find("could not be saved"), std::string::npos) << text;
            const bool again = ++asked <= c.answers.size() && c.answers[asked - 1];
            if (again && asked == c.answers.size()) faultvfs::inject(faultvfs::Fault::None);
            return again;
        };
        LogCapture log;
        EXPECT_EQ(sdl::run(g, options), 0);
        faultvfs::inject(faultvfs::Fault::None);
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_EQ(savedOnQuit(), c.saved ? 1 : 0);
        EXPECT_EQ(log.contains("are lost: savedOnQuit"), !c.saved);
        EXPECT_EQ(boxes.str().find("saved again"), std::string::npos)
            << "no box after the last save: " << boxes.str();
        boxes.str("");
    }
}

}  // namespace
}  // namespace eng::test
