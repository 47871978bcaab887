#pragma once
// File-level chores around the save: the single-instance lock, names for files set
// aside, backups. Paths are used as given: nothing here builds SQL or commands.
#include <string>

namespace eng::savefiles {

// The lock beside the save (<save>.lock), held with flock for the life of the store;
// the kernel drops it when the process dies, however it dies.
class Lock {
  public:
    enum class Result { Held, HeldElsewhere, Unavailable };
    Lock() = default;
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Unavailable (the lock file cannot be made, e.g. a read-only folder) falls back to
    // locking the save file itself; `error` says what went wrong.
    Result acquire(const std::string& savePath, std::string& error);

  private:
    int fd_ = -1;
};

bool exists(const std::string& path);
// -1 if the file cannot be examined.
long long fileSize(const std::string& path);
bool isRegularFile(const std::string& path);
// True if the file starts with SQLite's header string.
bool hasSqliteHeader(const std::string& path);

// <save>.backup<n>, n = 1 is the newest.
std::string backupPath(const std::string& savePath, int n);

// A name that nothing is using yet: <base>, else <base>-2, -3, ... (checks the -wal and
// -shm companions too, so a set-aside database never picks up a stranger's journal).
std::string freeName(const std::string& base);
// The local time as YYYYMMDD-HHMMSS, for set-aside names.
std::string timestamp();

// Renames `path` and any -wal / -shm beside it to `to`, `to`-wal, `to`-shm. Never
// replaces an existing file. False (with `error`) if any of them could not be moved.
bool moveWithCompanions(const std::string& path, const std::string& to, std::string& error);

// Creates the folder the save lives in, if needed.
bool ensureParentFolder(const std::string& path, std::string& error);

}  // namespace eng::savefiles
