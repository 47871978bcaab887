// One frame of the street at its busiest for the police, headless: an officer standing
// at its post, the whole crew walking with buffs on a quarter of them and debuffs (icons
// animating) on another quarter, and the roulette spinning over it all.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/node/Node.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"

static void PoliceFrame(benchmark::State& state) {
    eng::HarnessOptions options;
    options.assetRoot = QRN_ASSETS;
    eng::Harness h(options);
    QrnApplication app;
    eng::Store& store = h.store();
    store.setBool("isIntro", true);
    store.setBool("Rob_Check", true);
    store.setBool("FirstRoulet", true);
    store.setInt("DestFiredIndex", 16);  // no blacklist popups from the floors
    for (int n = 1; n <= 28; ++n) store.setInt("Rob" + std::to_string(n) + "Level", 1);
    store.setInt("RobUnlockIndex", 28);
    h.start(app);
    h.seconds(2.6);
    auto* scene = dynamic_cast<GameScene*>(
        h.find([](eng::Node& n) { return dynamic_cast<GameScene*>(&n) != nullptr; }));
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    h.tap(375, 1000);  // the title
    h.seconds(5);
    for (int i = 0; i < 28; i += 2) {
        Robber& r = scene->crew.robber(i);
        if (i % 4 == 0) {
            r.ApplyBuff(i + 1);
        } else {
            r.Debuf(i + 1);
        }
    }
    scene->police.RunCop(false);  // stands for ever
    scene->police.LoadRoulet();
    h.seconds(2);
    for (auto _ : state) h.frames(1);
    state.counters["spinning"] = scene->police.roulette.showing();
    state.counters["officer"] = scene->police.cop && scene->police.cop->active;
}
BENCHMARK(PoliceFrame)->Unit(benchmark::kMicrosecond);
