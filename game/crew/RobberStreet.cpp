// A robber's behaviour on the street: its legs in every movement style, the turn at the
// bank, the delivery at the hideout, and jail.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "game/app/NumberedPath.h"
#include "game/crew/LegRelay.h"
#include "game/crew/Robber.h"
#include "game/economy/GameData.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyEffects.h"

namespace {

constexpr float kCrossingSeconds = 30;  // at speed 1, one way
constexpr float kHopStep = 113.6f;      // a tenth of the street
constexpr float kLeap = 189.3f;
// A hop lands this close to an edge and counts as there: ten hops of 113.6 add up to the
// street's width, whatever the float rounding of the ten steps.
constexpr float kEdgeSlack = 0.01f;

constexpr float kGliderHighY = 900;  // the glider starts up here, at either edge
constexpr float kGliderLowY = 550;   // and comes down to here at the other

constexpr const char* kChainsaw = "sound/chainsaw.wav";
constexpr int kEffectDepth = 18;

}  // namespace

float Robber::LegRate() const {
    if (style() == MoveStyle::Glider) return buffed ? 2.5f : debuffed ? 0.34f : 1.0f;
    float rate = 1;
    if (buffed) rate += 1.5f;
    if (debuffed) rate -= 0.66f;
    return rate;
}

float Robber::HopFactor() const {
    return buffed ? 3.0f : debuffed ? 0.33f : 1.0f;
}

void Robber::SetState(RobberState next, float walkLine, const RobberStreet& street) {
    if (number < 1 || number > kCount || !figure) return;
    if (!street.cityLayer.expired()) street_ = street;
    if (next == RobberState::Jailed) {
        Jail();
        return;
    }
    if (next != RobberState::Outbound && next != RobberState::Homebound) return;
    walkLine_ = walkLine;
    switch (style()) {
        case MoveStyle::Walker:
            StartCrossing(next);
            break;
        case MoveStyle::Glider:
            StartGlide(next);
            break;
        default:
            StartHop(next);
            break;
    }
}

void Robber::RunLeg(const eng::Ref<eng::Speed>& leg) {
    if (!relay_ || relay_->isDone() || relay_->target() != figure.get()) {
        relay_ = LegRelay::create();
        figure->runAction(relay_);
    }
    relay_->Run(leg);
}

void Robber::Face(RobberState direction, bool takePack) {
    previousState = state;
    state = direction;
    if (direction == RobberState::Outbound) {
        if (previousState == RobberState::Homebound) RemoveMoneyPack();
        returnLeg.reset();
        figure->setFlippedX(false);
    } else {
        outboundLeg.reset();
        figure->setFlippedX(true);
        if (takePack) AttachMoneyPack();
    }
}

void Robber::StartStraightLeg(RobberState direction, float seconds, eng::Vec2 to) {
    legSeconds_ = std::max(0.0f, seconds);
    legEnd_ = to;
    const bool outbound = direction == RobberState::Outbound;
    std::function<void()> arrive;
    if (outbound) {
        arrive = [this] { SetState(RobberState::Homebound, walkLine_, street_); };
    } else {
        arrive = [this] {
            GoldUp();
            SetState(RobberState::Outbound, walkLine_, street_);
        };
    }
    auto leg = eng::Speed::create(eng::Sequence::create({
                                      eng::MoveTo::create(legSeconds_, to),
                                      eng::CallFunc::create(std::move(arrive)),
                                  }),
                                  LegRate());
    (outbound ? outboundLeg : returnLeg) = leg;
    RunLeg(leg);
}

void Robber::StartCrossing(RobberState direction) {
    const bool outbound = direction == RobberState::Outbound;
    Face(direction, true);
    if (!outbound) SoundRob(number);
    if (number == 27) Play(kChainsaw);  // he starts it up for every leg
    // The part of the street still ahead, at 30 / speed seconds the crossing.
    const float x = figure->positionX();
    const float ahead = outbound ? 1 - x / kBankX : x / kBankX;
    StartStraightLeg(direction, ahead * kCrossingSeconds / speed,
                     {outbound ? kBankX : kHideoutX, walkLine_});
}

void Robber::StartGlide(RobberState direction) {
    // Silent: the glider makes no robbery sound.
    const bool outbound = direction == RobberState::Outbound;
    Face(direction, true);
    figure->setPosition(outbound ? kHideoutX : kBankX, kGliderHighY);
    StartStraightLeg(direction, kCrossingSeconds / speed,
                     {outbound ? kBankX : kHideoutX, kGliderLowY});
}

void Robber::StartHop(RobberState direction) {
    const bool outbound = direction == RobberState::Outbound;
    Face(direction, false);  // CheckPos hands the pack over at the bank
    const float f = HopFactor();
    const MoveStyle s = style();
    if (s == MoveStyle::Teleporter || s == MoveStyle::Leaper) {
        // Their hops show frames of their own.
        if (walkAnimation) figure->stopAction(walkAnimation);
        walkAnimation.reset();
    } else {
        StartWalkAnimation(0.1f / f);
    }
    eng::Ref<eng::FiniteTimeAction> body = Hop(outbound, f);
    legSeconds_ = body->duration();
    auto hop = eng::Speed::create(
        eng::Sequence::create({body, eng::CallFunc::create([this] { CheckPos(); })}), 1.0f);
    (outbound ? outboundLeg : returnLeg) = hop;
    RunLeg(hop);
}

eng::Ref<eng::FiniteTimeAction> Robber::Hop(bool outbound, float f) {
    const float dir = outbound ? 1.0f : -1.0f;
    switch (style()) {
        case MoveStyle::Hopper:
            if (outbound) {
                return eng::Sequence::create({
                    eng::EaseInOut::create(eng::MoveBy::create(1.5f / f, {kHopStep, 150}), 2),
                    eng::EaseSineInOut::create(eng::MoveBy::create(0.8f / f, {0, -150})),
                });
            }
            // Home again at his own pace: only the frames follow the buff.
            return eng::Sequence::create({
                eng::EaseSineOut::create(eng::MoveBy::create(1.8f, {-kHopStep, 150})),
                eng::EaseSineInOut::create(eng::MoveBy::create(0.5f, {0, -150})),
            });
        case MoveStyle::Skipper:
        case MoveStyle::FastSkipper: {
            // The skipper's way home keeps its pace; the fast skipper's follows the buff.
            const bool fast = style() == MoveStyle::FastSkipper;
            const float seconds = fast ? 0.375f / f : outbound ? 2.14f / f : 2.14f;
            const eng::Vec2 half{dir * kHopStep / 2, 0};
            return eng::Sequence::create({
                eng::JumpBy::create(seconds, half, kHopStep / 4, 1),
                eng::JumpBy::create(seconds, half, -kHopStep / 4, 1),
            });
        }
        case MoveStyle::Dasher:
            return eng::Sequence::create({
                eng::EaseOut::create(eng::MoveBy::create(1.25f / f, {dir * kHopStep, 0}), 1.5f),
                eng::DelayTime::create(0.25f / f),
            });
        case MoveStyle::Teleporter: {
            // The spell: frames 1 to 4 three times, 5 to 7 once; then the jump.
            std::vector<std::string> frames;
            const std::vector<std::string> spell = NumberedFrames("character/mob23_%d.png", 1, 4);
            for (int i = 0; i < 3; ++i) frames.insert(frames.end(), spell.begin(), spell.end());
            const std::vector<std::string> release = NumberedFrames("character/mob23_%d.png", 5, 7);
            frames.insert(frames.end(), release.begin(), release.end());
            const int direction = outbound ? 0 : 1;
            return eng::Sequence::create({
                eng::Animate::create(std::move(frames), 0.1f / f),
                eng::CallFunc::create(
                    [this, direction, f] { mob23Ani(figure.get(), direction, f); }),
            });
        }
        case MoveStyle::Leaper: {
            eng::Sprite* body = figure.get();
            return eng::Sequence::create({
                eng::Animate::create(NumberedFrames("character/mob25_%d.png", 1, 2), 0.1f / f),
                eng::Spawn::create({
                    eng::CallFunc::create([body] { ChangeImage(body, "character/mob25_3.png"); }),
                    eng::JumpBy::create(1.0f / f, {dir * kLeap, 0}, 100, 1),
                    eng::Sequence::create({
                        eng::DelayTime::create(0.5f / f),
                        eng::CallFunc::create(
                            [body] { ChangeImage(body, "character/mob25_4.png"); }),
                    }),
                }),
            });
        }
        case MoveStyle::Walker:
        case MoveStyle::Glider:
            break;
    }
    return eng::DelayTime::create(0);
}

void Robber::CheckPos() {
    // The hop ends on the walk line: keep rounding from creeping up or down over hours.
    figure->setPositionY(walkLine_);
    const float x = figure->positionX();
    if (state == RobberState::Outbound) {
        if (x < kBankX - kEdgeSlack) {
            SetState(RobberState::Outbound, walkLine_, street_);
            return;
        }
        AttachMoneyPack();
        figure->setPositionX(kBankX);
        previousState = RobberState::Outbound;
        SetState(RobberState::Homebound, walkLine_, street_);
        SoundRob(number);
    } else if (state == RobberState::Homebound) {
        if (x > kHideoutX + kEdgeSlack) {
            SetState(RobberState::Homebound, walkLine_, street_);
            return;
        }
        RemoveMoneyPack();
        figure->setPositionX(kHideoutX);
        previousState = RobberState::Homebound;
        GoldUp();
        SetState(RobberState::Outbound, walkLine_, street_);
    }
}

void Robber::Jail() {
    inPrison = true;
    previousState = state;
    state = RobberState::Jailed;
    if (relay_) relay_->Halt();
    outboundLeg.reset();
    returnLeg.reset();
    legSeconds_ = 0;
    if (previousState == RobberState::Homebound) RemoveMoneyPack();
    const double now = ctx_->clock().now();
    releaseTime = static_cast<int64_t>(std::floor(now)) + kPrisonSeconds;
}

double Robber::PrisonSecondsLeft(double now) {
    if (static_cast<double>(releaseTime) - now > kPrisonSeconds)
        releaseTime = static_cast<int64_t>(std::floor(now)) + kPrisonSeconds;
    return static_cast<double>(releaseTime) - now;
}

void Robber::AttachMoneyPack() {
    if (!moneyPack) moneyPack = eng::Sprite::create(*ctx_, "character/moneypack.png");
    moneyPack->setAnchorPoint({0, 0});
    moneyPack->setPosition(figure->contentSize().width / 2, 4);
    if (moneyPack->parent() != figure.get()) {
        moneyPack->removeFromParent();
        figure->addChild(moneyPack);
    }
}

void Robber::RemoveMoneyPack() {
    if (moneyPack) moneyPack->removeFromParent();
}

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

    AddGold(haul);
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

void Robber::mob23Ani(eng::Sprite* body, int direction, float factor) {
    if (!body) return;
    Play("sound/ninja.wav");
    const float centre = body->contentSize().width / 2;
    const float behind = direction == 0 ? -kHopStep / 2 : kHopStep / 2;
    for (float x : {centre, centre + behind}) {
        auto dust = eng::Sprite::create(*ctx_, "character/dust_1.png");
        dust->setAnchorPoint({0.5f, 0});
        dust->setPosition(x, 0);
        body->addChild(dust);
        eng::Node* dustNode = dust.get();
        dust->runAction(eng::Sequence::create({
            eng::Spawn::create(
                {eng::FadeOut::create(0.5f / factor), eng::ScaleTo::create(0.5f / factor, 1.5f)}),
            eng::CallFunc::create([dustNode] { DeleteDust(dustNode); }),
        }));
    }
    body->setPositionX(body->positionX() + (direction == 0 ? kHopStep : -kHopStep));
}

void Robber::DeleteDust(eng::Node* dust) {
    if (dust) dust->removeFromParent();
}

void Robber::ChangeImage(eng::Sprite* body, const std::string& picture) {
    if (body) body->setTexture(picture);
}
