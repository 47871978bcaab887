/*
 * Runs a story screen as a chain of timed actions guarded by two flags. `init` builds both
 * pictures and starts the opening, whose delayed callback `ChangeImage` sets `ready`; an accepted
 * touch then sets `leaving_` and starts the fades, and the end of the text's fade calls
 * `ChangeScene`. The intro and the ending share all of this and differ only in the `StoryPictures`
 * record their constructors pass to the base.
 */
#include "game/app/StoryScene.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/frame/SceneUtil.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr double kWebviewDelaySeconds = 144000;  // 40 hours

}  // namespace

StoryScene::StoryScene(eng::Context& ctx, Session& session, const StoryPictures& pictures)
    : ctx_(ctx), session_(session), pictures_(pictures) {
    eng::Size visible = ctx.director().visibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    language = LanguageFromCode(ctx.language());
}

bool StoryScene::init() {
    picture = eng::Sprite::create(ctx_, pictures_.picture);
    picture->setScale(pictures_.pictureScale);
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(visibleWidth / 2, 670);
    addChild(picture, 0);

    text = eng::Sprite::create(ctx_, LocalizedPath(language, pictures_.textName));
    text->setAnchorPoint({0.5f, 0});
    // Starts 523 below its resting place, so the relative move by 523 ends at y 0, with the bottom
    // of the text on the bottom edge of the screen.
    text->setPosition(visibleWidth / 2, -kTextRise);
    addChild(text, 0);
    text->runAction(eng::MoveBy::create(kOpeningSeconds, {0, kTextRise}));

    // Waits exactly as long as the text rises, so touches are accepted from the moment the text
    // has landed.
    picture->runAction(eng::Sequence::create({eng::DelayTime::create(kOpeningSeconds),
                                              eng::CallFunc::create([this] { ChangeImage(); })}));

    if (pictures_.setsWebviewTime) {
        // Whole seconds are stored: a clock at 1000.7 gives 1000 + 144000 = 145000.
        double now = std::floor(ctx_.clock().now());
        SaveKey(ctx_.store(), key::webviewTime, now + kWebviewDelaySeconds);
    }
    return true;
}

void StoryScene::onEnter() {
    eng::Layer::onEnter();
    auto listener = std::make_shared<eng::TouchListener>();
    listener->swallow = true;
    listener->onBegan = [this](eng::Touch& touch) { return onTouchBegan(touch); };
    addTouchListener(listener);
}

void StoryScene::ChangeImage() {
    if (pictures_.laterPicture) picture->setTexture(pictures_.laterPicture);
    ready = true;
}

bool StoryScene::onTouchBegan(eng::Touch&) {
    // One accepted touch is enough: a second one during the fade would replace the scene
    // twice.
    if (!ready || leaving_) return true;
    // Set before the fades start, because `ready` stays true and could not refuse a second touch.
    leaving_ = true;
    picture->runAction(eng::FadeOut::create(kFadeSeconds));
    // Only the text's sequence carries the callback, so the scene is replaced once. Both fades
    // last equally long, so the picture is gone by then too.
    text->runAction(eng::Sequence::create(
        {eng::FadeOut::create(kFadeSeconds), eng::CallFunc::create([this] { ChangeScene(); })}));
    // Stored at the touch and not after the fade, so the story counts as seen even if the fade
    // never finishes.
    SaveKey(ctx_.store(), pictures_.seenKey, true);
    return true;
}

void StoryScene::ChangeScene() {
    if (auto next = GameScene::createScene(ctx_, session_)) ctx_.director().replaceScene(next);
}

void StoryScene::onExit() {
    RunLeavingSteps(ctx_, *this);
    eng::Layer::onExit();
}

IntroScene::IntroScene(eng::Context& ctx, Session& session)
    : StoryScene(ctx, session,
                 {"ui/intro1.png", 2.0f, "ui/intro2.png", "intro_text.png", key::isIntro, true}) {}

eng::Ref<IntroScene> IntroScene::create(eng::Context& ctx, Session& session) {
    return Initialised(std::make_shared<IntroScene>(ctx, session));
}

eng::Ref<eng::Scene> IntroScene::createScene(eng::Context& ctx, Session& session) {
    return SceneHolding(create(ctx, session));
}

EndingScene::EndingScene(eng::Context& ctx, Session& session)
    : StoryScene(ctx, session,
                 {"ui/end.png", 1.0f, nullptr, "end_text.png", key::isEnding, false}) {}

eng::Ref<EndingScene> EndingScene::create(eng::Context& ctx, Session& session) {
    return Initialised(std::make_shared<EndingScene>(ctx, session));
}

eng::Ref<eng::Scene> EndingScene::createScene(eng::Context& ctx, Session& session) {
    return SceneHolding(create(ctx, session));
}
