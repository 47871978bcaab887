// The safe box's settlement of a time away with all 28 robbers hired: a minute and a week
// cost the same, because each robber's share is one product, not one step per second.
#include <benchmark/benchmark.h>

#include <cstdint>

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

}  // namespace

BENCHMARK(Settlement)->Arg(60)->Arg(7 * 86400)->Unit(benchmark::kNanosecond);
