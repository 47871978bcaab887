#pragma once
// What the service accepts as a save: the portable file the game exports (checksum and
// all), whose figures the economy makes possible. The three boards' scores come from the
// save itself, never from a number a client sends.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace server {

// Boards, as the game numbers them.
inline constexpr int kBoardFloor = 1, kBoardCompany = 2, kBoardEndings = 3;
inline constexpr int kBoardCount = 3;

struct SaveFacts {
    int floor = 1;            // "BuildLevel"
    int company = 0;          // "UpgradeLv"
    int endings = 0;          // "EndingCount"
    int retirements = 0;      // "RetireCount"
    int gems = 0;             // "GlobalGem"
    double totalGold = 0;     // "TotalGold", this run
    double allTotalGold = 0;  // "AllTotalGold"
    // Each board's best score the save shows (its state and its own kept scores), with the
    // time it was reached (0: unknown, now).
    std::map<int, std::pair<int64_t, int64_t>> best;
    std::map<int, int64_t> achievements;  // id -> unlocked at (Unix seconds)
};

// Reads and checks `bytes`: "" with `facts` filled, or why the save is refused (for the
// log and the client). `previous`, the player's last accepted save, if any: counts never
// fall without a retirement, unless `resolving` (the player chose this device's save over
// the cloud's in a conflict).
std::string CheckSave(const std::string& bytes, SaveFacts& facts, const SaveFacts* previous,
                      bool resolving, int64_t now);

}  // namespace server
