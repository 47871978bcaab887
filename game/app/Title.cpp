/*
 * Shows and removes the title on the frame's title layer. `LoadTitle` builds it and sets
 * `titleShowing`; `DismissTitle` clears that flag and starts the lift, whose last step calls
 * `DeleteTitle` to drop the layer and the references to its pictures.
 */
#include "game/app/Title.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "game/bridge/Webview.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/SceneUtil.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
constexpr float kDropSeconds = 0.5f;

}  // namespace

void Title::LoadTitle() {
    eng::Context& ctx = frame_.ctx;
    const float height = frame_.visibleHeight;
    frame_.titleShowing = true;
    titleBackground = MakePicture(ctx, "ui/titlebg.png", {0, 0});
    frame_.titleLayer->addChild(titleBackground, 0);

    // A drop from above the screen with a small bounce at the bottom.
    titlePicture = MakePicture(ctx, "ui/title.png", {0, height});
    frame_.titleLayer->addChild(titlePicture, 1);
    // The moves are relative and add up to `-height`: from `height` down to 0, up to 20 and back
    // to 0, in 0.6 s.
    titlePicture->runAction(eng::Sequence::create({
        eng::MoveBy::create(kDropSeconds, {0, -height}),
        eng::MoveBy::create(0.05f, {0, 20}),
        eng::MoveBy::create(0.05f, {0, -20}),
    }));

    tapToStart = eng::Label::createWithBMFont(ctx, kFont, "Tap to Start");
    tapToStart->setScale(3);
    tapToStart->setAnchorPoint({0.5f, 0.5f});
    tapToStart->setPosition(frame_.visibleWidth / 2, 200);
    frame_.titleLayer->addChild(tapToStart, 2);
    tapToStart->runAction(eng::RepeatForever::create(eng::Blink::create(1, 2)));

    OfferWebview(ctx.store(), ctx.clock(), ctx.host());
}

void Title::DismissTitle() {
    // The flag is cleared at once, so a further touch during the lift does not start it again.
    if (!frame_.titleShowing || !frame_.titleLayer) return;
    frame_.titleShowing = false;
    tapToStart->stopAllActions();
    tapToStart->setVisible(false);
    // Ends a drop still under way, which would otherwise pull against the lift. The lift starts
    // from wherever the picture is and covers a full screen height, so it ends off the screen even
    // from halfway down.
    titlePicture->stopAllActions();
    titlePicture->runAction(eng::Sequence::create({
        eng::MoveBy::create(kDropSeconds, {0, frame_.visibleHeight}),
        eng::CallFunc::create([this] { DeleteTitle(nullptr); }),
    }));
    titleBackground->runAction(eng::FadeOut::create(kDropSeconds));
    frame_.PlayEffect("sound/button1.wav");
}

void Title::DeleteTitle(eng::Node*) {
    if (!frame_.titleLayer) return;
    frame_.titleLayer->removeAllChildren();
    frame_.titleLayer->removeFromParent();
    frame_.titleLayer.reset();
    // These members hold references of their own, so removing the layer alone would not release
    // the pictures.
    titleBackground.reset();
    titlePicture.reset();
    tapToStart.reset();
}
