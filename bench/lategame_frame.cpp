// The late game, headless: one frame of the twenty-times tap frenzy (a hundred coins
// falling, the timer label rewritten, the whole crew walking), and one retirement (20
// PCs, 28 robbers, the safe box and the blacklist reset and stored).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/node/Node.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

namespace {

eng::HarnessOptions Options() {
    eng::HarnessOptions options;
    options.assetRoot = QRN_ASSETS;
    return options;
}

// A game with the whole crew hired at `level` and every PC bought, title dismissed.
GameScene* StartLateGame(eng::Harness& h, QrnApplication& app) {
    eng::Store& store = h.store();
    store.setBool("isIntro", true);
    store.setBool("Rob_Check", true);
    for (int n = 1; n <= 28; ++n) store.setInt("Rob" + std::to_string(n) + "Level", 1);
    store.setInt("RobUnlockIndex", 28);
    store.setBool("Hack_Check", true);
    for (int n = 1; n <= 20; ++n) store.setInt("Hack" + std::to_string(n) + "Level", 3);
    store.setInt("HackUnlockIndex", 20);
    store.setBool("Build_Check", true);
    store.setInt("BuildLevel", 40);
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

// A kind 6 frenzy, accepted: its tick and timer label run every frame.
void StartFrenzy(eng::Harness& h, GameScene& scene) {
    h.context().random().script({155, 400});
    scene.missions.StartQuest();
    scene.missions.setQuest();
    scene.missions.ApplyQuest(6);
}

}  // namespace

static void FrenzyFrame(benchmark::State& state) {
    eng::Harness h(Options());
    QrnApplication app;
    GameScene* scene = StartLateGame(h, app);
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    h.seconds(10);  // everyone under way
    MissionsFeature& missions = scene->missions;
    int coins = 0;
    for (auto _ : state) {
        if (!missions.mission.started() || missions.coins.Falling() < FallingCoins::kSlots) {
            state.PauseTiming();
            if (!missions.mission.started()) StartFrenzy(h, *scene);
            missions.QuestEffect(FallingCoins::kSlots);
            state.ResumeTiming();
        }
        h.frames(1);
        coins += missions.coins.Falling();
    }
    state.counters["coins"] = benchmark::Counter(coins, benchmark::Counter::kAvgIterations);
    state.counters["robbers"] = scene->crew.robManager->HiredCount();
}
BENCHMARK(FrenzyFrame)->Unit(benchmark::kMicrosecond);

static void Retirement(benchmark::State& state) {
    eng::Harness h(Options());
    QrnApplication app;
    GameScene* scene = StartLateGame(h, app);
    if (!scene) {
        state.SkipWithError("no game scene");
        return;
    }
    h.seconds(5);
    for (auto _ : state) {
        state.PauseTiming();
        // A late run again: every PC and robber bought, floor 40, the question open.
        pGold = 1e35f;
        for (int i = 0; i < 20; ++i) scene->hacking.BuyHack(nullptr, i, false);
        for (int i = 0; i < 28; ++i) scene->crew.BuyRobber(nullptr, i, false);
        scene->city.building = CompanyBuilding(40);
        scene->retire.LoadRetire();
        h.frames(1);
        state.ResumeTiming();
        scene->ApplyRetireYes(nullptr);
    }
    state.counters["robbers_after"] = scene->crew.robManager->HiredCount();
}
BENCHMARK(Retirement)->Unit(benchmark::kMillisecond);
