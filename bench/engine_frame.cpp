// One frame's update as the director runs it (input, timers, actions, scene changes, the
// store's frame end; no drawing): 1,000 nodes each running
// RepeatForever(Sequence(MoveBy, FadeTo, ScaleTo)) and 200 timers, half of them every
// frame and half at intervals from 0.1 s to 2 s. Target: 50 us or less.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/backend/headless/Runner.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace {

void EngineFrame(benchmark::State& state) {
    eng::headless::Runner runner;
    auto scene = eng::Scene::create();
    long fired = 0;
    for (int i = 0; i < 1000; ++i) {
        auto node = eng::Node::create();
        node->setPosition(static_cast<float>(i % 750), static_cast<float>(i % 1334));
        // Legs of different lengths, so every frame some nodes move on to their next leg.
        const float leg = 0.5f + static_cast<float>(i % 7) * 0.1f;
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(leg, {10, 5}), eng::FadeTo::create(leg, 100),
                                   eng::ScaleTo::create(leg, 1.5f)})));
        if (i < 200) {
            const float interval = i < 100 ? 0 : 0.1f + static_cast<float>(i % 20) * 0.1f;
            node->schedule(
                "tick", [&fired](float) { ++fired; }, interval);
        }
        scene->addChild(node);
    }
    runner.director().runWithScene(scene);
    runner.frame();  // actions and timers started this frame begin on the next
    for (auto _ : state) runner.frame();
    benchmark::DoNotOptimize(fired);
    state.counters["timer_calls_per_frame"] =
        benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
