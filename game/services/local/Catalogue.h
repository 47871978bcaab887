#pragma once
// What the desktop's games service shows: the achievements and the boards, in the three
// languages. Achievement and board numbers are the ones the game passes to the host.
#include "game/frame/Language.h"

namespace games {

inline constexpr int kAchievementCount = 13;
inline constexpr int kBoardCount = 3;

struct Text {
    const char* english;
    const char* korean;
    const char* japanese;
    const char* in(Language lang) const { return PickText(lang, english, korean, japanese); }
};

struct AchievementInfo {
    Text name;
    Text line;  // what it rewards, one line
};

// 1 to kAchievementCount; null outside.
const AchievementInfo* Achievement(int id);
// 1 to kBoardCount; null outside.
const Text* BoardName(int board);

// The screens' own words.
extern const Text kAchievementsTitle;
extern const Text kLeaderboardsTitle;
extern const Text kUnlockedToast;
extern const Text kLocked;
extern const Text kNoScore;

}  // namespace games
