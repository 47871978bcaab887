/*
 * Moves the crew between its stored keys and the robbers: loading sends each stored level through
 * SetLevel and sums the rates, release times are capped against the clock, and retirement writes
 * zero levels.
 */
#include "game/crew/CrewSave.h"

#include <cmath>

#include "engine/base/Log.h"
#include "game/crew/RobManager.h"
#include "game/state/StoredKeys.h"

float LoadRobLevels(const eng::Store& store, RobManager& crew) {
    float total = 0;
    for (int i = 0; i < Robber::kCount; ++i) {
        const NumberedKey<int> levelKey = key::RobLevel(i + 1);
        const int level = LoadKey(store, levelKey);
        if (level < 0) {
            eng::log("saved \"%s\" is %d; the robber counts as not hired", levelKey.name.c_str(),
                     level);
        }
        // Keys count from 1 and robbers from 0. A negative level still goes to SetLevel, which
        // treats it as 0.
        Robber& r = crew.at(i);
        r.SetLevel(level);
        total += r.goldPerSecond;
    }
    return total;
}

int64_t ReleaseTimeFrom(double stored, double now, int robberNumber) {
    const double latest = std::floor(now) + Robber::kPrisonSeconds;
    // The negated test also catches NaN, which fails any comparison. With now = 1000.7 the latest
    // is 1000 + 43200 = 44200.
    if (!(stored <= latest)) {
        eng::log("saved \"%s\" is %f; robber %d is released in twelve hours",
                 key::RobTime(robberNumber).name.c_str(), stored, robberNumber);
        return static_cast<int64_t>(latest);
    }
    // A time long past only means the term is over.
    if (stored < 0) return 0;
    return static_cast<int64_t>(stored);
}

void SaveRobForRetirement(eng::Store& store, const RobManager& crew, int robUnlockIndex) {
    for (int n = key::RobLevel.first; n <= key::RobLevel.last; ++n) {
        SaveKey(store, key::RobLevel(n), 0);
        SaveKey(store, key::RobPrison(n), crew.at(n - 1).inPrison);
    }
    SaveKey(store, key::RobUnlockIndex, robUnlockIndex);
}
