#pragma once
// The twenty hacking PCs of one run. The scene owns one; retirement replaces it.
#include <array>

#include "game/hacking/Hacking.h"

class HackManager {
  public:
    // Index = PC number - 1.
    std::array<Hacking, Hacking::kCount> hacks;

    // CreateHack(i + 1) for every PC.
    void AllCreate();

    // Sum of the 20 PCs' incomes: what the scene's tap-income total must equal.
    float TotalIncome() const;

    // The stored number of rows the hacking panel shows, kept to 2..20 (PC 1 is always
    // owned, and there are twenty PCs) and widened to show every bought PC and the one
    // after the last. A value it changes, from a damaged save, is logged; the store is
    // left as it is.
    int CheckedUnlockIndex(int stored) const;

    Hacking& at(int index) { return hacks.at(index); }
    const Hacking& at(int index) const { return hacks.at(index); }
};
