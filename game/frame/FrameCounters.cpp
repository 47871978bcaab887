// The run counters kept in the save: the endings and the retirements.
#include <utility>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "game/frame/SceneFrame.h"
#include "game/state/StoredKeys.h"

void SceneFrame::LoadCounters() {
    eng::Store& store = ctx.store();
    if (LoadKey(store, key::CheckCenter) != 0) {
        endingCount = LoadKey(store, key::EndingCount);
        retireCount = LoadKey(store, key::RetireCount);
        // A count below zero never happened: the next one is the first again.
        for (auto [count, name] :
             {std::pair{&endingCount, "EndingCount"}, std::pair{&retireCount, "RetireCount"}}) {
            if (*count < 0) {
                eng::log("saved \"%s\" is %d; counted from 0", name, *count);
                *count = 0;
            }
        }
    } else {
        SaveKey(store, key::CheckCenter, 1);
        endingCount = retireCount = 0;
        SaveKey(store, key::EndingCount, 0);
        SaveKey(store, key::RetireCount, 0);
    }
}
