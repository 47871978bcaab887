#pragma once
// Saving and loading the PCs, apart from the scene so that tests can drive them with a
// fresh store. HackingFeature's LoadHack and SaveHack are these with the scene's store.
#include "engine/store/Store.h"

class HackManager;

// Sets every PC of `pcs` (freshly created) to its stored "Hack%dLevel" and returns the
// tap-income total, summed in PC order. Each PC is set directly to its level, so a level
// of two billion loads as fast as a level of one; a negative level counts as 0 (logged,
// and left in the store as it is).
float LoadHackLevels(const eng::Store& store, HackManager& pcs);

// The stored PCs after a retirement: "Hack1Level" = 1, "Hack2Level".."Hack20Level" = 0,
// "HackUnlockIndex" = hackUnlockIndex.
void SaveHackForRetirement(eng::Store& store, int hackUnlockIndex);
