// A robber's delivery at the hideout: the haul with the income's terms, into the three
// counters, and the coin that flies from the street to the top bar.
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "game/crew/Robber.h"
#include "game/economy/GameData.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyEffects.h"
#include "game/state/MoneyText.h"

namespace {

constexpr int kEffectDepth = 18;

}  // namespace

void Robber::GoldUp() {
    Play("sound/gold_h.wav");
    // The gold per second added up once for every second of a nominal trip, as the haul
    // has always been counted (not multiplied: the last bits differ).
    const int trips = GameData::tripsPerHaul(speed);
    float haul = 0;
    for (int i = 0; i < trips; ++i) haul += goldPerSecond;

    if (const Income* income = street_.income) {
        haul = Income::Haul(haul, income->night, income->riotOn, income->companyIncomeMultiplier);
    } else {
        haul = Income::Haul(haul, false, false, 1);
    }

    if (ctx_) AddGold(ctx_->store(), haul);
    GoldEffect(DisplayGold(haul), figure->position() + eng::Vec2{100, 100});
    if (auto label = street_.goldLabel.lock()) label->setString("#" + DisplayGold(pGold));
}

void Robber::GoldEffect(const std::string& text, eng::Vec2 point) {
    auto city = street_.cityLayer.lock();
    if (!city || !ctx_) return;
    eng::WeakRef<eng::Label> label = street_.goldLabel;
    // To the top bar's coin wherever the city is scrolled.
    const eng::Vec2 topBar{28 - city->positionX(), 900};
    CoinFlight(*ctx_, *city, kEffectDepth, text, point, point, topBar, [label] {
        if (auto l = label.lock()) BumpCounter(*l);
    });
}

std::string Robber::DisplayGold(float value) {
    return ::DisplayGold(value, true);
}
