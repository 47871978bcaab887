/*
 * Drops animated coins from above the screen; each falls, fades and removes itself from the layer.
 * The slots keep weak handles to the latest coins, through which a new shower replaces earlier
 * ones and Falling counts those still attached.
 */
#include "game/missions/FallingCoins.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/node/Sprite.h"

namespace {

// Covered by every coin whatever its starting height; over 1 to 2 seconds that gives a speed of
// 2000 down to 1000 per second.
constexpr float kFall = 2000;
constexpr float kAbove = 600;  // coins start up to this much above the screen
constexpr float kFadeSeconds = 0.2f;
constexpr float kFrameSeconds = 0.1f;

}  // namespace

void FallingCoins::Drop(eng::Context& ctx, eng::Node& layer, eng::Size visible, int count) {
    eng::Random& random = ctx.random();
    const int n = std::clamp(count, 0, kSlots);
    for (int i = 0; i < n; ++i) {
        // A coin still falling from an earlier shower is removed before its slot is reused;
        // otherwise it would fall on uncounted.
        if (auto old = slots_[i].lock()) old->removeFromParent();
        auto coin = eng::Sprite::create(ctx, "ui/fgold.png");
        const int x = random.uniform(0, static_cast<int>(visible.width));
        const int y = random.uniform(static_cast<int>(visible.height),
                                     static_cast<int>(visible.height + kAbove));
        coin->setPosition(static_cast<float>(x), static_cast<float>(y));
        layer.addChild(coin, -1);
        coin->runAction(eng::RepeatForever::create(
            eng::Animate::create({"ui/fgold.png", "ui/fgold2.png"}, kFrameSeconds)));
        // A thousandth-second draw, so the showers do not fall in step.
        const float seconds = static_cast<float>(random.uniform(1000, 2000)) / 1000.0f;
        // A plain pointer, since an owning handle inside the coin's own action would let the coin
        // keep itself alive.
        eng::Sprite* raw = coin.get();
        coin->runAction(eng::Sequence::create({
            eng::MoveBy::create(seconds, {0, -kFall}),
            eng::FadeOut::create(kFadeSeconds),
            eng::CallFunc::create([raw] { raw->removeFromParent(); }),
        }));
        slots_[i] = coin;
    }
}

int FallingCoins::Falling() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) {
        auto coin = slot.lock();
        // A removed coin may still exist while something else holds it, so the parent is checked
        // too.
        return coin && coin->parent() != nullptr;
    }));
}
