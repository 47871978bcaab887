/*
 * Decides when the current blacklist target fires and where the list's rows go, as plain functions
 * of the target index and the fired flags. The same index, 0 to 16, drives both, with 16 standing
 * one past the last target.
 */
#include "game/police/BlackList.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace {

constexpr std::array<int, BlackList::kTargets> kTiers{3,   6,   10,  20,  30,  50,  70,  100,
                                                      120, 150, 170, 200, 250, 300, 500, 1000};

std::string Numbered(const char* pattern, int index) {
    char buf[48];
    // Names count from 1: index 0 gives blist01.
    std::snprintf(buf, sizeof buf, pattern, index + 1);
    return buf;
}

bool LockedWhenNext(int i) {
    return i >= BlackList::kLockedFirst && i <= BlackList::kLockedLast;
}

}  // namespace

int BlackListTier(int d) {
    if (d < 0) d = 0;
    if (d >= BlackList::kTargets) d = BlackList::kTargets - 1;
    return kTiers[static_cast<size_t>(d)];
}

int BoundedFiredIndex(int stored) {
    // 16 is accepted as it stands; -3 becomes 0 and 20 becomes 16.
    if (stored >= 0 && stored <= BlackList::kTargets) return stored;
    const int bounded = stored < 0 ? 0 : BlackList::kTargets;
    eng::log("saved \"DestFiredIndex\" is %d; the blacklist goes on from %d", stored, bounded);
    return bounded;
}

bool BlackListFires(int buildLevel, int d, const std::array<bool, BlackList::kTargets>& fired,
                    bool missionRunning) {
    if (missionRunning || d < 0 || d >= BlackList::kTargets) return false;
    // Once index 14 has fired, nothing fires any more, whatever d and the building level are.
    if (fired[BlackList::kLastFired]) return false;
    return buildLevel >= BlackListTier(d) && !fired[static_cast<size_t>(d)];
}

BlackListLayout BlackListLayoutFor(int d, const std::array<bool, BlackList::kTargets>& fired) {
    BlackListLayout layout;
    if (d > BlackList::kLastFired) {
        // Everything is shown: the view rests on the last rows.
        layout.contentHeight = 1045;
        // Both figures equal those for d = 14: 65 x 14 + 135 = 1045 and 110 - 65 x 14 = -800.
        layout.offsetY = -800;
    } else {
        layout.contentHeight = BlackList::kRowStep * static_cast<float>(d) + 135;
        layout.offsetY = 110 - BlackList::kRowStep * static_cast<float>(d);
    }
    // The rows run one past the current target: d = 3 gives rows 0 to 4.
    for (int i = 0; i <= d + 1 && i < BlackList::kTargets; ++i) {
        BlackListRow row;
        row.index = i;
        row.y = BlackList::kRowStep * static_cast<float>(i) + 6;
        row.cleared = i < d && fired[static_cast<size_t>(i)];
        // The lock shows on the next row alone, so with d = 10 row 11 is locked.
        row.locked = i == d + 1 && LockedWhenNext(i);
        layout.rows.push_back(row);
    }
    return layout;
}

std::string BlackListPortrait(int index) {
    return Numbered("event/blist%02d.png", index);
}

std::string BlackListClearedPortrait(int index) {
    return Numbered("ui/event/blist%02d_cleared.png", index);
}
