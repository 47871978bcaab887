#pragma once
// Small pieces every scene of the game shares.
#include "engine/base/Types.h"

namespace eng {
class Context;
class Node;
class Scene;
}  // namespace eng

// `layer` if its initialisation (init()) succeeds, else nullptr.
template <class T>
eng::Ref<T> Initialised(eng::Ref<T> layer) {
    return layer->init() ? layer : nullptr;
}

// A new engine scene holding `layer`; nullptr when `layer` is (its initialisation failed).
eng::Ref<eng::Scene> SceneHolding(const eng::Ref<eng::Node>& layer);

// What every scene of the game does when it is left, before the engine's own steps:
// purge the engine's cached data and pictures, stop the layer's timers and actions and
// remove its children, so nothing of the old scene runs on into the next one.
void RunLeavingSteps(eng::Context& ctx, eng::Node& layer);
