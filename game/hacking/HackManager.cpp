#include "game/hacking/HackManager.h"

void HackManager::AllCreate() {
    for (int i = 0; i < Hacking::kCount; ++i) hacks[i].CreateHack(i + 1);
}

float HackManager::TotalIncome() const {
    float sum = 0;  // in index order, as loading sums them
    for (const Hacking& h : hacks) sum += h.income;
    return sum;
}
