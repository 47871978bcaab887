#include "game/guidance/GuidanceFeature.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SceneFrame.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr int kIdleSecondsBeforeHint = 4;  // the hint comes on the fifth idle second

}  // namespace

void GuidanceFeature::LoadGuidance() {
    const eng::Store& store = frame_.ctx.store();
    rouletFirstPending = !LoadKey(store, key::FirstRoulet);
    frame_.tutorialPending[2] = !LoadKey(store, key::isTutorial2);
    frame_.tutorialPending[3] = !LoadKey(store, key::isTutorial3);
    frame_.tutorialPending[4] = !LoadKey(store, key::isTutorial4);
    frame_.tutorialPending[5] = !LoadKey(store, key::isTutorial5);
    frame_.tutorialPending[6] = !LoadKey(store, key::isTutorial6);
    slideHintShown = LoadKey(store, key::isSlide);
}

void GuidanceFeature::TapHintTick(float tapGold) {
    if (tapGold > 0) {
        if (tapHintShown) {
            if (auto hint = tapHint.lock()) hint->removeFromParent();
            tapHint.reset();
            tapHintShown = false;
        }
        return;
    }
    if (!tapHintShown) ++idleSeconds;
    if (idleSeconds > kIdleSecondsBeforeHint && pGold == 0 && !tapHintShown) {
        tapHintShown = true;
        idleSeconds = 0;
        auto hint = eng::Sprite::create(frame_.ctx, "ui/tutorial/ttap.png");
        hint->setAnchorPoint({0, 0});
        hint->setPosition(267, frame_.visibleHeight - 392);
        frame_.uiLayer->addChild(hint, 18);
        hint->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::FadeOut::create(0.25f),
            eng::FadeIn::create(0.25f),
        })));
        tapHint = hint;
    }
}

void GuidanceFeature::SlideHintTick() {
    if (!(pGold > 10) || slideHintShown) return;
    slideHintShown = true;
    slideDone = false;
    SaveKey(frame_.ctx.store(), key::isSlide, false);
    auto arrow = eng::Sprite::create(frame_.ctx, "ui/tutorial/tsarrow.png");
    arrow->setScale(2);
    arrow->setAnchorPoint({0, 0});
    arrow->setPosition(94, frame_.visibleHeight - 382);
    frame_.uiLayer->addChild(arrow, 4);
    slideArrow = arrow;
}

void GuidanceFeature::SlideLearned() {
    if (slideDone) return;
    slideDone = true;
    slideHintShown = true;
    SaveKey(frame_.ctx.store(), key::isSlide, true);
    if (auto arrow = slideArrow.lock()) arrow->removeFromParent();
    slideArrow.reset();
}
