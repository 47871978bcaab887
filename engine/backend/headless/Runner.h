#pragma once
// The headless backend: no window, no display, no sound card. A virtual clock advanced by
// each frame's time (1/60 s), recorded audio, message boxes recorded, and software rendering
// (Renderer::setCanvas) into a surface written as PNG only when a picture is asked for.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "engine/store/Store.h"

struct SDL_Surface;

namespace eng {

class Application;
class Director;
class ManualClock;
class Random;
class HostCalls;
class RecordingAudio;
class Renderer;

namespace headless {

struct RunnerOptions {
    // The save file; "" keeps the store in memory.
    std::string savePath;
    uint64_t seed = 0x51524e5f5345454dULL;
    std::string language = "en";
    double startClock = 1767614400.0;  // 2026-01-05 12:00:00 UTC
    Size frameSize{750, 1334};         // window pixels
    // Where assets are read from; "" = $QRN_ASSETS, else "assets".
    std::string assetRoot;
    double frameSeconds = 1.0 / 60;
};

class Runner {
  public:
    explicit Runner(RunnerOptions options = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // False when the store could not be opened (openReport() says why); nothing else works.
    bool ok() const { return store_ != nullptr; }
    const OpenReport& openReport() const { return report_; }

    // Sets up the frame size and hands the application its launch. Returns its answer.
    bool launch(Application& app);
    // One frame: the clock moves by the frame time, then the director ticks.
    void frame();
    void frames(int n);
    // One frame of `dt` seconds (a recorded session's): the clock moves by dt exactly.
    void frame(double dt);
    // Frames until at least `s` seconds have passed.
    void seconds(double s);

    // Called after every frame, once its sets are committed (a crash test reads what each
    // frame stored); null for none.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // Draws the running scene now, at the frame size. The caller owns the surface (RGBA).
    SDL_Surface* render();
    // render() written as a PNG. False (logged) if it could not be written.
    bool screenshot(const std::string& pngPath);

    Context& context() { return *ctx_; }
    Director& director();
    Store& store() { return *store_; }
    ManualClock& clock() { return *clock_; }
    RecordingAudio& audio() { return *audio_; }
    Random& random() { return *random_; }
    HostCalls& host() { return *host_; }
    const RunnerOptions& options() const { return options_; }
    // Message boxes shown (title, text), oldest first.
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const { return boxes_; }

  private:
    RunnerOptions options_;
    OpenReport report_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<RecordingAudio> audio_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<HostCalls> host_;
    std::unique_ptr<Context> ctx_;
    std::vector<std::pair<std::string, std::string>> boxes_;
    std::function<void()> frameObserver_;
    double anchor_ = 0, lastTick_ = -1;
    uint64_t framesSinceAnchor_ = 0;
    // Drawn into on request, made with the first picture asked for.
    SDL_Surface* canvas_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// The asset folder: `given` if not empty, else $QRN_ASSETS, else "assets/" beside the program.
std::string defaultAssetRoot(const std::string& given = "");

// Writes an RGBA or any SDL surface as a PNG file. False (logged) on failure.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace headless
}  // namespace eng
