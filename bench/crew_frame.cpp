// The whole crew on the street, headless: one frame with all 28 robbers hired and walking
// (legs, hops, walk frames, deliveries and their coins), and one hour of that game played
// at full speed, frame by frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/node/Node.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

namespace {

// A game on the street with the whole crew hired at `level`, title dismissed.
GameScene* StartCrew(eng::Harness& h, QrnApplication& app, int level) {
    eng::Store& store = h.store();
    store.setBool("isIntro", true);
    store.setBool("Rob_Check", true);
    for (int n = 1; n <= 28; ++n) store.setInt("Rob" + std::to_string(n) + "Level", level);
    store.setInt("RobUnlockIndex", 28);
    h.start(app);
    h.seconds(2.6);
    auto* scene = dynamic_cast<GameScene*>(
        h.find([](eng::Node& n) { return dynamic_cast<GameScene*>(&n) != nullptr; }));
    if (scene) {
        h.tap(375, 1000);  // the title
        h.seconds(1);
    }
    return scene;
}

eng::HarnessOptions Options() {
    eng::HarnessOptions options;
    options.assetRoot = QRN_ASSETS;
    return options;
}

}  // namespace

static void CrewFrame(benchmark::State& state) {
    eng::Harness h(Options());
    QrnApplication app;
    GameScene* scene = StartCrew(h, app, 1);
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    h.seconds(10);  // everyone under way, some already home once
    for (auto _ : state) h.frames(1);
    state.counters["robbers"] = scene->crew.robManager->HiredCount();
}
BENCHMARK(CrewFrame)->Unit(benchmark::kMicrosecond);

// The same with the bank-job panel open on its 28 rows: the per-frame button states and
// the hold-to-repeat over every row on top of the street.
static void CrewFrameWithPanel(benchmark::State& state) {
    eng::Harness h(Options());
    QrnApplication app;
    GameScene* scene = StartCrew(h, app, 1);
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    scene->frame.tabs.ViewUI_bankrobber(nullptr);
    pGold = 1e20f;  // some rows affordable, some not
    h.seconds(10);
    for (auto _ : state) h.frames(1);
    state.counters["rows"] = scene->crew.robUnlockIndex;
}
BENCHMARK(CrewFrameWithPanel)->Unit(benchmark::kMicrosecond);

static void CrewHour(benchmark::State& state) {
    eng::Harness h(Options());
    QrnApplication app;
    GameScene* scene = StartCrew(h, app, 1);
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    const float before = pAllTotalGold;
    for (auto _ : state) h.seconds(3600);
    state.counters["frames"] = 3600 * 60;
    // The hour's pay in seconds of the crew's rate: about 7200 (the hour, doubled), a
    // little less for the trips under way and the hauls rounded down to whole seconds.
    state.counters["paid_seconds"] =
        static_cast<double>(pAllTotalGold - before) / scene->income.crewGoldPerSecond;
}
BENCHMARK(CrewHour)->Unit(benchmark::kMillisecond)->Iterations(1);
