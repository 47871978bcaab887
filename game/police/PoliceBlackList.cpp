// The blacklist: its stored state, the building tick's firing of the current target, the
// popup with the stamp, and the advance to the next target.
#include <memory>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/police/PoliceFeature.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kEndingDelaySeconds = 2;

}  // namespace

void PoliceFeature::LoadBlackInfo() {
    const eng::Store& store = frame_.ctx.store();
    for (int i = 0; i < BlackList::kTargets; ++i) {
        fired[static_cast<size_t>(i)] = LoadKey(store, key::isFired(i));
    }
    // Bounded because the value later serves as an index into fired. The tier is derived from it
    // on each load and not stored.
    destFiredIndex = BoundedFiredIndex(LoadKey(store, key::DestFiredIndex));
    blackListTier = BlackListTier(destFiredIndex);
}

void PoliceFeature::SaveBlackInfo() {
    eng::Store& store = frame_.ctx.store();
    SaveKey(store, key::DestFiredIndex, destFiredIndex);
    for (int i = 0; i < BlackList::kTargets; ++i) {
        SaveKey(store, key::isFired(i), fired[static_cast<size_t>(i)]);
    }
}

void PoliceFeature::LoadBlackListState() {
    // An index of 0 means no target has been completed, so there is no progress to load and a
    // fresh state is written instead.
    if (LoadKey(frame_.ctx.store(), key::DestFiredIndex) != 0) {
        LoadBlackInfo();
        if (LoadKey(frame_.ctx.store(), key::EndingPending)) {
            eng::log("the ending was due when the game closed; it plays now");
            ScheduleEnding();
        }
        return;
    }
    ResetBlackList();
}

void PoliceFeature::ResetBlackList() {
    fired = {};
    destFiredIndex = 0;
    blackListTier = BlackListTier(0);
    stampPending = false;
    SaveBlackInfo();
}

void PoliceFeature::BlackListStep(int buildLevel) {
    if (!BlackListFires(buildLevel, destFiredIndex, fired, frame_.missionRunning)) return;
    // Set in memory before the popup opens, because LoadBlackListEvent reads the flags.
    // NextBlackList saves it once the stamp has landed, so a game closed before then comes back
    // with the target not yet fired.
    fired[static_cast<size_t>(destFiredIndex)] = true;
    LoadBlackListEvent();
}

void PoliceFeature::BuildBlackList() {
    frame_.tabs.CloseUI(nullptr);
    // Its list's lower-left corner, from the centre where every popup stands.
    const eng::Vec2 corner = frame_.PopupCentre() - eng::Vec2{320, 368};
    // The OK callback is created before the table exists, so it shares a holder that is filled in
    // right after Build. The holder is weak, so the button inside the table does not keep the
    // table alive.
    auto self = std::make_shared<eng::WeakRef<eng::Node>>();
    auto table = blackList.Build(
        frame_.ctx, frame_.language, corner, destFiredIndex, fired,
        [this, self] { ClosePopupOf(*self); }, nullptr);
    *self = table;
    blackListPopup = table;
    frame_.OpenPopup(table, 0);
}

void PoliceFeature::LoadBlackList() {
    BuildBlackList();
}

void PoliceFeature::LoadBlackListEvent() {
    BuildBlackList();
    // Set before Fire, which may run its callback immediately; set afterwards, it would undo the
    // clearing in NextBlackList and stay true.
    stampPending = true;
    blackList.Fire(destFiredIndex, [this] { NextBlackList(); });
    if (!fired[BlackList::kLastFired] || !startEnding) return;
    eng::Store& store = frame_.ctx.store();
    // isEnding is stored the first time the ending is due, so a later firing does not schedule it
    // again.
    if (LoadKey(store, key::isEnding)) return;
    SaveKey(store, key::isEnding, true);
    // A game closed within the delay plays the ending at its next start.
    SaveKey(store, key::EndingPending, true);
    ScheduleEnding();
}

void PoliceFeature::ScheduleEnding() {
    // On the scene: closing the popup within the two seconds must not lose the ending.
    frame_.scene.runAction(eng::Sequence::create({
        eng::DelayTime::create(kEndingDelaySeconds),
        eng::CallFunc::create([this] {
            // Checked here as well, since LoadBlackListState schedules the ending without looking
            // at startEnding.
            if (startEnding) startEnding();
        }),
    }));
}

void PoliceFeature::NextBlackList() {
    // blackList.Next wants the target just stamped, so the old index is kept until the list has
    // advanced.
    const int d = destFiredIndex;
    stampPending = false;
    blackList.Next(d);
    if (d < BlackList::kTargets) frame_.PlayEffect("sound/fire.wav");
    // Stops at 16: d = 15 gives 16, and d = 16 stays 16.
    destFiredIndex = d + 1 > BlackList::kTargets ? BlackList::kTargets : d + 1;
    // The one save after a firing: it writes the new index together with the flag BlackListStep
    // set.
    SaveBlackInfo();
    blackListTier = BlackListTier(destFiredIndex);
}
