// The crew's buff offers and debuffs: the draws every 20 s, the taps that take and cure
// them, and their ends.
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Random.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "game/crew/Buff.h"
#include "game/crew/CrewFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Timers.h"
#include "game/state/DataManager.h"

namespace {

constexpr int kTutorialBuff = 4;    // its pending step gives robber 1 the first offer
constexpr int kTutorialDebuff = 5;  // and robber 2 the first debuff

// Which robber a draw offers an effect to, if the chance `r` passed and nothing keeps
// effects away; the second draw is made only then.
std::optional<int> DrawRobber(SceneFrame& frame, const RobManager& crew, int tutorial) {
    eng::Random& random = frame.ctx.random();
    const int r = random.uniform(1, 100);
    if (r > BuffRules::kChance || frame.tutorialPending[tutorial] || frame.missionRunning) {
        return std::nullopt;
    }
    const int hired = crew.HiredCount();
    const auto number = OfferedRobber(random.uniform(-1, hired - 1), hired);
    if (!number || crew.at(*number - 1).AnyEffect()) return std::nullopt;
    return number;
}

}  // namespace

void CrewFeature::BuffTick(float dt) {
    eng::log("BuffTick : %f", static_cast<double>(dt));
    frame_.SaveGold();
    if (const auto n = DrawRobber(frame_, *robManager, kTutorialBuff)) robber(*n - 1).Buff(*n);
}

void CrewFeature::DebuffTick(float dt) {
    eng::log("DebuffTick : %f", static_cast<double>(dt));
    if (const auto n = DrawRobber(frame_, *robManager, kTutorialDebuff)) {
        robber(*n - 1).Debuf(*n);
    }
}

void CrewFeature::TakeBuff(int i) {
    Robber& r = robber(i);
    r.ApplyBuff(i + 1);
    if (!r.figure) return;
    // Each buff on its robber's own clock: one taken meanwhile by another robber neither
    // moves nor ends this one.
    r.figure->unschedule(timer::EndBuffTick.name);
    r.figure->scheduleOnce(
        timer::EndBuffTick.name, [this, i](float dt) { EndBuffTick(i, dt); },
        timer::EndBuffTick.interval);
}

void CrewFeature::EndBuffTick(int i, float dt) {
    eng::log("EndBuffTick : %f", static_cast<double>(dt));
    robber(i).EndBuff();
}

void CrewFeature::ApplyCrewBuff() {
    for (int i = 0; i < robUnlockIndex && i < Robber::kCount; ++i) robber(i).ApplyBuff(i + 1);
}

void CrewFeature::EndCrewBuff() {
    for (int i = 0; i < robUnlockIndex && i < Robber::kCount; ++i) {
        Robber& r = robber(i);
        if (r.figure && r.figure->isScheduled(timer::EndBuffTick.name)) continue;
        r.EndBuff();
    }
}

RobberTaps CrewFeature::TouchRobbers(const eng::Rect& square) {
    RobberTaps hit;
    if (frame_.titleShowing || frame_.ModalOpen()) return hit;
    eng::Node* city = frame_.cityLayer.get();
    for (int i = 0; i < Robber::kCount; ++i) {
        Robber& r = robber(i);
        // A figure hidden in prison is not there to be tapped.
        if (!r.figure || !r.figure->isVisible() || r.figure->parent() != city) continue;
        if (!r.figure->boundingBox().intersects(square)) continue;
        if (r.buffOffered) {
            hit.offer = true;
            if (frame_.ctx.random().uniform(1, 100) <= BuffRules::kGemChance) {
                frame_.gems += 1;
                DataManager::shared().SetGem(frame_.gems);
                frame_.ShowGems();
                frame_.GemEffect();
                r.WithdrawBuff();
                frame_.PlayEffect("sound/starscore_get.wav");
            } else {
                if (!r.buffed) TakeBuff(i);
                frame_.PlayEffect("sound/button1.wav");
            }
            r.BuffEffect(city);
        } else if (r.debuffOffered) {
            hit.debuff = true;
            if (r.debuffed) {
                r.EndDebuf();
                r.BuffEffect(city);
            }
            frame_.PlayEffect("sound/button1.wav");
        }
    }
    return hit;
}
