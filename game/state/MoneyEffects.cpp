#include "game/state/MoneyEffects.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"

namespace {

constexpr const char* kEffectFont = "font/qrnfont.fnt";
constexpr eng::Color3 kEffectColour{255, 234, 127};
constexpr float kEdgeMargin = 6;

}  // namespace

void RisingWord(eng::Context& ctx, eng::Node& parent, int z, const std::string& text,
                eng::Vec2 textAt) {
    auto rising = eng::Label::createWithBMFont(ctx, kEffectFont, text);
    rising->setColor(kEffectColour);
    rising->setScale(2);
    // The text stays on screen: near an edge (a robber paid at the company, a tap at the
    // side) it moves in by what would stick out.
    const float half = rising->contentSize().width;  // half the width at scale 2
    const float left = parent.convertToNodeSpace({0, 0}).x + half + kEdgeMargin;
    const float right =
        parent.convertToNodeSpace({ctx.director().visibleSize().width, 0}).x - half - kEdgeMargin;
    if (left <= right) textAt.x = std::clamp(textAt.x, left, right);
    rising->setPosition(textAt);
    parent.addChild(rising, z);
    eng::Node* risingNode = rising.get();  // its own action: gone together with it
    rising->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveBy::create(kMoneyFlightSeconds, {0, 100}),
                            eng::FadeOut::create(kMoneyFlightSeconds)}),
        eng::CallFunc::create([risingNode] { risingNode->removeFromParent(); }),
    }));
}

void CoinFlight(eng::Context& ctx, eng::Node& parent, int z, const std::string& text,
                eng::Vec2 textAt, eng::Vec2 from, eng::Vec2 to, std::function<void()> landed) {
    // The text goes on first so that the coin is drawn over it.
    RisingWord(ctx, parent, z, "+" + text, textAt);
    auto coin = eng::Sprite::create(ctx, "ui/fgold.png");
    coin->setPosition(from);
    parent.addChild(coin, z);
    eng::Node* coinNode = coin.get();
    coin->runAction(eng::Sequence::create({
        eng::MoveTo::create(kMoneyFlightSeconds, to),
        eng::CallFunc::create([coinNode, landed = std::move(landed)] {
            coinNode->removeFromParent();
            if (landed) landed();
        }),
    }));
}

void BumpCounter(eng::Label& label) {
    label.runAction(eng::Sequence::create({
        eng::ScaleTo::create(0.1f, 3),
        eng::ScaleTo::create(0.1f, 2),
    }));
}
