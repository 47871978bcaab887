#pragma once
// Records a real session as a scenario the headless runner replays (qrn --record FILE):
// the start (the random seed, the clock, the language, the window size and the saved
// state), then in order every frame's time step, every touch and key as the game received
// them, going to the background and coming back, window resizes, and the quit; at the end
// what the session left (the stored values, the labels and pictures on screen) as
// expectations, so the replay checks that it reaches the same state.
//
// Hand it to sdl::run() as RunOptions::session and run the game as Recorded<Game>, which
// tells it what happens to the application (the game stays the director's application,
// of its own type); it must outlive the run. The end is written when the player quits or
// the game ends itself. The clock the game reads moves by each frame's
// step (rounded to microseconds, so the text reads back to the same number) and is set
// to the wall clock again when the two drift apart by more than half a second (a stall,
// time in the background, the system clock changed).
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/Run.h"
#include "engine/base/Types.h"
#include "engine/device/Clock.h"
#include "engine/director/Application.h"
#include "engine/input/Input.h"

namespace eng {

class Store;

class SessionRecorder : public sdl::SessionHooks {
  public:
    // Scenario lines for the saved state: "set" lines before the start (atEnd false),
    // "expect store" lines at the end (atEnd true).
    using StateLines = std::function<std::vector<std::string>(const Store&, bool atEnd)>;

    // Opens `path` for writing; ok() says whether that worked.
    SessionRecorder(const std::string& path, StateLines state);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool ok() const { return ok_; }

    // ---- sdl::SessionHooks ----
    uint64_t seed() override { return seed_; }
    Clock& clock() override { return clock_; }
    double frameStep(double dt) override;
    void frameDone() override;

    // ---- what happens to the application (Recorded calls these) ----
    void launched(Context& ctx);
    void background();
    void foreground();
    void quitting();
    // After the game's own quit: what it left is written.
    void quit();

    // A text as a quoted scenario text (quotes, backslashes and line breaks escaped).
    static std::string Quoted(const std::string& text);

  private:
    void line(const std::string& text);
    void heard(const InputDispatcher::Event& e);
    void writeEnd();

    StateLines state_;
    std::ofstream out_;
    bool ok_ = false;
    bool ended_ = false;
    uint64_t seed_;
    ManualClock clock_;
    SystemClock wall_;
    Context* ctx_ = nullptr;
    Size frameSize_;
    std::vector<std::string> pending_;  // input queued since the last frame
};

// The game `Game`, telling `recorder` of its launch, its going away and coming back, and
// its quit.
template <class Game>
class Recorded : public Game {
  public:
    explicit Recorded(SessionRecorder& recorder) : recorder_(recorder) {}
    bool onLaunched(Context& ctx) override {
        recorder_.launched(ctx);
        return Game::onLaunched(ctx);
    }
    void onEnterBackground() override {
        recorder_.background();
        Game::onEnterBackground();
    }
    void onEnterForeground() override {
        recorder_.foreground();
        Game::onEnterForeground();
    }
    void onQuit() override {
        recorder_.quitting();
        Game::onQuit();
        recorder_.quit();
    }

  private:
    SessionRecorder& recorder_;
};

}  // namespace eng
