// Officers on the street: their coming, the arrest of a robber passing with a haul, the
// arrest popup, and the tap that knocks an officer away.
#include <memory>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Random.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/crew/CrewFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/frame/Timers.h"
#include "game/police/Arrest.h"
#include "game/police/PoliceFeature.h"
#include "game/police/Popups.h"
#include "game/state/DataManager.h"
#include "game/state/Income.h"
#include "game/state/MoneyEffects.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr int kTutorialCop = 6;
constexpr float kCautionBlinkSeconds = 0.5f;
constexpr float kHitSeconds = 0.4f;
constexpr float kHitScale = 3.2f;
constexpr float kFlightSeconds = 2;
constexpr float kFlightHeight = 200;
constexpr float kSpinSeconds = 0.5f;
constexpr int kSpins = 4;

}  // namespace

void PoliceFeature::CopTick(float) {
    // With kChance at 10, draws of 1 to 10 pass, so about one tick in ten brings an officer when
    // nothing blocks it.
    const int r = frame_.ctx.random().uniform(1, 100);
    if (Cop::Comes(r, frame_.tutorialPending[kTutorialCop], frame_.missionRunning,
                   frame_.rouletteArmed)) {
        RunCop(true);
    }
}

// With arrests false the officer appears and can be knocked away, but no arrest check is scheduled
// for it.
void PoliceFeature::RunCop(bool arrests) {
    eng::Random& random = frame_.ctx.random();
    const int lane = random.uniform(Cop::kLaneFirst, Cop::kLaneLast);
    const int post = random.uniform(Cop::kPostFirst, Cop::kPostLast);
    // The old officer's nodes are taken off their layers before the references go; dropping the
    // references alone would leave them on screen.
    if (cop) {
        if (cop->figure) cop->figure->removeFromParent();
        if (caution) caution->removeFromParent();
        if (hitEffect) hitEffect->removeFromParent();  // one knocked away a moment ago
        hitEffect.reset();
        cop.reset();
    }
    // The new officer's checks start afresh; an old one's must not run on.
    frame_.Unschedule(timer::PrisonRob);
    frame_.Unschedule(timer::PrisonTick);

    cop = std::make_unique<Cop>();
    cop->CreateCop(frame_.ctx);
    // For lane 180 and post 500 the figure stands at (536, 398) with depth 10. Lane 174 gives y =
    // 386 and depth 16, so the lower officer is drawn in front.
    cop->figure->setPosition(Cop::Position(lane, post));
    cop->active = true;

    caution = eng::Sprite::create(frame_.ctx, frame_.Localized("event/caution.png"));
    caution->setAnchorPoint({0.5f, 0});
    caution->setPosition(frame_.visibleWidth / 2, frame_.visibleHeight - 140);
    frame_.uiLayer->addChild(caution, 0);
    caution->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::FadeOut::create(kCautionBlinkSeconds),
        eng::FadeIn::create(kCautionBlinkSeconds),
    })));

    frame_.cityLayer->addChild(cop->figure, Cop::Depth(lane));
    if (arrests) frame_.Schedule(timer::PrisonRob, [this](float dt) { PrisonRob(dt); });
    frame_.PlayEffect("sound/cop.wav");
}

// A first stage that just starts the real check, so a new officer arrests nobody until this timer
// has fired.
void PoliceFeature::PrisonRob(float) {
    frame_.Schedule(timer::PrisonTick, [this](float dt) { PrisonTick(dt); });
}

void PoliceFeature::PrisonTick(float) {
    if (!cop || !cop->active || !cop->figure) return;
    // The index counts from 0, while the stored release time below is keyed by the robber's
    // number, i + 1.
    const int i = PickArrest(*crew_.robManager, cop->figure->position());
    if (i < 0) return;
    frame_.Unschedule(timer::PrisonRob);
    LoadPopup(i);
    crew_.Prison(i);  // stops the checks
    frame_.PlayEffect("sound/arrest.wav");
    const Robber& r = crew_.robber(i);
    // Read after crew_.Prison, so what is stored is the release time the robber has once jailed.
    SaveKey(frame_.ctx.store(), key::RobTime(i + 1), static_cast<double>(r.releaseTime));
    cop->figure->removeFromParent();
    // The Cop object stays until RunCop replaces it; clearing active is what makes PrisonTick and
    // TouchOfficer pass it over.
    cop->active = false;
    StandDown();
}

// Shared by an arrest and a knock: it ends the checks and the blinking caution. The figure is left
// to the caller, because an arrest removes it at once and a knock lets it fly first.
void PoliceFeature::StandDown() {
    frame_.Unschedule(timer::PrisonRob);
    frame_.Unschedule(timer::PrisonTick);
    if (caution) {
        caution->stopAllActions();
        caution->removeFromParent();
    }
    caution.reset();
}

void PoliceFeature::LoadPopup(int index) {
    frame_.tabs.CloseUI(nullptr);
    // Its OK closes this popup, whatever opened over it since.
    auto self = std::make_shared<eng::WeakRef<eng::Node>>();
    auto popup = MakeArrestPopup(frame_.ctx, frame_.language, frame_.PopupCentre(),
                                 crew_.robber(index).image, [this, self] { ClosePopupOf(*self); });
    *self = popup;
    arrestPopup = popup;
    frame_.OpenPopup(popup, 0);
}

// If the popup has already gone, the lock is empty and just the button sound plays.
void PoliceFeature::ClosePopupOf(const eng::WeakRef<eng::Node>& weak) {
    if (auto popup = weak.lock()) frame_.ClosePopupOf(popup.get());
    frame_.PlayEffect("sound/button1.wav");
}

// Says whether the touch hit the officer. The touch is a square, not a point, so an overlap with
// the figure's box is enough.
bool PoliceFeature::TouchOfficer(const eng::Rect& square) {
    if (!cop || !cop->active || !cop->figure) return false;
    if (frame_.titleShowing || frame_.ModalOpen()) return false;
    eng::Sprite& figure = *cop->figure;
    if (!figure.boundingBox().intersects(square)) return false;

    eng::Random& random = frame_.ctx.random();
    // One knock in ten earns a gem; the others switch on gold10 until EndGold10Tick clears it.
    const bool gem = random.uniform(1, 100) <= 10;
    if (gem) {
        frame_.gems += 1;
        DataManager::shared().SetGem(frame_.gems);
        frame_.ShowGems();
        frame_.GemEffect();
        frame_.PlayEffect("sound/gold_h.wav");
    } else {
        income_.gold10 = true;
        eng::log("goldbuff");
        frame_.Schedule(timer::EndGold10Tick, [this](float dt) { EndGold10Tick(dt); });
        frame_.PlayEffect("sound/cop_hit.wav");
    }
    // What the knock earned, rising from the officer: a gem, or ten times the gold a while.
    RisingWord(frame_.ctx, *frame_.cityLayer, figure.localZOrder() + 1, gem ? "+@1" : "#x10",
               figure.position() + eng::Vec2{0, 60});
    // Done before the flight starts: the officer remains on the layer for 2 s more and must
    // neither arrest nor be hit again in that time.
    StandDown();
    cop->active = false;

    if (hitEffect) hitEffect->removeFromParent();
    hitEffect = eng::Sprite::create(frame_.ctx, "ui/attack_fx.png");
    hitEffect->setPosition(figure.position());
    hitEffect->setScale(0);
    // One depth under the figure, while the rising word is one above it. The burst has faded out
    // after 0.4 s, but its node stays until AttackCop or a new officer removes it.
    frame_.cityLayer->addChild(hitEffect, figure.localZOrder() - 1);
    hitEffect->runAction(eng::Spawn::create({
        eng::ScaleTo::create(kHitSeconds, kHitScale),
        eng::FadeOut::create(kHitSeconds),
    }));

    // Without this the walking animation would keep replacing the picture set on the next line.
    figure.stopAllActions();
    figure.setTexture("character/cop_5.png");
    const bool left = random.uniform(1, 100) <= 50;
    if (!left) figure.setFlippedX(true);
    const float way = left ? -Cop::kThrow : Cop::kThrow;
    eng::Node* node = &figure;
    // Four turns of 0.5 s fill the 2 s flight exactly. A draw of 1 to 50 sends the officer 568 to
    // the left, turning by -360 each time; a higher draw mirrors the figure, the direction and the
    // spin.
    figure.runAction(eng::Sequence::create({
        eng::Spawn::create({
            eng::JumpBy::create(kFlightSeconds, {way, 0}, kFlightHeight, 1),
            eng::Repeat::create(eng::RotateBy::create(kSpinSeconds, left ? -360.0f : 360.0f),
                                kSpins),
        }),
        eng::CallFunc::create([this, node] { AttackCop(node); }),
    }));
    return true;
}

// sender is the figure that flew, and it also serves to tell that officer from a newer one held in
// cop.
void PoliceFeature::AttackCop(eng::Node* sender) {
    if (hitEffect) hitEffect->removeFromParent();
    hitEffect.reset();
    if (sender) sender->removeFromParent();
    // Only the officer that flew: a newer one may stand already.
    if (cop && cop->figure.get() == sender) cop.reset();
}

void PoliceFeature::EndGold10Tick(float dt) {
    eng::log("EndGoldx10Tick : %f", static_cast<double>(dt));
    income_.gold10 = false;
    // Unschedules itself, so the tenfold gold is ended once for each time it was scheduled.
    frame_.Unschedule(timer::EndGold10Tick);
}
