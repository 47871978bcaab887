// Money flying to the top bar: a coin under its amount, a gem.
#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "game/frame/SceneFrame.h"
#include "game/state/MoneyEffects.h"

namespace {

constexpr int kMoneyEffectZ = 3;  // on the UI layer

}  // namespace

void SceneFrame::GoldEffect(const std::string& text, eng::Vec2 position) {
    CoinFlight(ctx, *uiLayer, kMoneyEffectZ, text, position + eng::Vec2{0, 100}, position,
               {28, visibleHeight - 49}, [this] {
                   // The label is checked when the callback runs, not when the flight starts.
                   if (!goldLabel) return;
                   BumpCounter(*goldLabel);
                   ShowGold();
               });
}

// Only the picture and the sound: the gem count and its text are the caller's to change. The gem
// starts at 20 times its size in mid-screen and shrinks to 1 on its way to the counter.
void SceneFrame::GemEffect() {
    PlayEffect("sound/rubi.wav");
    auto gem = eng::Sprite::create(ctx, "ui/fgem.png");
    gem->setPosition(visibleWidth / 2, visibleHeight / 2);
    gem->setScale(20);
    uiLayer->addChild(gem, kMoneyEffectZ);
    // A plain pointer, because a counted reference inside the gem's own action would make the gem
    // keep itself alive. Nothing may use it after removeFromParent.
    eng::Node* gemNode = gem.get();
    gem->runAction(eng::Sequence::create({
        eng::Spawn::create({
            eng::ScaleTo::create(kMoneyFlightSeconds, 1),
            eng::MoveTo::create(kMoneyFlightSeconds, {28, visibleHeight - 89}),
        }),
        eng::CallFunc::create([this, gemNode] {
            gemNode->removeFromParent();
            if (gemLabel) BumpCounter(*gemLabel);
        }),
    }));
}
