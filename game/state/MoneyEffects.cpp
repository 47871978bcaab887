// The coin and the gem that fly to the top bar when money arrives.
#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "game/app/GameScene.h"

namespace {

constexpr const char* kEffectFont = "font/qrnfont.fnt";
constexpr eng::Color3 kEffectColour{255, 234, 127};
constexpr float kFlight = 0.5f;  // seconds from where the money appears to the counter
constexpr int kEffectDepth = 3;

// The counter label swells and settles as the money lands on it.
void Bump(eng::Label& label) {
    label.runAction(eng::Sequence::create({
        eng::ScaleTo::create(0.1f, 3),
        eng::ScaleTo::create(0.1f, 2),
    }));
}

}  // namespace

void GameScene::GoldEffect(const std::string& text, eng::Vec2 position) {
    // The text goes on first so that the coin is drawn over it.
    auto rising = eng::Label::createWithBMFont(ctx, kEffectFont, "+" + text);
    rising->setColor(kEffectColour);
    rising->setScale(2);
    rising->setPosition(position.x, position.y + 100);
    uiLayer->addChild(rising, kEffectDepth);
    eng::Node* risingNode = rising.get();  // its own action: gone together with it
    rising->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveBy::create(kFlight, {0, 100}), eng::FadeOut::create(kFlight)}),
        eng::CallFunc::create([this, risingNode] { DeleteEffect(risingNode); }),
    }));

    auto coin = eng::Sprite::create(ctx, "ui/fgold.png");
    coin->setPosition(position);
    uiLayer->addChild(coin, kEffectDepth);
    eng::Node* coinNode = coin.get();
    coin->runAction(eng::Sequence::create({
        eng::MoveTo::create(kFlight, {28, visibleHeight - 49}),
        eng::CallFunc::create([this, coinNode] { DeleteEffect2(coinNode); }),
    }));
}

void GameScene::DeleteEffect(eng::Node* node) {
    if (node) node->removeFromParent();
}

void GameScene::DeleteEffect2(eng::Node* node) {
    if (node) node->removeFromParent();
    if (!goldLabel) return;
    Bump(*goldLabel);
    ShowGold();
}

void GameScene::GemEffect(eng::Vec2, const std::string&) {
    PlayEffect("sound/rubi.wav");
    auto gem = eng::Sprite::create(ctx, "ui/fgem.png");
    gem->setPosition(visibleWidth / 2, visibleHeight / 2);
    gem->setScale(20);
    uiLayer->addChild(gem, kEffectDepth);
    eng::Node* gemNode = gem.get();
    gem->runAction(eng::Sequence::create({
        eng::Spawn::create({
            eng::ScaleTo::create(kFlight, 1),
            eng::MoveTo::create(kFlight, {28, visibleHeight - 89}),
        }),
        eng::CallFunc::create([this, gemNode] { DeleteGemEffect(gemNode); }),
    }));
}

void GameScene::DeleteGemEffect(eng::Node* node) {
    if (node) node->removeFromParent();
    if (gemLabel) Bump(*gemLabel);
}
