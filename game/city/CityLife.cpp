// The city's life: cars crossing both ways, and day turning to night and back by the clock.
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/device/Random.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/city/CityFeature.h"
#include "game/city/DayNight.h"
#include "game/frame/SceneFrame.h"
#include "game/state/Income.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kCarLaneY = 378;
constexpr float kCrossing = kCityLayerSize.width;  // a car crosses all of the city
constexpr float kCrossingSeconds = 2.5f;
constexpr float kFadeSeconds = 2;
constexpr int kDayCar1 = 0, kDayCar2 = 1, kNightCar1 = 2, kNightCar2 = 3;

// For kind 2 this gives "bg/bg_city_car2.png" by day and "bg/nbg_city_car2.png" by night, so a day
// car and its night car show the same model.
std::string CarPicture(bool night, int kind) {
    return std::string(night ? "bg/nbg_city_car" : "bg/bg_city_car") + std::to_string(kind) +
           ".png";
}

}  // namespace

void CityFeature::LoadBGGimmik1() {
    StartCrossing(kDayCar1, kNightCar1, false);
}

void CityFeature::LoadBGGimmik2() {
    StartCrossing(kDayCar2, kNightCar2, true);
}

// Sends one lane's day car and night car over the city as a pair, with one delay, one kind and one
// path, so that the night picture stays exactly over the day one. Rightward they go from x 0 to
// kCrossing, leftward from kCrossing to 0. The callback at the end calls the same LoadBGGimmik
// method again, which keeps the lane running.
void CityFeature::StartCrossing(int dayCar, int nightCar, bool leftward) {
    eng::Random& random = frame_.ctx.random();
    const int delay = random.uniform(10, 20);
    const int kind = random.uniform(1, 3);
    const float startX = leftward ? kCrossing : 0;
    const float travel = leftward ? -kCrossing : kCrossing;
    for (int car : {dayCar, nightCar}) {
        eng::Sprite& c = *cars[static_cast<size_t>(car)];
        // Drops what is left of an earlier crossing, so a second call restarts the lane instead of
        // adding a second move to it.
        c.stopAllActions();
        c.setTexture(CarPicture(car == nightCar, kind));
        c.setScale(2);
        c.setAnchorPoint({0, 0});
        c.setFlippedX(leftward);
        c.setPosition(startX, kCarLaneY);
    }
    // By night the night car keeps the opacity the day-and-night switch gave it; a fade
    // the switch had begun was cut short above, so it gets the fade's end.
    if (!IsNightMinute(frame_.gameTime->getnowTime().minute)) {
        cars[nightCar]->setOpacity(0);
    } else if (income_.night) {
        // When the clock already says night but income_.night is still false, neither branch runs:
        // LoadNBGInfo has yet to see the change and will fade the car in.
        cars[nightCar]->setOpacity(255);
    }

    // Builds a new sequence at each call, so the two cars do not share one action.
    auto crossing = [&] {
        return eng::Sequence::create({
            eng::DelayTime::create(static_cast<float>(delay)),
            eng::MoveBy::create(kCrossingSeconds, {travel, 0}),
        });
    };
    cars[static_cast<size_t>(dayCar)]->runAction(crossing());
    // Only the night car carries the callback; one on both cars would start the next crossing
    // twice.
    cars[static_cast<size_t>(nightCar)]->runAction(eng::Sequence::create({
        crossing(),
        eng::CallFunc::create([this, leftward] {
            if (leftward) {
                LoadBGGimmik2();
            } else {
                LoadBGGimmik1();
            }
        }),
    }));
}

void CityFeature::BGTick(float) {
    LoadNBGInfo();
}

// Acts only when the clock and income_.night disagree. A tick at minute 39 changes nothing, the
// first one from minute 40 on starts the night, and later ticks return early until the hour turns.
void CityFeature::LoadNBGInfo() {
    const bool nightNow = IsNightMinute(frame_.gameTime->getnowTime().minute);
    if (nightNow == income_.night) return;
    // Set before the music is chosen below, because MusicNow reads this flag.
    income_.night = nightNow;
    SaveKey(frame_.ctx.store(), key::isNight, nightNow);
    std::vector<eng::Sprite*> pictures;
    for (eng::Sprite* p : NightPictures()) pictures.push_back(p);
    pictures.push_back(cars[kNightCar1].get());
    pictures.push_back(cars[kNightCar2].get());
    for (eng::Sprite* p : pictures) {
        if (!p) continue;
        if (nightNow) {
            p->runAction(eng::FadeIn::create(kFadeSeconds));
        } else {
            p->runAction(eng::FadeOut::create(kFadeSeconds));
        }
    }
    if (frame_.musicOn) {
        eng::Audio& audio = frame_.ctx.audio();
        audio.stopMusic();
        audio.playMusic(MusicNow(), true);
    }
}

const char* CityFeature::MusicNow() const {
    return MusicFor(income_.night);
}
