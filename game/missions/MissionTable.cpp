/*
 * Holds the mission kinds as a constant table and looks rows up by roll or by kind. A compile-time
 * check ties the roll ranges to kMissionRollMax, so changing one range means moving its neighbours
 * too.
 */
#include "game/missions/MissionTable.h"

#include <array>
#include <cstddef>

namespace {

using F = MissionFamily;

// kind, rolls, delay, family, frames, taps, gold factor, tap boost, coins, gem
constexpr std::array<MissionKindInfo, kMissionKinds> kTable{{
    {1, 1, 100, 36, F::Present, 0, 0, 5, 1, 30, false},
    {2, 101, 120, 40, F::Present, 0, 0, 10, 1, 50, false},
    {3, 121, 130, 50, F::Present, 0, 0, 30, 1, 100, false},
    {4, 131, 131, 80, F::Present, 0, 0, 0, 1, 0, true},
    {5, 132, 151, 80, F::TimedBoost, 1200, 0, 0, 5, 0, false},
    {6, 152, 158, 100, F::TimedBoost, 600, 0, 0, 20, 0, false},
    {7, 159, 170, 60, F::TimedBoost, 1800, 0, 30, 1, 0, false},
    {8, 171, 182, 60, F::TapChallenge, 600, 30, 10, 1, 0, false},
    {9, 183, 190, 80, F::TapChallenge, 1200, 50, 20, 1, 0, false},
    {10, 191, 194, 100, F::TapChallenge, 2400, 80, 50, 1, 0, false},
    {11, 195, 200, 160, F::TapChallenge, kUntimedFrames, 500, 100, 1, 0, false},
}};

constexpr MissionKindInfo kNone{0, 0, 0, 0, F::None, 0, 0, 0, 1, 0, false};

// The rows cover 1..200 in order, without a gap.
constexpr bool Contiguous() {
    int next = 1;
    for (const MissionKindInfo& row : kTable) {
        // Kind 1 ends at roll 100, so kind 2 has to begin at 101; a gap, an overlap or a reversed
        // range stops the build.
        if (row.firstRoll != next || row.lastRoll < row.firstRoll) return false;
        next = row.lastRoll + 1;
    }
    return next == kMissionRollMax + 1;
}
static_assert(Contiguous(), "the mission rolls must cover 1..200 once");

}  // namespace

int MissionKindForRoll(int roll) {
    for (const MissionKindInfo& row : kTable) {
        // Both ends count: roll 151 gives kind 5, roll 152 kind 6.
        if (roll >= row.firstRoll && roll <= row.lastRoll) return row.kind;
    }
    return 0;
}

const MissionKindInfo& MissionInfo(int kind) {
    if (kind < 1 || kind > kMissionKinds) return kNone;
    // Kind k sits at index k - 1, so the rows must stay in kind order.
    return kTable[static_cast<std::size_t>(kind - 1)];
}
