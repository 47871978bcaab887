/*
 * Moves PC levels between the store and the game. Loading derives each PC's income and price from
 * its level through SetLevel, while a retirement writes the levels straight to the store without
 * touching any PC.
 */
#include "game/hacking/HackSave.h"

#include "engine/base/Log.h"
#include "game/hacking/HackManager.h"
#include "game/state/StoredKeys.h"

float LoadHackLevels(const eng::Store& store, HackManager& pcs) {
    float total = 0;
    for (int i = 0; i < Hacking::kCount; ++i) {
        const NumberedKey<int> levelKey = key::HackLevel(i + 1);
        const int level = LoadKey(store, levelKey);
        if (level < 0) {
            eng::log("saved \"%s\" is %d; the PC counts as not bought", levelKey.name.c_str(),
                     level);
        }
        Hacking& pc = pcs.at(i);
        pc.SetLevel(level);
        // SetLevel has just recomputed the income, so an unbought PC adds 0.
        total += pc.income;
    }
    return total;
}

void SaveHackForRetirement(eng::Store& store, int hackUnlockIndex) {
    for (int n = key::HackLevel.first; n <= key::HackLevel.last; ++n) {
        SaveKey(store, key::HackLevel(n), n == 1 ? 1 : 0);
    }
    SaveKey(store, key::HackUnlockIndex, hackUnlockIndex);
}
