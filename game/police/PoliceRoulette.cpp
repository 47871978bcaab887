// The investigation roulette: when it comes, the spin and the stop, the verdict by the
// arrow's resting angle, and the three ways to settle a confiscation.
#include <cmath>
#include <memory>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/device/Random.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SceneFrame.h"
#include "game/app/Timers.h"
#include "game/bridge/GameSharing.h"
#include "game/police/PoliceFeature.h"
#include "game/police/Popups.h"
#include "game/police/Roulette.h"
#include "game/state/DataManager.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

// The only failure sound there is.
constexpr const char* kFailed = "sound/failed.mp3";

int64_t NowSeconds(eng::Context& ctx) {
    return static_cast<int64_t>(std::floor(ctx.clock().now()));
}

void Draw(PoliceFeature& police, SceneFrame& frame, int chance) {
    if (!RouletteDrawOpen(pTotalGold, frame.missionRunning)) return;
    const int r = frame.ctx.random().uniform(1, 100);
    if (RouletteComes(r, chance, police.lastRouletStart, NowSeconds(frame.ctx))) {
        police.LoadRoulet();
    }
}

}  // namespace

void PoliceFeature::CheckStoredRoulette() {
    eng::Store& store = frame_.ctx.store();
    const bool roulet = LoadKey(store, key::isRoulet);
    const int result = LoadKey(store, key::isRouletResult);
    const RouletteResume resume = ResumeFrom(roulet, result, LoadKey(store, key::Gold_Check));
    if (!resume.repaired) return;
    eng::log("saved \"isRoulet\" %d and \"isRouletResult\" %d do not fit this save; now %d and %d",
             roulet, result, resume.storedRoulet, resume.storedResult);
    SaveKey(store, key::isRoulet, resume.storedRoulet);
    SaveKey(store, key::isRouletResult, resume.storedResult);
}

void PoliceFeature::RouletTick(float) {
    Draw(*this, frame_, RouletteRules::kFirstChance);
    frame_.Unschedule(timer::RouletTick);
    frame_.Schedule(timer::RouletTick2, [this](float dt) { RouletTick2(dt); });
}

void PoliceFeature::RouletTick2(float) {
    Draw(*this, frame_, RouletteRules::kLaterChance);
}

void PoliceFeature::FirstRoulette(bool& pending) {
    if (!pending || pTotalGold < RouletteRules::kTotalGoldGate) return;
    pending = false;
    SaveKey(frame_.ctx.store(), key::FirstRoulet, true);
    LoadRoulet();
}

void PoliceFeature::LoadRoulet() {
    if (frame_.missionRunning) return;
    if (roulette.showing()) return;  // the one on screen stays the one to play
    frame_.tabs.CloseUI(nullptr);
    SaveKey(frame_.ctx.store(), key::isRoulet, true);
    roulette.Show(frame_.ctx, frame_.language, *frame_.popupLayer, Centre(),
                  [this] { StopRoulet(nullptr); });
    // Only its verdict takes it away.
    frame_.OpenPopup(roulette.tableNode(), 0, PopupRole::Held);
    frame_.rouletteArmed = false;
    frame_.Schedule(timer::RouletDelay, [this](float dt) { RouletDelay(dt); });
    lastRouletStart = NowSeconds(frame_.ctx);
    frame_.PlayEffect("sound/rolling1.wav");
}

void PoliceFeature::RouletDelay(float) {
    frame_.rouletteArmed = roulette.showing();
    frame_.Unschedule(timer::RouletDelay);
}

void PoliceFeature::StopRoulet(eng::Node*) {
    if (!frame_.rouletteArmed || !roulette.showing()) return;
    frame_.PlayEffect("sound/button1.wav");
    const int s = frame_.ctx.random().uniform(RouletteRules::kMinStop, RouletteRules::kMaxStop);
    roulette.Stop(s, [this](double rotation) { ApplyRoulet(rotation); });
    frame_.PlayEffect("sound/rolling2.wav");
}

void PoliceFeature::ApplyRoulet(double rotation) {
    SaveKey(frame_.ctx.store(), key::isRoulet, false);
    frame_.rouletteArmed = false;
    frame_.ClosePopupOf(roulette.table());
    roulette.Remove();
    switch (SectorAt(rotation)) {
        case RouletteSector::All:
            LoadRouletResult(kConfiscateAll);
            frame_.PlayEffect(kFailed);
            break;
        case RouletteSector::Half:
            LoadRouletResult(kConfiscateHalf);
            frame_.PlayEffect(kFailed);
            break;
        case RouletteSector::Safe:
            frame_.PlayEffect("sound/success.wav");
            break;
    }
}

void PoliceFeature::LoadRouletResult(int kind) {
    if (kind != kConfiscateAll && kind != kConfiscateHalf) return;
    SaveKey(frame_.ctx.store(), key::isRouletResult, kind == kConfiscateAll ? 1 : 2);
    if (auto shown = resultPopup.lock(); shown && shown->parent()) return;
    SettleActions settle;
    settle.accept = [this, kind] { ApplyRouletOK(nullptr, kind); };
    settle.bribe = [this] { ApplyRouletGem(nullptr); };
    settle.video = [this] { ApplyRouletAd(nullptr); };
    auto popup = MakeConfiscationPopup(frame_.ctx, frame_.language, Centre(), kind, frame_.gems > 0,
                                       std::move(settle));
    resultPopup = popup;
    frame_.OpenPopup(popup, 0);
}

void PoliceFeature::ApplyRouletOK(eng::Node*, int kind) {
    if (!resultPopup.lock()) return;
    pGold = GoldAfterConfiscation(pGold, kind);
    frame_.ShowGold();
    frame_.SaveGold();
    ClosePopupOf(resultPopup);
    SaveKey(frame_.ctx.store(), key::isRouletResult, 0);
}

void PoliceFeature::ApplyRouletGem(eng::Node*) {
    if (frame_.gems <= 0 || !resultPopup.lock()) return;
    frame_.gems -= 1;
    DataManager::shared().SetGem(frame_.gems);
    frame_.ShowGems();
    ClosePopupOf(resultPopup);
    SaveKey(frame_.ctx.store(), key::isRouletResult, 0);
}

void PoliceFeature::ApplyRouletAd(eng::Node*) {
    if (!resultPopup.lock()) return;
    ClosePopupOf(resultPopup);
    GameSharing::AdMob(frame_.ctx.host());
    SaveKey(frame_.ctx.store(), key::isRouletResult, 0);
}

void PoliceFeature::ResumeRoulette() {
    eng::Store& store = frame_.ctx.store();
    const RouletteResume resume =
        ResumeFrom(LoadKey(store, key::isRoulet), LoadKey(store, key::isRouletResult), true);
    if (resume.repaired) {
        SaveKey(store, key::isRoulet, resume.storedRoulet);
        SaveKey(store, key::isRouletResult, resume.storedResult);
    }
    if (resume.roulette) LoadRoulet();
    if (resume.result >= 0) LoadRouletResult(resume.result);
}

void PoliceFeature::PopupsCleared() {
    roulette.Remove();  // its pieces went with the layer's children
    resultPopup.reset();
    arrestPopup.reset();
    blackListPopup.reset();
    // A stamp that never landed fires its target again at the next building tick.
    if (stampPending && destFiredIndex < BlackList::kTargets) {
        fired[static_cast<size_t>(destFiredIndex)] = false;
    }
    stampPending = false;
    frame_.rouletteArmed = false;
    frame_.Unschedule(timer::RouletDelay);
}
