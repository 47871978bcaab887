// The ending: counted, then the ending scene.
#include <cmath>

#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/store/Store.h"
#include "game/bridge/GameSharing.h"
#include "game/etc/Retire.h"
#include "game/etc/RetireFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kFadeSeconds = 1.0f;

}  // namespace

void RetireFeature::Ending() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    eng::Store& store = ctx.store();
    f.endingCount = CountedOnce(f.endingCount);
    SaveKey(store, key::EndingCount, f.endingCount);
    SaveKey(store, key::EndingPending, false);
    if (const int achievement = EndingAchievement(f.endingCount)) {
        GameSharing::UnlockAchivement(ctx.host(), achievement);
    }
    // The next game scene loads the counters from the save, and counts the time in the
    // ending scene as time away: both are stored as on leaving.
    SaveKey(store, key::EndTime, std::floor(ctx.clock().now()));
    f.SaveGold();
    store.flush();
    if (auto ending = endingScene ? endingScene() : nullptr) {
        ctx.director().replaceSceneWithFade(ending, kFadeSeconds);
    }
}
