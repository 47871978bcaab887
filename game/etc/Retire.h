#pragma once
// The arithmetic of retiring and of the ending: the gem bonus and the achievements the
// counts unlock. (The building's first floor after a retirement is the building's own.)

// Building floor from which the player may retire.
inline constexpr int kRetireFloor = 30;

// Gems a retirement at building level `level` gives: GameData::RetirePrice rounded half
// up on its first decimal (2 at floor 30, 3 at 31, 15 at 100, 474 at 1000). Never
// negative, and at most INT_MAX whatever the level.
int RetireBonus(int level);

// A count one higher, held at INT_MAX (a damaged save may hold the largest int).
int CountedOnce(int count);

// The achievement the retirement count `count` unlocks when it is reached (12 for the
// first, 13 for the tenth), or 0.
int RetireAchievement(int count);
// The achievement the ending count unlocks when it is reached (6 for the first, 7 for the
// third), or 0.
int EndingAchievement(int count);
