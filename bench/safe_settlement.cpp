// The safe box's settlement of a time away with all 28 robbers hired: a minute and a week
// cost the same, because each robber's share is one product, not one step per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/node/Node.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/economy/GameData.h"
#include "game/safe/SafeBox.h"

namespace {

std::array<float, Robber::kCount> WholeCrew() {
    std::array<float, Robber::kCount> rates{};
    for (int i = 0; i < Robber::kCount; ++i) {
        const RobData& r = g_RobData[i];
        rates[static_cast<size_t>(i)] = GameData::RobGPS(r.income, 10, r.speed);
    }
    return rates;
}

void Settlement(benchmark::State& state) {
    const int64_t away = state.range(0);
    const auto rates = WholeCrew();
    SafeBox box;
    box.SetLevel(40);  // an infinite box: nothing is capped away
    for (auto _ : state) {
        box.stored = 0;
        box.Settle(away, rates);
        benchmark::DoNotOptimize(box.stored);
    }
    state.counters["seconds_away"] = static_cast<double>(away);
}

// The same in the running game, with its popup: the settlement the player waits for on
// coming back, built and taken away again.
void SceneSettlement(benchmark::State& state) {
    const double away = static_cast<double>(state.range(0));
    eng::HarnessOptions options;
    options.assetRoot = QRN_ASSETS;
    eng::Harness h(options);
    QrnApplication app;
    eng::Store& store = h.store();
    store.setBool("isIntro", true);
    store.setBool("Rob_Check", true);
    for (int r = 1; r <= Robber::kCount; ++r) store.setInt("Rob" + std::to_string(r) + "Level", 10);
    store.setInt("RobUnlockIndex", Robber::kCount);
    store.setBool("Safe_Check", true);
    store.setInt("SafeLevel", 40);
    h.start(app);
    h.seconds(2.6);
    auto* scene = dynamic_cast<GameScene*>(
        h.find([](eng::Node& n) { return dynamic_cast<GameScene*>(&n) != nullptr; }));
    if (!scene || scene->crew.robManager->HiredCount() != Robber::kCount) {
        state.SkipWithError("no game scene with the whole crew");
        return;
    }
    SafeFeature& safe = scene->safe;
    for (auto _ : state) {
        store.setDouble("EndTime", h.now() - away);
        safe.box.stored = 0;
        safe.LoadSafeBox();
        safe.RemovePopup();
    }
    state.counters["seconds_away"] = away;
}

}  // namespace

BENCHMARK(Settlement)->Arg(60)->Arg(7 * 86400)->Unit(benchmark::kNanosecond);
BENCHMARK(SceneSettlement)->Arg(60)->Arg(7 * 86400)->Unit(benchmark::kMicrosecond);
