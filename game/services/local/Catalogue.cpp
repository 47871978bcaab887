/*
 * Keeps the texts for achievements and leaderboards in constant tables and hands out pointers into
 * them by number. Numbers start at 1 and array positions at 0, so both lookups check the range and
 * then subtract one. The tables last as long as the program, so a caller can keep a returned
 * pointer and must not free it. Every text holds English, Korean and Japanese, in that order.
 */
#include "game/services/local/Catalogue.h"

namespace games {
namespace {

// By id - 1: the building's floors, the endings, the last PC and robber, the company
// upgrade, the retirements.
const AchievementInfo kAchievements[kAchievementCount] = {
    {{"Five Floors", "5층 빌딩", "5階建て"},
     {"Grow the company building to floor 5.", "회사 건물을 5층까지 올리세요.",
      "会社のビルを5階まで伸ばす。"}},
    {{"Ten Floors", "10층 빌딩", "10階建て"},
     {"Grow the company building to floor 10.", "회사 건물을 10층까지 올리세요.",
      "会社のビルを10階まで伸ばす。"}},
    {{"Skyscraper", "마천루", "摩天楼"},
     {"Grow the company building to floor 100.", "회사 건물을 100층까지 올리세요.",
      "会社のビルを100階まで伸ばす。"}},
    {{"Above the Clouds", "구름 위의 회사", "雲の上の会社"},
     {"Grow the company building to floor 1000.", "회사 건물을 1000층까지 올리세요.",
      "会社のビルを1000階まで伸ばす。"}},
    {{"Stairway to Heaven", "하늘 끝까지", "天まで届け"},
     {"Grow the company building to floor 10000.", "회사 건물을 10000층까지 올리세요.",
      "会社のビルを10000階まで伸ばす。"}},
    {{"The Last Target", "마지막 표적", "最後の標的"},
     {"Reach the ending for the first time.", "처음으로 엔딩을 보세요.",
      "初めてエンディングを見る。"}},
    {{"Third Time Lucky", "세 번째 엔딩", "三度目の正直"},
     {"Reach the ending three times.", "엔딩을 세 번 보세요.", "エンディングを3回見る。"}},
    {{"Server Farm", "서버 농장", "サーバーファーム"},
     {"Buy the twentieth hacking PC.", "20번째 해킹 PC를 구입하세요.",
      "20台目のハッキングPCを買う。"}},
    {{"Full Crew", "완전한 조직", "総勢そろい踏み"},
     {"Hire all twenty-eight robbers.", "강도 28명을 모두 고용하세요.", "強盗28人を全員雇う。"}},
    {{"Research and Development", "연구 개발", "研究開発"},
     {"Upgrade the company to level 3.", "회사를 3레벨까지 업그레이드하세요.",
      "会社をレベル3までアップグレードする。"}},
    {{"Crime Empire", "범죄 제국", "犯罪帝国"},
     {"Upgrade the company to level 10.", "회사를 10레벨까지 업그레이드하세요.",
      "会社をレベル10までアップグレードする。"}},
    {{"Early Retirement", "조기 은퇴", "早期引退"},
     {"Retire for the first time.", "처음으로 은퇴하세요.", "初めて引退する。"}},
    {{"Serial Retiree", "은퇴 전문가", "引退のプロ"},
     {"Retire ten times.", "열 번 은퇴하세요.", "10回引退する。"}},
};

// A board's number is its place here plus one: 1 is the building level, 2 the company upgrade
// level, 3 the endings. Moving a row would show its name for another board.
const Text kBoards[kBoardCount] = {
    {"Building level", "빌딩 레벨", "ビルのレベル"},
    {"Company upgrade level", "회사 업그레이드 레벨", "会社アップグレードレベル"},
    {"Endings reached", "엔딩 횟수", "エンディング回数"},
};

}  // namespace

// Gives null for an id out of range, so the caller has to check before reading. Id 9 reads
// position 8, "Full Crew".
const AchievementInfo* Achievement(int id) {
    return id >= 1 && id <= kAchievementCount ? &kAchievements[id - 1] : nullptr;
}

// The lower bound matters as much as the upper: board 0 would otherwise read the position before
// the first row.
const Text* BoardName(int board) {
    return board >= 1 && board <= kBoardCount ? &kBoards[board - 1] : nullptr;
}

// These texts are used by name, not by number, so unlike the table rows they can change places
// freely.
const Text kAchievementsTitle{"Achievements", "업적", "実績"};
const Text kLeaderboardsTitle{"Leaderboards", "순위표", "ランキング"};
const Text kUnlockedToast{"Achievement unlocked", "업적 달성", "実績解除"};
const Text kLocked{"Locked", "잠김", "未解除"};
const Text kNoScore{"No score yet", "기록 없음", "記録なし"};

}  // namespace games
