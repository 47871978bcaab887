// A robber's behaviour on the street: the states, a leg at a time in every movement style
// (the hops' shapes are in RobberHops.cpp), the turn at the bank with the money pack, and
// jail. The delivery at the hideout is in RobberDelivery.cpp.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/node/Sprite.h"
#include "game/crew/LegRelay.h"
#include "game/crew/Robber.h"

namespace {

constexpr float kCrossingSeconds = 30;  // at speed 1, one way
// A hop lands this close to an edge and counts as there: ten hops of 113.6 add up to the
// street's width, whatever the float rounding of the ten steps.
constexpr float kEdgeSlack = 0.01f;

constexpr float kGliderHighY = 900;  // the glider starts up here, at either edge
constexpr float kGliderLowY = 550;   // and comes down to here at the other

constexpr const char* kChainsaw = "sound/chainsaw.wav";

}  // namespace

// Speed multiplier for the straight legs of walkers and the glider. With buff and debuff together
// the glider takes the buff alone, 2.5, while a walker sums both: 1 + 1.5 - 0.66 = 1.84.
float Robber::LegRate() const {
    if (style() == MoveStyle::Glider) return buffed ? 2.5f : debuffed ? 0.34f : 1.0f;
    float rate = 1;
    if (buffed) rate += 1.5f;
    if (debuffed) rate -= 0.66f;
    return rate;
}

// Divides the hop durations, so 3 turns a 1.5 second rise into 0.5. The buff wins when both flags
// are set.
float Robber::HopFactor() const {
    return buffed ? 3.0f : debuffed ? 0.33f : 1.0f;
}

// Entry point for each change of state, and also how a leg continues: the callbacks at the end of
// a leg or hop call back in here. An unknown number, a missing figure or a state other than these
// three is ignored.
void Robber::SetState(RobberState next, float walkLine, const RobberStreet& street) {
    if (number < 1 || number > kCount || !figure) return;
    // A street whose city layer is already gone does not replace the one remembered from before.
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

// Legs are handed to one relay action that stays on the figure. A new relay is made only when
// there is none, the old one is done, or it belongs to a figure that has since been replaced.
void Robber::RunLeg(const eng::Ref<eng::Speed>& leg) {
    if (!relay_ || relay_->isDone() || relay_->target() != figure.get()) {
        relay_ = LegRelay::create();
        figure->runAction(relay_);
    }
    relay_->Run(leg);
}

// Turns the robber and drops the handle of the opposite leg, so at most one of outboundLeg and
// returnLeg is set. During a run of hops in one direction previousState equals state.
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

// Runs one uninterrupted move to an edge, then turns the robber round. legSeconds_ is the time at
// rate 1; the Speed wrapper applies the buff, so 30 seconds last 12 at 2.5.
void Robber::StartStraightLeg(RobberState direction, float seconds, eng::Vec2 to) {
    legSeconds_ = std::max(0.0f, seconds);
    legEnd_ = to;
    const bool outbound = direction == RobberState::Outbound;
    std::function<void()> arrive;
    if (outbound) {
        arrive = [this] { SetState(RobberState::Homebound, walkLine_, street_); };
    } else {
        arrive = [this] {
            // Paid before the turn, because the coins start at the figure's position and
            // StartGlide moves the glider back up to its starting height.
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
    // Charging only for the distance left keeps the pace even when a leg starts mid-street. A
    // quarter of the way out at speed 2, the bank is 0.75 * 30 / 2 = 11.25 seconds away and the
    // hideout 3.75.
    const float ahead = outbound ? 1 - x / kBankX : x / kBankX;
    StartStraightLeg(direction, ahead * kCrossingSeconds / speed,
                     {outbound ? kBankX : kHideoutX, walkLine_});
}

void Robber::StartGlide(RobberState direction) {
    // Silent: the glider makes no robbery sound.
    const bool outbound = direction == RobberState::Outbound;
    Face(direction, true);
    // Unlike a walker, the glider restarts from the edge, so its leg takes the full crossing time.
    figure->setPosition(outbound ? kHideoutX : kBankX, kGliderHighY);
    StartStraightLeg(direction, kCrossingSeconds / speed,
                     {outbound ? kBankX : kHideoutX, kGliderLowY});
}

// Starts a single hop; CheckPos, at its end, decides between another hop and the turn. The
// robber's speed field plays no part in the pace here, only in the haul that GoldUp pays.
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
    // The length of this one hop, not of the whole crossing.
    legSeconds_ = body->duration();
    // Rate 1, since the buff is already in the durations that Hop built.
    auto hop = eng::Speed::create(
        eng::Sequence::create({body, eng::CallFunc::create([this] { CheckPos(); })}), 1.0f);
    (outbound ? outboundLeg : returnLeg) = hop;
    RunLeg(hop);
}

// Judges where the hop ended: short of the edge it starts another in the same direction, at the
// edge it turns the robber. Snapping x to the edge keeps the rounding of one crossing out of the
// next.
void Robber::CheckPos() {
    // The hop ends on the walk line: keep rounding from creeping up or down over hours.
    figure->setPositionY(walkLine_);
    const float x = figure->positionX();
    if (state == RobberState::Outbound) {
        if (x < kBankX - kEdgeSlack) {
            SetState(RobberState::Outbound, walkLine_, street_);
            return;
        }
        // Needed here because StartHop tells Face not to attach the pack.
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

// Stops the robber where he stands. A pack he was carrying is lost without payment, as GoldUp is
// not called. Jailing him again restarts the full term.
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

int64_t Robber::PrisonSecondsLeft(double now) {
    if (static_cast<double>(releaseTime) - now > kPrisonSeconds)
        releaseTime = static_cast<int64_t>(std::floor(now)) + kPrisonSeconds;
    return static_cast<int64_t>(std::trunc(static_cast<double>(releaseTime) - now));
}

// May be called repeatedly: the one sprite is created on first use, then reused, and moved over if
// the figure has changed.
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
