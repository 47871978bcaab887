/*
 * Wraps a layer in an engine scene, clears a layer out when it is left, and makes pictures that
 * are placed by their lower-left corner; nothing is kept between calls.
 */
#include "game/frame/SceneUtil.h"

#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"

eng::Ref<eng::Scene> SceneHolding(const eng::Ref<eng::Node>& layer) {
    // Initialised() gives nullptr when init() fails; passing that on lets the caller see the
    // failure instead of getting a scene without content.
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

eng::Ref<eng::Sprite> MakePicture(eng::Context& ctx, const std::string& path, eng::Vec2 position,
                                  float scale) {
    auto sprite = eng::Sprite::create(ctx, path);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}
