#pragma once
// Small pieces every scene of the game shares.
#include <string>

#include "engine/app/Context.h"
#include "engine/base/Types.h"

namespace eng {
class Node;
class Scene;
class Sprite;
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

// A picture anchored at its lower-left corner at `position`, at `scale` (the game's
// pictures are drawn at 2 unless said otherwise). Not added anywhere.
eng::Ref<eng::Sprite> MakePicture(eng::Context& ctx, const std::string& path, eng::Vec2 position,
                                  float scale = 2);
