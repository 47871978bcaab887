#pragma once
// The blacklist's rules, apart from its popup: the sixteen targets, the building level
// each is fired at, when the building tick fires one, and how the list view is laid out
// for a number of targets fired. Sizes are in the popup table's own units (the table is
// drawn at scale 2).
#include <array>
#include <string>
#include <vector>

struct BlackList {
    static constexpr int kTargets = 16;
    static constexpr int kLastFired = 14;  // the fifteenth: firing it starts the ending
    static constexpr float kRowStep = 65;  // between two rows of the list
    static constexpr float kViewWidth = 640, kViewHeight = 246;
    static constexpr int kLockedFirst = 11, kLockedLast = 14;  // shown locked when next
};

// The building level at which target `destFiredIndex` is fired; from 16 on, the last one.
int BlackListTier(int destFiredIndex);

// A stored "DestFiredIndex" as the game can use it: 0..16 (anything else is clamped,
// logged; the store is left as it is until the next save).
int BoundedFiredIndex(int stored);

// Whether the building tick fires the current target now.
bool BlackListFires(int buildLevel, int destFiredIndex,
                    const std::array<bool, BlackList::kTargets>& fired, bool missionRunning);

// The list view for D targets fired: its content height and offset (y), and the rows it
// holds.
struct BlackListRow {
    int index = 0;         // target 0..15
    float y = 0;           // of the portrait's bottom on the list container
    bool cleared = false;  // the cleared portrait and the stamp over it
    bool locked = false;   // the locked overlay: the next target, one of 11..14
};
struct BlackListLayout {
    float contentHeight = 0;
    float offsetY = 0;
    std::vector<BlackListRow> rows;
};
BlackListLayout BlackListLayoutFor(int destFiredIndex,
                                   const std::array<bool, BlackList::kTargets>& fired);

// Target i's portrait, numbered from 01 under event/ (localize it), and its cleared
// portrait under ui/event/ (the same in every language).
std::string BlackListPortrait(int index);
std::string BlackListClearedPortrait(int index);
