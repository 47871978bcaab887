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

int HackManager::CheckedUnlockIndex(int stored) {
    const int kept = std::clamp(stored, 2, Hacking::kCount);
    if (kept != stored)
        eng::log("HackUnlockIndex: stored %d is outside 2..20; using %d", stored, kept);
    return kept;
}
