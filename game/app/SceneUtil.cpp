/*
 * Puts a layer into an engine scene and clears one out when its scene is left. SceneHolding passes
 * null on, so a layer whose init() failed reaches the caller as a null scene.
 */
#include "game/app/SceneUtil.h"

#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"

eng::Ref<eng::Scene> SceneHolding(const eng::Ref<eng::Node>& layer) {
    if (!layer) return nullptr;
    auto scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

void RunLeavingSteps(eng::Context& ctx, eng::Node& layer) {
    ctx.director().purgeCachedData();
    ctx.textures().removeAll();
    layer.unscheduleAll();
    layer.stopAllActions();
    layer.removeAllChildren();
}
