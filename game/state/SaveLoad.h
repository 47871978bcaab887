#pragma once
// Saving and loading the PCs, apart from the scene so that tests can drive them with a
// fresh store. The scene's LoadHack and SaveHack are these with the scene's own store.
#include <cstdint>

#include "engine/store/Store.h"

class HackManager;
class RobManager;

// Sets every PC of `pcs` (freshly created) to its stored "Hack%dLevel" and returns the
// tap-income total, summed in PC order. Each PC is set directly to its level, so a level
// of two billion loads as fast as a level of one; a negative level counts as 0 (logged,
// and left in the store as it is).
float LoadHackLevels(const eng::Store& store, HackManager& pcs);

// The stored PCs after a retirement: "Hack1Level" = 1, "Hack2Level".."Hack20Level" = 0,
// "HackUnlockIndex" = hackUnlockIndex.
void SaveHackForRetirement(eng::Store& store, int hackUnlockIndex);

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
