#pragma once
// Drives a whole game headless for tests and the scenario runner: start the application on
// a fresh save, advance time frame by frame, touch screen points, press back, go to the
// background and back, set the clock; then read the store, the scene's nodes and labels,
// the sounds played and the assets that were missing.
//
// Points are world design units (origin bottom-left). Each input call queues the event and
// runs one frame so it is handled, as a real touch would be.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/Runner.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace eng {

class Application;
class Director;
class Label;
class Node;
class Scene;
class Store;
class ManualClock;
class RecordingAudio;

struct HarnessOptions {
    // The save file; "" = a new file in a fresh temporary folder, deleted afterwards. Give
    // the same path to two harnesses in turn to test a restart.
    std::string savePath;
    uint64_t seed = 0x51524e5f5345454dULL;
    std::string language = "en";
    double startClock = 1767614400.0;  // 2026-01-05 12:00:00 UTC
    Size frameSize{750, 1334};
    std::string assetRoot;  // "" = $QRN_ASSETS, else "assets"
};

// True when a player can see some of `node` on `director`'s screen (see Harness::canSee).
bool isSeen(const Node& node, const Director& director);

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // False if the save could not be opened (see openReport()).
    bool ok() const;
    const OpenReport& openReport() const;
    // Launches `app` (it must outlive the harness). Returns what onLaunched answered.
    bool start(Application& app);

    // ---- time ----
    void frames(int n = 1);
    // One frame of `dt` seconds: the clock moves by dt, then the frame runs with it.
    void frame(double dt);
    void seconds(double s);
    // The wall clock (Unix seconds). jumpClock moves it without running frames (negative
    // turns it back).
    void setClock(double unixSeconds);
    void jumpClock(double seconds);
    // Local calendar time, as ManualClock::setLocal.
    bool setLocalTime(int year, int month, int day, int hour, int minute, int second);
    double now() const;

    // ---- input (world design units) ----
    void tap(float x, float y);
    void tap(Vec2 p) { tap(p.x, p.y); }
    // Taps the middle of a node's bounding box on screen (false if it has no size).
    bool tapNode(const Node& node);
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    // Down at `from`, moves over `frames` frames, up at `to`.
    void drag(Vec2 from, Vec2 to, int frames = 10, int id = 0);
    void key(KeyCode k);  // pressed then released
    void back() { key(KeyCode::Back); }
    void background();
    void foreground();
    // Closing the window: the application's onQuit.
    void quit();

    // ---- looking ----
    Context& context();
    Director& director();
    Store& store();
    ManualClock& clock();
    RecordingAudio& audio();
    Scene* scene() const;
    Node* find(const std::function<bool(Node&)>& predicate) const;
    std::vector<Node*> findAll(const std::function<bool(Node&)>& predicate) const;
    Node* findByName(const std::string& name) const;
    // The first label showing exactly `text`, or null.
    Label* findLabel(const std::string& text) const;
    // Every label in the running scene, in drawing order.
    std::vector<Label*> labels() const;
    std::vector<std::string> labelTexts() const;
    // True when a player can see some of `node`: it and its ancestors are shown, it is not
    // fully transparent, it has a size, and part of it lies on screen and inside every
    // clipping rectangle above it (a row scrolled out of its list is not seen).
    bool canSee(const Node& node) const;
    // The texts of the labels canSee() finds, in drawing order.
    std::vector<std::string> seenLabelTexts() const;
    // Sprites showing `path`.
    std::vector<Node*> spritesShowing(const std::string& path) const;
    // Paths of the sound effects played so far, in order.
    std::vector<std::string> sounds() const;
    std::string music() const;
    // The scene tree, one describe() line per node.
    std::string dump() const;
    bool screenshot(const std::string& pngPath);
    // Pictures and sounds asked for that do not exist.
    std::vector<std::string> missingAssets() const;
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const;
    headless::Runner& runner() { return *runner_; }

    static constexpr double kFrame = 1.0 / 60;

  private:
    HarnessOptions options_;
    std::string tempDir_;
    std::unique_ptr<headless::Runner> runner_;
};

}  // namespace eng
