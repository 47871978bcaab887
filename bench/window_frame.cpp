// Frames drawn to a real window, so that the scaling to the window and the present count
// too, measured by the process's CPU time per frame (all its threads), 300 frames each:
// - EngineSprites: 300 sprites, 64 x 64 pixels at scale 2, all moving every frame, through
//   the engine's window path (the GPU renderer where there is a GPU; else, as on a machine
//   with only Mesa's software OpenGL, our rasterizer into the window's own pixels);
// - PlainSdlSprites/<renderer>: the same picture at the same places with plain SDL calls
//   (SDL_RenderCopyF) on every renderer SDL offers the window; the fastest is the reference;
// - EngineEmptyFrame: an empty scene, against Testsprite2EmptyFrame: SDL's own testsprite2
//   with no sprites (Debian's libsdl2-tests) drawing as the game does without a GPU (SDL's
//   software renderer into the window's pixels: SDL_RENDER_DRIVER=software,
//   SDL_FRAMEBUFFER_ACCELERATION=0), or where it is not installed the same loop written here;
// - GameScene: the game itself (its logic too) on the street, with the hacking panel
//   scrolled, with the city dragged, and with the investigation roulette spinning.
// Needs a display: Xvfb :99 -screen 0 1080x1920x24 & DISPLAY=:99 build/dev/bench/window_frame
// Window sizes: 736 x 1309 and 1016 x 1807 (what the game opens on a 1080 x 1920 screen),
// and 1080 x 1920 (full screen there).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/Runner.h"
#include "engine/backend/sdl/Screen.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "game/app/QrnApplication.h"

extern char** environ;

namespace {

using eng::Ref;

constexpr int kSprites = 300, kSide = 64, kFrames = 300, kWarmUp = 30;
constexpr float kScale = 2;
const char* const kTestsprite = "/usr/libexec/installed-tests/SDL2/testsprite2";

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// A round picture with clear corners and a soft edge, so blending does real work.
SDL_Surface* picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 4), p[2] = 160;
            p[3] = d < 28 ? 255 : d < 32 ? 128 : 0;
        }
    return s;
}

// Sprite i's centre in frame f (design units, y up): a grid over the screen, drifting.
eng::Vec2 place(int i, int f) {
    const int column = i % 15, row = i / 15;
    return {40 + static_cast<float>(column) * 48 + static_cast<float>(f % 24),
            60 + static_cast<float>(row) * 64};
}

// SDL's video, once for the program; false (and the benchmark skipped) without a display.
bool video() {
    static const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return ok;
}

struct Window {
    SDL_Window* w = nullptr;
    Window(int width, int height) {
        w = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, 0);
        SDL_PumpEvents();
    }
    ~Window() {
        if (w) SDL_DestroyWindow(w);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

// Runs `frame(f)` kWarmUp times, then kFrames times, and reports CPU time per frame.
template <class Frame>
void measure(benchmark::State& state, Frame frame) {
    for (auto _ : state) {
        for (int f = 0; f < kWarmUp; ++f) frame(f);
        const double t0 = cpuSeconds();
        for (int f = 0; f < kFrames; ++f) {
            SDL_PumpEvents();
            frame(kWarmUp + f);
        }
        const double perFrame = (cpuSeconds() - t0) / kFrames;
        state.SetIterationTime(perFrame);
        state.counters["cores_at_60fps"] = perFrame * 60;
    }
}

// The engine's window path over a scene of the headless runner's director.
struct EngineWindow {
    explicit EngineWindow(int width, int height)
        : window(width, height), screen(window.w), ok(window.w && screen.open()) {
        runner.director().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        runner.director().runWithScene(scene);
    }
    void frame() {
        screen.prepare(drawer, runner.director().viewport());
        runner.director().drawScene(drawer);
        screen.present(drawer);
    }
    Window window;
    eng::sdl::Screen screen;
    bool ok;
    eng::headless::Runner runner;
    Ref<eng::Scene> scene = eng::Scene::create();
    eng::Renderer drawer;
};

void EngineSprites(benchmark::State& state) {
    if (!video()) return state.SkipWithError("no display");
    EngineWindow e(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!e.ok) return state.SkipWithError("no window");
    auto texture = std::make_shared<eng::Texture>("bench/round.png", picture());
    std::vector<Ref<eng::Sprite>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto s = eng::Sprite::create(e.runner.context());
        s->setTexture(texture);
        s->setScale(kScale);
        e.scene->addChild(s);
        sprites.push_back(s);
    }
    measure(state, [&](int f) {
        for (int i = 0; i < kSprites; ++i)
            sprites[static_cast<size_t>(i)]->setPosition(place(i, f));
        e.frame();
    });
    state.SetLabel(e.screen.isSoftware() ? "engine rasterizer" : "GPU");
}

// An empty scene; with redraw 1 the window is told its pixels were lost every frame, so
// the frame is cleared and shown whole, as testsprite2's is.
void EngineEmptyFrame(benchmark::State& state) {
    if (!video()) return state.SkipWithError("no display");
    EngineWindow e(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!e.ok) return state.SkipWithError("no window");
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    const bool redraw = state.range(2) != 0;
    measure(state, [&](int) {
        if (redraw) e.screen.notice(lost);
        e.frame();
    });
    state.SetLabel(redraw ? "drawn and shown whole" : "unchanged");
}

// The game itself in a window, frame by frame as it runs (its logic, drawing and showing).
struct GameWindow {
    GameWindow(int width, int height, const std::function<void(eng::Store&)>& save)
        : window(width, height),
          screen(window.w),
          ok(window.w && screen.open()),
          harness(options(width, height)) {
        if (!ok) return;
        save(harness.store());
        harness.start(app);
        harness.seconds(3);
        harness.tap(375, 1000);  // the title
        harness.seconds(1);
    }
    static eng::HarnessOptions options(int width, int height) {
        eng::HarnessOptions o;
        o.assetRoot = QRN_ASSETS;
        o.seed = 1;
        o.frameSize = {static_cast<float>(width), static_cast<float>(height)};
        return o;
    }
    void frame() {
        harness.frames(1);
        screen.prepare(drawer, harness.director().viewport());
        harness.director().drawScene(drawer);
        screen.present(drawer);
    }
    // The scroll view going `direction` that is shown, or null.
    eng::ScrollView* view(eng::ScrollDirection direction) {
        return dynamic_cast<eng::ScrollView*>(harness.find([&](eng::Node& n) {
            auto* v = dynamic_cast<eng::ScrollView*>(&n);
            return v && v->direction() == direction && v->isVisibleInTree();
        }));
    }
    Window window;
    eng::sdl::Screen screen;
    bool ok;
    QrnApplication app;
    eng::Harness harness;
    eng::Renderer drawer;
};

// A street save: the intro seen, a few robbers and PCs.
void streetSave(eng::Store& s) {
    s.setBool("isIntro", true);
    s.setBool("Rob_Check", true);
    for (int n = 1; n <= 8; ++n) s.setInt("Rob" + std::to_string(n) + "Level", 1);
    s.setInt("RobUnlockIndex", 8);
    s.setBool("Hack_Check", true);
    s.setInt("Hack1Level", 3);
    s.setInt("HackUnlockIndex", 20);
}

// Moves `view` back and forth between its ends by `step` design units a frame.
void scrollFrame(eng::ScrollView& view, float step, int f) {
    const eng::Vec2 lo = view.minContainerOffset(), hi = view.maxContainerOffset();
    const bool vertical = view.direction() == eng::ScrollDirection::Vertical;
    const float span = vertical ? hi.y - lo.y : hi.x - lo.x;
    const int steps = std::max(1, static_cast<int>(span / step));
    const int at = f % (2 * steps);
    const float along = (at < steps ? at : 2 * steps - at) * step;
    view.setContentOffset(vertical ? eng::Vec2{0, lo.y + along} : eng::Vec2{hi.x - along, 0});
}

// Scenes of the game: 0 the street, 1 the hacking panel scrolled, 2 the city dragged, 3 the
// investigation roulette spinning.
void GameScene(benchmark::State& state) {
    if (!video()) return state.SkipWithError("no display");
    const int scene = static_cast<int>(state.range(2));
    auto save = scene == 3 ? [](eng::Store& s) {
        s.setBool("isIntro", true);
        s.setBool("Gold_Check", true);
        s.setBool("TGold_Check", true);
        s.setFloat("Gold", 7);
        s.setFloat("TotalGold", 60000);
        for (const char* t : {"isTutorial4", "isTutorial5", "isTutorial6", "isEnding"})
            s.setBool(t, true);
        s.setInt("DestFiredIndex", 16);
    }
                           : streetSave;
    GameWindow g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), save);
    if (!g.ok) return state.SkipWithError("no window");
    eng::ScrollView* view = nullptr;
    if (scene == 1) {
        g.harness.tap(60, 40);  // the hacking tab
        g.harness.seconds(0.5);
        view = g.view(eng::ScrollDirection::Vertical);
    } else if (scene == 2) {
        view = g.view(eng::ScrollDirection::Horizontal);
    } else if (scene == 3 && g.harness.spritesShowing("ui/event/roulette_table.png").empty()) {
        return state.SkipWithError("no roulette");
    }
    if (scene == 1 || scene == 2) {
        if (!view) return state.SkipWithError("no scroll view");
    }
    long moved = 0, frames = 0;
    measure(state, [&](int f) {
        if (view) scrollFrame(*view, 5.3f, f);  // as a finger moves: not whole units
        g.frame();
        const eng::Renderer::Area& m = g.drawer.movedArea();
        moved += m.y1 > m.y0;
        ++frames;
    });
    state.counters["moved_frames"] = static_cast<double>(moved) / static_cast<double>(frames);
    static const char* const kNames[] = {"street", "panel scrolled", "city dragged",
                                         "roulette spinning"};
    state.SetLabel(kNames[scene]);
}

// The renderers SDL offers, by index; the software one also draws through the window's
// pixels.
std::string rendererName(int index) {
    SDL_RendererInfo info{};
    return SDL_GetRenderDriverInfo(index, &info) == 0 ? info.name : "";
}

void PlainSdlSprites(benchmark::State& state) {
    if (!video()) return state.SkipWithError("no display");
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int index = static_cast<int>(state.range(2));
    Window window(width, height);
    SDL_Renderer* r = window.w ? SDL_CreateRenderer(window.w, index, 0) : nullptr;
    if (!r) return state.SkipWithError("renderer not available");
    SDL_Surface* pic = picture();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const float k = width / 750.0f, side = kSide * kScale * k;
    measure(state, [&](int f) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kSprites; ++i) {
            const eng::Vec2 p = place(i, f);
            const SDL_FRect rect{p.x * k - side / 2, height - p.y * k - side / 2, side, side};
            SDL_RenderCopyF(r, tex, nullptr, &rect);
        }
        SDL_RenderPresent(r);
    });
    state.SetLabel(rendererName(index));
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(pic);
    SDL_DestroyRenderer(r);
}

// testsprite2's CPU per frame with no sprites on `renderer`, run as a program of its own
// for 11 seconds (it runs until told to quit and says its frames per second every 5);
// negative if it cannot be run. Its start-up counts too: a little against it.
double testspriteFrame(int width, int height, const std::string& renderer) {
    // Drawn as the game draws without a GPU: SDL's software renderer into the window's
    // own pixels, shown through X11 shared memory, no GL texture behind them.
    if (renderer == "software") {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    const std::string geometry = std::to_string(width) + "x" + std::to_string(height);
    std::vector<std::string> args = {kTestsprite,  "--renderer", renderer,
                                     "--geometry", geometry,     "0"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char log[] = "/tmp/qrn-testsprite2-XXXXXX";
    const int out = mkstemp(log);
    if (out < 0) return -1;
    close(out);
    posix_spawn_file_actions_t to;
    posix_spawn_file_actions_init(&to);
    posix_spawn_file_actions_addopen(&to, 1, log, O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&to, 1, 2);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, kTestsprite, &to, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&to);
    double perFrame = -1;
    if (spawned == 0) {
        std::this_thread::sleep_for(std::chrono::seconds(11));
        kill(pid, SIGTERM);
        int status = 0;
        rusage use{};
        const bool ended = wait4(pid, &status, 0, &use) == pid;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = use.ru_utime.tv_sec + use.ru_utime.tv_usec * 1e-6 + use.ru_stime.tv_sec +
                           use.ru_stime.tv_usec * 1e-6;
        std::ifstream in(log);
        std::string line;
        double fps = 0;
        int said = 0;
        while (std::getline(in, line))
            if (const size_t at = line.find(" frames per second"); at != std::string::npos) {
                fps += std::atof(line.substr(line.rfind(' ', at - 1) + 1).c_str());
                ++said;
            }
        if (ended && said > 0 && fps > 0) perFrame = cpu / (fps / said * wall);
    }
    std::remove(log);
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    return perFrame;
}

void Testsprite2EmptyFrame(benchmark::State& state) {
    if (!video()) return state.SkipWithError("no display");
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        double best = -1;
        std::string on;
        if (access(kTestsprite, X_OK) == 0) {
            best = testspriteFrame(width, height, "software");
            on = "testsprite2, software as the game draws";
        }
        if (best < 0) {
            // Not installed: the same loop, here.
            Window window(width, height);
            SDL_Renderer* r = window.w ? SDL_CreateRenderer(window.w, -1, 0) : nullptr;
            if (!r) return state.SkipWithError("no renderer");
            const double t0 = cpuSeconds();
            for (int f = 0; f < kFrames; ++f) {
                SDL_PumpEvents();
                SDL_SetRenderDrawColor(r, 0xA0, 0xA0, 0xA0, 0xFF);
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
            }
            best = (cpuSeconds() - t0) / kFrames;
            on = "the same loop here";
            SDL_DestroyRenderer(r);
        }
        state.SetIterationTime(best);
        state.counters["cores_at_60fps"] = best * 60;
        state.SetLabel(on);
    }
}

#if defined(QRN_GAME) && defined(QRN_PROBE)
// One launch of `argv` with the first-frame probe: seconds from launch until it shows a
// frame `after` seconds or more from its start, and its resident memory (kB) and threads
// then; negative seconds if it did not get there within 20 s.
struct Launch {
    double seconds = -1;
    long rssKb = 0, threads = 0;
};
Launch launch(std::vector<std::string> args, const std::vector<std::string>& env, int after) {
    char out[] = "/tmp/qrn-probe-XXXXXX";
    const int fd = mkstemp(out);
    if (fd < 0) return {};
    close(fd);
    std::vector<std::string> vars = env;
    vars.push_back(std::string("LD_PRELOAD=") + QRN_PROBE);
    vars.push_back(std::string("QRN_PROBE_OUT=") + out);
    vars.push_back("QRN_PROBE_AFTER=" + std::to_string(after));
    for (char** e = environ; *e; ++e) vars.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    Launch l;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited > 20000) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                std::remove(out);
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        l.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::ifstream in(out);
        if (!(in >> l.rssKb >> l.threads)) l.seconds = -1;
    }
    std::remove(out);
    return l;
}

// Launch to first frame, and memory once running five seconds, of the game and of testsprite2
// drawing as the game does, at 1016 x 1807 (what the game opens on a 1080 x 1920 screen): the
// median of five launches.
void LaunchToFrame(benchmark::State& state) {
    if (!video()) return state.SkipWithError("no display");
    const bool game = state.range(0) == 0;
    const int after = static_cast<int>(state.range(1));
    if (!game && access(kTestsprite, X_OK) != 0) return state.SkipWithError("no testsprite2");
    char dir[] = "/tmp/qrn-launch-XXXXXX";
    if (!mkdtemp(dir)) return state.SkipWithError("no folder");
    const std::string save = std::string(dir) + "/save.sqlite";
    if (game) {
        // A player on the street (which moves: a frame is shown every frame), not at the
        // intro, which waits for a tap.
        eng::OpenReport report;
        auto store = eng::Store::open(save, report);
        if (!store) return state.SkipWithError("no save");
        streetSave(*store);
        store->flush();
    }
    const std::vector<std::string> args =
        game ? std::vector<std::string>{QRN_GAME, "--save", save, "--mute"}
             : std::vector<std::string>{kTestsprite,  "--renderer", "software",
                                        "--geometry", "1016x1807",  "0"};
    const std::vector<std::string> env =
        game ? std::vector<std::string>{"SDL_AUDIODRIVER=dummy"}
             : std::vector<std::string>{"SDL_RENDER_DRIVER=software",
                                        "SDL_FRAMEBUFFER_ACCELERATION=0"};
    launch(args, env, 0);  // the save made, the files in the page cache
    for (auto _ : state) {
        std::vector<Launch> runs;
        for (int i = 0; i < (after > 0 ? 1 : 5); ++i) runs.push_back(launch(args, env, after));
        std::sort(runs.begin(), runs.end(),
                  [](const Launch& a, const Launch& b) { return a.seconds < b.seconds; });
        const Launch& mid = runs[runs.size() / 2];
        if (mid.seconds < 0) return state.SkipWithError("it did not show a frame");
        state.SetIterationTime(mid.seconds);
        state.counters["rss_MB"] = static_cast<double>(mid.rssKb) / 1024;
        state.counters["threads"] = static_cast<double>(mid.threads);
    }
    std::filesystem::remove_all(dir);
    state.SetLabel(std::string(game ? "the game" : "testsprite2, software") +
                   (after == 0 ? ", first frame" : ", running 5 s"));
}
BENCHMARK(LaunchToFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 5})
    ->Args({1, 5})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({736, 1309})->Args({1016, 1807})->Args({1080, 1920});
}

void gameSizes(benchmark::internal::Benchmark* b) {
    for (int scene = 0; scene < 4; ++scene)
        for (const auto& [w, h] :
             {std::pair{736, 1309}, std::pair{1016, 1807}, std::pair{1080, 1920}})
            b->Args({w, h, scene});
}

void plainSizes(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{736, 1309}, std::pair{1016, 1807}})
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) b->Args({w, h, i});
}

BENCHMARK(EngineSprites)
    ->Apply(sizes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSdlSprites)
    ->Apply(plainSizes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EngineEmptyFrame)
    ->Args({736, 1309, 0})
    ->Args({736, 1309, 1})
    ->Args({1016, 1807, 0})
    ->Args({1016, 1807, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GameScene)->Apply(gameSizes)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(Testsprite2EmptyFrame)
    ->Apply(sizes)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
