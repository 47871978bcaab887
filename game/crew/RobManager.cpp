/*
 * Numbers the robbers one above their index, and adds up totals afresh on each call instead of
 * caching them.
 */
#include "game/crew/RobManager.h"

void RobManager::AllCreate() {
    for (int i = 0; i < Robber::kCount; ++i) at(i).CreateRobber(ctx_, i + 1);
}

float RobManager::TotalGoldPerSecond() const {
    float total = 0;
    for (const Robber& r : robbers_) total += r.goldPerSecond;
    return total;
}

int RobManager::HiredCount() const {
    int n = 0;
    for (const Robber& r : robbers_) n += r.hired ? 1 : 0;
    return n;
}
