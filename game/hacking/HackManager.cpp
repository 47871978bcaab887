/*
 * Numbers the run's PCs, adds up their incomes and corrects the hacking panel's stored row count
 * to fit the PCs bought.
 */
#include "game/hacking/HackManager.h"

#include <algorithm>

#include "engine/base/Log.h"

void HackManager::AllCreate() {
    for (int i = 0; i < Hacking::kCount; ++i) hacks[i].CreateHack(i + 1);
}

float HackManager::TotalIncome() const {
    float sum = 0;  // in index order, as loading sums them
    for (const Hacking& h : hacks) sum += h.income;
    return sum;
}

int HackManager::CheckedUnlockIndex(int stored) const {
    int highestBought = 1;
    for (const Hacking& pc : hacks) {
        if (pc.bought) highestBought = std::max(highestBought, pc.number);
    }
    // With PC 5 bought at least 6 rows are needed, so a stored 3 becomes 6 and a stored 25 becomes
    // 20. The cap keeps clamp's lower bound from passing its upper one when the last PC is bought.
    const int needed = std::min(highestBought + 1, Hacking::kCount);
    const int kept = std::clamp(stored, needed, Hacking::kCount);
    if (kept != stored) {
        eng::log("saved \"HackUnlockIndex\" is %d; showing %d rows of the hacking panel", stored,
                 kept);
    }
    return kept;
}
