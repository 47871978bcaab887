// A stored-setting set with its share of the frame-end commit, on a real save file (SQLite,
// WAL): each iteration is one frame of 50 sets (ints, floats, doubles, a string, over 200
// keys) followed by endFrame(). The "per_set" counter is the time of one set including a
// fiftieth of the commit. Target: median 20 us or less.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace {

constexpr int kSetsPerFrame = 50;

void StoreSetWithFrameCommit(benchmark::State& state) {
    char dir[] = "/tmp/qrn-bench-store-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        eng::OpenReport report;
        auto store = eng::Store::open(std::string(dir) + "/save.sqlite", report);
        if (!store) {
            state.SkipWithError(report.message.c_str());
            return;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < 200; ++i) keys.push_back("Bench" + std::to_string(i) + "Level");
        for (const auto& k : keys) store->setInt(k, 0);  // the save already holds every key
        store->flush();
        int n = 0;
        for (auto _ : state) {
            for (int i = 0; i < kSetsPerFrame; ++i, ++n) {
                const std::string& k = keys[static_cast<size_t>(n % 200)];
                switch (n % 4) {
                    case 0:
                        store->setInt(k, n);
                        break;
                    case 1:
                        store->setFloat(k, static_cast<float>(n) * 1.5f);
                        break;
                    case 2:
                        store->setDouble(k, n * 0.25);
                        break;
                    default:
                        store->setString(k, "value");
                        break;
                }
            }
            if (!store->endFrame()) state.SkipWithError("the frame's commit failed");
        }
        state.counters["per_set"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kSetsPerFrame,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(StoreSetWithFrameCommit)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()  // the commit's disk time counts
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        double m = 0;
        for (double x : v) m = std::max(m, x);
        return m;
    });

}  // namespace
