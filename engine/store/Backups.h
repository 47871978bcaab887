#pragma once
// The backups beside the save, for the player: what each holds, and putting one back in
// the save's place. The running game never calls these; `qrn --restore-backup` does.
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct BackupInfo {
    int number = 0;  // 1 is the newest
    std::string path;
    std::time_t madeAt = 0;  // when the backup was made
    bool usable = false;
    std::string problem;  // why it cannot be used, in plain words
    // Every stored number it holds, by key (bools as 0 or 1).
    std::unordered_map<std::string, double> numbers;
};

// The backups that exist, newest first (`kept` as the store keeps them).
std::vector<BackupInfo> listBackups(const std::string& savePath, int kept = 3);

struct RestoreReport {
    bool ok = false;
    std::string message;   // plain words for the player, either way
    std::string setAside;  // where the save it replaced went, if there was one
};

// Puts backup `number` in the save's place. Refused while the game runs on the save.
// The save and its journals are first moved aside (so no journal of theirs can be
// replayed into the restored file), then the backup is copied by SQLite's backup API
// and checked; if anything fails, the save is put back as it was.
RestoreReport restoreBackup(const std::string& savePath, int number);

}  // namespace eng
