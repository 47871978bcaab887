// One frame of the game with the hacking panel open and all twenty PCs listed, headless:
// the per-frame button refresh and hold-to-repeat over twenty rows, plus the scene's
// timers and actions. Nothing is held and no state changes, so nothing is created.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/node/Node.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

static void HackingPanelFrame(benchmark::State& state) {
    eng::HarnessOptions options;
    options.assetRoot = QRN_ASSETS;
    eng::Harness h(options);
    QrnApplication app;
    eng::Store& store = h.store();
    store.setBool("isIntro", true);
    store.setBool("Hack_Check", true);
    for (int pc = 1; pc <= 20; ++pc) store.setInt("Hack" + std::to_string(pc) + "Level", 21 - pc);
    store.setInt("HackUnlockIndex", 20);
    h.start(app);
    h.seconds(2.6);
    auto* scene = dynamic_cast<GameScene*>(
        h.find([](eng::Node& n) { return dynamic_cast<GameScene*>(&n) != nullptr; }));
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    h.tap(375, 1000);  // the title
    h.seconds(1);
    scene->frame.tabs.ViewUI_hack(nullptr);
    pGold = 1e12f;  // some rows affordable, some not
    h.frames(2);
    if (!scene->frame.panelOpen || !scene->isScheduled("UIRefrash") ||
        !scene->isScheduled("AutoUpgrade")) {
        state.SkipWithError("the hacking panel did not open");
        return;
    }

    for (auto _ : state) h.frames(1);
    state.counters["rows"] = scene->hacking.hackUnlockIndex;
}
BENCHMARK(HackingPanelFrame)->Unit(benchmark::kMicrosecond);
