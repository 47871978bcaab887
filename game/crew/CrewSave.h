#pragma once
// Saving and loading the crew, apart from the scene so that tests can drive them with a
// fresh store. CrewFeature's LoadRob and SaveRob are these with the scene's store.
#include <cstdint>

#include "engine/store/Store.h"

class RobManager;

// Sets every robber of `crew` (freshly created) to its stored "Rob%dLevel" and returns the
// crew gold per second, summed in robber order. Each robber is set directly to its level,
// at the same cost whatever the level; a negative level counts as 0 (logged, and left in
// the store as it is).
float LoadRobLevels(const eng::Store& store, RobManager& crew);

// A stored prison release time ("Rob%dTime", Unix seconds) as whole seconds. A term is
// twelve hours at most: a time that is not a number, or lies further ahead than that from
// `now`, is taken as twelve hours from now (logged).
int64_t ReleaseTimeFrom(double stored, double now, int robberNumber);

// The stored robbers after a retirement: every "Rob%dLevel" = 0, every "Rob%dPrison" as
// the robber's prison flag is now, "RobUnlockIndex" = robUnlockIndex.
void SaveRobForRetirement(eng::Store& store, const RobManager& crew, int robUnlockIndex);
