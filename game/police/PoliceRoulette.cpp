// The investigation roulette: when it comes, the spin and the stop, the verdict by the
// arrow's resting angle, and the three ways to settle a confiscation.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/device/Random.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/bridge/GameSharing.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/frame/Timers.h"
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

// Checks the gate and the waiting limit before the random number is taken: with kMaxVerdicts
// waiting, LoadRouletResult would waive the outcome of another spin. r is 1..100, so a chance of
// 20 succeeds on 1..20.
void Draw(PoliceFeature& police, SceneFrame& frame, int chance) {
    if (!RouletteDrawOpen(pTotalGold, frame.missionRunning)) return;
    if (police.VerdictsWaiting() >= kMaxVerdicts) return;
    const int r = frame.ctx.random().uniform(1, 100);
    if (RouletteComes(r, chance, police.lastRouletStart, NowSeconds(frame.ctx))) {
        police.LoadRoulet();
    }
}

}  // namespace

// Fills verdicts_ from the store without building popups; ResumeRoulette shows them later. A save
// whose values fit is left unwritten.
void PoliceFeature::CheckStoredRoulette() {
    eng::Store& store = frame_.ctx.store();
    const bool roulet = LoadKey(store, key::isRoulet);
    const int result = LoadKey(store, key::isRouletResult);
    const int later = LoadKey(store, key::RouletResultsAfter);
    const RouletteResume resume =
        ResumeFrom(roulet, result, later, LoadKey(store, key::Gold_Check));
    verdicts_.clear();
    for (int kind : resume.results) verdicts_.push_back({kind, {}});
    if (!resume.repaired) return;
    eng::log(
        "saved \"isRoulet\" %d, \"isRouletResult\" %d and \"RouletResultsAfter\" %d do not fit "
        "this save; now %d, %d and %d",
        roulet, result, later, resume.storedRoulet, resume.storedResult, resume.storedLater);
    SaveKey(store, key::isRoulet, resume.storedRoulet);
    // Writes the two result keys from verdicts_, which was just filled from the repaired list, so
    // they match the values logged above.
    SaveVerdicts();
}

// Unscheduling itself makes this a single draw at the higher chance; the repeating timer takes
// over whether or not a roulette came.
void PoliceFeature::RouletTick(float) {
    Draw(*this, frame_, RouletteRules::kFirstChance);
    frame_.Unschedule(timer::RouletTick);
    frame_.Schedule(timer::RouletTick2, [this](float dt) { RouletTick2(dt); });
}

void PoliceFeature::RouletTick2(float) {
    Draw(*this, frame_, RouletteRules::kLaterChance);
}

// No chance is drawn and the spacing is not tested here, yet LoadRoulet still sets
// lastRouletStart, so the timed draws then wait out the full 3600 s.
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
    // Stored before the popup is built and cleared in ApplyRoulet, so a spin left unfinished can
    // be brought back by ResumeRoulette.
    SaveKey(frame_.ctx.store(), key::isRoulet, true);
    roulette.Show(frame_.ctx, frame_.language, *frame_.popupLayer, frame_.PopupCentre(),
                  [this] { StopRoulet(nullptr); });
    // Only its verdict takes it away.
    frame_.OpenPopup(roulette.tableNode(), 0, PopupRole::Held);
    // Until RouletDelay arms it, StopRoulet ignores taps on the button.
    frame_.rouletteArmed = false;
    frame_.Schedule(timer::RouletDelay, [this](float dt) { RouletDelay(dt); });
    lastRouletStart = NowSeconds(frame_.ctx);
    frame_.PlayEffect("sound/rolling1.wav");
}

// The popup layer may have been cleared during the wait, so arming depends on the roulette still
// showing. The timer repeats, hence the unschedule.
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

// Ends the spin in the store first, then lets LoadRouletResult store the confiscation. The popup
// stack is given the table before Remove takes the view's pieces away.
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
        case RouletteSector::Safe: {
            frame_.PlayEffect("sound/success.wav");
            // Green: a word says that nothing is taken, swelling and gone in a second.
            auto word =
                eng::Sprite::create(frame_.ctx, frame_.Localized("event/roulette_safe.png"));
            word->setPosition(frame_.visibleWidth / 2, frame_.visibleHeight / 2);
            word->setScale(1);
            frame_.uiLayer->addChild(word, 10);
            // A raw pointer, because a counted reference inside an action that the node itself
            // runs would make the node keep itself alive.
            eng::Node* node = word.get();
            word->runAction(eng::Sequence::create({
                eng::ScaleTo::create(0.15f, 2),
                eng::DelayTime::create(0.7f),
                eng::Spawn::create({eng::ScaleTo::create(0.3f, 2.5f), eng::FadeOut::create(0.3f)}),
                eng::CallFunc::create([node] { node->removeFromParent(); }),
            }));
            break;
        }
    }
}

void PoliceFeature::LoadRouletResult(int kind) {
    if (kind != kConfiscateAll && kind != kConfiscateHalf) return;
    if (VerdictsWaiting() >= kMaxVerdicts) {
        eng::log("a confiscation beyond the %d waiting is waived", kMaxVerdicts);
        return;
    }
    // Stored before it is shown, so leaving without settling does not lose it. The reference to
    // back() is good only until verdicts_ next changes, and ShowVerdict does not change it.
    verdicts_.push_back({kind, {}});
    SaveVerdicts();
    ShowVerdict(verdicts_.back());
}

// The buttons need their callbacks before the popup exists, so they share an empty weak slot that
// is filled once it is made. They do not capture the Verdict, whose address shifts when verdicts_
// grows or an older entry is erased, nor a strong reference, which would tie the popup to itself.
void PoliceFeature::ShowVerdict(Verdict& verdict) {
    // Its buttons settle this popup's own confiscation, whatever opened over it since.
    auto self = std::make_shared<eng::WeakRef<eng::Node>>();
    SettleActions settle;
    settle.accept = [this, self] { Settle(*self, Settlement::Accept); };
    settle.bribe = [this, self] { Settle(*self, Settlement::Bribe); };
    settle.video = [this, self] { Settle(*self, Settlement::Video); };
    auto popup = MakeConfiscationPopup(frame_.ctx, frame_.language, frame_.PopupCentre(),
                                       verdict.kind, frame_.gems > 0, std::move(settle));
    *self = popup;
    verdict.popup = popup;
    resultPopup = popup;
    frame_.OpenPopup(popup, 0);
}

// Locks the popup first: the ApplyRoulet... callers pass resultPopup by reference, and it is reset
// below. Accepting works on the gold held at that moment, so two halves taken from 100 leave 50,
// then 25.
void PoliceFeature::Settle(const eng::WeakRef<eng::Node>& weak, Settlement how) {
    const auto popup = weak.lock();
    if (!popup) return;
    const auto it = std::find_if(verdicts_.begin(), verdicts_.end(),
                                 [&](const Verdict& v) { return v.popup.lock() == popup; });
    if (it == verdicts_.end()) return;
    switch (how) {
        case Settlement::Accept:
            pGold = GoldAfterConfiscation(pGold, it->kind);
            frame_.ShowGold();
            frame_.SaveGold();
            break;
        case Settlement::Bribe:
            // The popup chose its bribe button when it was built; gems may have been spent since,
            // so the count is tested again. Returning here leaves the confiscation waiting and its
            // popup open.
            if (frame_.gems <= 0) return;
            frame_.gems -= 1;
            DataManager::shared().SetGem(frame_.gems);
            frame_.ShowGems();
            break;
        case Settlement::Video:
            GameSharing::AdMob(frame_.ctx.host());
            break;
    }
    ClosePopupOf(popup);
    // The iterator dates from the search above, so nothing between there and here may add or
    // remove verdicts.
    verdicts_.erase(it);
    SaveVerdicts();
    resultPopup.reset();
    for (const Verdict& v : verdicts_) {
        // Later entries overwrite earlier ones, so the newest popup still on the layer wins; one
        // that is alive but detached is passed over.
        if (auto shown = v.popup.lock(); shown && shown->parent()) resultPopup = shown;
    }
}

void PoliceFeature::SaveVerdicts() {
    std::vector<int> kinds;
    for (const Verdict& v : verdicts_) kinds.push_back(v.kind);
    const auto [first, later] = StoredVerdicts(kinds);
    eng::Store& store = frame_.ctx.store();
    SaveKey(store, key::isRouletResult, first);
    SaveKey(store, key::RouletResultsAfter, later);
}

void PoliceFeature::ApplyRouletOK(eng::Node*) {
    Settle(resultPopup, Settlement::Accept);
}

void PoliceFeature::ApplyRouletGem(eng::Node*) {
    Settle(resultPopup, Settlement::Bribe);
}

void PoliceFeature::ApplyRouletAd(eng::Node*) {
    Settle(resultPopup, Settlement::Video);
}

// Passes true for the earlier game, since CheckStoredRoulette has already dealt with a save that
// had none. If the stored kinds differ from verdicts_, the open popups are closed and the list is
// rebuilt from the store.
void PoliceFeature::ResumeRoulette() {
    eng::Store& store = frame_.ctx.store();
    const RouletteResume resume =
        ResumeFrom(LoadKey(store, key::isRoulet), LoadKey(store, key::isRouletResult),
                   LoadKey(store, key::RouletResultsAfter), true);
    if (resume.repaired) SaveKey(store, key::isRoulet, resume.storedRoulet);
    // The store says what waits; those still on screen stay as they are.
    std::vector<int> kinds;
    for (const Verdict& v : verdicts_) kinds.push_back(v.kind);
    if (kinds != resume.results) {
        for (const Verdict& v : verdicts_) {
            if (auto shown = v.popup.lock()) frame_.ClosePopupOf(shown.get());
        }
        verdicts_.clear();
        for (int kind : resume.results) verdicts_.push_back({kind, {}});
    }
    // Has to follow the rebuild, or the old list would be written back over the repaired one.
    if (resume.repaired) SaveVerdicts();
    // Goes oldest first, so when none is on screen the newest opens last and resultPopup ends on
    // it.
    for (Verdict& v : verdicts_) {
        if (auto shown = v.popup.lock(); shown && shown->parent()) continue;
        ShowVerdict(v);
    }
    // The spin is newer than every confiscation: it comes over them, to be played first.
    if (resume.roulette) LoadRoulet();
}

// Leaves verdicts_ and the stored keys alone, which is what lets ResumeRoulette show the same
// confiscations again.
void PoliceFeature::PopupsCleared() {
    roulette.Remove();  // its pieces went with the layer's children
    resultPopup.reset();
    arrestPopup.reset();
    blackListPopup.reset();
    // A stamp that never landed fires its target again at the next building tick.
    if (stampPending && destFiredIndex < BlackList::kTargets) {
        // destFiredIndex can run past the last target, so the bound above keeps this inside the
        // array.
        fired[static_cast<size_t>(destFiredIndex)] = false;
    }
    stampPending = false;
    frame_.rouletteArmed = false;
    frame_.Unschedule(timer::RouletDelay);
}
