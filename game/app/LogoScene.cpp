/*
 * Shows one picture across the screen, waits, and then replaces itself with the next scene. The
 * constructor takes the visible size that init needs for centring and scaling. init starts the
 * timed action on the logo, and that action's last step calls NextScene.
 */
#include "game/app/LogoScene.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/app/StoryScene.h"
#include "game/frame/SceneUtil.h"
#include "game/state/StoredKeys.h"

LogoScene::LogoScene(eng::Context& ctx, Session& session) : ctx_(ctx), session_(session) {
    eng::Size visible = ctx.director().visibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
}

eng::Ref<LogoScene> LogoScene::create(eng::Context& ctx, Session& session) {
    return Initialised(std::make_shared<LogoScene>(ctx, session));
}

eng::Ref<eng::Scene> LogoScene::createScene(eng::Context& ctx, Session& session) {
    return SceneHolding(create(ctx, session));
}

bool LogoScene::init() {
    logo = eng::Sprite::create(ctx_, "logo.png");
    logo->setPosition(visibleWidth / 2, visibleHeight / 2);
    // Spans the screen's width whatever the picture's size; a missing picture has no width
    // and is left at scale 1 (it draws nothing either way).
    float width = logo->contentSize().width;
    // A picture 320 wide on a screen 640 wide gets scale 2; the height grows by the same factor
    // and is not fitted.
    if (width > 0) logo->setScale(visibleWidth / width);
    addChild(logo);
    logo->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kShowSeconds), eng::CallFunc::create([this] { NextScene(); })}));
    return true;
}

void LogoScene::NextScene() {
    // The flag is read when the wait ends, not when the scene is built.
    auto next = LoadKey(ctx_.store(), key::isIntro) ? GameScene::createScene(ctx_, session_)
                                                    : IntroScene::createScene(ctx_, session_);
    // createScene gives nullptr when the game's initialisation fails; the splash then stays on
    // screen.
    if (next) ctx_.director().replaceScene(next);
}

void LogoScene::onExit() {
    RunLeavingSteps(ctx_, *this);
    eng::Layer::onExit();
}
