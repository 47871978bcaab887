// A frame of actions: 1,000 nodes each running RepeatForever(Sequence(MoveBy, FadeTo,
// ScaleTo)), stepped by the scene's scheduler as the director does each frame. The legs have
// different lengths so that every frame some nodes cross from one leg to the next.
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/backend/headless/Runner.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

namespace {

void build(eng::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        auto node = eng::Node::create();
        node->setPosition(static_cast<float>(i % 750), static_cast<float>(i % 1334));
        const float leg = 0.5f + static_cast<float>(i % 7) * 0.1f;
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveBy::create(leg, {10, 5}), eng::FadeTo::create(leg, 100),
                                   eng::ScaleTo::create(leg, 1.5f)})));
        scene.addChild(node);
    }
}

void ActionsFrame(benchmark::State& state) {
    eng::headless::Runner runner;
    auto scene = eng::Scene::create();
    build(*scene, static_cast<int>(state.range(0)));
    runner.director().runWithScene(scene);
    eng::Scheduler& scheduler = runner.director().scheduler();
    scheduler.update(1.0f / 60);  // actions started this frame begin on the next
    for (auto _ : state) scheduler.update(1.0f / 60);
    state.counters["nodes"] = static_cast<double>(scheduler.actionNodeCount());
}
BENCHMARK(ActionsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same through a whole director frame (input, timers, actions, store commit; no drawing).
void DirectorFrameWithActions(benchmark::State& state) {
    eng::headless::Runner runner;
    auto scene = eng::Scene::create();
    build(*scene, static_cast<int>(state.range(0)));
    runner.director().runWithScene(scene);
    runner.frame();
    for (auto _ : state) runner.frame();
}
BENCHMARK(DirectorFrameWithActions)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
